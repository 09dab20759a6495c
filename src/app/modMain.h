#pragma once
#include <QStringList>
#include <memory>

class Clock;
class MessageSeam;
class frmMain;
class frmPopupMenus;
struct AppState;
class SingleInstance;

// The running program: the state, the main window and what keeps the single-instance lock.
struct Program {
    std::unique_ptr<AppState> app;
    std::unique_ptr<frmMain> window;
    std::unique_ptr<frmPopupMenus> tray; // goes before the window it calls
    std::unique_ptr<SingleInstance> instance;
    int exitCode = 0; // when the program did not start: 0 handed over, 2 damaged database
    ~Program();
};

// Start-up from the data directory to the shown (or hidden) main window. No window when another
// instance runs or the database is damaged; then `exitCode` says why.
std::unique_ptr<Program> Main(const QString& appDir, const QStringList& arguments, MessageSeam& messages,
                              const Clock& clock, std::unique_ptr<SingleInstance> heldLock = {});
