# The game's real window as the checks see it (sourced after xvfb_env.sh;
# game_window_check wants player set to the player program): fresh copies
# of the game to play in, photographs of the client area and the states the
# checks wait for in them.

# game_window_check TOOL...: the start of a check that plays the game on X
# servers of its own: skipped (77) when a TOOL is not installed, then a
# fresh work folder, game set to the sample game beside the player, and the
# traps that end the servers and players on every way out.
game_window_check() {
    xvfb_need "$@"
    xvfb_workdir
    game=$(dirname "$player")/sample_game
    xvfb_own_server_traps
}

# game_window_display PLAYER [WM_CLOSE]: the start of a check that plays the
# game on one X server of its own, started here, for the whole check (a
# 1280 x 1024 screen): player (and wm_close, the program that closes a
# window as a window manager does) from the check's arguments, then
# game_window_check with the tools that drive and photograph it.
game_window_display() {
    player=$(readlink -f "$1")
    [ $# -lt 2 ] || wm_close=$(readlink -f "$2")
    game_window_check Xvfb xdotool import convert xwininfo
    xvfb_start "1280x1024x24 -wr" || fail "no X server"
}

# fresh_game FOLDER: a fresh copy of the sample game in FOLDER (under the
# work folder), made the current folder.
fresh_game() {
    cd "$work"
    rm -rf "$1"
    "$support/shipped_game_copy.sh" "$game" "$1"
    cd "$1"
}

# start_player WHAT: the player started on the game in the current folder;
# sets pid and wid.
start_player() {
    "$player" --game . --no-sound 2>stderr.txt &
    pid=$!
    xvfb_wait_window "$pid" "player in $1" 300
}

# at_no_game_box: the player started in the folder no_game, which holds no
# game; waits for the box that says so.
at_no_game_box() {
    mkdir -p "$work/no_game"
    cd "$work/no_game"
    start_player "a folder without a game"
    wait_for shows_box "the box of the folder without a game"
}

# run_game FOLDER: start_player on a fresh_game.
run_game() {
    fresh_game "$1"
    start_player "$1"
}

# photograph FILE: the client area, wherever the window stands now. The
# file holds pixels only: PNG would carry the second it was written, and two
# equal pictures taken across a second boundary (every pair, on a slow
# machine) would never compare equal.
photograph() {
    info=$(xwininfo -id "$wid")
    x=$(echo "$info" | sed -n 's/.*Absolute upper-left X: *//p')
    y=$(echo "$info" | sed -n 's/.*Absolute upper-left Y: *//p')
    import -window root root.png
    convert root.png -crop "640x480+$x+$y" +repage -strip -define png:exclude-chunks=date,time "$1"
}
# A box of the game's own dialogs: its face colour over at least a few
# thousand pixels of the client area.
shows_box() {
    [ "$(convert "$1" -fill black +opaque '#D4D0C8' -fill white -opaque '#D4D0C8' -format '%[fx:mean > 0.02 ? 1 : 0]' info:)" = 1 ]
}
# A stage: the status panel's grey across the top of the view.
shows_stage() {
    [ "$(convert "$1" -format '%[fx:p{10,5}.r == p{280,5}.r && abs(p{10,5}.r - 0.2) < 0.01 && p{10,5}.g == p{10,5}.r && p{10,5}.b == p{10,5}.r ? 1 : 0]' info:)" = 1 ]
}

# A caption bar of the game's dialogs: the question, the file dialogs and
# the other boxes have one, the ranking name entry has none.
shows_caption() {
    [ "$(convert "$1" -fill black +opaque '#0A246A' -fill white -opaque '#0A246A' -format '%[fx:mean > 0.005 ? 1 : 0]' info:)" = 1 ]
}
# a_new_box FILE: a box with a caption that was not on the screen before.
a_new_box() { changed "$1" && shows_caption "$1"; }

title_shown() { holds_picture "$1" && ! shows_box "$1"; }
no_box() { ! shows_box "$1"; }
changed() { ! cmp -s before.png "$1"; }
# still FILE: FILE equals the photograph before it (kept in last.png).
still() {
    cmp -s last.png "$1" && return 0
    cp "$1" last.png
    return 1
}

# stays WHAT: the photograph now.png stays as it is across a few more, the
# player still running: nothing happened (WHAT names it in a failure).
stays() {
    cp now.png kept.png
    for _ in 1 2 3 4 5; do
        photograph now.png
        kill -0 "$pid" 2>/dev/null || fail "$1: the player ended"
        cmp -s kept.png now.png || fail "$1: the screen changed"
    done
}

# settled WHAT: waits for the picture of the last photograph (now.png) to
# hold still.
settled() {
    cp now.png last.png
    wait_for still "$1 holding still"
}

# at_title: waits for the title to stand still, and gives the window the
# keyboard.
at_title() {
    wait_for title_shown "the title"
    settled "the title"
    xdotool windowfocus --sync "$wid" 2>/dev/null || true
}

# at_startup_dialog: a fresh game in the folder startup that opens with
# the start-up dialog, started with the pointer parked away from where the
# window opens (at 5,5); waits for the dialog and gives it the keyboard.
at_startup_dialog() {
    fresh_game startup
    sed -i -e 's/^Direct3D=.*/Direct3D=2/' System.ini
    xdotool mousemove 5 5
    start_player startup
    wait_for shows_caption "the start-up dialog"
    xdotool windowfocus --sync "$wid"
}

# step KEY WHAT: one press of KEY in a menu that stands still, and the menu
# standing still again after it has moved.
step() {
    cp now.png before.png
    tap "$1"
    wait_for changed "$2"
    settled "$2"
}

# to_stage: from the title, a new story in the first slot; its first stage.
to_stage() {
    at_title
    cp now.png before.png
    # The slot list takes the next press once it stands over the title.
    hold_until z wait_for changed "the save slot list"
    settled "the save slot list"
    hold_until z wait_for shows_stage "the first stage"
}

# ask_quit WHAT: Escape in a stage until the quit question (WHAT) shows.
# Left alone, the hero is caught by the stage's first enemy; an Escape sent
# in the moment the stage gives way to the retry menu can go unanswered, so
# a question still missing after a while is asked again.
ask_quit() {
    for _ in 1 2 3; do
        tap Escape
        wait_within 15 shows_box "$1" && return 0
    done
    fail "never saw $1"
}
