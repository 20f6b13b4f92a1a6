/*
 * Database animations are turned into sequencer records. AnimRecordsOf lists each frame with its
 * time multiplied by six, then a closing code. BuildLayerSequence loads a layer from its prepared
 * sequence.
 */
#include "stage/objects/anim_layers.h"

#include "gamedata/database/database.h"
#include "gamedata/database/database_entries.h"
#include "gamedata/database/effect_tables.h"

std::vector<ANIMRECORD> AnimRecordsOf(const cAnime& anim, int closing) {
    std::vector<ANIMRECORD> seq;
    for (const cAnimeFrame& frame : anim.m_vFrames) seq.push_back({frame.m_nCell, frame.m_nTime * 6, true});
    seq.push_back({closing, 0, true});
    return seq;
}

void BuildLayerSequence(cAnimLayer& layer, int stretch) {
    std::vector<ANIMRECORD> records;
    bool stretched = false;
    for (const SequenceEntry& entry : AnimeSequenceOf(Database.Anime[layer.m_nAnim], layer.m_nAnim)) {
        ANIMRECORD& rec = records.emplace_back(ANIMRECORD{entry.frame, entry.duration, entry.lock != 0});
        // Only the first locked entry is lengthened; `stretched` keeps later locked entries at
        // their own duration.
        if (rec.bLock && !stretched) {
            rec.nDuration += stretch;
            stretched = true;
        }
    }
    const ANIMRECORD* table[] = {records.data(), nullptr};
    layer.m_Seq.Build(table);
    layer.m_Seq.SetAnim(0, 1);
}
