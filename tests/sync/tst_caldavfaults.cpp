// Two machines syncing through a real Radicale when things go wrong on the way: the server stopped in
// the middle of a large first sync, and a task moved between two lists that each sync with a
// collection of their own.
#include "RadicaleServer.h"
#include "SyncMachines.h"
#include "TestRegistry.h"
#include "model/modTasks.h"

using namespace sync_test;

class TestCalDavFaults : public QObject {
    Q_OBJECT
    RadicaleServer m_server; // started with the test object, stopped with it

private slots:
    void initTestCase() { QVERIFY2(m_server.running(), "radicale did not start"); }

    // The server is killed while a first sync of a thousand tasks writes: the sync ends with the
    // reason, the list keeps every task, and once the server is back the next sync writes the rest:
    // every task once on the server, none doubled.
    void serverStoppedMidSync() {
        const QUrl collection = MakeCollection(m_server.url());
        QStringList texts;
        Machine a(NumberedTasks(1000, texts));
        // Passes the requests on, and kills the server as the 300th write leaves.
        struct Stopping : DavTransport {
            NetworkTransport net{"alice", "secret", 20000};
            RadicaleServer* server = nullptr;
            int puts = 0;
            void send(const DavRequest& r, std::function<void(const DavResponse&)> done) override {
                if (r.Method == "PUT" && ++puts == 300)
                    server->kill();
                net.send(r, done);
            }
        } stopping;
        stopping.server = &m_server;
        const SyncOutcome cut = a.sync(collection, stopping);
        QVERIFY(cut.Error);
        QCOMPARE(cut.Error->What, DavError::Kind::Unreachable);
        QVERIFY(!cut.StateFailure);
        QVERIFY2(cut.Written >= 290 && cut.Written < 300, qPrintable(QString::number(cut.Written)));
        a.restart();
        QCOMPARE(Sorted(a.tasks()), texts);

        QVERIFY(m_server.start());
        const SyncOutcome resumed = a.sync(collection);
        QVERIFY2(!resumed.Error, qPrintable(resumed.Error ? resumed.Error->Detail : QString()));
        // Writes that reached the server without an answer are found there, not written twice.
        QVERIFY(resumed.Written <= 1000 - cut.Written);
        QCOMPARE(Sorted(a.tasks()), texts);
        Machine b;
        QVERIFY(!b.sync(collection).Error);
        QCOMPARE(Sorted(b.tasks()), texts);
        const SyncOutcome idle = a.sync(collection);
        QVERIFY(!idle.Error);
        QCOMPARE(idle.Written, 0);
        QVERIFY(idle.Change.empty());
    }

    // A task moved from one synced list to another reaches the other machine in the list it was moved
    // to, once, with its fields; whichever list each machine syncs first.
    void moveBetweenSyncedLists_data() {
        QTest::addColumn<bool>("sourceFirstHere");
        QTest::addColumn<bool>("sourceFirstThere");
        QTest::newRow("source first on both") << true << true;
        QTest::newRow("target first here") << false << true;
        QTest::newRow("target first there") << true << false;
        QTest::newRow("target first on both") << false << false;
    }
    void moveBetweenSyncedLists() {
        QFETCH(bool, sourceFirstHere);
        QFETCH(bool, sourceFirstThere);
        const QUrl home = MakeCollection(m_server.url(), "Home");
        const QUrl work = MakeCollection(m_server.url(), "Work");
        Machine a(TaskBlock("Call Bob", 5) + TaskBlock("Pay rent"), 2), b({}, 2);
        auto syncBoth = [&](Machine& m, bool sourceFirst) {
            for (int list : sourceFirst ? std::vector{1, 2} : std::vector{2, 1}) {
                const SyncOutcome out = m.syncList(list, list == 1 ? home : work);
                QVERIFY2(!out.Error, qPrintable(out.Error ? out.Error->Detail : QString()));
            }
        };
        syncBoth(a, true);
        syncBoth(b, true);
        QCOMPARE(Sorted(b.tasks(1)), QStringList({"Call Bob", "Pay rent"}));

        Task* bob = a.find("Call Bob");
        QVERIFY(bob);
        bob->Notes = "about the car";
        a.save();
        const Task moved = *bob;
        QVERIFY(MoveTasks(a.app.db, 1, {int(bob - a.tasks().data()) + 1}, 2).Failures.empty());
        a.restart(); // the move's identities are kept on disk
        syncBoth(a, sourceFirstHere);
        syncBoth(b, sourceFirstThere);
        QCOMPARE(TaskTexts(b.tasks(1)), QStringList({"Pay rent"}));
        QCOMPARE(TaskTexts(b.tasks(2)), QStringList({"Call Bob"}));
        QVERIFY(SameSyncedFields(b.tasks(2)[0], moved));
        // Nothing left to do on either machine, and still once each.
        for (Machine* m : {&a, &b}) {
            syncBoth(*m, true);
            QCOMPARE(TaskTexts(m->tasks(1)), QStringList({"Pay rent"}));
            QCOMPARE(TaskTexts(m->tasks(2)), QStringList({"Call Bob"}));
        }
    }
};
DZ_TEST(TestCalDavFaults)
#include "tst_caldavfaults.moc"
