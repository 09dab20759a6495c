/*
 * Keeps db.TaskTypes in step with tasktypes.txt. Loading first creates the file from the language
 * pack's three default types when no entry exists at its name, then reads it one type per line.
 * Saving writes every type flattened to one line. The edit functions change only memory, count
 * types from 1 and ignore a number out of range, so a save must follow for the file to keep them.
 */
#include "model/modTaskTypes.h"
#include "base/FileChecks.h"
#include "base/TextFile.h"
#include "localisation/LangIds.h"
#include "localisation/modLanguage.h"
#include "model/modFailSafe.h"

MaybeFailure LoadTaskTypes(Database& db, const LangStrings& lang) {
    const QString file = db.paths.DatabaseDir + QStringLiteral("tasktypes.txt");
    if (!EntryExists(file)) {
        if (auto f = db.WriteFile(file, TextFileBytes({DataText(lang, Str::DefaultTaskType1),
                                                       DataText(lang, Str::DefaultTaskType2),
                                                       DataText(lang, Str::DefaultTaskType3)})))
            return f;
    }
    QStringList lines;
    if (auto f = ReadTextLines(file, lines))
        return f;
    db.TaskTypes = lines;
    return std::nullopt;
}

MaybeFailure SaveTaskTypes(Database& db) {
    // An empty file would read back as no type at all; one empty line keeps what the user had.
    QStringList lines;
    for (const QString& type : db.TaskTypes)
        lines << OneLine(type);
    if (lines.isEmpty())
        lines << QString();
    return SaveDatabaseFile(db, QStringLiteral("tasktypes.txt"), TextFileBytes(lines));
}

void RemoveTaskType(Database& db, int n) {
    if (n >= 1 && n <= db.TaskTypes.size())
        db.TaskTypes.removeAt(n - 1);
}

void AddTaskType(Database& db, const QString& text) {
    db.TaskTypes.append(OneLine(text));
}

void ChangeTaskType(Database& db, int n, const QString& text) {
    if (n >= 1 && n <= db.TaskTypes.size())
        db.TaskTypes[n - 1] = OneLine(text);
}

int TypeSelectionAfterRefill(int previous, int count) {
    if (count <= 0)
        return -1;
    // Clamps the old row into the refilled list: previous 5 with count 3 gives 2, and previous -1
    // gives 0.
    return std::min(std::max(previous, 0), count - 1);
}
