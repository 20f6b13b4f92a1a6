#!/bin/sh
# The mouse and the window manager's closes in the game's real window under
# a virtual X display, used as people use them: the button held a moment,
# the pointer dragged off, the close button pressed twice.
#  - The start-up dialog: the button pressed on Cancel and released off the
#    window: the dialog stays up.
#  - In a stage, the quit question: pressed on Yes (which shows pressed),
#    dragged off and released there: the question still waits. Pressed and
#    released on No: the stage plays on.
#  - Two closes 50 ms apart, and in another round a second close while the
#    question is up: one question; No (Tab, Return), and for 1.5 s after it
#    no question on the screen while the stage plays on.
# Usage: xvfb_mouse_close_test.sh PLAYER WM_CLOSE   (runs its own X server)
set -eu

support=$(cd "$(dirname "$0")/../support" && pwd)
. "$support/xvfb_env.sh"
. "$support/game_window.sh"
game_window_display "$@"

unchanged() { cmp -s start.png "$1"; }

# client_corner: cx, cy, cw: the open dialog's client corner in the window
# and its width, from its caption bar in now.png.
client_corner() {
    box=$(convert now.png -fill black +opaque '#0A246A' -fill white -opaque '#0A246A' -format '%@' info:)
    cw=${box%%x*}
    rest=${box#*x}
    ch=${rest%%+*}
    rest=${rest#*+}
    cx=${rest%%+*}
    cy=$((${rest#*+} + ch + 1))
}
# press_at X Y WHAT: the mouse button goes down at the dialog's client point
# (X, Y) and WHAT (the control shown pressed) comes on the screen.
press_at() {
    cp now.png before.png
    xdotool mousemove --sync $((x + cx + $1)) $((y + cy + $2)) mousedown 1
    wait_for changed "$3"
}
# The quit question's buttons, from its caption: 80 x 22 pixels, 8 apart,
# centred, 40 pixels below the client area's top.
yes_x() { echo $(((cw - 168) / 2 + 40)); }
no_x() { echo $(((cw - 168) / 2 + 128)); }
buttons_y=51

# answer_no WHAT HOW: once the question WHAT stands, No answered with the
# mouse (HOW click: pressed, shown so, released) or the keys (Tab, shown on
# No, then Return); then for 1.5 s no question while the stage moves on.
answer_no() {
    wait_for shows_box "$1"
    settled "$1"
    if [ "$2" = click ]; then
        client_corner
        press_at "$(no_x)" "$buttons_y" "No pressed in $1"
        xdotool sleep 0.2 mouseup 1
    else
        cp now.png before.png
        tap Tab
        wait_for changed "No focused in $1"
        tap Return
    fi
    wait_within 60 no_box "the stage after No to $1" || fail "the question stayed after No to $1"
    cp now.png before.png
    moved=""
    until_ms=$(($(date +%s%3N) + 1500))
    while [ "$(date +%s%3N)" -lt "$until_ms" ]; do
        photograph now.png
        ! shows_box now.png || fail "a question came back after No to $1"
        ! changed now.png || moved=1
    done
    [ -n "$moved" ] || wait_for changed "the stage moving on after No to $1"
    ! shows_box now.png || fail "a question after No to $1"
}

# The start-up dialog, the pointer parked away from where it opens.
at_startup_dialog
# The dialog puts the pointer on Start once it has the keyboard.
pointer_moved() {
    eval "$(xdotool getmouselocation --shell)"
    [ "$X,$Y" != "5,5" ]
}
poll_until 300 pointer_moved || fail "the pointer never went onto Start"
settled "the start-up dialog"
client_corner
press_at 157 223 "Cancel pressed"
cp now.png before.png
xdotool mousemove --sync 1200 1000
wait_for changed "Cancel no longer pressed with the pointer off the window"
xdotool mouseup 1
settled "the start-up dialog after the release"
shows_caption now.png || fail "the dialog went with a release off Cancel"
stays "the start-up dialog after the release off Cancel"
kill -INT "$pid"
xvfb_wait_end 300 "SIGINT in the start-up dialog"
echo "ok: a press on Cancel released off it leaves the start-up dialog"

run_game stage
to_stage
"$wm_close" "$wid"
wait_for shows_box "the quit question"
settled "the quit question"
cp now.png start.png
client_corner
press_at "$(yes_x)" "$buttons_y" "Yes pressed"
xdotool mousemove --sync "$x" "$y"
wait_for unchanged "Yes no longer pressed with the pointer off it"
xdotool mouseup 1
stays "the question after a release off Yes"
answer_no "the quit question" click
echo "ok: a press on Yes released off it answers nothing; a click on No plays on"

"$wm_close" "$wid"
xdotool sleep 0.05
"$wm_close" "$wid"
answer_no "the question after two closes" keys
"$wm_close" "$wid"
wait_for shows_box "the question before the second close"
settled "the question before the second close"
"$wm_close" "$wid"
answer_no "the question closed again" keys
echo "ok: closes while the question is up are answered by it"
kill -INT "$pid"
xvfb_expect_exit 300 "SIGINT in the stage"
