# Shared start of the real-window checks (sourced, with support set to the
# absolute path of this folder).
. "$support/wait.sh"

# xvfb_need TOOL...: skips the check (exit 77) when a tool is missing.
xvfb_need() {
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "skipped: $tool is not installed"
            exit 77
        fi
    done
}

# xvfb_reexec SCREEN TOOL... -- "$0" "$@": skips (exit 77) when a tool is
# missing, else runs the calling script again on a virtual display of its
# own with a screen of SCREEN (e.g. 1280x1024x24), ended with the script.
xvfb_reexec() {
    screen=$1
    shift
    while [ "$1" != "--" ]; do
        xvfb_need "$1"
        shift
    done
    shift
    xvfb_need Xvfb
    XVFB_CHILD=1 exec "$support/with_display.sh" "$screen" "$@"
}

# xvfb_start SCREEN: a virtual X server of the caller's own (its pid in
# xpid) with the screen SCREEN, DISPLAY exported once it answers a client.
# The server picks a free display number itself and names it (-displayfd),
# so two checks started at the same moment, of this build or of another on
# the same machine, never share one. Fails when it does not come up within
# a minute. The caller ends it with xvfb_stop on every way out.
#
# Its clients reach it through its abstract socket, bound for the server's
# whole life and tried first, so no other server can answer on its number;
# its socket file may be removed by the cleanup of a server that had the
# number before and was still ending. -noreset: by default a server resets
# when its last client leaves, and the reset drops every client still
# connecting (a player starting just as a photograph of the check ends;
# the moment is long on a machine busy with other servers), and recreates
# a removed socket file in a way that leaves the next client unanswered.
xvfb_start() {
    xvfb_named=$(mktemp)
    xvfb_log=$(mktemp)
    # shellcheck disable=SC2086
    Xvfb -displayfd 5 -nolisten tcp -noreset -screen 0 $1 5>"$xvfb_named" >"$xvfb_log" 2>&1 &
    xpid=$!
    poll_until 60 xvfb_number_given || { echo "the X server did not start"; return 1; }
    DISPLAY=:$(cat "$xvfb_named")
    export DISPLAY
    rm -f "$xvfb_named"
    poll_until 60 xvfb_answers || { echo "the display $DISPLAY never answered"; return 1; }
}
xvfb_number_given() {
    [ -s "$xvfb_named" ] && [ -n "$(tr -d '\n' <"$xvfb_named")" ] && return 0
    kill -0 "$xpid" 2>/dev/null || return 2
    return 1
}
# A display that takes a client: the server names its number once it
# listens, and a check's first client has still been refused a moment
# before it was ready to serve.
xvfb_answers() {
    command -v xdotool >/dev/null 2>&1 || return 0
    xdotool getdisplaygeometry >/dev/null 2>&1
}
# xvfb_stop: ends the server of xvfb_start (when there is one) and waits
# for it.
xvfb_stop() {
    [ -n "${xpid:-}" ] || return 0
    kill "$xpid" 2>/dev/null || true
    wait "$xpid" 2>/dev/null || true
    xpid=""
    rm -f "${xvfb_log:-}"
}
# xvfb_explain: when the server of xvfb_start ended before the check asked
# it to, says so with its exit status and the end of its own log (a check
# failing for want of a display then shows why).
xvfb_explain() {
    [ -n "${xpid:-}" ] || return 0
    kill -0 "$xpid" 2>/dev/null && return 0
    set +e
    wait "$xpid"
    status=$?
    set -e
    xpid=""
    echo "the X server $DISPLAY ended before the check did (exit status $status); its log ends:"
    tail -n 5 "$xvfb_log" | sed 's/^/  Xvfb: /'
    rm -f "$xvfb_log"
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
# wait_within SECONDS TEST WHAT: photographs into now.png (with the
# caller's photograph) until TEST holds for one, SECONDS at most (scaled as
# every wait); false when it never does; fails with WHAT when the player
# $pid ends first.
wait_within() {
    poll_until "$1" photograph_holds "$2" "$3"
}
photograph_holds() {
    kill -0 "$pid" 2>/dev/null || fail "the player ended while waiting for $2"
    photograph now.png
    "$1" now.png
}
# wait_for TEST WHAT: wait_within minutes at most; fails with WHAT when
# TEST never holds. Said as it starts, so a check ended by its time limit
# shows where it stood.
wait_for() {
    echo "waiting for $2"
    wait_within 300 "$1" "$2" || fail "never saw $2"
}
xvfb_own_server_cleanup() {
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    xvfb_stop
    rm -rf "$work"
}

# xvfb_game_copy PLAYER: the sample game built next to PLAYER copied into
# the working folder, with the data folder it ships.
xvfb_game_copy() {
    "$support/shipped_game_copy.sh" "$(dirname "$1")/sample_game" .
}

# xvfb_wait_window PID WHAT SECONDS: sets wid to the visible window of PID,
# waiting up to SECONDS (sanitizer builds on a busy machine have taken half
# a minute); fails when PID ends first or no window comes.
xvfb_wait_window() {
    wid=""
    poll_until "$3" xvfb_window_shown "$1" "$2" || fail "$2: no window"
}
xvfb_window_shown() {
    wid=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -n 1 || true)
    [ -n "$wid" ] && return 0
    kill -0 "$1" 2>/dev/null || fail "$2 ended before its window appeared"
    return 1
}

# xvfb_wait_end SECONDS WHAT: waits up to SECONDS for the process $pid to
# end and sets code to its exit status; fails (through the caller's fail)
# when it is still running. Once waited for, pid is cleared: the number may
# soon belong to another program (the pid space is small, and the suites
# start thousands of processes) and a later kill by the cleanup would end
# that program instead.
xvfb_wait_end() {
    poll_until "$1" process_gone "$pid" || fail "$2: still running"
    set +e
    wait "$pid"
    code=$?
    set -e
    pid=""
}

# xvfb_expect_exit SECONDS WHAT: as xvfb_wait_end, and fails when the exit
# code is not 0.
xvfb_expect_exit() {
    xvfb_wait_end "$1" "$2"
    [ "$code" = 0 ] || fail "$2: exit code $code"
}
