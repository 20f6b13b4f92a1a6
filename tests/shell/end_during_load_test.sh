#!/bin/sh
# The game's end asked for where a stage load or a stage's set-up is near,
# headless on copies of the sample game: a close agreed with Yes during the
# world map's fade-in (which loads the stage the map opens on), during a
# stage's fade-out (which sets up the story's next part) and as a continued
# story's stage begins (with the load of the part it was saved in); one
# SIGTERM while each of those loads runs, while a free play's fade-out
# loads its stage file again, and while a stage file given on the command
# line loads at the start.
# Every run ends by itself (status 0), no thread is stopped by force, and
# the run report shows no load and no stage set-up started after the
# request. The stages the signals meet are made slow to load (slow_stage),
# so that a signal sent once a load has begun arrives while it runs.
# Usage: end_during_load_test.sh PLAYER SAMPLE_GAME SLOW_STAGE WORKDIR
set -eu
player=$(readlink -f "$1")
sample=$(readlink -f "$2")
slow_stage=$(readlink -f "$3")
work=$4
support=$(cd "$(dirname "$0")/../support" && pwd)
. "$support/game_copy.sh"
. "$support/wait.sh"
pid=""
trap '[ -z "$pid" ] || kill -KILL "$pid" 2>/dev/null || true' EXIT

# Keys: 32 Space, 38 up, 39 right, 40 down, 90 Z (button 1); frames are
# the script's.
# new_story: the title's new game, the empty slot 1; the world map fades in
# and, at the end of its fade-in, loads stage 1 and starts it.
new_story() { printf '62 keydown 90\n70 keyup 90\n82 keydown 90\n90 keyup 90\n'; }
# continue_story: the title's continue, slot 1.
continue_story() { printf '40 keydown 40\n48 keyup 40\n62 keydown 90\n70 keyup 90\n82 keydown 90\n90 keyup 90\n'; }
# stage_one FRAME: stage 1 played to its goal from FRAME on (right held, a
# jump every 45 frames), then button 1 on its result.
stage_one() {
    echo "$1 keydown 39"
    i=0
    while [ $i -lt 17 ]; do
        echo "$(($1 + 20 + 45 * i)) keydown 90"
        echo "$(($1 + 40 + 45 * i)) keyup 90"
        i=$((i + 1))
    done
    echo "$(($1 + 780)) keyup 39"
    echo "$(($1 + 820)) keydown 90"
    echo "$(($1 + 828)) keyup 90"
}
# free_play_quit: FREE PLAY (down three times, button 1), the stage file
# w1-1 chosen in the file dialog; in the stage the pause menu's quit (Space,
# up, button 1) fades out and loads the file again for the title.
free_play_quit() {
    printf '40 keydown 40\n48 keyup 40\n50 keydown 40\n58 keyup 40\n60 keydown 40\n68 keyup 40\n'
    printf '72 keydown 90\n74 keyup 90\n78 click 350 316\n80 text w1-1.stg4_001\n84 click 375 366\n'
    printf '250 keydown 32\n258 keyup 32\n270 keydown 38\n278 keyup 38\n290 keydown 90\n298 keyup 90\n'
}
# closed_at FRAME: the window closed at FRAME, the quit question answered
# Yes.
closed_at() { printf '%s close\nanswer 6\n' "$1"; }

# in_copy NAME GAME: a fresh copy of the game GAME in the folder NAME, made
# the current folder.
in_copy() {
    cd "$work"
    rm -rf "$1"
    cp -r "$2" "$1"
    cd "$1"
}
# start ARGS...: the player on the current folder in the background (pid),
# its keys from keys.txt.
start() {
    XDG_RUNTIME_DIR="$PWD" "$player" --game . --headless --no-sound --script keys.txt "$@" 2>stderr.txt &
    pid=$!
}
# report: the run report in UTF-8, in report.txt.
report() { iconv -f CP932 -t UTF-8 Report_Game.txt >report.txt 2>/dev/null || : >report.txt; }
# said_times COUNT TEXT: the run report holds TEXT on COUNT lines or more.
said_times() {
    report
    [ "$(grep -cF "$2" report.txt)" -ge "$1" ]
}
# signal_after COUNT TEXT: one SIGTERM once the run report holds TEXT on
# COUNT lines. It looks every hundredth of a second, so that the signal
# meets the load that line begins.
signal_after() {
    deadline=$(($(date +%s) + 120 * ${WAIT_SCALE:-1}))
    until said_times "$1" "$2"; do
        kill -0 "$pid" 2>/dev/null || fail "$what: ended before the report said '$2': $(cat report.txt)"
        [ "$(date +%s)" -lt "$deadline" ] || fail "$what: the report never said '$2'"
        sleep 0.01
    done
    kill -TERM "$pid"
}
# ended_well REQUEST: the run ends by itself with status 0, no thread was
# stopped by force, the report holds the request's line, and neither a
# load nor a stage's set-up started after it.
ended_well() {
    poll_until 60 process_gone "$pid" || fail "$what: still running after the request"
    status=0
    wait "$pid" || status=$?
    pid=""
    [ "$status" -eq 0 ] || fail "$what: status $status; stderr: $(said stderr.txt)"
    report
    ! grep -q 'stopped by force' report.txt || fail "$what: a thread was stopped by force: $(cat report.txt)"
    grep -qF "$1" report.txt || fail "$what: the report does not say '$1': $(cat report.txt)"
    started=$(awk -v request="$1" 'index($0, request) { after = 1; next }
        after && (/ : the load starts/ || / : the stage.s set-up starts/)' report.txt)
    [ -z "$started" ] || fail "$what: started after the request: $started"
}
agreed="The close was agreed: the game's end is under way"
signalled="End requested from outside (SIGTERM)"
# agreed_with_yes: as ended_well, the close agreed with Yes at the question.
agreed_with_yes() {
    ended_well "$agreed"
    grep -q '終了しますか？ .*-> Yes' report.txt || fail "$what: the close was not asked and answered Yes"
}

# with_save: the story saved as stage 1's second part starts (by the run
# closed in the fade-out to it) as the current folder's slot 1.
with_save() {
    mkdir -p user_data/story
    cp "$work/Story01.dat" user_data/story/
}

# The games: stage 1 with a second part (w1-2), as the sample ships it
# ("fast", the cave copied in as the second part) and slow to load ("slow",
# stage 1 made slow and copied in as its own second part).
rm -rf "$work"
mkdir -p "$work"
"$support/shipped_game_copy.sh" "$sample" "$work/fast"
cp "$work/fast/data/stg4/w2-1.stg4_001" "$work/fast/data/stg4/w1-2.stg4_001"
cp -r "$work/fast" "$work/slow"
"$slow_stage" "$work/slow" data/stg4/w1-1.stg4_001 400 || fail "stage 1 could not be made slow to load"
cp "$work/slow/data/stg4/w1-1.stg4_001" "$work/slow/data/stg4/w1-2.stg4_001"

# Closes agreed with Yes: in the middle of the fade-out from the first
# part to the second (which the result's button 1 loaded and saved in slot
# 1), before the second's set-up; of the map's fade-in, before its load;
# and as the continued story's stage begins with the load of its part.
what="Yes during the fade-out to the second part"
in_copy fade_out_yes fast
(new_story && stage_one 207 && closed_at 1032) >keys.txt
start
agreed_with_yes
cp user_data/story/Story01.dat "$work/" || fail "$what: the second part's save is missing"
what="Yes during the world map's fade-in"
in_copy map_yes fast
(new_story && closed_at 97) >keys.txt
start
agreed_with_yes
what="Yes as the continued story's stage begins"
in_copy continued_yes fast
with_save
(continue_story && closed_at 93) >keys.txt
start
agreed_with_yes

# One SIGTERM while each load runs.
what="SIGTERM during the world map's fade-in load"
in_copy map_signal slow
new_story >keys.txt
start
signal_after 1 "w1-1.stg4_001 : the load starts"
ended_well "$signalled"
what="SIGTERM during the continued story's load"
in_copy continued_signal slow
with_save
continue_story >keys.txt
start
signal_after 1 "w1-2.stg4_001 : the load starts"
ended_well "$signalled"
what="SIGTERM during a free play's load at its fade-out"
in_copy fade_out_signal slow
free_play_quit >keys.txt
start
signal_after 2 "w1-1.stg4_001 : the load starts"
ended_well "$signalled"
what="SIGTERM during the load of a stage file named at the start"
in_copy start_signal slow
: >keys.txt
start data/stg4/w1-1.stg4
signal_after 1 "w1-1.stg4_001 : the load starts"
ended_well "$signalled"
echo "ok: closes and signals near stage loads end the player by itself, starting nothing after them"
