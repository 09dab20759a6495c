#include "platform/FreshMemory.h"

// Pages come in as they are touched.
void PrepareForWriting(void*, std::size_t) noexcept {}

HeapAhead ReserveHeapAhead(std::size_t) noexcept {
    return {};
}

void BringInFromHere(HeapAhead) noexcept {}
