#!/bin/sh
# A copy of a game folder as it was shipped, for a check to play in.
# The player writes its run report and all of user_data/ (saves, options,
# rankings, replays, the window's place, the start-up choice) into the
# folder it plays, and the build's own sample game is played in place by
# anyone who tries the player from the build folder: a copy that carried
# them would make a check of a first start, of what a run writes or of a
# run's frames depend on who played there before. The empty working
# folders a start makes (data/work ...) come along: every start makes them
# again before it reads anything.
# Usage: shipped_game_copy.sh GAME FOLDER   (FOLDER is made when missing;
# what it holds already stays)
set -eu
[ $# -eq 2 ] || {
    echo "usage: shipped_game_copy.sh GAME FOLDER" >&2
    exit 2
}
[ -d "$1" ] || {
    echo "shipped_game_copy.sh: no game folder $1" >&2
    exit 1
}
mkdir -p "$2"
for entry in "$1"/* "$1"/.[!.]* "$1"/..?*; do
    [ -e "$entry" ] || [ -L "$entry" ] || continue
    case ${entry##*/} in
    Report_Game.txt | user_data) ;;
    *) cp -r "$entry" "$2/" ;;
    esac
done
