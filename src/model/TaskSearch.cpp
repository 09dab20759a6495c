#include "model/TaskSearch.h"
#include "model/TaskDates.h"
#include <tuple>

namespace {
// Year, then month, then day, as the fields hold them: a date damaged by hand still compares.
bool DatePasses(std::tuple<int, int, int> date, const QDate& chosen, DateCondition condition) {
    const std::tuple<int, int, int> other(chosen.year(), chosen.month(), chosen.day());
    switch (condition) {
    case DateCondition::On:
        return date == other;
    case DateCondition::After:
        return date > other;
    case DateCondition::Before:
        return date < other;
    }
    return false;
}
} // namespace

bool TaskMatches(const Task& t, const FindCriteria& criteria, const QDate& today) {
    if (!criteria.Text.isEmpty() && !t.Text.toString().contains(criteria.Text, Qt::CaseInsensitive))
        return false;
    if ((criteria.OnlyUndone && t.Done) || (criteria.OnlyDone && !t.Done))
        return false;
    if (!criteria.WithDueDate)
        return true;
    if (t.HasDueDate)
        return DatePasses({t.DueYear, t.DueMonth, t.DueDay}, criteria.Date, criteria.Condition);
    if (t.ReminderType >= ReminderKind::Daily) {
        // Only a daily reminder has a next date; any other kind has none and so no date to judge.
        const QDate next = NextReminderDate(t, today);
        return next.isValid() &&
               DatePasses({next.year(), next.month(), next.day()}, criteria.Date, criteria.Condition);
    }
    return false;
}

std::vector<FoundTask> FindTasks(const Database& db, const FindCriteria& criteria, const QDate& today) {
    std::vector<FoundTask> found;
    for (size_t n = 1; n < db.Lists.size(); ++n) {
        const TaskList& tasks = db.Lists[n];
        if (tasks.empty() || !ListExists(db, int(n)))
            continue;
        for (size_t i = 0; i < tasks.size(); ++i)
            if (TaskMatches(tasks[i], criteria, today))
                found.push_back({int(n), int(i) + 1});
    }
    return found;
}

FindCriteria PresetCriteria(FindPreset preset, const QDate& today) {
    FindCriteria c;
    c.OnlyUndone = preset != FindPreset::Done;
    c.OnlyDone = preset == FindPreset::Done;
    c.WithDueDate = preset == FindPreset::Today;
    c.Condition = DateCondition::On;
    c.Date = today;
    return c;
}
