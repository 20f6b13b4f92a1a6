/*
 * Builds a small stage from a text picture for stage tests. '#' and 'X' make blocks with contact 1
 * and 2, 'H' is the hero, and lowercase letters are characters taken from StageOptions. Build sets
 * the shared globals: LoadedStage, CharaList, PlayerList, the stage state, the draw sink and the
 * main window. The window records the sound, music and error requests it receives. The destructor
 * clears or detaches these again. Chara and Cell look up objects by picture letter and by stage
 * block. MoveOneSubStep moves the hero and then every character through one sub-step of tile
 * movement.
 */
#include "support/stage/stage_harness.h"

#include <gtest/gtest.h>

#include "gamedata/database/database.h"
#include "gamedata/global_data.h"
#include "gamedata/stage_file/stage_data.h"
#include "platform/random.h"
#include "platform/windows/window.h"
#include "shell/app_state.h"
#include "shell/requests/error_requests.h"
#include "stage/movement/tile_contacts.h"
#include "stage/objects/item.h"
#include "stage/objects/state_hash.h"

namespace {

// A block using cell 1 at the given stage column and row.
cBlockDef BlockAt(int column, int row, int solidity) {
    cBlockDef block;
    block.m_sCellX = static_cast<std::int16_t>(column);
    block.m_sCellY = static_cast<std::int16_t>(row);
    block.m_sCell = 1;
    block.m_cContact = static_cast<std::int8_t>(solidity);
    return block;
}

void ClearStageObjects() {
    // As the stage reset does: links are let go while every end is alive.
    for (cStageChara& chara : CharaList) chara.ReleaseLinks();
    for (cPlayer& hero : PlayerList) hero.ReleaseLinks();
    CharaList.clear();
    PlayerList.clear();
    ItemList.clear();
    StageBlockDefs.clear();
}

}  // namespace

cCharaDef StageOptions::DefaultHero() {
    cCharaDef def;
    def.m_cOperation = CharaOperation::Player;
    def.m_nMaxHp = 3;
    return def;
}

namespace {
// The number of live harnesses. Build adds one and the destructor removes one.
int g_harnesses = 0;
}  // namespace

StageHarness::StageHarness(const std::vector<std::string>& picture, StageOptions options)
    : m_pOwnState(std::make_unique<cStageState>()), m_State(*m_pOwnState) {
    Build(picture, options);
}

StageHarness::StageHarness(cStageState& state, const std::vector<std::string>& picture, StageOptions options)
    : m_State(state) {
    Build(picture, options);
}

void StageHarness::Build(const std::vector<std::string>& picture, const StageOptions& options) {
    // Because this is a post-increment, only a second or later harness reports the failure, and it
    // still goes on to build.
    if (g_harnesses++ != 0) ADD_FAILURE() << "one stage harness at a time: they share the stage's globals";
    ClearStageObjects();
    StoryData = cStorySave();
    // Play needs one animation set: every character uses set 0.
    Database.AnimeSet.assign(1, cAnimeSet());
    // Seeded from the options, so a run with the same seed repeats the same random choices.
    platform::srand(options.seed);
    OpenRecordingWindow();
    SetStageDrawSink(&m_Drawing);
    BuildStage(picture, options);
    SetStageState(&m_State);
    if (m_pOwnState || !m_State.m_lpMessageSink) m_State.m_lpMessageSink = &m_Messages;
    SetUpScroll();
    // Built after BuildStage, which fills the LoadedStage blocks that the map reads.
    BuildBlockMap(LoadedStage);

    // Spawned in reading order: the hero first, then the letters.
    const cVector<cCharaDef>& placed = LoadedStage.m_vPlacedCharas;
    // There is one hero slot. Every 'H' spawns into slot 0, so if the picture has several, the
    // last one in reading order is kept.
    PlayerList.resize(1);
    for (const cCharaDef& def : placed) {
        if (def.m_cOperation != CharaOperation::Player) continue;
        Spawn(PlayerList[0], def, def.m_sCellX, def.m_sCellY);
        m_bHeroPlaced = true;
    }
    for (const cCharaDef& def : placed) {
        if (def.m_cOperation == CharaOperation::Player) continue;
        cStageChara& chara = CharaList.emplace_back();
        Spawn(chara, def, def.m_sCellX, def.m_sCellY);
        // Keys the character by its picture letter, so Chara(letter, n) returns the nth such
        // letter in reading order.
        const char letter = picture[static_cast<std::size_t>(def.m_sCellY)][static_cast<std::size_t>(def.m_sCellX)];
        m_Letters[letter].push_back(&chara);
    }
    for (cStageChara& chara : CharaList) chara.LinkToHero(nullptr);
}

StageHarness::~StageHarness() {
    --g_harnesses;
    // The window is closed and MainWindowHandle cleared only if the window was created.
    if (m_hWindow) {
        DestroyWindow(m_hWindow);
        MainWindowHandle.store(nullptr);
    }
    ClearStageObjects();
    // The sink is cleared only if it is this harness's own, so a borrowed state keeps its own
    // sink.
    if (m_State.m_lpMessageSink == &m_Messages) m_State.m_lpMessageSink = nullptr;
    SetStageState(nullptr);
    SetStageDrawSink(nullptr);
    Database.AnimeSet.clear();
}

namespace {
constexpr UINT kSoundRequest = WM_USER + 5;
constexpr UINT kMusicRequest = WM_USER + 6;
}  // namespace

void StageHarness::OpenRecordingWindow() {
    m_hWindow = CreateMainWindow("stage", 0, 0, kViewWidth, kViewHeight, [this](HWND, UINT msg, WPARAM w, LPARAM l) {
        // A sound request records its w value, and a music request records the pair (w, l). An
        // error box request copies the string that l points to.
        if (msg == kSoundRequest) m_Sounds.push_back(static_cast<int>(w));
        if (msg == kMusicRequest) m_Music.push_back({static_cast<int>(w), static_cast<int>(l)});
        if (msg == kWmErrorBox) m_Errors.push_back(*reinterpret_cast<const std::string*>(l));
        return LRESULT{0};
    });
    if (m_hWindow) MainWindowHandle.store(m_hWindow);
}

void StageHarness::BuildStage(const std::vector<std::string>& picture, const StageOptions& options) {
    LoadedStage = cStageData();
    LoadedStage.m_nHeight = static_cast<int>(picture.size());
    // The width is taken from the first row. Each row's own length bounds how far that row is
    // read.
    LoadedStage.m_nWidth = picture.empty() ? 0 : static_cast<int>(picture[0].size());
    LoadedStage.m_dGravity = options.gravity;
    LoadedStage.SetHitCheckLevel(options.hitCheckLevel);
    for (int row = 0; row < LoadedStage.m_nHeight; ++row) {
        const std::string& line = picture[static_cast<std::size_t>(row)];
        for (int column = 0; column < static_cast<int>(line.size()); ++column) {
            const char c = line[static_cast<std::size_t>(column)];
            if (c == '#' || c == 'X') LoadedStage.m_vPlacedBlocks.push_back(BlockAt(column, row, c == '#' ? 1 : 2));
            // Only 'H' and the letters 'a' to 'z' make characters. A letter with no definition in
            // the options gets a default cCharaDef.
            if (c != 'H' && (c < 'a' || c > 'z')) continue;
            auto found = options.charas.find(c);
            cCharaDef def = c == 'H' ? options.hero : found != options.charas.end() ? found->second : cCharaDef();
            def.m_sCellX = static_cast<std::int16_t>(column);
            def.m_sCellY = static_cast<std::int16_t>(row);
            // Letters are never Player and 'H' is always Player, so Build can split the hero from
            // the letters by operation alone.
            if (c != 'H' && def.m_cOperation == CharaOperation::Player) def.m_cOperation = CharaOperation::Computer;
            if (c == 'H') def.m_cOperation = CharaOperation::Player;
            LoadedStage.m_vPlacedCharas.push_back(def);
        }
    }
}

void StageHarness::SetUpScroll() {
    cScrollAxis& x = m_State.m_ScrollX;
    cScrollAxis& y = m_State.m_ScrollY;
    x.SetGrid(0, LoadedStage.m_nWidth, kViewWidth, true);
    y.SetGrid(1, LoadedStage.m_nHeight, kViewHeight, false);
    // With no auto scroll and zero inner limits, each axis starts at its outer minimum and is then
    // clamped. The view therefore opens at the stage's top-left.
    for (cScrollAxis* axis : {&x, &y}) {
        axis->SetAutoScroll(0, 0);
        axis->SetInnerLimits(0, 0, 0, 0);
        axis->m_dPos = axis->m_nOuterMin;
        axis->Clamp();
    }
}

// A character as the spawner makes it: a 32 x 32 box and graphic cell,
// reset from its definition with its flow instances built, placed on its
// block and put in its group.
void StageHarness::Spawn(cChara& chara, const cCharaDef& def, int column, int row) {
    // Ids come from m_nNextCharaId in spawn order, so the hero takes the first id and the letters
    // follow in reading order.
    chara.Init(m_State.m_nNextCharaId++, def.m_cOperation, def.m_cPlayerNo, def.m_cSide, def.m_sCell, nullptr, 0, 0, 0,
               kBlockPixels, kBlockPixels, kBlockPixels, kBlockPixels, def.m_cDirection, def.m_cFlying, 0);
    chara.Reset(&def, {0, 0, 0, 0}, 0);
    chara.AddFlows(chara.m_Def.m_vFlow, 0, -1);
    chara.PlaceAtCell(column, row, 1);
    chara.ClampX(BoundMode::Grid);
    chara.ClampY(BoundMode::Grid);
    m_State.AddToGroup(chara);
}

cStageChara& StageHarness::Chara(char letter, int n) {
    // A missing letter or an out-of-range index adds a failure and returns this shared dummy, so
    // the test goes on without crashing.
    static cStageChara none;
    auto found = m_Letters.find(letter);
    if (found == m_Letters.end() || n < 0 || n >= static_cast<int>(found->second.size())) {
        ADD_FAILURE() << "the picture has no character " << n << " of letter " << letter;
        return none;
    }
    return *found->second[static_cast<std::size_t>(n)];
}

cTileCell& StageHarness::Cell(int column, int row) {
    static cTileCell none;
    // Stage coordinates are shifted by the grid margin. Stage block (2, 1) is grid cell (2 +
    // kGridMarginBlocks, 1 + kGridMarginBlocks).
    cTileCell* cell = BlockCellAt(column + kGridMarginBlocks, row + kGridMarginBlocks);
    if (!cell) ADD_FAILURE() << "no cell (" << column << ", " << row << ") in the grid";
    return cell ? *cell : none;
}

namespace {

int MoveChara(cChara& c) {
    c.MoveX();
    int result = ResolveTilesX(c);
    c.ApplyGravity();
    c.MoveY();
    // Y tiles are resolved only when the X result was Go, so a result from X is returned unchanged
    // even after the Y move.
    if (result == TileResult::Go) result = ResolveTilesY(c);
    c.CountDownImpactX();
    c.CountDownImpactY();
    return result;
}

}  // namespace

// Results are listed hero first, only when one was placed, then in CharaList order. Index 0 is the
// hero only if m_bHeroPlaced is set.
std::vector<int> StageHarness::MoveOneSubStep() {
    std::vector<int> results;
    results.reserve(CharaList.size() + 1);
    if (m_bHeroPlaced) results.push_back(MoveChara(Hero()));
    for (cStageChara& chara : CharaList) results.push_back(MoveChara(chara));
    return results;
}
