/*
 * Loads the blend table and the palette for an 8-bit DirectDraw display. It then rearranges the
 * palette's 16-entry blocks by the palette number and copies the result into the working palette
 * and the device palette. Any other display skips all of this and reports success.
 */
#include "shell/loop/blend_palette.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "draw/device.h"
#include "draw/effects/blend_blits.h"
#include "draw/effects/fades.h"
#include "draw/palette.h"
#include "draw/surface_table.h"
#include "foundation/paths.h"
#include "foundation/report.h"
#include "foundation/strings.h"
#include "gamedata/project/option_data.h"
#include "shell/app_state.h"

namespace {

constexpr int kBlockSize = 16;
constexpr int kFirstBlockEntry = 16;
constexpr int kLastBlockEntry = 207;
// Numbers below this rotate the blocks; the others repeat one block.
constexpr int kRotatedPalettes = 12;

void ArrangeBlocks(PALETTEENTRY* palette, int number) {
    if (number < 0 || number >= kPaletteCount) return;
    // Example: number 2 passes a shift of 32 over entries 16 to 207 to PaletteRotate. Number 12
    // repeats entries 16 to 31 over every block, and number 13 repeats entries 32 to 47.
    if (number < kRotatedPalettes) {
        PaletteRotate(palette, kFirstBlockEntry, kLastBlockEntry, kBlockSize * number, 1, palette);
        return;
    }
    // The block is copied out first because its source lies among the blocks being overwritten.
    PALETTEENTRY block[kBlockSize];
    const PALETTEENTRY* source = palette + kBlockSize * (number - kRotatedPalettes + 1);
    std::copy(source, source + kBlockSize, std::begin(block));
    // The blocks start at 16, 32, up to 192, which makes twelve blocks filling entries 16 to 207.
    for (int first = kFirstBlockEntry; first <= kLastBlockEntry; first += kBlockSize) {
        std::copy(std::begin(block), std::end(block), palette + first);
    }
}

}  // namespace

int LoadHbtPalette(int palette) {
    if (!lpDDCon || DDSetting.nBpp != 8) return 1;
    std::string file;
    FormatString(file, "bmp\\hbt\\hbt%02d.dat", palette);
    if (!DDLoadBlendTable(BlendTable, file.c_str())) {
        ErrorBoxF("%s の読み込みに失敗！", ShownPath(file).c_str());
        return 0;
    }
    // The palette is read from the picture file of the first surface table entry.
    const char* picture = SurfaceTable[0].fileName;
    if (!DDLoadPaletteFromFile(Palette, picture, ScreenWindowed)) {
        WriteLogF("%s : palette not read", picture);
        return 0;
    }
    ArrangeBlocks(Palette, palette);
    std::copy(std::begin(Palette), std::end(Palette), std::begin(PaletteWork));
    std::copy(std::begin(Palette), std::end(Palette), std::begin(DDPaletteColors));
    return 1;
}
