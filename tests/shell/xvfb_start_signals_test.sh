#!/bin/sh
# One end request at any moment of the start ends the player within
# seconds, with the status its answer gives: SIGTERM sent 10, 20, ... 400 ms
# after the start (after the time a sanitizer build takes to reach main)
# to a start that asks with the start-up dialog (0), to a start in a folder
# without a game (1, the player's line last on stderr) and to a second
# start while a copy plays (0, as No; the copy plays on; in a folder
# without a run report, it leaves none). Only a signal
# that comes before the player watches for them ends it as the system does
# (143), having written nothing: one that came while SIGTERM was blocked
# (the watch) or once the player had a connection open (past its first
# moments) must not. A second start in the
# running copy's folder leaves that copy's run report as it was. The start
# cancelled in the start-up dialog, by its Cancel button or one SIGTERM, and
# No to the copy of default/, close what the start opened: status 0, 0 and
# 1 with the player's line, and nothing else on stderr (no sanitizer
# report, in the sanitizer build).
# Usage: xvfb_start_signals_test.sh PLAYER   (runs its own X server)
set -eu

support=$(cd "$(dirname "$0")/../support" && pwd)
. "$support/xvfb_env.sh"
. "$support/game_window.sh"
game_window_display "$@"

# The folders the signalled starts run in: as small as each start allows,
# as it never gets further than its first question. The start-up dialog's
# needs what the steps before it read.
mkdir -p "$work/startup/data" "$work/no_game"
cp "$game/System.ini" "$work/startup/"
cp -r "$game/data/System.dat" "$game/data/database" "$work/startup/data/"
sed -i -e 's/^Direct3D=.*/Direct3D=2/' "$work/startup/System.ini"

# A sanitizer build takes most of a second to reach main, where the player
# starts to watch for signals: there the delays count from that moment (the
# time its --version takes, the least of two), so that they span its start
# as they span the plain build's.
lead=0
if [ "${WAIT_SCALE:-1}" -gt 1 ]; then
    for _ in 1 2; do
        began=$(date +%s%N)
        "$player" --version >/dev/null
        took=$((($(date +%s%N) - began) / 1000000))
        [ "$lead" != 0 ] && [ "$lead" -le "$took" ] || lead=$took
    done
fi

# unwatched PID: how the process stands just before a signal: "first" in
# its first moments (SIGTERM not blocked, no socket open), "watching" once
# SIGTERM is blocked in its main thread (bit 15 of SigBlk), "late" past its
# first moments (a socket open, the display's) without watching.
unwatched() {
    mask=$(sed -n 's/^SigBlk:[[:space:]]*//p' "/proc/$1/status" 2>/dev/null || true)
    low=$(printf '%s' "$mask" | tail -c 4)
    if [ -n "$low" ] && [ $((0x$low & 0x4000)) != 0 ]; then
        echo watching
    elif ls -l "/proc/$1/fd" 2>/dev/null | grep -q 'socket:'; then
        echo late
    else
        echo first
    fi
}

failures=""
# signalled FOLDER EXPECTED DELAY: the player started in FOLDER, one
# SIGTERM DELAY ms (after the lead) after its start; its end awaited for 5 s
# at most. A status other than EXPECTED, or 143 from a run that was past
# its first moments or wrote anything, is noted as a failure with the delay.
signalled() {
    cd "$work/$1"
    rm -f stderr.txt
    [ "$1" = game ] || rm -f Report_Game.txt
    "$player" --game . --no-sound 2>stderr.txt &
    pid=$!
    at=$((lead + $3))
    sleep "$((at / 1000)).$(printf '%03d' $((at % 1000)))"
    stood=$(unwatched "$pid")
    kill -TERM "$pid" 2>/dev/null || true
    if ! poll_until 5 process_gone "$pid"; then
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        pid=""
        code=""
        failures="$failures
  $1 at $3 ms: still running after 5 s"
        return 0
    fi
    set +e
    wait "$pid"
    code=$?
    set -e
    pid=""
    why=$(said_wrongly "$1" "$2")
    [ -z "$why" ] || failures="$failures
  $1 at $3 ms: $why"
}
# said_wrongly FOLDER EXPECTED: what is wrong with the run that just ended
# with code (nothing when all is right).
said_wrongly() {
    if [ "$code" = 143 ]; then
        [ "$stood" = first ] || { echo "143 from a player $stood for signals"; return; }
        [ ! -s stderr.txt ] || { echo "143 with a line on stderr: $(head -n 1 stderr.txt)"; return; }
        [ "$1" = game ] || [ ! -f Report_Game.txt ] || echo "143 after it made its run report"
        return
    fi
    [ "$code" = "$2" ] || { echo "exit status $code, not $2 ($(tail -n 1 stderr.txt))"; return; }
    if [ "$2" = 0 ]; then
        [ ! -s stderr.txt ] || echo "stderr is not empty: $(head -n 1 stderr.txt)"
    else
        tail -n 1 stderr.txt | grep -q '^player: cannot start: ' || echo "the player's line is not last on stderr"
        ! grep -q -i 'sanitizer\|runtime error' stderr.txt || echo "a sanitizer report"
    fi
}
delays=$(seq 10 10 400)
ends143=0
count_143() { [ "$code" != 143 ] || ends143=$((ends143 + 1)); }

for d in $delays; do
    signalled startup 0 "$d"
    count_143
    signalled no_game 1 "$d"
    count_143
done

# The running copy, at its title, in the game folder the second starts share.
run_game game
wait_for title_shown "the first copy's title"
first=$pid
first_wid=$wid
pid=""
cp Report_Game.txt report_before.txt
# it_begins_as_before: the running copy's report still begins with every
# line it held before the second starts.
it_begins_as_before() {
    head -c "$(wc -c <report_before.txt)" Report_Game.txt | cmp -s - report_before.txt
}
# A second start ended while its question is up.
"$player" --game . --no-sound 2>stderr.txt &
pid=$!
xvfb_wait_window "$pid" "the second start" 300
kill -TERM "$pid"
xvfb_expect_exit 5 "SIGTERM to the second start's question"
it_begins_as_before || fail "a second start ended by SIGTERM changed the running copy's run report"
# The same in another game folder, which holds no report yet: it is left
# without one.
fresh_game other
rm -f Report_Game.txt
start_player "the second start in another folder"
kill -TERM "$pid"
xvfb_expect_exit 5 "SIGTERM to the second start's question in another folder"
[ ! -e Report_Game.txt ] || fail "a second start ended by SIGTERM left a run report in a folder without one"
cd "$work/game"
for d in $delays; do
    signalled game 0 "$d"
    count_143
done
cd "$work/game"
kill -0 "$first" 2>/dev/null || fail "the second starts ended the running copy"
it_begins_as_before || fail "the second starts changed the running copy's run report"
pid=$first
wid=$first_wid
wait_for title_shown "the running copy's title after the second starts"
kill -TERM "$pid"
xvfb_expect_exit 300 "the running copy ended"

[ -z "$failures" ] || fail "one SIGTERM in the start:$failures"

# The start-up dialog cancelled by its Cancel button and by one SIGTERM; No
# to the copy of default/. Each ends as the plain build does.
at_startup_dialog
# Tab goes from Start to Cancel; Return presses it.
xdotool key Tab
hold_until Return poll_until 60 process_gone "$pid"
xvfb_expect_exit 60 "Cancel in the start-up dialog"
[ ! -s stderr.txt ] || fail "Cancel in the start-up dialog: stderr is not empty"
at_startup_dialog
kill -TERM "$pid"
xvfb_expect_exit 5 "SIGTERM to the start-up dialog"
[ ! -s stderr.txt ] || fail "SIGTERM to the start-up dialog: stderr is not empty"
fresh_game first_start
mv data default
start_player "the first start of default/"
wait_for shows_box "the question of the copy of default/"
xdotool windowfocus --sync "$wid" 2>/dev/null || true
hold_until n poll_until 60 process_gone "$pid"
xvfb_wait_end 60 "No to the copy of default/"
[ "$code" = 1 ] || fail "No to the copy of default/: exit status $code, not 1"
[ "$(tail -n 1 stderr.txt | cut -c1-21)" = "player: cannot start:" ] || fail "No to the copy of default/: the player's line is not last"
[ "$(wc -l <stderr.txt)" = 1 ] || fail "No to the copy of default/: more than the player's line on stderr"

echo "ok: one SIGTERM at $lead + $(echo "$delays" | head -n 1) to $(echo "$delays" | tail -n 1) ms in the start ($ends143 of $((3 * $(echo "$delays" | wc -l))) ended before the player watched), the running copy's report kept, cancelled starts end cleanly"
