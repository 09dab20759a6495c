#pragma once
// The number rules of data and settings files.
#include <QByteArrayView>
#include <QStringView>
#include <optional>

// The lenient number rule of data and settings files: the number at the start of the text after
// blanks (sign, digits, one decimal point), 0 when there is none.
double NumericValue(QStringView text);
// The same over a line of a file as it stands on disk (only ASCII can be part of a number).
double NumericValue(QByteArrayView text);
// Rounds to the nearest whole number, halves to the even neighbour.
double RoundHalfEven(double value);
// The rounded value when it fits the width; nothing when it overflows.
std::optional<qint16> ToInt16(double value);
std::optional<qint32> ToInt32(double value);
// The strict conversion: the whole trimmed text must be a number; nothing otherwise.
std::optional<double> StrictNumber(const QString& text);
// Window sizes are stored in twips, as the Windows build of the files has them.
int PixelsToTwipsX(int pixels, double twipsPerPixel = 15.0);
