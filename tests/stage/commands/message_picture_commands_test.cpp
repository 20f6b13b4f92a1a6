/*
 * Tests the message and picture commands. Each test builds one command with parameters set by
 * position and runs it on a character of a small stage. It then reads back the message requests,
 * the shown pictures with their surfaces and creation records, the sounds and the waits asked for.
 * SetNestedWaitLoop is replaced by a lambda that records each wait request and what is held on
 * screen during it. A test can therefore check both the wait and what the command removes when it
 * ends. Picture tests run once for each of kD3D32 and kDD8.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "draw/draw_fixture.h"
#include "gamedata/database/database.h"
#include "gamedata/flows/cmd_kinds.h"
#include "gamedata/global_data.h"
#include "stage/commands/presentation_commands.h"
#include "stage/commands/stage_commands.h"
#include "stage/core/flow_cmd_dispatch.h"
#include "stage/core/flow_inst.h"
#include "support/saved_globals.h"
#include "support/stage/command_fixtures.h"
#include "support/stage/stage_harness.h"

namespace {

// The hero stands at column 1 and 'a' at column 4 of the middle row, above a floor row.
const std::vector<std::string> kField = {"..........", ".H..a.....", "##########"};

// The parameters a command lists, by position; the rest stay 0.
cFlowCmd CommandWith(int kind, const std::vector<std::pair<int, int>>& params) {
    // Positions are written into m_vParam as CommandOfKind sized it for the kind.
    cFlowCmd cmd = CommandOfKind(kind);
    for (const auto& [n, value] : params) cmd.m_vParam[n] = value;
    return cmd;
}

int RunOnce(int (*exec)(cChara&, cCmdInst&), cChara& c, cFlowCmd& cmd) {
    // A fresh instance per run, so no state of an earlier run carries over.
    cCmdInst inst = InstanceOf(cmd);
    return exec(c, inst);
}

using Request = std::vector<int>;

// The message parameters by name, for readable tables.
enum MessageParam {
    Place = 0,
    X = 1,
    Y = 2,
    OffsetX = 3,
    OffsetY = 4,
    Clamp = 5,
    TimeKind = 6,
    Time = 7,
    Holds = 8,
    Escapes = 9,
    Anchored = 10,
    Refresh = 11,
    IdMode = 12,
    Id = 13,
    Window = 14,
    Delete = 15,
    Interval = 16,
    OneFrame = 17,
    Unit = 18
};

class MessageCommand : public ::testing::Test {
protected:
    void SetUp() override {
        // 40 and 41 are the owner ids the tests expect for the hero and for 'a'.
        stage.Hero().m_nId = 40;
        stage.Chara('a').m_nId = 41;
        // Each wait's request is copied as a vector, and the count of held messages is taken while
        // the wait lasts. TearDown removes the recorder because it captures this.
        SetNestedWaitLoop([this](cStageState& s) {
            waits.emplace_back(s.m_Wait.begin(), s.m_Wait.end());
            heldDuringWait = static_cast<int>(stage.HeldMessages().size());
        });
    }
    void TearDown() override { SetNestedWaitLoop(nullptr); }

    StageHarness stage{kField};
    std::vector<Request> waits;
    int heldDuringWait = -1;
};

}  // namespace

TEST_F(MessageCommand, TheMessageTakesTheCommandsValuesInOrder) {
    cFlowCmd cmd = CommandWith(FlowKind::Message, {{Place, 9},
                                                   {X, 3},
                                                   {Y, 4},
                                                   {OffsetX, -5},
                                                   {OffsetY, 6},
                                                   {Clamp, 1},
                                                   {TimeKind, 2},
                                                   {Time, 7},
                                                   {Escapes, 1},
                                                   {Anchored, 1},
                                                   {Refresh, 1},
                                                   {IdMode, 1},
                                                   {Id, 12},
                                                   {Window, 1},
                                                   {Interval, 30},
                                                   {Unit, 1}});
    cmd.m_strText = "#S1.";
    RunOnce(CmdMessage, stage.Chara('a'), cmd);
    ASSERT_EQ(stage.Messages().size(), 1u);
    // Time 7 under the frames kind becomes 42 remaining frames, 6 per unit of time. Place 9 leaves
    // no owner, so nOwnerId stays at its default.
    const MessageRequest expected{.nKind = MessageKind::Text,
                                  .strText = "#S1.",
                                  .nPlace = 9,
                                  .nUnit = 1,
                                  .nX = 3,
                                  .nY = 4,
                                  .nOffsetX = -5,
                                  .nOffsetY = 6,
                                  .bClamp = 1,
                                  .bAnchored = 1,
                                  .nTimeKind = MessageTime::Frames,
                                  .nRemain = 42,
                                  .bEscapes = 1,
                                  .bRefresh = 1,
                                  .nRefreshInterval = 30,
                                  .bWindow = 1,
                                  .bIdFlag = 1,
                                  .nId = 12};
    EXPECT_EQ(stage.Messages()[0], expected);
    EXPECT_TRUE(waits.empty()) << "a message that does not hold the game starts no wait";
    EXPECT_TRUE(stage.Sounds().empty());
}

TEST_F(MessageCommand, OwnerAndFramesByPlaceAndOneFrameFlag) {
    struct Case {
        int place, oneFrame, time, owner, frames;
    };
    // Columns: place, one-frame flag, time, expected owner id, expected frames. Places 1 and 3
    // belong to the running 'a' (41), 4 and 6 to the hero (40), and 0 and 7 to no one. Time counts
    // 6 frames a unit, and the one-frame flag gives 1 whatever the time.
    const Case cases[] = {
        {0, 0, 5, 0, 30}, {1, 0, 5, 41, 30}, {3, 1, 5, 41, 1}, {4, 0, 0, 40, 0}, {6, 1, 0, 40, 1}, {7, 0, 1, 0, 6},
    };
    for (const Case& c : cases) {
        cFlowCmd cmd = CommandWith(FlowKind::Message, {{Place, c.place}, {OneFrame, c.oneFrame}, {Time, c.time}});
        RunOnce(CmdMessage, stage.Chara('a'), cmd);
        const MessageRequest& m = stage.Messages().back();
        EXPECT_EQ(m.nOwnerId, c.owner) << "place " << c.place;
        EXPECT_EQ(m.nRemain, c.frames) << "place " << c.place;
    }
}

TEST_F(MessageCommand, HoldingTheGameByDisplayTimeAndChain) {
    struct Case {
        int timeKind, chained;
        Request wait;
        std::vector<int> sounds;
    };
    // Kind, confirmation delay, value, frames, spare; sound 11 asks for
    // the advance key unless the message goes on from the previous one.
    const Case cases[] = {
        {MessageTime::UntilKey, 0, {1, 10, 1, 0, 0}, {11}},
        {MessageTime::UntilKey, 1, {1, 0, 1, 0, 0}, {}},
        {MessageTime::Frames, 0, {1, 0, 0, 18, 0}, {}},
        {MessageTime::UntilStageEnd, 0, {1, 10, 1, 0, 0}, {11}},
    };
    // The chain comes from the current flow's m_bMsgChain, so a flow is set as current for all
    // cases.
    cFlowInst flow;
    stage.State().m_lpCurFlow = &flow;
    for (const Case& c : cases) {
        waits.clear();
        const std::size_t before = stage.Sounds().size();
        flow.m_bMsgChain = c.chained;
        // Held for 3 units: as frames that is 18, while the key and stage-end kinds wait for the
        // key instead.
        cFlowCmd cmd = CommandWith(FlowKind::Message, {{TimeKind, c.timeKind}, {Time, 3}, {Holds, 1}});
        RunOnce(CmdMessage, stage.Chara('a'), cmd);
        ASSERT_EQ(waits.size(), 1u) << "time kind " << c.timeKind;
        EXPECT_EQ(waits[0], c.wait) << "time kind " << c.timeKind << " chained " << c.chained;
        // Only sounds added by this case: 11 unless the message is chained or timed.
        EXPECT_EQ(std::vector<int>(stage.Sounds().begin() + static_cast<long>(before), stage.Sounds().end()), c.sounds);
        EXPECT_EQ(heldDuringWait, 1) << "shown while the game is held";
        EXPECT_TRUE(stage.HeldMessages().empty()) << "taken back when the wait ends";
        // bNoOpening follows the chain flag, and bCountFrozen is set on every held message.
        EXPECT_EQ(stage.Messages().back().bNoOpening, c.chained);
        EXPECT_EQ(stage.Messages().back().bCountFrozen, 1);
    }
    stage.State().m_lpCurFlow = nullptr;
}

TEST_F(MessageCommand, AnItemsMessageChainsByTheScenesItemFlag) {
    // The flow-numbered message shifted back into item numbering, as ItemCommandOf takes it.
    cFlowCmd cmd = ItemCommandOf(FlowKind::Message - kItemToFlowKind);
    cmd.m_vParam[Holds] = 1;
    // With the scene's item flag set, the item's message waits like a chained one: no confirmation
    // delay and no key sound.
    stage.State().m_bItemMessage = 1;
    RunOnce(CmdMessage, stage.Hero(), cmd);
    ASSERT_EQ(waits.size(), 1u);
    EXPECT_EQ(waits[0], (Request{1, 0, 1, 0, 0}));
    EXPECT_EQ(stage.Messages().back().bNoOpening, 1);
    EXPECT_TRUE(stage.Sounds().empty());
}

TEST_F(MessageCommand, DeletingAndQuittingShowNothing) {
    cFlowCmd remove = CommandWith(FlowKind::Message, {{Delete, 1}, {IdMode, 1}, {Id, 3}, {Holds, 1}});
    RunOnce(CmdMessage, stage.Hero(), remove);
    cFlowCmd noId = CommandWith(FlowKind::Message, {{Delete, 1}, {Holds, 1}});
    RunOnce(CmdMessage, stage.Hero(), noId);
    // With m_bQuit set, even a holding message is neither shown nor waited on; it is reset so the
    // fixture ends clean.
    stage.State().m_bQuit = 1;
    cFlowCmd shown = CommandWith(FlowKind::Message, {{Holds, 1}});
    RunOnce(CmdMessage, stage.Hero(), shown);
    EXPECT_TRUE(stage.Messages().empty());
    EXPECT_TRUE(waits.empty());
    stage.State().m_bQuit = 0;
}

TEST(MessageCommandTable, BothNumberingsReachTheMessageAndPictureCommands) {
    EXPECT_EQ(FlowCmdExecTable[FlowKind::Message], &CmdMessage);
    EXPECT_EQ(FlowCmdExecTable[FlowKind::ShowPicture], &CmdShowPicture);
    // FlowNumbering(1, 4) turns the item-numbered 4 into the flow-numbered message kind.
    EXPECT_EQ(FlowNumbering(1, 4), FlowKind::Message);
}

namespace {

// Positions in m_vParam of a picture command; the P prefix keeps them apart from the message
// positions.
enum PictureParam {
    Number = 0,
    PPlace = 1,
    PX = 2,
    PY = 3,
    POffsetX = 4,
    POffsetY = 5,
    Layer = 6,
    Scale = 7,
    PTimeKind = 8,
    PTime = 9,
    PHolds = 10,
    PAnchored = 11,
    PIdMode = 12,
    PId = 13,
    POneFrame = 14,
    PUnit = 15
};

class PictureCommand : public DrawTest, public ::testing::WithParamInterface<DrawMode> {
protected:
    void SetUp() override {
        Start(GetParam());
        // Two single-colour 24-bit bitmaps, 40 × 20 and 24 × 12, so the source of a picture can be
        // told by its width.
        dir.WriteHostFile("pic/a.bmp", Bmp24(40, 20, std::vector<std::uint32_t>(40 * 20, 0x102030u)));
        dir.WriteHostFile("pic/b.bmp", Bmp24(24, 12, std::vector<std::uint32_t>(24 * 12, 0x405060u)));
        // Entry 0 is left empty, 1 and 2 name the bitmaps with backslashes, and 3 names a file
        // never written.
        Database.Picture.resize(4);
        Database.Picture[1].m_strFile = "pic\\a.bmp";
        Database.Picture[2].m_strFile = "pic\\b.bmp";
        Database.Picture[3].m_strFile = "pic\\missing.bmp";
        // The stage is made after the draw mode starts and destroyed in TearDown before
        // DrawTest::TearDown runs.
        stage = std::make_unique<StageHarness>(kField);
        SetNestedWaitLoop([this](cStageState& s) {
            waits.emplace_back(s.m_Wait.begin(), s.m_Wait.end());
            // What is on screen while a held picture waits, compared later with what remains once
            // the wait is over.
            shownDuringWait = Numbers();
        });
    }
    void TearDown() override {
        SetNestedWaitLoop(nullptr);
        // Pictures are cleared while the stage still exists. The database and the compatibility
        // flag are then reset so no test sees another's pictures.
        ClearPictures(stage->State());
        stage.reset();
        Database = cDatabase();
        SystemData.m_bCompatPictureStart = 0;
        DrawTest::TearDown();
    }

    void Show(const std::vector<std::pair<int, int>>& params, char who = 'a') {
        // Scale starts at 100 so a picture keeps its size unless a case sets another.
        cFlowCmd cmd = CommandWith(FlowKind::ShowPicture, {{Scale, 100}});
        for (const auto& [n, value] : params) cmd.m_vParam[n] = value;
        // 'H' runs the command on the hero, any other letter on that character.
        RunOnce(CmdShowPicture, who == 'H' ? static_cast<cChara&>(stage->Hero()) : stage->Chara(who), cmd);
    }
    // The shown pictures' numbers with the file each one's surface and
    // creation record hold, in list order: the three lists must agree.
    std::vector<std::string> Numbers() {
        std::vector<std::string> shown;
        cStageState& s = stage->State();
        // The picture list, its surfaces and its creation records run in parallel and must match
        // in size. The loop stops at the shorter one so a mismatch fails without reading past an
        // end.
        EXPECT_EQ(s.m_lstPictureSurface.size(), s.m_lstPicture.size());
        EXPECT_EQ(s.m_lstPictureEntry.size(), s.m_lstPicture.size());
        auto surface = s.m_lstPictureSurface.begin();
        auto entry = s.m_lstPictureEntry.begin();
        for (const cPictureInst& pic : s.m_lstPicture) {
            if (surface == s.m_lstPictureSurface.end() || entry == s.m_lstPictureEntry.end()) break;
            EXPECT_STREQ(surface->fileName, entry->fileName);
            // Each entry is number:file:id, with -1 for a picture without an id.
            shown.push_back(std::to_string(pic.m_nNumber) + ":" + surface->fileName + ":" +
                            std::to_string(pic.m_bHasId ? pic.m_nId : -1));
            ++surface, ++entry;
        }
        return shown;
    }

    std::unique_ptr<StageHarness> stage;
    std::vector<Request> waits;
    std::vector<std::string> shownDuringWait;
};

}  // namespace

TEST_P(PictureCommand, APictureTakesItsSurfaceAndTheCommandsValues) {
    Show({{Number, 1},
          {PPlace, 3},
          {PX, 2},
          {PY, 5},
          {POffsetX, 7},
          {POffsetY, -3},
          {Layer, 1},
          {Scale, 150},
          {PTimeKind, 2},
          {PTime, 4},
          {PAnchored, 1},
          {PIdMode, 1},
          {PId, 9},
          {PUnit, 1}});
    ASSERT_EQ(Numbers(), (std::vector<std::string>{"1:pic\\a.bmp:9"}));
    const cPictureInst& pic = stage->State().m_lstPicture.front();
    EXPECT_EQ(pic.m_nPlace, 3);
    EXPECT_EQ(pic.m_nUnit, 1);
    EXPECT_EQ(pic.m_nX, 2) << "a screen place keeps its coordinates";
    EXPECT_EQ(pic.m_nY, 5);
    EXPECT_EQ(pic.m_nOffsetX, 7);
    EXPECT_EQ(pic.m_nOffsetY, -3);
    EXPECT_EQ(pic.m_nWidth, 60) << "the surface's size at the scale";
    EXPECT_EQ(pic.m_nHeight, 30);
    EXPECT_EQ(pic.m_bStretched, 1);
    EXPECT_EQ(pic.m_nLayer, 1);
    EXPECT_EQ(pic.m_nTimeKind, 2);
    // Time 4 under time kind 2 is 4 × 6 = 24 frames.
    EXPECT_EQ(pic.m_nFrames, 24);
    EXPECT_EQ(pic.m_bAnchored, 1);
    EXPECT_EQ(pic.m_nOwnerId, 0);
    // A stretched picture is drawn by the processor in the DirectDraw path.
    const int memory = stage->State().m_lstPictureEntry.front().nDDMemory;
    EXPECT_EQ(memory, GetParam().bD3D ? 0 : 1);
    EXPECT_TRUE(waits.empty());
}

TEST_P(PictureCommand, AFollowingPictureStartsAtItsOwnersCentre) {
    SavedGlobals kept(SystemData);
    cStageChara& a = stage->Chara('a');
    a.m_nId = 41;
    stage->Hero().m_nId = 40;
    // Place 1 follows 'a' and place 2 the hero. The first call adds the offset 5, -4 to the
    // owner's centre and lasts one frame.
    Show({{Number, 2}, {PPlace, 1}, {PX, 1}, {PY, 1}, {POffsetX, 5}, {POffsetY, -4}, {POneFrame, 1}, {PTime, 9}});
    Show({{Number, 2}, {PPlace, 2}, {PX, 1}, {PY, 1}});
    // With the compatibility flag set, the start is not computed now. x stays as given, 1, and the
    // owner's centre is kept in m_dOwnerCentreX.
    SystemData.m_bCompatPictureStart = 1;
    Show({{Number, 2}, {PPlace, 1}, {PX, 1}, {PY, 1}});
    const cPictureInst& onA = stage->State().m_lstPicture[0];
    EXPECT_EQ(onA.m_nOwnerId, 41);
    EXPECT_EQ(onA.m_nFrames, 1) << "one frame only";
    // The centre is the owner's position plus half its size, truncated to int after the sum, then
    // the offset is added.
    EXPECT_EQ(onA.m_nX, static_cast<int>(a.m_dX + a.m_nWidth / 2) + 5);
    EXPECT_EQ(onA.m_nY, static_cast<int>(a.m_dY + a.m_nHeight / 2) - 4);
    const cPictureInst& onHero = stage->State().m_lstPicture[1];
    EXPECT_EQ(onHero.m_nOwnerId, 40);
    EXPECT_EQ(onHero.m_nX, static_cast<int>(stage->Hero().m_dX + stage->Hero().m_nWidth / 2));
    const cPictureInst& old = stage->State().m_lstPicture[2];
    EXPECT_EQ(old.m_nX, 1) << "older projects compute the start later";
    EXPECT_EQ(old.m_dOwnerCentreX, a.m_dX + a.m_nWidth / 2);
}

TEST_P(PictureCommand, IdsReplaceInPlaceKeepOrReloadTheSurfaceAndRemove) {
    Show({{Number, 1}});
    Show({{Number, 1}, {PIdMode, 1}, {PId, 7}});
    Show({{Number, 2}});
    // The middle entry's address and pixel block are kept to show below whether it is reused or
    // reloaded in place.
    const DDSURFACEDATA* middle = &stage->State().m_lstPictureSurface[1];
    const DDPIXELS* pixels = stage->State().m_lstPictureSurface[1].Pixels();
    ASSERT_NE(pixels, nullptr);

    // ID 7 again with the same picture 1: the entry is replaced where it stands, keeping its
    // loaded pixels but taking layer 2.
    Show({{Number, 1}, {PIdMode, 1}, {PId, 7}, {Layer, 2}});
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"1:pic\\a.bmp:-1", "1:pic\\a.bmp:7", "2:pic\\b.bmp:-1"}));
    EXPECT_EQ(stage->State().m_lstPictureSurface[1].Pixels(), pixels) << "the same file keeps its surface";
    EXPECT_EQ(stage->State().m_lstPicture[1].m_nLayer, 2) << "the new command's values";

    // ID 7 now names picture 2. The surface is reloaded at the same list address, and the width
    // becomes b.bmp's 24 at scale 100.
    Show({{Number, 2}, {PIdMode, 1}, {PId, 7}});
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"1:pic\\a.bmp:-1", "2:pic\\b.bmp:7", "2:pic\\b.bmp:-1"}));
    EXPECT_EQ(&stage->State().m_lstPictureSurface[1], middle) << "reloaded where it stood";
    EXPECT_EQ(stage->State().m_lstPicture[1].m_nWidth, 24);

    // Picture number 0 removes instead of showing: by ID when one is given, every picture
    // otherwise.
    Show({{Number, 0}, {PIdMode, 1}, {PId, 8}});
    EXPECT_EQ(Numbers().size(), 3u) << "no picture of ID 8";
    Show({{Number, 0}, {PIdMode, 1}, {PId, 7}});
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"1:pic\\a.bmp:-1", "2:pic\\b.bmp:-1"}));
    Show({{Number, 0}});
    EXPECT_TRUE(Numbers().empty()) << "picture 0 without an ID removes them all";
}

TEST_P(PictureCommand, AHeldPictureIsTheOneRemovedAfterTheWait) {
    Show({{Number, 1}});
    Show({{Number, 1}, {PIdMode, 1}, {PId, 7}});
    Show({{Number, 2}});
    // Picture 2 replaces ID 7 in the middle and holds the game for 5 units, 30 frames.
    Show({{Number, 2}, {PIdMode, 1}, {PId, 7}, {PHolds, 1}, {PTimeKind, 2}, {PTime, 5}});
    ASSERT_EQ(waits.size(), 1u);
    // Pictures wait with kind 3, and the frames sit in the fourth place with no key.
    EXPECT_EQ(waits[0], (Request{3, 0, 0, 30, 0}));
    EXPECT_EQ(shownDuringWait, (std::vector<std::string>{"1:pic\\a.bmp:-1", "2:pic\\b.bmp:7", "2:pic\\b.bmp:-1"}));
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"1:pic\\a.bmp:-1", "2:pic\\b.bmp:-1"}))
        << "the replaced middle picture goes, not the last of the list";
    // The first picture, shown by a command that did not hold, does not count while frozen.
    EXPECT_EQ(stage->State().m_lstPicture[0].m_bCountWhileFrozen, 0);

    // The default time kind and kind 1 both wait for the key with no confirmation delay. Both held
    // pictures are removed afterwards, so two remain.
    Show({{Number, 1}, {PHolds, 1}});
    Show({{Number, 1}, {PHolds, 1}, {PTimeKind, 1}});
    ASSERT_EQ(waits.size(), 3u);
    EXPECT_EQ(waits[1], (Request{3, 0, 1, 0, 0})) << "until the key, with no confirmation delay";
    EXPECT_EQ(waits[2], (Request{3, 0, 1, 0, 0})) << "until the stage ends: the key too";
    EXPECT_EQ(Numbers().size(), 2u);
}

TEST_P(PictureCommand, AFileThatCannotBeReadClosesWithoutAPicture) {
    Show({{Number, 1}, {PIdMode, 1}, {PId, 7}});
    Show({{Number, 3}});
    // The error line gives the path with forward slashes. The failure sets AbortFlag while the
    // picture already shown stays.
    EXPECT_EQ(stage->Errors(), (std::vector<std::string>{"pic/missing.bmp 読み込み失敗！"}));
    EXPECT_EQ(AbortFlag.load(), 1);
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"1:pic\\a.bmp:7"}));
    // Replacing ID 7 with the unreadable file drops the old picture as well.
    Show({{Number, 3}, {PIdMode, 1}, {PId, 7}});
    EXPECT_TRUE(Numbers().empty()) << "the replaced picture has no surface left";
    // With m_bQuit set, a holding picture neither shows nor waits.
    stage->State().m_bQuit = 1;
    Show({{Number, 1}, {PHolds, 1}});
    EXPECT_TRUE(Numbers().empty());
    EXPECT_TRUE(waits.empty());
    stage->State().m_bQuit = 0;
}

// Each test runs in both modes, and each run is named by its mode's name.
INSTANTIATE_TEST_SUITE_P(Modes, PictureCommand, ::testing::Values(kD3D32, kDD8),
                         [](const auto& info) { return std::string(info.param.name); });
