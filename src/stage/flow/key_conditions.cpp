// Key conditions: a sequence of input steps matched backwards in time over
// the run lists of the hero's input record, like a command input.
#include <array>

#include "gamedata/flows/flow.h"
#include "gamedata/project/compat_switches.h"
#include "gamedata/project/system_data.h"
#include "shell/input/key_state.h"
#include "stage/core/flow_inst.h"
#include "stage/objects/chara.h"
#include "stage/objects/player.h"

namespace {

// Direction lists come first, then button lists, in one index space that matches the entry numbers
// of a step's m_vKeyState.
constexpr int kLists = kDirectionStates + kButtonStates;

namespace KeyWant {
enum : int { Ignored = 0, Held = 1, Released = 2 };
}

// A position in time on every run list: the run at the cursor and how long
// it had lasted at that point.
class KeyCursor {
public:
    // The cursor starts at run 0 of every list, the newest, with its full length as elapsed time.
    explicit KeyCursor(const cKeyState& keys) {
        for (int i = 0; i < kLists; ++i) {
            m_Lists[i] = &ListOf(keys, i);
            m_Elapsed[i] = RunAt(i, 0).nFrames;
        }
    }

    const cKeyRun& Run(int list) const { return RunAt(list, m_Run[list]); }
    int Elapsed(int list) const { return m_Elapsed[list]; }

    // Every list moves by the same frames, so all lists stay at one point in time.
    void Back(int frames) {
        for (int i = 0; i < kLists; ++i) BackOne(i, frames);
    }
    void Forward(int frames) {
        for (int i = 0; i < kLists; ++i) ForwardOne(i, frames);
    }

private:
    static const KeyRunList& ListOf(const cKeyState& keys, int list) {
        return list < kDirectionStates ? keys.m_vDirectionRuns[list] : keys.m_vButtonRuns[list - kDirectionStates];
    }
    int Last(int list) const { return static_cast<int>(m_Lists[list]->size()) - 1; }
    // An index outside the list yields a static default-constructed run, so the cursor never reads
    // past the oldest run.
    const cKeyRun& RunAt(int list, int run) const {
        static const cKeyRun none;
        return run >= 0 && run <= Last(list) ? (*m_Lists[list])[run] : none;
    }

    // With runs of 5 and 10 frames and the cursor 5 frames into run 0, Back(7) leaves e at -2,
    // moves to run 1, and ends with e at 8. Past the oldest run, e may stay at or below 0.
    void BackOne(int i, int frames) {
        int& e = m_Elapsed[i];
        int& r = m_Run[i];
        e -= frames;
        while (e < 0 && r < Last(i)) e += RunAt(i, ++r).nFrames;
        // On the boundary the point belongs to the older run.
        if (e == 0 && r < Last(i)) e = RunAt(i, ++r).nFrames;
    }
    // Adds the frames, then moves toward run 0 while the elapsed time exceeds the length of the
    // run at the cursor.
    void ForwardOne(int i, int frames) {
        int& e = m_Elapsed[i];
        int& r = m_Run[i];
        e += frames;
        while (r > 0 && e > RunAt(i, r).nFrames) e -= RunAt(i, --r).nFrames;
    }

    // These pointers refer into the record handed to the constructor, so the cursor must not
    // outlive it.
    std::array<const KeyRunList*, kLists> m_Lists{};
    std::array<int, kLists> m_Run{};
    std::array<int, kLists> m_Elapsed{};
};

// The list of a key entry for a character facing left when the step is
// written for one facing right: left and right swap.
int MirroredList(int entry) {
    // In InputDirToCode's numbering these are left/right, up-left/up-right and
    // down-left/down-right.
    switch (entry) {
        case 1: return 2;
        case 2: return 1;
        case 5: return 7;
        case 7: return 5;
        case 6: return 8;
        case 8: return 6;
        default: return entry;
    }
}

// duration is how far back the cursor moves before the earlier step is tried.
struct StepMatch {
    bool matched = false;
    int duration = 0;
};

StepMatch MatchKeyStep(const cKeyCond& step, const KeyCursor& at, bool facingLeft) {
    int matching = 0, failing = 0, duration = 0;
    const bool mirror = step.m_bRelative == 1 && facingLeft;
    for (int entry = 0; entry < step.m_vKeyState.Count() && entry < kLists; ++entry) {
        const int want = step.m_vKeyState[entry];
        if (want == KeyWant::Ignored) continue;
        const int list = mirror ? MirroredList(entry) : entry;
        const cKeyRun& run = at.Run(list);
        const int e = at.Elapsed(list);
        bool ok = false;
        if (want == KeyWant::Held) {
            // A held entry must be pressed at the cursor and, unless any length is allowed, must
            // have lasted between the minimum and maximum frames.
            ok = run.nState != 0 && (step.m_bAnyLength ? e > 0 : step.m_sMinFrames <= e && e <= step.m_sMaxFrames);
        } else if (want == KeyWant::Released) {
            ok = run.nState == 0 && e > 0;
        }
        if (!ok) {
            ++failing;
            continue;
        }
        ++matching;
        switch (step.m_cMode) {
            case 0:
                // Mode 0 keeps the shortest elapsed time of the matches and mode 1 the longest.
                // With entries at 4 and 9 frames, mode 0 steps back 4. A 0 means no duration is
                // set yet, since every match has e above 0.
                if (duration == 0 || e < duration) duration = e;
                break;
            case 1:
                if (duration == 0 || e > duration) duration = e;
                break;
            case 2: duration = e; break;
            default: break;
        }
    }
    bool matched = true;
    if (step.m_cMode == 0) matched = failing == 0;
    if (step.m_cMode == 1) matched = matching >= 1;
    if (step.m_cMode == 2) matched = matching == 1;
    // Modes other than 0 to 2 always match, with duration 0.
    return {matched, duration};
}

// Expects a non-empty m_vecKeyCond and a non-null m_lpFlow. The newest step is matched at the
// present and each earlier step at the point where the later one began.
bool MatchKeySequence(const cFlowInst& flow, const cKeyState& keys, bool facingLeft) {
    const cVector<cKeyCond*>& steps = flow.m_vecKeyCond;
    const int allowance = flow.m_lpFlow->m_cKeyWindow;
    KeyCursor at(keys);
    int k = steps.Count() - 1;
    StepMatch last = MatchKeyStep(*steps[k], at, facingLeft);
    if (!last.matched) return false;
    // A hold flow already held needs only its final step to stay met.
    if (flow.m_lpFlow->m_bKeyHold && flow.m_bKeyHeld) return true;
    for (--k; k >= 0; --k) {
        at.Back(last.duration);
        StepMatch now = MatchKeyStep(*steps[k], at, facingLeft);
        if (!now.matched) {
            // m_cKeyWindow lets an earlier step be searched up to that many extra frames further
            // back.
            if (allowance <= 0) return false;
            int tries = 0;
            while (!now.matched && tries < allowance) {
                at.Back(1);
                ++tries;
                now = MatchKeyStep(*steps[k], at, facingLeft);
            }
            if (!now.matched) {
                // After the window fails, the step is tried once more one frame after the point
                // first tried. Unless KeyRetry is on, it is rejected there if the later step also
                // still matches.
                at.Forward(tries + 1);
                now = MatchKeyStep(*steps[k], at, facingLeft);
                if (!now.matched) return false;
                if (!SwitchOn(Switch::KeyRetry) && MatchKeyStep(*steps[k + 1], at, facingLeft).matched) return false;
            }
        }
        last = now;
    }
    return true;
}

// The input record key conditions read: the hero's.
const cKeyState* HeroKeys() {
    // Falls back to input record 0 when there is no hero record, and gives null when no record
    // exists.
    if (!PlayerList.empty() && PlayerList[0].m_lpKeyState) return PlayerList[0].m_lpKeyState;
    return KeyStates.empty() ? nullptr : &KeyStates[0];
}

}  // namespace

bool cChara::CheckKeyConds(cFlowInst& flow) {
    if (flow.m_vecKeyCond.empty() || !flow.m_lpFlow) return true;
    const cKeyState* keys = HeroKeys();
    const bool facingLeft = m_nDirection == 0;
    // For hold flows m_bKeyHeld records the match, so the next test needs only the final step.
    if (flow.m_lpFlow->m_bKeyHold) {
        const bool held = keys && MatchKeySequence(flow, *keys, facingLeft);
        flow.m_bKeyHeld = held ? 1 : 0;
        return held;
    }
    flow.m_bKeyHeld = 0;
    if (!keys || !MatchKeySequence(flow, *keys, facingLeft)) {
        flow.m_bKeyWasMet = 0;
        return false;
    }
    bool result = true;
    // Other flows start only on a new match: m_bKeyWasMet stays set while matches continue and is
    // cleared by the first failure.
    if (flow.m_bKeyWasMet) {
        // Still held from an earlier test: not a new press. A group of
        // always-running flows stays shut for this step.
        const int group = flow.m_lpFlow->m_cGroup;
        if (flow.m_lpFlow->m_cTrigger == FlowTrigger::Always && group > 0 && group < kFlowGroupSlots) {
            m_vecGroupLock[group] = 1;
            m_vecGroupRelease[group] = 1;
            m_bGroupReleasePending = 1;
        }
        result = false;
    }
    flow.m_bKeyWasMet = 1;
    return result;
}
