#include "stage/core/loop_expansion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/report.h"
#include "gamedata/flows/cmd_kinds.h"
#include "support/temp_dir.h"

namespace {

// A list written as letters: a plain command is its letter (kept in its
// time field), a loop "L(r,c)" is written {r, c}.
struct Entry {
    char name = 0;
    int repeat = 0, count = 0;
};

cVector<cFlowCmd> Commands(const std::vector<Entry>& entries) {
    cVector<cFlowCmd> list;
    for (const Entry& e : entries) {
        cFlowCmd cmd;
        if (e.name == 'L' || e.name == 'l') {
            // 'l' is the item table's loop, the same command under another number.
            cmd.m_cTable = e.name == 'L' ? 0 : 1;
            cmd.m_cKind = static_cast<std::int8_t>(e.name == 'L' ? FlowKind::Loop : FlowKind::Loop - 15);
            cmd.m_vParam = cVector<std::int32_t>{e.repeat, e.count};
        } else {
            cmd.m_cKind = 1;
            cmd.m_sTime = e.name;
        }
        list.push_back(cmd);
    }
    return list;
}

std::string Names(const cVector<cFlowCmd>& list) {
    std::string names;
    for (const cFlowCmd& cmd : list)
        names += cmd.FlowKindNumber() == FlowKind::Loop ? 'L' : static_cast<char>(cmd.m_sTime);
    return names;
}

struct ExpansionCase {
    const char* what;
    std::vector<Entry> list;
    std::string want;
};

TEST(LoopExpansion, Table) {
    const ExpansionCase cases[] = {
        {"three times two", {{'L', 3, 2}, {'A'}, {'B'}, {'C'}}, "ABABABC"},
        {"item table loop", {{'l', 2, 1}, {'A'}, {'B'}}, "AAB"},
        {"once", {{'L', 1, 2}, {'A'}, {'B'}}, "AB"},
        {"zero times", {{'L', 0, 2}, {'A'}, {'B'}}, "AB"},
        {"negative", {{'L', -5, -2}, {'A'}}, "A"},
        {"empty block", {{'L', 4, 0}, {'A'}}, "A"},
        {"block cut at the end", {{'L', 2, 5}, {'A'}, {'B'}}, "ABAB"},
        {"loop last", {{'A'}, {'L', 3, 1}}, "A"},
        {"inner loop inside the block", {{'L', 2, 3}, {'A'}, {'L', 2, 1}, {'B'}}, "ABBABB"},
        {"two loops in a row", {{'A'}, {'L', 2, 1}, {'B'}, {'L', 3, 1}, {'C'}}, "ABBCCC"},
        // The first loop goes first: its copies carry the inner loop, which
        // then repeats in each of them.
        {"twice: three times A", {{'L', 2, 2}, {'L', 3, 1}, {'A'}}, "AAAAAA"},
        {"three deep", {{'L', 2, 3}, {'L', 2, 2}, {'L', 2, 1}, {'A'}}, "AAAAAAAA"},
        {"copies of a loop that repeats nothing", {{'L', 2, 1}, {'L', 1, 1}, {'X'}}, "X"},
        {"inner block reaching past the outer one", {{'L', 2, 3}, {'X'}, {'L', 2, 2}, {'Y'}, {'Z'}}, "XYXYXYZYZ"},
        // Loops that would copy themselves for ever: written as the list
        // says up to there, innermost first from there. Three copies of the
        // inner loop, each repeating the command after it three times:
        {"block of a loop alone", {{'L', 3, 1}, {'L', 3, 1}, {'X'}}, "XXXXXXX"},
        // Each copy of the inner loop reaches the next copy of itself: its
        // copies, last first, then repeat YZ and XY.
        {"inner loop reaching its own copy", {{'L', 2, 2}, {'X'}, {'L', 2, 2}, {'Y'}, {'Z'}}, "XXYXYZYZ"},
    };
    for (const ExpansionCase& c : cases) {
        SCOPED_TRACE(c.what);
        cVector<cFlowCmd> list = Commands(c.list);
        ExpandLoopCommands(list);
        EXPECT_EQ(Names(list), c.want);
    }
}

TEST(LoopExpansion, LoopWithoutParametersIsDropped) {
    cVector<cFlowCmd> list = Commands({{'L', 3, 1}, {'A'}});
    list.front().m_vParam.clear();
    ExpandLoopCommands(list);
    EXPECT_EQ(Names(list), "A");
}

TEST(LoopExpansion, DeepNestingStopsAtTheCapWithALogLine) {
    TempDir dir;
    SetDebugLog(1, dir.HostPath() + "/debug.txt");
    // Six loops of 100, each repeating all that follows it: 10^12 commands
    // unless capped.
    std::vector<Entry> entries(6, Entry{'L', 100, 30000});
    entries.push_back({'X'});
    entries.push_back({'Y'});
    cVector<cFlowCmd> list = Commands(entries);
    ExpandLoopCommands(list);
    SetDebugLog(0, "");
    // The first loop writes out 100 copies of the rest; the first copy of
    // the second would copy itself, so from there the loops go innermost
    // first: in the last copy the innermost loop writes 200 commands, the
    // next as many more copies of those as fit (45), and every loop further
    // out finds no room and leaves one XY.
    EXPECT_EQ(list.Count(), 99 * 2 + 46 * 200);
    EXPECT_LE(list.Count(), kMaxExpandedCommands);
    const std::string names = Names(list);
    EXPECT_EQ(names.find_first_not_of("XY"), std::string::npos) << "no loop is left";
    EXPECT_EQ(names.substr(0, 4), "XYXY");
    const std::string log = dir.ReadHostFile("debug.txt");
    EXPECT_NE(log.find("loop expansion stopped at 10000 commands"), std::string::npos);
    EXPECT_NE(log.find("loop expansion: a loop repeats itself"), std::string::npos);
}

}  // namespace
