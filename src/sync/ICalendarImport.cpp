/*
 * Appends tasks read from an iCalendar file to an existing list, giving each copy a run-time
 * identity first. The list is saved and refilled only when something was added, and a notice gives
 * the count and the unreadable VTODOs' names.
 */
#include "localisation/LangIds.h"
#include "model/Database.h"
#include "model/modTaskLists.h"
#include "sync/ICalendarFile.h"

ListChange ImportTasks(Database& db, int list, const ICalendarTasks& read, const LangStrings& lang) {
    if (read.Damaged || !db.findList(list))
        return {};
    ListChange change;
    TaskList& tasks = db.list(list);
    // Each task is taken by value, so `read` is left as it was.
    for (Task t : read.Tasks) {
        db.assignUid(t);
        tasks.push_back(std::move(t));
    }
    if (!read.Tasks.empty()) {
        change.saved(list, SaveTaskList(db, list));
        change.Refill = SelectionMode::FirstRow;
        change.CountsChanged = true;
    }
    QString notice = lang(Str::ICalendarTasksAdded) + QLatin1Char(' ') + QString::number(read.Tasks.size());
    if (!read.Unreadable.isEmpty())
        notice += QStringLiteral("\n\n") + lang(Str::ICalendarTasksUnreadable) + QLatin1Char('\n') +
                  read.Unreadable.join(QLatin1Char('\n'));
    change.Notice = notice;
    return change;
}
