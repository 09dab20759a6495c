/*
 * Start-up loading of the tree and every list file, and the choice of which list to show first. It
 * also holds the damaged-database prompt and a sweep that removes done tasks. LoadDatabase stops
 * at the first failing step, while RemoveFinishedTasks gathers each changed list's save result in
 * one ListChange.
 */
#include "model/modDatabase.h"
#include "base/Failure.h"
#include "localisation/LangIds.h"
#include "localisation/modLanguage.h"
#include "model/modTaskLists.h"
#include "model/modTree.h"
#include "settings/WindowSettings.h"

QString DamagedDatabasePrompt(const SettingsFile& settings) {
    return QStringLiteral("Damaged database, please contact ") + SupportEmail(settings) +
           QStringLiteral(" for further assistance.\r\n\r\nYou can also remove the Database directory in the "
                          "folder with Devuzud Irir, but you will lose all your tasks.");
}

MaybeFailure LoadDatabase(Database& db, const LangStrings& lang, LoadedDatabase& result) {
    result = {};
    if (auto f = LoadTree(db, DataText(lang, Str::DefaultListName), &result.SaveFailure))
        return f;
    // The tree must be loaded first, because a list file counts as stray only when the tree has no
    // node for its key.
    RemoveStrayListFiles(db);
    if (auto f = LoadAllTaskLists(db))
        return f;
    if (db.Tree.isEmpty())
        return std::nullopt;
    const double remembered = LoadDisplayedTaskList(db.settings);
    // Only numbers from 1 to Lists.size()-1 are accepted. With four slots, a remembered 0 or 5
    // falls back to list 1, while 2.7 is cut to 2 below.
    if (remembered <= 0 || remembered > double(db.Lists.size() - 1)) {
        result.ListToShow = 1;
        return std::nullopt;
    }
    result.ListToShow = int(remembered);
    if (db.Tree.contains(ListKey(result.ListToShow)))
        result.KeyToSelect = ListKey(result.ListToShow);
    return std::nullopt;
}

ListChange RemoveFinishedTasks(Database& db, const LangStrings& lang) {
    ListChange out;
    if (db.Lists.size() <= 1)
        return out;
    qint64 removed = 0;
    for (size_t n = 1; n < db.Lists.size(); ++n) {
        TaskList& tasks = db.Lists[n];
        const auto before = tasks.size();
        std::erase_if(tasks, [](const Task& t) { return t.Done; });
        if (tasks.size() != before) {
            removed += qint64(before - tasks.size());
            // A failed save is recorded, and the loop goes on with the next list.
            out.saved(int(n), SaveTaskList(db, int(n)));
        }
    }
    out.Refill = SelectionMode::FirstRow;
    out.CountsChanged = true;
    out.Notice = QString::number(removed) + QLatin1Char(' ') + lang(Str::FinishedRemoved);
    return out;
}
