#pragma once
// Dates that follow from a task's fields.
#include "model/Task.h"
#include <QDate>

// The day a daily reminder falls due next: today when it has not fallen due today (even when its time
// of day has passed), otherwise tomorrow. A null date for every task without a daily reminder.
QDate NextReminderDate(const Task& t, const QDate& today);
