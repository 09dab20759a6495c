#pragma once
#include "base/MessageSeam.h"
#include <QStringList>
#include <memory>

struct Paths;
class Clock;
class DesktopNotifications;
class MessageSeam;
class frmMain;
class frmPopupMenus;
struct AppState;
struct WindowState;
class SingleInstance;
class QTranslator;

// The running program: the state, the main window and what keeps the single-instance lock.
struct Program {
    std::unique_ptr<AppState> app;
    std::unique_ptr<WindowState> windows;
    std::unique_ptr<DesktopNotifications> notices; // reminders as the desktop's notifications too
    std::unique_ptr<frmMain> window;
    std::unique_ptr<frmPopupMenus> tray; // goes before the window it calls
    std::unique_ptr<SingleInstance> instance;
    std::unique_ptr<QTranslator> qtTranslations; // Qt's own texts in the pack's language, when it has them
    int exitCode = 0; // when the program did not start: 0 handed over, 2 damaged database, 3 no lock
    // Set once the steps that wait for the window's first frame have run: the notification-area icon,
    // the global hotkey, the connection to the desktop's notifications.
    bool startFinished = false;
    ~Program();
};

// Start-up from the data directory to the shown (or hidden) main window. No window when another
// instance runs or the database is damaged; then `exitCode` says why. What the first frame does not
// need follows it from the event loop (see `startFinished`).
std::unique_ptr<Program> Main(const Paths& paths, const QStringList& arguments, MessageSeam& messages,
                              const Clock& clock, std::unique_ptr<SingleInstance> heldLock = {});
// The same for a data directory that also holds the language pack.
std::unique_ptr<Program> Main(const QString& appDir, const QStringList& arguments, MessageSeam& messages,
                              const Clock& clock, std::unique_ptr<SingleInstance> heldLock = {});
