#!/bin/sh
# Full screen switching the display's mode, on an X server whose display
# can change it (Xorg with the dummy video driver: a 1024 x 768 desktop
# that also offers 640 x 480; a virtual framebuffer server cannot). With
# WindowMode=0, in the device path and the 8-bit DirectDraw path, the
# display runs at 640 x 480 while the game plays, the window covering it,
# and the desktop's 1024 x 768 is back after each way out: the title's
# Quit, SIGTERM (once, and twice), and a crash of the game thread (SIGABRT to the busiest
# thread besides the window's, as an uncaught exception ends). Skips (77)
# without Xorg, its dummy driver or the rights to start it (root, no VT).
# Usage: xorg_display_mode_test.sh PLAYER
set -eu
player=$(readlink -f "$1")

support=$(cd "$(dirname "$0")/../support" && pwd)
. "$support/xvfb_env.sh"
skip() {
    echo "skipped: $*"
    exit 77
}
for tool in Xorg xrandr xwininfo xdotool import convert; do
    command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed"
done
[ -e /usr/lib/xorg/modules/drivers/dummy_drv.so ] || skip "the Xorg dummy driver is not installed"
[ "$(id -u)" = 0 ] || skip "Xorg without a terminal of its own runs as root only"
xvfb_workdir
xvfb_game_copy "$player"
# A crash leaves no core file behind.
ulimit -c 0

xvfb_own_server_traps

cat >xorg.conf <<'CONF'
Section "ServerFlags"
    Option "AutoAddDevices" "false"
    Option "AutoEnableDevices" "false"
    Option "DontVTSwitch" "true"
EndSection
Section "Device"
    Identifier "dummy"
    Driver "dummy"
    VideoRam 16384
EndSection
Section "Monitor"
    Identifier "monitor"
    HorizSync 5.0-100.0
    VertRefresh 5.0-200.0
    Modeline "1024x768" 65.00 1024 1048 1184 1344 768 771 777 806 -hsync -vsync
    Modeline "640x480" 25.18 640 656 752 800 480 490 492 525 -hsync -vsync
EndSection
Section "Screen"
    Identifier "screen"
    Device "dummy"
    Monitor "monitor"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Modes "1024x768" "640x480"
        Virtual 1024 768
    EndSubSection
EndSection
Section "ServerLayout"
    Identifier "layout"
    Screen "screen"
EndSection
CONF

# The server picks a free display and names it; one that does not come up
# within two minutes is a machine where it cannot run.
Xorg -displayfd 5 -config "$work/xorg.conf" -noreset -nolisten tcp +extension RANDR -novtswitch -sharevts \
    -logfile "$work/xorg.log" 5>"$work/display" >/dev/null 2>&1 &
xpid=$!
display_named() { [ -s "$work/display" ] || ! kill -0 "$xpid" 2>/dev/null; }
poll_until 120 display_named || true
[ -s "$work/display" ] || skip "Xorg with the dummy driver did not start"
DISPLAY=:$(cat "$work/display")
export DISPLAY
xrandr | grep -q ' 640x480 ' || skip "the dummy display offers no 640x480 mode"

screen_size() {
    xwininfo -root | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'
}
[ "$(screen_size)" = 1024x768 ] || fail "the desktop is $(screen_size), not 1024x768"

start() {
    : >Report_Game.txt
    : >stderr.txt
    rm -f last.png
    "$player" --game . --no-sound 2>stderr.txt &
    pid=$!
    xvfb_wait_window "$pid" player 120
}
# playing_at_640x480 WHAT: until the display runs at 640 x 480 with the
# window over all of it (two minutes at most).
playing_at_640x480() {
    poll_until 120 covers_640x480 "$1" ||
        fail "$1: the display is $(screen_size), the window ${geometry:-nowhere}"
}
covers_640x480() {
    kill -0 "$pid" 2>/dev/null || fail "$1: the player ended"
    [ "$(screen_size)" = 640x480 ] || return 1
    info=$(xwininfo -id "$wid")
    geometry=$(echo "$info" | awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
        /Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h "+" x "+" y }')
    [ "$geometry" = 640x480+0+0 ]
}
# ended WHAT: the player is gone (two minutes at most); its exit status in
# code.
ended() {
    xvfb_wait_end 120 "$1"
    pid=""
}
# desktop_back WHAT: with the player gone the display is at its own mode.
desktop_back() {
    [ "$(screen_size)" = 1024x768 ] || fail "$1: the display stays at $(screen_size)"
}
# The whole display, pixels only (a PNG's time stamp would make two equal
# pictures differ).
photograph() {
    import -window root root.png
    convert root.png -strip -define png:exclude-chunks=date,time "$1"
}
# still FILE: a picture equal to the photograph before it.
still() {
    holds_picture "$1" && cmp -s last.png "$1" && return 0
    cp "$1" last.png
    return 1
}
changed() { ! cmp -s before.png "$1"; }
# busiest_worker: the thread of the player, besides the window's (the
# process's own), that has run longest: the game thread, which draws.
busiest_worker() {
    for task in /proc/"$pid"/task/*; do
        tid=${task##*/}
        [ "$tid" = "$pid" ] && continue
        # After the command's name in brackets: utime and stime are the
        # 12th and 13th fields.
        sed 's/^.*) //' "$task/stat" | awk -v tid="$tid" '{ print $12 + $13, tid }'
    done | sort -n | tail -n 1 | cut -d' ' -f2
}

# abort_busiest_worker: SIGABRT to the busiest worker; false when there is
# none, or when it ended between the choice and the signal (a library's
# short-lived thread can be the busiest at start), so it is chosen again.
abort_busiest_worker() {
    game=$(busiest_worker)
    [ -n "$game" ] && kill -ABRT "$game" 2>/dev/null
}

for path in "Direct3D=1 Bpp=32" "Direct3D=0 Bpp=0"; do
    for kv in WindowMode=0 $path; do sed -i "s/^${kv%%=*}=.*/$kv/" System.ini; done

    # The title's last entry, Quit.
    start
    playing_at_640x480 "$path"
    # The line follows the switch, which the display shows first.
    poll_until 120 grep -q '^Display : 640x480 (desktop 1024x768' Report_Game.txt || true
    grep -q '^Display : 640x480 (desktop 1024x768' Report_Game.txt || fail "$path: the report does not say 640x480"
    # Up from the title's first entry stands on its last; the title takes
    # keys once it holds still.
    wait_for still "$path: the title holding still"
    xdotool windowfocus --sync "$wid" 2>/dev/null || true
    cp now.png before.png
    tap Up
    wait_for changed "$path: the cursor on Quit"
    hold_until z ended "$path, Quit"
    [ "$code" = 0 ] || fail "$path, Quit: exit code $code"
    desktop_back "$path, Quit"

    start
    playing_at_640x480 "$path, SIGTERM"
    kill -TERM "$pid"
    ended "$path, SIGTERM"
    [ "$code" = 0 ] || fail "$path, SIGTERM: exit code $code"
    desktop_back "$path, SIGTERM"

    # A second request while the first is carried out ends the player at
    # once (exit as SIGTERM), or the first has ended it already (exit 0):
    # either way the display's own mode is back.
    start
    playing_at_640x480 "$path, SIGTERM twice"
    kill -TERM "$pid"
    kill -TERM "$pid" 2>/dev/null || true
    ended "$path, SIGTERM twice"
    [ "$code" = 0 ] || [ "$code" = $((128 + 15)) ] || fail "$path, SIGTERM twice: exit code $code"
    desktop_back "$path, SIGTERM twice"
    [ "$code" = 0 ] || grep -q "the display's own mode is back" stderr.txt ||
        fail "$path, SIGTERM twice: no restore line on stderr"

    start
    playing_at_640x480 "$path, crash"
    poll_until 120 abort_busiest_worker || fail "$path: no thread besides the window's to crash"
    ended "$path, crash"
    [ "$code" = $((128 + 6)) ] || fail "$path, crash: exit code $code, not SIGABRT's"
    desktop_back "$path, crash"
    grep -q "the display's own mode is back" stderr.txt || fail "$path, crash: no restore line on stderr"
done
echo "ok: full screen at 640x480 in both paths; 1024x768 back after Quit, SIGTERM once and twice, a game-thread crash"
