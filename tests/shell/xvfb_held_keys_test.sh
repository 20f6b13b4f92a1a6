#!/bin/sh
# Keys held as people hold them, in the game's real window under a virtual
# X display, the window closed by the window manager's close request.
#  - In a stage: the window closed, Right, Space held a few frames: the
#    question answers No when Space is released, the stage plays on and no
#    pause menu opens. Closed again, Space on Yes: the button shows pressed
#    while Space is held, and the game ends with the release.
#  - At the title, REPLAY: Escape held past the key-repeat delay cancels
#    the file dialog, and its repeats leave the game at the title.
#  - The options' ranking name entry: the pointer, moved away before, stands
#    over the entry once it opens.
# Usage: xvfb_held_keys_test.sh PLAYER WM_CLOSE   (runs its own X server)
set -eu
player=$(readlink -f "$1")
wm_close=$(readlink -f "$2")

support=$(cd "$(dirname "$0")/../support" && pwd)
. "$support/xvfb_env.sh"
. "$support/game_window.sh"
game_window_check Xvfb xdotool import convert xwininfo
xvfb_start "1280x1024x24 -wr" || fail "no X server"

# The pause menu of a stage: its dark blue panel in the middle.
shows_pause_menu() {
    [ "$(convert "$1" -fill black +opaque '#000E55' -fill white -opaque '#000E55' -format '%[fx:mean > 0.004 ? 1 : 0]' info:)" = 1 ]
}
moved_or_paused() { shows_pause_menu "$1" || changed "$1"; }
# A caption bar of the game's dialogs: the file dialog has one.
shows_caption() {
    [ "$(convert "$1" -fill black +opaque '#0A246A' -fill white -opaque '#0A246A' -format '%[fx:mean > 0.005 ? 1 : 0]' info:)" = 1 ]
}
a_new_box() { changed "$1" && shows_caption "$1"; }
# step KEY WHAT: one press of KEY in a menu that stands still, and the menu
# standing still again after it has moved.
step() {
    cp now.png before.png
    tap "$1"
    wait_for changed "$2"
    settled "$2"
}
# Space held for about ten frames, as a player presses it.
press_space() {
    xdotool keydown space sleep 0.17 keyup space
}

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
xdotool keydown Escape sleep 1.5 keyup Escape
wait_for title_shown "the title after Escape"
settled "the title after Escape"
kill -0 "$pid" 2>/dev/null || fail "Escape's repeats ended the game"
step Up "the title's cursor after Escape"
echo "ok: Escape held in the replay dialog cancels it and the title stays"
kill -INT "$pid"
xvfb_expect_exit 300 "SIGINT at the title"

# The options' ranking name entry: the pointer goes onto it.
run_game name_entry
at_title
for _ in 1 2 3 4 5; do step Down "the title's cursor"; done
cp now.png before.png
hold_until z wait_for changed "the options"
settled "the options"
for _ in 1 2 3; do step Down "the options' cursor"; done
xdotool mousemove 10 10
tap z
wait_for shows_box "the name entry"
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
echo "ok: the pointer stands over the name entry ($X,$Y in ${bw}x${bh}+$bx+$by)"
kill -INT "$pid"
xvfb_expect_exit 300 "SIGINT over the name entry"
