#!/bin/sh
# A key belongs to the window that had the keyboard when it went down, in
# the game's real window under a virtual X display whose key repeat starts
# after a tenth of a second, played as a user plays: keys held past the
# repeat delay, the window closed by the window manager, the keyboard given
# to another program's window and back, the screen photographed.
#
# Each row of the table: the key, where it goes down, what happens while it
# is held, what must follow.
#  - Escape held in a stage: one quit question, which waits for its answer
#    while the key is held and after it is released.
#  - Return held in a stage while the window manager closes the window: the
#    question is left unanswered.
#  - Space held on Yes of the question, the keyboard given to another
#    window, Space released there, the keyboard given back: nothing was
#    pressed.
#  - Space held on Yes, Tab, Tab (the focus back on Yes), released: nothing
#    was pressed.
#  - Alt+N answers the question No, and the stage plays on.
#  - Space held on the start-up dialog's tick: the tick shows pressed, and
#    its release ticks it.
#  - Space held on the tick, the keyboard given away while it is held: the
#    release there toggles nothing.
#  - Escape held on a second start's question, over the first copy at its
#    title: the question is answered No, and the key held on into the first
#    copy's window presses nothing there; so too Right held while Escape
#    goes down on the question. The first copy plays on.
# Besides, the start-up dialog moves the pointer onto its Start button once
# it has the keyboard: a click where the pointer stands starts the game.
# Usage: xvfb_key_owner_test.sh PLAYER WM_CLOSE   (runs its own X server)
set -eu

support=$(cd "$(dirname "$0")/../support" && pwd)
. "$support/xvfb_env.sh"
. "$support/game_window.sh"
xvfb_need xset xlogo
game_window_display "$@"
xset r rate 100 30

# Another program's window, to give the keyboard to.
xlogo -geometry 100x100+1100+10 >/dev/null 2>&1 &
other_pid=$!
trap 'kill "$other_pid" 2>/dev/null || true; xvfb_own_server_cleanup' EXIT INT TERM
other=""
other_window_shown() {
    other=$(xdotool search --onlyvisible --class xlogo 2>/dev/null | head -n 1 || true)
    [ -n "$other" ]
}
poll_until 60 other_window_shown || fail "no window of another program"

# The dialogs' face colour, in pixels.
face_pixels() {
    convert "$1" -fill black +opaque '#D4D0C8' -fill white -opaque '#D4D0C8' -format '%[fx:round(mean*w*h)]' info:
}
more_face() { [ "$(face_pixels "$1")" -gt "$(face_pixels start.png)" ]; }

# Where a key goes down. Left alone, the hero is caught by the stage's
# first enemy after about 29 s of stage time, and the menu of the miss then
# stands still: a stage is played on by the next row only while less wall
# time has passed since it began, which stage time never outruns.
where=""
stage_began=0
# The copy in play is gone before the next starts: one still ending holds
# the lock, and the next start would ask whether to end it.
end_player() {
    [ -n "$pid" ] || return 0
    kill "$pid" 2>/dev/null || true
    poll_until 300 process_gone "$pid" || fail "the player did not end at SIGTERM"
}
down_in_stage() {
    if [ "$where" != stage ] || [ $(($(date +%s) - stage_began)) -ge 15 ]; then
        end_player
        run_game stage
        to_stage
        stage_began=$(date +%s)
        where=stage
    fi
    wait_for no_box "the stage"
}
down_in_question() {
    down_in_stage
    "$wm_close" "$wid"
    wait_for shows_box "the quit question"
    settled "the quit question"
}
down_in_tick() {
    if [ "$where" != startup ]; then
        end_player
        at_startup_dialog
        settled "the start-up dialog"
        eval "$(xdotool getmouselocation --shell)"
        [ "$X,$Y" != "5,5" ] || fail "the pointer stayed at 5,5 when the start-up dialog got the keyboard"
        # Tab goes Start, Cancel, Direct3D, DirectDraw, the tick; each
        # press let go at once, before the server repeats it.
        for _ in 1 2 3 4; do xdotool key Tab; done
        settled "the focus on the tick"
        where=startup
    fi
}

# A second start's question over the first copy at its title, with the
# pointer where both windows stand: when the question's window goes, the
# keyboard falls to the first copy's.
down_in_second_start() {
    if [ "$where" != first_title ]; then
        end_player
        run_game first
        at_title
        first=$pid
        first_wid=$wid
        where=first_title
    fi
    xdotool mousemove --window "$first_wid" 320 240
    fresh_game second
    start_player "the second start"
    wait_for shows_box "the second start's question"
    settled "the second start's question"
    xdotool windowfocus --sync "$wid"
}

# What happens while the key is held; the key is released here.
held_a_while() {
    wait_for shows_box "the question with $row_key held"
    for _ in 1 2 3 4 5 6 7 8 9 10; do
        photograph now.png
        shows_box now.png || fail "the question went while $row_key was held"
    done
    xdotool keyup "$row_key"
}
window_closed() {
    "$wm_close" "$wid"
    held_a_while
}
keyboard_away_and_back() {
    xdotool windowfocus --sync "$other"
    xdotool keyup "$row_key"
    xdotool windowfocus --sync "$wid" 2>/dev/null ||
        fail "the player's window went when $row_key was released in another window"
}
tab_tab() {
    xdotool key Tab
    xdotool key Tab
    xdotool keyup "$row_key"
}
released() { xdotool keyup "$row_key"; }
# The question answered No, and the keys held on into the first copy's
# window a while, past its key repeat delay.
question_gone_held() {
    xvfb_wait_end 60 "the second start's question with $1 held"
    [ "$code" = 0 ] || fail "the second start's question with $1 held: exit status $code, not 0"
    cd "$work/first"
    pid=$first
    wid=$first_wid
    for _ in 1 2 3 4 5 6 7 8 9 10; do
        kill -0 "$first" 2>/dev/null && photograph now.png 2>/dev/null ||
            fail "the first copy ended with $1 held into its window"
    done
}
question_answered() {
    question_gone_held "$row_key"
    xdotool keyup "$row_key"
}
escape_goes_down() {
    xdotool keydown Escape
    question_gone_held "$row_key and Escape"
    xdotool keyup Escape
    xdotool keyup "$row_key"
}
shown_pressed() {
    wait_for more_face "the tick shown pressed"
    cp now.png pressed.png
    xdotool keyup "$row_key"
}

# What must follow.
question_waits() {
    settled "the question after $row_key"
    shows_box now.png || fail "no question after $row_key"
    stays "the question after $row_key"
    tap n
    stage_plays_on
}
stage_plays_on() {
    wait_for no_box "the stage after the question"
    cp now.png before.png
    wait_for changed "the stage moving on"
}
ticked() {
    cp pressed.png before.png
    wait_for changed "the tick after the release"
    settled "the tick after the release"
    ! cmp -s start.png now.png || fail "the release did not tick the tick"
    [ "$(face_pixels now.png)" -lt "$(face_pixels pressed.png)" ] || fail "the tick still shows pressed"
}
# The first copy still at its title and, given the keyboard (as a window
# manager gives it once the question's window has gone), taking a press:
# the keys held into its window, taken before this one, did nothing.
first_plays_on() {
    xdotool windowfocus --sync "$first_wid" 2>/dev/null || fail "the first copy ended with $row_key held into it"
    wait_for title_shown "the first copy's title after $row_key"
    settled "the first copy's title after $row_key"
    step Down "the first copy's menu after Down"
    kill -0 "$first" 2>/dev/null || fail "the first copy ended with $row_key held into it"
}
nothing_toggled() {
    settled "the start-up dialog after the keyboard came back"
    cmp -s start.png now.png || fail "the tick changed"
}

# key | goes down in | while held | must follow
rows='
Escape down_in_stage held_a_while question_waits
Return down_in_stage window_closed question_waits
space down_in_question keyboard_away_and_back question_waits
space down_in_question tab_tab question_waits
alt+n down_in_question released stage_plays_on
Escape down_in_second_start question_answered first_plays_on
Right down_in_second_start escape_goes_down first_plays_on
space down_in_tick shown_pressed ticked
space down_in_tick keyboard_away_and_back nothing_toggled
'
while read -r row_key down held follows <&3; do
    [ -n "$row_key" ] || continue
    echo "row: $row_key, $down, $held, $follows"
    "$down"
    cp now.png start.png
    cp now.png before.png
    xdotool keydown "$row_key"
    "$held"
    "$follows"
done 3<<ROWS
$rows
ROWS
echo "ok: each key acted only in the window it went down in"

# The pointer moved onto Start once the dialog had the keyboard: a click
# where it stands starts the game.
xdotool click 1
poll_until 300 test -s user_data/Boot.dat || fail "a click where the pointer stands did not press Start"
wait_for title_shown "the title after Start"
kill -INT "$pid"
xvfb_expect_exit 300 "SIGINT at the title"
echo "ok: the start-up dialog's pointer stands on Start"
