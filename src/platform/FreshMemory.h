#pragma once
// Memory about to be written for the first time. Each new page stops the program once, when it is first
// touched; bringing a whole range in at once spares a large load those stops, much of its time.
#include <cstddef>

// Brings in the pages that lie wholly inside [begin, begin + bytes), ready for writing; what they hold
// stays as it is. Only a hint: where the system cannot, the pages come in as they are touched.
void PrepareForWriting(void* begin, std::size_t bytes) noexcept;
