/*
 * Checks cAnimSequencer against a table of eight entry lists and the nullptr that ends the table;
 * each list is ended by a control code (loop, hold, jump or end). The fixture builds the table
 * before each test and fails the test if a checked access raised AbortFlag. The tests drive
 * SetAnim, ChangeAnim, Advance, copying, table sharing and rebuilding, and compare the frames
 * returned tick by tick. The last test reads positions outside the table through a TestEnv and
 * compares the lines of its error report.
 */
#include <gtest/gtest.h>

#include <vector>

#include "draw/anim_sequencer.h"
#include "foundation/abort.h"
#include "support/test_env.h"

namespace {

// Returns the frame given by each of n advances, in order.
std::vector<int> AdvanceN(cAnimSequencer& seq, int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(seq.Advance());
    return out;
}

// The sequences below bear out that each record is a frame, a tick count and a lock flag: kLoop
// shows 5 for three ticks, then 6 for three, then starts again.
const ANIMRECORD kLoop[] = {{5, 3, false}, {6, 3, false}, {ANIM_LOOP, 0, false}};
const ANIMRECORD kHold[] = {{1, 1, false}, {2, 2, false}, {ANIM_HOLD, 0, false}};
const ANIMRECORD kJump[] = {{7, 1, false}, {ANIM_JUMP, 2, false}};
const ANIMRECORD kTarget[] = {{9, 2, false}, {10, 2, false}, {ANIM_HOLD, 0, false}};
const ANIMRECORD kEnds[] = {{3, 2, false}, {ANIM_END, 0, false}};
const ANIMRECORD kLocked[] = {{4, 5, true}, {ANIM_HOLD, 0, false}};
const ANIMRECORD kOnlyHold[] = {{ANIM_HOLD, 0, false}};
const ANIMRECORD kOnlyEnd[] = {{ANIM_END, 0, false}};
// Positions: 0 loop, 1 hold, 2 jump target, 3 jump to position 2, 4 end, 5 locked, 6 hold alone, 7
// end alone. The nullptr ends the table, so AnimCount is 8.
const ANIMRECORD* const kTable[] = {kLoop, kHold, kTarget, kJump, kEnds, kLocked, kOnlyHold, kOnlyEnd, nullptr};

class AnimSequencerTest : public ::testing::Test {
protected:
    void SetUp() override {
        AbortFlag = 0;
        seq.Build(kTable);
    }
    // A test that leaves AbortFlag set fails here, even if its own expectations passed.
    void TearDown() override { EXPECT_EQ(AbortFlag.load(), 0) << "a checked access failed"; }
    cAnimSequencer seq;
};

struct SequenceCase {
    const char* name;
    int anim;
    std::vector<int> frames;
};

TEST_F(AnimSequencerTest, SequencesOfControlCodes) {
    // SetAnim counts as the first tick of entry 0. In the loop case the advances therefore give 5
    // twice, 6 for three ticks, then 5 again after the loop code. In the jump case, 7 has only the
    // SetAnim tick, so the first advance already lands on entry 0 of list 2: 9 for two ticks, then
    // 10 held.
    const SequenceCase cases[] = {
        {"loop counts each entry from its first tick", 0, {5, 5, 6, 6, 6, 5, 5, 5, 6, 6}},
        {"hold repeats the last frame for ever", 1, {2, 2, 2, 2, 2, 2}},
        {"jump shows entry 0 of the target on the next tick", 3, {9, 9, 10, 10, 10}},
        {"end code comes back on the second advance", 4, {3, -4, -4}},
        {"a list of a hold code alone stays on it", 6, {-1, -1, -1}},
        {"a list of an end code alone stays on it", 7, {-4, -4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A forced SetAnim (second argument 1) succeeds for each case and restarts from entry 0,
        // so the cases do not carry position from one to the next.
        ASSERT_EQ(seq.SetAnim(c.anim, 1), 1);
        EXPECT_EQ(AdvanceN(seq, static_cast<int>(c.frames.size())), c.frames);
    }
}

TEST_F(AnimSequencerTest, BuildCopiesListsUpToTheirCode) {
    EXPECT_EQ(seq.AnimCount(), 8);
    seq.SetAnim(6, 1);
    // A list made only of a control code still counts as an animation and can be set.
    EXPECT_EQ(seq.GetFrame(), -1);
    seq.SetAnim(0, 1);
    EXPECT_EQ(seq.GetFrame(), 5);
}

TEST_F(AnimSequencerTest, NullTableChangesNothing) {
    seq.SetAnim(2, 1);
    // A rebuild from null keeps both the old lists and the current position.
    seq.Build(nullptr);
    EXPECT_EQ(seq.AnimCount(), 8);
    EXPECT_EQ(seq.GetAnim(), 2);
}

TEST_F(AnimSequencerTest, ChangeAnimKeepsTheRunningAnimation) {
    seq.SetAnim(0, 1);
    AdvanceN(seq, 3);  // now on frame 6
    // ChangeAnim to the running animation keeps its place (frame 6), while SetAnim restarts it at
    // entry 0 (frame 5). ChangeAnim to a different animation switches to it.
    EXPECT_EQ(seq.ChangeAnim(0, 0), 1);
    EXPECT_EQ(seq.GetFrame(), 6);
    EXPECT_EQ(seq.SetAnim(0, 0), 1);
    EXPECT_EQ(seq.GetFrame(), 5);
    EXPECT_EQ(seq.ChangeAnim(1, 0), 1);
    EXPECT_EQ(seq.GetAnim(), 1);
}

TEST_F(AnimSequencerTest, LockedEntryRefusesOnlyUnforcedChanges) {
    seq.SetAnim(5, 1);
    // After one advance the sequencer is still on kLocked's locked five-tick entry. Both unforced
    // calls therefore return 0 and leave the position as it was; only the forced SetAnim goes
    // through.
    seq.Advance();
    EXPECT_EQ(seq.SetAnim(0, 0), 0);
    EXPECT_EQ(seq.ChangeAnim(0, 0), 0);
    EXPECT_EQ(seq.GetAnim(), 5);
    EXPECT_EQ(seq.GetEntry(), 0);
    EXPECT_EQ(seq.SetAnim(0, 1), 1);
    EXPECT_EQ(seq.GetAnim(), 0);
}

TEST_F(AnimSequencerTest, HeldLockedEntryKeepsItsLock) {
    seq.SetAnim(5, 1);
    // Twelve advances pass the five ticks and reach the hold code, which repeats frame 4 and keeps
    // that entry's lock.
    AdvanceN(seq, 12);
    EXPECT_EQ(seq.GetFrame(), 4);
    EXPECT_EQ(seq.SetAnim(0, 0), 0);
}

TEST_F(AnimSequencerTest, RebuildPlaysTheNewTableFromItsStart) {
    seq.SetAnim(0, 1);
    AdvanceN(seq, 3);  // now on frame 6
    const ANIMRECORD other[] = {{20, 2, false}, {21, 1, false}, {ANIM_LOOP, 0, false}};
    const ANIMRECORD* const otherTable[] = {other, nullptr};
    // Build starts the new table at animation 0, entry 0. Frame 20 lasts two ticks (the Build tick
    // and one advance), then 21 lasts one, then the loop code returns to 20.
    seq.Build(otherTable);
    EXPECT_EQ(seq.GetFrame(), 20);
    EXPECT_EQ(AdvanceN(seq, 5), (std::vector<int>{20, 21, 20, 20, 21}));
}

TEST_F(AnimSequencerTest, CopyGoesOnFromTheSameTickAndStepsApart) {
    seq.SetAnim(0, 1);
    AdvanceN(seq, 2);  // last tick of frame 5
    // The copy carries the tick count. On the last tick of 5 it advances to 6 for three ticks and
    // then to 5, and later calls on the original do not reach it.
    cAnimSequencer copy = seq;
    EXPECT_EQ(AdvanceN(copy, 4), (std::vector<int>{6, 6, 6, 5}));
    EXPECT_EQ(seq.GetFrame(), 5);
    seq.SetAnim(1, 1);
    EXPECT_EQ(AdvanceN(seq, 2), (std::vector<int>{2, 2}));
    EXPECT_EQ(AdvanceN(copy, 1), (std::vector<int>{5}));
}

TEST_F(AnimSequencerTest, SharersOfOneTablePlayItApart) {
    // MakeTable builds one table that several sequencers play, each keeping its own position.
    const cAnimSequencer::SharedTable table = cAnimSequencer::MakeTable(kTable);
    cAnimSequencer first, second;
    first.Share(table);
    second.Share(table);
    EXPECT_EQ(first.AnimCount(), 8);
    first.SetAnim(0, 1);
    second.SetAnim(1, 1);
    EXPECT_EQ(AdvanceN(first, 4), (std::vector<int>{5, 5, 6, 6}));
    EXPECT_EQ(AdvanceN(second, 3), (std::vector<int>{2, 2, 2}));
    // A rebuild of one sharer leaves the table the other plays untouched.
    const ANIMRECORD other[] = {{20, 2, false}, {ANIM_HOLD, 0, false}};
    const ANIMRECORD* const otherTable[] = {other, nullptr};
    // Build on one sharer gives it a table of its own; the other sharer keeps the shared one.
    first.Build(otherTable);
    EXPECT_EQ(first.AnimCount(), 1);
    EXPECT_EQ(second.AnimCount(), 8);
    EXPECT_EQ(AdvanceN(second, 2), (std::vector<int>{2, 2}));
}

TEST_F(AnimSequencerTest, SharingPlaysFromTheStartAndNullChangesNothing) {
    seq.SetAnim(0, 1);
    AdvanceN(seq, 3);  // now on frame 6
    // Share(nullptr) keeps both the table and the position. Sharing a real table restarts at
    // animation 0, entry 0.
    seq.Share(nullptr);
    EXPECT_EQ(seq.GetFrame(), 6);
    seq.Share(cAnimSequencer::MakeTable(kTable));
    EXPECT_EQ(seq.GetAnim(), 0);
    EXPECT_EQ(seq.GetFrame(), 5);
    EXPECT_EQ(cAnimSequencer::MakeTable(nullptr), nullptr);
}

TEST(AnimSequencerEmpty, NeverBuiltAdvancesToZero) {
    cAnimSequencer seq;
    // With no table built, Advance and GetFrame give 0.
    EXPECT_EQ(seq.Advance(), 0);
    EXPECT_EQ(seq.GetFrame(), 0);
}

}  // namespace

// A position outside the tables reads the first animation (a zero entry
// when there is none) and is reported at every read as a miss of checked
// tables: the animations hold 24-byte entry lists of 12-byte entries.
TEST(AnimSequencerBadPosition, ReportsEveryReadAndFallsBackToTheFirstAnimation) {
    const ANIMRECORD* const noAnims[] = {nullptr};
    struct Case {
        const ANIMRECORD* const* table;
        int anim;
        int frame;
        const char* report;
    };
    // In both cases the forced SetAnim leaves no report line of its own. Each GetFrame then
    // reports one miss and falls back to animation 0's frame 5, so two reads give two lines.
    for (const Case& c : {Case{kTable, 99, 5, "err V[99] ( 8 , 24 )\r\nerr V[99] ( 8 , 24 )\r\n"},
                          Case{kTable, -1, 5, "err V[-1] ( 8 , 24 )\r\nerr V[-1] ( 8 , 24 )\r\n"}}) {
        TestEnv env;
        cAnimSequencer seq;
        seq.Build(c.table);
        seq.SetAnim(c.anim, 1);
        EXPECT_EQ(seq.GetFrame(), c.frame) << c.anim;
        EXPECT_EQ(seq.GetFrame(), c.frame) << c.anim;
        EXPECT_EQ(env.Report(), c.report) << c.anim;
    }
    TestEnv env;
    cAnimSequencer seq;
    // With a table of no animations, the unforced SetAnim's lock read misses first the empty
    // animation vector and then the entry list, giving two report lines, yet the call still
    // returns 1.
    seq.Build(noAnims);
    // An unforced change reads the current entry for its lock.
    EXPECT_EQ(seq.SetAnim(3, 0), 1);
    EXPECT_EQ(env.Report(), "err V[0] ( 0 , 24 )\r\nerr V[0] ( 0 , 12 )\r\n");
}
