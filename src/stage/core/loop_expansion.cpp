#include "stage/core/loop_expansion.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "foundation/report.h"
#include "gamedata/flows/cmd_kinds.h"

namespace {

// Parameter `n` of a loop, 0 when the command carries fewer.
int LoopParam(const cFlowCmd& cmd, int n) { return n < cmd.m_vParam.Count() ? cmd.m_vParam[n] : 0; }

// A list being expanded holds the positions of the written commands it
// copies: copies are cheap, and each copy still knows which written
// command it is.
class Expansion {
public:
    explicit Expansion(const cVector<cFlowCmd>& written) : m_Written(written), m_List(written.size()) {
        for (std::size_t i = 0; i < m_List.size(); ++i) m_List[i] = static_cast<int>(i);
    }

    std::size_t End() const { return m_List.size(); }
    bool Capped() const { return m_bCapped; }

    // The first loop at or after `from`; End() when there is none.
    std::size_t FirstLoopFrom(std::size_t from) const {
        const auto it = std::find_if(At(from), m_List.end(), [this](int pos) { return IsLoop(pos); });
        return static_cast<std::size_t>(it - m_List.begin());
    }
    bool IsLoopAt(std::size_t at) const { return IsLoop(m_List[at]); }

    // Whether the loop at `at` would copy itself: its block holds another
    // copy of the same written loop.
    bool CopiesItself(std::size_t at) const {
        if (Repeat(at) <= 1) return false;
        const auto blockEnd = At(at + 1 + BlockLength(at));
        return std::find(At(at + 1), blockEnd, m_List[at]) != blockEnd;
    }

    // Writes the block of the loop at `at` out as often as it repeats (as
    // often as fits under the cap) and removes the loop.
    void Expand(std::size_t at) {
        const int repeat = Repeat(at);
        const std::size_t block = BlockLength(at);
        if (repeat > 1 && block > 0) {
            const std::size_t cap = kMaxExpandedCommands;
            const std::size_t room = m_List.size() < cap ? cap - m_List.size() : 0;
            const std::size_t copies = std::min<std::size_t>(static_cast<std::size_t>(repeat - 1), room / block);
            if (copies < static_cast<std::size_t>(repeat - 1)) m_bCapped = true;
            Positions repeated;
            repeated.reserve(copies * block);
            for (std::size_t n = 0; n < copies; ++n) repeated.insert(repeated.end(), At(at + 1), At(at + 1 + block));
            m_List.insert(At(at + 1), repeated.begin(), repeated.end());
        }
        m_List.erase(At(at));
    }

    cVector<cFlowCmd> Commands() const {
        cVector<cFlowCmd> commands;
        commands.reserve(m_List.size());
        for (int pos : m_List) commands.push_back(m_Written[pos]);
        return commands;
    }

private:
    using Positions = std::vector<int>;

    Positions::const_iterator At(std::size_t at) const { return m_List.begin() + static_cast<std::ptrdiff_t>(at); }

    bool IsLoop(int pos) const { return m_Written[pos].FlowKindNumber() == FlowKind::Loop; }
    int Repeat(std::size_t at) const { return LoopParam(m_Written[m_List[at]], 0); }
    // The length of the block a loop repeats, cut at the end of the list.
    std::size_t BlockLength(std::size_t at) const {
        const int count = LoopParam(m_Written[m_List[at]], 1);
        return count <= 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(count), m_List.size() - at - 1);
    }

    const cVector<cFlowCmd>& m_Written;
    Positions m_List;
    bool m_bCapped = false;
};

}  // namespace

void ExpandLoopCommands(cVector<cFlowCmd>& commands) {
    Expansion list(commands);
    std::size_t at = list.FirstLoopFrom(0);
    for (; at != list.End() && !list.CopiesItself(at); at = list.FirstLoopFrom(at)) list.Expand(at);
    if (at != list.End()) {
        WriteLogF("loop expansion: a loop repeats itself; the loops from it on are expanded innermost first");
        // From the last loop back: each block then holds no loop.
        for (std::size_t i = list.End(); i-- > at;) {
            if (list.IsLoopAt(i)) list.Expand(i);
        }
    }
    if (list.Capped()) WriteLogF("loop expansion stopped at %d commands", kMaxExpandedCommands);
    commands = list.Commands();
}
