#include "platform/FontWarmUp.h"

// Windows keeps its font list in the system: there is nothing to read ahead.
struct FontWarmUp::Worker {};

FontWarmUp::FontWarmUp(std::function<void()> meanwhile) {
    if (meanwhile)
        meanwhile();
}
FontWarmUp::~FontWarmUp() = default;
void FontWarmUp::applicationReady() {}
void FontWarmUp::waitForConfiguration() {}
void FontWarmUp::finish() {}
