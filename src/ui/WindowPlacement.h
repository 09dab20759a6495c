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

// The stored placement of window `name` on a screen of the given size, for a window of `current` size.
PlacementResult ComputePlacement(const SettingsFile& settings, const QString& name, QSize current,
                                 QSize screen);
void RestoreWindowPlacement(SettingsFile& settings, QWidget* window);
void SaveWindowPlacement(SettingsFile& settings, QWidget* window, bool positionOnly);
void CenterWindow(QWidget* window);
