#include "base/Numbers.h"
#include <QByteArrayList>
#include <QChar>
#include <QString>
#include <charconv>
#include <cmath>
#include <limits>

int PixelsToTwipsX(int pixels, double twipsPerPixel) {
    return static_cast<int>(RoundHalfEven(pixels * twipsPerPixel));
}

static bool isBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

namespace {
// The number rule over UTF-16 text or over the bytes of a file line: only ASCII takes part in it.
template <typename View> double numericValue(View view) {
    const auto text = [&view](qsizetype i) { return QChar(view[i]); };
    qsizetype i = 0;
    const qsizetype n = view.size();
    while (i < n && isBlank(text(i)))
        ++i;
    bool negative = false;
    if (i < n && (text(i) == QLatin1Char('-') || text(i) == QLatin1Char('+')))
        negative = text(i++) == QLatin1Char('-');
    // List files hold millions of small whole numbers: those are summed up here exactly, without
    // the general conversion below.
    const qsizetype first = i;
    double whole = 0;
    while (i < n && i - first < 15 && text(i) >= QLatin1Char('0') && text(i) <= QLatin1Char('9'))
        whole = whole * 10 + (text(i++).unicode() - '0');
    const bool more = i < n && (text(i) == QLatin1Char('.') ||
                                (text(i) >= QLatin1Char('0') && text(i) <= QLatin1Char('9')));
    if (!more)
        return i == first ? 0.0 : (negative ? -whole : whole);
    QByteArray num;
    bool point = false, digits = false;
    for (i = first; i < n; ++i) {
        const QChar c = text(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            num += char(c.unicode());
            digits = true;
        } else if (c == QLatin1Char('.') && !point) {
            num += '.';
            point = true;
        } else {
            break;
        }
    }
    if (!digits)
        return 0.0;
    // from_chars ignores the process locale (a decimal comma must not change our files' numbers).
    // A number too large for a double becomes infinity, which the width checks then refuse.
    const char* begin = num.constData();
    const char* last = begin + num.size();
    double v = 0.0;
    const auto [ptr, ec] = std::from_chars(begin, last, v);
    (void)ptr;
    if (ec == std::errc::result_out_of_range) {
        // Too large, or too small to tell from 0: only a non-zero whole part is too large.
        const QByteArray wholePart = QByteArray(begin, last - begin).split('.').first();
        v = wholePart.count('0') == wholePart.size() ? 0.0 : std::numeric_limits<double>::infinity();
    }
    return negative ? -v : v;
}
} // namespace

double NumericValue(QStringView text) {
    return numericValue(text);
}

double NumericValueOfAnyLine(QByteArrayView text) {
    return numericValue(QLatin1StringView(text));
}

std::optional<double> StrictNumber(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    for (QChar c : t) {
        if (!(c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('+') ||
              c == QLatin1Char('e') || c == QLatin1Char('E')))
            return std::nullopt;
    }
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}
