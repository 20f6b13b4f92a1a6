#!/bin/sh
# Plays each stage of the sample game directly (the stage file on the command
# line), headless, twice from fresh copies with the same input script, and
# requires every photographed frame of the second run to equal the first,
# pixel for pixel. Walking, jumping and shooting meet enemies, sparks and
# other effects drawn from the stage's random numbers, so a seed or an input
# that changes from run to run shows here. Each stage must also show at least
# five different pictures among its photographs, so a run stuck on one
# screen cannot pass.
# Usage: stage_direct_play_repeat_test.sh PLAYER SAMPLE_GAME WORKDIR
set -eu
player=$1
sample=$2
work=$3
support=$(cd "$(dirname "$0")/../support" && pwd)
stages="w1-1 w2-1 w3-1 w4-1 c01-1 c02-1 free"
frames=900

rm -rf "$work"
mkdir -p "$work"
export XDG_RUNTIME_DIR="$work"

# Right from frame 10, a jump every 45 frames, button 2 every 37, a turn to
# the left for a while, a photograph every 100 frames.
script="$work/keys.txt"
{
    echo "10 keydown 39"
    t=100
    while [ $t -le 850 ]; do
        echo "$t keydown 90"
        echo "$((t + 25)) keyup 90"
        t=$((t + 45))
    done
    t=60
    while [ $t -le 880 ]; do
        echo "$t keydown 88"
        echo "$((t + 8)) keyup 88"
        t=$((t + 37))
    done
    echo "500 keyup 39"
    echo "520 keydown 37"
    echo "700 keyup 37"
    echo "710 keydown 39"
    f=100
    while [ $f -le $frames ]; do
        echo "$f shot shot$f.png"
        f=$((f + 100))
    done
} >"$script"

# play STAGE RUN: a fresh copy of the game, the script beside it.
play() {
    dir="$work/$1/$2"
    "$support/shipped_game_copy.sh" "$sample" "$dir/game"
    cp "$script" "$dir/keys.txt"
    (cd "$dir/game" && timeout 120 "$player" --game . --headless --no-sound --script ../keys.txt \
        --frames $frames "data/stg4/$1.stg4_001" >"$dir/out.txt" 2>&1) || {
        echo "FAIL: $1 run $2 exited with an error:"
        cat "$dir/out.txt"
        return 1
    }
}

# The stages play side by side; the two runs of a stage one after the other.
pids=""
for stage in $stages; do
    (play "$stage" 1 && play "$stage" 2) &
    pids="$pids $!"
done
failed=0
for pid in $pids; do wait "$pid" || failed=1; done
[ $failed = 0 ] || exit 1

for stage in $stages; do
    f=100
    while [ $f -le $frames ]; do
        first="$work/$stage/1/shot$f.png"
        second="$work/$stage/2/shot$f.png"
        [ -s "$first" ] && [ -s "$second" ] || {
            echo "FAIL: $stage has no photograph of frame $f"
            exit 1
        }
        cmp -s "$first" "$second" || {
            echo "FAIL: $stage frame $f differs between two runs of the same script"
            exit 1
        }
        f=$((f + 100))
    done
    distinct=$(md5sum "$work/$stage"/1/shot*.png | cut -d' ' -f1 | sort -u | wc -l)
    [ "$distinct" -ge 5 ] || {
        echo "FAIL: $stage shows only $distinct different pictures in $frames frames"
        exit 1
    }
done
echo "every stage played the same twice"
