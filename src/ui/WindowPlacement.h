#pragma once
// Where windows come back: [WindowPos] and [WindowSize] by the window's name.
#include "settings/SettingsFile.h"
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

struct PlacementResult {
    bool centre = false;
    bool maximize = false;
    QSize size; // invalid: keep the window's size
    QPoint topLeft;
};

// The stored placement of window `name` in the screen's free area (without panels), for a window of
// `current` size. Sizes are inner ones (without the window manager's frame); the position is the frame's
// corner. A stored size or position beyond the free area is brought inside it.
PlacementResult ComputePlacement(const SettingsFile& settings, const QString& name, QSize current,
                                 QRect available);
void RestoreWindowPlacement(SettingsFile& settings, QWidget* window);
void SaveWindowPlacement(SettingsFile& settings, QWidget* window, bool positionOnly);
void CenterWindow(QWidget* window);
