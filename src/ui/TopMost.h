#pragma once
class QWidget;

// Puts a window into the band above all other windows or takes it out, keeping its position, size,
// state and visibility (the window is not recreated, so nothing flickers).
void SetTopMost(QWidget* window, bool on);
