#include "shell/requests/file_requests.h"

#include "draw/device.h"
#include "draw/palette.h"
#include "draw/primitives.h"
#include "foundation/abort.h"
#include "gamedata/base/loader_gate.h"
#include "gamedata/stage_file/stage_data.h"
#include "platform/windows/window.h"
#include "shell/app_state.h"
#include "shell/dialogs/file_dialog.h"
#include "shell/direct_play.h"
#include "shell/requests/app_requests.h"
#include "shell/worker_threads.h"

namespace {

ReplayFileServices g_replays;
FileChooser g_chooser;

int Choose(int kind, std::string& path) {
    DDDialogBoxMode(1);
    SuspendWorkers();
    // Over a paletted display the dialog's colour 0 must read as black; the
    // game's own colour comes back whatever the answer.
    const bool paletted = lpDDCon && DDSetting.nBpp == 8;
    if (paletted) DDPaletteColors[0] = PALETTEENTRY{0, 0, 0, 0};
    int chosen = g_chooser ? g_chooser(kind, path) : RunFileDialog(kind, path);
    if (paletted) DDPaletteColors[0] = PaletteWork[0];
    DDDialogBoxMode(0);
    ResumeWorkers();
    return chosen;
}

// A file that was chosen but could not be used ends the game (the fatal
// close, naming the file and what failed), and the request reports it as
// not done.
void Answer(int chosen, int done, const char* file = "", const std::string& path = {}, const char* failure = "") {
    if (chosen && !done) FatalClose(FileFailure(std::string("the ") + file, path, failure));
    RequestResult.store(chosen && done ? 1 : 0);
    RequestDone.store(1);
}

// A load of a chosen file that the game's end stopped is no failure of the
// file: it is answered as a choice not made.
void AnswerLoad(int chosen, int loaded, const char* file, const std::string& path) {
    const bool stopped = chosen && !loaded && StageLoadStopped();
    Answer(stopped ? 0 : chosen, loaded, file, path, "could not be loaded");
}

}  // namespace

void SetReplayFileServices(ReplayFileServices services) { g_replays = std::move(services); }
void SetFileChooser(FileChooser chooser) { g_chooser = std::move(chooser); }

void OnOpenStageRequest() {
    std::string path;
    int chosen = Choose(kFileOpenStage, path);
    AnswerLoad(chosen, chosen ? PlayStageFile(path, 0) : 0, "stage file", path);
}

void OnOpenReplayRequest() {
    std::string path;
    int chosen = Choose(kFileOpenReplay, path);
    int loaded = chosen && g_replays.load ? g_replays.load(path) : 0;
    // Where the replay came from is kept even when it did not load.
    if (chosen) LoadedStage.m_strPath = path;
    AnswerLoad(chosen, loaded, "replay file", path);
}

void OnSaveReplayRequest(WPARAM which) {
    std::optional<std::string> proposed = g_replays.proposedName ? g_replays.proposedName() : std::string();
    if (!proposed) {
        Answer(0, 0);
        return;
    }
    std::string path = *proposed;
    int chosen = Choose(kFileSaveReplay, path);
    int written = chosen && g_replays.save ? g_replays.save(path, which) : 0;
    Answer(chosen, written, "replay file", path, "could not be written");
}
