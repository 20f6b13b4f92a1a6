#!/bin/sh
# Every key of a PC keyboard in the real window under a virtual X display:
# a KeyConfig.dat that binds the game's buttons to keys beyond the letters
# and arrows (Delete, the page keys, the numpad's operators, punctuation,
# the left and right Shift, Control and Alt...) fires each of them, read
# through the game's own poll by inputprobe; the name entry's field takes
# Home, Delete and End.
# Usage: xvfb_keys_test.sh INPUTPROBE DIALOGSHOW   (runs itself on a display
# of its own)
set -eu
probe=$(readlink -f "$1")
tool=$(readlink -f "$2")

support=$(cd "$(dirname "$0")/../support" && pwd)
. "$support/xvfb_env.sh"
[ -n "${XVFB_CHILD:-}" ] || xvfb_reexec 1280x1024x24 xdotool import convert -- "$0" "$@"
xvfb_workdir
mkdir user_data
pid=""
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT INT TERM
fail() {
    echo "FAIL: $*"
    exit 1
}

# bytes N...: the bytes of the numbers N.
bytes() {
    for b in "$@"; do printf "\\$(printf %03o "$b")"; done
}
# key_config CODE...: user_data/KeyConfig.dat with the arrows as directions
# and buttons 1 to 8 on the eight virtual-key codes CODE, in use.
key_config() {
    for code in 37 39 38 40 "$@"; do bytes 8 0 0 0 $((code & 255)) $((code >> 8)) 0 0; done >user_data/KeyConfig.dat
    bytes 12 0 0 0 0 0 0 0 1 0 0 0 >>user_data/KeyConfig.dat
}
# fires MASK WHAT KEY...: with the keys KEY (xdotool's names) held down
# together, the game's buttons read MASK.
fires() {
    mask=$1
    what=$2
    shift 2
    "$probe" --expect-buttons "$mask" --seconds $((60 * ${WAIT_SCALE:-1})) >probe.txt &
    pid=$!
    xvfb_wait_window "$pid" "inputprobe for $what" 120
    xdotool windowfocus --sync "$wid" 2>/dev/null || true
    xdotool keydown "$@"
    set +e
    wait "$pid"
    code=$?
    set -e
    pid=""
    xdotool keyup "$@" 2>/dev/null || true
    [ "$code" = 0 ] || fail "$what: the buttons never read $mask (exit $code): $(tail -n 1 probe.txt)"
}

key_config 46 45 36 35 33 34 19 20
fires 255 "the editing keys, Pause and Caps Lock" Delete Insert Home End Prior Next Pause Caps_Lock
# Caps Lock locked is let go again.
xdotool key Caps_Lock
key_config 106 107 109 110 111 44 145 144
fires 255 "the numpad's operators and decimal point, Print, Scroll Lock and Num Lock" \
    KP_Multiply KP_Add KP_Subtract KP_Delete KP_Divide Print Scroll_Lock Num_Lock
xdotool key Num_Lock
key_config 186 187 188 189 190 191 192 219
fires 255 "the punctuation" semicolon equal comma minus period slash grave bracketleft
# The 102nd key goes by its key code (94): its characters are on the
# comma key too, which xdotool would press for them.
key_config 220 221 222 226 91 92 93 13
fires 255 "the punctuation, the 102nd key, the Windows and menu keys, Return" \
    backslash bracketright apostrophe 94 Super_L Super_R Menu Return
# Right Shift, left Control and right Alt: their own codes and the generic
# Shift, Control and Alt, not the other side's. Right Shift by its key code
# (62): xdotool holds the left one too for its name.
key_config 16 160 161 17 162 163 18 165
fires 221 "Shift, Control and Alt by side" 62 Control_L Alt_R

# The name entry's field, "abc" all selected: Home, Delete, End and z make
# it "bcz".
"$tool" name abc >name.txt 2>name_err.txt &
pid=$!
xvfb_wait_window "$pid" "the name entry" 120
xdotool windowfocus --sync "$wid" 2>/dev/null || true
face_shown() {
    import -window "$wid" shot.png
    [ "$(convert shot.png -fill black +opaque '#D4D0C8' -fill white -opaque '#D4D0C8' -format '%[fx:mean > 0.02 ? 1 : 0]' info:)" = 1 ]
}
poll_until 120 face_shown || fail "the name entry never showed"
for key in Home Delete End z Return; do tap "$key"; done
poll_until 120 process_gone "$pid" || fail "the name entry stayed open"
wait "$pid" || true
pid=""
grep -q '^name bcz$' name.txt || fail "the field took Home, Delete and End otherwise: $(cat name.txt name_err.txt)"
echo "ok: KeyConfig.dat bindings fired for every key tried; the field took Home, Delete and End"
