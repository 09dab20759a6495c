#include "reminders/modReminder.h"
#include "settings/modSettings.h"

bool NeedsCancelReminderQuestion(const Task& t) {
    return t.ReminderType == ReminderKind::Once;
}

bool SetRepeatedlyRemindedTasksUndone(const SettingsFile& settings) {
    return IsSwitchOn(
        settings.ReadSetting(QStringLiteral("Reminder"), QStringLiteral("SetRepeatedlyRemindedTasksUndone")));
}

ReminderMoment MomentOf(const QDateTime& now) {
    const QTime time = now.time();
    return {now.date(), time.hour(), time.minute(), time.second()};
}

namespace {

// One hour on; past 23 the date moves to the next day.
void stepHour(ReminderMoment& t) {
    if (t.Hour == 23) {
        t = AddDay(t);
        t.Hour = 0;
    } else {
        ++t.Hour;
    }
}

} // namespace

ReminderMoment AddMinute(ReminderMoment t, int minutes) {
    if (minutes < 1)
        return t;
    // Whole days at once, so that no count makes this slow; the rest hour by hour.
    const int hours = minutes / 60;
    t.Date = t.Date.addDays(hours / 24);
    for (int i = 0; i < hours % 24; ++i)
        stepHour(t);
    const int rest = minutes % 60;
    if (t.Minute + rest <= 59) {
        t.Minute += rest;
    } else {
        stepHour(t);
        t.Minute += rest - 60;
    }
    return t;
}

ReminderMoment AddDay(ReminderMoment t) {
    // Day + 1; past the month's end day 1 of the next month; past December 1 January of the next year.
    t.Date = t.Date.addDays(1);
    return t;
}

void SetOneTimeReminder(Task& t, const ReminderMoment& at) {
    t.ReminderYear = qint16(at.Date.year());
    t.ReminderMonth = qint16(at.Date.month());
    t.ReminderDay = qint16(at.Date.day());
    t.ReminderHour = qint16(at.Hour);
    t.ReminderMinute = qint16(at.Minute);
    t.ReminderSecond = qint16(at.Second);
    t.ReminderType = ReminderKind::Once;
}
