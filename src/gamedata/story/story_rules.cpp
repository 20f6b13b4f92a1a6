/*
 * Reads the game rules by game kind, carried item or ranking genre from SystemData. The challenge
 * count is clamped to 0..kMaxChallengeStages before the progress sizes its records by it.
 */
#include "gamedata/story/story_rules.h"

#include <algorithm>

#include "gamedata/project/system_data.h"
#include "gamedata/story/story_save.h"

int ChallengeStageCount() { return std::clamp(SystemData.m_nChallengeCount, 0, kMaxChallengeStages); }

bool LivesAreInfinite(int gameKind) { return SystemData.InfiniteLives[gameKind] != 0; }

int StartLivesOf(int gameKind) { return SystemData.StartLives[gameKind]; }

bool CarriesOver(int item) { return SystemData.CarryOverFlags[item] != 0; }

bool ResetsCarryWhenLost(int item) { return SystemData.CarryResetFlags[item] != 0; }

bool RestoresVariablesWhenLost(int gameKind, bool directStart) {
    // Kinds outside the story-to-free range always restore. A direct start uses its own switch
    // whatever the kind is.
    if (gameKind < kGameStory || gameKind > kGameFree) return true;
    if (directStart) return SystemData.m_bRestoreVarsDirect != 0;
    const int switches[] = {SystemData.m_bRestoreVarsStory, SystemData.m_bRestoreVarsChallenge,
                            SystemData.m_bRestoreVarsFree};
    return switches[gameKind] != 0;
}

bool RankingGenreEnabled(int gameKind, int genre) { return SystemData.RankingSettings[gameKind].m_vGenres[genre] != 0; }
