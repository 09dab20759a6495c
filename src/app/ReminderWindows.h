#pragma once
// How the windows of reminders that fall due are opened and wired to the main window.
#include <functional>

class Clock;
class DesktopNotifications;
class frmMain;
class frmReminder;
struct AppState;
struct FiredReminder;

// Opens the window of one reminder that fell due; it deletes itself when closed. What its answer changes
// is shown by the main window, whose always-on-top state it takes; its five-minute repeat opens the
// next window the same way, with the same beep. `beep` replaces the system's beep (unset: the system's).
// With `notices`, and unless [Reminder] DesktopNotifications is off, the reminder is a desktop
// notification too, whose actions answer through the window and which goes when the window does.
frmReminder* OpenReminderWindow(frmMain& main, AppState& app, const Clock& clock, const FiredReminder& fired,
                                const std::function<void()>& beep = {},
                                DesktopNotifications* notices = nullptr);
