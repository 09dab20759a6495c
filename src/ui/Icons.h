#pragma once
#include <QIcon>

// Pictures come from the desktop's icon theme by freedesktop name, with a fallback we draw ourselves.
QIcon CommandIcon(const QString& imageKey);
