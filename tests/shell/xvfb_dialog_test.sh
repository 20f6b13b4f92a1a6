#!/bin/sh
# The start-up dialog in the game's real window under a virtual X display:
# it is seen (the dialog's face where the window's corner plus (133, 104)
# puts it, its texts drawn), xdotool keys choose DirectDraw and the tick and
# Start writes Boot.dat; a second run is cancelled and writes nothing.
# The replay dialog over a game in a folder 120 characters long shows its
# folder on one line that ends as over a game in a short folder, and all
# below that line, the file list first, as there.
# Usage: xvfb_dialog_test.sh DIALOGSHOW   (runs itself on a display of its own)
set -eu
tool=$(readlink -f "$1")

support=$(cd "$(dirname "$0")/../support" && pwd)
. "$support/xvfb_env.sh"
[ -n "${XVFB_CHILD:-}" ] || xvfb_reexec "1280x1024x24 -wr" xdotool import convert compare xwininfo od -- "$0" "$@"
xvfb_workdir
mkdir user_data

pid=""
fail() {
    echo "FAIL: $*"
    [ ! -s err.txt ] || sed 's/^/  stderr: /' err.txt
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    exit 1
}

# open_dialog [FOLDER KIND]: starts the dialog of KIND (the start-up
# dialog by default) in FOLDER and waits for its window; sets pid and wid.
open_dialog() {
    (cd "${1:-.}" && exec "$tool" "${2:-startup}") >out.txt 2>err.txt &
    pid=$!
    xvfb_wait_window "$pid" dialogshow 120
    xdotool windowfocus --sync "$wid" 2>/dev/null || true
}

geometry() {
    info=$(xwininfo -id "$wid")
    x=$(echo "$info" | sed -n 's/.*Absolute upper-left X: *//p')
    y=$(echo "$info" | sed -n 's/.*Absolute upper-left Y: *//p')
}

open_dialog
# The dialog's client area starts at (133, 104) of the game's client area;
# a few pixels in, before any item, is the dialog's face; the Start button
# (120, 157 to 195, 194 of the dialog) carries dark text.
face=""
face_shown() {
    geometry
    import -window root root.png
    face=$(convert root.png -crop "4x4+$((x + 135))+$((y + 106))" +repage -format '%k:%[hex:p{0,0}]' info:)
    [ "$face" = "1:D4D0C8" ]
}
poll_until 120 face_shown || true
[ "$face" = "1:D4D0C8" ] || fail "no dialog face at the dialog's place ($face)"
dark=$(convert root.png -crop "60x20+$((x + 133 + 128))+$((y + 104 + 166))" +repage -format '%[fx:minima<0.3]' info:)
[ "$dark" = 1 ] || fail "no text on the Start button"

# Tab goes Start, Cancel, Direct3D, DirectDraw, the tick.
xdotool key Tab Tab Right Tab space Return
xvfb_expect_exit 120 "Start"
grep -q "result 1" out.txt || fail "Start did not answer 1: $(cat out.txt)"
boot=$(od -An -tx4 -v user_data/Boot.dat | tr -s ' \n' ' ')
[ "$boot" = " 00000398 00000002 00000000 00000001 00000000 " ] || fail "Boot.dat holds$boot"

rm user_data/Boot.dat
open_dialog
xdotool key Tab Return
xvfb_expect_exit 120 "Cancel"
grep -q "result 0" out.txt || fail "Cancel did not answer 0: $(cat out.txt)"
[ ! -e user_data/Boot.dat ] || fail "Cancel wrote Boot.dat"
echo "ok: the start-up dialog seen at $x,$y + (133, 104); keys wrote Boot.dat (DirectDraw, ticked); Cancel wrote nothing"

# The file dialog's client area starts at (125, 93) of the game's, its
# face showing at its corner. Its folder line is 369 pixels wide from
# (10, 9), its text 12 high, so a second line would begin 13 lower; the
# list starts 27 down, inside its frame a row of 14 pixels after 2, the
# second row the replay (the first goes up a folder).
dialog_left=125
dialog_top=93
line_left=$((dialog_left + 10))
line_top=$((dialog_top + 9))
# Below the line means from two rows under a second line's top on: the
# faint edge of a descender of the line's own text (a random folder name's
# g or y) may reach the row under its 12.
below_top=$((line_top + 15))
replay_row_top=$((dialog_top + 27 + 2 + 14))
line_shown() {
    geometry
    import -window root root.png
    [ "$(convert root.png -crop "4x4+$((x + dialog_left + 2))+$((y + dialog_top + 2))" +repage \
        -format '%k:%[hex:p{0,0}]' info:)" = "1:D4D0C8" ] &&
        [ "$(convert root.png -crop "369x12+$((x + line_left))+$((y + line_top))" +repage -colorspace Gray \
            -format '%[fx:minima<0.3]' info:)" = 1 ]
}
# replay_dialog GAME NAME: the replay dialog over GAME, photographed into
# NAME-line.png (its folder line, cut to the last 90 pixels of its text)
# and NAME-below.png (the dialog below that line), then cancelled.
replay_dialog() {
    mkdir -p "$1/user_data/rpl4"
    : >"$1/user_data/rpl4/run.rpl4_920"
    open_dialog "$1" open-replay
    poll_until 120 line_shown || fail "$2: no folder line"
    convert root.png -crop "369x13+$((x + line_left))+$((y + line_top))" +repage "$2-line.png"
    convert root.png -crop "390x$((dialog_top + 294 - below_top))+$((x + dialog_left))+$((y + below_top))" +repage \
        "$2-below.png"
    text=$(convert "$2-line.png" -format '%@' info:)
    right=$((${text%%x*} + $(echo "$text" | cut -d+ -f2)))
    [ "$right" -ge 90 ] || fail "$2: the folder line's text is $right pixels wide"
    convert "$2-line.png" -crop "90x13+$((right - 90))+0" +repage "$2-line.png"
    [ "$(convert root.png -crop "340x14+$((x + line_left + 4))+$((y + replay_row_top))" +repage -colorspace Gray \
        -format '%[fx:minima<0.3]' info:)" = 1 ] || fail "$2: the file list shows no replay"
    xdotool key Escape
    xvfb_expect_exit 120 "$2: Escape"
    grep -q "result 0" out.txt || fail "$2: Escape did not cancel: $(cat out.txt)"
}
deep=$work/$(printf '%*s' $((114 - ${#work})) '' | tr ' ' d)/game
[ ${#deep} = 120 ] || fail "the deep game folder is ${#deep} characters long"
replay_dialog "$work/game" shallow
replay_dialog "$deep" deep
[ "$(compare -metric AE shallow-line.png deep-line.png null: 2>&1 || true)" = 0 ] ||
    fail "the folder line of the deep game does not end as the shallow game's (user_data/rpl4)"
[ "$(compare -metric AE shallow-below.png deep-below.png null: 2>&1 || true)" = 0 ] ||
    fail "below the folder line the deep game's dialog differs from the shallow game's (a second line?)"
echo "ok: the replay dialog over a game in a folder of 120 characters: one folder line ending as user_data/rpl4 does, the list uncovered"
