/*
 * Runs a stage file straight from start-up. A stage path from the command line, or one kept in the
 * settings, is stored in the free-stage field, resolved to its newest numbered file and handed to
 * the stage player registered through SetStageFilePlayer. Once that player succeeds, the game
 * switches into free play at the stage scene. With no registered player, every play is refused
 * with a log line.
 */
#include "shell/direct_play.h"

#include <cstring>

#include "foundation/paths.h"
#include "foundation/report.h"
#include "gamedata/global_data.h"
#include "gamedata/project/player_files.h"
#include "gamedata/project/system_data.h"
#include "platform/files/files.h"
#include "shell/loop/game.h"

int ReturnToTitleAfterStage = 0;

namespace {

StageFilePlayer g_player;

// Clears all 260 bytes, then copies at most 259, so the field always ends in a zero; a
// 300-character path keeps its first 259.
void SetText(char (&field)[260], const std::string& text) {
    std::memset(field, 0, sizeof field);
    std::memcpy(field, text.data(), std::min(text.size(), sizeof field - 1));
}

}  // namespace

void SetStageFilePlayer(StageFilePlayer player) { g_player = std::move(player); }

int PlayStageFile(const std::string& path, int direct) {
    if (!g_player) {
        LogPrintf("「%s」: stage play is not available", path.c_str());
        return 0;
    }
    return g_player(path, direct);
}

void ChooseFreeStage(cSystemIni& settings, const std::string& commandLine, int testPlay, int directStartSwitch) {
    if (!commandLine.empty()) {
        SetText(settings.FreeStage, commandLine);
        return;
    }
    if (testPlay && directStartSwitch) SetText(settings.FreeStage, "");
}

bool StartDirectPlay() {
    std::string stage = SystemIni.FreeStage;
    if (stage.empty()) return true;
    std::string newest;
    if (FindLatestNumbered(newest, stage, ExtTable[kExtStage])) stage = newest;
    SetText(SystemIni.FreeStage, stage);
    if (platform::GetFileAttributesA(stage) == INVALID_FILE_ATTRIBUTES) {
        LogPrintfBoth("「%s」の読み込みに失敗しました！", ShownPath(stage).c_str());
        SetText(SystemIni.FreeStage, "");
        return true;
    }
    DirectStart = 1;
    if (SystemData.m_bDirectStartToTitle && TestPlay == 0) {
        ReturnToTitleAfterStage = 1;
        Game.RankingsOn = 0;
    } else {
        Game.RankingsOn = 1;
    }
    // A refused stage leaves the scene unchanged and ends this step with false.
    if (!PlayStageFile(stage, 1)) return false;
    StoryData.m_bMultiPart = 0;
    Game.GameKind = 2;
    Game.PlayType = kPlayTypeFree;
    Game.CurrentScene = kSceneStage;
    Game.PreviousScene = 0;
    return true;
}
