#pragma once
#include <QIcon>

// Pictures come from the desktop's icon theme by freedesktop name; where it has none, from the icon
// theme installed with the program (set here as Qt's fallback theme); a picture we draw is the last
// resort. No two commands share a picture.
QIcon CommandIcon(const QString& imageKey);
// Makes the icon theme installed with the program Qt's fallback theme.
void UseFallbackIconTheme();
// Looks every command's picture up at once. At start-up this comes before the window is built, while
// the font list is still being read on its own thread: when the kept theme pictures are out of date,
// the themes' indexes are read here.
void ResolveCommandIcons();
// A theme icon that is asked for its pixels at the screen's density: at 200 % scaling a 16-pixel place
// gets the theme's 32-pixel picture, where Qt's own lookup may pick a smaller one and enlarge it.
QIcon SharpAtAnyDensity(const QIcon& themeIcon);
