#!/bin/sh
# A player waiting for an answer sleeps: the start-up dialog in the game
# window and the box of a folder without a game in a window of its own,
# each left alone for 5 s, wake the player's threads (all but the sound
# device's, whose device wakes it) fewer than 5 times in all, where a wait
# that looked at its host or its stop every few milliseconds would wake
# them hundreds of times. A sleeping thread is woken by nothing a loaded
# machine does, so the count holds there too.
# Usage: xvfb_asleep_test.sh PLAYER   (runs its own X server)
set -eu

support=$(cd "$(dirname "$0")/../support" && pwd)
. "$support/xvfb_env.sh"
. "$support/game_window.sh"
game_window_display "$@"

# switches PID: "TID COUNT" for each thread of PID but the sound device's:
# how often it has been switched off its core so far, by its own wait or by
# the scheduler.
switches() {
    for task in /proc/"$1"/task/*; do
        case "$(cat "$task/comm" 2>/dev/null)" in SDLAudio*) continue ;; esac
        awk -v tid="${task##*/}" '/^(non)?voluntary_ctxt_switches:/ { n += $2 } END { print tid, n }' \
            "$task/status" 2>/dev/null || true
    done
}

# woken: the player's wake-ups since before.txt, in woke; a thread that
# started meanwhile counts with all its switches. Reading them wakes none.
woken() {
    switches "$pid" >after.txt
    woke=$(awk 'NR == FNR { was[$1] = $2; next } { n += $2 - was[$1] } END { print n + 0 }' before.txt after.txt)
}
# now_ms: the time in milliseconds.
now_ms() { echo $(($(date +%s%N) / 1000000)); }
# asleep WHAT: the player pid left alone for 5 s wakes fewer than 5 times,
# watched all along, so that a player awake fails at once.
asleep() {
    switches "$pid" >before.txt
    until_ms=$(($(now_ms) + 5000))
    woke=0
    while [ "$woke" -lt 5 ] && [ "$(now_ms)" -lt "$until_ms" ]; do
        sleep 0.1
        woken
    done
    kill -0 "$pid" 2>/dev/null || fail "$1: the player ended while it waited"
    echo "$1: $woke wake-ups in 5 s"
    [ "$woke" -lt 5 ] || fail "$1: its threads woke $woke times within 5 s ($(tr '\n' ' ' <after.txt))"
}

at_startup_dialog
settled "the start-up dialog"
asleep "the start-up dialog"
kill -TERM "$pid"
xvfb_expect_exit 60 "SIGTERM to the start-up dialog"

at_no_game_box
settled "the box of the folder without a game"
asleep "the box of the folder without a game"
kill -TERM "$pid"
xvfb_wait_end 60 "SIGTERM to the box of the folder without a game"

echo "ok: a waiting dialog and box sleep"
