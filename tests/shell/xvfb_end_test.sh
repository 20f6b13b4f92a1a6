#!/bin/sh
# However the real window goes, the player ends in order (its window
# destroyed by another program: xvfb_destroyed_test.sh): SIGTERM and
# SIGINT (exit 0, the run report says why, no crash); the display's server
# killed under it (exit 1, one line on stderr); Escape during a stage asks
# in the game window, No plays on and Yes quits. A first start with only
# default/ asks its question in the game window, answered by a key, then
# shows the title. A second start asks in a window of its own (N keeps the
# running copy, Y replaces it, no display keeps it, SIGTERM answers No); a
# folder without a game says so in a box that SIGTERM answers; a damaged
# save slot is named in a box. Each run waits for what it needs to see, for minutes.
# Usage: xvfb_end_test.sh PLAYER   (runs its own X servers)
set -eu
player=$(readlink -f "$1")

support=$(cd "$(dirname "$0")/../support" && pwd)
. "$support/xvfb_env.sh"
. "$support/game_window.sh"
game_window_check Xvfb xdotool import convert xwininfo

# start_x: a virtual display of our own (its server can be killed).
start_x() {
    xvfb_start "1280x1024x24 -wr" || fail "no X server"
}

# ended_cleanly WHAT WHY: exit 0 within minutes, nothing on stderr, the
# report names WHY and no worker was stopped by force.
ended_cleanly() {
    xvfb_expect_exit 300 "$1"
    pid=""
    [ ! -s stderr.txt ] || fail "$1: stderr is not empty"
    grep -q "$2" Report_Game.txt || fail "$1: the run report does not say '$2'"
    ! grep -q 'stopped by force' Report_Game.txt || fail "$1: a worker was stopped by force"
}

start_x

# Signals: the end the player agrees to, without a question.
run_game sigterm
to_stage
kill -TERM "$pid"
ended_cleanly "SIGTERM in a stage" "End requested from outside (SIGTERM)"
grep -q 'Ended by process (pid' Report_Game.txt || fail "SIGTERM: the sender is not noted"

run_game sigint
wait_for title_shown "the title"
kill -INT "$pid"
ended_cleanly "SIGINT at the title" "End requested from outside (SIGINT)"

# Escape in a stage asks in the game window; No plays on, Yes quits.
run_game escape
to_stage
xdotool key Escape
wait_for shows_box "the quit question"
xdotool key n
wait_for no_box "play after No"
photograph before.png
wait_for changed "the stage moving on after No"
# Left alone, the hero is caught by the stage's first enemy; an Escape
# sent in the moment the stage gives way to the retry menu can go
# unanswered, so a question still missing after a while is asked again (a
# second Escape with the question up would answer it No, hence the wait).
asked=""
for _ in 1 2 3; do
    xdotool key Escape
    if wait_within 15 shows_box "the quit question again"; then asked=1; break; fi
done
[ -n "$asked" ] || fail "never saw the quit question again"
xdotool key y
ended_cleanly "Escape, Yes" "App : ver"

# The first start of a game with only default/: the question shows in the
# game window (no X core font needed), Y answers it and the title follows.
run_game_default() {
    fresh_game first_start
    mv data default
    "$player" --game . --no-sound 2>stderr.txt &
    pid=$!
    xvfb_wait_window "$pid" "player in first_start" 300
}
run_game_default
wait_for shows_box "the first-start question"
xdotool windowfocus --sync "$wid" 2>/dev/null || true
xdotool key y
wait_for title_shown "the title after the question"
[ -d data ] || fail "Yes to the first-start question made no data folder"
kill -INT "$pid"
ended_cleanly "SIGINT after the first start" "End requested from outside (SIGINT)"
! grep -q 'message box not shown' Report_Game.txt || fail "a box went unshown"

# A second start asks in a window of its own before its game window opens:
# N keeps the running copy, Y ends it and plays; with no display the second
# copy cannot ask, keeps the first and ends with one line on stderr.
run_game first_copy
wait_for title_shown "the first copy's title"
photograph alone.png
first=$pid
first_wid=$wid
second_start() {
    fresh_game second_copy
    "$player" --game . --no-sound 2>stderr.txt &
    pid=$!
    xvfb_wait_window "$pid" "the second copy" 3000
    wait_for shows_box "the second start's question"
    cmp -s "$work/first_copy/alone.png" now.png && fail "the question's window looks like the game alone"
    xdotool windowfocus --sync "$wid" 2>/dev/null || true
}
second_start
xdotool key n
xvfb_expect_exit 3000 "No to the second start"
[ ! -s stderr.txt ] || fail "No to the second start: stderr is not empty"
kill -0 "$first" 2>/dev/null || fail "No to the second start ended the running copy"
! env -u DISPLAY "$player" --game . --no-sound 2>stderr.txt || fail "a second copy without a display started"
[ "$(wc -l <stderr.txt)" = 1 ] || fail "a second copy without a display: not one line on stderr"
kill -0 "$first" 2>/dev/null || fail "a second copy without a display ended the running copy"
# One end request answers the question No at once.
second_start
kill -TERM "$pid"
poll_until 5 process_gone "$pid" || fail "SIGTERM left the second start's question up"
xvfb_expect_exit 5 "SIGTERM on the second start's question"
kill -0 "$first" 2>/dev/null || fail "SIGTERM on the second start's question ended the running copy"
# A folder without a game says so in a box of its own; one end request
# answers it, and the start fails as after OK, its line after the box.
at_no_game_box
kill -TERM "$pid"
poll_until 5 process_gone "$pid" || fail "SIGTERM left the box of the folder without a game up"
xvfb_wait_end 5 "SIGTERM on the box of the folder without a game"
[ "$code" = 1 ] || fail "SIGTERM on the box of the folder without a game: exit status $code, not 1"
tail -n 1 stderr.txt | grep -q '^player: cannot start: ' || fail "no line of the failed start after the box"
second_start
xdotool key y
for _ in $(seq 1 3000); do
    kill -0 "$first" 2>/dev/null || break
    sleep 0.1
done
! kill -0 "$first" 2>/dev/null || fail "Yes to the second start left the running copy"
wait "$first" 2>/dev/null || true
# The question's window goes, the game window comes.
for _ in $(seq 1 3000); do
    xwininfo -id "$wid" >/dev/null 2>&1 || break
    sleep 0.1
done
xvfb_wait_window "$pid" "the second copy's game window" 3000
wait_for title_shown "the second copy's title after Yes"
! grep -q 'message box not shown' Report_Game.txt || fail "the second start's question went unshown"
kill -INT "$pid"
ended_cleanly "SIGINT after the second start" "End requested from outside (SIGINT)"
grep -q 'Ended by another copy of the game' "$work/first_copy/Report_Game.txt" ||
    fail "the first copy's report does not say another copy ended it"

# A damaged save slot is named in a box in the game window.
fresh_game damaged_slot
mkdir -p user_data/story
head -c 700 /dev/urandom >user_data/story/Story01.dat
"$player" --game . --no-sound 2>stderr.txt &
pid=$!
xvfb_wait_window "$pid" "player in damaged_slot" 3000
wait_for title_shown "the title"
cp now.png last.png
wait_for still "the title holding still"
xdotool windowfocus --sync "$wid" 2>/dev/null || true
hold_until z wait_for shows_box "the damaged slot's box"
xdotool key Return
wait_for no_box "the slot list after the box"
kill -INT "$pid"
ended_cleanly "SIGINT after the damaged slot" "End requested from outside (SIGINT)"
LC_ALL=C grep -q 'Story01.dat : .* (damaged' Report_Game.txt || fail "the damaged slot is not reported as damaged"

# The display's server killed under a stage: exit 1, one line on stderr.
run_game display_lost
to_stage
xvfb_stop
xvfb_wait_end 300 "display lost"
pid=""
[ "$code" = 1 ] || fail "display lost: exit code $code, not 1"
[ "$(wc -l <stderr.txt)" = 1 ] && grep -q 'the display is gone' stderr.txt || fail "display lost: stderr is not the one line"
grep -q 'Ended without a display' Report_Game.txt || fail "display lost: the workers' end is not in the run report"
echo "ok: SIGTERM, SIGINT, Escape No/Yes, the first-start box, the second start, SIGTERM on the start's boxes, a damaged slot, display lost"
