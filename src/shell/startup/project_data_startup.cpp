/*
 * Carries out the start-up steps that bring in the project's data folder, working folders,
 * databases, derived effect tables, system data, settings, options, world map and palette. A
 * failing step records the stop reason, shows an error box and returns false. The settings and
 * options steps always go on, leaving defaults where reading fails.
 */
#include "shell/startup/project_data_startup.h"

#include <utility>

#include "foundation/paths.h"
#include "foundation/player_file.h"
#include "foundation/report.h"
#include "gamedata/global_data.h"
#include "gamedata/project/default_data.h"
#include "gamedata/project/player_files.h"
#include "gamedata/story/story_rules.h"
#include "platform/files/files.h"
#include "shell/app_state.h"
#include "shell/startup/startup.h"
#include "shell/startup/system_ini.h"

bool PrepareDataFolder(HWND owner) {
    switch (CreateDefaultData(owner)) {
        case DefaultDataResult::kReady: return true;
        case DefaultDataResult::kDeclined:
            // The player said no: that is no fault of "default", and the
            // player needs no box to learn what they chose.
            LogPrintf("「data」フォルダを作成しないことが選ばれたため、終了します");
            NoteStartupStop("the game has no data/ folder and its copy from default/ was declined");
            return false;
        case DefaultDataResult::kFailed: break;
    }
    // A failed copy is blamed on "default" only when a game folder exists; with neither data nor
    // default, the folder is reported as holding no game.
    if (!FolderHoldsGame()) {
        NoteStartupStop(kNoGameReason);
        TellFolderHoldsNoGame();
        return false;
    }
    NoteStartupStop("the game's data/ folder could not be made from default/");
    LogErrorBox("「data」フォルダの作成に失敗…\n「default」フォルダに問題がある可能性があります。");
    return false;
}

bool FolderHoldsGame() {
    return platform::IsDirectory(PathTable[kPathData]) || platform::IsDirectory(PathTable[kPathDefault]);
}

void TellFolderHoldsNoGame() {
    LogErrorBox("ゲームが見つかりません！\n%s\nこのフォルダには「data」フォルダも「default」フォルダもありません。",
                ShownPath(platform::GetCurrentDirectoryInternal()).c_str());
}

bool CreateFolders() {
    CreateWorkingFolders();
    RemoveLeftoverSaveTemporaries();
    return true;
}

bool LoadDatabases() {
    if (Database.LoadAll()) return true;
    NoteUnloadableFile(Database.FailedPath());
    LogErrorBox("データベースの読み込みに失敗…");
    return false;
}

bool BuildEffectTables() {
    CopyEffectTables();
    BuildAnimeSequences(AnimeSequences);
    BuildEffectSequences(EffectSequences);
    return true;
}

bool LoadSystemData() {
    if (SystemData.LoadFile(PathTable[kPathSystem])) return true;
    NoteUnloadableFile(PathTable[kPathSystem]);
    LogErrorBox("%s の読み込みに失敗…", ShownPath(PathTable[kPathSystem]).c_str());
    return false;
}

bool LoadSystemIni() {
    // Resetting first leaves every key that System.ini lacks at its default.
    ResetSystemIni(SystemIni, SystemData.SystemIniKeys);
    if (ReadSystemIni("System.ini", SystemIni, SystemData.SystemIniKeys)) return true;
    LogErrorBox("System.ini の読み込みに失敗しました！");
    // Values read before the fault are not trusted either.
    ResetSystemIni(SystemIni, SystemData.SystemIniKeys);
    // Start-up goes on with defaults even after a read failure.
    return true;
}

bool LoadOptions() {
    // The load result is ignored, so a missing file keeps the defaults.
    LoadPlayerFile(OptionData, PathTable[kPathOption]);
    return true;
}

bool LoadMapAndPalette() {
    for (auto [record, path] : {std::pair<cDataRecord*, int>{&WorldMap, kPathWorldMap},
                                std::pair<cDataRecord*, int>{&CommonPalette, kPathCommonPalette}}) {
        // The first record that fails stops the step, so the palette is not tried after a failed
        // map.
        if (!record->LoadFile(PathTable[path])) {
            NoteUnloadableFile(PathTable[path]);
            LogErrorBox("%s のロードに失敗！", ShownPath(PathTable[path]).c_str());
            return false;
        }
    }
    // Progress is reset only once both records have loaded, sized by the challenge stage count.
    StoryData.Reset(ChallengeStageCount());
    return true;
}
