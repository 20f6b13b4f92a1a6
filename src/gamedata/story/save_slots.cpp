/*
 * Names the story slot files and keeps the slot summaries in step with them. ScanSaveSlots loads
 * each slot file into one scratch progress and copies its save time into that slot's summary.
 * cStorySave::SaveSlot updates the SaveSlots entry only after its file is written. LoadSlot and
 * LoadChallenge read a progress file, then fix the lives for game kind 0 or 1.
 */
#include "gamedata/story/save_slots.h"

#include "foundation/player_file.h"
#include "foundation/report.h"
#include "foundation/strings.h"
#include "gamedata/project/player_files.h"
#include "gamedata/story/story_save.h"
#include "platform/threads/clock.h"

cSaveSlot::cSaveSlot() { UseFields(DataVersion); }

void cSaveSlot::RegisterFields(int) {
    ClearFieldLists();
    AddField(&m_bUsed);
}

// The file number is one above the slot index, so slot 4 names "…05.dat" after the path table's
// prefix.
std::string SaveSlotFileName(int slot) { return StrPrintf("%s%02d.dat", PathTable[kPathStorySlots], slot + 1); }

void ScanSaveSlots(cVector<cSaveSlot>& slots) {
    cStorySave progress;
    for (int i = 0; i < slots.Count(); ++i) {
        cSaveSlot& slot = slots[i];
        slot.m_bUsed = 0;
        // A slot that cannot be loaded is offered as empty rather than with
        // the summary of another slot.
        if (LoadPlayerFile(progress, SaveSlotFileName(i))) progress.FillSummary(slot);
    }
}

void cStorySave::FillSummary(cSaveSlot& slot) const {
    slot.m_bUsed = 1;
    slot.m_SaveTime = m_SaveTime;
}

int cStorySave::SaveSlot(int slot) {
    RecalcTotal();
    // The total and the time are set before writing, so the file and the summary filled after it
    // carry the same save time.
    GetLocalTime(&m_SaveTime);
    if (!SaveFile(SaveSlotFileName(slot))) return 0;
    FillSummary(SaveSlots[slot]);
    return 1;
}

int cStorySave::LoadSlot(int slot) {
    const int loaded = LoadPlayerFile(*this, SaveSlotFileName(slot));
    FixLives(0);
    return loaded;
}

int cStorySave::LoadChallenge() {
    if (!LoadPlayerFile(*this, PathTable[kPathChallengeSave])) return 0;
    FixLives(1);
    return 1;
}
