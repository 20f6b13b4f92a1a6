/*
 * Tests LoadStageThreaded and cStageData::LoadFile: which file a stage name resolves to, what goes
 * into LoadedStage, PlayStage and HeroDef, and how each failure is reported through message boxes,
 * AbortFlag and a posted close. Stage files are built with StageFileBytes from a StageFixture,
 * mostly the one made by PlayableStage, and written into a temporary folder. The second group runs
 * under a TestEnv and brings the game's end during or before a load. It checks that a stopped load
 * shows no box, posts no close, leaves the targets alone and writes its own report line, and that
 * a load after the end is forgotten runs normally.
 */
#include "gamedata/stage_file/stage_loader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>

#include "foundation/data_record.h"
#include "foundation/paths.h"
#include "gamedata/fixtures/stage_fixtures.h"
#include "gamedata/stage_file/stage_load_runner.h"
#include "platform/dialogs/end_request.h"
#include "platform/files/files.h"
#include "platform/threads/threads.h"
#include "support/saved_globals.h"
#include "support/stage_load_end.h"
#include "support/temp_dir.h"
#include "support/test_env.h"

namespace {

using StageLoading = GameDataTest;

// The enemy comes first and the HeroFixture character second, so the hero sits at index 1 of the
// placed characters, where FindHero reports it later. One default block is placed as well.
StageFixture PlayableStage(const char* title) {
    StageFixture f;
    f.title = title;
    f.settings = {
        {"m_nHitCheckLevel", 10}, {"m_nFps", 60}, {"m_nScrollSpeedX", 7}, {"m_nWidth", 40}, {"m_nHeight", 20}};
    DefFixture enemy;
    enemy.fields = {{"m_cOperation", 1}, {"m_sCell", 3}, {"m_cScale", 1}};
    f.placedCharas = {enemy, HeroFixture()};
    f.placedBlocks = {DefFixture{}};
    f.layers = {};
    return f;
}

struct StageLoadingDir : StageLoading {
    TempDir dir;
    void Write(const char* name, const ByteBuilder& b) { dir.WriteHostFile(name, b.Str()); }
};

using StageLoadingFiles = StageLoadingDir;

// The argument 1 marks the name as numbered: its extension is not used, and of stg/a.stg4_003 and
// stg/a.stg4_010 the higher number is loaded. The stored path keeps the backslashes of the name
// given.
TEST_F(StageLoadingFiles, NumberedNameTakesTheNewestFile) {
    Write("stg/a.stg4_003", StageFileBytes(kDataVersion, PlayableStage("three")));
    Write("stg/a.stg4_010", StageFileBytes(kDataVersion, PlayableStage("ten")));
    ASSERT_EQ(LoadStageThreaded("stg\\a.anything", 1, &PlayStage, &HeroDef), 1);
    EXPECT_EQ(LoadedStage.m_strPath, "stg\\a.stg4_010");
    EXPECT_EQ(LoadedStage.m_strTitle, "ten");
    EXPECT_EQ(LoadedStage.m_bNumbered, 1);
    EXPECT_EQ(LoadedStage.m_bLoaded, 1);
    // The settings go to the play stage without any definitions.
    EXPECT_EQ(PlayStage.m_strTitle, "ten");
    EXPECT_EQ(PlayStage.m_nScrollSpeedX, 7);
    EXPECT_TRUE(PlayStage.m_vPlacedCharas.empty());
    EXPECT_TRUE(PlayStage.m_vPaletteBlocks.empty());
    EXPECT_EQ(PlayStage.m_vLayers.Count(), 0);
    EXPECT_EQ(HeroDef.m_strName, "hero");
    EXPECT_EQ(HeroDef.m_nMaxHp, 12);
    EXPECT_TRUE(BoxTexts().empty());
}

// An unmatched numbered name returns 0 without a box or an abort. LoadedStage keeps its old title
// but still records that the name was numbered.
TEST_F(StageLoadingFiles, NoNumberedFileFailsSilently) {
    LoadedStage.m_strTitle = "before";
    EXPECT_EQ(LoadStageThreaded("stg\\none.stg4", 1, &PlayStage, &HeroDef), 0);
    EXPECT_EQ(LoadedStage.m_strTitle, "before");
    EXPECT_EQ(LoadedStage.m_bNumbered, 1);
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_EQ(AbortFlag.load(), 0);
}

// The wrong end code 5 is not looked at in a version 173 file. From version 174 it is checked, and
// the mismatch shows the damaged-file box, sets AbortFlag and posts a close.
TEST_F(StageLoadingFiles, EndCodeIsCheckedFromVersion174) {
    StageFixture f = PlayableStage("x");
    f.endValue = 5;
    Write("old.stg4", StageFileBytes(173, f));
    EXPECT_EQ(LoadStageThreaded("old.stg4", 0, &PlayStage, &HeroDef), 1);
    EXPECT_EQ(AbortFlag.load(), 0);

    Write("bad.stg4", StageFileBytes(174, f));
    EXPECT_EQ(LoadStageThreaded("bad.stg4", 0, &PlayStage, &HeroDef), 0);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"ステージファイル bad.stg4 が破損しています！"});
    EXPECT_EQ(AbortFlag.load(), 1);
    EXPECT_TRUE(CloseWasPosted());
}

// Loaded from the file dialog, a damaged file or a stage without a hero shows its box but neither
// aborts nor posts a close. The stage loaded before, good.stg4, stays in LoadedStage and PlayStage
// with its hero at index 1.
TEST_F(StageLoadingFiles, FileDialogRefusalsKeepTheGameAndItsStage) {
    Write("good.stg4", StageFileBytes(kDataVersion, PlayableStage("good")));
    ASSERT_EQ(LoadStageThreaded("good.stg4", 0, &PlayStage, &HeroDef), 1);
    StageFixture broken = PlayableStage("broken");
    broken.endValue = 0;
    Write("broken.stg4", StageFileBytes(kDataVersion, broken));
    StageFixture heroless = PlayableStage("heroless");
    heroless.placedCharas.pop_back();
    Write("heroless.stg4", StageFileBytes(kDataVersion, heroless));
    struct Case {
        const char* file;
        const char* text;
    };
    for (auto c : {Case{"broken.stg4", "ステージファイル broken.stg4 が破損しています！"},
                   Case{"heroless.stg4", "主人公が配置されていないのでプレイできません！"}}) {
        platform::ClearMessageBoxes();
        EXPECT_EQ(LoadStageThreaded(c.file, 0, &PlayStage, &HeroDef, StageLoadOrigin::FileDialog), 0);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{c.text});
        EXPECT_EQ(AbortFlag.load(), 0) << c.file;
        EXPECT_FALSE(CloseWasPosted()) << c.file;
        EXPECT_EQ(LoadedStage.m_strTitle, "good") << c.file;
        EXPECT_EQ(LoadedStage.m_strPath, "good.stg4") << c.file;
        EXPECT_EQ(LoadedStage.FindHero(), 1) << c.file;
        EXPECT_EQ(PlayStage.m_strTitle, "good") << c.file;
    }
}

// Loaded from anywhere but the dialog, a stage without a hero aborts the game and posts a close,
// and PlayStage receives nothing.
TEST_F(StageLoadingFiles, StageWithoutHeroClosesTheGame) {
    StageFixture f = PlayableStage("x");
    f.placedCharas = {f.placedCharas[0]};
    // A player character without a picture is no hero either.
    DefFixture blind = HeroFixture();
    blind.fields["m_sCell"] = 0;
    f.placedCharas.push_back(blind);
    Write("nohero.stg4", StageFileBytes(kDataVersion, f));
    EXPECT_EQ(LoadStageThreaded("nohero.stg4", 0, &PlayStage, &HeroDef), 0);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"主人公が配置されていないのでプレイできません！"});
    EXPECT_EQ(AbortFlag.load(), 1);
    EXPECT_TRUE(CloseWasPosted());
    EXPECT_EQ(PlayStage.m_strTitle, "");
}

// A missing file, a file of version 921, and a file cut in half with an end code appended each
// give the load-failure box, no abort, and a LoadedStage marked as not loaded.
TEST_F(StageLoadingFiles, UnreadableFilesAreReportedAndTheGameGoesOn) {
    ByteBuilder newer = StageFileBytes(921, PlayableStage("new"));
    Write("newer.stg4", newer);
    ByteBuilder good = StageFileBytes(kDataVersion, PlayableStage("t"));
    Write("short.stg4", ByteBuilder().Bytes(good.Truncated(good.Size() / 2)).I32(kStageEndCode));
    for (const char* name : {"missing.stg4", "newer.stg4", "short.stg4"}) {
        platform::ClearMessageBoxes();
        EXPECT_EQ(LoadStageThreaded(name, 0, &PlayStage, &HeroDef), 0) << name;
        EXPECT_EQ(BoxTexts(),
                  std::vector<std::string>{"ステージファイル " + std::string(name) + " の読み込みに失敗しました！"});
        EXPECT_EQ(AbortFlag.load(), 0) << name;
        EXPECT_EQ(LoadedStage.m_bLoaded, 0) << name;
    }
}

TEST_F(StageLoadingFiles, BoxesShowThePathAsTheHostWritesIt) {
    // A stage named by its whole path from deep inside another folder: the
    // loader keeps it relative (..\..\games\...), the box shows it from
    // the root with '/', as the host writes paths.
    StageFixture broken = PlayableStage("broken");
    broken.endValue = 0;
    Write("games/star/data/stg4/bad.stg4_001", StageFileBytes(kDataVersion, broken));
    dir.WriteHostFile("work/deep/keep", "");
    const std::string root = platform::InternalPath(dir.HostPath());
    // The current folder is now two levels below root, so the loader handles the given absolute
    // path relative to it.
    ASSERT_TRUE(platform::SetCurrentDirectoryInternal(root + "\\work\\deep"));
    struct Case {
        std::string name;
        int numbered;
        std::string text;
    };
    // The box names the file as resolved, so the numbered name bad.stg4 appears as bad.stg4_001,
    // and the folder part is written in the host's form.
    const std::string shown = ShownPath(root) + "/games/star/data/stg4/";
    const Case cases[] = {
        {"bad.stg4", 1, "ステージファイル " + shown + "bad.stg4_001 が破損しています！"},
        {"none.stg4_001", 0, "ステージファイル " + shown + "none.stg4_001 の読み込みに失敗しました！"},
    };
    for (const Case& c : cases) {
        platform::ClearMessageBoxes();
        const std::string path = root + "\\games\\star\\data\\stg4\\" + c.name;
        EXPECT_EQ(LoadStageThreaded(path, c.numbered, &PlayStage, &HeroDef, StageLoadOrigin::FileDialog), 0);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{c.text});
    }
}

TEST_F(StageLoadingFiles, NullTargetsChangeOnlyTheLoadedStage) {
    SavedGlobals kept(HeroDef);
    Write("s.stg4", StageFileBytes(kDataVersion, PlayableStage("s")));
    PlayStage.m_strTitle = "play";
    HeroDef.m_strName = "old hero";
    // With both target pointers null, only LoadedStage takes the new stage; PlayStage and HeroDef
    // keep what they held.
    ASSERT_EQ(LoadStageThreaded("s.stg4", 0, nullptr, nullptr), 1);
    EXPECT_EQ(LoadedStage.m_strTitle, "s");
    EXPECT_EQ(PlayStage.m_strTitle, "play");
    EXPECT_EQ(HeroDef.m_strName, "old hero");
}

}  // namespace

namespace {

// The game's end met in the middle of a load, in each way it reaches the
// loader, beside a file that is really damaged.
class StageLoadEnd : public StageLoading {
protected:
    // Supplies the temporary folder the stage files go into and the report text the load writes
    // its lines to.
    TestEnv env;
};

// EndDuringStageLoad sets up each way the end can meet a running load. The load returns 0,
// StageLoadStopped says whether it was stopped, the loader thread has finished, PlayStage is
// untouched and no close is posted. Only QuitToWaiter leaves WM_QUIT, with code 7, for the
// caller's loop. The damaged file, with no end, shows its failure box and its own report line
// instead.
TEST_F(StageLoadEnd, AStoppedLoadReportsNothingAndClosesNothingWhereADamagedFileIsReported) {
    using How = EndDuringStageLoad::How;
    const ByteBuilder good = StageFileBytes(kDataVersion, PlayableStage("s"));
    env.Dir().WriteHostFile("s.stg4", good.Str());
    env.Dir().WriteHostFile("short.stg4",
                            ByteBuilder().Bytes(good.Truncated(good.Size() / 2)).I32(kStageEndCode).Str());
    struct Case {
        const char* name;
        std::optional<How> end;
        const char* file;
    };
    const Case cases[] = {
        {"a quit to the waiting thread", How::QuitToWaiter, "s.stg4"},
        {"a quit to the loader", How::QuitToLoader, "s.stg4"},
        {"the loader stopped by force", How::Forced, "s.stg4"},
        {"the close agreed, nothing posted", How::Begun, "s.stg4"},
        {"a damaged file", std::nullopt, "short.stg4"},
    };
    for (const Case& c : cases) {
        platform::ClearMessageBoxes();
        PlayStage.m_strTitle = "play";
        const std::size_t reportBefore = env.Report().size();
        std::optional<EndDuringStageLoad> end;
        if (c.end) end.emplace(*c.end);

        EXPECT_EQ(LoadStageThreaded(c.file, 0, &PlayStage, &HeroDef), 0) << c.name;
        EXPECT_EQ(StageLoadStopped(), c.end.has_value()) << c.name;
        EXPECT_FALSE(thLoader.Running()) << c.name;
        EXPECT_EQ(PlayStage.m_strTitle, "play") << c.name;
        EXPECT_FALSE(CloseWasPosted()) << c.name;
        MSG m;
        const bool quitPassedOn = PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
        EXPECT_EQ(quitPassedOn, c.end == How::QuitToWaiter) << c.name << ": the quit goes on to the caller's loop";
        if (quitPassedOn) { EXPECT_EQ(m.wParam, 7u); }
        // Lets threads stopped by the end finish before the report is read, so their lines are in
        // it.
        platform::WaitForStoppedThreads(120000);
        const std::string lines = env.Report().substr(reportBefore);
        if (!c.end) {
            EXPECT_EQ(BoxTexts(), std::vector<std::string>{"ステージファイル short.stg4 の読み込みに失敗しました！"});
            EXPECT_NE(lines.find("short.stg4 : 読み込みを中止しました"), std::string::npos) << lines;
            continue;
        }
        EXPECT_TRUE(end->Met()) << c.name;
        EXPECT_TRUE(NothingBlamesTheFile(lines)) << c.name;
        EXPECT_NE(lines.find("s.stg4 : the load was stopped for the end"), std::string::npos) << c.name << "\n"
                                                                                              << lines;
        // Nothing of the stopped load is left behind: the next load runs.
        end.reset();
        EXPECT_EQ(LoadStageThreaded("s.stg4", 0, &PlayStage, &HeroDef), 1) << c.name;
        EXPECT_FALSE(StageLoadStopped()) << c.name;
        EXPECT_EQ(PlayStage.m_strTitle, "s") << c.name;
    }
}

// Once the game's end is under way a load asked for starts nothing, not
// even the look at the file's end code, whose box would tell of a damaged
// file: it counts as stopped, so its caller says nothing either.
TEST_F(StageLoadEnd, OnceTheEndIsUnderWayNoLoadStarts) {
    const ByteBuilder good = StageFileBytes(kDataVersion, PlayableStage("s"));
    env.Dir().WriteHostFile("s.stg4", good.Str());
    // bad.stg4 lacks its final four bytes, where StageFileBytes writes the end code.
    env.Dir().WriteHostFile("bad.stg4", good.Truncated(good.Size() - 4));
    static std::atomic<int> gates{0};
    // The hook counts each time a loader reaches its gate, so a count of 0 proves that no loader
    // ran.
    SetStageLoaderGateHook([] { gates.fetch_add(1); });
    struct Case {
        const char* name;
        void (*end)();
        const char* file;
    };
    const Case cases[] = {
        {"the close agreed", [] { BeginGameEnd(std::string()); }, "s.stg4"},
        {"an end from outside", [] { platform::RequestEnd(); }, "s.stg4"},
        {"the close agreed, a damaged file", [] { BeginGameEnd(std::string()); }, "bad.stg4"},
    };
    for (const Case& c : cases) {
        platform::ClearMessageBoxes();
        gates = 0;
        PlayStage.m_strTitle = LoadedStage.m_strTitle = "before";
        LoadedStage.m_strPath = "before.stg4";
        const std::size_t reportBefore = env.Report().size();
        // The end is begun before the load is asked for, not during it.
        c.end();
        EXPECT_EQ(LoadStageThreaded(c.file, 0, &PlayStage, &HeroDef), 0) << c.name;
        EXPECT_TRUE(StageLoadStopped()) << c.name;
        EXPECT_EQ(gates.load(), 0) << c.name << ": no loader ran";
        EXPECT_EQ(LoadedStage.m_strPath, "before.stg4") << c.name;
        EXPECT_EQ(LoadedStage.m_strTitle, "before") << c.name;
        EXPECT_EQ(PlayStage.m_strTitle, "before") << c.name;
        const std::string lines = env.Report().substr(reportBefore);
        EXPECT_TRUE(NothingBlamesTheFile(lines)) << c.name;
        EXPECT_EQ(lines, std::string(c.file) + " : no load starts, the game's end is under way\r\n") << c.name;
        // Both kinds of end are forgotten, so the next case and the final load start with no end
        // under way.
        ForgetGameEnd();
        platform::ForgetEndRequest();
    }
    // The same load with no end under way: the loader runs and says so.
    EXPECT_EQ(LoadStageThreaded("s.stg4", 0, &PlayStage, &HeroDef), 1);
    SetStageLoaderGateHook(nullptr);
    EXPECT_GT(gates.load(), 0);
    EXPECT_NE(env.Report().find("s.stg4 : the load starts"), std::string::npos);
}

// A stage read outside the loader thread (the stage of a replay, a load
// without a thread of its own) gives up at its first stop check once the
// end is under way, as the loader does.
TEST_F(StageLoadEnd, AReadOutsideTheLoaderGivesUpOnceTheEndIsUnderWay) {
    env.Dir().WriteHostFile("s.stg4", StageFileBytes(kDataVersion, PlayableStage("s")).Str());
    cStageData stage;
    BeginGameEnd(std::string());
    EXPECT_NE(stage.LoadFile("s.stg4"), 1);
    EXPECT_TRUE(StageLoadStopped());
    ForgetGameEnd();
    // The stop recorded by the first read is cleared along with the end, so the second read starts
    // unstopped.
    ForgetStageLoadStop();
    EXPECT_EQ(stage.LoadFile("s.stg4"), 1);
    EXPECT_FALSE(StageLoadStopped());
}

}  // namespace
