#!/bin/sh
# --frames ends a headless run at its frame wherever the game is: the
# ranking_name run cut where the ranking table shows (a frame loop of its
# own that only a button ends) must end by itself, its last frame being the
# one the cut names, equal to that run's golden of the table. It ends so
# whatever the script would answer to the quit question: nothing, No, or
# an id that is no button of that box.
#
# Usage: frame_limit_test.sh PLAYER
set -eu
player=$(readlink -f "$1")
here=$(cd "$(dirname "$0")" && pwd)
support=$(cd "$here/../../support" && pwd)
fail() {
    echo "FAIL: $*"
    exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
mkdir "$work/shots"
# The table shows from the key that confirms the name until button 1.
cut=1290
awk -v cut=$cut '$1 ~ /^[0-9]+$/ && $1 + 0 >= cut { exit } { print }' "$here/ranking_name.keys" >"$work/shots/keys.txt"
echo "$cut shot at_cut.png" >>"$work/shots/keys.txt"
grep -q "^1260 keydown 13" "$work/shots/keys.txt" || fail "the cut script lost the name's confirmation"
# Without the limit the run would wait in the table for ever; the timeout
# only bounds a broken run. Each run plays a fresh copy of the game, as a
# run saves its progress.
for answer in none 7 3; do
    rm -rf "$work/game"
    "$support/shipped_game_copy.sh" "$(dirname "$player")/sample_game" "$work/game"
    script="$work/shots/keys.txt"
    if [ $answer != none ]; then
        script="$work/shots/keys_$answer.txt"
        { echo "answer $answer"; cat "$work/shots/keys.txt"; } >"$script"
    fi
    rm -f "$work/shots/at_cut.png" "$work/shots/last.png"
    code=0
    (cd "$work/game" && XDG_RUNTIME_DIR="$work" timeout 300 "$player" --game . --headless --no-sound \
        --script "$script" --frames $cut --screenshot "$work/shots/last.png") >"$work/out.txt" 2>&1 ||
        code=$?
    [ $code -eq 0 ] || fail "answer $answer: the player ended with code $code: $(cat "$work/out.txt")"
    [ -f "$work/shots/at_cut.png" ] || fail "answer $answer: frame $cut was never shown"
    cmp -s "$work/shots/at_cut.png" "$work/shots/last.png" || fail "answer $answer: the last frame is not frame $cut"
    cmp -s "$here/golden/ranking_name/ranking.png" "$work/shots/last.png" ||
        fail "answer $answer: frame $cut is not the ranking table"
done
# The game made inactive in the table (a minimised window) stands still,
# yet frames pass and the limit still ends the run.
rm -rf "$work/game"
"$support/shipped_game_copy.sh" "$(dirname "$player")/sample_game" "$work/game"
inactive="$work/shots/keys_inactive.txt"
grep -v ' shot ' "$work/shots/keys.txt" >"$inactive"
echo "$((cut - 10)) activate 0" >>"$inactive"
code=0
(cd "$work/game" && XDG_RUNTIME_DIR="$work" timeout 300 "$player" --game . --headless --no-sound \
    --script "$inactive" --frames $cut) >"$work/out.txt" 2>&1 || code=$?
[ $code -eq 0 ] || fail "inactive in the table: the player ended with code $code: $(cat "$work/out.txt")"
echo "ok: the run cut in the ranking table ended at frame $cut whatever the script answers, active or not"
