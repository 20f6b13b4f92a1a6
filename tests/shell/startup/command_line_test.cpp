/*
 * Tests the command-line parser and the helpers that decide which game folder and stage file the
 * player uses. The parser is checked on switches, values and errors; DefaultGameFolder on its
 * order of preference; GameFolderOfStageFile on its search for a data folder; FromStartFolder on
 * relative paths; StageFileFound on numbered stage files; and HelpText on its option lines.
 */
#include "shell/startup/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/temp_dir.h"

// A frames value of -1 means no --frames was given, and an empty stage means no stage file was
// named.
struct ParseCase {
    std::vector<std::string> args;
    bool ok;
    long long frames;
    bool headless;
    std::string stage;
};

// --frames needs a whole, non-negative number after it; an unknown switch or a second bare
// argument fails.
TEST(CommandLine, SwitchesValuesAndErrors) {
    const ParseCase cases[] = {
        {{}, true, -1, false, ""},
        {{"--headless", "--frames", "120", "--screenshot", "a.png"}, true, 120, true, ""},
        {{"--test-play", "stage.stg4_001"}, true, -1, false, "stage.stg4_001"},
        {{"--frames"}, false, -1, false, ""},
        {{"--frames", "-3"}, false, -1, false, ""},
        {{"--frames", "12x"}, false, -1, false, ""},
        {{"--bogus"}, false, -1, false, ""},
        {{"--help"}, true, -1, false, ""},
        {{"--version"}, true, -1, false, ""},
        {{"a", "b"}, false, -1, false, "a"},
    };
    for (const auto& c : cases) {
        PlayerOptions o;
        std::string error;
        bool ok = ParseCommandLine(c.args, o, &error);
        // Failures are labelled with the first argument, or with (none) for an empty command line.
        std::string label = c.args.empty() ? "(none)" : c.args[0];
        EXPECT_EQ(ok, c.ok) << label;
        // The error text must be filled exactly when parsing fails.
        EXPECT_EQ(ok, error.empty()) << label;
        // Fields are not checked after a failure, so the stage a in the last row is never
        // compared.
        if (!ok) continue;
        EXPECT_EQ(o.frames, c.frames) << label;
        EXPECT_EQ(o.headless, c.headless) << label;
        EXPECT_EQ(o.stageFile, c.stage) << label;
        // help and version are set only when that switch is the whole command line.
        EXPECT_EQ(o.help, c.args == std::vector<std::string>{"--help"}) << label;
        EXPECT_EQ(o.version, c.args == std::vector<std::string>{"--version"}) << label;
    }
}

// Without --game the player plays the game of the working folder, else the
// game the stage file named lies in, else the sample game installed beside
// it.
TEST(CommandLine, DefaultGameFolderPrefersTheWorkingFolderThenTheStagesGameThenTheSample) {
    struct Case {
        bool here;
        const char* stageGame;
        const char* program;
        bool sample;
        const char* expected;
    };
    // The working folder wins even when the stage names a game; without it the stage's game comes
    // next, then program/sample_game. No sample, or no program folder, gives an empty result.
    const Case cases[] = {
        {true, "", "/opt/player", true, ""},
        {true, "/home/me/mygame", "/opt/player", true, ""},
        {false, "/home/me/mygame", "/opt/player", true, "/home/me/mygame"},
        {false, "", "/opt/player", true, "/opt/player/sample_game"},
        {false, "", "/opt/player", false, ""},
        {false, "", "", true, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DefaultGameFolder(c.here, c.stageGame, c.program, c.sample), c.expected)
            << c.here << " " << c.stageGame << " " << c.program;
    }
}

// The lowest folder named data decides: /home/me/data/mygame/data/stg4 gives /home/me/data/mygame.
// A relative data path gives ".", and mydata does not count as data.
TEST(CommandLine, AStageFilesGameHoldsTheNearestDataFolderAboveIt) {
    const std::pair<const char*, const char*> cases[] = {
        {"/home/me/mygame/data/stg4/x.stg4", "/home/me/mygame"},
        {"/home/me/mygame/data/x.stg4", "/home/me/mygame"},
        {"/home/me/data/mygame/data/stg4/x.stg4", "/home/me/data/mygame"},
        {"/data/stg4/x.stg4", "/"},
        {"data/stg4/x.stg4", "."},
        {"/home/me/stages/x.stg4", ""},
        {"/home/me/mydata/stg4/x.stg4", ""},
        {"/home/me/stages/data", ""},  // a file named data is no folder
        {"x.stg4", ""},
        {"", ""},
    };
    for (const auto& [stage, game] : cases) EXPECT_EQ(GameFolderOfStageFile(stage), game) << stage;
}

// Files named on the command line are where the user stands.
TEST(CommandLine, RelativeFilesAreTakenFromTheStartFolder) {
    EXPECT_EQ(FromStartFolder("data/stg4/a.stg4", "/home/me"), "/home/me/data/stg4/a.stg4");
    EXPECT_EQ(FromStartFolder("/games/a.stg4", "/home/me"), "/games/a.stg4");
    EXPECT_EQ(FromStartFolder("", "/home/me"), "") << "nothing named stays nothing";
}

// A stage file is there as itself or as a numbered file of its name; a
// folder or a name with no file is not.
TEST(CommandLine, AStageFileIsFoundAsItselfOrNumbered) {
    // Only stage files numbered _003 exist, yet numbered.stg4 and numbered.stg4_001 are both
    // found, while a folder named like a stage file is not.
    TempDir dir;
    dir.WriteHostFile("stg4/plain.stg4", "x");
    dir.WriteHostFile("stg4/numbered.stg4_003", "x");
    dir.WriteHostFile("stg4/folder.stg4/inside", "x");
    const struct {
        const char* path;
        bool found;
    } cases[] = {
        {"stg4\\plain.stg4", true},      {"stg4\\numbered.stg4", true}, {"stg4\\numbered.stg4_001", true},
        {"stg4\\missing.stg4", false},   {"stg4\\folder.stg4", false},  {"stg4", false},
        {"other\\numbered.stg4", false},
    };
    for (const auto& c : cases) EXPECT_EQ(StageFileFound(c.path), c.found) << c.path;
}

// rfind from position 0 checks that the help begins with the usage line. Each option must then
// start a line after two spaces and be followed by a space.
TEST(CommandLine, HelpGivesEveryOptionOfTheUsageLineALine) {
    const std::string help = HelpText();
    ASSERT_EQ(help.rfind(kUsageLine, 0), 0u);
    for (const char* option : {"--game DIR", "--test-play", "--headless", "--script FILE", "--frames N",
                               "--screenshot FILE", "--no-sound", "-h, --help", "--version", "STAGEFILE"}) {
        EXPECT_NE(help.find(std::string("\n  ") + option + " "), std::string::npos) << option;
    }
}
