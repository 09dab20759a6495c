#pragma once
// Small helpers that every subsystem uses; they hold no state.
#include "base/MessageSeam.h"
#include <QString>
#include <QVector>
#include <optional>

// How far a failed save of a data file got; it decides what the user is told.
enum class SaveStep {
    Write,       // the file on disk is unchanged (or a deletion did not happen)
    FlushFolder, // the new file is in place but may not last: the safety copy is kept
    ClearMark    // the change is saved; only the safety mark could not be cleared
};

// What went wrong: an error number and its description, as the error message shows them.
struct Failure {
    int Code = 0;
    QString Description;
    QString File = {}; // the data file that a failed save concerns; empty for other failures
    SaveStep Step = SaveStep::Write;
};
using MaybeFailure = std::optional<Failure>;
// Whether the change reached the file: no failure, or only the mark stayed behind.
inline bool ChangeSaved(const MaybeFailure& failure) {
    return !failure || failure->Step == SaveStep::ClearMark;
}

// Error numbers used in messages (the classic runtime numbering users of the Windows build know).
namespace ErrorCode {
constexpr int Overflow = 6;
constexpr int TypeMismatch = 13;
constexpr int FileNotFound = 53;
constexpr int DeviceIO = 57;
constexpr int DiskFull = 61;
constexpr int InputPastEnd = 62;
constexpr int PermissionDenied = 70;
constexpr int PathAccess = 75;
constexpr int PathNotFound = 76;
constexpr int BadData = 3001; // a rule of our file formats broken
} // namespace ErrorCode

void ShowError(MessageSeam& messages, const QString& prompt, const Failure& failure);
// A regular file (or a link to one) that can be opened for reading; never blocks.
bool FileExists(const QString& path);
// Anything at all stands at the path: a file, a folder, a FIFO, a link (even one that leads nowhere).
bool EntryExists(const QString& path);
int PixelsToTwipsX(int pixels, double twipsPerPixel = 15.0);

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
