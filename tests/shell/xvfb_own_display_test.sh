#!/bin/sh
# The X server of a window check serves each of its clients, whatever
# happens around them. A player connects just as the server's last client
# leaves, the server too busy to see either before both have happened (as
# on a machine busy with other servers coming and going): the player gets
# its window. With its socket file removed (as the cleanup of another server
# that had the same display number before and was still ending removes it)
# the display takes client after client.
# Usage: xvfb_own_display_test.sh PLAYER   (runs its own X server)
set -eu
player=$(readlink -f "$1")
support=$(cd "$(dirname "$0")/../support" && pwd)
. "$support/xvfb_env.sh"
xvfb_need Xvfb xdotool xprop ss timeout
xvfb_workdir
xvfb_game_copy "$player"
xvfb_own_server_traps
holder=""
# A stopped server takes no end signal until it runs again.
trap 'kill "$holder" 2>/dev/null || true; kill -CONT "$xpid" 2>/dev/null || true; xvfb_own_server_cleanup' EXIT INT TERM
xvfb_start 640x480x24 || fail "no X server"
number=${DISPLAY#:}

# A client that stays connected: it has printed the property it watches.
xprop -root -spy _CHECK_MARK >spy.txt 2>&1 &
holder=$!
holder_served() { [ -s spy.txt ]; }
poll_until 60 holder_served || fail "the watching client was never served"

server_stopped() { [ "$(awk '{print $3}' "/proc/$xpid/stat")" = T ]; }
# A connection waits in the queue of the server's socket.
connection_queued() {
    ss -xlH | grep -F "@/tmp/.X11-unix/X$number " | awk '{print $3}' | grep -q '^[1-9]'
}
kill -STOP "$xpid"
poll_until 60 server_stopped || fail "the server never stopped"
kill "$holder"
wait "$holder" 2>/dev/null || true
holder=""
"$player" --no-sound --frames 30 2>stderr.txt &
pid=$!
poll_until 60 connection_queued || fail "the player never connected"
kill -CONT "$xpid"
xvfb_expect_exit 300 "the player started as the last client left"
[ ! -s stderr.txt ] || fail "the player started as the last client left wrote errors"

# client: one client served within a minute (a client the server never
# answers would wait for ever).
client() {
    timeout $((60 * ${WAIT_SCALE:-1})) xdotool getdisplaygeometry >/dev/null
}
# The server has let every client go.
server_alone() {
    ! ss -xpH | grep -q "pid=$xpid,"
}
rm -f "/tmp/.X11-unix/X$number"
for round in 1 2 3; do
    client || fail "client $round after the socket file went was not served"
    poll_until 60 server_alone || fail "the server kept client $round"
done
echo "ok: a player connecting as the last client left got its window; clients were served without the socket file"
