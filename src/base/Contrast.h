#pragma once
// Readability of a text colour on a background, measured as the web's accessibility guidelines do
// (relative luminance, contrast ratio from 1 to 21; 4.5 is enough for ordinary text).
#include <QColor>

double RelativeLuminance(const QColor& color);
double ContrastRatio(const QColor& a, const QColor& b);
// A background that white text reads better on than black text.
bool IsDarkBackground(const QColor& background);
// The colour itself when it reaches the ratio on the background; otherwise the colour mixed with white
// (on a dark background) or black (on a light one) just far enough, so that its hue stays recognisable.
QColor ReadableOn(const QColor& color, const QColor& background, double minimum = 4.5);
