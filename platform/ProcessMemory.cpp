#include "platform/ProcessMemory.h"

#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace platform {

namespace {
constexpr int kHeapPieceMost = 4 << 20;
constexpr int kKeptFreeHeap = 16 << 20;
// Mapped a piece at a time, so a thread that maps a library or a stack meanwhile waits for one
// piece at most.
constexpr std::size_t kMapStep = 256 << 10;
} // namespace

void prepareStartHeap(std::size_t bytes) {
#ifdef MADV_POPULATE_WRITE
    // The block must come from the heap itself, not from a mapping of its own, so that once
    // freed it is the heap's free space the next allocations are cut from.
    mallopt(M_MMAP_THRESHOLD, int(bytes) + kHeapPieceMost);
    mallopt(M_TRIM_THRESHOLD, kKeptFreeHeap > int(bytes) ? kKeptFreeHeap : int(bytes) * 2);
    char* block = static_cast<char*>(std::malloc(bytes));
    if (block) {
        const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
        const std::uintptr_t first = (reinterpret_cast<std::uintptr_t>(block) + page - 1) & ~(page - 1);
        const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(block) + bytes) & ~(page - 1);
        for (std::uintptr_t at = first; at < end; at += kMapStep) {
            const std::size_t length = end - at < kMapStep ? end - at : kMapStep;
            // An older kernel refuses the advice: the pages are then mapped on first touch.
            if (madvise(reinterpret_cast<void*>(at), length, MADV_POPULATE_WRITE) != 0)
                break;
        }
        std::free(block);
    }
    mallopt(M_MMAP_THRESHOLD, kHeapPieceMost);
#else
    (void)bytes;
#endif
}

} // namespace platform
