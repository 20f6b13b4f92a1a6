/*
 * Checks how the main window procedure handles WM_CLOSE and how it works with the worker threads.
 * It covers when the quit question is asked, what an agreed or refused close does to the window,
 * the game-end mark, the workers and the music, and how a close is shared between the pause loop
 * and stage play. It also checks that an inactive application halts the game loop and that a
 * SendMessageA from thGame runs on the window thread. Questions are answered from
 * platform::QueueMessageBoxAnswer, so each test queues its answer before sending WM_CLOSE. The
 * worker procedures below store what they saw at their quit in atomics, which the test reads once
 * the close returns.
 */
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "foundation/game_end.h"
#include "platform/audio/music_libraries.h"
#include "platform/dialogs/dialog_window.h"
#include "platform/headless/music_recorder.h"
#include "platform/input/keyboard.h"
#include "scenes/scene_registry.h"
#include "shell/dialogs/message_box_dialog.h"
#include "shell/end_session.h"
#include "shell/loop/game_loop.h"
#include "shell/window/window_data.h"
#include "sound/bgm_player.h"
#include "support/fading_scene.h"

#include <cstdio>
#include "shell_fixture.h"

namespace {

// Both captions are counted, so the count holds whether the question was asked in Japanese or in
// English.
int QuestionsAsked() {
    int n = 0;
    for (const auto& box : platform::RecordedMessageBoxes()) {
        if (box.caption == "終了確認" || box.caption == "End confirmation") ++n;
    }
    return n;
}

// Empties its queue and never leaves the loop, not even on WM_QUIT, so only an outside stop can
// end this worker.
unsigned IgnoringWorker(void*) {
    MSG m;
    for (;;) {
        PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE);
        Sleep(1);
    }
}

// How many times PauseLoop has left its loop, which GetMessageA does only on WM_QUIT.
std::atomic<int> g_pauseQuits{0};
// The test's own message, taken by the pause loop before its quit.
constexpr UINT kPauseMarker = WM_USER + 77;
// Set when PauseLoop takes kPauseMarker; a quit posted before the marker would end the loop first,
// so the marker never seen plus a quit counted shows the order.
std::atomic<bool> g_pauseMarkerSeen{false};
unsigned PauseLoop(void*) {
    MSG m;
    while (GetMessageA(&m, nullptr, 0, 0)) {
        if (m.message == kPauseMarker) g_pauseMarkerSeen = true;
    }
    g_pauseQuits.fetch_add(1);
    return 1;
}

// Whether the game's end was under way when each worker was told to end.
std::atomic<int> g_endSeenAtQuit{0};
// How many workers have reached their quit, compared with g_endSeenAtQuit to see whether every one
// found the end already under way.
std::atomic<int> g_quitsTaken{0};
// Looks at GameEndUnderWay the moment its WM_QUIT arrives, which is the order the close must keep.
unsigned NotesTheEndAtItsQuit(void*) {
    MSG m;
    while (GetMessageA(&m, nullptr, 0, 0)) {}
    if (GameEndUnderWay()) g_endSeenAtQuit.fetch_add(1);
    g_quitsTaken.fetch_add(1);
    return 1;
}

// What the music had done when the game thread was told to end.
std::vector<std::string> g_musicAtGameEnd;
// Copies the music record when the quit arrives, so the test sees what had already been stopped
// before the game thread was told to end.
unsigned KeepsTheMusicAtItsEnd(void*) {
    MSG m;
    while (GetMessageA(&m, nullptr, 0, 0)) {}
    g_musicAtGameEnd = platform::headless::MusicRecord();
    return 1;
}

}  // namespace

// One close scenario: the scene, whether the screen is windowed, the test-play, direct-start and
// abort flags, and whether the question is expected.
struct CloseCase {
    const char* name;
    int mode;
    int windowed;
    int testPlay;
    int directStart;
    int abort;
    bool asks;
};

// Lets gtest print a case by its name only.
void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class CloseQuestion : public MainWindowTest, public ::testing::WithParamInterface<CloseCase> {};

// IDYES is queued in every case; the close then goes through either way, so the window is
// destroyed, WM_DESTROY posts the quit that Pump reports, and MainWindowHandle is cleared.
TEST_P(CloseQuestion, IsAskedOnlyInAWindowOutsideTheTitleWithoutTestPlayDirectStartOrError) {
    const CloseCase& c = GetParam();
    Game.CurrentScene = c.mode;
    ScreenWindowed = c.windowed;
    TestPlay = c.testPlay;
    DirectStart = c.directStart;
    AbortFlag.store(c.abort);
    platform::QueueMessageBoxAnswer(IDYES);
    SendMessageA(m_hwnd, WM_CLOSE, 0, 0);
    EXPECT_EQ(QuestionsAsked(), c.asks ? 1 : 0);
    EXPECT_FALSE(IsWindow(m_hwnd)) << "the close went through";
    EXPECT_TRUE(Pump()) << "WM_DESTROY posted the quit";
    EXPECT_EQ(MainWindowHandle.load(), nullptr);
}

// Only the first case asks: a windowed world map with every flag off; each other case changes a
// single thing from that.
INSTANTIATE_TEST_SUITE_P(Cases, CloseQuestion,
                         ::testing::Values(CloseCase{"WorldMapWindowed", kSceneWorldMap, 1, 0, 0, 0, true},
                                           CloseCase{"Title", kSceneTitle, 1, 0, 0, 0, false},
                                           CloseCase{"FullScreen", kSceneStage, 0, 0, 0, 0, false},
                                           CloseCase{"TestPlay", kSceneStage, 1, 1, 0, 0, false},
                                           CloseCase{"DirectStart", kSceneStage, 1, 0, 1, 0, false},
                                           CloseCase{"AfterFatalError", kSceneOption, 1, 0, 0, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A close that goes through marks the game's end under way before it tells
// the first worker to end, whether it asked or not; No leaves it unmarked.
TEST_F(MainWindowTest, AnAgreedCloseMarksTheEndBeforeItStopsTheWorkers) {
    // An answer of 0 queues nothing, because at the title no question is asked.
    struct Case {
        const char* name;
        int scene;
        int answer;
        bool closes;
    };
    const Case cases[] = {
        {"Yes", kSceneOption, IDYES, true},
        {"No", kSceneOption, IDNO, false},
        {"not asked at the title", kSceneTitle, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A case that closed destroyed the window, so it is made again and its handle published
        // before the next case.
        if (!IsWindow(m_hwnd)) {
            m_hwnd = CreateMainWindow("t", 100, 100, platform::kFrameWidth, platform::kFrameHeight, MainWindowProc);
            MainWindowHandle.store(m_hwnd);
        }
        // The end mark and both counters are reset so each case counts only its own quits.
        ForgetGameEnd();
        g_endSeenAtQuit = 0;
        g_quitsTaken = 0;
        Game.CurrentScene = c.scene;
        ASSERT_EQ(thGame.Start(NotesTheEndAtItsQuit, nullptr), 1);
        thGame.Handshake();
        ASSERT_EQ(thLoader.Start(NotesTheEndAtItsQuit, nullptr), 1);
        thLoader.Handshake();
        if (c.answer) platform::QueueMessageBoxAnswer(c.answer);
        SendMessageA(m_hwnd, WM_CLOSE, 0, 0);
        EXPECT_EQ(GameEndUnderWay(), c.closes);
        EXPECT_EQ(IsWindow(m_hwnd) == FALSE, c.closes);
        if (c.closes) {
            // Both workers must have taken their quit, and both must have seen the end under way
            // when it came.
            EXPECT_EQ(g_quitsTaken.load(), 2);
            EXPECT_EQ(g_endSeenAtQuit.load(), 2) << "a worker was told to end before the end was under way";
        }
        // Both threads are ended whether or not the close went through, and the queue is drained
        // before the next case.
        for (cThread* t : {&thGame, &thLoader}) t->Exit();
        Drain();
    }
}

TEST_F(MainWindowTest, AnsweringNoKeepsTheWindowAndTheThreads) {
    Game.CurrentScene = kSceneOption;
    // IgnoringWorker never ends by itself, so Running stays true unless something stops it.
    ASSERT_EQ(thGame.Start(IgnoringWorker, nullptr), 1);
    thGame.Handshake();
    platform::QueueMessageBoxAnswer(IDNO);
    SendMessageA(m_hwnd, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(m_hwnd));
    EXPECT_TRUE(thGame.Running());
    // Exactly one question, in Japanese with a Yes/No box, since English is not set.
    ASSERT_EQ(platform::RecordedMessageBoxes().size(), 1u);
    EXPECT_EQ(platform::RecordedMessageBoxes()[0].text, "終了しますか？\n");
    EXPECT_EQ(platform::RecordedMessageBoxes()[0].type, MB_YESNO);
}

// The quit question in the game's own box, counted; a second one while it
// is up answers No at once instead of waiting for a user.
class MainWindowQuitQuestion : public MainWindowTest {
protected:
    // The handler counts each question; the first is shown in the window's dialog, and any later
    // one returns IDNO at once, so a second question can never block waiting for a user.
    void SetUp() override {
        MainWindowTest::SetUp();
        ResetEndSession();
        platform::ReleaseAllKeys();
        Game.CurrentScene = kSceneOption;
        platform::SetMessageBoxHandler([this](const platform::MessageBoxRecord& box) {
            return ++m_asked > 1 ? IDNO : ShowMessageBoxInWindow(box);
        });
    }
    // Removes the handler and dialog templates and resets the end session before the base
    // teardown, so later tests get the recorded, queued boxes again.
    void TearDown() override {
        platform::SetMessageBoxHandler(nullptr);
        platform::ClearDialogTemplates();
        GameStarted.store(0);
        ResetEndSession();
        MainWindowTest::TearDown();
    }
    // Runs what the user does once the question is up, while the window
    // closes from the window manager.
    void CloseWhile(const std::function<void()>& user) {
        // SendMessageA blocks this thread inside the question until it is answered, so the user's
        // actions must come from a second thread; that thread first waits until a dialog view is
        // open.
        std::thread t([&] {
            Eventually([] { return !platform::OpenDialogViews().empty(); });
            user();
        });
        SendMessageA(m_hwnd, WM_CLOSE, 0, 0);
        t.join();
        // Handles whatever the dialog left posted after the close returns.
        Pump();
    }
    // Posted, not sent, so the message waits in the window's queue and is taken while the dialog's
    // loop runs.
    void Post(UINT msg, WPARAM wParam) { PostMessageA(m_hwnd, msg, wParam, 0); }
    std::atomic<int> m_asked{0};
};

// A close that was waiting when the question was shown, and one that comes
// while it is up, are answered by it: after No the game plays on, with no
// second question.
TEST_F(MainWindowQuitQuestion, ClosesMeanwhileAreAnsweredByTheQuestion) {
    // This close is already queued when the sent WM_CLOSE shows the question.
    Post(WM_CLOSE, 0);
    CloseWhile([&] {
        Post(WM_CLOSE, 0);
        // The N key, down and then up, answers No in the dialog.
        Post(WM_KEYDOWN, 'N');
        Post(WM_KEYUP, 'N');
    });
    // Three closes, yet only one question was asked and the window stays.
    EXPECT_EQ(m_asked.load(), 1);
    EXPECT_TRUE(IsWindow(m_hwnd));
}

// An end request while the question is up still ends the game at once.
TEST_F(MainWindowQuitQuestion, AnEndRequestWhileItIsUpEndsTheGame) {
    // With a started game, an end request made while the question is up closes the window without
    // a second question.
    GameStarted.store(1);
    CloseWhile([] { RequestEndSession("test"); });
    EXPECT_EQ(m_asked.load(), 1);
    EXPECT_FALSE(IsWindow(m_hwnd));
}

TEST_F(MainWindowTest, TheEnglishQuestionIsAskedWhenTheSettingSaysSo) {
    Game.CurrentScene = kSceneOption;
    // English set to 1 switches both the text and the caption of the question.
    SystemIni.English = 1;
    platform::QueueMessageBoxAnswer(IDNO);
    SendMessageA(m_hwnd, WM_CLOSE, 0, 0);
    ASSERT_EQ(platform::RecordedMessageBoxes().size(), 1u);
    EXPECT_EQ(platform::RecordedMessageBoxes()[0].text, "Would you like to quit?\n");
    EXPECT_EQ(platform::RecordedMessageBoxes()[0].caption, "End confirmation");
}

TEST_F(MainWindowTest, EscapePostsTheCloseWhichStopsEveryWorkerAndEndsTheLoop) {
    ASSERT_EQ(thGame.Start(IgnoringWorker, nullptr), 1);
    thGame.Handshake();
    ASSERT_EQ(thLoader.Start(IgnoringWorker, nullptr), 1);
    thLoader.Handshake();
    PostMessageA(m_hwnd, WM_KEYDOWN, VK_ESCAPE, 0);
    bool quit = false;
    // Up to 5000 pumps until Pump reports the quit; both IgnoringWorkers must be stopped although
    // they never take a quit themselves.
    for (int i = 0; i < 5000 && !quit; ++i) quit = Pump();
    EXPECT_TRUE(quit);
    EXPECT_FALSE(thGame.Running());
    EXPECT_FALSE(thLoader.Running());
    EXPECT_FALSE(IsWindow(m_hwnd));
}

TEST_F(MainWindowTest, TheCloseStopsTheMusicBeforeItEndsTheGameThread) {
    m_dir.WriteHostFile("bgm/a.ogg", "x");
    // One ogg slot is set up and playing; the record is cleared after Play, so only what the close
    // does is recorded.
    platform::headless::InstallMusicRecorder({});
    BgmPlayer.Init(1, BgmSlotFiles.Ogg, BgmSlotFiles.Midi, kBgmSlotCount, 0);
    BgmPlayer.SetSlotFile(0, "bgm\\a.ogg", 50);
    ASSERT_EQ(BgmPlayer.Play(0, 0, 1, 0, 1), 1);
    platform::headless::ClearMusicRecord();
    g_musicAtGameEnd.clear();
    ASSERT_EQ(thGame.Start(KeepsTheMusicAtItsEnd, nullptr), 1);
    thGame.Handshake();
    SendMessageA(m_hwnd, WM_CLOSE, 0, 0);  // the title: nothing is asked
    EXPECT_FALSE(IsWindow(m_hwnd));
    // Both stops, midi then ogg, were in the record when the game thread got its quit.
    EXPECT_EQ(g_musicAtGameEnd, (std::vector<std::string>{"midi stop", "ogg stop"}));
    // Restores the player, the slot files and the music libraries for later tests.
    BgmPlayer.Release();
    BgmSlotFiles = DefaultBgmSlotFiles();
    platform::ResetMusicLibraries();
}

TEST_F(MainWindowTest, WhileThePauseLoopRunsTheCloseIsAskedOnceAndHandedToStagePlay) {
    // RegisterScenes brings back the real scene factories, so switching to the stage creates a
    // cSceneStage.
    RegisterScenes();
    Game.CurrentScene = kSceneStage;
    Game.SwitchScene(kSceneStage);
    ASSERT_NE(CurStageScene, nullptr);
    auto& scene = *static_cast<cSceneStage*>(CurStageScene);
    EXPECT_EQ(&StageState(), &scene) << "stage objects run in the scene";
    g_pauseQuits = 0;
    g_pauseMarkerSeen = false;
    ASSERT_EQ(thPause.Start(PauseLoop, nullptr), 1);
    thPause.Handshake();

    // With No: one question, the window stays, and m_bQuit stays 0.
    platform::QueueMessageBoxAnswer(IDNO);
    SendMessageA(m_hwnd, WM_CLOSE, 0, 0);
    EXPECT_EQ(QuestionsAsked(), 1);
    EXPECT_TRUE(IsWindow(m_hwnd));
    EXPECT_EQ(scene.m_bQuit.load(), 0) << "No leaves no quit request behind";
    // A quit the close had posted would reach the loop before this message.
    ASSERT_TRUE(PostThreadMessageA(thPause.ThreadId(), kPauseMarker, 0, 0));
    // Waits for whichever comes first; only the marker being seen with no quit shows that no quit
    // was posted.
    EXPECT_TRUE(Eventually([] { return g_pauseMarkerSeen.load() || g_pauseQuits.load() != 0; }));
    EXPECT_TRUE(thPause.Running()) << "the pause loop goes on";
    EXPECT_EQ(g_pauseQuits.load(), 0);

    // With Yes: stage play gets m_bQuit 1 and the pause loop gets its quit, but the window stays
    // open.
    platform::QueueMessageBoxAnswer(IDYES);
    SendMessageA(m_hwnd, WM_CLOSE, 0, 0);
    EXPECT_EQ(QuestionsAsked(), 2);
    EXPECT_TRUE(IsWindow(m_hwnd)) << "the window stays until stage play closes again";
    EXPECT_EQ(scene.m_bQuit.load(), 1);
    EXPECT_TRUE(Eventually([] { return g_pauseQuits.load() == 1; })) << "the pause loop was asked to quit";
    thPause.Wait();
    // Stage play re-posts the close every frame until the window goes; an
    // answer queued here would be taken by a second question.
    platform::QueueMessageBoxAnswer(IDNO);
    // The re-posted close needs no answer: the count stays 2 and the window goes.
    SendMessageA(m_hwnd, WM_CLOSE, 0, 0);
    EXPECT_EQ(QuestionsAsked(), 2) << "the agreed close is not asked again";
    EXPECT_FALSE(IsWindow(m_hwnd)) << "the re-posted close goes through";
}

TEST_F(MainWindowTest, ActivationIsRecordedAndTheGameDoesNotAdvanceWhileInactive) {
    // A scene that needs no pictures: the test folder holds no game.
    RegisterSceneFactory(kSceneTitle, [] { return std::make_unique<cFadingScene>(kSceneTitle); });
    Pump();  // the headless window activates itself when it opens
    EXPECT_EQ(AppActive.load(), 1);
    // An activation message with WPARAM 0 records AppActive as 0.
    SendMessageA(m_hwnd, WM_ACTIVATEAPP, 0, 0);
    EXPECT_EQ(AppActive.load(), 0);
    long long before = Game.TickCount.load();
    ASSERT_EQ(thGame.Start(GameLoopProc, nullptr), 1);
    thGame.Handshake();
    // 150 pumps with the game loop running and the application inactive must leave TickCount
    // unchanged.
    Pump(150);
    EXPECT_EQ(Game.TickCount, before) << "not a single frame while inactive";
    SendMessageA(m_hwnd, WM_ACTIVATEAPP, 1, 0);
    // Once active again, the loop must pass more than three ticks.
    EXPECT_TRUE(Eventually([&] { return Game.TickCount > before + 3; }));
    SendMessageA(m_hwnd, WM_CLOSE, 0, 0);
    EXPECT_FALSE(thGame.Running());
    RegisterScenes();
}

namespace {
// Where the replaced handler ran, whether it had finished, whether it had finished by the time
// SendMessageA returned, and which thread sent.
std::atomic<DWORD> g_handlerThread{0};
std::atomic<bool> g_handlerFinished{false};
std::atomic<bool> g_finishedWhenSendReturned{false};
std::atomic<DWORD> g_senderThread{0};

// A scene whose first Run sends WM_USER + 6 to the main window; m_sent keeps later frames from
// sending again.
class SendingScene : public cScene {
public:
    void Run() override {
        if (m_sent) return;
        m_sent = true;
        g_senderThread = GetCurrentThreadId();
        SendMessageA(MainWindowHandle.load(), WM_USER + 6, 0, 0);
        // Read right after SendMessageA returns; true means the send waited for the handler's 30
        // ms sleep.
        g_finishedWhenSendReturned = g_handlerFinished.load();
    }
    bool m_sent = false;
};
}  // namespace

TEST_F(MainWindowTest, ASendFromThGameRunsOnTheWindowThreadAndBlocksTheGameThread) {
    RegisterSceneFactory(kSceneTitle, [] { return std::make_unique<SendingScene>(); });
    HWND hwnd = m_hwnd;
    // Stand in for the music handler: record where it runs and take time.
    DestroyWindow(hwnd);
    Drain();
    m_hwnd = CreateMainWindow("t", 0, 0, 640, 480, [](HWND h, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
        if (msg == WM_USER + 6) {
            g_handlerThread = GetCurrentThreadId();
            Sleep(30);
            g_handlerFinished = true;
            return 0;
        }
        return MainWindowProc(h, msg, wp, lp);
    });
    MainWindowHandle.store(m_hwnd);
    Pump();
    ASSERT_EQ(thGame.Start(GameLoopProc, nullptr), 1);
    thGame.Handshake();
    // This thread pumps, so the sent message is handled here, on the window thread, while thGame
    // waits.
    Pump(300);
    EXPECT_EQ(g_handlerThread.load(), GetCurrentThreadId());
    EXPECT_NE(g_senderThread.load(), GetCurrentThreadId());
    EXPECT_TRUE(g_finishedWhenSendReturned) << "thGame waited for the handler";
    SendMessageA(m_hwnd, WM_CLOSE, 0, 0);
    RegisterScenes();
}
