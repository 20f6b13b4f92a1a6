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
#  - Keys held as people hold them. In a stage: the window closed, Right,
#    Space held a few frames: the question answers No when Space is
#    released, the stage plays on and no pause menu opens. Closed again,
#    Space on Yes: the button shows pressed while Space is held, and the
#    game ends with the release.
#  - At the title, REPLAY: Escape held past the key-repeat delay cancels
#    the file dialog, and its repeats leave the game at the title while it
#    is held.
#  - The options' ranking name entry: the pointer, moved away before, stands
#    over the entry once it opens.
# Usage: xvfb_one_press_test.sh PLAYER WM_CLOSE   (runs its own X server)
set -eu

support=$(cd "$(dirname "$0")/../support" && pwd)
. "$support/xvfb_env.sh"
. "$support/game_window.sh"
xvfb_need xset
game_window_display "$@"

# The pause menu of a stage: its dark blue panel in the middle, over the
# stage's backdrop alone (the retry prompt's panel stands over the stage
# and its status panel).
shows_pause_menu() {
    [ "$(convert "$1" -fill black +opaque '#000E55' -fill white -opaque '#000E55' -format '%[fx:mean > 0.004 ? 1 : 0]' info:)" = 1 ] &&
        ! shows_stage "$1"
}
moved_or_paused() { shows_pause_menu "$1" || changed "$1"; }
# Space held for about ten frames, as a player presses it.
press_space() {
    xdotool keydown space sleep 0.17 keyup space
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
# The pointer, away from the window, goes onto the entry when it opens.
xdotool mousemove 10 10
tap z
wait_for name_entry_alone "the name entry"
settled "the name entry"
eval "$(xdotool getmouselocation --shell)"
# The entry's face in the photograph, at the window's place on the screen.
box=$(convert now.png -fill black +opaque '#D4D0C8' -fill white -opaque '#D4D0C8' -format '%@' info:)
bw=${box%%x*}
rest=${box#*x}
bh=${rest%%+*}
rest=${rest#*+}
bx=$((x + ${rest%%+*}))
by=$((y + ${rest#*+}))
[ "$X" -ge "$bx" ] && [ "$X" -lt $((bx + bw)) ] && [ "$Y" -ge "$by" ] && [ "$Y" -lt $((by + bh)) ] ||
    fail "the pointer stands at $X,$Y, off the name entry at ${bw}x${bh}+$bx+$by"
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
echo "ok: boxes after Return stay up; one close, one question; arrows in the question; a key typed to answer a box stays in it; the pointer stands on the name entry"

run_game stage
to_stage
"$wm_close" "$wid"
wait_for shows_box "the quit question"
settled "the quit question"
tap Right
press_space
wait_for no_box "the stage after Space on No"
cp now.png before.png
wait_for moved_or_paused "the stage moving on after Space on No"
! shows_pause_menu now.png || fail "Space that answered No opened the pause menu"
for _ in 1 2 3; do
    photograph now.png
    ! shows_box now.png || fail "a box came back after Space on No"
    ! shows_pause_menu now.png || fail "the pause menu opened after Space on No"
done
"$wm_close" "$wid"
wait_for shows_box "the quit question again"
settled "the quit question again"
cp now.png before.png
xdotool keydown space
wait_for changed "Yes shown pressed while Space is held"
shows_box now.png || fail "the question went before Space was released"
xdotool keyup space
xvfb_expect_exit 300 "Space released on Yes"
echo "ok: Space answers the quit question on its release; No plays on without the pause menu"

# REPLAY at the title: its file dialog, Escape held past the key repeat.
run_game replay
at_title
for _ in 1 2 3 4; do step Down "the title's cursor"; done
cp now.png before.png
hold_until z wait_for a_new_box "the replay file dialog"
settled "the replay file dialog"
# The server repeats a held key after a tenth of a second, so Escape's
# repeats come in plenty while the title is awaited with the key held.
xset r rate 100 30
xdotool keydown Escape
wait_for title_shown "the title with Escape held"
settled "the title with Escape held"
xdotool keyup Escape
kill -0 "$pid" 2>/dev/null || fail "Escape's repeats ended the game"
step Up "the title's cursor after Escape"
echo "ok: Escape held in the replay dialog cancels it and the title stays"
kill -INT "$pid"
xvfb_expect_exit 300 "SIGINT at the title"
