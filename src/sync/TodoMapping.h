#pragma once
// A task as an iCalendar VTODO and back (libical). Only the fields a task has are read and written;
// whatever else a VTODO holds (other properties, alarms, categories, components) is left as it is, so
// that a task written back onto the VTODO it came from strips nothing another program stored there.
#include "model/Task.h"
#include <QDateTime>
#include <QTimeZone>
#include <libical/ical.h>
#include <optional>

// The property that keeps a daily reminder's time of day (HHMMSS): iCalendar has no alarm that
// repeats every day without an event to hang on.
inline constexpr char DailyReminderProperty[] = "X-DEVUZUD-DAILY-REMINDER";

// The PRIORITY of a task's priority: 5 (highest) is 1, 3 (medium) is 5, 1 (lowest) is 9; 0 (none)
// for a value outside the five.
int TodoPriorityOf(int priority);
// The task priority nearest a PRIORITY: 1 to 9 by the nearest step, a tie away from medium (2 and 4
// are high, 6 and 8 low, as iCalendar's three-band reading has it); 0 (none) or a value out of range
// is medium.
int TaskPriorityOf(int todoPriority);

// The task a VTODO describes, with reminder times in `zone`; nothing when the VTODO has no summary or
// libical found a fault in it.
std::optional<Task> TaskFromTodo(icalcomponent* todo, const QTimeZone& zone);
// Sets the fields of `todo` that a task maps to from `task`, keeping everything else. `now` stamps a
// completion that was not recorded yet; reminder times are read in `zone`.
void WriteTaskToTodo(icalcomponent* todo, const Task& task, const QDateTime& now, const QTimeZone& zone);
