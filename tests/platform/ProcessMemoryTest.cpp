// The starting heap: the memory the next allocations are cut from is mapped before they touch it.
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

#include "platform/ProcessMemory.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
// Checks that a 3 MiB block taken after the starting heap is prepared is already resident before
// anything writes to it. Two guards come first and skip the test: a kernel probe, and this
// constant, which is true when the address sanitizer is compiled in. GCC announces the sanitizer
// by a macro, Clang by a feature test.
constexpr bool kOwnAllocator = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kOwnAllocator = true;
#else
constexpr bool kOwnAllocator = false;
#endif
#else
constexpr bool kOwnAllocator = false;
#endif

bool kernelMapsInAdvance() {
#ifdef MADV_POPULATE_WRITE
    const long page = sysconf(_SC_PAGESIZE);
    void* probe = mmap(nullptr, size_t(page), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // Tried on a real page, since the header may define the flag while the running kernel refuses
    // it.
    const bool maps = probe != MAP_FAILED && madvise(probe, size_t(page), MADV_POPULATE_WRITE) == 0;
    if (probe != MAP_FAILED)
        munmap(probe, size_t(page));
    return maps;
#else
    return false;
#endif
}

TEST(ProcessMemoryTest, TheNextAllocationsFindTheirPagesMapped) {
    if (!kernelMapsInAdvance())
        GTEST_SKIP() << "this kernel maps pages on first touch only";
    if (kOwnAllocator)
        GTEST_SKIP() << "the address sanitizer keeps a heap of its own";
    platform::prepareStartHeap(8 << 20);
    // A window's image of 3 MiB comes from the prepared heap, not from a mapping of its own.
    const std::size_t size = 3 << 20;
    char* block = static_cast<char*>(std::malloc(size));
    ASSERT_NE(block, nullptr);
    const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    // Start rounds up and end rounds down, as mincore needs a page-aligned start. With 4096-byte
    // pages, a block at 0x1010 gives 0x2000.
    const std::uintptr_t first = (reinterpret_cast<std::uintptr_t>(block) + page - 1) & ~(page - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(block) + size) & ~(page - 1);
    std::vector<unsigned char> resident((end - first) / page);
    ASSERT_EQ(mincore(reinterpret_cast<void*>(first), end - first, resident.data()), 0);
    std::size_t mapped = 0;
    // Only the lowest bit of a mincore byte tells residency; the others are reserved.
    for (unsigned char r : resident)
        mapped += r & 1;
    EXPECT_EQ(mapped, resident.size());
    std::free(block);
}

} // namespace
