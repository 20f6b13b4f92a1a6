/*
 * Turns the player's arguments into PlayerOptions and answers the questions that decide which game
 * folder and stage file a run uses. ParseCommandLine reads the arguments in one pass.
 * FromStartFolder resolves relative paths, StageFileFound checks a stage file,
 * GameFolderOfStageFile finds a stage file's game, and DefaultGameFolder chooses among the
 * candidates in a fixed order. HelpText builds the --help text from a fixed table and puts the
 * host's lock path into the one open entry.
 */
#include "shell/startup/command_line.h"

#include <cerrno>
#include <cstdlib>

#include "foundation/paths.h"
#include "gamedata/project/player_files.h"
#include "platform/files/files.h"
#include "platform/process/process.h"
#include "shell/startup/single_instance.h"

namespace {

bool ParseCount(const std::string& text, long long& out) {
    // Only a decimal count of 0 or more is accepted: "12" gives 12. An empty text, a leading '-',
    // trailing characters as in "12x", or a value past the range of long long (strtoll sets
    // ERANGE) return false and leave out unchanged.
    if (text.empty() || text[0] == '-') return false;
    char* end = nullptr;
    // errno is cleared first because strtoll sets it only on failure, so a value left from an
    // earlier call would read as an overflow.
    errno = 0;
    long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return false;
    out = v;
    return true;
}

// The lock file of this user, as the host names it (its name is UTF-8 on
// the host, so it is not written into the Shift-JIS texts of the source).
std::string LockPathShown() { return platform::InstanceLock::PathFor(kInstanceName); }

}  // namespace

// Also the first line of the text that HelpText returns.
const char* const kUsageLine =
    "usage: player [--game DIR] [--test-play] [--headless] [--script FILE] [--frames N] [--screenshot FILE] "
    "[--no-sound] [--help] [--version] [STAGEFILE]";

// The table's strings hold no newlines of their own. Each entry becomes one line of the result.
std::string HelpText() {
    // Button roles in a stage are the game's own (its hero's flows); the
    // sample game's are named as the example.
    static const char* const lines[] = {
        "",
        "Plays a game made with the kit's editor: a folder with the game's data/ folder (or only default/, which",
        "the first start copies to data/ after asking), its pictures, sounds and System.ini. The player writes",
        "its saves and run report into that folder, which must be writable. NEW GAME at the title opens the list",
        "of save slots where the game asks for one (the sample game does); REPLAY plays a replay over and over",
        "until the pause menu's quit or Escape.",
        "",
        "Options:",
        "  --game DIR         play the game in DIR (default: the working folder when it holds data/ or default/,",
        "                     else the game STAGEFILE lies in, else the sample game beside the player)",
        "  --test-play        start as the editor's test play of STAGEFILE does",
        "  --headless         run without a window or sound device; time counts in frames, as fast as it goes",
        "  --script FILE      headless input, a line per input: FRAME key|keydown|keyup VK, FRAME text TEXT,",
        "                     FRAME click X Y, FRAME close, FRAME shot FILE.png (a relative shot FILE is written",
        "                     beside the script, not in the working folder). VK is a virtual-key number: 37 38 39 40",
        "                     the arrows left, up, right, down; 90 Z, 88 X, 67 C, 86 V; 32 Space, 13 Return,",
        "                     27 Escape, 112 F1; the letters A to Z 65 to 90",
        "  --frames N         end a headless run once frame N is shown, wherever it is (frames count from 0,",
        "                     as in a script; 60 frames are a second of game time)",
        "  --screenshot FILE  write the last frame shown as PNG when the player ends",
        "  --no-sound         play without sound effects and music",
        "  -h, --help         print this help and end",
        "  --version          print the player's version and end",
        "  STAGEFILE          play this stage file at once instead of the title (taken from the working folder;",
        "                     NAME.stg4 plays the newest NAME.stg4_NNN). Without --game, from a folder that holds",
        "                     no game, it plays in the game it lies in: the folder that holds the data/ above it.",
        "                     Escape or the window's close button ends it without asking, as in a test play;",
        "                     its pause menu's rows are quit (ending the game), continue and retry",
        "",
        "Keys (a game's own stages decide what buttons 1 to 8 do; the sample game's roles are in brackets):",
        "  arrow keys         move; choose in menus",
        "  Z                  button 1: confirm in menus, leave the result screen [jump]",
        "  X                  button 2: back in menus, close the pause menu [shoot]",
        "  C                  button 3: show or hide the rankings on the world map and stage select [sword]",
        "  V                  button 4: the next ranked value on rankings [Down + V: cheer]",
        "  A S D F            buttons 5 to 8",
        "  Space              the pause menu during a stage, when the game allows it: story and challenge mode",
        "                     quit and continue (retry, and back to the map in story mode, for a stage cleared",
        "                     before where the game allows them); free play, a stage file and a replay",
        "                     quit, continue and retry",
        "  Escape             end the game (in a window, outside the title, it asks first; not in a stage file",
        "                     played at once, by STAGEFILE or FreeStage, or a test play). In a box or dialog:",
        "                     Cancel, or No where there is no Cancel, OK in a box with OK alone; the start-up",
        "                     dialog ignores it (its Cancel button cancels), the ranking name entry stays until OK",
        "  F1                 in a stage, when the game keeps replays: save this attempt as a replay (a dialog",
        "                     asks where, in user_data/rpl4/); nothing recorded yet sounds a refusal",
        "  F2                 the same for the attempt before this one (the one that ended at the last miss or",
        "                     restart)",
        "  F3                 on a stage's result screen: enter the result in the rankings (manual registration)",
        "  Return, Space      in a box or dialog: press the focused button (Space when it is released); a key",
        "                     held from before a box or dialog appeared does nothing there",
        "  Alt+letter         in a box or dialog: press the button of that letter (Alt+Y Yes, Alt+N No)",
        "  Tab, arrow keys    in a box or dialog: Tab moves to the next item, Shift+Tab back; the arrows move",
        "                     between buttons side by side, and within a list or a field",
        "  Alt+1 .. Alt+5     window size 100 % to 500 %, as far as the desktop allows",
        "",
        "One copy at a time: a second start asks in a box whether to end the running copy (No, the default,",
        "keeps it and ends the new one; where no box can be shown nothing asks, the running copy stays and the",
        "new one ends with status 1). The running copy's lock holds its pid, in $XDG_RUNTIME_DIR (or /tmp) and",
        "named after the user:",
        nullptr,
        "A run with --headless takes no lock: it neither ends a copy in play nor is ended by one.",
        "",
        "System.ini in the game folder (KEY=VALUE lines, read at start; the game's own defaults where missing):",
        "  WindowMode=N       0 full screen, 1 a window, 2 (with Direct3D=1) a window you can resize",
        "  Direct3D=N         0 the DirectDraw drawing, 1 Direct3D, 2 ask at each start (the answer can be kept",
        "                     in user_data/Boot.dat)",
        "  ShowFps=N          0 no frame rate shown, 2 a small one, any other value a boxed one",
        "  VSync=N            0 off, 1 on, 2 choose;  Bpp=N  full-screen colour depth, 0 choose",
        "  English=1          the player's own dialogs, quit question and box buttons in English, and the",
        "                     rankings' heading; the game's menus and texts stay as the game wrote them",
        "  FreeStage=FILE     start this stage file at once instead of the title, played as STAGEFILE is (Escape",
        "                     ends it without asking; pause rows quit, continue, retry); a path inside the game",
        "                     folder; a file that is not there starts the title, named in the run report",
        "  Midi_DirectMusic=N the MIDI output of the music (0 in full screen)",
        "  D3D_FontCache, DD_FontCache, DD_VideoStretch   drawing switches of the two drawing paths",
        "",
        "Files, in the game folder:",
        "  user_data/story/StoryNN.dat, user_data/challenge/Challenge.dat   story saves and challenge progress",
        "  user_data/Option.dat                  the options (music, effect volume, ranking registration)",
        "  user_data/story|challenge|free/*.rkg  rankings;  user_data/rpl4/  replays",
        "  user_data/Window.dat                  where the window was (not written by --headless)",
        "  user_data/Boot.dat                    the drawing choice of the start-up dialog",
        "  Report_Game.txt                       the run report, written anew at each start that plays (a",
        "                                        start that does not play leaves it as it was), in Shift-JIS text",
        "",
        "Exit status: 0 the game ended (also Cancel in the start-up dialog, or No to ending a running copy);",
        "1 it could not start or an error ended it, also when no box can ask whether to end a running copy, or",
        "after No to making data/ from default/ (a line starting \"player:\" on stderr says why; a library may",
        "add lines of its own); 2 a bad command line (an unknown option, a missing or bad value, a stage file",
        "that is not there).",
        "",
        "SIGTERM, SIGINT (Ctrl+C) or SIGHUP ends the player at once: in play the game closes without asking",
        "(status 0); in the start a box or dialog, up or still to come, answers unseen as its Escape would: the",
        "start-up dialog Cancel (0), a second start's question No (0), the box of a folder without a game OK (1),",
        "the question whether to make data/ from default/ No (1); between them the start goes no further (0).",
        "In its first moments, before the player watches for signals, and at a second signal while the first is",
        "carried out, the system ends it (143 for SIGTERM, 130 SIGINT, 129 SIGHUP). A window of the player",
        "destroyed by another program ends it the same way.",
    };
    // The text starts with the usage line. Each entry follows after a newline, the nullptr entry
    // becomes the lock path indented by two spaces, and the result ends with a newline.
    std::string text = kUsageLine;
    // The lock's own path stands in the one line left open for it.
    for (const char* line : lines) text += "\n" + (line ? std::string(line) : "  " + LockPathShown());
    return text + "\n";
}

// Arguments are read left to right. A later value option overwrites an earlier one, and flags only
// ever turn on. Fields that no argument names keep whatever options held on entry. On failure,
// parsing stops at the bad argument, so options may already be partly filled, and *error is
// written only when error is not null.
bool ParseCommandLine(const std::vector<std::string>& args, PlayerOptions& options, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            // The value is whatever argument comes next, taken as it is: "--game --headless" takes
            // "--headless" as the folder. Only a switch given as the last argument lacks its
            // value.
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string text;
        if (a == "--test-play") {
            options.testPlay = true;
        } else if (a == "--headless") {
            options.headless = true;
        } else if (a == "--help" || a == "-h") {
            options.help = true;
        } else if (a == "--version") {
            options.version = true;
        } else if (a == "--no-sound") {
            options.noSound = true;
        } else if (a == "--game") {
            if (!value(options.gameDir)) return fail("--game needs a folder");
        } else if (a == "--script") {
            if (!value(options.script)) return fail("--script needs a file");
        } else if (a == "--screenshot") {
            if (!value(options.screenshot)) return fail("--screenshot needs a file");
        } else if (a == "--frames") {
            // The count is checked by ParseCount, so --frames 0 is allowed, while --frames -1,
            // which would mean no limit, is refused.
            if (!value(text) || !ParseCount(text, options.frames)) return fail("--frames needs a count of 0 or more");
        } else if (a.size() > 1 && a[0] == '-') {
            return fail("unknown switch " + a);
        } else if (!options.stageFile.empty()) {
            return fail("only one stage file can be given");
        } else {
            options.stageFile = a;
        }
    }
    return true;
}

std::string FromStartFolder(const std::string& hostPath, const std::string& startFolder) {
    // An empty path and an absolute path (a leading '/') come back unchanged. Any other path is
    // joined to the start folder without normalising: "a.stg4" from "/home/u" gives
    // "/home/u/a.stg4", and "../a" gives "/home/u/../a".
    if (hostPath.empty() || hostPath.front() == '/') return hostPath;
    return startFolder + "/" + hostPath;
}

bool StageFileFound(const std::string& internalPath) {
    // A directory of that name does not count as the file.
    if (platform::FileExists(internalPath) && !platform::IsDirectory(internalPath)) return true;
    std::string newest;
    // Otherwise a numbered file of the name counts. The newest path found is not used here; direct
    // play looks it up again.
    return FindLatestNumbered(newest, internalPath, ExtTable[kExtStage]) != 0;
}

std::string GameFolderOfStageFile(const std::string& hostPath) {
    // end is the position of the slash that ends the folder under test, starting with the stage
    // file's own folder and walking upward, so the file name itself is never compared. The compare
    // matches only a folder named exactly "data". Example "/g/data/s/a.stg4": "s" fails, then
    // "data" between the slashes at 2 and 7 returns "/g". "data/a.stg4" returns ".",
    // "/data/a.stg4" returns "/", and a path with no slash, or no "data" folder, returns empty.
    std::size_t end = hostPath.rfind('/');
    // The end > 0 test stops the walk at a leading '/', since the root has no name to compare.
    while (end != std::string::npos && end > 0) {
        const std::size_t slash = hostPath.rfind('/', end - 1);
        const std::size_t first = slash == std::string::npos ? 0 : slash + 1;
        if (hostPath.compare(first, end - first, "data") == 0) {
            if (slash == std::string::npos) return ".";
            return slash == 0 ? "/" : hostPath.substr(0, slash);
        }
        end = slash;
    }
    return std::string();
}

std::string DefaultGameFolder(bool workingFolderHoldsGame, const std::string& stageGameFolder,
                              const std::string& programFolder, bool sampleExists) {
    // An empty result means the working folder, both when it holds the game and when nothing else
    // is found. The stage file's game is preferred to the sample game. The sample game is used
    // only when the program folder is known and the sample is there.
    if (workingFolderHoldsGame) return std::string();
    if (!stageGameFolder.empty()) return stageGameFolder;
    if (programFolder.empty() || !sampleExists) return std::string();
    return programFolder + "/" + kSampleGameFolder;
}
