#include "platform/FreshMemory.h"
#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

void PrepareForWriting(void* begin, std::size_t bytes) noexcept {
#ifdef MADV_POPULATE_WRITE
    static const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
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
