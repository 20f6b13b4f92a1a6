#!/bin/sh
# with_display.sh SCREEN COMMAND...: runs COMMAND with DISPLAY set to a
# virtual X server of its own, with the screen SCREEN (e.g. "1280x1024x24
# -wr"), and ends that server on every way out: COMMAND's end, a signal to
# this script, or this script killed outright. Exits with COMMAND's status.
set -eu
support=$(cd "$(dirname "$0")" && pwd)
. "$support/xvfb_env.sh"
screen=$1
shift

xpid=""
child=""
watchdog=""
cleanup() {
    [ -z "$child" ] || kill "$child" 2>/dev/null || true
    [ -z "$watchdog" ] || kill "$watchdog" 2>/dev/null || true
    xvfb_stop
}
trap cleanup EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

xvfb_start "$screen"
# Killed without a chance to clean up, this script still takes its server
# with it: a watcher outside it ends the server once it is gone.
self=$$
(
    tail --pid="$self" -f /dev/null
    kill "$xpid" 2>/dev/null || true
) >/dev/null 2>&1 </dev/null &
watchdog=$!

# In the background, so that a signal reaches the traps at once.
"$@" &
child=$!
set +e
wait "$child"
code=$?
set -e
child=""
[ "$code" = 0 ] || xvfb_explain
exit "$code"
