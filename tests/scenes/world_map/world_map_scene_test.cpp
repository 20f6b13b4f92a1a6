/*
 * Tests for the world map scene and its menu scene (cSceneMenu2), driven frame by frame through
 * the SceneTest fixture's Frame and RunTo with key bits. WorldMapSceneTest builds a small map in
 * the WorldMap and StoryData globals in SetUp and resets both in TearDown. The tests cover cell
 * index clamping, choosing a stage link by its conditions, blocked steps, the stage prompt,
 * starting and returning from a stage, auto-save, and how the scene acts when the game's end
 * arrives while a stage loads. MapMenuTest adds a helper that drives the menu's save to a chosen
 * slot row. While walking, the top of CursorStack holds the hero's column and row; in prompts and
 * menus it holds the selected row.
 */
#include "scenes/world_map/world_map_scene.h"

#include <algorithm>
#include <optional>
#include "../menu/held_arrow.h"
#include "../menu/scene_fixture.h"

#include "foundation/paths.h"
#include "gamedata/story/save_slots.h"
#include "platform/windows/main_window_post.h"
#include "scenes/menu/menu_pictures.h"
#include "scenes/world_map/map_menu_scene.h"
#include "support/saved_globals.h"
#include "support/stage_load_end.h"

namespace {

using namespace KeyBit;

// The title is set to "t" so it is never empty. Per the map comment below, kind 2 makes a blocking
// point and kind 0 a stage point. clearFlag indexes StoryData.m_vMapPoint, which marks the stage
// cleared.
cStageLink Link(int kind, int clearFlag, const std::string& stage) {
    cStageLink l;
    l.m_nKind = kind;
    l.m_nClearFlag = clearFlag;
    l.m_strStage = stage;
    l.m_strTitle = "t";
    return l;
}

// Points are appended in call order to the global map.
void AddPoint(int x, int y, std::vector<cStageLink> links) {
    cWorldPoint p;
    p.m_nX = x;
    p.m_nY = y;
    p.m_vLink.assign(links.begin(), links.end());
    WorldMap.m_vPoint.push_back(p);
}

// A 10 x 8 map: chip 1 blocks. The hero starts on (2, 2); (1, 2) is a
// blocked chip, (3, 2) a blocking point, (2, 3) a stage point of a stage
// that is not there, (2, 1) a stage point of the sample game's first stage.
class WorldMapSceneTest : public SceneTest {
protected:
    // SetSize comes before the cell write so that WorldCellIndex(1, 2) falls inside the grid.
    // m_vChip gets two entries so that chip 1 exists to be marked blocked.
    void SetUp() override {
        SceneTest::SetUp();
        WorldMap.SetDefaults();
        WorldMap.SetSize(10, 8);
        WorldMap.m_vChip.resize(2);
        WorldMap.m_vChip[1].m_bBlocked = 1;
        WorldMap.m_vCell[WorldCellIndex(1, 2)] = 1;
        WorldMap.m_vPoint.clear();
        AddPoint(3, 2, {Link(2, 0, "")});
        AddPoint(2, 3, {Link(0, 10, "data\\stg4\\none.stg4")});
        AddPoint(2, 1, {Link(0, 11, "data\\stg4\\w1-1.stg4")});
        StoryData.Reset(0);
        StoryData.m_nMapX = 2;
        StoryData.m_nMapY = 2;
        // Three lives; a started stage carries four (see the stage-start test).
        StoryData.m_nLives = 3;
        Game.GameKind = 0;
        Game.CurrentScene = Game.RequestedScene = kSceneWorldMap;
    }
    void TearDown() override {
        WorldMap.SetDefaults();
        StoryData.Reset(0);
        SceneTest::TearDown();
    }
    // Drops the sounds of the opening frames, so a later TakeSounds holds only the test's own
    // steps.
    void Walk(cSceneWorldMap& map) {
        ASSERT_TRUE(RunTo(map, cSceneWorldMap::kStateWalk));
        TakeSounds();
    }
    // Returns -1 when the cursor stack is empty.
    int HeroColumn() { return CursorStack.Depth() ? CursorStack.Top().column : -1; }
    // Substring search over every box recorded so far.
    bool AnyBoxSaying(const char* text) {
        for (const auto& box : platform::RecordedMessageBoxes()) {
            if (box.text.find(text) != std::string::npos) return true;
        }
        return false;
    }
};

TEST_F(WorldMapSceneTest, CellIndexClampsColumnAndRow) {
    const int s = WorldMap.m_nPitchShift;
    struct Case {
        int column, row, index;
    };
    // Index is column + (row << pitch shift), with the column clamped to 0..9 and the row to 0..7.
    // For example, (15, 2) gives 9 + (2 << s) and (3, 50) gives 3 + (7 << s).
    for (const Case& c : {Case{3, 2, 3 + (2 << s)}, Case{-4, 2, 2 << s}, Case{15, 2, 9 + (2 << s)}, Case{3, -1, 3},
                          Case{-1, -5, 0}, Case{3, 50, 3 + (7 << s)}}) {
        EXPECT_EQ(WorldCellIndex(c.column, c.row), c.index) << c.column << "," << c.row;
    }
}

TEST_F(WorldMapSceneTest, TheFirstLinkWhoseConditionsHoldIsActive) {
    SavedGlobals kept(StoryData);
    // Flag 3 is off, variable 7 holds 10 and the cleared score is 50; the case conditions test
    // against these values.
    StoryData.m_vMapPoint[3] = 0;
    StoryData.m_vVar[7] = 10;
    StoryData.m_nClearedScore = 50;
    struct Case {
        const char* what;
        int needFlag, variable, op, value, minScore;
        bool active;
    };
    const Case cases[] = {
        {"no conditions", 0, 0, 0, 0, 0, true},
        {"needs flag 3, which is 0", 3, 0, 0, 0, 0, false},
        {"variable 7 == 10", 0, 7, 0, 10, 0, true},
        {"variable 7 > 10", 0, 7, 4, 10, 0, false},
        {"divisible by 0 passes", 0, 7, 6, 0, 0, true},
        {"not divisible by 0 fails", 0, 7, 7, 0, 0, false},
        {"not divisible by 3", 0, 7, 7, 3, 0, true},
        {"total score 50 reaches 50", 0, 0, 0, 0, 50, true},
        {"total score 50 misses 51", 0, 0, 0, 0, 51, false},
        {"an operator past 7", 0, 7, 8, 10, 0, false},
    };
    for (const Case& c : cases) {
        cStageLink first = Link(0, 1, "a");
        first.m_nNeedFlag = c.needFlag;
        first.m_nVariable = c.variable;
        first.m_nOp = c.op;
        first.m_nCompare = c.value;
        first.m_nMinScore = c.minScore;
        cWorldPoint point;
        // The conditioned link comes first and a fallback link with no conditions second, so the
        // stage name shows whether the first link was chosen.
        point.m_vLink.assign({first, Link(2, 0, "fallback")});
        const cStageLink* link = cSceneWorldMap::ActiveLink(&point);
        ASSERT_NE(link, nullptr) << c.what;
        EXPECT_EQ(link->m_strStage, c.active ? "a" : "fallback") << c.what;
    }
    // With no point there is no link.
    EXPECT_EQ(cSceneWorldMap::ActiveLink(nullptr), nullptr);
}

TEST_F(WorldMapSceneTest, StepsIntoBlockedCellsAreRefusedButTurnTheHero) {
    SavedGlobals kept(StoryData);
    cSceneWorldMap map;
    Walk(map);
    // (1, 2) holds the blocked chip: the step is refused, but the hero still turns left.
    Frame(map, Left);
    EXPECT_EQ(HeroColumn(), 2) << "blocked chip";
    EXPECT_EQ(map.Facing(), cSceneWorldMap::kFacingLeft);
    Frame(map, Right);
    EXPECT_EQ(HeroColumn(), 2) << "blocking point";
    EXPECT_EQ(map.Facing(), cSceneWorldMap::kFacingRight);
    // With two arrows held, left is tried first; its refusal also cancels the up step for this
    // frame, so the row stays 2.
    Frame(map, Up | Left);
    EXPECT_EQ(HeroColumn(), 2) << "left goes first and is refused";
    EXPECT_EQ(CursorStack.Top().row, 2);
    // Flag 10 is the clear flag of the (2, 3) point, so it is passed without a prompt and two
    // downs reach row 4.
    StoryData.m_vMapPoint[10] = 1;  // (2, 3) cleared: walked over
    Frame(map, Down);
    Frame(map, Down);
    EXPECT_EQ(CursorStack.Top().row, 4);
    // The expected view is the hero's column minus 9 and row minus 7: (2, 4) gives -7 and -3.
    EXPECT_EQ(map.ViewColumn(), 2 - 9);
    EXPECT_EQ(map.ViewRow(), 4 - 7);
    EXPECT_EQ(map.State(), cSceneWorldMap::kStateWalk);
}

TEST_F(WorldMapSceneTest, DecliningAnUnclearedStageStepsBack) {
    cSceneWorldMap map;
    Walk(map);
    // Stepping onto the uncleared (2, 3) stage opens the prompt.
    Frame(map, Down);
    EXPECT_EQ(map.State(), cSceneWorldMap::kStatePrompt) << "no standing on an uncleared stage unasked";
    Frame(map);
    EXPECT_TRUE(AnyBoxSaying("none.stg4")) << "the stage that cannot be read is named";
    EXPECT_EQ(CursorStack.Top().row, 1) << "the prompt opens on no";
    Frame(map, Up);
    // Yes, after Up from the default no; none.stg4 cannot load, so the prompt closes and the hero
    // is back at (2, 2).
    Frame(map, 0, kButton1);
    EXPECT_EQ(map.State(), cSceneWorldMap::kStateWalk) << "yes to a stage that did not load only closes";
    EXPECT_EQ(CursorStack.Top().row, 2);
    EXPECT_EQ(HeroColumn(), 2);
    EXPECT_EQ(CursorStack.Depth(), 1);
    EXPECT_EQ(Game.RequestedScene, kSceneWorldMap);
    Frame(map, Down);
    Frame(map);
    Frame(map, 0, kButton2);
    EXPECT_EQ(CursorStack.Top().row, 2) << "declined: back on the cell it came from";
    // Four sound ids from the moves and choices above.
    EXPECT_EQ(TakeSounds(), (std::vector<int>{1, 1, 1, 2}));
}

TEST_F(WorldMapSceneTest, OpeningOnAnUnclearedStageStartsItUnlessBackFromTheMenu) {
    SavedGlobals kept(StoryData);
    GameFolder folder(m_env.Dir().HostPath());
    // Writes the sample game's files so that w1-1.stg4 can load.
    WriteProjectData(folder);
    ASSERT_TRUE(folder.Ok()) << folder.Error();
    StoryData.m_nMapY = 1;  // on the sample stage's point

    // Returning from the menu scene the map does not start the stage by itself; the first walking
    // frame asks instead.
    Game.PreviousScene = kSceneMenu2;
    {
        cSceneWorldMap map;
        Walk(map);
        EXPECT_EQ(Game.RequestedScene, kSceneWorldMap) << "back from the menu: no start";
        Frame(map);
        EXPECT_EQ(map.State(), cSceneWorldMap::kStatePrompt) << "the first walking frame asks";
    }

    // The stack left by the first scene is cleared so the second starts from the same rows.
    CursorStack.Reset();
    Game.PreviousScene = kSceneTitle;
    cSceneWorldMap map;
    ASSERT_TRUE(RunTo(map, cSceneWorldMap::kStateFadeOut));
    EXPECT_EQ(Game.RequestedScene, kSceneStage);
    // 11 is the clear flag of the (2, 1) link.
    EXPECT_EQ(StoryData.m_nStageNo, 11);
    EXPECT_EQ(StoryData.m_nPart, 1);
    EXPECT_NE(StoryData.m_strStage.find("w1"), std::string::npos) << StoryData.m_strStage;
    EXPECT_EQ(StoryData.m_nStartLives, 4) << "lives carried over: the remaining ones and the one in play";
    EXPECT_EQ(AbortFlag.load(), 0);
}

TEST_F(WorldMapSceneTest, AFailedStageComesBackToThePreviousCell) {
    SavedGlobals kept(StoryData);
    StoryData.m_nMapY = 3;       // on the uncleared point
    // These map values, as their comments say, make the scene put the hero back on (2, 2) and then
    // reset value 1 to 0.
    StoryData.m_nMapValue1 = 1;  // came back without a clear
    StoryData.m_nMapValue3 = 2;  // from (2, 2)
    StoryData.m_nMapValue4 = 2;
    Game.PreviousScene = kSceneStage;
    cSceneWorldMap map;
    Walk(map);
    EXPECT_EQ(CursorStack.Top().row, 2);
    EXPECT_EQ(StoryData.m_nMapValue1, 0);
    EXPECT_EQ(Game.RequestedScene, kSceneWorldMap);
    Frame(map);
    EXPECT_EQ(map.State(), cSceneWorldMap::kStateWalk) << "no prompt off the point";
}

TEST_F(WorldMapSceneTest, ReturnFromStagePlaySavesToTheSlotOrSaysItCannot) {
    SavedGlobals kept(StoryData);
    StoryData.m_bAutoSave = 1;
    // Slot 36 writes Story37.dat, since files are numbered from 1.
    StoryData.m_nSlot = 36;
    Game.PreviousScene = kSceneStage;
    {
        cSceneWorldMap map;
        Frame(map);
    }
    EXPECT_TRUE(m_env.Dir().HostFileExists("user_data/story/Story37.dat"));
    EXPECT_TRUE(platform::RecordedMessageBoxes().empty());

    // With the story folder gone the auto-save write fails: no file appears, one box opens, and
    // the report names 37.
    ASSERT_TRUE(DeleteFolderTree("user_data\\story"));
    cSceneWorldMap map;
    Frame(map);
    EXPECT_FALSE(m_env.Dir().HostFileExists("user_data/story/Story37.dat"));
    EXPECT_EQ(platform::RecordedMessageBoxes().size(), 1u);
    EXPECT_NE(m_env.Report().find("37"), std::string::npos) << m_env.Report();
    EXPECT_EQ(AbortFlag.load(), 0);
}

// The game's end met by the load of the stage the map opens on is no fault
// of the file: nothing is said and nothing closes, the map goes no further.
// A damaged stage file is named in boxes and closes the game.
using WorldMapLoadEnd = WorldMapSceneTest;

TEST_F(WorldMapLoadEnd, AnEndDuringTheStagesLoadSaysNothingWhereADamagedFileClosesTheGame) {
    SavedGlobals kept(StoryData);
    GameFolder folder(m_env.Dir().HostPath());
    WriteProjectData(folder);
    ASSERT_TRUE(folder.Ok()) << folder.Error();
    const std::string file = "data/stg4/w1-1.stg4_001";
    const std::string bytes = m_env.Dir().ReadHostFile(file);
    ASSERT_GT(bytes.size(), 8u);
    // Cut in the middle, its end code kept: the load itself fails.
    const std::string cut = bytes.substr(0, bytes.size() / 2) + bytes.substr(bytes.size() - 4);
    // The undamaged run arms EndDuringStageLoad so the end arrives during the load; the damaged
    // run must close the game instead. The boxes, window posts, abort flag and cursor stack are
    // reset on each pass.
    for (bool damaged : {false, true}) {
        platform::ClearMessageBoxes();
        platform::ClearMainWindowPosts();
        AbortFlag.store(0);
        m_env.Dir().WriteHostFile(file, damaged ? cut : bytes);
        CursorStack.Reset();
        StoryData.m_nMapY = 1;  // on the sample stage's point
        Game.PreviousScene = kSceneTitle;
        Game.RequestedScene = kSceneWorldMap;
        const std::size_t reportBefore = m_env.Report().size();
        std::optional<EndDuringStageLoad> end;
        if (!damaged) end.emplace(EndDuringStageLoad::How::QuitToWaiter);
        cSceneWorldMap map;
        // Stops at 20 frames, at the fatal close, or when the armed end is met, whichever comes
        // first.
        for (int i = 0; i < 20 && AbortFlag.load() == 0 && !(end && end->Met()); ++i) Frame(map);
        const std::string lines = m_env.Report().substr(reportBefore);
        if (damaged) {
            EXPECT_TRUE(AnyBoxSaying("ステージファイル data/stg4/w1-1.stg4 が読み込めません！"));
            EXPECT_EQ(AbortFlag.load(), 1);
            EXPECT_EQ(FatalCloseReason(), "the stage file data/stg4/w1-1.stg4 could not be loaded");
            EXPECT_NE(lines.find("読み込みを中止しました"), std::string::npos) << lines;
            continue;
        }
        ASSERT_TRUE(end->Met());
        EXPECT_TRUE(NothingBlamesTheFile(lines));
        for (const auto& post : platform::RecordedMainWindowPosts()) EXPECT_NE(post.msg, WM_CLOSE);
        EXPECT_EQ(map.State(), cSceneWorldMap::kStateFadeIn);
        EXPECT_EQ(Game.RequestedScene, kSceneWorldMap);
        MSG m;
        // The WM_QUIT must still be in the queue, left for the game loop.
        ASSERT_TRUE(PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the quit goes on to the game loop";
    }
}

// The close agreed while the map's fade-in loads its stage: the load stops,
// the frames that follow (the close may take a while to end the game
// thread) load nothing again, and the map goes nowhere.
TEST_F(WorldMapLoadEnd, AFadeInLoadStoppedByTheEndIsNotTriedAgain) {
    SavedGlobals kept(StoryData);
    GameFolder folder(m_env.Dir().HostPath());
    WriteProjectData(folder);
    ASSERT_TRUE(folder.Ok()) << folder.Error();
    StoryData.m_nMapY = 1;  // on the sample stage's point
    Game.PreviousScene = kSceneTitle;
    const std::size_t reportBefore = m_env.Report().size();
    EndDuringStageLoad end(EndDuringStageLoad::How::Begun);
    cSceneWorldMap map;
    // Frames until the end is met; the ten frames that follow must start no second load.
    for (int i = 0; i < 20 && !end.Met(); ++i) Frame(map);
    ASSERT_TRUE(end.Met());
    for (int i = 0; i < 10; ++i) Frame(map);
    const std::string lines = m_env.Report().substr(reportBefore);
    EXPECT_EQ(TimesSaid(lines, " : the load starts"), 1) << lines;
    EXPECT_TRUE(NothingBlamesTheFile(lines));
    EXPECT_EQ(map.State(), cSceneWorldMap::kStateFadeIn);
    EXPECT_EQ(Game.RequestedScene, kSceneWorldMap);
}

// A map the game's end finds not yet set up stays so: no pictures, no
// auto-save of the progress it came back with.
TEST_F(WorldMapLoadEnd, AMapIsNotSetUpOnceTheEndIsUnderWay) {
    SavedGlobals kept(StoryData);
    StoryData.m_bAutoSave = 1;
    StoryData.m_nSlot = 36;
    Game.PreviousScene = kSceneStage;
    // The end begins before the map is built, so its frames never set it up: State stays -1, no
    // picture is loaded, and no auto-save file is written.
    BeginGameEnd(std::string());
    cSceneWorldMap map;
    for (int i = 0; i < 3; ++i) Frame(map);
    EXPECT_EQ(map.State(), -1);
    EXPECT_FALSE(SurfaceArray[kPicWorldBack].lpDD) << "the map's picture was loaded";
    EXPECT_FALSE(m_env.Dir().HostFileExists("user_data/story/Story37.dat"));
    EXPECT_EQ(AbortFlag.load(), 0);
}

// The world-map menu's save: the chosen row is the slot, its file is
// numbered from 1, and a failed write leaves everything as it was.
class MapMenuTest : public WorldMapSceneTest {
protected:
    // Save `downs` rows below the slot the list opens on, confirming yes.
    void SaveOnRow(cSceneMenu2& menu, int downs) {
        // Menu, save, then the list opening on the story's slot, downs rows below it, the slot
        // chosen, Up to yes, and the confirm. Sounds are taken just before the last press, so
        // afterwards TakeSounds returns only the confirm's sounds.
        ASSERT_TRUE(RunTo(menu, cSceneMenu2::kStateMenu));
        Frame(menu, 0, kButton1);  // save
        Frame(menu);               // the list opens on the story's slot
        for (int i = 0; i < downs; ++i) Frame(menu, Down);
        Frame(menu, 0, kButton1);
        Frame(menu, Up);  // yes
        TakeSounds();
        Frame(menu, 0, kButton1);
    }
};

TEST_F(MapMenuTest, SavingOnRow36WritesStory37) {
    SavedGlobals kept(StoryData);
    // With no slot, the list opens on row 0, so 36 downs choose row 36.
    StoryData.m_nSlot = -1;
    cSceneMenu2 menu;
    SaveOnRow(menu, 36);
    EXPECT_EQ(TakeSounds(), std::vector<int>{5});
    EXPECT_EQ(StoryData.m_nSlot, 36);
    EXPECT_TRUE(m_env.Dir().HostFileExists("user_data/story/Story37.dat"));
    EXPECT_EQ(SaveSlots[36].m_bUsed, 1);
    // SubStep 1 is the slot list.
    EXPECT_EQ(menu.SubStep(), 1) << "back on the slot list";
}

TEST_F(MapMenuTest, AFailedSavePlaysNoSavedSoundAndKeepsTheSlot) {
    SavedGlobals kept(StoryData);
    StoryData.m_nSlot = 4;
    cSceneMenu2 menu;
    ASSERT_TRUE(DeleteFolderTree("user_data\\story"));
    // Slot 4 plus three rows is row 7, so the write aims at Story08.dat; the folder is gone, so it
    // fails.
    SaveOnRow(menu, 3);  // the list opens on the story's slot 4
    const std::vector<int> sounds = TakeSounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 5), 0);
    EXPECT_EQ(StoryData.m_nSlot, 4);
    EXPECT_EQ(SaveSlots[7].m_bUsed, 0);
    EXPECT_EQ(platform::RecordedMessageBoxes().size(), 1u);
    EXPECT_NE(m_env.Report().find("Story08"), std::string::npos) << m_env.Report();
}

TEST_F(MapMenuTest, AutoSaveWithoutASlotOnlySaysSo) {
    SavedGlobals kept(StoryData);
    StoryData.m_nSlot = -1;
    cSceneMenu2 menu;
    ASSERT_TRUE(RunTo(menu, cSceneMenu2::kStateMenu));
    // Row 1 is auto-save; without a slot it shows a message (SubStep 2) and leaves m_bAutoSave at
    // 0.
    Frame(menu, Down);
    Frame(menu, 0, kButton1);
    Frame(menu);
    EXPECT_EQ(menu.SubStep(), 2) << "the message";
    Frame(menu, Up);
    Frame(menu, 0, kButton1);
    EXPECT_EQ(menu.State(), cSceneMenu2::kStateMenu);
    EXPECT_EQ(StoryData.m_bAutoSave, 0);
    EXPECT_EQ(CursorStack.Top().row, 1) << "back on the auto-save row";
}

// The stage prompt and the world-map menu move a row at once for a held
// arrow and again only after the repeat's delay.
TEST_F(MapMenuTest, AHeldArrowMovesARowAtOnceThenEverySixFrames) {
    SavedGlobals kept(StoryData);
    // Declared outside the lambda so the scene still exists after the lambda returns its
    // SceneFrame.
    std::unique_ptr<cSceneWorldMap> map;
    ExpectRowsOfHeldArrows([&] {
        // Each call resets the cursor stack and builds a new scene, so every run starts from the
        // same rows.
        CursorStack.Reset();
        StoryData.m_nMapX = StoryData.m_nMapY = 2;
        map = std::make_unique<cSceneWorldMap>();
        Walk(*map);
        Frame(*map, Down);  // onto the uncleared stage: its prompt
        EXPECT_EQ(map->State(), cSceneWorldMap::kStatePrompt);
        return SceneFrame(*map);
    });
    std::unique_ptr<cSceneMenu2> menu;
    ExpectRowsOfHeldArrows([&] {
        CursorStack.Reset();
        menu = std::make_unique<cSceneMenu2>();
        EXPECT_TRUE(RunTo(*menu, cSceneMenu2::kStateMenu));
        return SceneFrame(*menu);
    });
}

}  // namespace
