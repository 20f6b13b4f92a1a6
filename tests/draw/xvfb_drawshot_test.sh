#!/bin/sh
# The drawing core's frame in the real window under a virtual X display:
# drawshot shows its fixture scene in the game's window at a zoom, and the
# photographed client area must equal the headless PNG of the same mode
# scaled by nearest neighbour. A zoom larger than the work area is refused
# and the window stays at 100 %.
# Usage: xvfb_drawshot_test.sh DRAWSHOT   (runs itself on a display of its
# own). With SHOT_DIR set, the photographed client areas are kept there.
set -eu
drawshot=$(readlink -f "$1")

support=$(cd "$(dirname "$0")/../support" && pwd)
. "$support/xvfb_env.sh"
# Large enough for 300 % (1920 x 1440), too small for 500 %.
[ -n "${XVFB_CHILD:-}" ] || xvfb_reexec "2560x1600x24 -wr" xdotool import convert compare xwininfo -- "$0" "$@"
xvfb_workdir
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT INT TERM

fail() {
    echo "FAIL: $*"
    exit 1
}

geometry() {
    # Empty while the window is not there (yet).
    info=$(xwininfo -id "$wid" 2>/dev/null || true)
    x=$(echo "$info" | sed -n 's/.*Absolute upper-left X: *//p')
    y=$(echo "$info" | sed -n 's/.*Absolute upper-left Y: *//p')
    w=$(echo "$info" | sed -n 's/.*Width: *//p')
    h=$(echo "$info" | sed -n 's/.*Height: *//p')
}

# shows_frame: the client area has the wanted size and equals the wanted
# picture (ae: the pixels that differ).
shows_frame() {
    geometry
    [ "$w" = $((640 * shown)) ] && [ "$h" = $((480 * shown)) ] || return 1
    import -window root root.png
    convert root.png -crop "${w}x${h}+$x+$y" +repage "got-$name.png"
    ae=$(compare -metric AE "got-$name.png" "want-$name.png" null: 2>&1 || true)
    [ "$ae" = 0 ]
}

# show MODE ZOOM SHOWN: the window asked for ZOOM must show the frame of
# MODE at SHOWN times its size.
show() {
    mode=$1 zoom=$2 shown=$3
    name="$mode-zoom$zoom"
    "$drawshot" --mode "$mode" --out "ref-$mode.png" || fail "$name: no headless PNG"
    convert "ref-$mode.png" -scale "$((shown * 100))%" "want-$name.png"
    # At most a minute; the test ends it sooner.
    "$drawshot" --window --mode "$mode" --zoom "$zoom" --frames 3600 &
    pid=$!

    # Sanitizer builds on an overloaded machine have taken half a minute
    # to open it.
    xvfb_wait_window "$pid" "$name: drawshot" 120

    # The zoom and the first frames may still be on their way: photograph
    # until the client area has the wanted size and shows the frame.
    ae=unmeasured
    poll_until 60 shows_frame || true
    [ "$w" = $((640 * shown)) ] && [ "$h" = $((480 * shown)) ] ||
        fail "$name: client area ${w}x${h}, not $((640 * shown))x$((480 * shown))"
    [ "$ae" = 0 ] || fail "$name: $ae pixels differ from the headless frame scaled ${shown}x"
    if [ -n "${SHOT_DIR:-}" ]; then cp "got-$name.png" "$SHOT_DIR/"; fi

    xdotool windowfocus --sync "$wid" 2>/dev/null || true
    xdotool key Escape
    xvfb_expect_exit 60 "$name: Escape"
    pid=""
    echo "ok: $name shows the headless frame at $((shown * 100)) % (${w}x${h} at $x,$y)"
}

show D3D32 1 1
show D3D32 3 3
show DD8 3 3
show D3D32 5 1
