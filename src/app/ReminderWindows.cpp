#include "app/ReminderWindows.h"
#include "platform/DesktopNotifications.h"
#include "reminders/ReminderNotice.h"
#include "reminders/ReminderScan.h"
#include "settings/WindowSettings.h"
#include "ui/main/frmMain.h"
#include "ui/reminders/frmReminder.h"
#include <QLocale>
#include <QPointer>
#include <QTimer>

namespace {
// An answer given outside the window waits, as the window's own OK does, while one of the program's
// modal windows is open: that window may be changing the same task.
void AnswerWhenFree(const QPointer<frmReminder>& w, const WindowState& windows, ReminderAnswer answer) {
    if (!w)
        return;
    if (windows.OpenDialogCount > 0) {
        QTimer::singleShot(500, w, [w, &windows, answer] { AnswerWhenFree(w, windows, answer); });
        return;
    }
    w->Answer(answer);
}

// The notification of the window's reminder: its actions answer as the window's OK would, and it is
// taken away when the window is answered or closed.
void Notify(frmReminder* w, const AppState& app, const WindowState& windows, DesktopNotifications& notices,
            const FiredReminder& fired) {
    if (!DesktopNotificationsOn(app.settings))
        return;
    const ReminderNotice notice = NoticeOf(app.db, fired, app.lang, QLocale());
    const quint64 handle = notices.Show(notice.Summary, notice.Body, notice.Actions);
    QObject::connect(&notices, &DesktopNotifications::actionInvoked, w,
                     [w, &windows, handle](quint64 invoked, const QString& key) {
                         if (invoked != handle)
                             return;
                         if (const auto answer = AnswerOfNoticeAction(key, w->isDaily()))
                             AnswerWhenFree(w, windows, *answer);
                     });
    QObject::connect(w, &frmReminder::dismissed, &notices, [&notices, handle] { notices.Close(handle); });
}
} // namespace

frmReminder* OpenReminderWindow(frmMain& main, AppState& app, const Clock& clock, const FiredReminder& fired,
                                const std::function<void()>& beep, DesktopNotifications* notices) {
    auto* w = new frmReminder(app, main.windows().Font, clock, fired.Uid, fired.ListNumber, fired.Snapshot);
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (beep)
        w->Beep = beep;
    w->MainAlwaysOnTop = [&main] { return main.isAlwaysOnTop(); };
    QObject::connect(w, &frmReminder::listsChanged, &main, &frmMain::ApplyChange);
    QObject::connect(w, &frmReminder::fellDueAgain, &main,
                     [&main, &app, &clock, w, notices](const FiredReminder& next) {
                         OpenReminderWindow(main, app, clock, next, w->Beep, notices);
                     });
    w->ShowReminder();
    if (notices)
        Notify(w, app, main.windows(), *notices, fired);
    return w;
}
