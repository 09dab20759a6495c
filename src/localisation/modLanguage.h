#pragma once
// Reading a language pack: the numbered texts of every window plus the captions and tooltips of the
// main window's controls, which the main window applies by control name and array index.
#include "base/Failure.h"
#include "localisation/LangStrings.h"
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

// One caption or tooltip line of the pack: the control's name, its control-array index (0 when the
// entry names no index, which means the first control of that name) and the text, all as written.
struct ControlEntry {
    QString Name;
    int Index = 0;
    QString Text;
};

struct LanguagePack {
    LangStrings Strings;
    QVector<ControlEntry> Captions;
    QVector<ControlEntry> Tooltips;
    // The prompts the caller reports through ShowError, in order, and the failure behind each one
    // (same order, same length) for the code and description that ShowError adds.
    QStringList Errors;
    QVector<Failure> Failures;
    // True when the pack was opened and began with its marker line, so that its entries were read;
    // false means every text stays empty and the windows keep their design captions.
    bool Loaded = false;
};

namespace LanguagePackMessage {
// A pack that cannot be used at all.
inline constexpr const char* Rejected = "Error has occured while loading language pack!";
// A damaged part of an otherwise usable pack; the rest is still read.
inline constexpr const char* Damaged = "Error has occured while loading language pack.";
} // namespace LanguagePackMessage

// Reads a pack held in memory (UTF-8, or Windows-1252 when the bytes are not valid UTF-8; lines end
// in CR LF, LF or CR). Never fails: whatever the bytes hold, the result says what could be read.
LanguagePack ParseLanguagePack(const QByteArray& bytes);
// Reads the pack file at the path; a file that cannot be opened or read is rejected like a pack
// with a wrong first line.
LanguagePack LoadLanguagePack(const QString& path);

// A text that a default written to the data files takes (Str::DefaultListName: the first list's name;
// Str::DefaultTaskType1 to 3: the task types of a new types file): the pack's, or a built-in English
// one when the pack gives none, so that a missing pack never leaves empty names on disk for good.
QString DataText(const LangStrings& lang, int n);
// A caption entry named "window.control" belongs to a window other than the main one; that window
// takes it when it opens (the headers of a list's columns, which have no text number).
bool NamesOtherWindow(const ControlEntry& entry);
// The text of such an entry for the control (and index) of a window; empty when the pack has none.
QString OtherWindowCaption(const LanguagePack& pack, const QString& window, const QString& control,
                           int index = 0);
