# Shared by the player's shell tests: one way to fail, and a fresh copy of
# the sample game in "$work/game" so a run never writes into the build's own.
# Sourced after $sample, $work and $support (this folder) are set.
fail() {
    echo "FAIL: $*"
    # A full disk fails writes the checks do not look at (a run's error
    # output among them): the room left says whether it was one.
    echo "(room left where the check writes: $(df -Ph "$work" 2>/dev/null | awk 'NR == 2 { print $4 }'))"
    exit 1
}

# said FILE: what a run wrote there, or that it wrote nothing.
said() {
    if [ -s "$1" ]; then cat "$1"; else echo "(nothing)"; fi
}

fresh_game_copy() {
    rm -rf "$work"
    "$support/shipped_game_copy.sh" "$sample" "$work/game"
}
