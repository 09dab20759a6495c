// What a sync keeps on disk: the list with its tasks' identities, and the state of the last sync.
#include "Builders.h"
#include "Fixtures.h"
#include "TestRegistry.h"
#include "model/TaskIdentities.h"
#include "model/modDatabase.h"
#include "sync/ListSync.h"
#include "sync/SyncState.h"
#include <QTest>

class TestListState : public QObject {
    Q_OBJECT
private slots:
    // The first sync ties the list: its tasks and their identities are on disk and come back at the
    // next start; the change is told like any other.
    void appliedPlanIsSavedWithIdentities() {
        TempApp app;
        app.writeDb("tree.txt", crlf({"A", "1", "list1", "none"}));
        app.writeDb("list1", TaskBlock("mine"));
        LoadedDatabase loaded;
        QVERIFY(!LoadDatabase(app.db, LangStrings(), loaded));
        SyncPlan plan;
        plan.Local = app.db.list(1);
        plan.Local[0].SyncUid = "u-mine";
        Task theirs = PlainTask("theirs");
        theirs.SyncUid = "u-theirs";
        plan.Local.push_back(theirs);
        plan.TasksChanged = plan.IdentitiesChanged = true;
        const ListChange change = ApplySyncPlan(app.db, 1, plan);
        QCOMPARE(change.Lists, std::vector<int>({1}));
        QVERIFY(change.Failures.empty());
        QVERIFY(change.CountsChanged);
        QCOMPARE(app.readDb("list1"), TaskBlock("mine") + TaskBlock("theirs"));
        QVERIFY(app.db.list(1)[1].Uid != 0);

        TaskList reread;
        QVERIFY(!ParseListFile(app.readDb("list1"), reread));
        AttachTaskIdentities(app.paths, 1, reread);
        QCOMPARE(reread[0].SyncUid, QString("u-mine"));
        QCOMPARE(reread[1].SyncUid, QString("u-theirs"));
        // Nothing to do: nothing is written or told.
        plan.TasksChanged = plan.IdentitiesChanged = false;
        QVERIFY(ApplySyncPlan(app.db, 1, plan).empty());
    }

    void stateRoundTripAndDamage() {
        TempApp app;
        SyncState empty;
        QVERIFY(!ReadSyncState(app.paths, 3, empty)); // a list that never synced
        QCOMPARE(empty, SyncState());
        const SyncState state{
            "https://dav.example/u/tasks/",
            "token-1",
            {{"u1", "/u/tasks/u1.ics", "\"e1\"", "BEGIN:VCALENDAR\r\nSUMMARY:é, \"q\"\r\n"}}};
        QVERIFY(!WriteSyncState(app.paths, 3, state));
        SyncState back;
        QVERIFY(!ReadSyncState(app.paths, 3, back));
        QCOMPARE(back, state);
        app.write(SyncStatePath(app.paths, 3), "{\"collection\": \"x\", \"items\": [");
        QVERIFY(ReadSyncState(app.paths, 3, back).has_value());
        QCOMPARE(back, SyncState());
    }

    // A state read or written before is not read again while its file stays; a file changed behind
    // our back (another process syncing the same folder) is read as it is now.
    void stateChangedElsewhereIsReadAgain_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("token");
        QTest::newRow("rewritten in place, same size") << "in place"
                                                       << "token-2";
        QTest::newRow("replaced by another writer") << "replaced"
                                                    << "other token";
        QTest::newRow("removed") << "removed"
                                 << "";
    }
    void stateChangedElsewhereIsReadAgain() {
        QFETCH(QString, how);
        QFETCH(QString, token);
        TempApp app;
        const SyncState state{
            "https://dav.example/u/tasks/", "token-1", {{"u1", "/u/tasks/u1.ics", "e1", "X"}}};
        QVERIFY(!WriteSyncState(app.paths, 3, state));
        SyncState back;
        QVERIFY(!ReadSyncState(app.paths, 3, back));
        QCOMPARE(back, state);
        const QString path = SyncStatePath(app.paths, 3);
        QFile file(path);
        if (how == "in place") {
            QVERIFY(file.open(QIODevice::ReadWrite));
            QByteArray bytes = file.readAll();
            bytes.replace("token-1", "token-2");
            QVERIFY(file.seek(0));
            QCOMPARE(file.write(bytes), bytes.size());
            file.close();
        } else if (how == "replaced") {
            app.write(path,
                      "{\"collection\": \"https://dav.example/u/tasks/\", \"syncToken\": \"other token\"}");
        } else {
            QVERIFY(file.remove());
        }
        QVERIFY(!ReadSyncState(app.paths, 3, back));
        QCOMPARE(back.SyncToken, token);
    }
};
DZ_TEST(TestListState)
#include "tst_liststate.moc"
