#pragma once
// Memory about to be written for the first time. Each new page stops the program once, when it is first
// touched; bringing a whole range in at once spares a large load those stops, much of its time.
#include <cstddef>
#include <functional>

// Brings in the pages that lie wholly inside [begin, begin + bytes), ready for writing; what they hold
// stays as it is. Only a hint: where the system cannot, the pages come in as they are touched.
void PrepareForWriting(void* begin, std::size_t bytes) noexcept;

// Part of the program's main heap (the one its first thread allocates from), grown ahead of what that
// thread is about to build and read; none of it is handed out yet, and its pages are not in. Empty
// where the allocator cannot be asked for that, and under a limit on the program's memory. Until
// EndHeapAhead() the heap keeps as much spare and gives no memory back, so that the range stays mapped.
struct HeapAhead {
    char* begin = nullptr;
    char* end = nullptr;
};
HeapAhead ReserveHeapAhead(std::size_t bytes) noexcept;
// Brings the pages in from the calling thread, ready for writing, without changing a byte: the thread
// that later writes them meets none of their first-touch stops. Meant for a thread with nothing else
// to do while another builds.
// Goes from the start, moving `range.begin` on, and returns early when `yield` says so (asked between
// steps of a quarter of a megabyte); true once the whole range is in.
bool BringInFromHere(HeapAhead& range, const std::function<bool()>& yield = {}) noexcept;
// The start is over: spare heap goes back to the system as usual again.
void EndHeapAhead() noexcept;
