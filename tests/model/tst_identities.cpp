// The sync identities of tasks: kept beside the database for lists that sync, carried through edits,
// moves, removals and restarts, and found again after another program changed the list file.
#include "Builders.h"
#include "Fixtures.h"
#include "TestRegistry.h"
#include "model/ListOperations.h"
#include "model/TaskEditorRules.h"
#include "model/TaskIdentities.h"
#include "model/modDatabase.h"
#include "model/modTasks.h"
#include <QTest>

namespace {
QStringList SyncUids(const TaskList& tasks) {
    QStringList out;
    for (const Task& t : tasks)
        out << t.SyncUid;
    return out;
}

// Two lists on disk, both syncing, tasks a, b, c (u-a, u-b, u-c) in list 1 and d (u-d) in list 2.
void MakeSyncedLists(TempApp& app) {
    app.writeDb("tree.txt", crlf({"A", "1", "list1", "none", "B", "1", "list2", "none"}));
    app.writeDb("list1", TaskBlock("a") + TaskBlock("b") + TaskBlock("c"));
    app.writeDb("list2", TaskBlock("d"));
    LoadedDatabase loaded;
    QVERIFY(!LoadDatabase(app.db, LangStrings(), loaded));
    const char* uids[] = {"u-a", "u-b", "u-c"};
    for (int i = 0; i < 3; ++i)
        app.db.list(1)[size_t(i)].SyncUid = uids[i];
    app.db.list(2)[0].SyncUid = "u-d";
    QVERIFY(!WriteTaskIdentities(app.paths, 1, app.db.list(1)));
    QVERIFY(!WriteTaskIdentities(app.paths, 2, app.db.list(2)));
}

// The database as the next start of the program reads it.
void Restart(TempApp& app) {
    app.db.Lists = TaskListTable(1);
    app.db.Tree = ListTree();
    LoadedDatabase loaded;
    QVERIFY(!LoadDatabase(app.db, LangStrings(), loaded));
}
} // namespace

class TestIdentities : public QObject {
    Q_OBJECT
private slots:
    void identitiesSurviveChangesAndRestarts() {
        TempApp app;
        MakeSyncedLists(app);
        // An edit of the text, a removal before the task, a move to the other list, a restart.
        EditorFields f;
        f.Text = "a, edited";
        QVERIFY(!UpdateTaskFromFields(app.db, 1, 1, app.db.list(1)[0].Uid, false, f, QDateTime())
                     .Failures.size());
        RemoveTasks(app.db, 1, {2});
        MoveTasks(app.db, 2, {1}, 1);
        Restart(app);
        QCOMPARE(TaskTexts(app.db.list(1)), QStringList({"a, edited", "c", "d"}));
        QCOMPARE(SyncUids(app.db.list(1)), QStringList({"u-a", "u-c", "u-d"}));
        QVERIFY(app.db.list(2).empty());
        Restart(app);
        QCOMPARE(SyncUids(app.db.list(1)), QStringList({"u-a", "u-c", "u-d"}));
    }

    // Another program (the Windows build) rewrote the list file: the tasks whose text it kept keep
    // their identity, in order; the others are left for the sync to match by content.
    void foreignChangesCostOnlyTheChangedTasks_data() {
        QTest::addColumn<QByteArray>("listFile");
        QTest::addColumn<QStringList>("uids");
        QTest::newRow("middle removed") << TaskBlock("a") + TaskBlock("c") << QStringList({"u-a", "u-c"});
        QTest::newRow("one edited, one added")
            << TaskBlock("a") + TaskBlock("b2") + TaskBlock("c") + TaskBlock("e")
            << QStringList({"u-a", "", "u-c", ""});
        QTest::newRow("same text twice")
            << TaskBlock("a") + TaskBlock("a") + TaskBlock("c") << QStringList({"u-a", "", "u-c"});
        QTest::newRow("reordered") << TaskBlock("c") + TaskBlock("a") << QStringList({"u-c", ""});
    }
    void foreignChangesCostOnlyTheChangedTasks() {
        QFETCH(QByteArray, listFile);
        TempApp app;
        MakeSyncedLists(app);
        app.writeDb("list1", listFile);
        Restart(app);
        QTEST(SyncUids(app.db.list(1)), "uids");
    }

    // A list that does not sync gets no file of ours; a new list never inherits a removed one's.
    void onlySyncingListsHaveIdentities() {
        TempApp app;
        MakeSyncedLists(app);
        QVERIFY(!ForgetTaskIdentities(app.paths, 2));
        app.db.list(2)[0].SyncUid = "u-d";
        RemoveTasks(app.db, 2, {});
        QVERIFY(!ListSyncs(app.paths, 2));
        QVERIFY(!QFile::exists(TaskIdentitiesPath(app.paths, 2)));
        QVERIFY(!RemoveList(app.db, "list1"));
        QCOMPARE(AddList(app.db, "New", 1).Value, QString("list1"));
        QVERIFY(!ListSyncs(app.paths, 1));
    }
};
DZ_TEST(TestIdentities)
#include "tst_identities.moc"
