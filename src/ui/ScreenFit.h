#pragma once
// No window larger than the screen's free area (without panels), nor beyond its edges: a window whose
// title bar or buttons lie off-screen cannot be moved or answered.
class QWidget;

// Shrinks the window to the free area of its screen and moves it inside, its frame included.
void FitToScreen(QWidget* window);
// From now on every window of the program is fitted each time it is shown.
void KeepWindowsOnScreen();
