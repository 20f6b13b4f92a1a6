#include "platform/heap.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace platform {

void KeepFreedHeap() {
#if defined(M_MMAP_THRESHOLD) && defined(M_TRIM_THRESHOLD)
    // 32 MB is the largest block the library agrees to take from its heap
    // rather than from a mapping of its own, which it unmaps when freed.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    // The heap's free top is handed back only beyond this.
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
#endif
}

}  // namespace platform
