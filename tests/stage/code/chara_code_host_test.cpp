/*
 * Tests how code run by ExecCode through a cCharaCodeHost reads and writes one character's values.
 * It also covers the hero through pl and target slots, story and stage variables, and system
 * values. Each test builds a small stage with StageHarness and a host whose hooks only log their
 * calls. It then checks the values left on the stage and the hook calls made. In every case shown,
 * ExecCode returns 1 for text it ran and 0 for a refused statement.
 */
#include "stage/code/chara_code_host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/global_data.h"
#include "gamedata/stage_file/stage_data.h"
#include "stage/code/code_eval.h"
#include "support/saved_globals.h"
#include "support/stage/stage_harness.h"

namespace {

// What the hooks of the stage-play scene were asked to do.
struct HookLog {
    std::vector<std::string> calls;
    // The five callbacks go in the host's order: life change, SP change, place by variable and
    // value, sight, error message. Each captures this, so the log must outlive the host.
    cCharaCodeHost::Hooks Hooks() {
        return {[this](cChara&, int d) { calls.push_back("life " + std::to_string(d)); },
                [this](cChara&, int d) { calls.push_back("sp " + std::to_string(d)); },
                [this](cChara&, int var, int v) {
                    calls.push_back("place " + std::to_string(var) + " " + std::to_string(v));
                },
                [this] { calls.push_back("sight"); }, [this](const std::string& m) { calls.push_back(m); }};
    }
};

// Character 'a' gets maxima of 200 HP and 30 SP, the limits the clamps below meet.
StageOptions WithLife() {
    StageOptions options;
    cCharaDef def;
    def.m_nMaxHp = 200;
    def.m_nMaxSp = 30;
    options.charas['a'] = def;
    return options;
}

TEST(CharaCodeHost, StatementsChangeTheStage) {
    StageHarness stage({"..........", "..H....a..", "##########"}, WithLife());
    cStageChara& a = stage.Chara('a');
    SetTarget(a, 0, &stage.Hero(), 0);
    HookLog log;
    cCharaCodeHost host(a, log.Hooks());
    auto run = [&host](const char* text) { return ExecCode(text, host); };

    // Each write is clamped to its field's range. For example, 999999 HP stops at the 200 maximum,
    // and a product past 32 bits stops at 999999.
    EXPECT_EQ(run("hp = 999999"), 1);
    EXPECT_EQ(a.m_nLife, 200);
    EXPECT_EQ(run("cid = 300"), 1);
    EXPECT_EQ(a.m_Def.m_cCharaId, 99);
    EXPECT_EQ(run("imp = -50"), 1);
    EXPECT_EQ(a.m_Def.m_cImpact, -20);
    EXPECT_EQ(run("stop = 300"), 1);
    EXPECT_EQ(a.m_Def.m_sStopEase, 200);
    EXPECT_EQ(run("mark = v3 + 500"), 1);
    EXPECT_EQ(a.m_Def.m_sIconNo, 119);
    EXPECT_EQ(run("v8 = 65536 * 65536"), 1);
    EXPECT_EQ(a.m_vecVar[8], 999999);

    // A lower maximum takes the life with it, and shows no gauge.
    log.calls.clear();
    EXPECT_EQ(run("mhp = 0"), 1);
    EXPECT_EQ(a.m_Def.m_nMaxHp, 1);
    EXPECT_EQ(a.m_nLife, 1);
    EXPECT_EQ(log.calls, std::vector<std::string>{});
    // Assignments follow each other left to right in one statement.
    EXPECT_EQ(run("mhp = 50 sp = 10"), 1);
    EXPECT_EQ(a.m_Def.m_nMaxHp, 50);
    EXPECT_EQ(run("sp = sp + 7"), 1);
    EXPECT_EQ(a.m_nSP, 17);
    // SP was 30, so setting 10 reports -20 and adding 7 reports 7: the hook gets the change, not
    // the new value.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"sp -20", "sp 7"}));

    // Variables of both scopes.
    EXPECT_EQ(run("C5 = 3 S3 = 10"), 1);
    EXPECT_EQ(StoryData.m_vVar[5], 3);
    EXPECT_EQ(run("S1000 = C5 * 4"), 1);
    EXPECT_EQ(stage.State().m_vecStageVar[1000], 12);
    // Index 1001 is refused in the C scope while the S scope takes 1000.
    EXPECT_EQ(run("C1001 = 1"), 0);

    // The hero through "pl" and "tg": its life reaching 0 asks for the life check.
    stage.State().m_bLifeCheck = 0;
    // tg is target slot 0, set to the hero above. Only life reaching 0 turns the life check on.
    EXPECT_EQ(run("tg.hp = 1"), 1);
    EXPECT_EQ(stage.Hero().m_nLife, 1);
    EXPECT_EQ(stage.State().m_bLifeCheck, 0);
    EXPECT_EQ(run("pl.hp = pl.hp - 10"), 1);
    EXPECT_EQ(stage.Hero().m_nLife, 0);
    EXPECT_EQ(stage.State().m_bLifeCheck, 1);
    // Slot 2 holds no target, so the statement is refused.
    EXPECT_EQ(run("tg2.hp = 0"), 0);

    // Sight belongs to the hero.
    log.calls.clear();
    const int sightPx = a.m_nSightPx;
    EXPECT_EQ(run("sight = 5"), 1);
    EXPECT_EQ(a.m_Def.m_cSight, 5);
    EXPECT_EQ(a.m_nSightPx, sightPx);
    // 99 clamps to 40 and the hero's pixel sight follows as 640. For 'a', only the definition
    // changed, and only the hero's change called the sight hook.
    EXPECT_EQ(run("pl.sight = 99"), 1);
    EXPECT_EQ(stage.Hero().m_Def.m_cSight, 40);
    EXPECT_EQ(stage.Hero().m_nSightPx, 640);
    EXPECT_EQ(log.calls, std::vector<std::string>{"sight"});
}

TEST(CharaCodeHost, PositionsReadByKindAndPlaceThroughTheHook) {
    StageHarness stage({"..........", "..H....a..", "##########"}, WithLife());
    cStageChara& a = stage.Chara('a');
    HookLog log;
    cCharaCodeHost host(a, log.Hooks());
    a.UpdateScreenRect();
    stage.Hero().UpdateScreenRect();
    const int centreX = a.m_rcScreen.left + a.m_rcGraphic.w / 2;
    const int heroX = stage.Hero().m_rcScreen.left + stage.Hero().m_rcGraphic.w / 2;
    ASSERT_NE(centreX, heroX);

    // x_rel is relative to the running character, so its own is 0. The difference of two x_abs
    // values equals the hero's x_rel.
    EXPECT_EQ(ExecCode("v1 = x_scr v2 = x_rel v3 = pl.x_rel v4 = pl.x_abs - x_abs", host), 1);
    EXPECT_EQ(a.m_vecVar[1], centreX);
    EXPECT_EQ(a.m_vecVar[2], 0);
    EXPECT_EQ(a.m_vecVar[3], heroX - centreX);
    EXPECT_EQ(a.m_vecVar[4], heroX - centreX);
    // The hero stands in the stage's third column: x_abs counts from the first real cell.
    EXPECT_EQ(ExecCode("v5 = pl.x_abs", host), 1);
    const cPlayer& hero = stage.Hero();
    EXPECT_EQ(a.m_vecVar[5], static_cast<int>(hero.m_dX) - 320 - hero.m_rcGraphic.x + hero.m_rcGraphic.w / 2);

    // A write to y_abs goes to the place hook with the value already clamped, here 99999 to 16384.
    EXPECT_EQ(ExecCode("y_abs = 99999", host), 1);
    EXPECT_EQ(log.calls, std::vector<std::string>{"place " + std::to_string(CharaVar::YAbs) + " 16384"});
}

TEST(CharaCodeHost, SystemValues) {
    SavedGlobals kept(StoryData, LoadedStage);
    StageHarness stage({"..H.."});
    HookLog log;
    cCharaCodeHost host(stage.Hero(), log.Hooks());
    // With scroll kind 1, setting scrlx stores the speed and turns automatic scrolling on.
    LoadedStage.m_nScrollKindX = 1;
    EXPECT_EQ(ExecCode("scrlx = 20 sys.time = 1500", host), 1);
    EXPECT_EQ(LoadedStage.m_nScrollSpeedX, 20);
    EXPECT_EQ(stage.State().m_ScrollX.m_bAutoScroll, 1);
    EXPECT_GT(stage.State().m_ScrollX.m_dAutoSpeed, 0.0);
    EXPECT_EQ(ExecCode("sys.time = 1500", host), 1);
    // The remaining time is clamped to 999.
    EXPECT_EQ(stage.State().m_nTime, 999);

    StoryData.m_nLives = kInfiniteLives;
    // With infinite lives, life reads as 100 and writing it changes nothing.
    EXPECT_EQ(ExecCode("v1 = life life = 3", host), 1);
    EXPECT_EQ(stage.Hero().m_vecVar[1], 100);
    EXPECT_EQ(ExecCode("life = 3", host), 1);
    EXPECT_EQ(StoryData.m_nLives, kInfiniteLives);
    StoryData.m_nLives = 2;
    EXPECT_EQ(ExecCode("life = life - 5", host), 1);
    // Lives are clamped at 0, so 2 - 5 leaves 0.
    EXPECT_EQ(StoryData.m_nLives, 0);
    // Division by zero refuses the statement and hands a message naming it to the error hook.
    EXPECT_EQ(ExecCode("score = 5 / 0", host), 0);
    EXPECT_EQ(log.calls, std::vector<std::string>{"0除算が行われました！(score = 5 / 0)"});
}

}  // namespace
