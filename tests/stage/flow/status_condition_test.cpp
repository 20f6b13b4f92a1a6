/*
 * Checks CheckStatusCondition against one character, 'a', on a small stage. A first table compares
 * a status, variable or system value on the left with a constant, variable or status on the right.
 * A second table uses constants beyond the width of byte and 16-bit fields. CondCase names each
 * field of a status condition with 0 as its default, and Make copies a case into a cCond of kind
 * Status.
 */
#include "stage/flow/status_condition.h"

#include <gtest/gtest.h>

#include "gamedata/flows/cond.h"
#include "gamedata/global_data.h"
#include "gamedata/project/system_data.h"
#include "stage/core/status_values.h"
#include "support/saved_globals.h"
#include "support/stage/stage_harness.h"

namespace {

// Listed in the order of m_cOp values, with Eq at 0.
enum Op : int { Eq = 0, Ne, Ge, Le, Gt, Lt, Divisible, NotDivisible };

// A field a case leaves out is 0. The left side is the target (its class,
// scope, owner, status kind and index); the right side the source (its
// kind, constant, owner, status kind, scope and index).
struct CondCase {
    const char* what = "";
    int leftKind = 0, leftScope = 0, owner = 0, status = 0, index = 0;
    int rightKind = 0, value = 0, rightOwner = 0, rightStatus = 0, rightScope = 0, rightIndex = 0;
    int op = Eq, percent = 0;
    bool want = false;
};

// Each field is narrowed to the width cCond stores it in.
cCond Make(const CondCase& c) {
    cCond cond;
    cond.m_cKind = CondKind::Status;
    cond.m_cLeftKind = static_cast<std::int8_t>(c.leftKind);
    cond.m_cLeftScope = static_cast<std::int8_t>(c.leftScope);
    cond.m_cOwner = static_cast<std::int8_t>(c.owner);
    cond.m_cStatus = static_cast<std::int8_t>(c.status);
    cond.m_sIndex = static_cast<std::int16_t>(c.index);
    cond.m_cRightKind = static_cast<std::int8_t>(c.rightKind);
    cond.m_nValue = c.value;
    cond.m_cRightOwner = static_cast<std::int8_t>(c.rightOwner);
    cond.m_cRightStatus = static_cast<std::int8_t>(c.rightStatus);
    cond.m_cRightScope = static_cast<std::int8_t>(c.rightScope);
    cond.m_sRightIndex = static_cast<std::int16_t>(c.rightIndex);
    cond.m_cOp = static_cast<std::int8_t>(c.op);
    cond.m_bPercent = static_cast<std::int8_t>(c.percent);
    return cond;
}

TEST(StatusCondition, Table) {
    // Restored at the end, since the test writes variables, lives and a compatibility flag.
    SavedGlobals kept(SystemData, StoryData);
    cCharaDef def;
    def.m_nMaxHp = 200;
    def.m_nDefence = 5;
    def.m_cCharaId = 44;
    def.m_cSight = 3;
    StageOptions options;
    options.charas['a'] = def;
    StageHarness stage({"..........", "..H....a..", "##########"}, options);
    cStageChara& a = stage.Chara('a');
    // Slot 0 holds the hero, which the cases read with owner 1; owners 2 and 3 name empty slots.
    SetTarget(a, 0, &stage.Hero(), 0);
    // Half of the maximum of 200, the border that the two percent cases test.
    a.m_nLife = 100;
    a.UpdateScreenRect();
    StoryData.m_vVar[5] = 12;
    stage.State().m_vecStageVar[3] = 7;
    stage.State().m_nTime = 30;
    StoryData.m_nLives = kInfiniteLives;
    SystemData.m_bCompatUnlimitedLives = 0;

    // Life 100 passes against 50 % of 200 (100) and fails against 51 % (102). Defence has no
    // maximum, so its percentage is 0 and 5 > 0. Common variable 5 is 12, which is divisible by 4,
    // and division by 0 counts as divisible. Stage variable 3 (7) is below common variable 5 (12).
    // Owner 5 reads system values: the time, 30, is greater than 20, and status 4, unlimited
    // lives, equals 100.
    const CondCase cases[] = {
        {.what = "life >= 50 % of 200", .status = StatusKind::Life, .value = 50, .op = Ge, .percent = 1, .want = true},
        {.what = "life >= 51 % of 200", .status = StatusKind::Life, .value = 51, .op = Ge, .percent = 1, .want = false},
        {.what = "percent on defence compares with 0",
         .status = StatusKind::Defence,
         .value = 50,
         .op = Gt,
         .percent = 1,
         .want = true},
        {.what = "id", .status = StatusKind::CharaId, .value = 44, .op = Eq, .want = true},
        {.what = "common divisible", .leftKind = 1, .index = 5, .value = 4, .op = Divisible, .want = true},
        {.what = "divisible by 0", .leftKind = 1, .index = 5, .op = Divisible, .want = true},
        {.what = "not divisible by 0", .leftKind = 1, .index = 5, .op = NotDivisible, .want = false},
        {.what = "stage var < common var",
         .leftKind = 1,
         .leftScope = 1,
         .index = 3,
         .rightKind = 3,
         .rightIndex = 5,
         .op = Lt,
         .want = true},
        {.what = "unknown scope", .leftKind = 1, .leftScope = 2, .index = 3, .value = 7, .op = Eq, .want = false},
        {.what = "variable out of range", .leftKind = 1, .index = 5000, .op = Eq, .want = false},
        {.what = "time", .owner = 5, .value = 20, .op = Gt, .want = true},
        {.what = "unlimited lives count as 100", .owner = 5, .status = 4, .value = 100, .op = Eq, .want = true},
        {.what = "unknown system kind", .owner = 5, .status = 9, .op = Eq, .want = false},
        {.what = "source in an empty slot",
         .status = StatusKind::Life,
         .rightKind = 2,
         .rightOwner = 2,
         .rightStatus = StatusKind::Life,
         .op = Ge,
         .want = false},
        {.what = "hero's life from slot 1",
         .status = StatusKind::Life,
         .rightKind = 2,
         .rightOwner = 1,
         .rightStatus = StatusKind::Life,
         .op = Gt,
         .want = true},
        {.what = "a stage character's sight as source",
         .owner = 1,
         .status = StatusKind::Sight,
         .rightKind = 2,
         .rightStatus = StatusKind::Sight,
         .op = Ge,
         .want = false},
        {.what = "a stage character's sight as target",
         .status = StatusKind::Sight,
         .value = 3,
         .op = Eq,
         .want = true},
        {.what = "own relative x is 0", .status = StatusKind::X, .op = Eq, .want = true},
        {.what = "empty target slot", .owner = 3, .status = StatusKind::Life, .op = Ge, .want = false},
        {.what = "unknown kind passes", .status = 40, .op = Eq, .want = true},
        {.what = "unknown target class", .leftKind = 2, .op = Eq, .want = false},
    };
    // Every case is checked against the same character and globals.
    for (const CondCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CheckStatusCondition(Make(c), a), c.want);
    }

    // The old reading of unlimited lives fails the condition.
    SystemData.m_bCompatUnlimitedLives = 1;
    // Under the older reading, unlimited lives fail even a test of >= 0.
    EXPECT_FALSE(CheckStatusCondition(Make({.owner = 5, .status = 4, .op = Ge, .want = true}), a));
}

// A constant outside the range of a field stored in 8 or 16 bits compares as
// the field would hold it; int fields take the constant whole.
TEST(StatusCondition, NarrowFieldsCompareInTheirOwnWidth) {
    // Each field holds a value within its own width, while the constants below lie beyond it.
    cCharaDef def;
    def.m_cCharaId = 44;
    def.m_cZ = 5;
    def.m_cSight = 3;
    def.m_cImpact = -2;
    def.m_cImpactResist = 7;
    def.m_sIconNo = 7;
    def.m_sStopEase = 10;
    def.m_nDefence = 5;
    StageOptions options;
    options.charas['a'] = def;
    StageHarness stage({"..........", "..H....a..", "##########"}, options);
    cStageChara& a = stage.Chara('a');
    struct Case {
        int kind, constant, op;
        bool want;
    };
    // A byte field compares the constant minus a multiple of 256, and a 16-bit field minus a
    // multiple of 65536. So ImpactResist's 200 becomes -56 and 7 < -56 fails, and StopEase's 40000
    // becomes -25536, which is below 10. Defence is an int, so 261 and 65541 stay as given.
    const Case cases[] = {
        {StatusKind::CharaId, 300, Eq, true},       // 300 is 44 in a byte
        {StatusKind::CharaId, 44 - 256, Eq, true},  //
        {StatusKind::Z, 250, Gt, true},             // 250 is -6 in a byte
        {StatusKind::Z, 5 + 512, Eq, true},         //
        {StatusKind::Sight, 259, Eq, true},         //
        {StatusKind::Impact, 254, Eq, true},        // -2
        {StatusKind::ImpactResist, 7 + 256, Ge, true},
        {StatusKind::ImpactResist, 200, Lt, false},    // -56
        {StatusKind::Mark, 7 + 65536, Eq, true},       //
        {StatusKind::Mark, 7 + 256, Eq, false},        // 16 bits keep 263
        {StatusKind::StopEase, 40000, Gt, true},       // 40000 is -25536 in 16 bits
        {StatusKind::StopEase, 10 - 65536, Eq, true},  //
        {StatusKind::Defence, 5 + 256, Eq, false},     // an int field takes it whole
        {StatusKind::Defence, 5 + 65536, Lt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " constant " << c.constant);
        // The left side is a's own status, with every other field at 0.
        EXPECT_EQ(CheckStatusCondition(Make({.status = c.kind, .value = c.constant, .op = c.op, .want = true}), a),
                  c.want);
    }
}

}  // namespace
