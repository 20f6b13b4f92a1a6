#include "platform/large_blocks.h"

#include <sys/mman.h>

#include <cstdint>

namespace platform {

namespace {

constexpr std::size_t kLargePage = std::size_t{2} << 20;

std::size_t RoundUp(std::size_t bytes, std::size_t unit) { return (bytes + unit - 1) / unit * unit; }

}  // namespace

void* AllocateLargeBlock(std::size_t bytes) {
    if (bytes == 0 || bytes > static_cast<std::size_t>(-1) - 2 * kLargePage) return nullptr;
    const std::size_t span = RoundUp(bytes, kLargePage);
    // Mapped one large page longer than needed, so that an aligned start
    // lies inside; the unaligned ends go back at once.
    void* mapped = mmap(nullptr, span + kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = RoundUp(start, kLargePage);
    if (aligned > start) munmap(mapped, aligned - start);
    const std::uintptr_t end = start + span + kLargePage;
    if (end > aligned + span) munmap(reinterpret_cast<void*>(aligned + span), end - (aligned + span));
    void* block = reinterpret_cast<void*>(aligned);
    // Only advice: a host without large pages maps small ones as before.
    madvise(block, span, MADV_HUGEPAGE);
    return block;
}

void ReleaseLargeBlock(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    munmap(block, RoundUp(bytes, kLargePage));
}

}  // namespace platform
