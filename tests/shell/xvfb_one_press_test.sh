#!/bin/sh
# One press, one action, in the game's real window under a virtual X
# display, answered as a user answers: keys held a fifth of a second, the
# window closed by the window manager's close request.
#  - Return on the start-up dialog's Start, where the screen mode is refused:
#    the box that says so stays up until it is answered.
#  - FREE PLAY, a damaged stage file's name typed and Return: the loader's
#    box stays up until it is answered.
#  - In a stage, the window closed and No answered: the question comes once
#    and play goes on; Escape, Right and Return answer No too; a close
#    answered Yes ends the game.
#  - The ranking name entry of the options, the window closed and the
#    question answered with N: the name typed afterwards is the name kept,
#    without the N.
# Usage: xvfb_one_press_test.sh PLAYER WM_CLOSE   (runs its own X server)
set -eu
player=$(readlink -f "$1")
wm_close=$(readlink -f "$2")

support=$(cd "$(dirname "$0")/../support" && pwd)
. "$support/xvfb_env.sh"
. "$support/game_window.sh"
game_window_check Xvfb xdotool import convert xwininfo
xvfb_start "1280x1024x24 -wr" || fail "no X server"

# A caption bar of the game's dialogs: the question and the other boxes
# have one, the ranking name entry has none.
shows_caption() {
    [ "$(convert "$1" -fill black +opaque '#0A246A' -fill white -opaque '#0A246A' -format '%[fx:mean > 0.005 ? 1 : 0]' info:)" = 1 ]
}
# The name entry alone: the dialogs' face, and no caption.
name_entry_alone() { shows_box "$1" && ! shows_caption "$1"; }
# play_goes_on WHAT: no box, and the stage moves on without one.
play_goes_on() {
    wait_for no_box "play after $1"
    cp now.png before.png
    wait_for changed "the stage moving on after $1"
    no_box now.png || fail "a box came back after $1"
}
# step KEY WHAT: one press of KEY in a menu that stands still, and the menu
# standing still again after it has moved.
step() {
    cp now.png before.png
    tap "$1"
    wait_for changed "$2"
    settled "$2"
}
# a_new_box FILE: a box with a caption that was not on the screen before.
a_new_box() { changed "$1" && shows_caption "$1"; }

# The start-up dialog asks for the drawing mode; the window's depth refused.
fresh_game refused_mode
sed -i -e 's/^Direct3D=.*/Direct3D=2/' -e 's/^WindowMode=.*/WindowMode=1/' -e 's/^Bpp=.*/Bpp=16/' System.ini
start_player refused_mode
wait_for shows_caption "the start-up dialog"
settled "the start-up dialog"
cp now.png before.png
xdotool windowfocus --sync "$wid" 2>/dev/null || true
tap Return
wait_for a_new_box "the screen mode's box after Start"
settled "the screen mode's box"
tap Return
xvfb_wait_end 300 "the screen mode's box answered"

# FREE PLAY: the file dialog, a damaged stage file named in its field (a
# stage cut short, which the loader refuses at once).
fresh_game damaged_stage
head -c 2000 data/stg4/free.stg4_001 >data/stg4/broken.stg4
start_player damaged_stage
at_title
for _ in 1 2 3; do step Down "the title's cursor"; done
cp now.png before.png
hold_until z wait_for a_new_box "the stage file dialog"
settled "the stage file dialog"
tap Tab
xdotool type --delay 300 broken.stg4
settled "the typed name"
cp now.png before.png
tap Return
wait_for a_new_box "the loader's box"
settled "the loader's box"
tap Return
xvfb_wait_end 300 "the loader's box answered"

# A stage: closed from the window manager, No; Escape, Right, Return; closed
# again, Yes.
run_game stage_close
to_stage
"$wm_close" "$wid"
wait_for shows_box "the quit question after the window's close"
tap n
play_goes_on "No to the window's close"
ask_quit "the quit question after Escape"
tap Right
tap Return
play_goes_on "Right and Return"
"$wm_close" "$wid"
wait_for shows_box "the quit question after the second close"
tap y
xvfb_expect_exit 300 "Yes to the window's close"

# The options' ranking name entry, the window closed over it. A held key
# would repeat into the name, so the entry is opened by a press.
run_game name_entry
at_title
for _ in 1 2 3 4 5; do step Down "the title's cursor"; done
cp now.png before.png
hold_until z wait_for changed "the options"
settled "the options"
for _ in 1 2 3; do step Down "the options' cursor"; done
tap z
wait_for name_entry_alone "the name entry"
settled "the name entry"
"$wm_close" "$wid"
wait_for shows_caption "the quit question over the name entry"
tap n
wait_for name_entry_alone "the name entry after No"
xdotool type --delay 300 pqr
settled "the typed name"
tap Return
wait_for no_box "the options after the name"
rm -f user_data/Option.dat
tap x
poll_until 300 test -s user_data/Option.dat || fail "the options were never saved"
LC_ALL=C grep -aq 'pqr' user_data/Option.dat ||
    fail "the name kept is not the one typed: $(LC_ALL=C tr -cd 'a-z' <user_data/Option.dat)"
kill -INT "$pid"
xvfb_expect_exit 300 "SIGINT after the options"
echo "ok: boxes after Return stay up; one close, one question; arrows in the question; a key typed to answer a box stays in it"
