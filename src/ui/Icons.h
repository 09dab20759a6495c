#pragma once
#include <QIcon>

// Pictures come from the desktop's icon theme by freedesktop name, with a fallback we draw ourselves.
QIcon CommandIcon(const QString& imageKey);
// The icon of a list in the tree, by its icon number (1 is the first).
QIcon ListIcon(int number);
constexpr int ListIconCount = 12;
