#pragma once
// Zeroed memory for large pixel buffers. A buffer of a megabyte or more is
// mapped on its own, aligned to and rounded up to the host's large page
// (2 MiB), and asked to be backed by large pages: its first writes then
// fault once per large page instead of once per 4 KiB page (a 640 x 480
// picture spans 300 small pages), and a fault is dear on a virtual
// machine. Smaller buffers come from the C heap as before.
#include <cstddef>
#include <cstdlib>
#include <new>

namespace platform {

// Buffers of this size and above are large blocks (less than half of a
// block is ever left unused).
constexpr std::size_t kLargeBlockMin = std::size_t{1} << 20;

// Contract: bytes >= kLargeBlockMin: zero-filled memory of at least bytes,
// aligned to 2 MiB, or null when the system refuses. Free it with
// ReleaseLargeBlock with the same bytes.
void* AllocateLargeBlock(std::size_t bytes);
void ReleaseLargeBlock(void* block, std::size_t bytes) noexcept;

// Contract: maps a block for buffers of bytes (bytes >= kLargeBlockMin) and
// brings its pages in now, keeping it for a later AllocateLargeBlock of the
// same rounded size made while a WrittenAtOnce lives on its thread; false
// when none could be mapped. A thread with time on its hands takes the
// faults of a buffer that will be written as soon as it is made. Kept
// blocks never handed out go with the process.
bool PrepareLargeBlock(std::size_t bytes);

// Contract: how many prepared blocks wait to be handed out (tests).
int PreparedLargeBlockCount();

// While one lives on a thread, the large blocks that thread allocates are
// written as soon as they are made: prepared blocks go to them first. A
// buffer that may never be written (a draw target) gets a fresh mapping.
class WrittenAtOnce {
public:
    WrittenAtOnce();
    ~WrittenAtOnce();
    WrittenAtOnce(const WrittenAtOnce&) = delete;
    WrittenAtOnce& operator=(const WrittenAtOnce&) = delete;
};

// Contract: count zero-filled elements of size bytes each (large ones as
// large blocks); throws std::bad_alloc when none can be had. Free with
// ReleaseZeroed with the same count and size.
inline void* AllocateZeroed(std::size_t count, std::size_t size) {
    if (size != 0 && count > static_cast<std::size_t>(-1) / size) throw std::bad_alloc();
    const std::size_t bytes = count * size;
    void* p = bytes >= kLargeBlockMin ? AllocateLargeBlock(bytes) : std::calloc(count, size);
    if (!p) throw std::bad_alloc();
    return p;
}

inline void ReleaseZeroed(void* p, std::size_t count, std::size_t size) noexcept {
    if (!p) return;
    const std::size_t bytes = count * size;
    if (bytes >= kLargeBlockMin) ReleaseLargeBlock(p, bytes);
    else std::free(p);
}

// A standard allocator on AllocateZeroed, for containers whose elements
// are written anyway (elements are constructed as usual).
template <class T>
struct LargeBlockAllocator {
    using value_type = T;
    LargeBlockAllocator() = default;
    template <class U>
    LargeBlockAllocator(const LargeBlockAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(AllocateZeroed(n, sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { ReleaseZeroed(p, n, sizeof(T)); }
    friend bool operator==(const LargeBlockAllocator&, const LargeBlockAllocator&) { return true; }
};

}  // namespace platform
