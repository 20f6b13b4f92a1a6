/*
 * Draws a menu's command window from the enabled entries of a command list, gives the left edge
 * that centres it, maps cursor rows to list indices and outlines a menu rectangle. Both drawing
 * and centring take the width from the widest enabled name, so the two agree on the same (w + 1)
 * columns of kRow pixels.
 */
#include "scenes/menu/cmd_window.h"

#include <algorithm>

#include "draw/palette.h"
#include "draw/text/font.h"
#include "foundation/strings.h"
#include "scenes/menu/menu_layout.h"

int WidestEnabledName(const cVector<cCmd>& list) {
    int widest = 0;
    for (const cCmd& c : list) {
        // Disabled entries add nothing, so a list with nothing enabled, or only empty enabled
        // names, gives 0.
        if (c.m_nEnabled != 0) widest = std::max(widest, CountChars(c.m_strName));
    }
    return widest;
}

void DrawCmdWindow(DDSURFACEDATA* surface, int x, int y, const cVector<cCmd>& list) {
    const int w = WidestEnabledName(list);
    if (w == 0) return;
    const int n = CountEnabledCmds(list);
    Font& font = Fonts[1];
    // One extra column for the cursor: a widest name of 5 characters and 3 enabled entries give a
    // 96 x 48 window.
    font.DrawWindow(surface, x, y, (w + 1) * kRow, n * kRow);
    for (int j = 0; j < n; ++j) {
        font.DrawText(surface, x + kRow, y + kRow * j, list[cCmd::GetCmdNum(j, list)].m_strName.c_str());
    }
}

int CmdWindowLeft(int x, const cVector<cCmd>& list) {
    const int w = WidestEnabledName(list);
    if (w == 0) return x;
    // Half the window to the left: a widest name of 5 gives a 96-pixel window, so the left edge is
    // x - 48.
    return x - ((w + 1) * kRow) / 2;
}

std::vector<int> EnabledCmdTable(const cVector<cCmd>& list) {
    std::vector<int> table;
    int index = 0;
    for (const cCmd& c : list) {
        if (c.m_nEnabled != 0) table.push_back(index);
        ++index;
    }
    // Row 0 must always map to an entry, so entry 0 stands in when nothing is enabled.
    if (table.empty()) table.push_back(0);
    return table;
}

void DrawMenuFrame(DDSURFACEDATA* surface, int x, int y, int w, int h) {
    PalNumToRGB(surface, x, y, w, 1, kFrameColour);
    PalNumToRGB(surface, x, y + h - 1, w, 1, kFrameColour);
    PalNumToRGB(surface, x, y, 1, h, kFrameColour);
    PalNumToRGB(surface, x + w - 1, y, 1, h, kFrameColour);
}
