#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/flows/cmd_kinds.h"
#include "gamedata/global_data.h"
#include "stage/objects/player.h"
#include "support/saved_globals.h"
#include "support/stage/flow_builder.h"
#include "support/stage/stage_harness.h"

namespace {

struct LayerSpec {
    int anim, timed, remain, duration, serial;
};

// Layers in list order (newest first), as the creators insert them.
void Fill(cChara& c, const std::vector<LayerSpec>& specs) {
    c.m_listAnimLayer.clear();
    for (auto it = specs.rbegin(); it != specs.rend(); ++it) {
        c.m_listAnimLayer.emplace_front(it->anim, it->timed, it->remain, it->duration, it->serial);
    }
}

// "anim:serial" per layer, with a '*' for a paused one.
std::string Describe(const cChara& c) {
    std::string out;
    for (const cAnimLayer& l : c.m_listAnimLayer) {
        out += std::to_string(l.m_nAnim) + ":" + std::to_string(l.m_nSerial) + (l.m_bPaused ? "*" : "") + " ";
    }
    return out;
}

struct LayerCase {
    const char* what;
    int compat;
    std::vector<LayerSpec> layers;
    void (*op)(cChara&);
    const char* want;
};

TEST(AnimLayers, ListOperations) {
    SavedGlobals kept(SystemData);
    const std::vector<LayerSpec> mixed = {{5, 1, 2, 3, 1}, {6, 1, 0, 0, 1}, {7, 0, 0, 0, -1}, {5, 1, 4, 4, 2}};
    const LayerCase cases[] = {
        {"remove an absent serial", 0, mixed, [](cChara& c) { c.RemoveLayersOfFlow(9); }, "5:1 6:1 7:-1 5:2 "},
        {"remove both neighbours of a flow", 0, mixed, [](cChara& c) { c.RemoveLayersOfFlow(1); }, "7:-1 5:2 "},
        {"empty list stays empty", 0, {}, [](cChara& c) { c.RemoveLayersOfFlow(1); }, ""},
        {"remove by animation", 0, mixed, [](cChara& c) { c.RemoveLayersOfAnim(5); }, "6:1 7:-1 "},
        {"outside a flow only by animation", 0, mixed, [](cChara& c) { c.RemoveLayersOfFlow(-1); }, "5:1 6:1 5:2 "},
        {"pause keeps spent layers", 0, mixed, [](cChara& c) { c.PauseLayersOfFlow(1); }, "5:1* 6:1* 7:-1 5:2 "},
        {"old projects drop spent layers", 1, mixed, [](cChara& c) { c.PauseLayersOfFlow(1); }, "5:1* 7:-1 5:2 "},
        {"resume", 0, mixed,
         [](cChara& c) {
             c.PauseLayersOfFlow(2);
             c.PauseLayersOfFlow(1);
             c.ResumeLayersOfFlow(1);
         },
         "5:1 6:1 7:-1 5:2* "},
        {"resume after removal by pause", 1, mixed,
         [](cChara& c) {
             c.PauseLayersOfFlow(1);
             c.ResumeLayersOfFlow(1);
         },
         "5:1 7:-1 5:2 "},
    };
    for (const LayerCase& c : cases) {
        cPlayer hero;
        SystemData.m_bCompatLayerStop = c.compat;
        Fill(hero, c.layers);
        c.op(hero);
        EXPECT_EQ(Describe(hero), c.want) << c.what;
    }
}

// Animation 1: cell 5 for a tenth, then cell 6, the hit frame, for a tenth.
cAnime TwoTenths() {
    cAnime anim;
    anim.m_vFrames.clear();
    for (int cell : {5, 6}) {
        cAnimeFrame frame;
        frame.m_nCell = cell;
        frame.m_nLock = cell == 6 ? 1 : 0;
        anim.m_vFrames.push_back(frame);
    }
    return anim;
}

int DoNothing(cChara&, cCmdInst&) { return 0; }

// A stage of one character, of clone value `clone`, whose flows all run
// from their start, with one sub-step per frame; each frame steps the
// flows, then draws.
struct LayerStage {
    explicit LayerStage(cFlow flow, int clone = 0) : LayerStage(cVector<cFlow>{std::move(flow)}, clone) {}
    LayerStage(cVector<cFlow> flows, int clone) : stage({"..a..", "#####"}, OneSubStep()), a(stage.Chara('a')) {
        Database.Anime.assign(2, TwoTenths());
        swap.Install(FlowKind::Sword, DoNothing);
        a.m_nClone = static_cast<std::int16_t>(clone);
        a.m_Def.m_vFlow = std::move(flows);
        a.AddFlows(a.m_Def.m_vFlow, 0, -1);
        for (cFlowInst& inst : a.m_vecFlowInst) inst.Start(a);
    }
    static StageOptions OneSubStep() {
        StageOptions options;
        options.hitCheckLevel = 1;
        return options;
    }
    // The frame drawn, or -1 when no layer is left after the draw.
    int Frame() {
        a.StepCharaFlows(0);
        const int frame = a.PickGraphic(0);
        if (a.m_listAnimLayer.empty()) {
            EXPECT_EQ(frame, a.m_Anim.GetFrame()) << "back to the base animation";
            return -1;
        }
        return frame;
    }

    SavedGlobals<cDatabase> kept{Database};
    StageHarness stage;
    cStageChara& a;
    ExecutorSwap swap;
};

// The frames of `frames` frames as runs "cell*count", -1 standing for the
// base animation once no layer is left.
std::string LayerRuns(LayerStage& s, int frames) {
    std::string runs;
    int shown = -2, count = 0;
    for (int i = 0; i < frames; ++i) {
        const int frame = s.Frame();
        if (frame == shown) {
            ++count;
            continue;
        }
        if (count) runs += std::to_string(shown) + "*" + std::to_string(count) + " ";
        shown = frame, count = 1;
    }
    return runs + std::to_string(shown) + "*" + std::to_string(count);
}

cFlow WithAnimation(int kind, int time, int anim, int timeStep = 0) {
    cFlow flow = MakeFlow(26, {{"lead", FlowKind::Wait, 1}, {"swing", kind, time}});
    flow.m_vCmd[1].m_sAnime = static_cast<std::int16_t>(anim);
    flow.m_vCmd[1].m_sTimeStep = static_cast<std::int16_t>(timeStep);
    return flow;
}

// A straight move (it stands still: speed 0) that plays its animation.
cFlow MoveWithAnimation(int time, int timeStep) {
    cFlow flow = WithAnimation(FlowKind::StraightMove, time, 1, timeStep);
    flow.m_vCmd[1].m_spMove = std::make_shared<cEdMove>();
    flow.m_vCmd[1].m_spMove->m_cAnime = 2;
    return flow;
}

// An animation layer plays its animation once and is removed at its end:
// the character shows its base animation again.
TEST(AnimLayers, ALayerEndsWithItsAnimation) {
    cFlow run = MakeFlow(26, {{"run", FlowKind::RunAnime, 0}});
    run.m_vCmd[0].m_vParam[0] = 1;
    struct Case {
        const char* what;
        cFlow flow;
        int clone;
        const char* runs;
    };
    const Case cases[] = {
        {"run-animation command", run, 0, "5*5 6*6 -1*29"},
        // The swing's lead-in starts with the flow, its hit frame with the
        // swing.
        {"sword swing", WithAnimation(FlowKind::Sword, 2, 1), 0, "5*5 6*6 -1*29"},
        // Another command's animation holds its hit frame for the command's
        // time.
        {"waiting command with an animation", WithAnimation(FlowKind::Wait, 2, 1), 0, "5*5 6*17 -1*18"},
        // The hold is the command's own time: what a clone adds to the
        // command's run does not lengthen it (3 tenths, not 3 + 2).
        {"waiting command of a clone", WithAnimation(FlowKind::Wait, 3, 1, 1), 2, "5*5 6*23 -1*12"},
        {"move command of a clone", MoveWithAnimation(3, 1), 2, "5*5 6*23 -1*12"},
    };
    for (const Case& c : cases) {
        LayerStage s(c.flow, c.clone);
        EXPECT_EQ(LayerRuns(s, 40), c.runs) << c.what;
    }
}

TEST(AnimLayers, TenSwingsLeaveOneLayerAtATime) {
    cFlow flow = WithAnimation(FlowKind::Sword, 2, 1);
    for (int swing = 1; swing < 10; ++swing) flow.m_vCmd.push_back(flow.m_vCmd[1]);
    LayerStage s(flow);
    std::size_t most = 0;
    int shown = 0;
    for (int frame = 0; frame < 200 && s.a.m_vecFlowInst[0].m_bRunning; ++frame) {
        if (s.Frame() >= 0) ++shown;
        most = std::max(most, s.a.m_listAnimLayer.size());
    }
    EXPECT_EQ(most, 1u);
    EXPECT_EQ(shown, 10 * 11) << "each swing shows its two frames";
    EXPECT_TRUE(s.a.m_listAnimLayer.empty());
}

// A flow operation that stops for good (operation 5) the flows its scope
// names: its own flow (scope 0) or those of ID 5 (scope 2).
cFlow Stopper(int scope) {
    cFlow flow = MakeFlow(26, {{"stop", FlowKind::FlowOperation, 0, 1}});
    flow.m_vCmd[0].m_vParam = {5, scope, 5, 0};
    return flow;
}

// A flow stopped for good keeps its step count, so its due swing must not
// be started again in every later step: the stop removes the one layer and
// no other comes.
TEST(AnimLayers, AFlowStoppedForGoodStartsNoMoreSwings) {
    cFlow swing = MakeFlow(26, {{"swing", FlowKind::Sword, 2}});
    swing.m_vCmd[0].m_sAnime = 1;
    swing.m_cId = 5;
    cFlow selfStopping = MakeFlow(26, {{"swing", FlowKind::Sword, 2, 1}});
    selfStopping.m_vCmd[0].m_sAnime = 1;
    // A stop that does not wait, with a command after it, breaks its flow's
    // step before the step count moves on.
    selfStopping.m_vCmd.push_back(Stopper(0).m_vCmd[0]);
    selfStopping.m_vCmd.push_back(MakeCmd({"after", FlowKind::Wait, 1}));
    struct Case {
        const char* what;
        cVector<cFlow> flows;
        int stoppedIndex;
    };
    const Case cases[] = {
        // The stopping flow comes first: the swing's flow is stopped before
        // its first step.
        {"stopped by its ID at step 0 from another flow", {Stopper(2), swing}, 1},
        {"stopped by its own operation at step 0", {selfStopping}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LayerStage s(c.flows, 0);
        std::size_t most = 0;
        for (int frame = 0; frame < 40; ++frame) {
            s.a.StepCharaFlows(0);
            most = std::max(most, s.a.m_listAnimLayer.size());
            s.a.PickGraphic(0);
        }
        const cFlowInst& stopped = s.a.m_vecFlowInst[c.stoppedIndex];
        EXPECT_EQ(stopped.m_bStopped, 1);
        EXPECT_EQ(stopped.m_bRunning, 1) << "a stop for good keeps the running flag";
        EXPECT_LE(most, 1u);
        EXPECT_TRUE(s.a.m_listAnimLayer.empty()) << s.a.m_listAnimLayer.size() << " layers left";
    }
}

}  // namespace
