/*
 * Draws the status panel across the top of the stage and works out where each item stands.
 * LayOutStatusPanel measures each shown item, then spreads the leftover room into equal gaps.
 * DrawStatusPanel takes that layout and draws each shown item at its left edge: a count for the
 * scores and lives, or a gauge for life and SP. Icons and gauges come from one accessory picture,
 * and the panel background from another.
 */
#include "scenes/stage_play/presentation/status_panel.h"

#include <algorithm>
#include <string>

#include "draw/blit.h"
#include "draw/surface_table.h"
#include "draw/text/font.h"
#include "foundation/strings.h"
#include "gamedata/global_data.h"
#include "gamedata/project/system_data.h"
#include "gamedata/story/story_save.h"
#include "platform/frame_size.h"
#include "stage/objects/player.h"
#include "stage/objects/stage_state.h"

namespace {

// The width that the shown items and their gaps share between them.
constexpr int kRoom = 638;
constexpr int kItemY = 3;
constexpr int kCharWidth = 16;
constexpr int kGaugeWidth = 50;
constexpr int kGaugeHeight = 16;
constexpr int kIconRow = 32;
constexpr int kGaugeRow = 128;
constexpr int kFillRow = 144;
constexpr int kWarningFillRow = 160;
constexpr int kGaugeNumberY = 6;

bool IsGauge(int item) { return item == StatusItem::Life || item == StatusItem::SP; }

// An icon label is one icon wide; a text label is 16 per character, so "SC" is 32.
int LabelWidth(const cStatusItem& s) { return s.m_bIcon ? kIconSize : CountChars(s.m_strLabel) * kCharWidth; }

int ItemWidth(int item, const cStatusItem& s) {
    // A gauge adds 50 after its label, and a count adds 16 per digit. A two-character label with 6
    // digits gives 32 + 96 = 128.
    return LabelWidth(s) + (IsGauge(item) ? kGaugeWidth : s.m_nDigits * kCharWidth);
}

void DrawIcon(DDSURFACEDATA* dst, int x, int item) {
    // Each item's icon is one 16-wide cell of the icon row, in the item's own column: item 4
    // starts at x 64.
    DDBlt(dst, x, kItemY, kIconSize, kIconSize, &SurfaceArray[kAccessoryPicture], kIconSize * item, kIconRow, 1);
}

void DrawCount(DDSURFACEDATA* dst, int x, int item, const cStatusItem& s, int value) {
    if (s.m_bIcon) DrawIcon(dst, x, item);
    const std::string text = StatusCountText(item, s, value);
    // With an icon the text starts just past it; without one, the label is already part of the
    // text.
    Fonts[1].DrawText(dst, s.m_bIcon ? x + kIconSize : x, kItemY, text.c_str());
}

void DrawGauge(DDSURFACEDATA* dst, int x, int item, const cStatusItem& s, int value, int maximum) {
    if (s.m_bIcon) DrawIcon(dst, x, item);
    else Fonts[1].DrawTextF(dst, x, kItemY, "%s", s.m_strLabel.c_str());
    const int gx = x + LabelWidth(s);
    // The life gauge's frame and fill start at x 0 of the accessory picture, and the SP gauge's at
    // x 64.
    const int sourceX = item == StatusItem::Life ? 0 : 64;
    DDSURFACEDATA* accessory = &SurfaceArray[kAccessoryPicture];
    DDBlt(dst, gx, kItemY, kGaugeWidth, kGaugeHeight, accessory, sourceX, kGaugeRow, 1);
    // A value beyond its maximum (or below 0) fills the gauge, never more.
    const long long fill = maximum == 0 ? 0 : static_cast<long long>(value) * kGaugeWidth / maximum;
    const int width = static_cast<int>(std::clamp(fill, 0LL, static_cast<long long>(kGaugeWidth)));
    // When SystemData.CheckThreshold holds for this value, the fill is taken from row 160 instead
    // of row 144.
    const int row = SystemData.CheckThreshold(item, value, maximum) ? kWarningFillRow : kFillRow;
    if (width > 0) DDBlt(dst, gx, kItemY, width, kGaugeHeight, accessory, sourceX, row, 1);
    // The number is drawn over the start of the gauge with the other font, 3 pixels lower than the
    // label.
    if (s.m_bGaugeNumber) Fonts[0].DrawTextF(dst, gx, kGaugeNumberY, "%d", value);
}

}  // namespace

std::string StatusCountText(int item, const cStatusItem& s, int value) {
    // Only the lives item can read as unlimited; a score equal to kInfiniteLives prints as a
    // number.
    const bool unlimited = item == StatusItem::Lives && value == kInfiniteLives;
    const std::string number = unlimited ? "-" : std::to_string(value);
    return s.m_bIcon ? number : s.m_strLabel + number;
}

StatusPanelLayout LayOutStatusPanel() {
    StatusPanelLayout layout;
    std::array<bool, StatusItem::Count> shown{};
    int total = 0;
    int item = 0;
    for (const cStatusItem& s : SystemData.StatusItems) {
        // Project items beyond the five known kinds are ignored.
        if (item >= StatusItem::Count) break;
        if (s.m_bShow) {
            shown[item] = true;
            layout.width[item] = ItemWidth(item, s);
            total += layout.width[item];
            ++layout.shown;
        }
        ++item;
    }
    if (layout.shown == 0) return layout;
    // With n shown items there are n + 1 gaps, one before each item and one after the last. Widths
    // 66 and 82 give (638 - 148) / 3 = 163, so the items start at x 163 and 392.
    const int gap = (kRoom - total) / (layout.shown + 1);
    int x = gap;
    for (item = 0; item < StatusItem::Count; ++item) {
        if (!shown[item]) continue;
        layout.x[item] = x;
        x += layout.width[item] + gap;
    }
    return layout;
}

void DrawStatusPanel(DDSURFACEDATA* dst, const cStageState& state) {
    if (!state.m_bShowStatus) return;
    const StatusPanelLayout layout = LayOutStatusPanel();
    // With nothing shown, not even the background is drawn.
    if (layout.shown == 0) return;
    DDBlt(dst, 0, 0, platform::kFrameWidth, kStatusPanelHeight, &SurfaceArray[kStatusWindowPicture], 0, 0, 1);
    // Without a hero the gauges are skipped, but their room in the layout stays empty.
    const cPlayer* hero = PlayerList.empty() ? nullptr : &PlayerList[0];
    int item = 0;
    for (const cStatusItem& s : SystemData.StatusItems) {
        if (item >= StatusItem::Count) break;
        const int x = layout.x[item];
        if (s.m_bShow) {
            switch (item) {
                case StatusItem::TotalScore: DrawCount(dst, x, item, s, StoryData.m_nScore); break;
                case StatusItem::Score: DrawCount(dst, x, item, s, StoryData.m_nStageScore); break;
                case StatusItem::Lives: DrawCount(dst, x, item, s, StoryData.m_nLives); break;
                case StatusItem::Life:
                    if (hero) DrawGauge(dst, x, item, s, hero->m_nLife, hero->m_Def.m_nMaxHp);
                    break;
                case StatusItem::SP:
                    if (hero) DrawGauge(dst, x, item, s, hero->m_nSP, hero->m_Def.m_nMaxSp);
                    break;
                default: break;
            }
        }
        ++item;
    }
}
