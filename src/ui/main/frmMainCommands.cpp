// Commands of the main window that belong to no panel: batch priority, moving tasks and lists by
// dragging, always on top, documents, the reminder tick and the hand-over from a second instance.
#include "base/Failure.h"
#include "base/FileChecks.h"
#include "base/MessageSeam.h"
#include "model/ListOperations.h"
#include "model/modDatabase.h"
#include "model/modTaskLists.h"
#include "model/modTasks.h"
#include "model/modTree.h"
#include "reminders/ReminderScan.h"
#include "settings/WindowSettings.h"
#include "settings/modSettings.h"
#include "ui/SaveFailures.h"
#include "ui/TopMost.h"
#include "ui/main/TaskTableModel.h"
#include "ui/main/frmMain.h"
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDragMoveEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QUrl>

void frmMain::cmdAlwaysOnTop() {
    AlwaysOnTop = !AlwaysOnTop;
    TriggerAlwaysOnTop();
}

void frmMain::MoveSelectedTasks(int targetList) {
    const int from = m_app.db.CurrentList;
    if (m_model->rowCount() == 0 || from <= 0 || !m_app.db.findList(targetList))
        return;
    // The target is written first, and the move is undone when it cannot be (see MoveTasks).
    ApplyChange(MoveTasks(m_app.db, from, selectedTaskNumbers(), targetList));
}

void frmMain::DropOnTree(DragKind kind, const QString& draggedListKey, const QString& targetKey) {
    if (kind == DragKind::Tasks) {
        if (!targetKey.isEmpty())
            MoveSelectedTasks(ListNumberFromKey(targetKey));
        return;
    }
    if (draggedListKey.isEmpty() || !m_app.db.Tree.contains(draggedListKey))
        return;
    // Refused onto itself or into its own subtree; the tree file is written all the same.
    ShowSaveFailure(m_messages, MoveListUnder(m_app.db, draggedListKey, targetKey).Failure);
    FillTree();
    SelectListByKey(draggedListKey);
    CheckTreeButtons();
    ShowListByKey(draggedListKey);
    FixTaskButtons();
}

void frmMain::RunModal(const std::function<void()>& show) {
    // The dialog must not open behind its own main window: the main window leaves the top band while
    // the outermost dialog is open.
    const bool outermost = m_windows.OpenDialogCount == 0;
    ++m_windows.OpenDialogCount;
    if (outermost && AlwaysOnTop)
        SetTopMost(this, false);
    show();
    if (outermost && AlwaysOnTop)
        SetTopMost(this, true);
    --m_windows.OpenDialogCount;
}

void frmMain::cmdHelp() {
    // The help file of the Windows installation wins when it has been put beside the program;
    // otherwise the user guide that comes with this program. An installed copy keeps its data
    // elsewhere, so the executable's own folder is looked at too.
    const QString exeDir = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    for (const char* name : {"RazivuzIrirAziv.chm", "help/index.html"})
        for (const QString& dir : {m_app.paths.AppDir, exeDir}) {
            const QString path = dir + QString::fromLatin1(name);
            if (QFileInfo(path).isFile()) {
                openDocument(QUrl::fromLocalFile(path).toString());
                return;
            }
        }
    m_messages.inform(MsgIcon::Information, AppTitle,
                      m_helpMissing->text() + QStringLiteral("\n\n") + exeDir +
                          QStringLiteral("help/index.html"));
}

void frmMain::openDocument(const QString& url) {
    QDesktopServices::openUrl(QUrl(url));
}

void frmMain::StartReminderTimer() {
    if (!m_reminderTimer) {
        m_reminderTimer = new QTimer(this);
        m_reminderTimer->setObjectName(QStringLiteral("tmrReminder"));
        m_reminderTimer->setInterval(1000);
        connect(m_reminderTimer, &QTimer::timeout, this, &frmMain::ReminderTick);
    }
    m_reminderTimer->start();
}

void frmMain::ReminderTick() {
    const QDateTime now = m_clock.now();
    SyncTick();
    const TickPlan plan = PlanTick(m_windows.OpenDialogCount, MovingList, m_app.LastRefreshDate, now.date());
    if (plan.RunCheck) {
        const ReminderFiring firing = TakeDueReminders(m_app.db, now);
        for (const FiredReminder& fired : firing.Fired)
            if (onReminderFired)
                onReminderFired(fired);
        ApplyChange(firing.Change);
    }
    if (plan.RefreshForDate) {
        ShowTaskList(m_app.db.CurrentList, SelectionMode::ByPosition);
        m_app.LastRefreshDate = now.date();
        RefreshCounts();
    }
    if (FileExists(m_app.paths.RestoreMarkerFile)) {
        QFile::remove(m_app.paths.RestoreMarkerFile);
        ShowFromTray();
    }
}

void frmMain::ShowFromTray() {
    // A window minimized while maximized comes back maximized.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    RestoreMaximizedOnFirstShow();
    show();
    raise();
    activateWindow();
    RaiseModalWindow();
}

void frmMain::RaiseModalWindow() {
    // A modal window minimized with the main window (or hidden with it into the notification area)
    // comes back on top of it: the main window cannot be used while the modal one waits for an answer.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->setWindowState(modal->windowState() & ~Qt::WindowMinimized);
        modal->show();
        modal->raise();
        modal->activateWindow();
    }
}

void frmMain::RestoreMaximizedOnFirstShow() {
    if (!m_windows.StartedHidden)
        return;
    m_windows.StartedHidden = false;
    if (LoadMainWasMaximized(m_app.settings))
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
}
