/*
 * Tests that the file requests a game thread sends to the main window (open a stage, open a
 * replay, save a replay) report the outcome the chooser and the loader or writer actually
 * produced. It also checks that a failed load or write runs the fatal close, and that an end
 * signal during a stage load ends the game well. The Sender worker sends each request through
 * SendAppRequest while the test thread pumps the window; g_msg and g_wParam carry the request in
 * and g_answer carries the answer out. FileRequestWindow installs the window routing and clears
 * every injected service on tear-down, so no case leaks into the next. A last test checks that
 * palette colour zero of an 8-bit full-screen mode is black while a file is chosen and is restored
 * afterwards.
 */
#include "shell/requests/file_requests.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>

#include "draw/device.h"
#include "draw/palette.h"
#include "gamedata/fixtures/stage_fixtures.h"
#include "gamedata/stage_file/stage_data.h"
#include "scenes/title/title_scene.h"
#include "shell/direct_play.h"
#include "shell/end_session.h"
#include "shell/requests/app_requests.h"
#include "shell/shell_fixture.h"
#include "shell/startup/drawing_device.h"
#include "shell/startup/win_main.h"
#include "support/stage_load_end.h"
#include "support/test_env.h"

namespace {

// One row of the table: the message and its wParam, whether the chooser picks a file, what every
// injected service returns, the answer expected, and the fatal close reason expected.
struct RequestCase {
    const char* name;
    UINT msg;
    WPARAM wParam;
    bool chosen;
    // Returned by the stage player and by both replay services; 0 makes the load or write fail.
    int works;
    // Expected both as SendAppRequest's return value and in RequestResult.
    int result;
    const char* fatal;  // what the fatal close names; nullptr: none
};

// These are atomic because the test thread writes the request and the Sender thread writes the
// answer back; -1 in g_answer means no answer yet.
std::atomic<UINT> g_msg{0};
std::atomic<WPARAM> g_wParam{0};
std::atomic<int> g_answer{-1};

// A game thread: sends one request and keeps its answer.
unsigned Sender(void*) {
    MSG m;
    // Peeking without removing makes Windows create this thread's message queue before the request
    // is sent.
    PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE);
    g_answer.store(SendAppRequest(g_msg.load(), g_wParam.load(), 0, RequestDone));
    return 1;
}

// Lets gtest name a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const RequestCase& c, std::ostream* os) { *os << c.name; }

class FileRequestWindow : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // Needs the handle that the base SetUp has just created.
        InstallMainWindowRouting(m_hwnd);
    }
    void TearDown() override {
        // Each injected service goes back to none, so a later test cannot call this test's
        // lambdas, which capture locals that no longer exist.
        platform::SetMainWindowRouter(nullptr);
        SetFileChooser(nullptr);
        SetStageFilePlayer(nullptr);
        SetReplayFileServices({});
        MainWindowTest::TearDown();
    }
};

class FileRequest : public FileRequestWindow, public ::testing::WithParamInterface<RequestCase> {};

}  // namespace

TEST_P(FileRequest, FromAWorkerReportsTheRealOutcome) {
    const RequestCase& c = GetParam();
    std::string asked;
    int askedKind = -1;
    // Records the kind and the path it was offered, then replaces the path; returning 1 means a
    // file was chosen and 0 means the dialog was cancelled.
    SetFileChooser([&](int kind, std::string& path) {
        askedKind = kind;
        asked = path;
        path = "data\\chosen";
        return c.chosen ? 1 : 0;
    });
    std::string used;
    SetStageFilePlayer([&](const std::string& path, int direct) {
        used = path;
        // A stage opened by this request must be played with direct set to 0.
        EXPECT_EQ(direct, 0);
        return c.works;
    });
    WPARAM savedWhich = 99;
    SetReplayFileServices({[&](const std::string& path) {
                               used = path;
                               return c.works;
                           },
                           [&](const std::string& path, WPARAM which) {
                               used = path;
                               savedWhich = which;
                               return c.works;
                           },
                           [] { return std::string("replay\\proposed.rep"); }});
    LoadedStage.m_strPath.clear();
    g_msg.store(c.msg);
    g_wParam.store(c.wParam);
    g_answer.store(-1);
    RequestDone.store(1);
    // Starting at -1, a result left over from an earlier case cannot match a real 0 or 1.
    RequestResult.store(-1);
    // Start must return 1, which the assertion treats as a started thread.
    ASSERT_EQ(thGame.Start(Sender, nullptr), 1);
    // The window belongs to this thread, so the worker's request is handled only while this loop
    // pumps; it ends once the Sender has stored an answer.
    ASSERT_TRUE(Eventually([&] {
        Pump();
        return g_answer.load() != -1;
    }));
    EXPECT_EQ(RequestDone.load(), 1);
    EXPECT_EQ(g_answer.load(), c.result);
    EXPECT_EQ(RequestResult.load(), c.result);
    // The chooser's kind is the message's offset from kWmOpenStage: opening a stage asks for kind
    // 0, and the other two follow in message order.
    EXPECT_EQ(askedKind, static_cast<int>(c.msg - kWmOpenStage));
    // Only the loader or writer writes used, so an empty value after a cancel proves no service
    // ran.
    EXPECT_EQ(used, c.chosen ? "data\\chosen" : "");
    EXPECT_EQ(AbortFlag.load(), c.fatal ? 1 : 0);
    if (c.msg == kWmSaveReplay) {
        EXPECT_EQ(asked, "replay\\proposed.rep");
        if (c.chosen) { EXPECT_EQ(savedWhich, c.wParam); }
    }
    // A replay whose load failed still keeps the chosen path (case ReplayNotLoadedKeepsItsPath).
    if (c.msg == kWmOpenReplay) { EXPECT_EQ(LoadedStage.m_strPath, c.chosen ? "data\\chosen" : ""); }
    if (c.fatal) {
        EXPECT_EQ(FatalCloseReason(), c.fatal);
        // The fatal close destroys the window only as later messages are pumped, hence the
        // polling.
        EXPECT_TRUE(Eventually([&] { return Pump(), !IsWindow(m_hwnd); })) << "the fatal close ran";
    }
}

// Each message has a chosen-and-working case, a cancelled case and a failing case, and saving
// covers attempts 0 and 1. A cancel answers 0 without a fatal close even though the services would
// work. The reasons name data/chosen with forward slashes although the chooser returned
// data\chosen.
INSTANTIATE_TEST_SUITE_P(Cases, FileRequest,
                         ::testing::Values(RequestCase{"StageChosenAndLoaded", kWmOpenStage, 0, true, 1, 1, nullptr},
                                           RequestCase{"StageCancelled", kWmOpenStage, 0, false, 1, 0, nullptr},
                                           RequestCase{"StageNotLoaded", kWmOpenStage, 0, true, 0, 0,
                                                       "the stage file data/chosen could not be loaded"},
                                           RequestCase{"ReplayLoaded", kWmOpenReplay, 0, true, 1, 1, nullptr},
                                           RequestCase{"ReplayNotLoadedKeepsItsPath", kWmOpenReplay, 0, true, 0, 0,
                                                       "the replay file data/chosen could not be loaded"},
                                           RequestCase{"ReplayCancelled", kWmOpenReplay, 0, false, 1, 0, nullptr},
                                           RequestCase{"SaveCurrentAttempt", kWmSaveReplay, 0, true, 1, 1, nullptr},
                                           RequestCase{"SavePreviousAttempt", kWmSaveReplay, 1, true, 1, 1, nullptr},
                                           RequestCase{"SaveNotWritten", kWmSaveReplay, 1, true, 0, 0,
                                                       "the replay file data/chosen could not be written"},
                                           RequestCase{"SaveCancelled", kWmSaveReplay, 0, false, 1, 0, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// A chosen stage loaded by the game itself, with a run report: the end met
// in the middle of its load, or a damaged file.
class FileRequestEnd : public FileRequestWindow, public ::testing::WithParamInterface<bool> {
protected:
    // GameStarted is raised after the window exists so the request runs as it would in a started
    // game; TearDown lowers it before resetting the end session.
    void SetUp() override {
        FileRequestWindow::SetUp();
        GameStarted.store(1);
    }
    void TearDown() override {
        GameStarted.store(0);
        ResetEndSession();
        FileRequestWindow::TearDown();
    }
    TestEnv m_env;
};

void EndBySignal() { RequestEndSession("SIGTERM"); }

}  // namespace

// A signal while the chosen stage loads runs the whole close from inside the
// load's wait: the load stops, nothing says the file was at fault, and the
// player ends well (quit code 0, no fatal error). A damaged stage file is
// named in a box and ends the game by the fatal close.
TEST_P(FileRequestEnd, ASignalDuringTheLoadEndsWellWhereADamagedFileEndsByTheFatalClose) {
    // true uses the cut-short file, false uses the whole file and a signal.
    const bool damaged = GetParam();
    StageFixture stage;
    stage.placedCharas = {HeroFixture()};
    stage.placedBlocks = {DefFixture{}};
    const ByteBuilder good = StageFileBytes(kDataVersion, stage);
    m_env.Dir().WriteHostFile("s.stg4", good.Str());
    // The first half of a valid stage file followed by the stage end code: the file ends with an
    // end marker, but its data is cut off.
    m_env.Dir().WriteHostFile("short.stg4",
                              ByteBuilder().Bytes(good.Truncated(good.Size() / 2)).I32(kStageEndCode).Str());
    // The real player reads the file, so the damage and the signal both meet the game's own
    // loader.
    SetStageFilePlayer(PlayFreeStageFile);
    SetFileChooser([damaged](int, std::string& path) {
        path = damaged ? "short.stg4" : "s.stg4";
        return 1;
    });
    std::optional<EndDuringStageLoad> end;
    if (!damaged) end.emplace(EndDuringStageLoad::How::Request, EndBySignal);
    g_msg.store(kWmOpenStage);
    g_answer.store(-1);
    ASSERT_EQ(thGame.Start(Sender, nullptr), 1);
    MSG quit{};
    // The queue is pumped by hand rather than with Pump so the loop can stop at WM_QUIT and keep
    // its wParam as the quit code.
    ASSERT_TRUE(Eventually([&] {
        while (PeekMessageA(&quit, nullptr, 0, 0, PM_REMOVE)) {
            if (quit.message == WM_QUIT) return true;
            DispatchMessageA(&quit);
        }
        return false;
    }));
    // The game thread is joined before the window and results are checked, so it no longer writes
    // them.
    thGame.Wait();
    EXPECT_FALSE(IsWindow(m_hwnd));
    EXPECT_EQ(quit.wParam, 0u);
    // Both endings leave the request answered 0.
    EXPECT_EQ(RequestResult.load(), 0);
    const std::string report = m_env.Report();
    if (damaged) {
        ASSERT_EQ(platform::RecordedMessageBoxes().size(), 1u);
        // The box text and the report line are compared exactly as the game writes them.
        EXPECT_EQ(platform::RecordedMessageBoxes()[0].text, "ステージファイル short.stg4 の読み込みに失敗しました！");
        EXPECT_EQ(AbortFlag.load(), 1);
        EXPECT_EQ(FatalCloseReason(), "the stage file short.stg4 could not be loaded");
        EXPECT_NE(report.find("short.stg4 : 読み込みを中止しました"), std::string::npos) << report;
        return;
    }
    EXPECT_TRUE(end->Met());
    // The signal case must not leave any report line blaming s.stg4.
    EXPECT_TRUE(NothingBlamesTheFile(report));
    EXPECT_NE(report.find("End requested from outside (SIGTERM)"), std::string::npos) << report;
    EXPECT_NE(report.find("s.stg4 : the load was stopped for the end"), std::string::npos) << report;
}

INSTANTIATE_TEST_SUITE_P(Cases, FileRequestEnd, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "DamagedFile" : "SignalDuringLoad"); });

// The chooser runs over an 8-bit full-screen DirectDraw mode, where palette entry 0 is the colour
// the chooser is seen against.
TEST_F(MainWindowTest, OverAPalettedFullScreenColourZeroIsBlackWhileAFileIsChosenAndComesBackAfter) {
    const cSystemIni saved = SystemIni;
    SystemIni.Direct3D = 0;
    SystemIni.WindowMode = 0;
    SystemIni.Bpp = 8;
    ASSERT_TRUE(StartDrawingDevice());
    ASSERT_TRUE(lpDDCon);
    // A non-black entry 0 with PC_RESERVED, so a restore can be told apart from the black shown
    // during the choice.
    PaletteWork[0] = PALETTEENTRY{12, 34, 56, PC_RESERVED};
    // Choosing and cancelling must both bring the colour back.
    for (const int answer : {1, 0}) {
        SCOPED_TRACE(answer);
        // Reset at the start of each round, so the second round does not start from the first
        // round's state.
        DDPaletteColors[0] = PaletteWork[0];
        PALETTEENTRY during{1, 1, 1, 1};
        SetFileChooser([&](int, std::string&) {
            during = DDPaletteColors[0];
            return answer;
        });
        SetStageFilePlayer([](const std::string&, int) { return 1; });
        RequestDone.store(0);
        // Sent from the window's own thread, so the procedure handles it before SendMessageA
        // returns, without a worker.
        SendMessageA(m_hwnd, kWmOpenStage, 0, 0);
        EXPECT_EQ(RequestDone.load(), 1);
        // The OR of all four fields is 0 only when the red, green, blue and flags fields are all
        // 0.
        EXPECT_EQ(during.peRed | during.peGreen | during.peBlue | during.peFlags, 0);
        EXPECT_EQ(DDPaletteColors[0].peRed, 12);
        EXPECT_EQ(DDPaletteColors[0].peBlue, 56);
    }
    // MainWindowTest's tear-down does not clear these services, so the test clears them itself.
    SetFileChooser(nullptr);
    SetStageFilePlayer(nullptr);
    ReleaseDrawingDevice();
    SystemIni = saved;
    PaletteWork[0] = PALETTEENTRY{};
}
