/*
 * Tests the title scene's main menu and the slot list behind it. It checks which commands make
 * rows and where the cursor returns, and the scene and kind each command requests. It covers a new
 * story with and without slot choice, and which slots are refused or continued. It also checks
 * held-arrow repeat and that the menu leaves the hero in the sample title picture uncovered. SetUp
 * and TearDown reset the play type, the direct start flags and the progress, so the last command a
 * test chose doesn't move the next test's cursor.
 */
#include "scenes/title/title_scene.h"

#include "../menu/held_arrow.h"
#include "../menu/scene_fixture.h"
#include "draw/pictures/bmp_decoder.h"
#include "gamedata/story/save_slots.h"
#include "pixel_art.h"
#include "scenes/menu/menu_pictures.h"
#include "shell/app_state.h"
#include "shell/direct_play.h"
#include "support/saved_globals.h"

namespace {

using namespace KeyBit;

class TitleSceneTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Game.PlayType = kPlayTypeNewStory;
        ReturnToTitleAfterStage = 0;
        DirectStart = 0;
        StoryData.Reset(0);
    }
    void TearDown() override {
        Game.PlayType = kPlayTypeNewStory;
        StoryData.Reset(0);
        SceneTest::TearDown();
    }
    // Into the main menu of a fresh title scene.
    std::unique_ptr<cSceneTitle> Open() {
        // The scene runs into its menu state and one more frame. The sounds made so far are then
        // dropped so assertions see only what follows.
        auto title = std::make_unique<cSceneTitle>();
        EXPECT_TRUE(RunTo(*title, cSceneTitle::kStateMenu));
        Frame(*title);
        TakeSounds();
        return title;
    }
    void FillSlots(int used) {
        // Slots 0 to used − 1 are saved from the current progress. The progress is then reset, so
        // only the slots hold the saved state.
        for (int s = 0; s < used; ++s) ASSERT_TRUE(StoryData.SaveSlot(s));
        StoryData.Reset(0);
    }
};

TEST_F(TitleSceneTest, RowsAreTheEnabledCommandsAndTheCursorReturnsToTheLastOne) {
    SavedGlobals kept(SystemData);
    struct Case {
        const char* what;
        std::vector<int> enabled;
        int playType;
        std::vector<int> commands;
        int row;
    };
    // The rows are the enabled commands in order, and the cursor starts on the row of the last
    // play type. With everything enabled, type 1 is row 1. With only 5 and 6, type 6 is row 1 and
    // type 5 is row 0. With nothing enabled, command 0 is shown alone. With 0, 2 and 6 enabled and
    // type 1 hidden, the cursor lands on row 1.
    const Case cases[] = {
        {"all, after a story", {0, 1, 2, 3, 4, 5, 6}, 1, {0, 1, 2, 3, 4, 5, 6}, 1},
        {"options and quit, last quit", {5, 6}, 6, {5, 6}, 1},
        {"options and quit, last options", {5, 6}, 5, {5, 6}, 0},
        {"none: command 0 alone", {}, 3, {0}, 0},
        {"the last command hidden now", {0, 2, 6}, 1, {0, 2, 6}, 1},
    };
    for (const Case& c : cases) {
        for (cCmd& cmd : SystemData.TitleMenu) cmd.m_nEnabled = 0;
        for (int i : c.enabled) SystemData.TitleMenu[i].m_nEnabled = 1;
        Game.PlayType = static_cast<PlayTypeKind>(c.playType);
        CursorStack.Reset();
        auto title = Open();
        EXPECT_EQ(title->Commands(), c.commands) << c.what;
        EXPECT_EQ(CursorStack.Top().row, c.row) << c.what;
        // Rows are 32 pixels apart below the menu top.
        EXPECT_EQ(CursorStack.Top().y, cSceneTitle::MenuY() + 32 * c.row) << c.what;
    }
    // After a direct start the cursor opens on row 0 whatever the last play type was, and opening
    // the title clears both flags.
    ReturnToTitleAfterStage = 1;
    DirectStart = 1;
    Game.PlayType = kPlayTypeOptions;
    SystemData.SetDefaults();
    auto title = Open();
    EXPECT_EQ(CursorStack.Top().row, 0) << "back from a direct start";
    EXPECT_EQ(ReturnToTitleAfterStage, 0);
    EXPECT_EQ(DirectStart, 0);
}

TEST_F(TitleSceneTest, CommandsSetTheKindAndTheNextMode) {
    SavedGlobals kept(SystemData);
    SystemData.RankingSettings[1].m_bEnabled = 1;
    struct Case {
        int row;
        int mode;
        int kind;
        int rankings;
    };
    // Row 2 asks for stage select and row 5 for options. Either way the play type takes the chosen
    // row's number, the kind is 1, and rankings follow ranking setting 1.
    for (const Case& c : {Case{2, kSceneStageSelect, 1, 1}, Case{5, kSceneOption, 1, 1}}) {
        Game.GameKind = 1;
        Game.PlayType = kPlayTypeNewStory;
        CursorStack.Reset();
        auto title = Open();
        for (int i = 0; i < c.row; ++i) Frame(*title, Down);
        Frame(*title, 0, kButton1);
        EXPECT_EQ(title->State(), cSceneTitle::kStateFadeOut);
        EXPECT_EQ(Game.RequestedScene, c.mode);
        EXPECT_EQ(Game.PlayType, c.row);
        EXPECT_EQ(Game.GameKind, c.kind);
        EXPECT_EQ(Game.RankingsOn, c.rankings);
    }
    // With no challenge file present, the progress is rebuilt with one entry per configured
    // challenge.
    EXPECT_EQ(StoryData.m_vChallenge.Count(), SystemData.m_nChallengeCount) << "no challenge file: a fresh progress";
}

TEST_F(TitleSceneTest, NewStoryWithoutSlotChoiceGoesStraightToTheMap) {
    SavedGlobals kept(SystemData, WorldMap);
    // With the slot-choice switch off, a new story skips the slot list. It leaves the slot at −1
    // and starts at the world map's start position in kind 0.
    SystemData.m_bTitleSwitch1 = 0;
    WorldMap.m_nStartX = 4;
    WorldMap.m_nStartY = 6;
    auto title = Open();
    Frame(*title, 0, kButton1);
    Frame(*title);
    EXPECT_EQ(Game.RequestedScene, kSceneWorldMap);
    EXPECT_EQ(StoryData.m_nSlot, -1);
    EXPECT_EQ(StoryData.m_nMapX, 4);
    EXPECT_EQ(StoryData.m_nMapY, 6);
    EXPECT_EQ(Game.GameKind, 0);
    WorldMap.SetDefaults();
}

TEST_F(TitleSceneTest, NewStoryRefusesUsedSlotsAndCancelKeepsTheRow) {
    // Every slot is filled, so the slot list refuses each one.
    FillSlots(kSaveSlotCount);
    auto title = Open();
    Frame(*title, 0, kButton1);
    EXPECT_EQ(title->State(), cSceneTitle::kStateNewStory);
    for (int i = 0; i < 3; ++i) {
        Frame(*title, 0, kButton1);
        Frame(*title, Down);
    }
    // Sound 1 comes from opening the slot list, then each of the three presses on a used slot is
    // refused with sound 3.
    EXPECT_EQ(TakeSounds(), (std::vector<int>{1, 3, 3, 3})) << "every slot is refused";
    EXPECT_EQ(title->State(), cSceneTitle::kStateNewStory);
    // Cancelling leaves only the main menu's cursor on the stack, back on row 0.
    Frame(*title, 0, kButton2);
    EXPECT_EQ(title->State(), cSceneTitle::kStateMenu);
    EXPECT_EQ(CursorStack.Depth(), 1);
    EXPECT_EQ(CursorStack.Top().row, 0) << "the main menu's row comes back";
}

TEST_F(TitleSceneTest, SlotListsStartOrContinueByTheSlotsState) {
    SavedGlobals kept(StoryData);
    // Slots 0 and 1 are saved on the map. Slot 2 is saved with the stage-play start mode, and slot
    // 5 stays empty.
    FillSlots(2);
    StoryData.m_nStartMode = 1;  // saved during stage play
    ASSERT_TRUE(StoryData.SaveSlot(2));
    StoryData.Reset(0);
    struct Case {
        const char* what;
        int command;
        int slot;
        std::vector<int> sounds;
        int mode;  // -1: stays
    };
    // A new story accepts only an empty slot, and continue accepts only a used one. A continue
    // goes to the world map or to stage play depending on where the slot was saved.
    const Case cases[] = {
        {"new story on an empty slot", 0, 5, {1, 1}, kSceneWorldMap},
        {"new story on a used slot", 0, 1, {1, 3}, -1},
        {"continue on an empty slot", 1, 5, {1, 3}, -1},
        {"continue on a slot saved on the map", 1, 1, {1, 1}, kSceneWorldMap},
        {"continue on a slot saved in stage play", 1, 2, {1, 1}, kSceneStage},
    };
    for (const Case& c : cases) {
        CursorStack.Reset();
        // The play type puts the main menu's cursor on that command, so the first press opens its
        // slot list.
        Game.PlayType = static_cast<PlayTypeKind>(c.command);
        Game.RequestedScene = kSceneTitle;
        auto title = Open();
        Frame(*title, 0, kButton1);
        for (int i = 0; i < c.slot; ++i) Frame(*title, Down);
        Frame(*title, 0, kButton1);
        EXPECT_EQ(TakeSounds(), c.sounds) << c.what;
        EXPECT_EQ(Game.RequestedScene, c.mode == -1 ? kSceneTitle : c.mode) << c.what;
        if (c.command == 0 && c.mode != -1) {
            EXPECT_EQ(StoryData.m_nSlot, c.slot) << c.what;
            // Starting a new story in a slot records that slot and turns auto-save on.
            EXPECT_EQ(StoryData.m_bAutoSave, 1) << c.what;
        }
    }
}

// The main menu and the slot list behind it move a row at once for a held
// arrow and again only after the repeat's delay.
TEST_F(TitleSceneTest, AHeldArrowMovesARowAtOnceThenEverySixFrames) {
    for (cCmd& cmd : SystemData.TitleMenu) cmd.m_nEnabled = 1;
    std::unique_ptr<cSceneTitle> title;
    ExpectRowsOfHeldArrows([&] {
        CursorStack.Reset();
        title = Open();
        return SceneFrame(*title);
    });
    // The same repeat check runs a second time inside the new story's slot list.
    ExpectRowsOfHeldArrows([&] {
        CursorStack.Reset();
        Game.PlayType = kPlayTypeNewStory;
        title = Open();
        Frame(*title, 0, kButton1);  // a new story: the slot list
        return SceneFrame(*title);
    });
}

// The places where the sample game's title picture shows this 32 x 32
// sprite (its opaque pixels in the picture's colours).
std::vector<std::pair<int, int>> PlacesInTitlePicture(const PixelArt& art) {
    Canvas8 sprite(32, 32);
    // Pixels left at 0 in the canvas count as transparent in the match below.
    sprite.Draw(art, SpriteKey(), 0, 0, 2);
    BMPIMAGE title;
    // If the picture cannot be read there are no places, and the caller's check for exactly one
    // place fails.
    if (!LoadBmpFile("bmp\\Title.bmp", title)) return {};
    const auto at = [&](int x, int y) { return title.indices[static_cast<std::size_t>(y * title.nWidth + x)]; };
    std::vector<std::pair<int, int>> places;
    // Every position where a 32 × 32 window fits is tried. A place matches when each opaque sprite
    // pixel equals the picture's colour index there.
    for (int y = 0; y + 32 <= title.nHeight; ++y) {
        for (int x = 0; x + 32 <= title.nWidth; ++x) {
            bool same = true;
            for (int j = 0; j < 32 && same; ++j) {
                for (int i = 0; i < 32 && same; ++i) same = sprite.At(i, j) == 0 || sprite.At(i, j) == at(x + i, y + j);
            }
            if (same) places.emplace_back(x, y);
        }
    }
    return places;
}

// At the first start the cursor stands on the first row: neither it nor
// any row of the menu covers the hero of the sample game's title picture.
TEST_F(TitleSceneTest, TheMenuAndItsCursorLeaveTheTitlePicturesHeroFree) {
    SavedGlobals kept(SystemData);
    for (cCmd& cmd : SystemData.TitleMenu) cmd.m_nEnabled = 1;
    const auto places = PlacesInTitlePicture(Art::HeroJump);
    ASSERT_EQ(places.size(), 1u) << "the picture shows its hero once";
    const auto [heroX, heroY] = places[0];
    auto title = Open();
    const CursorState& cursor = CursorStack.Top();
    ASSERT_EQ(cursor.row, 0);
    // The cursor's column and the command strips beside it, every row.
    const int left = cursor.x, top = cursor.y;
    // The menu area runs from the cursor's column across the 32-pixel cursor and the game-mode
    // strip, and down 32 pixels for each command row.
    const int right = cSceneTitle::MenuX() + 32 + SurfaceArray[kPicGameMode].nWidth;
    const int bottom = cSceneTitle::MenuY() + 32 * static_cast<int>(title->Commands().size());
    // The two rectangles are half-open, so they are apart when either one ends at or before the
    // other starts on some axis.
    const bool apart = heroX + 32 <= left || heroX >= right || heroY + 32 <= top || heroY >= bottom;
    EXPECT_TRUE(apart) << "the hero at (" << heroX << ", " << heroY << "), the menu from (" << left << ", " << top
                       << ") to (" << right << ", " << bottom << ")";
}

}  // namespace
