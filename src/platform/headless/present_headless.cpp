/*
 * Keeps the last presented frame of a headless run in memory, numbers presents with a serial and
 * logs the last 64 present steps. Each present swaps the frame into g_last under g_mutex, bumps
 * the serial and writes the shots due at it; then, unlocked, it waits for the scripted input due
 * at that serial and runs any due display loss. A copying present fills g_spare before the swap; a
 * buffer present swaps the caller's frame, which then holds the previous one.
 */
#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <utility>

#include "platform/display/present.h"
#include "platform/input/headless_input.h"
#include "platform/threads/clock.h"

namespace {
std::mutex g_mutex;
platform::Frame g_last;
// The buffer a copying present fills before it swaps it in, kept so that a
// frame costs no allocation.
platform::Frame g_spare;
std::atomic<long long> g_serial{0};

std::mutex g_stepMutex;
std::deque<platform::PresentStep> g_steps;
constexpr std::size_t kKeptSteps = 64;

void RecordStep(platform::PresentStep step) {
    std::lock_guard<std::mutex> lock(g_stepMutex);
    g_steps.push_back(step);
    // Only the newest 64 steps stay; the oldest is dropped first.
    if (g_steps.size() > kKeptSteps) g_steps.pop_front();
}

// The refresh the blank waits count with.
constexpr std::uint64_t kRefreshHz = 60;

void SleepToNextRefresh() {
    if (platform::VirtualClockOn()) return;
    const std::uint64_t now = timeGetTime();
    // The next 60 Hz tick in whole milliseconds, rounded up: at now = 1000, 1000*60/1000 + 1 = 61
    // ticks, due = (61000 + 59) / 60 = 1017, so it sleeps 17 ms.
    const std::uint64_t next = (now * kRefreshHz / 1000 + 1) * 1000;
    const std::uint64_t due = (next + kRefreshHz - 1) / kRefreshHz;
    if (due > now) Sleep(static_cast<DWORD>(due - now));
}

bool SizesMatch(const platform::Frame& frame) {
    return frame.width > 0 && frame.height > 0 &&
           frame.pixels.size() == static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height);
}

// Caller holds g_mutex; returns the new serial.
long long SwapInLocked(platform::Frame& frame) {
    // The serial starts at 0, so the first frame is numbered 1, and the shots are written while
    // g_mutex still holds g_last.
    std::swap(g_last, frame);
    const long long serial = g_serial.fetch_add(1) + 1;
    platform::headless::WriteDueShots(serial, g_last);
    return serial;
}
}  // namespace

namespace platform {

// The window backend, when present, reads the same last frame and shows it;
// headless runs keep only this one.
void PresentFrame(const std::uint32_t* pixels, int width, int height, int pitchPixels) {
    // A pitch below the width would make rows overlap, so such a call is dropped.
    if (!pixels || width <= 0 || height <= 0 || pitchPixels < width) return;
    RecordStep(PresentStep::Blit);
    std::unique_lock<std::mutex> lock(g_mutex);
    g_spare.width = width;
    g_spare.height = height;
    // resize keeps the earlier capacity, so frames of one size allocate nothing.
    g_spare.pixels.resize(static_cast<std::size_t>(width) * height);
    std::uint32_t* out = g_spare.pixels.data();
    for (int y = 0; y < height; ++y, out += width) {
        const std::uint32_t* row = pixels + static_cast<std::size_t>(y) * pitchPixels;
        // Only the low 24 bits are kept: 0xFF112233 becomes 0x00112233.
        for (int x = 0; x < width; ++x) out[x] = row[x] & 0xFFFFFFu;
    }
    long long serial = SwapInLocked(g_spare);
    // Unlocked before the input wait, which may last up to a second, so readers of the frame are
    // not held up.
    lock.unlock();
    headless::AwaitDueInput(serial);
    headless::RunDueDisplayLoss();
}

void PresentFrameBuffer(Frame& frame) {
    if (!SizesMatch(frame)) return;
    RecordStep(PresentStep::Blit);
    std::unique_lock<std::mutex> lock(g_mutex);
    long long serial = SwapInLocked(frame);
    lock.unlock();
    headless::AwaitDueInput(serial);
    headless::RunDueDisplayLoss();
}

void WaitForVerticalBlank() {
    RecordStep(PresentStep::WaitForBlank);
    SleepToNextRefresh();
}

void FlipFrameBuffer(Frame& frame) {
    if (!SizesMatch(frame)) return;
    RecordStep(PresentStep::Flip);
    // A flip waits for the tick before the swap; PresentFrameBuffer does not wait.
    SleepToNextRefresh();
    std::unique_lock<std::mutex> lock(g_mutex);
    long long serial = SwapInLocked(frame);
    lock.unlock();
    headless::AwaitDueInput(serial);
    headless::RunDueDisplayLoss();
}

std::vector<PresentStep> TakePresentSteps() {
    std::lock_guard<std::mutex> lock(g_stepMutex);
    std::vector<PresentStep> steps(g_steps.begin(), g_steps.end());
    g_steps.clear();
    return steps;
}

long long PresentedFrameSerial() { return g_serial.load(); }

// A frame passes without new pixels: the serial still advances, and shots due now capture the
// unchanged last frame.
void headless::CountFrameWithoutPresent() {
    std::lock_guard<std::mutex> lock(g_mutex);
    WriteDueShots(g_serial.fetch_add(1) + 1, g_last);
}

Frame LastPresentedFrame() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_last;
}

// show runs under g_mutex, so a show that presents would block on this same mutex.
void ShowLastPresentedFrame(const std::function<void(const Frame&)>& show) {
    std::lock_guard<std::mutex> lock(g_mutex);
    show(g_last);
}

}  // namespace platform
