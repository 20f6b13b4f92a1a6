#!/bin/sh
# Boxes in the real window under a virtual X display, answered by keys.
# A game folder the run report cannot be written into (a read-only copy,
# run by a user that is not root, for whom permissions hold) shows its box
# in a window of its own; Return answers it and the player ends with
# status 1. An English game asks its quit question with the buttons Yes
# and No (the box photographed against its golden picture); taken off the
# screen and put back while it waits, it shows again: N answers No and the
# stage plays on, Y ends the game.
# Each plays a fresh copy of GAME as shipped, whatever was played there.
# Usage: xvfb_boxes_test.sh PLAYER [GAME]   (GAME: the sample game beside
# PLAYER by default; runs itself on a display of its own)
# With PLAYER_WRITE_GOLDENS set, the photographed box becomes the golden;
# with SHOT_DIR set, a box that differs is kept there.
set -eu
player=$(readlink -f "$1")
golden=$(cd "$(dirname "$0")" && pwd)/golden/english_quit_box.png

support=$(cd "$(dirname "$0")/../support" && pwd)
. "$support/xvfb_env.sh"
. "$support/game_window.sh"
[ -n "${XVFB_CHILD:-}" ] || xvfb_reexec "1280x1024x24 -wr" xdotool import convert compare xwininfo -- "$0" "$@"
xvfb_workdir
game=$(readlink -f "${2:-$(dirname "$player")/sample_game}")

pid=""
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null || true; chmod -R u+w "$work" 2>/dev/null || true; rm -rf "$work"' EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
fail() {
    echo "FAIL: $*"
    [ ! -s "$work/stderr.txt" ] || sed 's/^/  stderr: /' "$work/stderr.txt"
    exit 1
}

# As a user that is not root. Root reads and writes whatever the
# permissions say; the test's own user serves when it is not root, else
# the system's user without rights (nobody), when the tools to become it
# are there and it can run the player and reach the display.
# The user's home and runtime folder: $work/home.
as_user=""
unprivileged() {
    mkdir -p "$work/home"
    [ "$(id -u)" -ne 0 ] && return 0
    command -v setpriv >/dev/null 2>&1 || { why="setpriv is not installed"; return 1; }
    uid=$(id -u nobody 2>/dev/null) || { why="there is no user nobody"; return 1; }
    gid=$(id -g nobody)
    as_user="setpriv --reuid=$uid --regid=$gid --clear-groups --"
    chown "$uid:$gid" "$work/home"
    chmod 755 "$work"
    # shellcheck disable=SC2086
    $as_user test -x "$player" || { why="the user nobody cannot run $player"; return 1; }
    # shellcheck disable=SC2086
    $as_user xdotool getdisplaygeometry >/dev/null 2>&1 || { why="the user nobody cannot reach the display"; return 1; }
}

# The read-only game folder: its box in a window of its own, answered with
# Return; exit status 1.
if unprivileged; then
    "$support/shipped_game_copy.sh" "$game" "$work/readonly"
    chmod -R a+rX,a-w "$work/readonly"
    # shellcheck disable=SC2086
    HOME="$work/home" XDG_RUNTIME_DIR="$work/home" $as_user "$player" --game "$work/readonly" --no-sound \
        2>"$work/stderr.txt" &
    pid=$!
    xvfb_wait_window "$pid" "the player in a read-only folder" 300
    wait_for shows_box "the box of the read-only folder"
    xdotool windowfocus --sync "$wid" 2>/dev/null || true
    tap Return
    xvfb_wait_end 300 "the box of the read-only folder answered"
    [ "$code" = 1 ] || fail "the read-only folder: exit status $code, not 1"
    grep -q '^player: cannot create the run report .*Report_Game.txt: ' "$work/stderr.txt" ||
        fail "the read-only folder: no reason on stderr"
    ! grep -q 'message box not shown' "$work/stderr.txt" || fail "the read-only folder: its box went unshown"
    [ ! -e "$work/readonly/Report_Game.txt" ] || fail "a run report in the read-only folder"
    echo "ok: the read-only folder's box seen, answered with Return, exit status 1"
else
    echo "skipped: the read-only folder: $why"
fi

# An English game: the quit question in a stage, with Yes and No.
fresh_game english
sed -i 's/^English=.*/English=1/' System.ini
grep -q '^English=1' System.ini || echo 'English=1' >>System.ini
"$player" --game . --no-sound 2>"$work/stderr.txt" &
pid=$!
xvfb_wait_window "$pid" "the English game" 300
to_stage
ask_quit "the quit question"
# The box alone: the bounds of its face colour.
box=$(convert now.png -fill black +opaque '#D4D0C8' -fill white -opaque '#D4D0C8' -format '%@' info:)
convert now.png -crop "$box" +repage -strip box.png
if [ -n "${PLAYER_WRITE_GOLDENS:-}" ]; then
    cp box.png "$golden"
    echo "golden written: $golden"
else
    if [ "$(compare -metric AE box.png "$golden" null: 2>&1 || true)" != 0 ]; then
        [ -z "${SHOT_DIR:-}" ] || cp box.png "$SHOT_DIR/english_quit_box.png"
        fail "the quit question differs from its golden picture (SHOT_DIR=folder keeps the photograph)"
    fi
fi
# Taken off the screen and put back while it waits, the box is drawn
# again: the server keeps nothing of an unmapped window, so only the player
# woken by the uncovering can show it.
settled "the quit question"
cp now.png waiting.png
hidden() { ! cmp -s waiting.png "$1"; }
shown_again() { cmp -s waiting.png "$1"; }
xdotool windowunmap --sync "$wid"
wait_for hidden "the quit question taken off the screen"
xdotool windowmap --sync "$wid"
wait_for shown_again "the quit question shown again once put back"
xdotool windowfocus --sync "$wid" 2>/dev/null || true
tap n
wait_for no_box "the stage after No"
photograph before.png
wait_for changed "the stage moving on after No"
ask_quit "the quit question again"
tap y
xvfb_expect_exit 300 "Yes to the quit question"
echo "ok: the English quit question shows Yes and No, and again once put back; N plays on, Y ends the game"
