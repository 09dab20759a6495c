#include "platform/FreshMemory.h"
#include <cstdint>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {
std::uintptr_t PageSize() {
    static const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    return page;
}
} // namespace

void PrepareForWriting(void* begin, std::size_t bytes) noexcept {
#ifdef MADV_POPULATE_WRITE
    const std::uintptr_t page = PageSize();
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(begin);
    // Only whole pages: the neighbours of the range may be in use, and need nothing.
    const std::uintptr_t first = (start + page - 1) & ~(page - 1);
    const std::uintptr_t end = (start + bytes) & ~(page - 1);
    if (end > first)
        (void)madvise(reinterpret_cast<void*>(first), end - first,
                      MADV_POPULATE_WRITE); // older kernels refuse
#else
    (void)begin;
    (void)bytes;
#endif
}

HeapAhead ReserveHeapAhead(std::size_t bytes) noexcept {
#ifdef __GLIBC__
    // Under a limit on its memory the program grows only as it needs: memory taken ahead could leave
    // too little for what comes first (a thread's stack), and would count against it all the start.
    for (const int resource : {RLIMIT_DATA, RLIMIT_AS}) {
        rlimit limit{};
        if (getrlimit(resource, &limit) != 0 || limit.rlim_cur != RLIM_INFINITY)
            return {};
    }
    // From now on the heap grows by this much beyond each request, and gives nothing back until the
    // start is over: the range must stay the heap's while another thread reads it.
    if (bytes > std::size_t(INT32_MAX) || mallopt(M_TRIM_THRESHOLD, INT32_MAX) != 1 ||
        mallopt(M_TOP_PAD, int(bytes)) != 1) {
        EndHeapAhead();
        return {};
    }
    char* const before = static_cast<char*>(sbrk(0));
    // Blocks below the size malloc maps on its own come from the heap; the first one it has no room
    // for grows it. A heap that cannot grow (memory mapped instead) leaves the loop bounded.
    constexpr int MaxBlocks = 64;
    void* blocks[MaxBlocks];
    int taken = 0;
    while (taken < MaxBlocks && sbrk(0) == before)
        if (!(blocks[taken++] = malloc(64 * 1024)))
            break;
    while (taken > 0)
        free(blocks[--taken]);
    char* const after = static_cast<char*>(sbrk(0));
    const std::uintptr_t page = PageSize();
    const auto first = (reinterpret_cast<std::uintptr_t>(before) + page - 1) & ~(page - 1);
    if (after == reinterpret_cast<char*>(-1) || reinterpret_cast<std::uintptr_t>(after) <= first) {
        EndHeapAhead(); // a heap that could not grow by that much keeps no such spare either
        return {};
    }
    return {reinterpret_cast<char*>(first), after};
#else
    (void)bytes;
    return {};
#endif
}

bool BringInFromHere(HeapAhead& range, const std::function<bool()>& yield) noexcept {
    const std::size_t page = PageSize();
    constexpr std::size_t Step = 256 * 1024; // the writing thread meets ready pages sooner
    while (range.begin < range.end) {
        if (yield && yield())
            return false;
        char* const p = range.begin;
        char* const end = range.end - p > std::ptrdiff_t(Step) ? p + Step : range.end;
        // A write to each page brings it in ready for writing. The other thread may be writing these
        // bytes already: an atomic "or" with nothing leaves whatever it wrote. Faults take only the
        // heap's own lock, where madvise would hold the whole address space's while the application
        // maps its libraries (that made a 100,000-task start 7 ms later).
        for (char* q = p; q < end; q += page) {
#if defined(__x86_64__) || defined(__i386__)
            asm volatile("lock orb $0, (%0)" : : "r"(q) : "cc", "memory");
#else
            __atomic_fetch_or(reinterpret_cast<unsigned char*>(q), 0, __ATOMIC_RELAXED);
#endif
        }
        range.begin = end;
    }
    return true;
}

void EndHeapAhead() noexcept {
#ifdef __GLIBC__
    // glibc's own defaults
    (void)mallopt(M_TOP_PAD, 128 * 1024);
    (void)mallopt(M_TRIM_THRESHOLD, 128 * 1024);
#endif
}
