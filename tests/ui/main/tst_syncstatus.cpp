// The main window's syncs against a real CalDAV server, on the test's clock: at start, a minute after a
// change to a list that syncs (never after the sync's own change), on the account's interval, a change
// made during a sync synced after it, nothing while a modal window is open; the status beside the
// menus in words, never a message box; the password asked for once a run where no store has it.
#include "SyncedProgram.h"
#include "TestRegistry.h"
#include "localisation/LangIds.h"
#include "model/ListChange.h"
#include "sync/SyncTies.h"
#include <QLabel>
#include <QTest>

class TestSyncStatus : public QObject {
    Q_OBJECT
    std::unique_ptr<RadicaleServer> m_server;

    // Ticks at the test's clock; says whether a sync started.
    static bool tickStarts(SyncedProgram& p) {
        p.w().SyncTick();
        return p.w().syncRunning();
    }
    static bool finish(SyncedProgram& p) {
        return QTest::qWaitFor([&] { return !p.w().syncRunning(); }, 60000);
    }
    // A change made here, through the window's one path for changes.
    static void editTask(SyncedProgram& p, int list, int task, const QString& text) {
        p.app().db.list(list)[size_t(task)].Text = text;
        p.w().ApplyChange(SaveEditedList(p.app().db, list));
    }
    static QString syncedAt(SyncedProgram& p) {
        return p.app()
            .lang(Str::SyncSucceededAt)
            .arg(QLocale().toString(p.clock.now().time(), QLocale::ShortFormat));
    }

private slots:
    void initTestCase() {
        QStringList users;
        for (const QString u : {"fay", "gus", "hal"})
            users << u + ":" + SyncTestPassword;
        m_server = std::make_unique<RadicaleServer>(users);
        QVERIFY2(m_server->running(), "radicale did not start");
    }
    void cleanupTestCase() { m_server.reset(); }

    void schedule() {
        SyncedProgram p(*m_server, "fay");
        QVERIFY(p.program && p.program->window);
        const QUrl collection = p.makeCollection("Home");
        QVERIFY(!TieList(p.app().db, 1, collection));
        p.keepPassword();
        const QLabel* status = p.w().syncStatus();

        // At start.
        QVERIFY(tickStarts(p));
        QCOMPARE(status->text(), p.app().lang(Str::SyncRunning));
        QVERIFY(finish(p));
        QCOMPARE(status->text(), syncedAt(p));
        QCOMPARE(p.summaries(collection), QStringList({"Call Bob", "Pay rent"}));

        // A minute after a change, not before.
        p.clock.advance(5);
        editTask(p, 1, 0, "Call Ann");
        p.clock.advance(59);
        QVERIFY(!tickStarts(p));
        p.clock.advance(1);
        QVERIFY(tickStarts(p));
        QVERIFY(finish(p));
        QCOMPARE(p.summaries(collection), QStringList({"Call Ann", "Pay rent"}));

        // A change to a list that does not sync starts nothing.
        p.app().db.list(2).push_back(PlainTask("local only"));
        p.w().ApplyChange(SaveEditedList(p.app().db, 2));
        p.clock.advance(120);
        QVERIFY(!tickStarts(p));

        // On the interval (ten minutes from the last start); the sync's own change starts nothing.
        QVERIFY(p.putTask(collection, "phone-2", "From the phone"));
        p.clock.advance(10 * 60 - 180);
        QVERIFY(!tickStarts(p));
        p.clock.advance(60);
        QVERIFY(tickStarts(p));
        QVERIFY(finish(p));
        QCOMPARE(TaskTexts(p.app().db.list(1)), QStringList({"Call Ann", "Pay rent", "From the phone"}));
        p.clock.advance(61);
        QVERIFY(!tickStarts(p));

        // A change while a sync runs is synced after it: one sync at a time.
        p.w().SyncNow();
        QVERIFY(p.w().syncRunning());
        editTask(p, 1, 1, "Pay rent today");
        p.w().SyncNow(); // asked again while one runs: it waits
        QVERIFY(finish(p));
        p.clock.advance(1);
        QVERIFY(tickStarts(p)); // the command given meanwhile
        QVERIFY(finish(p));
        QCOMPARE(p.summaries(collection), QStringList({"Call Ann", "From the phone", "Pay rent today"}));

        // Nothing starts while a modal window is open; it starts once the window is closed.
        p.w().windows().OpenDialogCount = 1;
        p.clock.advance(11 * 60);
        QVERIFY(!tickStarts(p));
        p.w().windows().OpenDialogCount = 0;
        QVERIFY(tickStarts(p));
        QVERIFY(finish(p));
        QVERIFY(p.messages.shown.empty());
    }

    // A background sync that fails says why beside the menus, with no message box; the next one
    // with the right password recovers.
    void failureInWords() {
        SyncedProgram p(*m_server, "gus");
        QVERIFY(p.program && p.program->window);
        const QUrl collection = p.makeCollection("Home");
        QVERIFY(!TieList(p.app().db, 1, collection));
        p.keepPassword("not the password");
        QVERIFY(tickStarts(p));
        QVERIFY(finish(p));
        const LangStrings& L = p.app().lang;
        QCOMPARE(p.w().syncStatus()->text(), L(Str::SyncFailed).arg(L(Str::SyncWrongPassword)));
        QVERIFY(p.messages.shown.empty());
        QCOMPARE(TaskTexts(p.app().db.list(1)), QStringList({"Call Bob", "Pay rent"}));

        p.keepPassword();
        p.w().SyncNow();
        QVERIFY(finish(p));
        QCOMPARE(p.w().syncStatus()->text(), syncedAt(p));
        QCOMPARE(p.summaries(collection), QStringList({"Call Bob", "Pay rent"}));
    }

    // Without a secret store the password is asked for once a run and kept in memory only.
    void askedOnceARun() {
        SyncedProgram p(*m_server, "hal");
        QVERIFY(p.program && p.program->window);
        p.store->present = false;
        const QUrl collection = p.makeCollection("Home");
        QVERIFY(!TieList(p.app().db, 1, collection));
        int asked = 0;
        p.w().askSyncPassword = [&](const QString& user, const QString&) -> std::optional<QString> {
            ++asked;
            return user == "hal" ? std::optional<QString>(SyncTestPassword) : std::nullopt;
        };
        QVERIFY(tickStarts(p));
        QVERIFY(finish(p));
        p.w().SyncNow();
        QVERIFY(finish(p));
        QCOMPARE(asked, 1);
        QCOMPARE(p.summaries(collection), QStringList({"Call Bob", "Pay rent"}));
        QVERIFY(p.store->secrets.isEmpty());
        QVERIFY(!p.anyFileHolds(SyncTestPassword.toUtf8()));
    }
};
DZ_TEST(TestSyncStatus)
#include "tst_syncstatus.moc"
