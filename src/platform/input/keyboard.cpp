#include "platform/input/keyboard.h"

#include <array>
#include <atomic>

namespace {
std::array<std::atomic<bool>, 256> g_down{};
// Held keys that read as up until their release.
std::array<std::atomic<bool>, 256> g_ignored{};

bool Held(int vk) { return g_down[static_cast<std::size_t>(vk)].load(); }

// A key's ignoring ends with its release.
void Store(int vk, bool down) {
    g_down[static_cast<std::size_t>(vk)].store(down);
    if (!down) g_ignored[static_cast<std::size_t>(vk)].store(false);
}
}  // namespace

std::int16_t GetAsyncKeyState(int vk) {
    if (vk < 0 || vk > 255) return 0;
    const bool down = Held(vk) && !g_ignored[static_cast<std::size_t>(vk)].load();
    return down ? static_cast<std::int16_t>(0x8000) : 0;
}

namespace platform {

int GenericKey(int vk) {
    if (vk < VK_LSHIFT || vk > VK_RMENU) return vk;
    return VK_SHIFT + (vk - VK_LSHIFT) / 2;
}

void SetKeyDown(int vk, bool down) {
    if (vk < 0 || vk > 255) return;
    Store(vk, down);
    const int generic = GenericKey(vk);
    if (generic == vk) return;
    // The left one of each pair is even, its right one follows it.
    const int left = vk & ~1;
    Store(generic, Held(left) || Held(left + 1));
}

void ReleaseAllKeys() {
    for (auto& k : g_down) k.store(false);
    for (auto& k : g_ignored) k.store(false);
}

void IgnoreUntilReleased(int vk) {
    if (vk < 0 || vk > 255 || !Held(vk)) return;
    g_ignored[static_cast<std::size_t>(vk)].store(true);
}

}  // namespace platform
