#include "model/TaskDates.h"

QDate NextReminderDate(const Task& t, const QDate& today) {
    if (t.ReminderType != ReminderKind::Daily)
        return {};
    // Only the day of the month is recorded, so a reminder that last fell due on the same day number
    // of an earlier month counts as reminded today.
    return t.LastReminderDay != today.day() ? today : today.addDays(1);
}
