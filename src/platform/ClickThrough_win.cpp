// Windows: the notification-area icon's messages reach the program whatever window is modal.
#include "platform/ClickThrough.h"

struct ClickThrough::Native {};

ClickThrough::ClickThrough() = default;
ClickThrough::~ClickThrough() = default;
