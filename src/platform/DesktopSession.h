#pragma once
// What the desktop the program runs on lets an ordinary program do beyond drawing its own windows.
// Asked once the application object exists.

// The program runs as a native Wayland client (not through XWayland).
bool IsWaylandSession();

// The window manager keeps a window above the others when the window asks for it. Wayland leaves
// stacking to the compositor and gives ordinary clients no such request.
bool DesktopOffersAlwaysOnTop();
