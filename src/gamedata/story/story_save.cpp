/*
 * Reads and writes the progress record and the records it lists. The registered ints and strings
 * go first, in the order RegisterFields builds for the file's version, then the raw save time and
 * the appended lists. Load works from a full copy: LoadBody reads everything, Upgrade sets values
 * older versions did not store, and Validate fits map position, challenge records and list lengths
 * to the game. A failed read puts the copy back. Save runs Validate first, so what is written has
 * the lengths the game indexes.
 */
#include "gamedata/story/story_save.h"

#include <algorithm>

#include "foundation/list_reader.h"
#include "gamedata/story/story_rules.h"
#include "gamedata/story/world_map.h"

namespace {

// An int list whose stored count of 0 or less leaves the list as it was.
bool LoadIntListKeepingEmpty(cDataFile& file, cVector<int>& list) {
    return ReadValueList(file, list, StoredCount::NoneKeeps);
}

void PadTo(cVector<int>& list, int count) {
    // Only grows the list; a longer list is kept whole.
    if (list.Count() < count) list.resize(static_cast<std::size_t>(count), 0);
}

// The registered ints after member 4, with the first version that stores
// each; member 4 itself has an old twin and is registered by hand.
struct StoredInt {
    int from;
    int cStorySave::*member;
};

// The order here is the file order of members 5 to 39, and each entry is read only from its
// version on. Moving an entry shifts every later field of stored files. A version 800 file skips
// m_nStartMode and the other 915 members but stores the three link values.
constexpr StoredInt kIntsAfterMember4[] = {
    {0, &cStorySave::m_nRounds},
    {915, &cStorySave::m_nStartMode},
    {758, &cStorySave::m_nLinkA},
    {758, &cStorySave::m_nLinkB},
    {758, &cStorySave::m_nLinkC},
    {0, &cStorySave::m_nStageNo},
    {0, &cStorySave::m_nPart},
    {0, &cStorySave::m_nStartLives},
    {0, &cStorySave::m_nLives},
    {0, &cStorySave::m_nStageScore},
    {0, &cStorySave::m_nScore},
    {0, &cStorySave::m_nClearedScore},
    {0, &cStorySave::m_nTimeLeftTotal},
    {0, &cStorySave::m_nClearTimeTotal},
    {182, &cStorySave::m_nHpTotal},
    {182, &cStorySave::m_nSpTotal},
    {0, &cStorySave::m_bMultiPart},
    {915, &cStorySave::m_nNextPart},
    {0, &cStorySave::m_nBgm},
    {166, &cStorySave::m_bBgmLoop},
    {194, &cStorySave::m_nMapValue1},
    {190, &cStorySave::m_nMapValue2},
    {191, &cStorySave::m_nMapValue3},
    {191, &cStorySave::m_nMapValue4},
    {0, &cStorySave::m_nChallengeOpened},
    {915, &cStorySave::m_nStageStartLives},
    {915, &cStorySave::m_nStageStartScore},
    {0, &cStorySave::m_nSlot},
    {169, &cStorySave::m_bAutoSave},
    {0, &cStorySave::m_bRankingShown},
    {0, &cStorySave::m_nRankingGenre},
    {678, &cStorySave::m_nStageValue1},
    {678, &cStorySave::m_nStageValue2},
    {678, &cStorySave::m_nStageValue3},
    {679, &cStorySave::m_nStageValue4},
};

}  // namespace

// ---- cStoryChara -----------------------------------------------------------

cStoryChara::cStoryChara() { UseFields(DataVersion); }

void cStoryChara::RegisterFields(int) {
    ClearFieldLists();
    // The five kept values are stored in every version, in the order k0 to k4.
    for (int* m : {&m_nHp, &m_nSp, &m_nValueB, &m_nLives, &m_nValueD}) AddField(m);
}

bool cStoryChara::Load(cDataFile& file) {
    // The definition is read even when the record part failed; the result is false if either read
    // fails.
    bool ok = cDataRecord::Load(file);
    return m_Def.Load(file) && ok;
}

void cStoryChara::Save(cDataFile& file) {
    cDataRecord::Save(file);
    m_Def.Save(file);
}

// ---- cClearedStage ---------------------------------------------------------

cClearedStage::cClearedStage() { UseFields(DataVersion); }

cClearedStage::cClearedStage(const std::string& name, const std::string& file, int a, int b, int c, int score)
    : m_nLinkA(a), m_nLinkB(b), m_nLinkC(c), m_nScore(score), m_strName(name), m_strFile(file) {
    UseFields(DataVersion);
}

void cClearedStage::RegisterFields(int version) {
    ClearFieldLists();
    // Files before 759 store no link values and no file name; Load then copies the name into the
    // file, so lookups by file still match.
    if (version >= 759) {
        AddField(&m_nLinkA);
        AddField(&m_nLinkB);
        AddField(&m_nLinkC);
    }
    AddField(&m_nScore);
    AddString(&m_strName);
    if (version >= 759) AddString(&m_strFile);
}

bool cClearedStage::Load(cDataFile& file) {
    bool ok = cDataRecord::Load(file);
    if (FileVersion < 759) m_strFile = m_strName;
    return ok;
}

// ---- cChallengeRecord ------------------------------------------------------

cChallengeRecord::cChallengeRecord() { UseFields(DataVersion); }

void cChallengeRecord::RegisterFields(int) {
    ClearFieldLists();
    AddField(&m_bCleared);
    AddField(&m_nBest);
}

// ---- cStorySave: record and file -------------------------------------------

cStorySave::cStorySave() {
    UseFields(DataVersion);
    // Reset(0) leaves no challenge records; Validate sizes them to the system's count once a file
    // is loaded.
    Reset(0);
}

void cStorySave::RegisterFields(int version) {
    ClearFieldLists();
    AddField(&m_bKeptStatus);
    AddField(&m_nMapX);
    AddField(&m_nMapY);
    // Files before 916 load member 4 into m_nAfterClearOld, so m_nAfterClear keeps the value it
    // held.
    AddField(version < 916 ? &m_nAfterClearOld : &m_nAfterClear);
    for (const StoredInt& s : kIntsAfterMember4) {
        if (version >= s.from) AddField(&(this->*s.member));
    }
    AddString(&m_strStage);
    if (version >= 724) AddString(&m_strStageKey);
    if (version >= 915) AddString(&m_strNextStage);
    AddString(&m_strRankingName);
}

void cStorySave::Reset(int challengeCount) {
    // The base reset clears the registered members, then each list gets its working length, with
    // map point 0 open.
    cDataRecord::Reset();
    m_nAfterClearOld = 0;
    m_vCarry.assign(kCarryItemCount, 0);
    m_vKept.assign(1, cStoryChara());
    m_vMapPoint.assign(kMapPointFlagCount, 0);
    m_vMapPoint[0] = 1;
    m_vVar.assign(kCommonVariableCount, 0);
    m_vCleared.clear();
    m_vChallenge.assign(static_cast<std::size_t>(std::clamp(challengeCount, 0, kMaxChallengeStages)),
                        cChallengeRecord());
    m_nChallengeOpened = 1;
    m_nSlot = -1;
    m_strRankingName = "aaa";
}

bool cStorySave::Load(cDataFile& file) {
    // A full copy, so a read that fails after some members were overwritten puts every member
    // back.
    cStorySave before(*this);
    if (LoadBody(file)) return true;
    *this = before;
    return false;
}

// What a refused file leaves is already restored by Load.
void cStorySave::OnLoadRefused() {}

bool cStorySave::LoadBody(cDataFile& file) {
    bool ok = cDataRecord::Load(file);
    ok = ok && file.Read(&m_SaveTime, sizeof(m_SaveTime));
    // Only files newer than 500 store the carry list; Upgrade turns every carried item on for
    // older ones.
    if (ok && FileVersion > 500) ok = LoadIntListKeepingEmpty(file, m_vCarry);
    ok = ok && ReadRecordList(file, m_vKept) && ReadRecordList(file, m_vCleared) &&
         ReadRecordList(file, m_vChallenge, {kMinRecordBytes});
    ok = ok && LoadIntListKeepingEmpty(file, m_vMapPoint) && LoadIntListKeepingEmpty(file, m_vVar);
    // Only files newer than 914 store the stage-start variables.
    if (ok && FileVersion > 914) ok = LoadIntListKeepingEmpty(file, m_vStageStartVar);
    if (!ok) return false;
    // The twin of member 4 belongs to old files only.
    if (FileVersion >= 916) m_nAfterClearOld = 0;
    Upgrade();
    Validate();
    return true;
}

void cStorySave::Upgrade() {
    // Files from 920 on store everything, so nothing is upgraded. Each later step sets a value
    // that files older than its version never stored.
    if (FileVersion >= 920) return;
    if (FileVersion < 166) m_bBgmLoop = 1;
    if (FileVersion < 169) m_bAutoSave = 0;
    if (FileVersion < 182) m_nHpTotal = m_nSpTotal = 0;
    if (FileVersion < 190) m_nMapValue2 = 0;
    if (FileVersion < 191) m_nMapValue3 = m_nMapValue4 = 0;
    if (FileVersion < 194) m_nMapValue1 = 0;
    if (FileVersion < 501) m_vCarry.assign(kCarryItemCount, 1);
    if (FileVersion < 754) {
        // Variable 1000 is valid too, so old lists grow to 1,001.
        m_vVar.resize(kCommonVariableCount, 0);
        m_vStageStartVar.assign(kCommonVariableCount, 0);
    }
    // Older files get map point 0 opened, as Reset opens it for a new game.
    if (FileVersion < 804) m_vMapPoint[0] = 1;
}

void cStorySave::Validate() {
    // A map position outside the world map goes back to the start: with width 20, an x of 20
    // becomes the start x.
    if (m_nMapX >= WorldMap.m_nWidth || m_nMapX < 0) m_nMapX = WorldMap.m_nStartX;
    if (m_nMapY >= WorldMap.m_nHeight || m_nMapY < 0) m_nMapY = WorldMap.m_nStartY;
    const int challenges = ChallengeStageCount();
    // The challenge records follow the system's count: extra ones are dropped, missing ones are
    // added empty, and the opened count is capped to it.
    m_vChallenge.resize(static_cast<std::size_t>(challenges));
    m_nChallengeOpened = std::min(m_nChallengeOpened, challenges);
    // Lists that the file stored shorter than the progress indexes them are
    // padded, so a stored count never makes a later index fail.
    PadTo(m_vCarry, kCarryItemCount);
    PadTo(m_vMapPoint, kMapPointFlagCount);
    PadTo(m_vVar, kCommonVariableCount);
    if (m_vKept.empty()) m_vKept.resize(1);
}

void cStorySave::Save(cDataFile& file) {
    // Validate changes the live progress, so saving also fits it. The writes follow the order
    // LoadBody reads in, with the carry list and stage-start variables stored unconditionally.
    Validate();
    cDataRecord::Save(file);
    file.Write(&m_SaveTime, sizeof(m_SaveTime));
    SaveValueList(file, m_vCarry);
    SaveRecordList(file, m_vKept);
    SaveRecordList(file, m_vCleared);
    SaveRecordList(file, m_vChallenge);
    SaveValueList(file, m_vMapPoint);
    SaveValueList(file, m_vVar);
    SaveValueList(file, m_vStageStartVar);
}
