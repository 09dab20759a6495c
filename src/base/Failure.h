#pragma once
// What a failed operation reports: which step of a save it reached, its error number and text.
#include <QString>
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
