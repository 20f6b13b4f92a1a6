/*
 * Runs the presentation commands one at a time and checks what they leave behind: sound and music
 * requests, background layers, effects and their positions, a character's graphic and animation
 * layers, screen effects and the arrange lists. Each test builds a StageHarness from a small text
 * field and fills a command with CommandWith. It then calls the command's exec function through
 * RunSteps, or steps a whole flow, and reads what the harness or the shared stage state recorded.
 * Tests that change LoadedStage or Database hold a SavedGlobals and clear what they added, and
 * each callback they install is reset to nullptr before the test ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/database/database.h"
#include "gamedata/flows/cmd_kinds.h"
#include "gamedata/stage_file/stage_data.h"
#include "stage/commands/presentation_commands.h"
#include "stage/commands/stage_commands.h"
#include "support/saved_globals.h"
#include "support/stage/command_fixtures.h"
#include "support/stage/flow_builder.h"
#include "support/stage/stage_harness.h"

namespace {

// Three rows of field; the tests find the character by 'a' and the hero through Hero().
const std::vector<std::string> kField = {"..........", ".H..a.....", "##########"};

// Parameters are copied in order until either the given list or the command's own parameter vector
// runs out, so extra values are dropped and unlisted ones keep what CommandOfKind gave them.
cFlowCmd CommandWith(int kind, std::vector<int> params) {
    cFlowCmd cmd = CommandOfKind(kind);
    for (std::size_t i = 0; i < params.size() && static_cast<int>(i) < cmd.m_vParam.Count(); ++i) {
        cmd.m_vParam[static_cast<int>(i)] = params[i];
    }
    return cmd;
}

// A command run for `steps` sub-steps of one start.
void RunSteps(int (*exec)(cChara&, cCmdInst&), cChara& c, cFlowCmd& cmd, int steps) {
    // One instance serves every sub-step, so state a command keeps in its instance carries from
    // one sub-step to the next, as within one start.
    cCmdInst inst = InstanceOf(cmd);
    for (int i = 0; i < steps; ++i) exec(c, inst);
}

// Like every command, a sound or music command with a time runs on each
// sub-step of it, and asks for its sound or music each time.
TEST(SoundCommands, AskOnEachSubStepOfTheirTimeAndRespectTheView) {
    // A hit check level of 1 is what gives the six sub-steps the first expectations count.
    StageOptions oneSubStep;
    oneSubStep.hitCheckLevel = 1;
    StageHarness stage(kField, oneSubStep);
    cStageChara& a = stage.Chara('a');
    a.m_bOnScreen = 1;
    cFlow flow = MakeFlow(26, {{"sound", FlowKind::PlaySound, 1, 1}, {"music", FlowKind::PlayBgm, 1}});
    // The sound's first parameter picks its sound; the expectations below check the number the
    // harness records for it, not this value.
    flow.m_vCmd[0].m_vParam[0] = 3;
    flow.m_vCmd[1].m_vParam = cVector<std::int32_t>{5, 1};
    a.m_Def.m_vFlow = cVector<cFlow>{flow};
    a.AddFlows(a.m_Def.m_vFlow, 0, -1);
    a.m_vecFlowInst[0].Start(a);
    // The bound of 20 steps ends the loop even if the flow never stops running.
    for (int step = 0; step < 20 && a.m_vecFlowInst[0].m_bRunning; ++step) a.StepCharaFlows(0);
    EXPECT_EQ(stage.Sounds(), std::vector<int>(6, 19)) << "six sub-steps of a tenth";
    EXPECT_EQ(stage.Music(), std::vector<StageHarness::MusicRequest>(6, {4, 5}));

    // A sound for the view only is not asked for out of it.
    cFlowCmd sound = CommandWith(FlowKind::PlaySound, {3});
    // With the character off screen and the command's view flag left as CommandWith made it, the
    // first two sub-steps add nothing; with the flag cleared the next two each add one, taking the
    // count from six to eight.
    a.m_bOnScreen = 0;
    RunSteps(CmdPlaySound, a, sound, 2);
    sound.m_bSoundInView = 0;
    RunSteps(CmdPlaySound, a, sound, 2);
    EXPECT_EQ(stage.Sounds(), std::vector<int>(8, 19));
}

// Layer parameters count from one, so layer 2 is index 1, the only layer read; action 1 hides, 0
// shows, 2 toggles, and 7 leaves the flag as it was.
TEST(BackgroundCommand, ShowsHidesAndTogglesExistingLayersOnly) {
    SavedGlobals kept(LoadedStage);
    StageHarness stage(kField);
    LoadedStage.m_vLayers.resize(2);
    LoadedStage.m_vLayers[1].m_bShow = 1;
    auto run = [&](int layer, int action) {
        cFlowCmd cmd = CommandWith(FlowKind::ChangeBackground, {layer, action});
        RunSteps(CmdChangeBackground, stage.Hero(), cmd, 1);
        return LoadedStage.m_vLayers[1].m_bShow;
    };
    EXPECT_EQ(run(2, 1), 0);
    EXPECT_EQ(run(2, 0), 1);
    EXPECT_EQ(run(2, 2), 0);
    EXPECT_EQ(run(2, 2), 1) << "toggled twice is as before";
    EXPECT_EQ(run(2, 7), 1);
    // Layer 3 and layer 0 fall outside the two layers, so the flag stays 1.
    EXPECT_EQ(run(3, 1), 1) << "no third layer";
    EXPECT_EQ(run(0, 1), 1);
    LoadedStage.m_vLayers.clear();
}

TEST(EffectCommand, SizePositionAndRemovalOfEffects) {
    SavedGlobals kept(Database);
    StageHarness stage(kField);
    cStageChara& a = stage.Chara('a');
    a.UpdateScreenRect();
    cEffect entry;
    // At the 50 percent size set below, a 33 by 20 cell becomes 17 by 10, the 16.5 rounded up.
    entry.m_nCellWidth = 33;
    entry.m_nCellHeight = 20;
    entry.m_vFrames.resize(2);
    Database.Effect = {cEffect(), entry};
    std::vector<int> waits;
    // The callback copies the stage's wait values whenever the command enters a nested wait, so
    // the test can see how long the effect holds the flow.
    SetNestedWaitLoop([&](cStageState& s) { waits.assign(s.m_Wait.begin(), s.m_Wait.end()); });

    cFlowCmd half = CommandWith(FlowKind::RunEffect, {1, 0, 0, 0, 0, 0, 50, 1, 0});
    RunSteps(CmdRunEffect, a, half, 1);
    ASSERT_EQ(stage.State().m_lstEffect.size(), 1u);
    const cEffectInst& shown = stage.State().m_lstEffect.back();
    EXPECT_EQ(shown.m_nWidth, 17);
    EXPECT_EQ(shown.m_nHeight, 10);
    const double sx = stage.State().m_ScrollX.m_dPos, sy = stage.State().m_ScrollY.m_dPos;
    // Centred on a 640 by 480 view: half the 17 by 10 size, 8 and 5 after integer division, comes
    // off the view's centre.
    EXPECT_DOUBLE_EQ(shown.m_dX, sx + 320 - 8);
    EXPECT_DOUBLE_EQ(shown.m_dY, sy + 240 - 5);
    EXPECT_EQ(waits, (std::vector<int>{2, 0, 0, 12, 0})) << "held for its frames' time";
    // The callback captures the local vector by reference, so it must be removed before that
    // vector goes out of scope.
    SetNestedWaitLoop(nullptr);

    // Effect number 0 removes the effect that is showing instead of adding one.
    cFlowCmd none = CommandWith(FlowKind::RunEffect, {0});
    RunSteps(CmdRunEffect, a, none, 1);
    EXPECT_TRUE(stage.State().m_lstEffect.empty());
    Database.Effect.clear();
}

TEST(EffectCommand, PositionsByKindAndUnitWithTheCharacterAsFallback) {
    StageHarness stage(kField);
    cStageChara& a = stage.Chara('a');
    a.UpdateScreenRect();
    const cStageState& s = stage.State();
    const double sx = s.m_ScrollX.m_dPos, sy = s.m_ScrollY.m_dPos;
    const double bx = s.m_ScrollX.m_nBlockOffset * 32.0, by = s.m_ScrollY.m_nBlockOffset * 32.0;
    // The character's centre in stage coordinates: its screen rectangle plus half a 32-pixel block
    // plus the scroll.
    const double cx = a.m_rcScreen.left + 16 + sx, cy = a.m_rcScreen.top + 16 + sy;
    struct Case {
        int kind, unit;
        double x, y;
    };
    // Half size (4, 2), x 3, y 1, offset (1, 2).
    const std::vector<Case> cases = {
        {1, 0, cx + 1 - 4, cy + 2 - 2}, {3, 0, sx + 96 + 1, sy + 32 + 2},
        {3, 1, sx + 3 + 1, sy + 1 + 2}, {4, 0, sx + 96 + 16 - 4 + 1, sy + 32 + 16 - 2 + 2},
        {5, 1, bx + 3 + 1, by + 1 + 2}, {6, 0, bx + 96 + 1 - 4 + 16, by + 32 + 2 - 2 + 16},
        {9, 0, cx + 1 - 4, cy + 2 - 2}, {5, 7, cx + 1 - 4, cy + 2 - 2},
    };
    for (const Case& c : cases) {
        const EffectPoint p = EffectPos(4, 2, a, c.kind, c.unit, 3, 1, 1, 2);
        EXPECT_DOUBLE_EQ(p.x, c.x) << c.kind << "/" << c.unit;
        EXPECT_DOUBLE_EQ(p.y, c.y) << c.kind << "/" << c.unit;
    }
}

TEST(LookCommands, GraphicAnimationAndEffectsOfTheCharacter) {
    SavedGlobals kept(Database);
    StageHarness stage(kField);
    cStageChara& a = stage.Chara('a');
    cFlowCmd graphic = CommandWith(FlowKind::ChangeGraphic, {4, 12, 3});
    RunSteps(CmdChangeGraphic, a, graphic, 1);
    // Parameters 4, 12, 3 give the sheet 4, which is also the graphic kind, the graphic 12 and the
    // sub-sheet 3.
    EXPECT_EQ((std::vector<int>{a.m_Def.m_cSheet, a.m_nGraphicKind, a.m_nGraphic, a.m_Def.m_sSheetSub}),
              (std::vector<int>{4, 4, 12, 3}));
    // The kind is a byte, for the object as for its definition copy.
    cFlowCmd wide = CommandWith(FlowKind::ChangeGraphic, {260, 12, 3});
    RunSteps(CmdChangeGraphic, a, wide, 1);
    // 260 in a byte is 260 - 256 = 4.
    EXPECT_EQ(a.m_nGraphicKind, 4);
    EXPECT_EQ(a.m_Def.m_sCell, 12) << "the definition copy keeps the new cell";

    // Three entries so that animation number 2 exists.
    Database.Anime.resize(3);
    cFlowInst flow;
    flow.m_nSerial = 9;
    stage.State().m_lpCurFlow = &flow;
    cFlowCmd anim = CommandWith(FlowKind::RunAnime, {2, 0});
    // A layer started inside a flow takes that flow's serial, 9 here; one started with no current
    // flow takes kNoFlowSerial.
    RunSteps(CmdRunAnime, a, anim, 1);
    stage.State().m_lpCurFlow = nullptr;
    RunSteps(CmdRunAnime, a, anim, 1);
    ASSERT_EQ(a.m_listAnimLayer.size(), 2u);
    EXPECT_EQ(a.m_listAnimLayer.front().m_nSerial, kNoFlowSerial) << "newest first";
    EXPECT_EQ(a.m_listAnimLayer.back().m_nSerial, 9);
    // The second parameter 1 stops animation 2, and both of its layers go.
    cFlowCmd stop = CommandWith(FlowKind::RunAnime, {2, 1});
    RunSteps(CmdRunAnime, a, stop, 1);
    EXPECT_TRUE(a.m_listAnimLayer.empty());
    Database.Anime.clear();

    std::vector<std::vector<int>> screen;
    ScenePresentation().runScreenEffect = [&](int n, int mode, int loop) { screen.push_back({n, mode, loop}); };
    // 65536 + 3 keeps only its low 16 bits, 3; the other two parameters pass through unchanged as
    // mode 2 and loop 1.
    cFlowCmd effect = CommandWith(FlowKind::RunScreenEffect, {65536 + 3, 2, 1});
    RunSteps(CmdRunScreenEffect, a, effect, 1);
    ScenePresentation().runScreenEffect = nullptr;
    EXPECT_EQ(screen, (std::vector<std::vector<int>>{{3, 2, 1}})) << "the number as 16 bits";
}

TEST(ArrangeCommand, CollectsForTheFlowOrForTheHerosItemCommands) {
    StageHarness stage(kField);
    cFlowCmd arrange = CommandWith(FlowKind::Arrange, {1, 2, 3, 4, 5});
    RunSteps(CmdArrange, stage.Hero(), arrange, 1);  // no flow: nothing
    cFlowInst flow;
    stage.State().m_lpCurFlow = &flow;
    RunSteps(CmdArrange, stage.Hero(), arrange, 1);
    stage.State().m_lpCurFlow = nullptr;
    ASSERT_EQ(flow.m_listArrange.size(), 1u);
    EXPECT_EQ(flow.m_listArrange.front(), (cVector<int>{1, 2, 3, 4, 5}));

    // The item form of the same command adds to the hero's item arrange list instead of a flow's
    // list.
    cFlowCmd item = ItemCommandOf(FlowKind::Arrange - kItemToFlowKind, {6, 7, 8, 9, 10});
    RunSteps(CmdArrange, stage.Hero(), item, 1);
    ASSERT_EQ(stage.Hero().m_listItemArrange.size(), 1u);
    EXPECT_EQ(stage.Hero().m_listItemArrange.front(), (cVector<int>{6, 7, 8, 9, 10}));
}

}  // namespace
