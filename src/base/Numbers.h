#pragma once
// The number rules of data and settings files.
#include <QByteArrayView>
#include <QStringView>
#include <cmath>
#include <limits>
#include <optional>

// The lenient number rule of data and settings files: the number at the start of the text after
// blanks (sign, digits, one decimal point), 0 when there is none.
double NumericValue(QStringView text);
// The same over a line of a file as it stands on disk (only ASCII can be part of a number).
double NumericValueOfAnyLine(QByteArrayView text);
// Inline, with its own way for the few digits alone that most lines of a list file hold: a large list
// asks this millions of times.
inline double NumericValue(QByteArrayView text) {
    const qsizetype n = text.size();
    if (n > 0 && n <= 9) {
        unsigned whole = 0;
        qsizetype i = 0;
        for (; i < n; ++i) {
            const unsigned digit = unsigned(static_cast<unsigned char>(text[i])) - '0';
            if (digit > 9)
                break;
            whole = whole * 10 + digit;
        }
        if (i == n)
            return double(whole);
    }
    return NumericValueOfAnyLine(text);
}

// Rounds to the nearest whole number, halves to the even neighbour.
inline double RoundHalfEven(double value) {
    // rint rounds to nearest with ties to even in the default rounding mode.
    return std::rint(value);
}

// The rounded value when it fits the width of T; nothing when it overflows.
template <typename T> std::optional<T> ToWholeNumber(double value) {
    // Whole numbers in range, nearly all that files hold, need no rounding.
    if (value >= double(std::numeric_limits<T>::min()) && value <= double(std::numeric_limits<T>::max()) &&
        double(T(value)) == value)
        return T(value);
    if (!std::isfinite(value))
        return std::nullopt;
    const double r = RoundHalfEven(value);
    if (r < double(std::numeric_limits<T>::min()) || r > double(std::numeric_limits<T>::max()))
        return std::nullopt;
    return static_cast<T>(r);
}
inline std::optional<qint16> ToInt16(double value) {
    return ToWholeNumber<qint16>(value);
}
inline std::optional<qint32> ToInt32(double value) {
    return ToWholeNumber<qint32>(value);
}
// The strict conversion: the whole trimmed text must be a number; nothing otherwise.
std::optional<double> StrictNumber(const QString& text);
// Window sizes are stored in twips, as the Windows build of the files has them.
int PixelsToTwipsX(int pixels, double twipsPerPixel = 15.0);
