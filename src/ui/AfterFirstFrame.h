#pragma once
// Work that the first picture of a window need not wait for, run once that picture is on the screen.
#include <functional>

class QWidget;

// Runs `step` once, after the first frame of the top-level `window` has been painted and flushed: on
// the window's first exposure, at the next turn of the event loop (the exposure paints the window
// first). At once when there is no frame to wait for (the window hidden or minimized). When the window
// system never reports an exposure, the step runs after a short wait all the same. Nothing runs once
// `window` is gone.
void AfterFirstFrame(QWidget* window, std::function<void()> step);
