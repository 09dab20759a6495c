/*
 * Computes relative luminance and contrast ratio as the accessibility guidelines define them, and
 * uses them to tell dark backgrounds and to push a text colour toward white or black until it
 * reads on a background.
 */
#include "base/Contrast.h"
#include <algorithm>
#include <cmath>

namespace {
// Undoes the sRGB gamma of a channel in 0..1: up to 0.04045 the curve is a straight line, above it
// a 2.4 power.
double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

QColor Mixed(const QColor& a, const QColor& b, double t) {
    const auto mix = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()));
}
} // namespace

double RelativeLuminance(const QColor& color) {
    const QColor c = color.toRgb();
    return 0.2126 * Linear(c.redF()) + 0.7152 * Linear(c.greenF()) + 0.0722 * Linear(c.blueF());
}

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    // Adding 0.05 to both keeps the ratio finite: black on white gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool IsDarkBackground(const QColor& background) {
    return ContrastRatio(background, Qt::white) > ContrastRatio(background, Qt::black);
}

QColor ReadableOn(const QColor& color, const QColor& background, double minimum) {
    if (ContrastRatio(color, background) >= minimum)
        return color;
    const QColor end = IsDarkBackground(background) ? QColor(Qt::white) : QColor(Qt::black);
    // The ratio grows steadily along the way to the end colour: halving finds the nearest mix.
    double low = 0.0, high = 1.0;
    // Twenty halvings narrow t to under a millionth; high moves only to mixes that reached the
    // minimum.
    for (int i = 0; i < 20; ++i) {
        const double mid = (low + high) / 2;
        (ContrastRatio(Mixed(color, end, mid), background) >= minimum ? high : low) = mid;
    }
    QColor out = Mixed(color, end, high);
    // Rounding to whole channel values may fall a hair short.
    for (double t = high; ContrastRatio(out, background) < minimum && t < 1.0;)
        out = Mixed(color, end, t = std::min(1.0, t + 0.01));
    return out;
}
