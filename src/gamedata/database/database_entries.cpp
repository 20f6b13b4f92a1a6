/*
 * Defines the database's entry records. Each constructor picks the field list of the current data
 * version, resets and sets its non-zero defaults; each RegisterFields lists the fields a file of a
 * given version holds, adding later ones only from their version on. Loads that need more read
 * sub-lists, put back defaults old files lacked, or clear an attribute old files held. The effect
 * entries also know per kind which parameters form a start and an end, so SwapEnds can exchange
 * them.
 */
#include "gamedata/database/database_entries.h"

#include <utility>

#include "foundation/list_reader.h"
#include "gamedata/database/effect_kinds.h"

namespace {

// Files before this version stored an attribute that the editor no longer
// keeps, so it is cleared on load.
constexpr int kAttributeKeptFrom = 153;

// Runs after a load: a file older than 153 gets attribute 0 whatever it held, so an effect or
// sword from a 151 or 152 file, which does read the attribute, loses it too.
void ClearOldAttribute(int& attribute) {
    if (FileVersion < kAttributeKeptFrom) attribute = 0;
}

const char* const kDefaultMotionNames[] = {"立ち", "立ち移動", "飛行", "飛行移動"};
constexpr int kMotionCount = 4;

}  // namespace

// --- animation frames and animations -------------------------------------

cAnimeFrame::cAnimeFrame() {
    // The time of 1 is set after Reset so a new frame starts with it rather than whatever Reset
    // left.
    UseFields(kDataVersion);
    Reset();
    m_nTime = 1;
}

void cAnimeFrame::RegisterFields(int) {
    ClearFieldLists();
    AddField(&m_nCell);
    AddField(&m_nTime);
    AddField(&m_nLock);
}

cAnime::cAnime() : cAnime(std::string()) {}

cAnime::cAnime(const std::string& name) {
    UseFields(kDataVersion);
    Reset();
    m_cFlag = 1;
    m_strName = name;
    m_vFrames.resize(1);
}

void cAnime::RegisterFields(int version) {
    ClearFieldLists();
    // Files older than 55 hold only the name; the two values and the flag are not read from them.
    if (version >= 55) {
        AddField(&m_sValue1);
        AddField(&m_cFlag);
        AddField(&m_sValue2);
    }
    AddString(&m_strName);
}

// --- animation sets -------------------------------------------------------

cAnimeSet::cAnimeSet() {
    UseFields(kDataVersion);
    Reset();
    m_nCellOffset1 = 4;
    m_nCellOffset2 = 8;
    for (const char* name : kDefaultMotionNames) m_vMotions.emplace_back(name);
}

void cAnimeSet::RegisterFields(int version) {
    ClearFieldLists();
    AddField(&m_nCellOffset1);
    AddField(&m_nCellOffset2);
    if (version >= 119) AddField(&m_nCellOffset3);
    AddString(&m_strName);
}

bool cAnimeSet::Load(cDataFile& file) {
    if (!cDataRecord::Load(file)) return false;
    // The motions follow the set's own fields as a list of their own, each entry at least
    // kMinRecordBytes; a failure there returns false like a failure of the fields.
    if (!ReadRecordList(file, m_vMotions, {kMinRecordBytes})) return false;
    // Old sets had exactly the four basic motions; the flying ones got their
    // names only in 128.
    if (FileVersion < 119) m_vMotions.resize(kMotionCount);
    // Below 128 the list is cut or grown to exactly four and motions 2 and 3 take their default
    // names: six motions from a 120 file keep 0 and 1 as read, get two renamed and lose the last
    // two.
    if (FileVersion < 128) {
        m_vMotions.resize(kMotionCount);
        m_vMotions[2].m_strName = kDefaultMotionNames[2];
        m_vMotions[3].m_strName = kDefaultMotionNames[3];
    }
    return true;
}

void cAnimeSet::Save(cDataFile& file) {
    cDataRecord::Save(file);
    SaveRecordList(file, m_vMotions);
}

// A refused set becomes a fresh default one, its four motions included, rather than stay half
// read.
void cAnimeSet::OnLoadRefused() { *this = cAnimeSet(); }

// --- effects --------------------------------------------------------------

cEffectFrame::cEffectFrame() {
    UseFields(kDataVersion);
    Reset();
    m_nTime = 1;
}

void cEffectFrame::RegisterFields(int) {
    ClearFieldLists();
    AddField(&m_nCell);
    AddField(&m_nTime);
}

cEffect::cEffect() {
    UseFields(kDataVersion);
    Reset();
    m_nCellWidth = 32;
    m_nCellHeight = 32;
    m_vFrames.resize(1);
}

void cEffect::RegisterFields(int version) {
    ClearFieldLists();
    if (version >= 151) AddField(&m_nAttribute);
    AddField(&m_nCellWidth);
    AddField(&m_nCellHeight);
    AddField(&m_nFollowScale);
    AddString(&m_strName);
    AddString(&m_strFile);
}

bool cEffect::AfterLoad() {
    ClearOldAttribute(m_nAttribute);
    return true;
}

// --- swords ---------------------------------------------------------------

cSwordFrame::cSwordFrame() {
    UseFields(kDataVersion);
    Reset();
    m_nMirrorX = 1;
}

void cSwordFrame::RegisterFields(int version) {
    ClearFieldLists();
    AddField(&m_nOffsetX);
    AddField(&m_nOffsetY);
    // Older frames read no mirror values and keep m_nMirrorX 1 from the constructor.
    if (version >= 138) {
        AddField(&m_nMirrorX);
        AddField(&m_nMirrorY);
    }
    AddField(&m_nPlacement);
    AddField(&m_nSrcX);
    AddField(&m_nSrcY);
    AddField(&m_nWidth);
    AddField(&m_nHeight);
    AddField(&m_nTime);
}

cSwordType::cSwordType() {
    UseFields(kDataVersion);
    Reset();
    // The starting frame gets time 1 here, as the frame's constructor leaves its time as Reset put
    // it.
    m_vFrames.resize(1);
    m_vFrames[0].m_nTime = 1;
}

void cSwordType::RegisterFields(int version) {
    ClearFieldLists();
    if (version >= 151) AddField(&m_nAttribute);
    AddString(&m_strName);
    AddString(&m_strLeftFile);
    AddString(&m_strRightFile);
}

bool cSwordType::AfterLoad() {
    ClearOldAttribute(m_nAttribute);
    return true;
}

// --- entries that name a file ---------------------------------------------

bool cFileEntry::Load(cDataFile& file) {
    if (!cDataRecord::Load(file)) return false;
    ClearOldAttribute(m_nAttribute);
    return true;
}

// Attribute from attributeFrom, then each block in list order from its own version, then name and
// file. For cBgm a 900 file holds attribute, volume, name, file; a 500 file attribute, name, file;
// a 150 file name and file.
void cFileEntry::RegisterEntry(int version, int attributeFrom, std::initializer_list<Block> blocks) {
    ClearFieldLists();
    if (version >= attributeFrom) AddField(&m_nAttribute);
    for (const Block& b : blocks) {
        if (version >= b.from) AddField(b.member);
    }
    AddString(&m_strName);
    AddString(&m_strFile);
}

cBmpCharaExc::cBmpCharaExc() {
    UseFields(kDataVersion);
    Reset();
    m_nCellSize = 2;
}

void cBmpCharaExc::RegisterFields(int version) {
    RegisterEntry(version, 152, {{172, &m_nSizeFlag}, {172, &m_nCellSize}});
}

cPicture::cPicture() {
    UseFields(kDataVersion);
    Reset();
}

void cPicture::RegisterFields(int version) { RegisterEntry(version, 151, {}); }

cSound::cSound() {
    UseFields(kDataVersion);
    Reset();
}

void cSound::RegisterFields(int version) { RegisterEntry(version, 151, {}); }

cBgm::cBgm() {
    UseFields(kDataVersion);
    Reset();
    m_nVolume = 100;
}

void cBgm::RegisterFields(int version) { RegisterEntry(version, 151, {{814, &m_nVolume}}); }

// --- character and screen effects ----------------------------------------

namespace {

// Files before this version lacked the roughness parameters of the wave and
// circle kinds; they get the editor's defaults.
constexpr int kRoughnessFrom = 511;

// How a kind's parameters run: from a start (index 1) to an end (index 2),
// from a start point (1, 2) to an end point (3, 4), or neither.
enum class Ends { None, StartEnd, Points };

// Indexed by character effect kind from 0 to kKindCount; any trailing kind without an initializer
// is Ends::None, the enum's first value.
constexpr Ends kCharaEnds[cCharaEffect::kKindCount + 1] = {
    Ends::None,                                                                      // 0 none
    Ends::StartEnd, Ends::StartEnd, Ends::StartEnd, Ends::StartEnd, Ends::StartEnd,  // 1-5
    Ends::None,                                                                      // 6 blink
    Ends::StartEnd, Ends::StartEnd, Ends::StartEnd, Ends::StartEnd, Ends::StartEnd,  // 7-11
    Ends::StartEnd, Ends::StartEnd,                                                  // 12-13
    Ends::None,                                                                      // 14 blink
    Ends::StartEnd, Ends::StartEnd,                                                  // 15-16
};

constexpr Ends kScreenEnds[cScrEffect::kKindCount + 1] = {
    Ends::None,                                                                      // 0 none
    Ends::Points,                                                                    // 1 move
    Ends::None,     Ends::None,                                                      // 2-3 shakes
    Ends::StartEnd, Ends::StartEnd, Ends::StartEnd, Ends::StartEnd,                  // 4-7
    Ends::None,                                                                      // 8 blink
    Ends::StartEnd, Ends::StartEnd, Ends::StartEnd, Ends::StartEnd, Ends::StartEnd,  // 9-13
};

// A kind read from a file may be anything; outside the table it has no ends.
template <std::size_t N>
Ends EndsOf(const Ends (&table)[N], int kind) {
    // Kind 99 or -1 gives None, so the swap leaves the parameters alone.
    if (kind < 0 || static_cast<std::size_t>(kind) >= N) return Ends::None;
    return table[kind];
}

// Start-end kinds exchange parameters 1 and 2; point kinds exchange the start point (1, 2) with
// the end point (3, 4), so {k, 10, 20, 30, 40} becomes {k, 30, 40, 10, 20}. Parameter 0 never
// moves.
void SwapByEnds(int (&p)[cEffectKindEntry::kParamCount], Ends ends) {
    if (ends == Ends::StartEnd) {
        std::swap(p[1], p[2]);
    } else if (ends == Ends::Points) {
        std::swap(p[1], p[3]);
        std::swap(p[2], p[4]);
    }
}

}  // namespace

cEffectKindEntry::cEffectKindEntry() {
    UseFields(kDataVersion);
    Reset();
    // A new entry starts at kind 1, not the kind 0 both tables mark as none.
    m_nKind = 1;
}

void cEffectKindEntry::RegisterFields(int) {
    ClearFieldLists();
    AddField(&m_nKind);
    AddField(m_nParam, kParamCount);
    AddString(&m_strName);
}

template <std::size_t N>
void cEffectKindEntry::ApplyAddedParams(const AddedParam (&rows)[N], const EffectKindInfo* (*kindInfo)(int)) {
    // Files from 511 on keep what they stored; in older ones, each row whose kind matches this
    // entry has its parameter overwritten, after the record was read, with the initial value
    // kindInfo gives for that kind.
    if (FileVersion >= kRoughnessFrom) return;
    for (const AddedParam& row : rows) {
        if (row.kind == m_nKind) m_nParam[row.param] = kindInfo(row.kind)->params[row.param].initial;
    }
}

bool cCharaEffect::Load(cDataFile& file) {
    // Each row pairs a kind with a parameter old files lacked; entries of other kinds are left as
    // read.
    static constexpr AddedParam kRows[] = {{4, 4}, {5, 4}, {10, 3}};
    if (!cDataRecord::Load(file)) return false;
    ApplyAddedParams(kRows, CharaEffectKind);
    return true;
}

void cCharaEffect::SwapEnds() { SwapByEnds(m_nParam, EndsOf(kCharaEnds, m_nKind)); }

bool cScrEffect::Load(cDataFile& file) {
    static constexpr AddedParam kRows[] = {{6, 4}, {7, 4}, {10, 3}};
    if (!cDataRecord::Load(file)) return false;
    ApplyAddedParams(kRows, ScrEffectKind);
    return true;
}

void cScrEffect::SwapEnds() { SwapByEnds(m_nParam, EndsOf(kScreenEnds, m_nKind)); }
