// What the stage drawing decides: the panel's layout and texts, the time
// and its warning sound, the light mask, the layers' scrolling.
#include "foundation/frame_timer.h"
#include "gamedata/global_data.h"
#include "gamedata/stage_file/stage_data.h"
#include "gamedata/story/story_save.h"
#include "scenes/stage_play/light_mask.h"
#include "scenes/stage_play/presentation/status_panel.h"
#include "scenes/stage_play/stage_draw_fixture.h"
#include "scenes/stage_play/stage_layers.h"
#include "scenes/stage_play/time_display.h"
#include "shell/loop/game.h"
#include "support/saved_globals.h"

namespace {

const char* const kScoreLabel = "\x83\x58\x83\x52\x83\x41";  // three two-byte characters

// The defaults describe a hidden item with no icon, an empty label and no digits, so `{}` and
// `hidden{}` both mean a hidden slot.
struct ItemSetting {
    bool show = false, icon = false;
    const char* label = "";
    int digits = 0;
};

// Replaces the whole global list: item i is the i-th setting, with its label and digits passed to
// the constructor.
void SetItems(const std::vector<ItemSetting>& settings) {
    SystemData.StatusItems.clear();
    for (const ItemSetting& it : settings) {
        cStatusItem& s = SystemData.StatusItems.emplace_back(it.label, it.digits);
        s.m_bShow = it.show;
        s.m_bIcon = it.icon;
    }
}

// The global status items are swapped out before each test and back after it, so the layout sees
// only what SetItems puts in.
class StatusPanelLayoutTest : public ::testing::Test {
protected:
    void SetUp() override { saved.swap(SystemData.StatusItems); }
    void TearDown() override { SystemData.StatusItems.swap(saved); }
    cVector<cStatusItem> saved;
};

// Widths: icon 16 or 16 per label character, plus 50 for a gauge or 16 per
// digit; gaps (638 - widths) / (shown + 1).
TEST_F(StatusPanelLayoutTest, PlacesTheShownItemsWithEqualGaps) {
    const ItemSetting hidden{};
    const struct {
        const char* name;
        std::vector<ItemSetting> items;
        std::array<int, 5> x, width;
    } cases[] = {
        {"life gauge alone",
         {hidden, hidden, {true, true, "", 0}, hidden, hidden},
         {0, 0, 286, 0, 0},
         {0, 0, 66, 0, 0}},
        {"all five as icons",
         {{true, true, "", 6}, {true, true, "", 6}, {true, true, "", 0}, {true, true, "", 0}, {true, true, "", 2}},
         {39, 190, 341, 446, 551},
         {112, 112, 66, 66, 48}},
        {"labels count two-byte characters once",
         {{true, false, kScoreLabel, 6}, hidden, hidden, hidden, {true, false, "L", 2}},
         {148, 0, 0, 0, 440},
         {144, 0, 0, 0, 48}},
    };
    // Traced with the formula: the gauge alone is 16 + 50 = 66 wide, with gap (638 − 66) / 2 =
    // 286. All five are 112, 112, 66, 66 and 48, total 404, gap 234 / 6 = 39, so x runs 39, 190,
    // 341, 446, 551. The six-byte label counts as three characters, 48 + 96 = 144, and beside 48
    // the gap 446 / 3 truncates to 148.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetItems(c.items);
        const StatusPanelLayout layout = LayOutStatusPanel();
        EXPECT_EQ(layout.x, c.x);
        EXPECT_EQ(layout.width, c.width);
    }
    // With nothing shown, no item is counted.
    SetItems({hidden, hidden, hidden, hidden, hidden});
    EXPECT_EQ(LayOutStatusPanel().shown, 0);
}

// An icon replaces the label. Unlimited lives show as a dash only on the lives item, while the
// same value on the score item reads 999999, and 999998 lives print in full.
TEST(StatusCountText, LabelValueAndUnlimitedLives) {
    const struct {
        int item;
        bool icon;
        const char* label;
        int value;
        const char* text;
    } cases[] = {
        {StatusItem::Lives, true, "L", kInfiniteLives, "-"},
        {StatusItem::Lives, false, "L", kInfiniteLives, "L-"},
        {StatusItem::Lives, false, "L", 3, "L3"},
        {StatusItem::Lives, true, "L", 999998, "999998"},
        {StatusItem::Score, false, "S", kInfiniteLives, "S999999"},
        {StatusItem::TotalScore, true, "", 0, "0"},
    };
    for (const auto& c : cases) {
        cStatusItem s(c.label, 6);
        s.m_bIcon = c.icon;
        EXPECT_EQ(StatusCountText(c.item, s, c.value), c.text) << c.item << " " << c.value;
    }
}

// A 32-bit device stage of six by three cells holding only the hero.
class StageDrawD3D : public StageDrawTest {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartStage(kD3D32, {"......", "..H...", "......"})); }
};

TEST_F(StageDrawD3D, LifeGaugeAloneStandsAtX302WithItsFill) {
    SavedGlobals kept(SystemData);
    // The life gauge starts at 302, after its 16-pixel icon at the laid-out x 286, and is 50
    // pixels wide.
    SetItems({{}, {}, {true, true, "", 0}, {}, {}});
    SystemData.StatusItems[StatusItem::Life].m_nThreshold = 1;
    stage->Hero().m_Def.m_nMaxHp = 3;
    // 2 of 3 of the 50-pixel gauge gives 33 filled pixels, 302..334; life 1 below gives 16,
    // 302..317.
    stage->Hero().m_nLife = 2;
    stage->State().m_bShowStatus = 1;
    DrawStatusPanel(&BackBuffer, stage->State());
    // Pixel 301 lies in the second 160-pixel band of the status window picture, and 352 in the
    // third.
    EXPECT_EQ(Pixel(301, 8), Shown(TestColour::Panel + 1)) << "the panel left of the gauge";
    EXPECT_EQ(Pixel(302 + 32, 8), Shown(TestColour::Fill)) << "2 of 3 fills 33 pixels";
    EXPECT_EQ(Pixel(302 + 33, 8), Shown(TestColour::GaugeBack));
    EXPECT_EQ(Pixel(302 + 49, 8), Shown(TestColour::GaugeBack));
    EXPECT_EQ(Pixel(302 + 50, 8), Shown(TestColour::Panel + 2));

    stage->Hero().m_nLife = 1;
    DrawStatusPanel(&BackBuffer, stage->State());
    EXPECT_EQ(Pixel(302 + 15, 8), Shown(TestColour::Warning)) << "at the threshold: the warning fill";
    EXPECT_EQ(Pixel(302 + 16, 8), Shown(TestColour::GaugeBack));

    stage->State().m_bShowStatus = 0;
    // Filling first removes the gauge drawn before, so a plain pixel shows the panel was not
    // drawn.
    DDFillSurface(&BackBuffer, TestColour::Plain);
    DrawStatusPanel(&BackBuffer, stage->State());
    EXPECT_EQ(Pixel(302, 8), Shown(TestColour::Plain)) << "a stage without the panel";
}

// The time always fills its three cells, zero-padded; a time the stage
// file set above 999 (before the first second clamps it) shows whole.
TEST_F(StageDrawD3D, TimeIsDrawnZeroPaddedInThreeCells) {
    const struct {
        int time;
        std::vector<int> digits;  // cell by cell from x 272, -1 blank
    } cases[] = {{0, {0, 0, 0}},   {1, {0, 0, 1}},   {88, {0, 8, 8}},
                 {100, {1, 0, 0}}, {999, {9, 9, 9}}, {1234, {1, 2, 3, 4}}};
    // Samples each cell at x 5, y 10 inside it, which falls on the digit's frame (x 4..6). The
    // frame colour 20 + 21·d names the digit, and any other colour gives -1.
    const auto cellDigit = [&](int cell) {
        const std::uint32_t shown = Pixel(272 + 32 * cell + 5, 24 + 10);
        for (int d = 0; d < 10; ++d)
            if (shown == Shown(20 + d * 21)) return d;
        return -1;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        DDFillSurface(&BackBuffer, TestColour::Plain);
        stage->State().m_nTime = c.time;
        DrawTimeDisplay(&BackBuffer, stage->State(), 1);
        std::vector<int> digits;
        // Four cells are read so that a fourth digit, as for 1234, is seen, and its absence is
        // checked as -1.
        for (int cell = 0; cell < 4; ++cell) digits.push_back(cellDigit(cell));
        std::vector<int> want = c.digits;
        want.resize(4, -1);
        EXPECT_EQ(digits, want);
    }
    stage->State().m_bNoTimeLimit = 1;
    stage->State().m_nTime = 5;
    DDFillSurface(&BackBuffer, TestColour::Plain);
    DrawTimeDisplay(&BackBuffer, stage->State(), 1);
    // The middle cell stays plain.
    EXPECT_EQ(Pixel(272 + 64 + 5, 24 + 10), Shown(TestColour::Plain)) << "no time limit, no time";
}

// The time limit counts the second counter once per play frame before the
// draw; the warning plays on the frames where it restarts, only in live
// play and only for 1 <= time <= the warning time. The time steps every 60
// play frames whatever the stage's frame rate, and the warning goes with
// each step: on a 30-fps stage both come every 60 frames, never between.
TEST_F(StageDrawD3D, WarningSoundOncePerSecondWhileTheTimeRunsLow) {
    const struct {
        const char* name;
        int time, warning, showTime, fps;
        std::vector<int> frames;
    } cases[] = {
        {"low", 5, 10, 1, 60, {60, 120, 180}}, {"at the warning", 10, 10, 1, 60, {60, 120, 180}},
        {"above it", 11, 10, 1, 60, {}},       {"time 0", 0, 10, 1, 60, {}},
        {"not live", 5, 10, 0, 60, {}},        {"low on a 30-fps stage", 5, 10, 1, 30, {60, 120, 180}},
    };
    // Game.FrameRate is global, so it is put back after the cases.
    const int fps = Game.FrameRate;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Game.FrameRate = c.fps;
        // Each case calls EveryNth(0, 60) before its frames and EveryNth(1, 60) once per frame
        // ahead of the draw; within 180 frames the expected steps are 60, 120 and 180.
        EveryNth(0, 60);
        LoadedStage.m_nTimeWarning = c.warning;
        stage->State().m_nTime = c.time;
        // Sounds are counted before and after each draw, so the recorded frames are only the draws
        // that played something, and every sound added since `before` must be the warning.
        const std::size_t before = stage->Sounds().size();
        std::vector<int> frames;
        for (int frame = 1; frame <= 180; ++frame) {
            EveryNth(1, 60);
            const std::size_t heard = stage->Sounds().size();
            DrawTimeDisplay(&BackBuffer, stage->State(), c.showTime);
            if (stage->Sounds().size() != heard) frames.push_back(frame);
        }
        EXPECT_EQ(frames, c.frames);
        for (std::size_t i = before; i < stage->Sounds().size(); ++i) EXPECT_EQ(stage->Sounds()[i], kTimeWarningSound);
    }
    Game.FrameRate = fps;
}

// The mask is made again whenever it was made for another light, so that
// a radius of 0 darkens the whole frame and a mask never made is never shown.
TEST_F(StageDrawD3D, LightMaskFollowsTheHerosLight) {
    cChara& hero = stage->Hero();
    hero.m_nDirection = 1;
    hero.UpdateScreenRect();
    // cx, cy is the centre of the hero's screen rectangle.
    const int cx = (hero.m_rcScreen.left + hero.m_rcScreen.right) / 2;
    const int cy = (hero.m_rcScreen.top + hero.m_rcScreen.bottom) / 2;
    DDSURFACEDATA* mask = &SurfaceArray[kLightMaskPicture];
    DDSURFACEDATA* hole = &SurfaceArray[kLightHolePicture];
    const auto draw = [&] {
        DDFillSurface(&BackBuffer, TestColour::Plain);
        DrawSpotlight(&BackBuffer, hero, mask, hole);
    };

    hero.m_Def.m_cSightShape = LightKind::Square;
    hero.m_nSightPx = 32;
    draw();
    EXPECT_EQ(Pixel(cx, cy), Shown(TestColour::Plain)) << "a mask never made is made first";
    EXPECT_EQ(Pixel(cx + 31, cy), Shown(TestColour::Plain)) << "the square reaches r each way";
    // Pixel cx + 32 lies on the square's edge and is left unchecked.
    EXPECT_EQ(Pixel(cx + 33, cy), Shown(TestColour::Dark));
    EXPECT_EQ(Pixel(0, 0), Shown(TestColour::Dark));

    hero.m_Def.m_cSightShape = LightKind::RoundAhead;
    draw();
    EXPECT_EQ(Pixel(cx + 40, cy), Shown(TestColour::Plain)) << "round, ahead of the hero";
    EXPECT_EQ(Pixel(cx - 30, cy), Shown(TestColour::Dark)) << "and not behind";
    EXPECT_EQ(Pixel(cx + 40, cy - 28), Shown(TestColour::Dark)) << "outside the disc, inside its square";

    hero.m_nSightPx = 0;
    draw();
    EXPECT_EQ(Pixel(cx, cy), Shown(TestColour::Dark)) << "radius 0: all dark";
    // The mask is 1280 wide, twice the 640-pixel frame.
    EXPECT_EQ(mask->nWidth, 1280);

    hero.m_Def.m_cSightShape = LightKind::None;
    draw();
    EXPECT_EQ(Pixel(0, 0), Shown(TestColour::Plain)) << "no light, no darkness";
}

TEST_F(StageDrawD3D, BackPassWithoutALayerClearsToColour16) {
    // Each case refills with the plain colour first, so a dark pixel at 100, 100 shows that the
    // back pass cleared the frame itself.
    const auto back = [&] {
        DDFillSurface(&BackBuffer, TestColour::Plain);
        DrawBackground(&BackBuffer, 0, stage->State(), LoadedStage);
        return Pixel(100, 100);
    };
    EXPECT_EQ(back(), Shown(TestColour::Dark)) << "no layer";
    cStageLayer hidden;
    hidden.m_bShow = 0;
    LoadedStage.m_vLayers.assign(1, hidden);
    EXPECT_EQ(back(), Shown(TestColour::Dark)) << "no shown layer";
    cStageLayer noPicture;
    // Layer i uses picture 56 + i (layer 1 is 57 below), and StartStage loads only 56 to 58, so
    // the fourth, default layer has no picture.
    LoadedStage.m_vLayers.assign(4, hidden);
    LoadedStage.m_vLayers[3] = noPicture;
    EXPECT_EQ(back(), Shown(TestColour::Dark)) << "a layer whose picture did not load";
    cStageLayer front;
    front.m_nFront = 1;
    LoadedStage.m_vLayers.assign(1, front);
    EXPECT_EQ(back(), Shown(TestColour::Dark)) << "only a front layer";
}

TEST_F(StageDrawD3D, AutoScrollOffsetsStayWithinThePicture) {
    const struct {
        double speed;
        int frames;
        double offset;
    } cases[] = {{3.0, 30, 38.0}, {-5.0, 13, 1.0}, {64.0, 1, 0.0}, {1000.5, 3, 6.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        cStageLayer layer;
        layer.m_bAutoX = 1;
        layer.m_dAutoSpeedX = c.speed;
        // Layer 0 stays still; only layer 1 scrolls.
        LoadedStage.m_vLayers.assign(2, cStageLayer());
        LoadedStage.m_vLayers[1] = layer;  // picture 57 is 64 pixels wide
        for (int f = 0; f < c.frames; ++f) ScrollLayers(LoadedStage, 0);
        EXPECT_DOUBLE_EQ(LoadedStage.m_vLayers[1].m_dAutoPosX, c.offset);
        ScrollLayers(LoadedStage, 1);
        EXPECT_DOUBLE_EQ(LoadedStage.m_vLayers[1].m_dAutoPosX, c.offset) << "the pause menu stops it";
    }
}

}  // namespace
