// The stage files, each drawn as a text map: one character per 32-pixel
// cell. Blocks, characters and items placed there take every property from
// their common-palette entry.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "game_folder.h"
#include "gamedata/global_data.h"
#include "gamedata/stage_file/stage_data.h"
#include "project_content.h"

namespace {

// Chooses which of the stage's three placed lists a legend character feeds, and with it which
// common-palette list its def indexes.
enum class Placed { Block, Chara, Item };

// One map character's meaning: Place switches on kind and copies common-palette entry def of that
// kind onto the character's cell. A character with no entry, such as the space, places nothing.
struct Legend {
    // Compared with each cell of a row; every character in kLegend is distinct, so a cell yields
    // at most one placed object.
    char c;
    Placed kind;
    // Index into the common palette list chosen by kind; PlacedFrom copies that entry and also
    // stores this number as the placed object's base index.
    int def;
};

// clang-format off
const Legend kLegend[] = {
    {'#', Placed::Block, BlockDef::Ground},      {'B', Placed::Block, BlockDef::Brick},
    {'=', Placed::Block, BlockDef::Cloud},       {'^', Placed::Block, BlockDef::Spring},
    {'<', Placed::Block, BlockDef::ConveyorLeft}, {'>', Placed::Block, BlockDef::ConveyorRight},
    {'?', Placed::Block, BlockDef::Question},    {'M', Placed::Block, BlockDef::Spikes},
    {'"', Placed::Block, BlockDef::Grass},       {'D', Placed::Block, BlockDef::Door},
    {'~', Placed::Block, BlockDef::Mud},         {'_', Placed::Block, BlockDef::Sticky},
    {'@', Placed::Chara, CharaDef::Hero},        {'s', Placed::Chara, CharaDef::Slime},
    {'b', Placed::Chara, CharaDef::Bat},         {'h', Placed::Chara, CharaDef::Hopper},
    {'t', Placed::Chara, CharaDef::Shooter},     {'x', Placed::Chara, CharaDef::Crate},
    {'W', Placed::Chara, CharaDef::Boss},
    {'o', Placed::Item, ItemDef::Coin},          {'+', Placed::Item, ItemDef::Heart},
    {'k', Placed::Item, ItemDef::Key},           {'G', Placed::Item, ItemDef::Goal},
    {'*', Placed::Item, ItemDef::Gem},           {'1', Placed::Item, ItemDef::OneUp},
    {'i', Placed::Item, ItemDef::Sign},
};
// clang-format on

struct StagePlan {
    // WriteStages appends "_001" to this when writing, while StageFileNames returns it unchanged.
    const char* file;  // stage file without its number
    const char* title;
    // Copied into the stage's m_nBgm as is.
    int bgm;
    const char* background;
    // Any value not above zero turns the limit off; BuildStage then leaves m_nTimeLimit at
    // whatever Reset gave it.
    int timeLimit;  // seconds, 0 for none
    // Top row first: a row's position is the cell y and a character's position the cell x. The
    // height is the row count and the width the longest row, so a shorter row leaves its trailing
    // cells empty.
    std::vector<std::string_view> rows;
};

// clang-format off
const StagePlan kStages[] = {
    // The first slime stands at the right edge of the opening view, so a
    // new player sees it coming and has some eight seconds to find the keys
    // before it reaches a hero still at the start. Each touch knocks that
    // hero back a block and the slime walks on into him, so he is shoved
    // left at its pace until something stops him: the brick beside the
    // start, not the spikes behind it, which only a jump reaches.
    {"data\\stg4\\w1-1.stg4", "はじまりの草原", 2, "bmp\\back\\Sky.bmp", 0, {
        "                                                            ",
        "                                                            ",
        "                                                            ",
        "                                                            ",
        "                                o o o                       ",
        "                      ???      BBBBBBB                      ",
        "                                                 o o        ",
        "            o o                               =======       ",
        "           =====            s                               ",
        "                          BBBBB         h                   ",
        "  B@     \"        s\"     ^      \"   x   \"   s      \"    \" G",
        "MM##########################################################",
        "############################################################",
        "############################################################",
        "############################################################",
    }},
    {"data\\stg4\\w2-1.stg4", "ベルトの洞窟", 3, "bmp\\back\\Cave.bmp", 0, {
        "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
        "B                                                          B",
        "B                   b                     b                B",
        "B                                                          B",
        "B              o o o                  ?  ?                 B",
        "B             =======               BBBBBBB       o  o     B",
        "B                                                BBBBBB    B",
        "B      o                      t                            B",
        "B     BBB    >>>>>>>>     BBBBBBBB      <<<<<<<<         G B",
        "B                                                     BBBBBB",
        "B  @       h          s              ~~~~~        x        B",
        "B###########MMM#######____##################################",
        "B###########################################################",
        "############################################################",
        "############################################################",
    }},
    {"data\\stg4\\w3-1.stg4", "カギの塔", 2, "bmp\\back\\Sky.bmp", 150, {
        "                                        ",
        "                 o o o       k          ",
        "                BBBBBBB    BBBBB        ",
        "                                   D    ",
        "       ^                         * D    ",
        "     BBBBB      b        =====  BBBD    ",
        "                                   D    ",
        "  +           BBBBB             s  D    ",
        " BBBB                        BBBBBBD    ",
        "                  t                D    ",
        "  @     s      BBBBBBB     x       D  G ",
        "########################################",
        "########################################",
        "########################################",
        "########################################",
    }},
    {"data\\stg4\\w4-1.stg4", "魔王の城", 4, "bmp\\back\\Castle.bmp", 120, {
        "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
        "B                                      B",
        "B                                      B",
        "B                                      B",
        "B                                      B",
        "B         +                 +          B",
        "B       BBBBB             BBBBB        B",
        "B                                      B",
        "B                                      B",
        "B                 =====                B",
        "B  @                             W     B",
        "B######################################B",
        "B######################################B",
        "B######################################B",
        "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
    }},
    {"data\\stg4\\c01-1.stg4", "チャレンジ１：コイン集め", 2, "bmp\\back\\Sky.bmp", 60, {
        "                                        ",
        "                                        ",
        "      o o o o         o o o o           ",
        "     =========       =========          ",
        "                                        ",
        "  o o        ^   o o        ^   o o     ",
        " BBBBB     BBBB BBBBB     BBBB BBBBB    ",
        "                                        ",
        "        o o o             o o o         ",
        "       BBBBBBB           BBBBBBB        ",
        "  @          s      h          s      G ",
        "########################################",
        "########################################",
        "########################################",
        "########################################",
    }},
    {"data\\stg4\\c02-1.stg4", "チャレンジ２：トゲの道", 3, "bmp\\back\\Cave.bmp", 90, {
        "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
        "B                                      B",
        "B          b              b            B",
        "B                                      B",
        "B      o       o       o       o       B",
        "B     BBB     BBB     BBB     BBB      B",
        "B                                      B",
        "B  ^      ^       ^       ^        1   B",
        "B BBB    BBB     BBB     BBB     BBBBB B",
        "B                                      B",
        "Bi@                                  G B",
        "B####MMMMM####MMMMM####MMMMM####MMMM###B",
        "B######################################B",
        "B######################################B",
        "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
    }},
    {"data\\stg4\\free.stg4", "フリープレイ：練習場", 2, "bmp\\back\\Sky.bmp", 0, {
        "                                        ",
        "                                        ",
        "                                        ",
        "                                        ",
        "                                        ",
        "                                        ",
        "                                        ",
        "            o o o                       ",
        "           BB?BBB        x x            ",
        "                                        ",
        "  @     ^       s     BBB    h        G ",
        "MM######################################",
        "########################################",
        "########################################",
        "########################################",
    }},
};
// clang-format on

template <class Def>
Def PlacedFrom(const cVector<Def>& palette, int def, int x, int y) {
    // The placed object starts as a full copy of its palette entry, so even without inheritance it
    // carries that entry's properties.
    Def d = palette[def];
    // Records where the object came from, common palette entry def, so the inherit flags below
    // refer to that entry.
    d.m_cBaseSource = BaseSource::Common;
    d.m_sBaseIndex = static_cast<std::int16_t>(def);
    // Every inherit flag is set, so every property follows the common entry, and a later change to
    // that entry reaches every stage that places it.
    std::fill(d.m_vbInherit.begin(), d.m_vbInherit.end(), 1);
    // Cell coordinates are narrowed to 16 bits; the maps here are at most 60 cells wide and 15
    // high, well within range.
    d.m_sCellX = static_cast<std::int16_t>(x);
    d.m_sCellY = static_cast<std::int16_t>(y);
    return d;
}

// Appends one object to the stage list matching the legend's kind, taking its definition from the
// common palette list of the same kind, so a block def never indexes the character list.
void Place(cStageData& stage, const Legend& l, int x, int y) {
    switch (l.kind) {
        case Placed::Block:
            stage.m_vPlacedBlocks.push_back(PlacedFrom(CommonPalette.m_vPaletteBlocks, l.def, x, y));
            break;
        case Placed::Chara:
            stage.m_vPlacedCharas.push_back(PlacedFrom(CommonPalette.m_vPaletteCharas, l.def, x, y));
            break;
        case Placed::Item:
            stage.m_vPlacedItems.push_back(PlacedFrom(CommonPalette.m_vPaletteItems, l.def, x, y));
            break;
    }
}

// Fills the shared stage object from one plan. Reset comes first because the same object is reused
// for every plan, and without it the previous stage's placed objects and layers would carry over.
// For w1-1 the 15 rows of 60 characters give a stage 60 wide and 15 high.
void BuildStage(const StagePlan& plan, cStageData& stage) {
    stage.Reset();
    stage.m_strTitle = plan.title;
    stage.m_nHeight = static_cast<std::int32_t>(plan.rows.size());
    std::size_t width = 0;
    for (std::string_view row : plan.rows) width = std::max(width, row.size());
    stage.m_nWidth = static_cast<std::int32_t>(width);
    stage.m_nBgm = plan.bgm;
    // Example: w3-1 has 150, so the limit is on at 150; w1-1 has 0, so the flag is 0 and the time
    // is not set.
    stage.m_bTimeLimit = plan.timeLimit > 0 ? 1 : 0;
    if (plan.timeLimit > 0) stage.m_nTimeLimit = plan.timeLimit;
    // A far sky and a near layer of the same picture, scrolled at two speeds.
    stage.m_vLayers.resize(2);
    // A new stage's first layer is a plain fill; these show their picture.
    stage.m_vLayers[0].m_bFill = 0;
    // Both layers name the same background picture; the second differs only in visibility and
    // horizontal ratio.
    stage.m_vLayers[0].m_strPicture = plan.background;
    stage.m_vLayers[1].m_strPicture = plan.background;
    // The near layer is written hidden, so unless it is turned on only the first layer shows.
    stage.m_vLayers[1].m_bShow = 0;
    // Half the horizontal ratio of a fresh layer's default, which is what makes the two scroll at
    // different speeds.
    stage.m_vLayers[1].m_dRatioX = 0.5;
    // Stage palette entries beyond entry 0: none, everything is common.
    stage.m_vPaletteBlocks.resize(kMinPaletteEntries);
    // Each of the three stage palettes ends with exactly kMinPaletteEntries entries, whatever
    // Reset left; placed objects never refer to them, since PlacedFrom marks every one as common.
    stage.m_vPaletteCharas.resize(kMinPaletteEntries);
    stage.m_vPaletteItems.resize(kMinPaletteEntries);
    // Counts rows from the top, so the first string is cell row 0.
    int y = 0;
    for (std::string_view row : plan.rows) {
        // Loops over this row's own length, so a row shorter than the stage width places nothing
        // beyond its end.
        for (int x = 0; x < static_cast<int>(row.size()); ++x) {
            const char c = row[static_cast<std::size_t>(x)];
            // The loop does not stop at a match; since each character appears once in kLegend, a
            // cell still gets at most one object, but a repeated character would place two.
            for (const Legend& l : kLegend) {
                if (l.c == c) Place(stage, l, x, y);
            }
        }
        ++y;
    }
}

}  // namespace

// Names come out in the order of kStages, without the "_001" suffix WriteStages adds, so the file
// at which each name is written is that name plus "_001".
std::vector<std::string> StageFileNames() {
    std::vector<std::string> names;
    for (const StagePlan& plan : kStages) names.emplace_back(plan.file);
    return names;
}

// Writes every plan in kStages order, each built into the loader's stage object and written before
// the next plan replaces it.
void WriteStages(GameFolder& folder) {
    for (const StagePlan& plan : kStages) {
        // The stage is built where the loader keeps it, so references are
        // checked against this stage's palette while it is written.
        BuildStage(plan, LoadedStage);
        // Example: "data\\stg4\\w1-1.stg4" is written as "data\\stg4\\w1-1.stg4_001".
        std::string path = std::string(plan.file) + "_001";
        folder.WriteRecord(path, LoadedStage);
    }
    // Clears the shared stage after the last write so the final sample stage does not remain
    // loaded for whatever runs next.
    LoadedStage.Reset();
}
