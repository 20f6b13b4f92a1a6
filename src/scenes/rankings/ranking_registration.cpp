/*
 * Enters an attempt's scores in the ranking tables and then shows the tables until the player
 * confirms. FindSlots finds the row each ranked value would take, and RegisterRanking gets a name,
 * inserts the entries, saves the ranking file and runs ShowRankingLoop on thRanking, waiting for
 * it to end. Each loop frame polls input and calls RankingDisplayFrame, which turns to the next
 * table on button 4 and draws the shown table with its new-entry sign.
 */
#include "scenes/rankings/ranking_registration.h"

#include "draw/device.h"
#include "foundation/abort.h"
#include "foundation/report.h"
#include "gamedata/global_data.h"
#include "gamedata/story/story_rules.h"
#include "platform/threads/clock.h"
#include "platform/windows/window.h"
#include "scenes/menu/menu_sounds.h"
#include "scenes/rankings/ranking_drawing.h"
#include "scenes/rankings/ranking_set.h"
#include "shell/app_state.h"
#include "shell/input/key_state.h"
#include "shell/loop/game.h"
#include "shell/loop/game_loop.h"
#include "shell/main_window.h"
#include "shell/requests/app_requests.h"
#include "shell/worker_threads.h"

namespace {

constexpr int kTableX = 184, kTableY = 64;
// Buttons 1 and 4 read as one press each.
constexpr int kDisplayButtons = 9;

// Modes 0 and 2 ask for a name at registration; the others use the name set in the options.
bool TypesName(int mode) { return mode == 0 || mode == 2; }

}  // namespace

void cRankResult::FindSlots(const cVector<std::int32_t>& stageRanks) {
    // Cleared first, so it is set only when this call finds a slot.
    m_bRankEligible = 0;
    for (int i = 0; i < m_vecRankSlot.Count(); ++i) {
        m_vecRankSlot[i] = -1;
        // The slot stays -1 when stageRanks is shorter, the stage does not rank the value or the
        // game kind's genre is off.
        if (i >= stageRanks.Count() || stageRanks[i] == 0 || !RankingGenreEnabled(Game.GameKind, i)) continue;
        m_vecRankSlot[i] = RankingSet.m_vTables[i].FindSlot(m_vecRankScore[i]);
        if (m_vecRankSlot[i] != -1) m_bRankEligible = 1;
    }
}

bool cRankResult::OffersRegistration() const {
    // With rankings off or the result already entered, nothing is offered whatever the slots.
    if (!Game.RankingsOn || m_bRankDone) return false;
    for (int slot : m_vecRankSlot) {
        if (slot != -1) return true;
    }
    return false;
}

bool RegisterRanking(cRankResult& result, std::string& registrationName, const std::function<void()>& drawBehind) {
    // Nothing to enter counts as success; false comes back only when saving failed.
    if (!Game.RankingsOn || !result.m_bRankEligible || result.m_bRankDone) return true;
    std::string name = OptionData.m_strRankingName;
    if (TypesName(OptionData.m_nRankingMode)) {
        // The name entry starts from the story's last ranking name, and its result is stored there
        // and used for every table of this registration.
        registrationName = StoryData.m_strRankingName;
        SendAppRequest(kWmNameEntry, 0, 0, NameEntryDone);
        StoryData.m_strRankingName = registrationName;
        name = registrationName;
    }
    MenuSound(16);
    for (int i = 0; i < result.m_vecRankSlot.Count(); ++i) {
        // The same name goes into every table the attempt reached.
        if (result.m_vecRankSlot[i] != -1) RankingSet.m_vTables[i].Insert(name, result.m_vecRankScore[i]);
    }
    const bool saved = SaveRankingFile(RankingSet, Game.GameKind, StoryData.m_strStage, StoryData.m_nLinkA,
                                       StoryData.m_nLinkB, StoryData.m_nLinkC);
    if (!saved) {
        // The entry stands in the table now; the player must know it will
        // be gone next time.
        LogPrintf("ランキングを保存できませんでした (%s)", StoryData.m_strStage.c_str());
        ErrorBoxF("ランキングを保存できませんでした！");
    }
    // Marked done even when saving failed, so a second call never inserts the same result again.
    result.m_bRankDone = 1;
    // display lives on this stack, so the thread must have ended before returning; Wait provides
    // that.
    RankingDisplay display{&result, drawBehind};
    // When the thread does not start, the tables are not shown, but the entries and the save
    // stand.
    if (thRanking.Start(ShowRankingLoop, &display)) {
        thRanking.Handshake();
        thRanking.Wait();
    }
    return saved;
}

bool RankingDisplayFrame(const cRankResult& result, bool confirm, bool nextTable,
                         const std::function<void()>& drawBehind) {
    // Confirm ends the display before anything is drawn that frame.
    if (confirm) {
        MenuSound(1);
        return true;
    }
    // Button 4 only moves on when the game kind enables at least two tables.
    if (nextTable && SystemData.CountEnabled(Game.GameKind) >= 2) {
        MenuSound(6);
        StepEnabledIndex(StoryData, Game.GameKind, 1);
    }
    int shown = StoryData.m_nRankingGenre;
    // An out-of-range genre shows table 0, keeping the indices of m_vTables and m_vecRankSlot in
    // range.
    if (shown < 0 || shown >= kRankTables) shown = 0;
    // The caller's scene is drawn first, so the table appears over it.
    if (drawBehind) drawBehind();
    DrawRankingTable(RankingSet, &BackBuffer, kTableX, kTableY, shown, result.m_vecRankSlot[shown]);
    return false;
}

unsigned ShowRankingLoop(void* argument) {
    const auto& display = *static_cast<const RankingDisplay*>(argument);
    // The stored index may name a value this game kind does not rank.
    StepEnabledIndex(StoryData, Game.GameKind, 0);
    for (;;) {
        MSG m;
        // The thread pumps its own messages; WM_QUIT ends the display.
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
            if (m.message == WM_QUIT) return 1;
        }
        if (AbortFlag.load() != 0) return 1;
        // The limit first: it posts the close, and frames pass while the game
        // stands still.
        if (FrameLimitReached() || !AppActive.load()) {
            Sleep(1);
            continue;
        }
        Game.WaitFrame();
        if (!Game.RestoreSurfaces()) FatalClose("the pictures could not be made again for a new display");
        Game.PollInput(KeyStates);
        cKeyState& keys = KeyStates[0];
        keys.LatchButtons(kDisplayButtons);
        keys.ApplyRepeat();
        // Button 1 confirms; button 4 turns to the next table.
        if (RankingDisplayFrame(*display.result, keys.m_wButtons & ButtonBit::Button1,
                                keys.m_wButtons & ButtonBit::Button4, display.drawBehind)) {
            return 1;
        }
        // Reached only on frames that did not end the display.
        Game.Present();
    }
}
