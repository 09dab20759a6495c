#pragma once
// The reminder rules that the rest of the program shares.
#include "model/Task.h"
#include "model/TaskDates.h"
#include "settings/SettingsFile.h"
#include <QDate>
#include <QDateTime>

// Ticking a task done asks whether to switch its reminder off too only for a pending one-time reminder.
bool NeedsCancelReminderQuestion(const Task& t);

// [Reminder] SetRepeatedlyRemindedTasksUndone: a daily reminder falling due marks its task undone.
bool SetRepeatedlyRemindedTasksUndone(const SettingsFile& settings);

// A wall-clock moment as the reminder fields hold it: a calendar date and a time of day. Kept apart
// from QDateTime so that no time-zone or daylight-saving rule moves the fields.
struct ReminderMoment {
    QDate Date;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;

    bool operator==(const ReminderMoment&) const = default;
};

// The date and the time of day of `now`, to the second.
ReminderMoment MomentOf(const QDateTime& now);
// `minutes` minutes later (by whole hours, then the remaining minutes); the seconds stay as they are.
// Nothing changes for a count below 1.
ReminderMoment AddMinute(ReminderMoment t, int minutes);
// The same time of day on the next calendar day.
ReminderMoment AddDay(ReminderMoment t);

// Gives the task a new one-time reminder at `at` (a reminder window's "remind again" answers).
void SetOneTimeReminder(Task& t, const ReminderMoment& at);
