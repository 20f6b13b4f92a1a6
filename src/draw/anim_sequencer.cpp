#include "draw/anim_sequencer.h"

namespace {

// Index of the record that closes an animation: record 0 when it is already
// a code, else the first negative record from index 1 on.
int TerminatorIndex(const ANIMRECORD* records) {
    if (records[0].nFrame < 0) return 0;
    int k = 1;
    while (records[k].nFrame >= 0) ++k;
    return k;
}

}  // namespace

const cAnimSequencer::Table& cAnimSequencer::NoAnims() {
    static const Table kNone;
    return kNone;
}

cAnimSequencer::Entry cAnimSequencer::Current() {
    if (m_bPlayingKnown) return m_Playing;
    const Table& anims = Anims();
    const bool inside = m_nAnim >= 0 && m_nAnim < anims.Count() && m_nEntry >= 0 && m_nEntry < anims[m_nAnim].Count();
    const Entry entry = anims[m_nAnim][m_nEntry];
    if (inside) {
        m_Playing = entry;
        m_bPlayingKnown = true;
    }
    return entry;
}

cAnimSequencer::SharedTable cAnimSequencer::MakeTable(const ANIMRECORD* const* table) {
    if (!table) return nullptr;
    int count = 0;
    while (table[count]) ++count;
    auto anims = std::make_shared<Table>(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const ANIMRECORD* records = table[i];
        const int last = TerminatorIndex(records);
        cVector<Entry>& anim = (*anims)[i];
        anim.resize(static_cast<std::size_t>(last + 1));
        for (int k = 0; k <= last; ++k) {
            anim[k] = Entry{records[k].nFrame, records[k].nDuration, records[k].bLock ? 1 : 0};
        }
    }
    return anims;
}

void cAnimSequencer::Build(const ANIMRECORD* const* table) { Share(MakeTable(table)); }

void cAnimSequencer::Share(SharedTable table) {
    if (!table) return;
    m_spAnims = std::move(table);
    m_nAnim = m_nEntry = m_nTick = 0;
    Moved();
}

int cAnimSequencer::SetAnim(int anim, int force) {
    if (!force && Current().nLock) return 0;
    m_nAnim = anim;
    m_nEntry = 0;
    m_nTick = 0;
    Moved();
    return 1;
}

int cAnimSequencer::ChangeAnim(int anim, int force) {
    if (anim == m_nAnim) return 1;
    return SetAnim(anim, force);
}

int cAnimSequencer::AdvanceEntry() {
    if (Anims().empty()) return 0;
    ++m_nTick;
    const Entry cur = Current();
    const bool curKnown = m_bPlayingKnown;
    // An animation made of its closing code alone has no frame to step to:
    // it stays on that code, which the owner reads as "nothing to draw" or
    // as its end, instead of walking past the list.
    if (cur.nFrame < 0) return cur.nFrame;
    if (m_nTick >= cur.nDuration) {
        m_nTick = 0;
        const int playedAnim = m_nAnim, playedEntry = m_nEntry;
        ++m_nEntry;
        Moved();
        const Entry next = Current();
        switch (next.nFrame) {
            case ANIM_JUMP: SetAnim(next.nDuration, 1); break;
            case ANIM_LOOP:
                m_nEntry = 0;
                Moved();
                break;
            case ANIM_HOLD:
                --m_nEntry;
                Moved();
                break;
            default: break;
        }
        // Back on the entry just played (a held frame, a loop of one): it is
        // not looked up again, which every character holding or looping one
        // frame would do every few ticks.
        if (curKnown && m_nAnim == playedAnim && m_nEntry == playedEntry) {
            m_Playing = cur;
            m_bPlayingKnown = true;
        }
    }
    return GetFrame();
}

int cAnimSequencer::LookUpFrame() {
    if (Anims().empty()) return 0;
    return Current().nFrame;
}
