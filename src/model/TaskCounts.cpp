/*
 * Counts tasks for the information panel: done tasks go to Done; undone ones go to Total, and also
 * to Today when due today or holding a daily reminder not yet fallen due today. CountsByList keeps
 * one count per slot, so that a single list can be recounted and the slots summed.
 */
#include "model/TaskCounts.h"
#include "localisation/LangIds.h"

TaskCounts CountList(const Database& db, int n, const QDate& today) {
    TaskCounts c;
    const TaskList& tasks = db.list(n);
    // A slot whose list is no longer in the tree is skipped.
    if (tasks.empty() || !db.Tree.contains(ListKey(n)))
        return c;
    const int year = today.year(), month = today.month(), day = today.day();
    for (const Task& t : tasks) {
        if (t.Done) {
            ++c.Done;
            continue;
        }
        ++c.Total;
        const bool dueToday = t.DueYear == year && t.DueMonth == month && t.DueDay == day;
        // LastReminderDay holds only a day of the month, so a daily reminder that fell due on the
        // 5th of last month is not counted on the 5th of this month.
        if (dueToday || (t.ReminderType == ReminderKind::Daily && t.LastReminderDay != day))
            ++c.Today;
    }
    return c;
}

TaskCounts CountTasks(const Database& db, const QDate& today) {
    TaskCounts c;
    for (size_t n = 1; n < db.Lists.size(); ++n)
        c += CountList(db, int(n), today);
    return c;
}

TaskCounts CountsByList::recountAll(const Database& db, const QDate& today) {
    m_day = today;
    m_lists.assign(db.Lists.size(), TaskCounts{});
    for (size_t n = 1; n < db.Lists.size(); ++n)
        m_lists[n] = CountList(db, int(n), today);
    return sum();
}

TaskCounts CountsByList::recountList(const Database& db, int n, const QDate& today) {
    // Slot 0 is never a list; a new day or a resized table makes every kept count stale, so all
    // lists are counted again.
    if (today != m_day || m_lists.size() != db.Lists.size() || n < 1 || size_t(n) >= m_lists.size())
        return recountAll(db, today);
    m_lists[size_t(n)] = CountList(db, n, today);
    return sum();
}

TaskCounts CountsByList::sum() const {
    TaskCounts c;
    for (const TaskCounts& list : m_lists)
        c += list;
    return c;
}

CountCaptions CountCaptionTexts(const TaskCounts& counts, const LangStrings& lang) {
    const auto caption = [&](int count, int text) {
        return (QString::number(count) + QLatin1Char(' ') + lang(text)).toLower();
    };
    return {caption(counts.Today, Str::TasksDueToday), caption(counts.Total, Str::TasksToDo),
            caption(counts.Done, Str::TasksDone)};
}
