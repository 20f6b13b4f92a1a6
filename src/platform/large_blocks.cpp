#include "platform/large_blocks.h"

#include <sys/mman.h>

#include <cstdint>
#include <mutex>
#include <vector>

namespace platform {

namespace {

constexpr std::size_t kLargePage = std::size_t{2} << 20;
constexpr std::size_t kSmallPage = std::size_t{4} << 10;

std::size_t RoundUp(std::size_t bytes, std::size_t unit) { return (bytes + unit - 1) / unit * unit; }

bool SizeAllowed(std::size_t bytes) { return bytes != 0 && bytes <= static_cast<std::size_t>(-1) - 2 * kLargePage; }

void* MapBlock(std::size_t span) {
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

struct PreparedBlock {
    void* block;
    std::size_t span;
};

// Blocks whose pages are in, kept for buffers written at once. Never
// destroyed: a buffer may be made while static objects are destroyed.
struct Prepared {
    std::mutex mutex;
    std::vector<PreparedBlock> blocks;
};

Prepared& ThePrepared() {
    static Prepared& prepared = *new Prepared;
    return prepared;
}

thread_local int t_writtenAtOnce = 0;

void* TakePrepared(std::size_t span) {
    Prepared& prepared = ThePrepared();
    std::lock_guard<std::mutex> lock(prepared.mutex);
    for (auto it = prepared.blocks.begin(); it != prepared.blocks.end(); ++it) {
        if (it->span != span) continue;
        void* block = it->block;
        prepared.blocks.erase(it);
        return block;
    }
    return nullptr;
}

}  // namespace

WrittenAtOnce::WrittenAtOnce() { ++t_writtenAtOnce; }
WrittenAtOnce::~WrittenAtOnce() { --t_writtenAtOnce; }

bool PrepareLargeBlock(std::size_t bytes) {
    if (bytes < kLargeBlockMin || !SizeAllowed(bytes)) return false;
    const std::size_t span = RoundUp(bytes, kLargePage);
    void* block = MapBlock(span);
    if (!block) return false;
    // A write of zero to each small page: a large page is filled with zeros
    // at its first, the rest cost nothing; without large pages every small
    // page comes in.
    auto* bytesOf = static_cast<volatile unsigned char*>(block);
    for (std::size_t at = 0; at < span; at += kSmallPage) bytesOf[at] = 0;
    Prepared& prepared = ThePrepared();
    std::lock_guard<std::mutex> lock(prepared.mutex);
    prepared.blocks.push_back(PreparedBlock{block, span});
    return true;
}

int PreparedLargeBlockCount() {
    Prepared& prepared = ThePrepared();
    std::lock_guard<std::mutex> lock(prepared.mutex);
    return static_cast<int>(prepared.blocks.size());
}

void* AllocateLargeBlock(std::size_t bytes) {
    if (!SizeAllowed(bytes)) return nullptr;
    const std::size_t span = RoundUp(bytes, kLargePage);
    if (t_writtenAtOnce > 0) {
        if (void* block = TakePrepared(span)) return block;
    }
    return MapBlock(span);
}

void ReleaseLargeBlock(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    munmap(block, RoundUp(bytes, kLargePage));
}

}  // namespace platform
