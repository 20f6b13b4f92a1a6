#include "shell/startup/startup.h"

#include <algorithm>
#include <string_view>

#include "foundation/abort.h"
#include "foundation/data_record.h"
#include "foundation/report.h"
#include "gamedata/base/data_limits.h"
#include "gamedata/base/loader_gate.h"
#include "gamedata/flows/arrangeable_params.h"
#include "gamedata/live_data_limits.h"
#include "gamedata/project/player_files.h"
#include "gamedata/project/system_data.h"
#include "platform/random.h"
#include "platform/threads/clock.h"
#include "shell/app_state.h"
#include "shell/direct_play.h"
#include "shell/end_session.h"
#include "shell/input/key_config.h"
#include "shell/input/key_state.h"
#include "shell/loop/game.h"
#include "shell/main_window.h"
#include "shell/requests/sound_requests.h"
#include "shell/startup/drawing_device.h"
#include "shell/startup/game_fonts.h"
#include "shell/startup/project_data_startup.h"
#include "shell/startup/screen_startup.h"
#include "shell/startup/startup_dialog.h"
#include "shell/worker_threads.h"

namespace {

// The stage named on the command line of this start, and how the window is
// shown (a window closed maximised comes back so).
std::string g_commandLine;
int g_showCommand = SW_SHOWNORMAL;
// The releases of the steps started, in start order.
std::vector<std::function<void()>> g_releases;
// A worker stopped by force unwinds at its next gate, within a frame even
// on a slow machine; shut-down waits this long for it.
constexpr DWORD kStoppedWorkerGraceMs = 5000;
// Why the start stopped: what the failing step told, and its name.
std::string g_stopReason;
std::string g_failedStep;
bool g_cancelled = false;

std::vector<StartupStep> BaseSteps() {
    return {
        {"timer", [] { return timeBeginPeriod(1) == 0; }, [] { timeEndPeriod(1); }},
        {"random seed",
         [] {
             platform::srand(timeGetTime());
             return true;
         }},
        {"data version",
         [] {
             DataVersion = kDataVersion;
             StripCRFlag = 1;
             NewerFileFlag = 0;
             // Commands read while loading check their references against
             // the project as it is loaded, never against stale sizes.
             DataLimits limits = StoredDataLimits();
             limits.testPlay = TestPlay;
             SetDataLimits(limits);
             InstallLiveDataLimits();
             return true;
         }},
        {"command parameter table",
         [] {
             BuildCommandParamTable();
             return true;
         }},
        {"default data", [] { return PrepareDataFolder(MainWindow.m_hWnd); }},
        {"working folders", CreateFolders},
        {"databases", LoadDatabases},
        {"effect tables", BuildEffectTables},
        {"system data", LoadSystemData},
        {"System.ini", LoadSystemIni},
        {"drawing mode choice", ChooseDrawingMode},
        {"test play",
         [] {
             ChooseFreeStage(SystemIni, g_commandLine, TestPlay, SystemData.m_bDirectStartToTitle);
             return true;
         }},
        {"game object",
         [] {
             Game.FrameRate = 60;
             Game.FadeLength = 10;
             for (auto& keys : KeyStates) keys.SetRepeat(18, 6);
             return true;
         }},
        {"screen mode", SettleScreenMode},
        {"main window", SetUpMainWindow, ReleaseMainWindow},
        {"drawing device", [] { return StartDrawingDevice(g_showCommand); }, ReleaseDrawingDevice},
        {"window placement", [] { return PlaceMainWindow(g_showCommand); }},
        {"show window", [] { return ShowMainWindow(g_showCommand); }},
        {"palette and transparent colour", LoadPaletteAndKey},
        {"present choice", ChoosePresent},
        {"loading picture", ShowLoadingPicture},
        {"built-in pictures", LoadBuiltInPictures},
        {"fonts", CreateGameFonts, ReleaseGameFonts},
        {"input",
         [] {
             for (auto& keys : KeyStates) keys.InitJoyMasks();
             if (!ReadKeyConfig(PathTable[kPathKeyConfig], KeyConfig)) DefaultKeyConfig(KeyConfig);
             return true;
         }},
        {"options", LoadOptions},
        {"blend table", LoadBlendTable},
        {"music and sound effects", StartSound, StopSound},
        {"world map and common palette", LoadMapAndPalette},
        {"direct play",
         [] {
             if (StartDirectPlay()) return true;
             // A load the game's end stopped ends the start as a cancel does.
             if (StageLoadStopped()) NoteStartupCancelled();
             else NoteStartupStop(FileFailure("the stage file", SystemIni.FreeStage));
             return false;
         }},
    };
}

}  // namespace

std::vector<StartupStep>& StartupSteps() {
    static std::vector<StartupStep> steps = BaseSteps();
    return steps;
}

void AddStartupStepAfter(const char* after, const StartupStep& step) {
    std::vector<StartupStep>& steps = StartupSteps();
    auto named = [&](const char* name) {
        return std::find_if(steps.begin(), steps.end(),
                            [&](const StartupStep& s) { return std::string_view(s.name) == name; });
    };
    if (named(step.name) != steps.end()) return;
    auto previous = named(after);
    steps.insert(previous == steps.end() ? steps.end() : previous + 1, step);
}

void NoteStartupStop(const std::string& reason) { g_stopReason = reason; }

void NoteStartupCancelled() { g_cancelled = true; }

bool StartupCancelled() { return g_cancelled; }

void NoteUnloadableFile(const std::string& path) { NoteStartupStop(FileFailure("the file", path)); }

std::string StartupStopLine() {
    if (g_failedStep.empty()) return {};
    const std::string why = g_stopReason.empty() ? "the start-up step \"" + g_failedStep + "\" failed" : g_stopReason;
    return "player: cannot start: " + why + " (the run report Report_Game.txt tells more)";
}

bool RunStartupSteps(const std::vector<StartupStep>& steps) {
    g_stopReason.clear();
    g_failedStep.clear();
    g_cancelled = false;
    for (const auto& step : steps) {
        // An end asked for from outside is the user's choice, as a Cancel:
        // nothing more is started only to be closed at once.
        if (EndSessionRequested()) {
            LogPrintf("InitGame: ended from outside before %s", step.name);
            g_cancelled = true;
            g_failedStep = step.name;
            return false;
        }
        if (step.release) g_releases.push_back(step.release);
        if (!step.run()) {
            LogPrintf(g_cancelled ? "InitGame: %s cancelled" : "InitGame: %s failed", step.name);
            g_failedStep = step.name;
            return false;
        }
        if (AbortFlag.load() != 0) {
            LogPrintf("InitGame: fatal error during %s", step.name);
            g_failedStep = step.name;
            return false;
        }
    }
    return true;
}

bool InitGame(const std::string& commandLine, int showCommand) {
    g_commandLine = commandLine;
    g_showCommand = showCommand;
    return RunStartupSteps(StartupSteps());
}

void ExitGame() {
    if (!EndWorkers(kStoppedWorkerGraceMs)) {
        // The process ends without handing any of it back.
        LogPrintf("ExitGame: a worker stopped by force still runs; nothing it may use is freed");
        return;
    }
    // The scenes hold surfaces, sounds and music of what start-up made.
    Game.DeleteScenes();
    std::vector<std::function<void()>> releases;
    releases.swap(g_releases);
    for (auto release = releases.rbegin(); release != releases.rend(); ++release) (*release)();
}
