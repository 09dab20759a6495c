#include "app/ReminderWindows.h"
#include "reminders/ReminderScan.h"
#include "ui/main/frmMain.h"
#include "ui/reminders/frmReminder.h"

frmReminder* OpenReminderWindow(frmMain& main, AppState& app, const Clock& clock, const FiredReminder& fired,
                                const std::function<void()>& beep) {
    auto* w =
        new frmReminder(app, main.windows().Font, clock, fired.Uid, fired.ListNumber, fired.Snapshot);
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (beep)
        w->Beep = beep;
    w->MainAlwaysOnTop = [&main] { return main.isAlwaysOnTop(); };
    QObject::connect(w, &frmReminder::listsChanged, &main, &frmMain::ApplyChange);
    QObject::connect(w, &frmReminder::fellDueAgain, &main,
                     [&main, &app, &clock, w](const FiredReminder& next) {
                         OpenReminderWindow(main, app, clock, next, w->Beep);
                     });
    w->ShowReminder();
    return w;
}
