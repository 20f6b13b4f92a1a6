#!/bin/sh
# The sample game as anyone leaves it who plays the build's own copy in
# place: a plain copy of it in FOLDER (with whatever was played there
# already), then played there headless through the menus by the key script
# KEYS for FRAMES frames, and, where a virtual display can be had, in a
# window for a moment. Checks that must hold on a game that was played in
# are given FOLDER; this fails when the play left no run report or saved
# nothing, for then they would not be tested on one.
# Usage: played_sample_game.sh PLAYER SAMPLE_GAME KEYS FRAMES FOLDER
set -eu
player=$(readlink -f "$1")
sample=$2
keys=$3
frames=$4
folder=$5
support=$(cd "$(dirname "$0")/../support" && pwd)
# The play's own files (its key script, the photographs the script takes,
# its lock and output) stay beside the game, out of it.
side="$folder.run"
fail() {
    echo "FAIL: $*"
    [ ! -s "$side/out.txt" ] || sed 's/^/  output: /' "$side/out.txt"
    exit 1
}

rm -rf "$folder" "$side"
mkdir -p "$side"
cp -r "$sample" "$folder"
cp "$keys" "$side/keys.txt"
cd "$folder"
export XDG_RUNTIME_DIR="$side"
timeout 600 "$player" --game . --headless --no-sound --script "$side/keys.txt" --frames "$frames" \
    >"$side/out.txt" 2>&1 || fail "the headless play ended with status $?"
if command -v Xvfb >/dev/null 2>&1; then
    timeout 600 "$support/with_display.sh" 1280x1024x24 "$player" --game . --no-sound --frames 30 \
        >"$side/out.txt" 2>&1 || fail "the play in a window ended with status $?"
fi
[ -s Report_Game.txt ] || fail "the play left no run report"
[ -n "$(find user_data -type f 2>/dev/null)" ] || fail "the play saved nothing in user_data/"
rm -rf "$side"
echo "played in $folder: Report_Game.txt and $(find user_data -type f | sort | tr '\n' ' ')"
