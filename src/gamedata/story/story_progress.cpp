// The operations that the scenes and stage play call on the progress between
// and during stages.
#include <algorithm>

#include "foundation/strings.h"
#include "gamedata/story/story_rules.h"
#include "gamedata/story/story_save.h"
#include "gamedata/story/world_map.h"

// The final point is taken off and put back so the suffix goes before it; a key with no final
// point just gets the suffix at its end, so "s01" becomes "s01_c005_2".
void StageKeyName(std::string& key, int flag, int a, int b) {
    if (flag == 0) return;
    const bool dot = !key.empty() && key.back() == '.';
    if (dot) key.pop_back();
    key += StrPrintf("_c%03d_%d", a, b);
    if (dot) key += '.';
}

void cStorySave::SetStageFile(const std::string& file, int a, int b, int c) {
    m_strStage = file;
    m_nLinkA = a;
    m_nLinkB = b;
    m_nLinkC = c;
    m_bMultiPart = 0;
    // "-1" tags part 1 of a multi-part stage; the stage is named without it.
    const auto tag = m_strStage.rfind("-1");
    if (tag != std::string::npos) {
        m_bMultiPart = 1;
        m_strStage.resize(tag);
        m_strStage += '.';
    } else {
        // Without the tag, everything after the last point is cut and the point kept: "s01.stg"
        // gives "s01.". A name with no point leaves an empty stage name. With the tag, "s01-1.stg"
        // also gives "s01.".
        const auto dot = m_strStage.rfind('.');
        m_strStage.resize(dot == std::string::npos ? 0 : dot + 1);
    }
    m_strStageKey = m_strStage;
    // The key takes the suffix only when a is non-zero, and StageKeyName gets b and c as its own a
    // and b: "s01." with a 1, b 5 and c 2 becomes "s01_c005_2.".
    if (a != 0) StageKeyName(m_strStageKey, a, b, c);
}

void cStorySave::AddClearedStage(const std::string& name, const std::string& file, int a, int b, int c, int score) {
    // Stages are matched by file. A repeat clear keeps the higher score and adds only the gain to
    // the cleared total: a stage held at 300 cleared with 500 adds 200, and with 200 it adds
    // nothing.
    auto it =
        std::find_if(m_vCleared.begin(), m_vCleared.end(), [&](const cClearedStage& s) { return s.m_strFile == file; });
    if (it == m_vCleared.end()) {
        m_vCleared.emplace_back(name, file, a, b, c, score);
        m_nClearedScore += score;
    } else if (it->m_nScore < score) {
        m_nClearedScore += score - it->m_nScore;
        it->m_nScore = score;
    }
}

int cStorySave::StageScore(const std::string& file) const {
    for (const auto& s : m_vCleared) {
        if (s.m_strFile == file) return s.m_nScore;
    }
    return 0;
}

void cStorySave::RecalcTotal() {
    // Rebuilds the cleared total from zero, counting only stages the world map still links under
    // the same name and link values, so scores of stages the map no longer links drop out.
    int total = 0;
    for (const auto& s : m_vCleared) {
        if (WorldMap.LinksStage(s.m_strName, s.m_nLinkA, s.m_nLinkB, s.m_nLinkC)) total += s.m_nScore;
    }
    m_nClearedScore = total;
}

void cStorySave::BeginStage() {
    // The snapshot that RestoreStageStart copies back when the stage is lost or restarted.
    m_vStageStartVar = m_vVar;
    m_nStageStartLives = m_nLives;
    m_nStageStartScore = m_nScore;
}

void cStorySave::RestoreStageStart(int flag, int gameKind, bool directStart) {
    if (flag != 0 || RestoresVariablesWhenLost(gameKind, directStart)) {
        m_vVar = m_vStageStartVar;
        // A snapshot never taken must not leave the variables short.
        if (m_vVar.Count() < kCommonVariableCount) m_vVar.resize(kCommonVariableCount, 0);
    }
    // The score goes back to the stage-start value in every case; lives go back only for a
    // non-zero flag.
    m_nScore = m_nStageStartScore;
    if (flag != 0) m_nLives = m_nStageStartLives;
}

void cStorySave::ResetStageCounters() {
    // Starts a new round: every map point is closed except point 0, and the hero is put on the
    // map's start cell.
    ++m_nRounds;
    m_vMapPoint.Fill(0);
    m_vMapPoint[0] = 1;
    m_nMapX = WorldMap.m_nStartX;
    m_nMapY = WorldMap.m_nStartY;
}

void cStorySave::FixLives(int gameKind) {
    // With infinite lives for the kind, both start and current lives become kInfiniteLives.
    // Otherwise an infinite count left from such a kind becomes the kind's start lives, and other
    // counts are kept.
    if (LivesAreInfinite(gameKind)) {
        m_nStartLives = m_nLives = kInfiniteLives;
    } else if (m_nLives == kInfiniteLives) {
        m_nLives = StartLivesOf(gameKind);
    }
}

void StepEnabledIndex(cStorySave& progress, int gameKind, int steps) {
    constexpr int kGenres = 5;
    bool any = false;
    for (int g = 0; g < kGenres; ++g) any = any || RankingGenreEnabled(gameKind, g);
    // Returns when no genre is enabled, since advance would otherwise never find an enabled genre
    // and loop forever.
    if (!any) return;
    int& genre = progress.m_nRankingGenre;
    // A stored genre outside 0-4 starts from genre 0.
    if (genre < 0 || genre >= kGenres) genre = 0;
    auto advance = [&](int dir) {
        // Adding kGenres before the modulo keeps the result non-negative: genre 0 with dir -1
        // gives (0 - 1 + 5) % 5 = 4. With genres 0, 2 and 4 enabled, one step forward from 4 gives
        // 0 and one step back gives 2.
        do { genre = (genre + dir + kGenres) % kGenres; } while (!RankingGenreEnabled(gameKind, genre));
    };
    if (steps > 0) {
        for (int i = 0; i < steps; ++i) advance(1);
    } else if (steps < 0) {
        for (int i = 0; i < -steps; ++i) advance(-1);
    } else if (!RankingGenreEnabled(gameKind, genre)) {
        advance(1);
    }
}
