#include "model/TaskCounts.h"
#include "localisation/LangIds.h"

TaskCounts CountTasks(const Database& db, const QDate& today) {
    TaskCounts c;
    const int year = today.year(), month = today.month(), day = today.day();
    for (size_t n = 1; n < db.Lists.size(); ++n) {
        const TaskList& tasks = db.Lists[n];
        // A slot whose list is no longer in the tree is skipped.
        if (tasks.empty() || !db.Tree.contains(ListKey(static_cast<int>(n))))
            continue;
        for (const Task& t : tasks) {
            if (t.Done) {
                ++c.Done;
                continue;
            }
            ++c.Total;
            const bool dueToday = t.DueYear == year && t.DueMonth == month && t.DueDay == day;
            if (dueToday || (t.ReminderType == ReminderKind::Daily && t.LastReminderDay != day))
                ++c.Today;
        }
    }
    return c;
}

CountCaptions CountCaptionTexts(const TaskCounts& counts, const LangStrings& lang) {
    const auto caption = [&](int count, Str::Id text) {
        return (QString::number(count) + QLatin1Char(' ') + lang(text)).toLower();
    };
    return {caption(counts.Today, Str::TasksDueToday), caption(counts.Total, Str::TasksToDo),
            caption(counts.Done, Str::TasksDone)};
}
