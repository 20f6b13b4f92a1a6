#include "platform/input/keyboard.h"

#include <array>
#include <atomic>

namespace {
std::array<std::atomic<bool>, 256> g_down{};
}

std::int16_t GetAsyncKeyState(int vk) {
    if (vk < 0 || vk > 255) return 0;
    return g_down[static_cast<std::size_t>(vk)].load() ? static_cast<std::int16_t>(0x8000) : 0;
}

namespace platform {

int GenericKey(int vk) {
    if (vk < VK_LSHIFT || vk > VK_RMENU) return vk;
    return VK_SHIFT + (vk - VK_LSHIFT) / 2;
}

void SetKeyDown(int vk, bool down) {
    if (vk < 0 || vk > 255) return;
    g_down[static_cast<std::size_t>(vk)].store(down);
    const int generic = GenericKey(vk);
    if (generic == vk) return;
    // The left one of each pair is even, its right one follows it.
    const int left = vk & ~1;
    g_down[static_cast<std::size_t>(generic)].store(GetAsyncKeyState(left) < 0 || GetAsyncKeyState(left + 1) < 0);
}

void ReleaseAllKeys() {
    for (auto& k : g_down) k.store(false);
}

}  // namespace platform
