#!/bin/sh
# A window of the player destroyed by another program (a window manager
# that goes away, a desktop's kill tool) ends it within seconds, with the
# status that the box or dialog up in it gives as its Escape: the box of a
# folder without a game OK (1, the player's line last on stderr); the
# second start's question No (0, the running copy plays on); the start-up
# dialog Cancel (0); the game window at the title, in a stage, under its
# quit question and under the replay save dialog (0, no worker stopped by
# force, no replay file left empty).
# Usage: xvfb_destroyed_test.sh PLAYER   (runs its own X server)
set -eu

support=$(cd "$(dirname "$0")/../support" && pwd)
. "$support/xvfb_env.sh"
. "$support/game_window.sh"
game_window_display "$@"

# destroyed WHAT EXPECTED: the window wid destroyed from another client; the
# player ends within 5 s with status EXPECTED, and nothing but the
# player's own line (status 1) on stderr.
destroyed() {
    xdotool windowclose "$wid"
    xvfb_wait_end 5 "$1, 5 s after its window was destroyed"
    [ "$code" = "$2" ] || fail "$1: exit status $code, not $2"
    if [ "$2" = 0 ]; then
        [ ! -s stderr.txt ] || fail "$1: stderr is not empty"
    else
        [ "$(wc -l <stderr.txt)" = 1 ] && grep -q '^player: cannot start: ' stderr.txt ||
            fail "$1: stderr is not the player's one line"
    fi
}
# ended_in_order WHAT: the game's end as the run report tells it.
ended_in_order() {
    grep -q "End requested from outside (the window was destroyed)" Report_Game.txt ||
        fail "$1: the run report does not say the window was destroyed"
    ! grep -q 'stopped by force' Report_Game.txt || fail "$1: a worker was stopped by force"
    ! grep -q 'X error' Report_Game.txt || fail "$1: raw X errors in the run report"
}

at_no_game_box
destroyed "the box of a folder without a game" 1

at_startup_dialog
destroyed "the start-up dialog" 0

run_game title
wait_for title_shown "the title"
destroyed "the game window at the title" 0
ended_in_order "the game window at the title"

run_game stage
to_stage
destroyed "the game window in a stage" 0
ended_in_order "the game window in a stage"

# A second start's question, over a copy at its title.
run_game first
wait_for title_shown "the first copy's title"
first=$pid
first_wid=$wid
fresh_game second
start_player "the second start"
wait_for shows_box "the second start's question"
destroyed "the second start's question" 0
kill -0 "$first" 2>/dev/null || fail "the second start's destroyed question ended the running copy"

# The same copy plays on: its quit question in a stage.
cd "$work/first"
pid=$first
wid=$first_wid
to_stage
ask_quit "the quit question"
destroyed "the game window under its quit question" 0
ended_in_order "the game window under its quit question"

run_game save
to_stage
hold_until F1 wait_for shows_caption "the replay save dialog"
destroyed "the game window under the replay save dialog" 0
ended_in_order "the game window under the replay save dialog"
[ -z "$(find user_data -type f -empty)" ] || fail "an empty file was left: $(find user_data -type f -empty)"

echo "ok: a destroyed window ends the player at each box, dialog and the game"
