#include "platform/FreshMemory.h"

// Pages come in as they are touched.
void PrepareForWriting(void*, std::size_t) noexcept {}

HeapAhead ReserveHeapAhead(std::size_t) noexcept {
    return {};
}

bool BringInFromHere(HeapAhead&, const std::function<bool()>&) noexcept {
    return true;
}

void EndHeapAhead() noexcept {}
