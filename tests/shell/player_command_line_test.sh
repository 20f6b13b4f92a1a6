#!/bin/sh
# The player's command line as a user meets it: --help names every option on
# a line of its own, the keys (also a box's), the exit statuses and where
# the files go; --version prints the version; a stage file is taken from
# the working folder (not the game folder) and a missing one is named and
# fails; a headless run leaves no window position behind.
# Usage: player_command_line_test.sh PLAYER SAMPLE_GAME WORKDIR
set -eu
player=$1
sample=$2
work=$3

support=$(cd "$(dirname "$0")/../support" && pwd)
. "$support/game_copy.sh"
fresh_game_copy
cd "$work"
export XDG_RUNTIME_DIR="$work"

# --help: every switch of the usage line starts a line of its own.
"$player" --help >help.txt || fail "--help ended with an error"
head -n 1 help.txt | grep -q '^usage: player ' || fail "--help does not start with the usage line"
for option in $(head -n 1 help.txt | grep -o -- '--[a-z-]*'); do
    [ "$(grep -c -- "^ *\(-h, \)\?$option\b" help.txt)" -eq 1 ] || fail "--help has no line of its own for $option"
done
grep -q '^ *STAGEFILE ' help.txt || fail "--help does not explain STAGEFILE"
for key in 'arrow keys' 'Z  ' 'X  ' 'C  ' 'V  ' 'Space' 'Escape' 'F1' 'F2' 'F3' 'Return, Space' 'Tab, arrow keys'; do
    grep -q "^  $key" help.txt || fail "--help does not name the key $key"
done
# What a newcomer needs in its sentences, which wrap anywhere: the box keys,
# how a stage played at once (also by FreeStage) ends and pauses, and the
# exit statuses.
tr -s ' \n' '  ' <help.txt >help_words.txt
for phrase in 'In a box or dialog: Cancel, or No where there is no Cancel' 'the start-up dialog ignores it' \
    'Tab moves to the next item, Shift+Tab back' 'its pause menu'"'"'s rows are quit (ending the game), continue and retry' \
    'FreeStage=FILE start this stage file at once instead of the title, played as STAGEFILE is' \
    'Exit status: 0 the game ended' \
    '1 it could not start or an error ended it, also when no box can ask whether to end a running copy' \
    '2 a bad command line' \
    'the run report, written anew at each start that plays (a start that does not play leaves it as it was), in Shift-JIS text'; do
    grep -qF "$phrase" help_words.txt || fail "--help does not say: $phrase"
done
for file in 'user_data/story/' 'user_data/Option.dat' 'Report_Game.txt'; do
    grep -q "$file" help.txt || fail "--help does not say where $file goes"
done
grep -q 'VK is a virtual-key number: 37 38 39 40' help.txt && grep -q '90 Z' help.txt ||
    fail "--help does not say which numbers a script's keys take"
grep -q 'the folder that holds the data/ above it' help.txt || fail "--help does not say which game a stage file plays in"

# --version: one line with the version the run report also names.
[ "$("$player" --version)" = "player 920" ] || fail "--version printed '$("$player" --version)'"

run() {
    timeout 120 "$player" --headless --no-sound --frames 150 "$@"
}

# The title, then the same stage named from the folder above the game and
# from inside it, and by its absolute path: the stage frames are the same,
# and not the title's.
run --game game --screenshot title.png 2>stderr.txt || fail "the title run failed: $(cat stderr.txt)"
[ ! -e game/user_data/Window.dat ] || fail "a headless run wrote user_data/Window.dat"
run --game game --screenshot above.png game/data/stg4/w1-1.stg4 2>stderr.txt ||
    fail "the stage named from above the game failed: $(cat stderr.txt)"
(cd game/data && run --game .. --screenshot ../../inside.png stg4/w1-1.stg4 2>../../stderr.txt) ||
    fail "the stage named from inside the game failed: $(cat stderr.txt)"
run --game game --screenshot absolute.png "$work/game/data/stg4/w1-1.stg4_001" 2>stderr.txt ||
    fail "the stage named by its absolute path failed: $(cat stderr.txt)"
cmp -s above.png inside.png || fail "the stage named from inside the game shows another frame"
# Without --game, from a folder that holds no game: the stage plays in the
# game it lies in, which gets its run report (not the sample game beside
# the player).
rm -f game/Report_Game.txt
run --screenshot outside.png game/data/stg4/w1-1.stg4 2>stderr.txt ||
    fail "the stage named from outside any game failed: $(cat stderr.txt)"
grep -q '^App : ver' game/Report_Game.txt || fail "the stage named from outside any game did not play in its own game"
cmp -s above.png outside.png || fail "the stage named from outside any game shows another frame"
cmp -s above.png absolute.png || fail "the stage named by its absolute path shows another frame"
! cmp -s above.png title.png || fail "the stage file named on the command line was not played"

# A stage file the working folder does not hold (it is in the game folder
# only): named on stderr, exit non-zero, no title shown.
for missing in data/stg4/w1-1.stg4 game/data/stg4/nothing.stg4 "$work/game/data"; do
    rm -f shown.png
    status=0
    run --game game --screenshot shown.png "$missing" 2>stderr.txt || status=$?
    [ "$status" -ne 0 ] || fail "a missing stage file $missing ended with status 0"
    grep -qx "player: no stage file .*$missing" stderr.txt ||
        fail "the missing $missing is not named (exit status $status): $(said stderr.txt)"
    [ ! -e shown.png ] || fail "the player went on without the stage file $missing"
done

# A game below folders named in the host's own characters (some CP932
# lacks, one it has, a byte that is no UTF-8) plays from every way of naming
# it: the stage named by its absolute path shows the same frame.
odd="$work/$(printf 'jos\303\251/M\303\274ller \350\241\250 \377')"
mkdir -p "$odd"
"$support/shipped_game_copy.sh" game "$odd/game"
run --game "$odd/game" --screenshot odd.png "$odd/game/data/stg4/w1-1.stg4" 2>stderr.txt ||
    fail "the game below an odd folder failed: $(cat stderr.txt)"
cmp -s above.png odd.png || fail "the stage below an odd folder shows another frame"
grep -q '^App : ver' "$odd/game/Report_Game.txt" || fail "no run report below the odd folder"

# A game folder that truly cannot be used is refused with the host's reason.
status=0
run --game "$odd/none" 2>stderr.txt || status=$?
[ "$status" -eq 2 ] || fail "a missing game folder ended with $status"
LC_ALL=C grep -qF "player: cannot enter the game folder $odd/none: it or a folder of its path does not exist" stderr.txt ||
    fail "a missing game folder gave no reason: $(cat stderr.txt)"
rm "$odd/game/Report_Game.txt"
ln -s Report_Game.txt "$odd/game/Report_Game.txt"
status=0
run --game "$odd/game" 2>stderr.txt || status=$?
[ "$status" -ne 0 ] || fail "a run report in a loop of links ended with status 0"
LC_ALL=C grep -qF "player: cannot create the run report $odd/game/Report_Game.txt: its path runs in a loop of symbolic links" \
    stderr.txt || fail "the run report in a loop of links gave another reason: $(cat stderr.txt)"
echo "help, version, stage files and the headless window position as expected"
