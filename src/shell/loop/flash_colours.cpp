/*
 * Advances the flashing colours once per call. On the Direct3D path, FlashColours entries from 1
 * up to the number of pulses are rebuilt from pulse values that rise and fall between 0 and
 * kPulseHigh. On an 8-bit display with colour cycling on, every sixth call rotates palette entries
 * 208 to 239 within groups of four. Entry 9's hue moves on each time its pulse turns at the
 * bottom.
 */
#include "shell/loop/flash_colours.h"

#include <algorithm>
#include <cstdint>

#include "draw/device.h"
#include "draw/effects/fades.h"
#include "draw/palette.h"
#include "gamedata/project/system_data.h"
#include "shell/loop/game.h"

DDBLTCOLOR FlashColours[10] = {};

namespace {

constexpr DWORD kColourAdd = 7;
constexpr DWORD kColourSubtract = 10;
constexpr int kPulseHigh = 255;
// The eight groups of four palette entries that cycle in 8-bit mode.
constexpr int kCycleFirst = 208, kCycleLast = 239, kCycleGroup = 4;
// Calls between two cycling steps.
constexpr int kCycleCalls = 6;

DWORD Argb(int r, int g, int b) {
    // Each channel is clamped to 0 to 255, and alpha is always fully opaque.
    auto channel = [](int v) { return static_cast<DWORD>(std::clamp(v, 0, 255)); };
    return 0xFF000000u | channel(r) << 16 | channel(g) << 8 | channel(b);
}

// The colour of entry `entry` (1 to 9) at pulse value v.
DDBLTCOLOR FlashColour(int entry, int v, int phase) {
    // Entries 7 and 8 mix in a quarter-strength channel: v 200 gives 50.
    const int quarter = v >> 2;
    switch (entry) {
        case 1: return {Argb(v, v, v), kColourAdd};
        case 2: return {Argb(v, v, v), kColourSubtract};
        case 3: return {Argb(v, 0, 0), kColourAdd};
        case 4: return {Argb(0, v, 0), kColourAdd};
        case 5: return {Argb(0, 0, v), kColourAdd};
        case 6: return {Argb(v, v, 0), kColourAdd};
        case 7: return {Argb(v, 0, quarter), kColourAdd};
        case 8: return {Argb(quarter, 0, v), kColourAdd};
        default: break;
    }
    // Entry 9, and any other number, takes its hue from the phase: red, green, blue, then yellow.
    switch (phase) {
        case 0: return {Argb(v, 0, 0), kColourAdd};
        case 1: return {Argb(0, v, 0), kColourAdd};
        case 2: return {Argb(0, 0, v), kColourAdd};
        default: return {Argb(v, v, 0), kColourAdd};
    }
}

void StepPulses(FlashColourState& state) {
    // A negative step (a damaged system file) would run the values away
    // without bound; it pulses not at all instead.
    const int step = std::max(SystemData.m_nFlashStep, 0);
    for (int entry = 1; entry <= static_cast<int>(state.pulses.size()); ++entry) {
        FlashPulse& pulse = state.pulses[static_cast<std::size_t>(entry - 1)];
        // The colour is built before the step, so it shows the value this call started with.
        FlashColours[entry] = FlashColour(entry, pulse.value, state.phase);
        const bool turned = PingPong(pulse.value, pulse.falling, step, 0, kPulseHigh);
        // The phase advances only when entry 9's pulse turns at the bottom, which is the only time
        // PingPong returns true.
        if (entry == 9 && turned) state.phase = (state.phase + 1) % 4;
    }
}

void CyclePalette(FlashColourState& state) {
    // The count is reset only on the sixth call, so five calls out of six return at once.
    if (++state.cycleCount < kCycleCalls) return;
    state.cycleCount = 0;
    // The groups start at 208, 212, up to 236, making eight groups of four; each rotation stays
    // inside its own group.
    for (int first = kCycleFirst; first < kCycleLast; first += kCycleGroup) {
        PaletteRotate(PaletteWork, first, first + kCycleGroup - 1, 1, 1, PaletteWork);
    }
    // Only the cycled entries reach the device palette; the rest of DDPaletteColors is untouched.
    std::copy(PaletteWork + kCycleFirst, PaletteWork + kCycleLast + 1, DDPaletteColors + kCycleFirst);
}

}  // namespace

// A step that reaches high is undone and the direction flips, so the value stays below high.
// Falling works the same at low, and that turn returns true. Example: with step 51 from 0, the
// value goes 51, 102, 153, 204, stays at 204 and turns, then goes 153, 102, 51, stays at 51 and
// returns true.
bool PingPong(int& value, int& falling, int step, int low, int high) {
    if (!falling) {
        value += step;
        if (value >= high) {
            value -= step;
            falling = 1;
        }
        return false;
    }
    value -= step;
    if (value > low) return false;
    value += step;
    falling = 0;
    return true;
}

void cGame::StepFlashColours() {
    // Direct3D takes precedence. An 8-bit display cycles its palette only when SystemData allows
    // it, and every other mode does nothing.
    if (DDSetting.bD3D) {
        StepPulses(FlashState);
    } else if (DDSetting.nBpp == 8 && SystemData.m_bColourCycle) {
        CyclePalette(FlashState);
    }
}
