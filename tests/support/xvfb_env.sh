# Shared start of the real-window checks (sourced).
#
# xvfb_reexec SCREEN TOOL... -- "$0" "$@": skips (exit 77) when a tool is
# missing, else runs the calling script again under xvfb-run with a screen
# of SCREEN (e.g. 1280x1024x24).
xvfb_reexec() {
    screen=$1
    shift
    while [ "$1" != "--" ]; do
        if ! command -v "$1" >/dev/null 2>&1; then
            echo "skipped: $1 is not installed"
            exit 77
        fi
        shift
    done
    shift
    XVFB_CHILD=1 exec xvfb-run -a -s "-screen 0 $screen" "$@"
}

# ImageMagick's worker threads crawl on a loaded machine; one is enough to
# read a photograph.
export MAGICK_THREAD_LIMIT=1

# hold_until KEY CHECK...: holds KEY down until the command CHECK...
# returns. The player reads its keys once a frame, so a tap shorter than a
# frame of a busy machine is never seen; a held button still counts once.
# Not for directions: a held direction repeats in menus (see tap).
hold_until() {
    key=$1
    shift
    xdotool keydown "$key"
    "$@"
    xdotool keyup "$key"
}

# tap KEY: KEY held for a fifth of a second, longer than a frame of a busy
# machine and shorter than the menus' repeat delay (18 frames).
tap() {
    xdotool keydown "$1" sleep 0.2 keyup "$1"
}

# holds_picture FILE: the photograph is not one flat colour.
holds_picture() {
    [ "$(convert "$1" -format '%[fx:standard_deviation > 0.05 ? 1 : 0]' info:)" = 1 ]
}

# xvfb_workdir: a fresh working folder (removed on exit) with the settings
# every window check runs with: a lock and runtime folder of its own, and
# SDL's software renderer drawing straight into the X window (a virtual
# display has no GPU, and the GL emulation recreates windows and has crashed
# on a busy machine).
xvfb_workdir() {
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    cd "$work"
    export XDG_RUNTIME_DIR="$work"
    export SDL_RENDER_DRIVER=software
    export SDL_FRAMEBUFFER_ACCELERATION=0
    [ -z "${XVFB_CHILD:-}" ] || xvfb_wait_display
}

# xvfb_wait_display: under xvfb-run, polls until the display answers a
# client, a minute at most. Its first client has been refused ("no
# display") a moment after xvfb-run reported the server ready; a display
# that never answers still fails the check at its first window.
xvfb_wait_display() {
    for _ in $(seq 1 600); do
        xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "the display $DISPLAY never answered"
}

# xvfb_own_server_traps: for a check that starts X servers of its own (in
# xpid) and players (in pid): both are ended on every way out and the work
# folder removed; fail WHAT prints WHAT, the player's stderr and the end of
# its run report.
xvfb_own_server_traps() {
    pid=""
    xpid=""
    trap xvfb_own_server_cleanup EXIT INT TERM
    fail() {
        echo "FAIL: $*"
        [ ! -f stderr.txt ] || sed 's/^/  stderr: /' stderr.txt
        tail -n 5 Report_Game.txt 2>/dev/null || true
        exit 1
    }
}
# wait_within TRIES TEST WHAT: photographs into now.png (with the caller's
# photograph) until TEST holds for one, TRIES photographs at most; false
# when it never does; fails with WHAT when the player $pid ends first.
wait_within() {
    for _ in $(seq 1 "$1"); do
        kill -0 "$pid" 2>/dev/null || fail "the player ended while waiting for $3"
        photograph now.png
        "$2" now.png && return 0
        sleep 0.2
    done
    return 1
}
# wait_for TEST WHAT: wait_within minutes at most; fails with WHAT when
# TEST never holds. Said as it starts, so a check ended by its time limit
# shows where it stood.
wait_for() {
    echo "waiting for $2"
    wait_within 1500 "$1" "$2" || fail "never saw $2"
}
xvfb_own_server_cleanup() {
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    [ -z "$xpid" ] || kill "$xpid" 2>/dev/null || true
    [ -z "$xpid" ] || wait "$xpid" 2>/dev/null || true
    rm -rf "$work"
}

# xvfb_game_copy PLAYER: the sample game built next to PLAYER copied into
# the working folder, with the data folder it ships.
xvfb_game_copy() {
    cp -r "$(dirname "$1")/sample_game/." .
}

# xvfb_wait_window PID WHAT TENTHS: sets wid to the visible window of PID,
# waiting up to TENTHS tenths of a second (sanitizer builds on a busy
# machine have taken half a minute); fails when PID ends first or no window
# comes.
xvfb_wait_window() {
    wid=""
    for _ in $(seq 1 "$3"); do
        wid=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -n 1 || true)
        [ -n "$wid" ] && return 0
        kill -0 "$1" 2>/dev/null || fail "$2 ended before its window appeared"
        sleep 0.1
    done
    fail "$2: no window"
}

# xvfb_wait_end TENTHS WHAT: waits up to TENTHS tenths of a second for the
# process $pid to end and sets code to its exit status; fails (through the
# caller's fail) when it is still running.
xvfb_wait_end() {
    for _ in $(seq 1 "$1"); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then fail "$2: still running"; fi
    set +e
    wait "$pid"
    code=$?
    set -e
}

# xvfb_expect_exit TENTHS WHAT: as xvfb_wait_end, and fails when the exit
# code is not 0.
xvfb_expect_exit() {
    xvfb_wait_end "$1" "$2"
    [ "$code" = 0 ] || fail "$2: exit code $code"
}
