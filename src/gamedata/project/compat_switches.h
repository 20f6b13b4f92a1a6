/*
 * Names each compatibility switch and ties it to the int member of cSystemData that stores it, so
 * every read or write of a switch goes through one row table. A switch's enum value is its index
 * into kSwitches, and SwitchOn follows that row's member pointer into the global SystemData. A
 * compile-time check keeps the rows in the enum's order, and that order is what lets the enum
 * value serve directly as the row index. The switch values themselves are filled in when the
 * system data is loaded and upgraded; this header only routes access to them.
 */
#pragma once
// The project's compatibility switches. Each one is set when the project's
// system data is older than the behaviour it names and keeps the older
// behaviour; 0 always means the current one. Stage play reads every switch
// through this one table by its name, and tests set them the same way.
#include <array>
#include <cstddef>

#include "gamedata/project/system_data.h"

// The order of the names is the row order of kSwitches. Count is not a switch but the table's
// size, so a new switch goes before it and gets its row at the same position.
enum class Switch : int {
    SpeedReset,
    ScaleAnchorHitBox,
    NoOnceFlag,
    LightningNoGap,
    BlockPlace,
    KeyRetry,
    LandRising,
    MoveTimeSign,
    StartTriggers,
    WarpInput,
    ChargeAngle,
    RangeTest,
    OnceOnMatch,
    JumpCmd,
    CodeEval,
    HarmlessShot,
    BodyHitAtOnce,
    SummonPrevPos,
    StraightLock,
    CeilingImpact,
    DistanceRect,
    StraightReverse,
    StickToGround,
    GroundTurn,
    HeadKeepsImpact,
    BackoffByFlags,
    FlyJump,
    UnlimitedLives,
    Warp,
    StageReset,
    ScaleAnchorSetting,
    PictureStart,
    BlockHitsFliers,
    LandingTest,
    NoCatchUp,
    RideJump,
    JumpAirSteps,
    JumpSpeed,
    RideFollowY,
    OnceBeforeCond,
    KeyEdgeKeep,
    WarpBottom,
    StatusXY,
    CodeY,
    ImpactPrevY,
    LayerStop,
    TouchPush,
    NoRectRefresh,
    Count
};

namespace compat_switches_detail {

// A switch, its name, and where the system data keeps it.
struct SwitchRow {
    Switch which;
    const char* name;
    // Pointer to the int member of cSystemData that holds the switch; it is always applied to the
    // global SystemData.
    int cSystemData::*member;
};

// One name is used three ways: as the enum value, as its text through the # operator, and paired
// with its member, so SwitchName returns exactly the enumerator's spelling.
#define SWITCH_ROW(name, member) \
    SwitchRow { Switch::name, #name, &cSystemData::member }

// Rows must follow the enum exactly. A row placed out of order or left out makes the static_assert
// below fail, because a left-out trailing row is value-initialised with switch 0.
inline constexpr std::array<SwitchRow, static_cast<std::size_t>(Switch::Count)> kSwitches{{
    SWITCH_ROW(SpeedReset, m_bCompatSpeedReset),
    SWITCH_ROW(ScaleAnchorHitBox, ScaleAnchorHitBox),
    SWITCH_ROW(NoOnceFlag, m_bCompatNoOnceFlag),
    SWITCH_ROW(LightningNoGap, m_bCompatLightningNoGap),
    SWITCH_ROW(BlockPlace, m_bCompatBlockPlace),
    SWITCH_ROW(KeyRetry, m_bCompatKeyRetry),
    SWITCH_ROW(LandRising, m_bCompatLandRising),
    SWITCH_ROW(MoveTimeSign, m_bCompatMoveTimeSign),
    SWITCH_ROW(StartTriggers, m_bCompatStartTriggers),
    SWITCH_ROW(WarpInput, m_bCompatWarpInput),
    SWITCH_ROW(ChargeAngle, m_bCompatChargeAngle),
    SWITCH_ROW(RangeTest, m_bCompatRangeTest),
    SWITCH_ROW(OnceOnMatch, m_bCompatOnceOnMatch),
    SWITCH_ROW(JumpCmd, m_bCompatJumpCmd),
    SWITCH_ROW(CodeEval, m_bCompatCodeEval),
    SWITCH_ROW(HarmlessShot, m_bCompatHarmlessShot),
    SWITCH_ROW(BodyHitAtOnce, m_bCompatBodyHitAtOnce),
    SWITCH_ROW(SummonPrevPos, m_bCompatSummonPrevPos),
    SWITCH_ROW(StraightLock, m_bCompatStraightLock),
    SWITCH_ROW(CeilingImpact, m_bCompatCeilingImpact),
    SWITCH_ROW(DistanceRect, m_bCompatDistanceRect),
    SWITCH_ROW(StraightReverse, m_bCompatStraightReverse),
    SWITCH_ROW(StickToGround, m_bCompatStickToGround),
    SWITCH_ROW(GroundTurn, m_bCompatGroundTurn),
    SWITCH_ROW(HeadKeepsImpact, m_bCompatHeadKeepsImpact),
    SWITCH_ROW(BackoffByFlags, m_bCompatBackoffByFlags),
    SWITCH_ROW(FlyJump, m_bCompatFlyJump),
    SWITCH_ROW(UnlimitedLives, m_bCompatUnlimitedLives),
    SWITCH_ROW(Warp, m_bCompatWarp),
    SWITCH_ROW(StageReset, m_bCompatStageReset),
    SWITCH_ROW(ScaleAnchorSetting, ScaleAnchorSetting),
    SWITCH_ROW(PictureStart, m_bCompatPictureStart),
    SWITCH_ROW(BlockHitsFliers, m_bCompatBlockHitsFliers),
    SWITCH_ROW(LandingTest, m_bCompatLandingTest),
    SWITCH_ROW(NoCatchUp, m_bCompatNoCatchUp),
    SWITCH_ROW(RideJump, m_bCompatRideJump),
    SWITCH_ROW(JumpAirSteps, m_bCompatJumpAirSteps),
    SWITCH_ROW(JumpSpeed, m_bCompatJumpSpeed),
    SWITCH_ROW(RideFollowY, m_bCompatRideFollowY),
    SWITCH_ROW(OnceBeforeCond, m_bCompatOnceBeforeCond),
    SWITCH_ROW(KeyEdgeKeep, m_bCompatKeyEdgeKeep),
    SWITCH_ROW(WarpBottom, m_bCompatWarpBottom),
    SWITCH_ROW(StatusXY, m_bCompatStatusXY),
    SWITCH_ROW(CodeY, m_bCompatCodeY),
    SWITCH_ROW(ImpactPrevY, m_bCompatImpactPrevY),
    SWITCH_ROW(LayerStop, m_bCompatLayerStop),
    SWITCH_ROW(TouchPush, m_bCompatTouchPush),
    SWITCH_ROW(NoRectRefresh, m_bCompatNoRectRefresh),
}};

#undef SWITCH_ROW

// Checks at compile time that row i holds switch i for every row; it does not check which member a
// row points at.
constexpr bool RowsInEnumOrder() {
    for (std::size_t i = 0; i < kSwitches.size(); ++i) {
        if (static_cast<std::size_t>(kSwitches[i].which) != i) return false;
    }
    return true;
}
static_assert(RowsInEnumOrder(), "one row per switch, in the order of the names");

}  // namespace compat_switches_detail

// Inline: shots and aims ask for a switch every sub-step.
inline bool SwitchOn(Switch which) {
    // Any nonzero value counts as on, so a stored 2 or -1 selects the older behaviour just as 1
    // does.
    return SystemData.*compat_switches_detail::kSwitches[static_cast<std::size_t>(which)].member != 0;
}
// SetSwitch writes the raw value into the system data member, so the next SwitchOn sees it at
// once.
void SetSwitch(Switch which, int value);
const char* SwitchName(Switch which);
