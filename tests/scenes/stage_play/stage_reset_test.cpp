/*
 * Tests of ResetStage, which rebuilds a stage attempt from the loaded stage: the block grid and
 * its pitches, the hero and characters with their ids and forces, fresh counters, the seed and key
 * logs of each attempt, the music request, carried items, start triggers and a story's start mode.
 * The fixture's harness fills LoadedStage from kStage, and SetUp copies its settings into
 * PlayStage and takes HeroDef from it before any test resets. Both key logs and the story starts
 * are cleared around each test, so no recording carries over from one test to the next.
 */
#include "scenes/stage_play/stage_reset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/abort.h"
#include "gamedata/global_data.h"
#include "gamedata/project/player_files.h"
#include "platform/random.h"
#include "platform/threads/clock.h"
#include "scenes/stage_play/key_log.h"
#include "shell/input/key_state.h"
#include "shell/loop/game.h"
#include "stage/objects/engine_hooks.h"
#include "support/saved_globals.h"
#include "support/stage/stage_harness.h"
#include "support/temp_dir.h"
#include "support/test_env.h"

namespace {

// 13 blocks wide: W + 19 = 32, six bits, a row pitch of 64 cells.
const std::vector<std::string> kStage = {
    ".............",
    "......a......",
    "..H..........",
    "#############",
};

// Stage options whose hero has cell 1; SetUp asserts that LoadedStage then has a hero to copy into
// HeroDef.
StageOptions WithPlacedHero() {
    StageOptions options;
    options.hero.m_sCell = 1;
    return options;
}

// The test clock starts at 5000, which is the seed the first reset in a test reads (see the
// expectations of 5000 below).
class StageReset : public ::testing::Test {
protected:
    // h is a member, so it has already filled LoadedStage when this runs; PlayStage gets its
    // settings and HeroDef the placed hero from it.
    void SetUp() override {
        SystemData.m_bReplay = 1;
        Game.PlayType = kPlayTypeFree;
        PlayStage.CopySettingsFrom(LoadedStage);
        PlayStage.ClearDefinitions();
        ASSERT_GE(LoadedStage.FindHero(), 0);
        HeroDef = LoadedStage.m_vPlacedCharas[LoadedStage.FindHero()];
        KeyLog.Clear();
        KeyLog2.Clear();
        StoryStart = StoryStartPrev = cStorySave();
    }
    // A reset that triggered a fatal close fails every test here, then the flag and globals are
    // put back for later tests.
    void TearDown() override {
        EXPECT_EQ(AbortFlag.load(), 0) << "no fatal close";
        AbortFlag.store(0);
        SystemData.m_bReplay = 0;
        Game.PlayType = kPlayTypeNewStory;
        KeyLog.Clear();
        KeyLog2.Clear();
    }
    StageHarness h{kStage, WithPlacedHero()};
    platform::TestClock clock{5000};
};

}  // namespace

TEST_F(StageReset, BuildsTheGridTheObjectsAndFreshCounters) {
    cStageState& s = h.State();
    s.m_bLifeCheck = 1;
    s.m_bInShotPass = 1;
    s.m_Wait = PauseRequest{3, 10, 1, 60, 0};
    s.m_vecStageVar[1000] = 9;
    s.m_nEndRequest = EndRequest::Miss;
    s.m_lstPicture.emplace_back();
    LoadedStage.m_nContactLevel = 3;
    LoadedStage.SetHitCheckLevel(4);
    PlayStage.CopySettingsFrom(LoadedStage);

    ResetStage(s, 1, 1);
    // A row pitch of 64 is 1 << 6, so cells are indexed by shifting the row by the pitch shift.
    EXPECT_EQ(s.m_ScrollX.m_nPitchShift, 6);
    EXPECT_EQ(s.m_ScrollX.m_nPitch, 64);
    EXPECT_EQ(s.m_ScrollY.m_nPitch, 4 + 20);
    // Rows 4 + 20 = 24 times 64 columns gives 1536 block definitions.
    EXPECT_EQ(StageBlockDefs.Count(), 24 * 64);
    EXPECT_EQ(h.Cell(5, 3).m_Def.m_sCell, 1);
    ASSERT_EQ(PlayerList.Count(), 1);
    EXPECT_EQ(CharaList.Count(), 1);
    // The hero takes id 0 and character 'a' id 1, so the next free character id is 2.
    EXPECT_EQ(PlayerList[0].m_nId, 0);
    EXPECT_EQ(CharaList.front().m_nId, 1);
    EXPECT_EQ(s.m_nNextCharaId, 2);
    EXPECT_EQ(s.m_vecForce[PlayerList[0].m_nBlockGroup].front(), &PlayerList[0]);

    // Nothing of the attempt before reaches into this one.
    EXPECT_EQ(s.m_bLifeCheck, 0);
    EXPECT_EQ(s.m_bInShotPass, 0);
    EXPECT_EQ(s.m_Wait, PauseRequest{});
    EXPECT_EQ(s.m_nEndRequest, EndRequest::None);
    EXPECT_TRUE(s.m_lstPicture.empty());
    // The write to index 1000 before the reset is gone: the vector keeps 1001 entries but all are
    // fresh.
    EXPECT_EQ(s.m_vecStageVar.Count(), 1001);
    EXPECT_EQ(s.m_vecStageVar[1000], 0);
    EXPECT_EQ(s.m_vecShotPass, (cVector<int>{1, 1, 1, 0}));
    EXPECT_EQ(s.m_nTime, 999);
    EXPECT_EQ(s.m_bNoTimeLimit, 1);
}

TEST_F(StageReset, EachAttemptHasItsSeedAndTheLastOneMovesToTheSecondLog) {
    SavedGlobals kept(StoryData);
    cStageState& s = h.State();
    StoryData.m_nLives = 3;
    ResetStage(s, 1, 1);
    // A first reset (1, 1) takes the clock's 5000 as the seed of both the state and the key log.
    EXPECT_EQ(s.m_nSeed, 5000);
    EXPECT_EQ(KeyLog.m_nSeed, 5000);
    EXPECT_EQ(StoryStart.m_nLives, 3);
    cKeyState keys;
    keys.m_wButtons = 4;
    // Ten frames of the same buttons are counted as one run, which shows below as a count of 10 in
    // the second log.
    for (int i = 0; i < 10; ++i) KeyLog.Record(keys);
    const unsigned firstDraw = (platform::srand(5000), platform::rand());

    clock.Set(7777);
    StoryData.m_nLives = 2;
    // Resetting with second argument 0 keeps the previous attempt: its log (seed 5000, ten frames)
    // moves to KeyLog2 and its story start to StoryStartPrev, while KeyLog restarts under the new
    // seed 7777.
    ResetStage(s, 1, 0);
    EXPECT_EQ(s.m_nSeed, 7777);
    EXPECT_EQ(platform::RandState(), 7777u);
    EXPECT_EQ(KeyLog2.m_nSeed, 5000);
    EXPECT_EQ(KeyLog2.m_vecCountB, (cVector<std::int32_t>{10}));
    EXPECT_TRUE(KeyLog.m_vecValueA.empty());
    EXPECT_EQ(KeyLog.m_nSeed, 7777);
    EXPECT_EQ(StoryStartPrev.m_nLives, 3);
    EXPECT_EQ(StoryStart.m_nLives, 2);

    // Playback takes the seed of the log and plays it from its start.
    Game.PlayType = kPlayTypeReplay;
    // No file is written under this name in this test, so the seed 5000 expected after this reset
    // comes from the log in memory.
    LoadedStage.m_strPath = "missing.rpl4_920";
    KeyLog = KeyLog2;
    KeyLog.m_nCursorB = 1;
    clock.Set(9999);
    ResetStage(s, 0, 0);
    EXPECT_EQ(s.m_nSeed, 5000);
    EXPECT_EQ(KeyLog.m_nCursorB, 0);
    // Reseeding with the log's 5000 makes the first draw repeat the one taken right after
    // srand(5000).
    EXPECT_EQ(static_cast<unsigned>(platform::rand()), firstDraw);
}

TEST_F(StageReset, TheStageMusicIsAskedForOnlyWhenItMustChange) {
    SavedGlobals kept(StoryData);
    struct Case {
        int restart, playing, stage, keep;
        bool asked;
    };
    // For example, restart 1 with music 3 playing and stage music 3 kept gives no request, while
    // stage music 2 against playing 3 does.
    const Case cases[] = {
        {1, 3, 3, 0, true},                        // a fresh start restarts the music
        {1, 3, 3, 1, false},                       // unless the stage keeps music that plays
        {1, 0, 0, 1, true},                        // no music is never kept
        {1, 2, 3, 1, true},  {0, 3, 3, 0, false},  // a retry keeps the same music going
        {0, 2, 3, 0, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StageMusicRequested(c.restart, c.playing, c.stage, c.keep), c.asked)
            << c.restart << c.playing << c.stage << c.keep;
    }
    // A reset asks the window thread for the stage's music and loop flag.
    StoryData.m_nBgm = 1;
    LoadedStage.m_nBgm = 2;
    LoadedStage.m_bBgmKeep = 1;
    PlayStage.CopySettingsFrom(LoadedStage);
    ResetStage(h.State(), 1, 0);
    ASSERT_EQ(h.Music().size(), 1u);
    EXPECT_EQ(h.Music()[0], (StageHarness::MusicRequest{4, 2}));
    EXPECT_EQ(StoryData.m_bBgmLoop, 1);
}

TEST_F(StageReset, AnItemCarriedByACharacterIsNeverPlacedOnItsOwn) {
    cItemDef carried, free;
    carried.m_sCell = 3;
    carried.m_sCellX = 1;
    free.m_sCell = 4;
    free.m_sCellX = 8;
    // Item 0 is handed to every non-player character below, so only item 1 remains for ItemList.
    LoadedStage.m_vPlacedItems = {carried, free};
    for (cCharaDef& def : LoadedStage.m_vPlacedCharas) {
        if (def.m_cOperation != CharaOperation::Player) def.m_nHeldItem = 0;
    }
    ResetStage(h.State(), 1, 1);
    ASSERT_EQ(ItemList.Count(), 1);
    EXPECT_EQ(ItemList.front().m_Def.m_sCell, 4);
    ASSERT_EQ(CharaList.Count(), 1);
    EXPECT_EQ(CharaList.front().m_HeldItem.m_Def.m_sCell, 3);
    // The carried item took the first item id, the free one the next.
    EXPECT_EQ(ItemList.front().m_nId, 1);
    EXPECT_EQ(h.State().m_nNextItemId, 2);
}

namespace {

// Order in which the start-trigger hook ran, -1 for the hero and the column for each other
// character.
std::vector<int> g_started;

// The start triggers as the flow engine would run them: a character whose
// column is 9 vanishes, one in column 11 loses its life.
void StartTriggers(cChara& chara, int kind, cChara*, int) {
    // Only trigger kind 25 is recorded here; other kinds pass through untouched.
    if (kind != 25) return;
    const int column = chara.m_Def.m_sCellX;
    g_started.push_back(chara.m_nCharaKind == 0 ? -1 : column);
    if (column == 9) chara.m_bVanish = 1;
    if (column == 11) chara.m_nLife = 0;
}

}  // namespace

TEST_F(StageReset, StartTriggersRunInOrderAndTakeOutWhoVanishesOrDies) {
    SavedGlobals kept(SystemData);
    // A copy of the placed character that is not the hero, placed again at columns 5, 9, 11 and
    // 12.
    const cCharaDef computer = LoadedStage.m_vPlacedCharas[LoadedStage.FindHero() == 0 ? 1 : 0];
    for (int column : {5, 9, 11, 12}) {
        cCharaDef def = computer;
        def.m_sCellX = static_cast<std::int16_t>(column);
        LoadedStage.m_vPlacedCharas.push_back(def);
    }
    // The real hook is put back after the loop and ResetHooks cleared, so the other tests run with
    // the normal engine.
    auto before = Hooks().startFlowsByTrigger;
    Hooks().startFlowsByTrigger = StartTriggers;
    int killed = 0;
    ResetHooks().killCharaAndEnd = [&](cStageChara& chara) { killed += chara.m_Def.m_sCellX; };
    // Column 12 is not present this frame; the older order starts it too.
    ResetHooks().updatePresence = [] {
        for (cStageChara& chara : CharaList) chara.m_bExists = chara.m_Def.m_sCellX != 12;
    };
    struct Case {
        int compat;
        std::vector<int> started;
        int left;
    };
    // Column 6 is the original 'a'; of the six characters, 9 vanishes and 11 dies, leaving 6, 5
    // and 12, and only the death goes through killCharaAndEnd, so killed sums to 11.
    for (const Case& c : {Case{0, {-1, 6, 5, 9, 11}, 3}, Case{1, {-1, 6, 5, 9, 11, 12}, 3}}) {
        SCOPED_TRACE(c.compat);
        SystemData.m_bCompatStartTriggers = c.compat;
        g_started.clear();
        killed = 0;
        ResetStage(h.State(), 1, 1);
        EXPECT_EQ(g_started, c.started);
        EXPECT_EQ(CharaList.Count(), c.left);
        EXPECT_EQ(killed, 11);
        int grouped = 0;
        for (const auto& group : h.State().m_vecForce) grouped += group.Count();
        // The hero plus each remaining character is counted once over all forces.
        EXPECT_EQ(grouped, 1 + c.left) << "the removed left their force";
    }
    Hooks().startFlowsByTrigger = before;
    ResetHooks() = {};
}

TEST_F(StageReset, PlaybackReadsTheReplayAgainAtEveryFullReset) {
    SavedGlobals kept(StoryData, StoryStart);
    TempDir dir;
    cKeyState keys;
    keys.m_wDirection = 2;
    KeyLog.m_nSeed = 4321;
    for (int i = 0; i < 5; ++i) KeyLog.Record(keys);
    StoryStart.m_nLives = 6;
    // The saved replay holds seed 4321, five frames of one direction and six lives at the story's
    // start.
    ASSERT_EQ(KeyLog.SaveReplayFile("r.rpl4_920", LoadedStage, PlayStage, StoryStart), 1);

    Game.PlayType = kPlayTypeReplay;
    LoadedStage.m_strPath = "r.rpl4_920";
    KeyLog.Clear();
    StoryData.m_nLives = 1;
    // Dropping a placed character shows below that the full reset restores the stage's placements
    // from the replay file, since 'a' is back in CharaList.
    LoadedStage.m_vPlacedCharas.resize(1);  // what play changed
    ResetStage(h.State(), 1, 1);
    EXPECT_EQ(h.State().m_nSeed, 4321);
    EXPECT_EQ(KeyLog.m_vecCountA, (cVector<std::int32_t>{5}));
    EXPECT_EQ(StoryData.m_nLives, 6);
    EXPECT_EQ(CharaList.Count(), 1);
    EXPECT_EQ(AbortFlag.load(), 0);
}

// A stage of a story sets the progress to load at start, so a story saved
// while it is played (a stage's own save, or the auto-save of a clear)
// continues in the stage; the other plays leave the flag as they found it.
TEST_F(StageReset, AStoryStageMarksTheProgressToContinueInIt) {
    // A save and load through slot 0 checks that the start mode set by the reset is also what a
    // saved story keeps.
    SavedGlobals kept(StoryData);
    TestEnv env;
    CreateWorkingFolders();
    struct Case {
        int playType;
        int startMode;
    };
    for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{2, 0}, Case{3, 0}}) {
        SCOPED_TRACE(c.playType);
        Game.PlayType = static_cast<PlayTypeKind>(c.playType);
        StoryData.Reset(0);
        StoryData.m_nNextPart = 4;
        // Play types 0 and 1 set start mode 1 and clear the next part; 2 and 3 leave both as
        // Reset(0) and the test set them.
        ResetStage(h.State(), 0, 1);
        EXPECT_EQ(StoryData.m_nStartMode, c.startMode);
        EXPECT_EQ(StoryData.m_nNextPart, c.startMode ? 0 : 4) << "the next-stage request goes with a story's reset";
        ASSERT_TRUE(StoryData.SaveSlot(0));
        StoryData.Reset(0);
        ASSERT_TRUE(StoryData.LoadSlot(0));
        EXPECT_EQ(StoryData.m_nStartMode, c.startMode) << "the saved story";
    }
    StoryData.Reset(0);
}
