/*
 * Saves and loads replay files through the app's request channel. RequestSaveReplay turns F1 or F2
 * into a save request for one of the two key logs. SaveAttempt pairs each log with its matching
 * start progress. ReplayFileName builds a file name from the stage key and the local time.
 * InstallReplayFileServices hands the loader, the saver and the name proposer to the file
 * requests.
 */
#include "scenes/stage_play/replay_requests.h"

#include <optional>

#include "foundation/data_record.h"
#include "foundation/paths.h"
#include "foundation/report.h"
#include "foundation/strings.h"
#include "gamedata/base/loader_gate.h"
#include "gamedata/global_data.h"
#include "platform/files/files.h"
#include "platform/input/keyboard.h"
#include "platform/threads/clock.h"
#include "scenes/stage_play/key_log.h"
#include "shell/loop/game.h"
#include "shell/requests/app_requests.h"
#include "shell/requests/file_requests.h"
#include "shell/requests/sound_requests.h"

namespace {

// Frames between two refusals of an empty log while the key stays down.
constexpr int kEmptyLogCooldown = 60;
constexpr int kSaveSound = 1;
constexpr int kRefuseSound = 3;

// Counted down by each RequestSaveReplay call, whether or not a key is down. It limits how often
// the refusal sound plays.
int g_nSaveCooldown = 0;

// The extension carries kDataVersion, so files of another data version have a different extension.
std::string ReplayExtension() { return StrPrintf("rpl4_%d", kDataVersion); }

std::optional<std::string> ProposedReplayName() {
    std::string name;
    // When every numbered name is taken, the user is shown an error and no name is proposed.
    if (ReplayFileName(name, StoryData.m_strStage)) return name;
    ErrorBoxF("リプレイファイル名が %d 番まで使われているため、保存できません！", kLastReplayNameNumber);
    return std::nullopt;
}

int LoadChosenReplay(const std::string& path) {
    if (KeyLog.LoadReplayFile(path, LoadedStage, PlayStage, StoryData)) return 1;
    // No error box is shown when the stage load itself was stopped.
    if (!StageLoadStopped()) ErrorBoxF("リプレイファイル %s を読み込めませんでした！", ShownPath(path).c_str());
    return 0;
}

int SaveAttempt(const std::string& path, WPARAM which) {
    // Any nonzero value picks the second log, saved with the progress from before the previous
    // attempt.
    if (which == 0) return KeyLog.SaveReplayFile(path, LoadedStage, PlayStage, StoryStart);
    return KeyLog2.SaveReplayFile(path, LoadedStage, PlayStage, StoryStartPrev);
}

// GetAsyncKeyState sets the high bit, which makes the result negative, while the key is down.
bool KeyDown(int vk) { return GetAsyncKeyState(vk) < 0; }

}  // namespace

int ReplayFileName(std::string& out, const std::string& stageFile) {
    out.clear();
    // An empty stage file leaves the name empty, but the call still reports success.
    if (!stageFile.empty()) {
        std::string key = stageFile;
        StripFolder(key);
        StageKeyName(key, StoryData.m_nLinkA, StoryData.m_nLinkB, StoryData.m_nLinkC);
        FormatString(out, "user_data\\rpl4\\%s", key.c_str());
        StripExtension(out);
        SYSTEMTIME now{};
        GetLocalTime(&now);
        const std::string stem = StrPrintf("%s__%04d__%02d_%02d__%02d_%02d", out.c_str(), now.wYear, now.wMonth,
                                           now.wDay, now.wHour, now.wMinute);
        const std::string extension = ReplayExtension();
        out = stem + "." + extension;
        // The first clash gets " (2)" before the extension, the next " (3)", and so on. Once the
        // number passes kLastReplayNameNumber, the name is cleared and 0 is returned.
        for (int n = 2; platform::FileExists(out); ++n) {
            if (n > kLastReplayNameNumber) {
                out.clear();
                return 0;
            }
            out = StrPrintf("%s (%d).%s", stem.c_str(), n, extension.c_str());
        }
    }
    MakeAbsolutePath(out);
    return 1;
}

void InstallReplayFileServices() { SetReplayFileServices({LoadChosenReplay, SaveAttempt, ProposedReplayName}); }

int RequestSaveReplay() {
    // Nothing is saved while a replay plays back, or when the project turns replays off.
    if (Game.PlayType == kPlayTypeReplay || !SystemData.m_bReplay) return 0;
    if (g_nSaveCooldown > 0) --g_nSaveCooldown;
    WPARAM which = 0;
    // F1 is tested first, so it wins when both keys are held.
    if (KeyDown(VK_F1)) {
        which = 0;
    } else if (KeyDown(VK_F2)) {
        which = 1;
    } else {
        return 0;
    }
    const cKeyLog& log = which == 0 ? KeyLog : KeyLog2;
    // An empty log is refused with a sound, at most once every 60 calls while the key stays down.
    if (log.m_vecValueA.empty()) {
        if (g_nSaveCooldown <= 0) {
            PlaySystemSound(kRefuseSound);
            g_nSaveCooldown = kEmptyLogCooldown;
        }
        return 0;
    }
    PlaySystemSound(kSaveSound);
    SendAppRequest(kWmSaveReplay, which, 0, RequestDone);
    // The press has opened its dialog; held on after it, the key asks for
    // no second one until it is pressed anew.
    platform::IgnoreUntilReleased(which == 0 ? VK_F1 : VK_F2);
    return 1;
}

int RequestLoadReplay() { return SendAppRequest(kWmOpenReplay, 0, 0, RequestDone); }
