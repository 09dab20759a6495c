// Sync with a server account: the Sync window and the Sync now command, the schedule that starts a sync
// (at start, a minute after a change to a list that syncs, on the account's interval), the round of
// tied lists and the status beside the menus.
#include "localisation/LangIds.h"
#include "model/TaskIdentities.h"
#include "platform/SecretStore.h"
#include "sync/SyncMessages.h"
#include "sync/SyncRound.h"
#include "sync/SyncTies.h"
#include "ui/dialogs/frmSync.h"
#include "ui/main/MainSync.h"
#include "ui/main/frmMain.h"
#include <QAction>
#include <QInputDialog>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>

void frmMain::connectSyncCommands() {
    m_sync = std::make_unique<SyncParts>();
    m_sync->passwords = std::make_unique<SyncPasswords>(DesktopSecretStore(AppTitle));
    m_sync->status = new QLabel(menuBar());
    m_sync->status->setObjectName(QStringLiteral("lblSyncStatus"));
    m_sync->status->setContentsMargins(0, 0, 8, 0);
    m_sync->status->hide();
    menuBar()->setCornerWidget(m_sync->status, Qt::TopRightCorner);
    loadSyncAccount();
    m_sync->schedule.requestNow(); // the first tick after start-up
    askSyncPassword = [this](const QString& user, const QString& server) -> std::optional<QString> {
        std::optional<QString> typed;
        RunModal([&] {
            bool ok = false;
            const QString text = QInputDialog::getText(this, m_app.lang(Str::SyncTitle),
                                                       m_app.lang(Str::SyncAskPassword).arg(user, server),
                                                       QLineEdit::Password, {}, &ok);
            if (ok && !text.isEmpty())
                typed = text;
        });
        return typed;
    };
    connect(m_act.Sync, &QAction::triggered, this, &frmMain::cmdSync);
    connect(m_act.SyncNow, &QAction::triggered, this, &frmMain::SyncNow);
}

void frmMain::setSecretStore(std::unique_ptr<SecretStore> store) {
    m_sync->passwords = std::make_unique<SyncPasswords>(std::move(store));
}

SyncPasswords& frmMain::syncPasswords() {
    return *m_sync->passwords;
}

QLabel* frmMain::syncStatus() const {
    return m_sync->status;
}

bool frmMain::syncRunning() const {
    return m_sync->schedule.running();
}

void frmMain::cmdSync() {
    bool tiesChanged = false;
    RunModal([&] {
        frmSync window(m_app, m_windows.Font, m_messages, *m_sync->passwords, this);
        window.exec();
        tiesChanged = window.tiesChanged();
        if (window.treeChanged())
            FillTree();
    });
    if (tiesChanged)
        SyncNow();
    else
        loadSyncAccount();
}

void frmMain::loadSyncAccount() {
    m_sync->account = LoadSyncAccount(m_app.settings);
    m_sync->schedule.setEveryMinutes(m_sync->account.EveryMinutes);
}

void frmMain::SyncNow() {
    loadSyncAccount();
    m_sync->schedule.requestNow();
    SyncTick();
}

void frmMain::NoteSyncedChange(const ListChange& change) {
    if (m_sync->applying)
        return;
    // Whether the list syncs is a file's presence: the state itself, large for a large list, is read
    // only by the sync.
    for (int n : change.Lists)
        if (ListSyncs(m_app.paths, n)) {
            m_sync->schedule.listChanged(m_clock.now());
            return;
        }
}

void frmMain::SyncTick() {
    SyncParts& s = *m_sync;
    // Nothing starts while a modal window is open: it may be editing a task of a list that syncs.
    if (s.gettingPassword || m_windows.IsExiting || m_windows.OpenDialogCount > 0 || !s.account.configured())
        return;
    if (!s.schedule.due(m_clock.now()))
        return;
    if (ReadListTies(m_app.db).empty()) {
        s.schedule.started(m_clock.now());
        s.schedule.finished();
        return;
    }
    s.gettingPassword = true;
    s.passwords->get(s.account.Server, s.account.User, [this](std::optional<QString> password) {
        SyncParts& p = *m_sync;
        if (!password && !p.passwords->asked() && askSyncPassword) {
            p.passwords->setAsked();
            if (std::optional<QString> typed = askSyncPassword(p.account.User, p.account.Server)) {
                p.passwords->set(p.account.Server, p.account.User, *typed, [](bool) {});
                password = typed;
            }
        }
        p.gettingPassword = false;
        if (!password) {
            p.schedule.started(m_clock.now());
            p.schedule.finished();
            showSyncStatus(m_app.lang(Str::SyncFailed).arg(m_app.lang(Str::SyncPasswordMissing)));
            return;
        }
        startSync(*password);
    });
}

void frmMain::startSync(const QString& password) {
    SyncParts& s = *m_sync;
    s.schedule.started(m_clock.now());
    showSyncStatus(m_app.lang(Str::SyncRunning));
    s.client.reset();
    s.transport = MakeNetworkTransport(s.account.User, password);
    s.client = std::make_unique<CalDavClient>(*s.transport);
    SyncSettings settings;
    settings.ConflictText = m_app.lang(Str::SyncConflictPrefix);
    settings.Now = m_clock.now();
    settings.MayChangeList = [this] { return m_windows.OpenDialogCount == 0 && !m_windows.IsExiting; };
    SyncTiedLists(
        m_app.db, ReadListTies(m_app.db), *s.client, settings,
        [this](const ListChange& change) {
            m_sync->applying = true;
            ApplyChange(change);
            m_sync->applying = false;
        },
        [this](SyncRoundOutcome outcome) { finishSync(outcome); });
}

void frmMain::finishSync(const SyncRoundOutcome& outcome) {
    SyncParts& s = *m_sync;
    s.schedule.finished();
    if (outcome.Postponed)
        s.schedule.requestNow(); // once the window that held the list closes
    QString text;
    if (outcome.Error) {
        // A wrong password stays where it is kept: the user mends it in the Sync window.
        text = m_app.lang(Str::SyncFailed).arg(SyncErrorText(*outcome.Error, m_app.lang));
    } else if (outcome.StateFailure) {
        text = m_app.lang(Str::SyncFailed)
                   .arg(m_app.lang(Str::SyncStateNotKept).arg(outcome.StateFailure->Description));
    } else {
        text = m_app.lang(Str::SyncSucceededAt)
                   .arg(QLocale().toString(m_clock.now().time(), QLocale::ShortFormat));
    }
    showSyncStatus(text);
}

void frmMain::showSyncStatus(const QString& text) {
    QLabel* status = m_sync->status;
    // The menu bar places its corner widget again only when it is shown.
    status->hide();
    status->setText(text);
    status->setToolTip(text);
    status->show();
}
