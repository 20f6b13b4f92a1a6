/*
 * Tests replay files: the run-length key log in memory, the file that joins a stage, that log and
 * a progress record, and how damaged or misplaced replay files are refused. Fixtures write each
 * part by hand with ByteBuilder. Load writes those bytes to the test directory and reads them into
 * the global KeyLog, LoadedStage, PlayStage and StoryData. The tests then check either the loaded
 * values or that nothing changed. One test compares a saved file byte for byte with a golden file
 * and a fuzz seed, and then reads it back.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "foundation/abort.h"
#include "gamedata/fixtures/record_io.h"
#include "gamedata/fixtures/stage_fixtures.h"
#include "gamedata/fixtures/story_fixture.h"
#include "gamedata/global_data.h"
#include "platform/dialogs/message_box.h"
#include "scenes/stage_play/key_log.h"
#include "scenes/title/title_scene.h"
#include "shell/input/key_state.h"
#include "support/saved_globals.h"
#include "support/test_env.h"

namespace {

// A key log's part of a replay file, written out by hand.
struct KeyLogFixture {
    // Defaults match what RecordFrames produces for the runs {3,2,1},{67,2,0},{2,0,1}: directions
    // 2 then 0 over 70 and 2 frames, and buttons 1, 0, 1 over 3, 67 and 2 frames.
    std::int32_t seed = 4242;
    std::vector<std::int16_t> valueA = {2, 0}, valueB = {1, 0, 1};
    std::vector<std::int32_t> countA = {70, 2}, countB = {3, 67, 2};

    ByteBuilder Bytes() const {
        ByteBuilder b;
        // The leading 1 is the seed record's member count, which the damaged-file test raises to
        // 2. Values and run lengths then follow as four count-prefixed arrays, so valueA's count
        // sits 12 bytes into this part.
        b.I32(1).I32(seed).I32(0);
        b.I32(static_cast<std::int32_t>(valueA.size()));
        for (auto v : valueA) b.I16(v);
        b.I32(static_cast<std::int32_t>(valueB.size()));
        for (auto v : valueB) b.I16(v);
        b.I32(static_cast<std::int32_t>(countA.size()));
        for (auto v : countA) b.I32(v);
        b.I32(static_cast<std::int32_t>(countB.size()));
        for (auto v : countB) b.I32(v);
        return b;
    }
};

// Where two byte strings first differ, for a readable failure.
std::string FirstDifference(const std::string& got, const std::string& want) {
    // i stops at the first mismatch or at the shorter length, so a prefix counts as a difference
    // at its own length.
    std::size_t i = 0;
    while (i < got.size() && i < want.size() && got[i] == want[i]) ++i;
    // "equal" needs the same length as well as the same bytes, which lets EXPECT_EQ against
    // "equal" cover both.
    if (i == got.size() && i == want.size()) return "equal";
    return "differ at byte " + std::to_string(i) + " of " + std::to_string(got.size()) + " (expected " +
           std::to_string(want.size()) + ")";
}

StageFixture SmallStage(int version) {
    StageFixture s;
    // With the sub-step values that hit-check level 10 derives.
    s.settings = {{"m_nWidth", 20},      {"m_nHeight", 15},      {"m_nHitCheckLevel", 10}, {"m_nFps", 60},
                  {"m_nBgm", 2},         {"m_nSubSteps", 10},    {"m_dSubSteps", 10.0},    {"m_dSubStepsSq", 100.0},
                  {"m_dMaxSpeed", 60.0}, {"m_dMaxSpeedStep", 6}, {"m_nSubStepsX8", 80}};
    s.title = "replay stage";
    s.ranking = {1, 1, 0, 1, 1};
    s.paletteBlocks = s.paletteCharas = s.paletteItems = {DefFixture{}, DefFixture{}};
    DefFixture block;
    block.cellX = 3;
    block.cellY = 14;
    block.fields = {{"m_sCell", 4}};
    s.placedBlocks = {block};
    s.placedCharas = {HeroFixture()};
    s.layers = {};
    s.names = {"a"};
    // Only version 173 and later stages carry the end code, which matches the version 172 cut-off
    // for the progress record in ReplayBytes.
    s.endCode = version >= 173;
    return s;
}

// The replay file of SmallStage, the key log and a progress record as each
// version wrote them (the header included).
ByteBuilder ReplayBytes(int version, const KeyLogFixture& log, const StoryFileFixture& story) {
    // StageFileBytes starts with the version word, so this builder is the file's header followed
    // by the stage.
    ByteBuilder b = StageFileBytes(version, SmallStage(version));
    b.Append(log.Bytes());
    // The progress record's first four bytes are dropped because the replay's own header already
    // gives the version. Version 172 and older files end after the log.
    if (version > 172) b.Bytes(story.Bytes().Str().substr(4));
    return b;
}

class Replay : public GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        // Both logs and all three progress records start empty, because the tests load into these
        // globals and compare against them.
        KeyLog.Clear();
        KeyLog2.Clear();
        StoryData = cStorySave();
        StoryStart = cStorySave();
        StoryStartPrev = cStorySave();
    }
    void TearDown() override {
        KeyLog.Clear();
        KeyLog2.Clear();
        GameDataTest::TearDown();
    }
    int Load(const ByteBuilder& file) {
        // Always uses the same file name, so each call overwrites the previous case's file.
        env.Dir().WriteHostFile("r.rpl4_920", file.Str());
        return KeyLog.LoadReplayFile("r.rpl4_920", LoadedStage, PlayStage, StoryData);
    }
    TestEnv env;
};

// Records frames of (direction, buttons) into a log.
void RecordFrames(cKeyLog& log, std::initializer_list<std::array<int, 3>> runs) {
    // A single cKeyState is reused, so each run overwrites both words before its frames are
    // recorded.
    cKeyState keys;
    for (const auto& [frames, direction, buttons] : runs) {
        keys.m_wDirection = static_cast<std::uint16_t>(direction);
        keys.m_wButtons = static_cast<std::uint16_t>(buttons);
        for (int i = 0; i < frames; ++i) log.Record(keys);
    }
}

}  // namespace

TEST_F(Replay, RecordingCodesEachWordInItsOwnRuns) {
    cKeyLog log;
    // 70 frames of the same direction are one run, while the buttons change
    // three times within them.
    RecordFrames(log, {{3, 2, 1}, {67, 2, 0}, {2, 0, 1}});
    // Direction stays 2 through the first 70 frames, so stream A has one run there even though
    // stream B breaks at 3 and again at 70.
    EXPECT_EQ(log.m_vecValueA, (cVector<std::int16_t>{2, 0}));
    EXPECT_EQ(log.m_vecCountA, (cVector<std::int32_t>{70, 2}));
    EXPECT_EQ(log.m_vecValueB, (cVector<std::int16_t>{1, 0, 1}));
    EXPECT_EQ(log.m_vecCountB, (cVector<std::int32_t>{3, 67, 2}));

    // Playback gives the recorded words frame by frame, then reports the end
    // without touching the input record.
    cKeyState keys;
    std::vector<std::pair<int, int>> played;
    while (log.Play(keys) == 0) played.emplace_back(keys.m_wDirection, keys.m_wButtons);
    ASSERT_EQ(played.size(), 72u);
    EXPECT_EQ(played[2], std::make_pair(2, 1));
    // Frame index 3 is where the buttons' first run of 3 ends. Index 70 is where direction 2's run
    // of 70 ends.
    EXPECT_EQ(played[3], std::make_pair(2, 0));
    EXPECT_EQ(played[69], std::make_pair(2, 0));
    EXPECT_EQ(played[70], std::make_pair(0, 1));
    // A marker value shows that the Play call which reports the end leaves keys untouched.
    keys.m_wDirection = 9;
    EXPECT_EQ(log.Play(keys), 1);
    EXPECT_EQ(keys.m_wDirection, 9);

    // Copies and resets take the streams, never the playback position.
    cKeyLog copy;
    copy = log;
    // log was played to its end, yet the copy's cursor is 0, so assignment copies the streams and
    // not the position.
    EXPECT_EQ(copy.m_nCursorA, 0);
    EXPECT_EQ(copy.m_vecCountB, log.m_vecCountB);
    log.Clear();
    EXPECT_TRUE(log.m_vecValueA.empty() && log.m_vecCountB.empty());
    // Clear resets both cursors and both run counters, checked here by their sum.
    EXPECT_EQ(log.m_nCursorA + log.m_nCursorB + log.m_nRunA + log.m_nRunB, 0);
}

TEST_F(Replay, PlaybackEndsWithTheShorterStream) {
    cKeyLog log;
    // Stream A lasts 5 frames and stream B lasts 3, so playback stops after 3 frames.
    log.m_vecValueA = {1};
    log.m_vecCountA = {5};
    log.m_vecValueB = {4};
    log.m_vecCountB = {3};
    cKeyState keys;
    int frames = 0;
    while (log.Play(keys) == 0) ++frames;
    EXPECT_EQ(frames, 3);
}

TEST_F(Replay, TheFileIsTheStageTheLogAndTheProgressByteForByte) {
    // Restores StoryStart when the test ends, since the test changes its lives and stage.
    SavedGlobals kept(StoryStart);
    // Allows the stage's BGM value of 2 to pass the load check.
    SetTableSize(DbTable::Bgm, 5);
    const KeyLogFixture logFixture;
    ASSERT_TRUE(LoadBytes(LoadedStage, kDataVersion,
                          ByteBuilder().Bytes(StageFileBytes(kDataVersion, SmallStage(kDataVersion)).Str().substr(4))));
    PlayStage.CopySettingsFrom(LoadedStage);
    PlayStage.ClearDefinitions();
    StoryStart.m_nLives = 7;
    StoryStart.m_strStage = "data\\stg4\\replay.";
    KeyLog.m_nSeed = logFixture.seed;
    RecordFrames(KeyLog, {{3, 2, 1}, {67, 2, 0}, {2, 0, 1}});

    // Writes to the test directory. Returns 1 on success.
    ASSERT_EQ(KeyLog.SaveReplayFile("golden.rpl4_920", LoadedStage, PlayStage, StoryStart), 1);
    const std::string written = env.Dir().ReadHostFile("golden.rpl4_920");
    const std::string goldenPath = std::string(SCENES_GOLDEN_DIR) + "/replay_920.rpl4_920";
    // With PLAYER_WRITE_GOLDENS set, the golden file is overwritten with this output before the
    // comparison, so that run regenerates it and does not test it.
    if (std::getenv("PLAYER_WRITE_GOLDENS")) { std::ofstream(goldenPath, std::ios::binary) << written; }
    std::ifstream golden(goldenPath, std::ios::binary);
    ASSERT_TRUE(golden) << goldenPath;
    EXPECT_EQ(FirstDifference(written, std::string(std::istreambuf_iterator<char>(golden), {})), "equal");
    // The replay reader's fuzz seed is this same file.
    const std::string seedPath = std::string(FUZZ_CORPUS_DIR) + "/replay_read/replay_920";
    // The same switch refreshes the fuzz corpus seed, keeping it identical to the golden file.
    if (std::getenv("PLAYER_WRITE_GOLDENS")) { std::ofstream(seedPath, std::ios::binary) << written; }
    std::ifstream seed(seedPath, std::ios::binary);
    ASSERT_TRUE(seed) << seedPath;
    EXPECT_EQ(FirstDifference(written, std::string(std::istreambuf_iterator<char>(seed), {})), "equal");

    // The parts: the header, the stage as a stage file stores it (settings
    // of the settings stage, objects of the played one), the log as written
    // out by hand, then the progress record.
    cDataFile stagePart("mem", cDataFile::Mode::Write);
    LoadedStage.SaveToReplay(stagePart, PlayStage);
    // The stage part follows the 4-byte version header, and its last 4 bytes are the stage end
    // code checked below.
    const std::size_t stageEnd = 4 + stagePart.Bytes().size();
    const std::string logPart = logFixture.Bytes().Str();
    const auto progress = SaveBytes(StoryStart);
    // The sizes must add up exactly, so no bytes come between or after the three parts.
    ASSERT_EQ(written.size(), stageEnd + logPart.size() + progress.size());
    EXPECT_EQ(written.substr(0, 4), ByteBuilder().I32(kDataVersion).Str());
    EXPECT_EQ(written.substr(stageEnd - 4, 4), ByteBuilder().I32(kStageEndCode).Str());
    EXPECT_EQ(written.substr(stageEnd, logPart.size()), logPart);
    EXPECT_EQ(written.substr(stageEnd + logPart.size()), std::string(progress.begin(), progress.end()));

    // What was written plays back as it was recorded.
    cKeyLog recorded = KeyLog;
    KeyLog.Clear();
    // Resets the stage so that the hero found afterwards must come from the file.
    LoadedStage = cStageData();
    ASSERT_EQ(KeyLog.LoadReplayFile("golden.rpl4_920", LoadedStage, PlayStage, StoryData), 1);
    EXPECT_EQ(KeyLog.m_nSeed, logFixture.seed);
    EXPECT_EQ(KeyLog.m_vecCountB, recorded.m_vecCountB);
    EXPECT_EQ(StoryData.m_nLives, 7);
    EXPECT_EQ(LoadedStage.FindHero(), 0);
}

TEST_F(Replay, EveryVersionLoadsItsStageLogAndProgress) {
    // Restores StoryData after the loop, which writes to it in every case.
    SavedGlobals kept(StoryData);
    struct Case {
        int version;
        bool progress;
    };
    // Version 172 has no progress record. Version 777 and the current version carry one.
    for (const Case c : {Case{172, false}, Case{777, true}, Case{kDataVersion, true}}) {
        SCOPED_TRACE(c.version);
        StoryFileFixture story;
        story.version = c.version;
        // These two members come back as lives 6 and score 1200, as the expectations below show.
        story.members = {{13, 6}, {15, 1200}};
        StoryData = cStorySave();
        StoryData.m_nLives = 99;
        // Stale playback position and placed characters are set, so the checks below prove that a
        // load resets them.
        KeyLog.m_nCursorA = 1;
        KeyLog.m_nRunB = 2;
        PlayStage.m_vPlacedCharas.resize(1);

        ASSERT_EQ(Load(ReplayBytes(c.version, KeyLogFixture{}, story)), 1);
        EXPECT_EQ(FileVersion, c.version);
        EXPECT_EQ(LoadedStage.m_strTitle, "replay stage");
        EXPECT_EQ(LoadedStage.m_vPlacedBlocks.Count(), 1);
        EXPECT_EQ(LoadedStage.FindHero(), 0);
        // The settings stage takes the settings and none of the objects.
        EXPECT_EQ(PlayStage.m_nWidth, 20);
        EXPECT_EQ(PlayStage.m_strTitle, "replay stage");
        EXPECT_TRUE(PlayStage.m_vPlacedCharas.empty());
        EXPECT_EQ(KeyLog.m_nSeed, 4242);
        EXPECT_EQ(KeyLog.m_vecValueB, (cVector<std::int16_t>{1, 0, 1}));
        EXPECT_EQ(KeyLog.m_nCursorA + KeyLog.m_nRunB, 0);
        // Without a progress record the live progress stays as it was.
        EXPECT_EQ(StoryData.m_nLives, c.progress ? 6 : 99);
        EXPECT_EQ(StoryData.m_nScore, c.progress ? 1200 : 0);
    }
}

TEST_F(Replay, DamagedFilesAreRefusedAndChangeNothing) {
    // Restores StoryData after the cases, since each case sets its lives.
    SavedGlobals kept(StoryData);
    const StoryFileFixture story;
    const ByteBuilder good = ReplayBytes(kDataVersion, KeyLogFixture{}, story);
    // This size includes the 4-byte header, so stageEnd is an offset within the whole file and
    // sits just past the stage end code.
    const std::size_t stageEnd = StageFileBytes(kDataVersion, SmallStage(kDataVersion)).Size();
    const std::size_t logEnd = stageEnd + KeyLogFixture{}.Bytes().Size();
    // Builds a whole replay whose hand-written log has one change, leaving the stage and progress
    // parts intact.
    auto withLog = [&](const std::function<void(KeyLogFixture&)>& change) {
        KeyLogFixture log;
        change(log);
        return ReplayBytes(kDataVersion, log, story);
    };
    // Overwrites 4 bytes of the good file in native byte order, the same order the int32 fields
    // are checked in elsewhere.
    auto patched = [&](std::size_t at, std::int32_t value) {
        std::string bytes = good.Str();
        std::memcpy(bytes.data() + at, &value, 4);
        return ByteBuilder().Bytes(bytes);
    };
    struct Case {
        const char* name;
        ByteBuilder file;
        const char* reason;
    };
    // Each case pairs a damaged file with text that the report must gain. Truncations and
    // impossible counts share one reason string; the structural checks have their own.
    const std::vector<Case> cases = {
        {"cut in the stage", ByteBuilder().Bytes(good.Truncated(stageEnd / 2)), "読み込みを中止"},
        {"cut in the log", ByteBuilder().Bytes(good.Truncated(stageEnd + 20)), "読み込みを中止"},
        {"cut in the progress", ByteBuilder().Bytes(good.Truncated(logEnd + 30)), "読み込みを中止"},
        {"bad end code", patched(stageEnd - 4, 123456788), "bad end code"},
        {"empty direction stream", withLog([](KeyLogFixture& l) { l.valueA.clear(); }), "empty key stream"},
        {"empty run lengths", withLog([](KeyLogFixture& l) { l.countB.clear(); }), "empty key stream"},
        {"negative count", patched(stageEnd + 12, -1), "読み込みを中止"},
        {"count past the end", patched(stageEnd + 12, 0x7fffffff), "読み込みを中止"},
        {"more values than runs", withLog([](KeyLogFixture& l) { l.valueB.push_back(8); }), "lengths differ"},
        {"a run of no frames", withLog([](KeyLogFixture& l) {
             // Keeps the value count equal to the run count, so only the zero-length run is at
             // fault.
             l.countA = {70, 0};
         }),
         "no frames"},
        {"a negative run", withLog([](KeyLogFixture& l) {
             l.countB = {3, -67, 2};
         }),
         "no frames"},
        {"streams of different length", withLog([](KeyLogFixture& l) {
             // Stream A now totals 73 frames against stream B's 72.
             l.countA = {70, 3};
         }),
         "different length"},
        {"seed record with more members", patched(stageEnd, 2), "member count"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the same marked state, so a failed load can be checked for leaving
        // all of it unchanged.
        LoadedStage = cStageData();
        LoadedStage.m_strTitle = "playing";
        PlayStage = LoadedStage;
        KeyLog.Clear();
        RecordFrames(KeyLog, {{5, 1, 0}});
        StoryData.m_nLives = 3;
        // Only the report text added after this point is searched for the reason.
        const std::size_t reported = env.Report().size();
        EXPECT_EQ(Load(c.file), 0);
        EXPECT_EQ(LoadedStage.m_strTitle, "playing");
        EXPECT_EQ(PlayStage.m_strTitle, "playing");
        EXPECT_EQ(KeyLog.m_vecCountA, (cVector<std::int32_t>{5}));
        EXPECT_EQ(StoryData.m_nLives, 3);
        const std::string line = env.Report().substr(reported);
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;
    }
    // A file of a newer version is refused before anything is read.
    std::string newer = good.Str();
    const std::int32_t next = kDataVersion + 1;
    std::memcpy(newer.data(), &next, 4);
    EXPECT_EQ(Load(ByteBuilder().Bytes(newer)), 0);
    EXPECT_EQ(LoadedStage.m_strTitle, "playing");
    // The whole good file still loads after all of these.
    EXPECT_EQ(Load(good), 1);
}

// The stage-open dialog lists replays too; one picked there is no stage file
// and the stage loader refuses it, in the report and in a box, keeping the
// stage that was there.
TEST_F(Replay, OnePickedAsAStageIsRefusedAndTheStageStays) {
    // The file gets an extension that the stage loader still accepts as a path, with a valid
    // replay inside.
    env.Dir().WriteHostFile("data/stg4/run.rpl4_920", ReplayBytes(kDataVersion, KeyLogFixture{}, {}).Str());
    LoadedStage = cStageData();
    LoadedStage.m_strTitle = "playing";
    const std::size_t reported = env.Report().size();
    // The game asks for a backslash path while the host file uses slashes; the refusal text shows
    // it with slashes.
    EXPECT_EQ(PlayFreeStageFile("data\\stg4\\run.rpl4_920", 0), 0);
    EXPECT_EQ(LoadedStage.m_strTitle, "playing");
    EXPECT_EQ(AbortFlag.load(), 0) << "a refused pick closes nothing here";
    const char* const refusal = "ステージファイル data/stg4/run.rpl4_920 が破損しています！";
    const auto boxes = platform::RecordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, refusal);
    EXPECT_NE(env.Report().find(refusal, reported), std::string::npos) << env.Report();
}
