#include "platform/FontWarmUp.h"

// Windows keeps its font list in the system: there is nothing to read ahead.
struct FontWarmUp::Worker {};

FontWarmUp::FontWarmUp(SideWork) {} // nothing runs beside the start
FontWarmUp::~FontWarmUp() = default;
void FontWarmUp::applicationReady() {}
void FontWarmUp::waitForConfiguration() {}
void FontWarmUp::finish() {}
