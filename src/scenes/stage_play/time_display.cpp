/*
 * Draws a stage's remaining time as a zero-padded three-digit number of 32-pixel digit cells taken
 * from the word picture, and plays the time-warning system sound. DrawTimeDisplay does nothing for
 * stages without a time limit; it draws the digits first and then decides on the sound.
 */
#include "scenes/stage_play/time_display.h"

#include "draw/surface_table.h"
#include "draw/text/numbers.h"
#include "foundation/frame_timer.h"
#include "gamedata/stage_file/stage_data.h"
#include "shell/loop/game.h"
#include "shell/requests/sound_requests.h"
#include "stage/objects/stage_state.h"

namespace {

constexpr int kDigitSize = 32;
constexpr int kDigitRow = 160;
constexpr int kTimeX = 272;
constexpr int kTimeY = 24;

void DrawDigits(DDSURFACEDATA* dst, int x, int value) {
    DrawNumber(dst, x, kTimeY, kDigitSize, kDigitSize, &SurfaceArray[kWordPicture], 0, kDigitRow, 1, value, 0, 0, 0);
}

// The cells of the three-digit field that the number leaves free show 0.
void DrawZeroPadded(DDSURFACEDATA* dst, int time) {
    // A negative time draws nothing at all, not even the padding zeros.
    if (time < 0) return;
    int x = kTimeX;
    // For time 7: 7 < 100 draws a 0 at x 272, then 7 < 10 draws a 0 at 304, and 7 is drawn at 336.
    // For 42, only one 0 is drawn and 42 is drawn from 304.
    for (int place : {100, 10}) {
        if (time >= place) break;
        DrawDigits(dst, x, 0);
        x += kDigitSize;
    }
    DrawDigits(dst, x, time);
}

}  // namespace

void DrawTimeDisplay(DDSURFACEDATA* dst, const cStageState& state, int showTime) {
    if (state.m_bNoTimeLimit) return;
    DrawZeroPadded(dst, state.m_nTime);
    // The sound can only play while the time is between 1 and the stage's warning time, inclusive.
    const bool low = state.m_nTime >= 1 && state.m_nTime <= LoadedStage.m_nTimeWarning;
    if (low && showTime && EveryNth(2, Game.FrameRate)) PlaySystemSound(kTimeWarningSound);
}
