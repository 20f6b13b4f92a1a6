#!/bin/sh
# Short runs of the player on a fresh copy of the sample game, one case a
# call (a case that needs a tool the machine lacks exits 77, skipped):
#   frames            without a display: N ticks, a screenshot, the run
#                     report, exit 0; a headless run keeps no window position
#   escape            a scripted Escape at frame 5 closes it by itself
#   new_story         the title shows by itself; button 1 twice (Z) starts a
#                     new story and the world map shows: both frames hold a
#                     picture, and they differ
#   same_every_run    time counts in frames: the same script shows the same
#                     frame on every run (after a first start that has saved
#                     its files)
#   start_failures    a start that fails (No to the first-start question,
#                     a game folder holding neither data/ nor default/, a
#                     stage file, a built-in picture or a database that
#                     does not load) ends with status 1 and one line on
#                     stderr saying why, naming the file, also with
#                     --screenshot;
#                     the folder without a game is also named in a box
#                     (which a headless run, with no run report to take it,
#                     writes to stderr too) and gets no run report; Cancel
#                     in the start-up dialog ends with status 0 and says
#                     nothing
#   fatal_close       a damaged stage file chosen in FREE PLAY: the box, then
#                     the fatal close, which ends with status 1 and one line
#                     on stderr naming the file; so does a title picture cut
#                     short
#   usage             --help prints the usage line and ends; an unknown
#                     switch prints it too and fails
#   without_display   no display and no --headless: says so, and why (no
#                     DISPLAY), and fails at once, instead of playing on in
#                     a driver that shows nothing
#   no_sound          --no-sound opens no sound device
#   no_audio_device   a window on a machine without a sound device (an audio
#                     driver that does not exist) starts and plays silently,
#                     and says so in a line of the player's own
#   audio_device      SDL's dummy audio driver stands for a sound device: it
#                     opens, pulls the mix from its own thread and closes
#   audio_library_quiet
#                     the sound library finds no device (an empty
#                     configuration): its own lines go to the run report,
#                     and stderr holds only the player's line about it
#   damaged_palette   the palette picture cut in half, empty, a folder, a
#                     pipe or unreadable: start-up fails, naming the file in
#                     the run report, in a box and on stderr
#   damaged_effect    sound effects cut in half (the first and the last the
#                     game reads) are reported while the game starts, though
#                     nothing plays them: in a one-frame run, and before the
#                     failure of the start-up step after the sound's (a cut
#                     world map)
#   full_screen_loss  full screen, the display lost at a frame: the game
#                     stands still as a desktop's minimised game does, the
#                     script's later lines and --frames count the frames it
#                     shows nothing in, so the run ends at its last frame
#                     with a short report, whether the game comes back
#                     (in both drawing paths) or not
#   huge_palette      a well-formed palette picture of 16384 x 16384 at 1
#                     bit, larger than the drawing device takes, is refused
#                     the same way, the player's memory staying below 300 MB
# Usage: player_runs_test.sh PLAYER SAMPLE_GAME WORKDIR CASE
set -eu
player=$1
sample=$2
work=$3
case_name=$4

support=$(cd "$(dirname "$0")/../support" && pwd)
. "$support/game_copy.sh"

in_game_copy() {
    fresh_game_copy
    cd "$work/game"
    export XDG_RUNTIME_DIR="$work/game"
}

in_empty_folder() {
    rm -rf "$work"
    mkdir -p "$work"
    cd "$work"
    export XDG_RUNTIME_DIR="$work"
}

needs() {
    command -v "$1" >/dev/null || exit 77
}

# True when the picture is not one flat colour.
holds_a_picture() {
    [ "$(convert "$1" -format '%[fx:standard_deviation > 0.05]' info:)" = 1 ]
}

# A start-up whose palette picture cannot be used ends with a failure: the
# run report and the box (a headless run's boxes go to its report) name the
# file, and stderr says in one line that the start stopped for that file.
# Runs the player unless stderr.txt holds a run already.
refused_palette() {
    if [ ! -e stderr.txt ]; then
        status=0
        timeout 60 "$player" --game . --headless --no-sound --frames 5 2>stderr.txt || status=$?
        [ "$status" -ne 0 ] && [ "$status" -ne 124 ] || fail "$1: the player exited $status"
    fi
    iconv -f CP932 -t UTF-8 Report_Game.txt >report.txt
    grep -qF 'bmp/plt/Palette.bmp の読み込みに失敗しました！' report.txt ||
        fail "$1: the run report does not name the file: $(cat report.txt)"
    grep -qF '[エラー] bmp/plt/Palette.bmp の読み込みに失敗しました！' report.txt ||
        fail "$1: no box naming the file: $(cat report.txt)"
    [ "$(wc -l <stderr.txt)" -eq 1 ] &&
        grep -q '^player: cannot start: the file bmp/plt/Palette.bmp could not be loaded' stderr.txt ||
        fail "$1: stderr is not the one line naming the file: $(cat stderr.txt)"
    rm -f stderr.txt
}

# A window on a virtual display of the run's own.
windowed_run() {
    SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 timeout $((90 * ${WAIT_SCALE:-1})) \
        "$support/with_display.sh" 1280x1024x24 "$player" --game . --frames 30
}

case "$case_name" in
frames)
    in_game_copy
    "$player" --game . --headless --frames 30 --screenshot last.png || fail "the run failed"
    test -s last.png || fail "no screenshot"
    grep -q 'App : ver 920' Report_Game.txt || fail "no version line in the run report"
    test -d user_data || fail "no user_data folder"
    test ! -e user_data/Window.dat || fail "a headless run kept a window position"
    ;;
escape)
    in_game_copy
    printf '5 keydown 27\n13 keyup 27\n' >escape.txt
    timeout 20 "$player" --game . --headless --script escape.txt || fail "Escape did not close the player"
    ;;
new_story)
    needs convert
    in_game_copy
    printf '30 keydown 90\n38 keyup 90\n45 keydown 90\n53 keyup 90\n' >keys.txt
    timeout 60 "$player" --game . --headless --no-sound --frames 25 --screenshot title.png || fail "the title run failed"
    timeout 60 "$player" --game . --headless --no-sound --script keys.txt --frames 68 --screenshot map.png ||
        fail "the new story run failed"
    for f in title.png map.png; do
        holds_a_picture "$f" || fail "$f is one flat colour"
    done
    ! cmp -s title.png map.png || fail "the world map looks like the title"
    ;;
same_every_run)
    in_game_copy
    printf '30 keydown 90\n38 keyup 90\n45 keydown 90\n53 keyup 90\n' >keys.txt
    timeout 60 "$player" --game . --headless --no-sound --frames 1 || fail "the first start failed"
    for i in 1 2; do
        timeout 60 "$player" --game . --headless --no-sound --script keys.txt --frames 600 --screenshot "run$i.png" ||
            fail "run $i failed"
    done
    cmp run1.png run2.png || fail "two runs of one script differ"
    ;;
usage)
    in_empty_folder
    "$player" --help | grep -q '^usage: player ' || fail "--help gives no usage line"
    ! "$player" --bogus 2>usage.txt || fail "an unknown switch did not fail"
    grep -q '^usage: player ' usage.txt || fail "an unknown switch gives no usage line"
    ;;
start_failures)
    # fails_with WHAT TEXT ARGS...: status 1 and TEXT on the one stderr line;
    # no frame was shown, and asking for one adds no line.
    fails_with() {
        what=$1
        text=$2
        shift 2
        status=0
        timeout 120 "$player" --headless --frames 30 --screenshot never.png "$@" 2>stderr.txt || status=$?
        [ "$status" -eq 1 ] || fail "$what: status $status, not 1"
        [ "$(wc -l <stderr.txt)" -eq 1 ] || fail "$what: not one line on stderr: $(cat stderr.txt)"
        grep -q "^player: cannot start: $text" stderr.txt || fail "$what: stderr says $(cat stderr.txt)"
    }
    in_empty_folder
    mkdir empty
    echo "not a game" >empty/notes.txt
    status=0
    timeout 120 "$player" --headless --frames 30 --game empty 2>stderr.txt || status=$?
    [ "$status" -eq 1 ] || fail "a folder without a game: status $status, not 1"
    [ "$(wc -l <stderr.txt)" -eq 2 ] || fail "a folder without a game: not the line and the box: $(cat stderr.txt)"
    # The player's own line comes once the box is answered, last.
    tail -n 1 stderr.txt | grep -q "^player: cannot start: the game folder holds neither data/ nor default/\$" ||
        fail "a folder without a game: stderr does not end with the reason: $(cat stderr.txt)"
    grep -qF "message box not shown: [エラー] ゲームが見つかりません！ / $(cd empty && pwd -P) / このフォルダには" stderr.txt ||
        fail "a folder without a game: no box saying so: $(cat stderr.txt)"
    [ "$(ls empty)" = notes.txt ] || fail "a folder without a game was written into: $(ls empty)"
    in_game_copy
    mv data default
    echo "answer 7" >no.txt
    fails_with "No to the first-start question" "the game has no data/ folder and its copy from default/ was declined" \
        --game . --script no.txt
    mv default data
    head -c 3000 /dev/zero | tr '\0' 'x' >bad.stg4
    fails_with "a damaged stage file" "the stage file .*bad.stg4 could not be loaded" --game . bad.stg4
    # Files of the steps that stop at the first bad one of several.
    for file in bmp/Symbol.bmp data/database/Anime.dat; do
        cp "$file" whole
        head -c 60 whole >"$file"
        fails_with "a cut $file" "the file $file could not be loaded" --game .
        mv whole "$file"
    done
    # The start-up dialog: Tab to Cancel, Return.
    sed -i 's/^Direct3D=.*/Direct3D=2/' System.ini
    printf '0 keydown 9\n0 keyup 9\n0 keydown 13\n0 keyup 13\n' >cancel.txt
    status=0
    timeout 120 "$player" --game . --headless --frames 30 --screenshot never.png --script cancel.txt 2>stderr.txt ||
        status=$?
    [ "$status" -eq 0 ] || fail "Cancel in the start-up dialog: status $status, not 0"
    [ ! -s stderr.txt ] || fail "Cancel in the start-up dialog said $(cat stderr.txt)"
    grep -q 'InitGame: drawing mode choice cancelled' Report_Game.txt || fail "the dialog was not cancelled"
    ;;
fatal_close)
    in_game_copy
    head -c 3000 /dev/zero | tr '\0' 'x' >data/stg4/bad.stg4_001
    # The title: down three times to FREE PLAY, button 1 (Z); in the file
    # dialog a click in the name field, the name typed, a click on Open.
    cat >free.txt <<'KEYS'
40 keydown 40
48 keyup 40
50 keydown 40
58 keyup 40
60 keydown 40
68 keyup 40
72 keydown 90
74 keyup 90
78 click 350 316
80 text bad.stg4_001
84 click 375 366
KEYS
    status=0
    timeout 120 "$player" --game . --headless --no-sound --script free.txt --frames 600 2>stderr.txt || status=$?
    [ "$status" -eq 1 ] || fail "the fatal close ended with status $status, not 1"
    iconv -f CP932 -t UTF-8 Report_Game.txt >report.txt
    grep -qF '[エラー] ステージファイル data/stg4/bad.stg4_001 の読み込みに失敗しました！' report.txt ||
        fail "no box named the file: $(cat report.txt)"
    [ "$(wc -l <stderr.txt)" -eq 1 ] || fail "not one line on stderr: $(cat stderr.txt)"
    grep -qx "player: ended by a fatal error: the stage file $PWD/data/stg4/bad.stg4_001 could not be loaded .*" \
        stderr.txt || fail "stderr says $(cat stderr.txt)"
    # A picture of the title cut short: the same close, naming the picture.
    head -c 60 bmp/Title.bmp >cut.bmp
    mv cut.bmp bmp/Title.bmp
    status=0
    timeout 60 "$player" --game . --headless --no-sound --frames 30 2>stderr.txt || status=$?
    [ "$status" -eq 1 ] || fail "the cut title picture ended with status $status, not 1"
    [ "$(wc -l <stderr.txt)" -eq 1 ] || fail "not one line on stderr: $(cat stderr.txt)"
    grep -qx "player: ended by a fatal error: the picture bmp/Title.bmp could not be loaded .*" stderr.txt ||
        fail "stderr says $(cat stderr.txt)"
    ;;
without_display)
    in_empty_folder
    ! env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen timeout 20 "$player" 2>display.txt ||
        fail "the player ran without a display"
    grep -qx 'player: no display to play on (.*; DISPLAY is not set); use --headless' display.txt ||
        fail "the player did not say why it stopped"
    [ "$(wc -l <display.txt)" -eq 1 ] || fail "more than one line on stderr: $(cat display.txt)"
    ;;
no_sound)
    in_game_copy
    rm -f Report_Game.txt
    timeout 60 "$player" --game . --headless --no-sound --frames 30 || fail "the run failed"
    grep -q 'DSInit Err' Report_Game.txt || fail "a sound device was opened"
    ;;
no_audio_device)
    needs Xvfb
    in_game_copy
    rm -f Report_Game.txt
    SDL_AUDIODRIVER=no_such_driver windowed_run 2>stderr.txt || fail "the run without a sound device failed"
    grep -q 'DSInit Err' Report_Game.txt || fail "a sound device was reported"
    grep -q '^player: no sound device (.*); playing silently$' stderr.txt ||
        fail "the player did not say it plays silently: $(cat stderr.txt)"
    ;;
audio_device)
    needs Xvfb
    in_game_copy
    rm -f Report_Game.txt
    SDL_AUDIODRIVER=dummy windowed_run || fail "the run with a sound device failed"
    grep -q 'App : ver 920' Report_Game.txt || fail "no version line in the run report"
    ! grep -q 'DSInit Err' Report_Game.txt || fail "the sound device did not open"
    ;;
audio_library_quiet)
    needs Xvfb
    in_game_copy
    rm -f Report_Game.txt
    : >empty.conf
    SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH="$PWD/empty.conf" windowed_run 2>stderr.txt ||
        fail "the run without a sound library configuration failed"
    grep -q 'ALSA: ' Report_Game.txt || fail "the sound library's lines are not in the run report"
    [ "$(wc -l <stderr.txt)" = 1 ] && grep -q '^player: no sound device (' stderr.txt ||
        fail "stderr is not the player's one line: $(cat stderr.txt)"
    ;;
damaged_palette)
    in_game_copy
    palette=bmp/plt/Palette.bmp
    cp "$palette" whole.bmp
    damages="half empty folder pipe"
    # Root reads a file whatever its permissions say.
    [ "$(id -u)" -eq 0 ] || damages="$damages unreadable"
    for damage in $damages; do
        rm -rf "$palette"
        case $damage in
            half) head -c "$(($(wc -c <whole.bmp) / 2))" whole.bmp >"$palette" ;;
            empty) : >"$palette" ;;
            folder) mkdir "$palette" ;;
            pipe) mkfifo "$palette" ;;
            unreadable) cp whole.bmp "$palette" && chmod 000 "$palette" ;;
        esac
        refused_palette "$damage"
    done
    ;;
damaged_effect)
    in_game_copy
    cut_in_half() {
        head -c "$(($(wc -c <"$1") / 2))" "$1" >half
        mv half "$1"
    }
    # Line number in report.txt of the first line holding the text; empty
    # when none does.
    line_of() {
        grep -nF "$1" report.txt | head -n 1 | cut -d: -f1
    }
    wavs="Cursor.wav Roar.wav"
    for wav in $wavs; do cut_in_half "wave/$wav"; done
    timeout 60 "$player" --game . --headless --frames 1 || fail "the run failed"
    iconv -f CP932 -t UTF-8 Report_Game.txt >report.txt
    for wav in $wavs; do
        [ -n "$(line_of "wave/$wav の読み込みに失敗しました！")" ] || fail "wave/$wav is not reported: $(cat report.txt)"
    done
    rm Report_Game.txt
    cut_in_half data/WorldMap.dat
    status=0
    timeout 60 "$player" --game . --headless --frames 1 2>/dev/null || status=$?
    [ "$status" -eq 1 ] || fail "the start with a cut world map ended $status, not 1"
    iconv -f CP932 -t UTF-8 Report_Game.txt >report.txt
    map=$(line_of "InitGame: world map and common palette failed")
    [ -n "$map" ] || fail "the cut world map did not stop the start: $(cat report.txt)"
    for wav in $wavs; do
        at=$(line_of "wave/$wav の読み込みに失敗しました！")
        [ -n "$at" ] && [ "$at" -lt "$map" ] || fail "wave/$wav is not reported before the world map: $(cat report.txt)"
    done
    ;;
full_screen_loss)
    in_game_copy
    sed -i 's/^WindowMode=.*/WindowMode=0/' System.ini
    printf '61 lose\n70 activate 0\n80 activate 1\n' >back.txt
    printf '20 lose\n30 activate 1\n61 lose\n' >gone.txt
    for run in "1 back.txt" "0 back.txt" "1 gone.txt"; do
        # shellcheck disable=SC2086
        set -- $run
        sed -i "s/^Direct3D=.*/Direct3D=$1/" System.ini
        rm -f Report_Game.txt
        status=0
        timeout $((30 * ${WAIT_SCALE:-1})) "$player" --game . --headless --no-sound --script "$2" --frames 130 ||
            status=$?
        [ "$status" -eq 0 ] || fail "Direct3D=$1 $2: the run ended $status, not at its last frame"
        grep -q 'Display lost' Report_Game.txt || fail "Direct3D=$1 $2: the display was never lost"
        lines=$(wc -l <Report_Game.txt)
        [ "$lines" -lt 200 ] || fail "Direct3D=$1 $2: the run report has $lines lines"
    done
    ;;
huge_palette)
    needs /usr/bin/time
    in_game_copy
    palette=bmp/plt/Palette.bmp
    # 16384 x 16384 at 1 bit: 14 + 40 bytes of headers, two colours, then
    # 2048 bytes a row.
    {
        printf 'BM\076\000\000\002\000\000\000\000\076\000\000\000'
        printf '\050\000\000\000\000\100\000\000\000\100\000\000\001\000\001\000'
        printf '\000\000\000\000\000\000\000\002\000\000\000\000\000\000\000\000'
        printf '\002\000\000\000\000\000\000\000'
        printf '\000\000\000\000\377\377\377\000'
        head -c 33554432 /dev/zero
    } >"$palette"
    [ "$(wc -c <"$palette")" -eq 33554494 ] || fail "the picture was not made whole"
    status=0
    /usr/bin/time -f '%M' -o rss.txt timeout 60 "$player" --game . --headless --no-sound --frames 5 2>stderr.txt ||
        status=$?
    [ "$status" -ne 0 ] && [ "$status" -ne 124 ] || fail "the huge picture: the player exited $status"
    kb=$(tail -n 1 rss.txt)
    # A sanitizer's own shadow memory is no picture's.
    if ! ldd "$player" | grep -q 'lib[at]san'; then
        [ "$kb" -lt $((300 * 1024)) ] || fail "the player took $kb KB"
    fi
    refused_palette "16384 x 16384"
    ;;
*)
    fail "unknown case $case_name"
    ;;
esac
