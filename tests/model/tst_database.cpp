// Loading the whole database, removing done tasks, the task types and the operations on lists.
#include "Builders.h"
#include "TestRegistry.h"
#include "localisation/LangIds.h"
#include "model/ListOperations.h"
#include "model/modDatabase.h"
#include "model/modTaskLists.h"
#include "model/modTaskTypes.h"
#include "model/modTree.h"
#include <QTest>

// Tests for the database layer, each run against a fresh TempApp whose database files are written
// and read back directly. Load tests seed tree.txt, list files and the remembered setting, then
// check what LoadDatabase reports and leaves in app.db. The remaining tests call the list,
// task-type and done-task operations and then compare both the in-memory state of app.db and the
// exact bytes each operation wrote. tree.txt holds four lines per list (name, icon, key, parent
// key or "none"), and every expected file is built with crlf.
class DatabaseTest : public QObject {
    Q_OBJECT
private slots:
    // Each row maps the stored DisplayedTaskList value to the list number shown and the key
    // selected. Values outside 1 to the highest number fall back to 1; "3" keeps number 3 but
    // selects nothing, since the tree has no list3; "3.6" rounds to 4 and selects list4.
    void loadShowsTheRememberedList_data() {
        QTest::addColumn<QString>("remembered");
        QTest::addColumn<int>("show");
        QTest::addColumn<QString>("select");
        QTest::newRow("absent") << "" << 1 << "";
        QTest::newRow("list 4") << "4" << 4 << "list4";
        QTest::newRow("above the highest") << "9" << 1 << "";
        QTest::newRow("negative") << "-2" << 1 << "";
        QTest::newRow("removed list") << "3" << 3 << "";
        QTest::newRow("rounded") << "3.6" << 4 << "list4";
    }
    void loadShowsTheRememberedList() {
        TempApp app;
        // The tree has list1 at the root and list4 under it; lists 2 and 3 do not exist.
        app.writeDb("tree.txt", crlf({"A", "1", "list1", "none", "B", "1", "list4", "list1"}));
        app.writeDb("list4", TaskBlock("x") + TaskBlock("y", 3, true));
        QFETCH(QString, remembered);
        app.settings.WriteSetting("General", "DisplayedTaskList", remembered);
        LoadedDatabase loaded;
        // An empty MaybeFailure means the load succeeded.
        QVERIFY(!LoadDatabase(app.db, LangStrings(), loaded));
        QTEST(loaded.ListToShow, "show");
        QTEST(loaded.KeyToSelect, "select");
        // List 4's tasks load whatever the remembered value is.
        QCOMPARE(TaskTexts(app.db.list(4)), QStringList({"x", "y"}));
    }

    void damagedListFileFailsTheLoad() {
        TempApp app;
        app.writeDb("tree.txt", crlf({"A", "1", "list1", "none"}));
        // Cutting the block to 20 bytes leaves an incomplete task, which must make the load fail.
        app.writeDb("list1", TaskBlock("x").left(20));
        LoadedDatabase loaded;
        QVERIFY(LoadDatabase(app.db, LangStrings(), loaded).has_value());
    }

    // A database read by two threads: every list as its file has it, the task numbers given in the
    // tree's order, and a damaged list stops the load where it stands in the tree.
    void largeDatabaseLoadsInTreeOrder_data() {
        QTest::addColumn<int>("damagedAt"); // the damaged list's place in the tree; -1: none
        QTest::newRow("whole") << -1;
        QTest::newRow("first list damaged") << 0;
        QTest::newRow("a middle list damaged") << 6;
        QTest::newRow("last list damaged") << 11;
    }
    void largeDatabaseLoadsInTreeOrder() {
        QFETCH(int, damagedAt);
        // Twelve lists of 400 tasks each; list 5 is in the tree but has no file.
        constexpr int Lists = 12, Tasks = 400, NoFile = 5;
        TempApp app;
        app.db.SecondReaderFromBytes = 0; // a second thread from the first list on
        // The tree holds the lists from the highest number down; list 5 has no file.
        QStringList tree, order;
        // order[place] is the key of list Lists - place, so place 0 is list12 and place 11 is
        // list1.
        for (int n = Lists; n >= 1; --n) {
            order << QString("list%1").arg(n);
            tree << QString("L%1").arg(n) << "1" << order.last() << "none";
        }
        app.writeDb("tree.txt", crlf(tree));
        const auto texts = [](int n) {
            QStringList out;
            for (int t = 0; t < Tasks; ++t)
                out << QString("task %1 of list %2, with a text that fills the file a little").arg(t).arg(n);
            return out;
        };
        for (int place = 0; place < Lists; ++place) {
            const int n = Lists - place;
            QByteArray bytes;
            for (const QString& text : texts(n))
                bytes += TaskBlock(text);
            // The cut block goes after all the full tasks, so the damaged file still starts with
            // valid ones.
            if (place == damagedAt)
                bytes += TaskBlock("cut short").left(20);
            // A missing file is not a failure: with damagedAt -1 the load must succeed even
            // without list5.
            if (n != NoFile)
                app.writeDb(order[place], bytes);
        }
        LoadedDatabase loaded;
        const MaybeFailure failure = LoadDatabase(app.db, LangStrings(), loaded);
        QCOMPARE(failure.has_value(), damagedAt >= 0);
        if (failure)
            QVERIFY2(failure->Description.endsWith(" in " + order[damagedAt]),
                     qPrintable(failure->Description));
        // Uids must rise strictly along the tree order, so numbering follows the tree and not the
        // list numbers or the order the threads finish in.
        quint64 lastUid = 0;
        for (int place = 0; place < Lists; ++place) {
            const int n = Lists - place;
            // Only lists before the damaged one in the tree keep their tasks; the damaged list
            // keeps none, not even its valid tasks. With damagedAt 6, lists 12 to 7 load and lists
            // 6 to 1 stay empty.
            const bool loads = n != NoFile && (damagedAt < 0 || place < damagedAt);
            QCOMPARE(TaskTexts(app.db.list(n)), loads ? texts(n) : QStringList());
            for (const Task& t : app.db.list(n)) {
                QVERIFY(t.Uid > lastUid);
                lastUid = t.Uid;
            }
        }
    }

    void removeFinishedTasks() {
        TempApp app;
        app.writeDb("tree.txt", crlf({"A", "1", "list1", "none", "B", "1", "list2", "none"}));
        app.writeDb("list1", TaskBlock("a", 3, true) + TaskBlock("b") + TaskBlock("c", 3, true));
        app.writeDb("list2", TaskBlock("d"));
        const QByteArray list2 = app.readDb("list2");
        LoadedDatabase loaded;
        QVERIFY(!LoadDatabase(app.db, LangStrings(), loaded));
        LangStrings lang;
        lang.set(Str::FinishedRemoved, "done tasks removed.");
        // Only list1 had done tasks, so it alone is reported and rewritten, and list2's bytes stay
        // as they were.
        const ListChange first = RemoveFinishedTasks(app.db, lang);
        QCOMPARE(first.Lists, std::vector<int>({1}));
        QCOMPARE(TaskTexts(app.db.list(1)), QStringList({"b"}));
        QCOMPARE(app.readDb("list1"), TaskBlock("b"));
        QCOMPARE(app.readDb("list2"), list2);
        // The notice is the removed count, a space, then the language string.
        QCOMPARE(first.Notice.value_or(QString()), QString("2 done tasks removed."));
        // Nothing done: the message says 0 and nothing is written.
        const ListChange second = RemoveFinishedTasks(app.db, lang);
        QVERIFY(second.Lists.empty());
        QCOMPARE(second.Notice.value_or(QString()), QString("0 done tasks removed."));
        // No list ever loaded: no message at all.
        TempApp empty;
        // A database where no list was ever loaded gives no notice at all, not even "0".
        QVERIFY(!RemoveFinishedTasks(empty.db, lang).Notice.has_value());
    }

    void taskTypes() {
        TempApp app;
        LangStrings lang;
        lang.set(Str::DefaultTaskType1, "Work");
        lang.set(Str::DefaultTaskType2, "Personal");
        lang.set(Str::DefaultTaskType3, "Other");
        // With no tasktypes.txt, the three default names come from the language strings and are
        // written out at once.
        QVERIFY(!LoadTaskTypes(app.db, lang));
        QCOMPARE(app.db.TaskTypes, QStringList({"Work", "Personal", "Other"}));
        QCOMPARE(app.readDb("tasktypes.txt"), crlf({"Work", "Personal", "Other"}));
        // The index counts from 1 here: 2 removes "Personal" from {"Work", "Personal", "Other"}.
        RemoveTaskType(app.db, 2);
        QVERIFY(!SaveTaskTypes(app.db));
        QCOMPARE(app.readDb("tasktypes.txt"), crlf({"Work", "Other"}));
        // Every type removed: one empty line, which reads back as one empty type.
        app.db.TaskTypes.clear();
        QVERIFY(!SaveTaskTypes(app.db));
        QCOMPARE(app.readDb("tasktypes.txt"), QByteArray("\r\n"));
        QVERIFY(!LoadTaskTypes(app.db, lang));
        QCOMPARE(app.db.TaskTypes, QStringList({""}));
        // A blank line between two types is a type of its own.
        app.writeDb("tasktypes.txt", crlf({"A", "", "B"}));
        QVERIFY(!LoadTaskTypes(app.db, lang));
        QCOMPARE(app.db.TaskTypes, QStringList({"A", "", "B"}));
    }

    // The lowest freed number is handed to the next new list, and that list starts with no tasks
    // even though a list of the same number once had some.
    void freedNumbersAreReusedEmpty() {
        TempApp app;
        QVERIFY(!LoadTree(app.db, "One"));
        AddList(app.db, "Two", 1);
        AddList(app.db, "Three", 1);
        app.db.list(2).resize(1);
        app.db.list(2)[0].Text = "old";
        QVERIFY(!SaveTaskList(app.db, 2));
        RemoveList(app.db, "list2");
        QVERIFY(!app.existsDb("list2"));
        // AddList takes a name, an icon and an optional parent key; the new list lands under list1
        // and before "Three" in the saved tree.
        QCOMPARE(AddList(app.db, "New", 4, "list1").Value, QString("list2"));
        QVERIFY(app.db.list(2).empty());
        // Adding a child expands its parent.
        QVERIFY(app.db.Tree.find("list1")->Expanded);
        QCOMPARE(app.readDb("tree.txt"), crlf({"One", "3", "list1", "none", "New", "4", "list2", "list1",
                                               "Three", "1", "list3", "none"}));
    }

    void removingAListRemovesItsSubLists() {
        TempApp app;
        QVERIFY(!LoadTree(app.db, "Root"));
        AddList(app.db, "Child", 1, "list1");
        AddList(app.db, "Grandchild", 1, "list2");
        AddList(app.db, "Other", 1);
        for (int n : {1, 2, 3, 4}) {
            app.db.list(n).resize(1);
            app.db.list(n)[0].Text = QString::number(n);
            QVERIFY(!SaveTaskList(app.db, n));
        }
        QVERIFY(HasSubLists(app.db, "list1"));
        // Removing a list removes its whole subtree: list2 and list3 lose their files and tasks
        // too.
        RemoveList(app.db, "list1");
        for (int n : {1, 2, 3})
            QVERIFY(!app.existsDb(ListKey(n)));
        QVERIFY(app.existsDb("list4"));
        // The lowest freed number becomes the next free one, while the highest number stays at 4
        // because list4 remains.
        QCOMPARE(app.db.FreeListNumber, 1);
        QCOMPARE(app.db.HighestListNumber, 4);
        for (int n : {1, 2, 3})
            QVERIFY(app.db.list(n).empty());
        QCOMPARE(app.readDb("tree.txt"), crlf({"Other", "1", "list4", "none"}));
        // The last list gone: no tree.txt, an empty table.
        RemoveList(app.db, "list4");
        QVERIFY(!app.existsDb("tree.txt"));
        QCOMPARE(app.db.HighestListNumber, 0);
        QCOMPARE(app.db.Lists.size(), size_t(1));
    }

    void movingKeepsSubtreesAndKeys() {
        TempApp app;
        app.writeDb("tree.txt", crlf({"A", "1", "list1", "none", "A1", "2", "list3", "list1", "A2", "3",
                                      "list4", "list1", "B", "4", "list2", "none"}));
        QVERIFY(!LoadTree(app.db, "x"));
        app.writeDb("list3", TaskBlock("t"));
        const QByteArray list3 = app.readDb("list3");
        // false moves down: list1 passes list2 and carries list3 and list4 with it, keeping their
        // keys.
        QVERIFY(MoveListUpDown(app.db, "list1", false).Value);
        QCOMPARE(app.db.Tree.preorder(), QStringList({"list2", "list1", "list3", "list4"}));
        QCOMPARE(app.readDb("tree.txt"), crlf({"B", "4", "list2", "none", "A", "1", "list1", "none", "A1",
                                               "2", "list3", "list1", "A2", "3", "list4", "list1"}));
        // The first of its siblings cannot go up; the tree is saved all the same.
        QFile::remove(app.paths.DatabaseDir + "tree.txt");
        QVERIFY(!MoveListUpDown(app.db, "list3", true).Value);
        QVERIFY(app.existsDb("tree.txt"));
        // list4 is the last of its siblings, so it cannot go down.
        QVERIFY(!MoveListUpDown(app.db, "list4", false).Value);

        // Under another list, to the roots, never into itself or its own subtree.
        QVERIFY(MoveListUnder(app.db, "list1", "list2").Value);
        QCOMPARE(app.db.Tree.preorder(), QStringList({"list2", "list1", "list3", "list4"}));
        QCOMPARE(app.db.Tree.find("list1")->Parent, QString("list2"));
        QVERIFY(!MoveListUnder(app.db, "list1", "list3").Value);
        QVERIFY(!MoveListUnder(app.db, "list1", "list1").Value);
        // list4 now lies inside list2's subtree, so list2 may not go under it.
        QVERIFY(!MoveListUnder(app.db, "list2", "list4").Value);
        // The first key is the one tested for lying inside the second key's subtree.
        QVERIFY(IsInsideSubtree(app.db, "list4", "list2"));
        QVERIFY(!IsInsideSubtree(app.db, "list2", "list4"));
        // An empty parent key makes list3 a root; its name, icon and file stay as they were.
        QVERIFY(MoveListUnder(app.db, "list3", QString()).Value);
        QCOMPARE(app.db.Tree.roots(), QStringList({"list2", "list3"}));
        QCOMPARE(app.db.Tree.find("list3")->Name, QString("A1"));
        QCOMPARE(app.db.Tree.find("list3")->Icon, qint16(2));
        QCOMPARE(app.readDb("list3"), list3);

        // true expands every list in the tree.
        ExpandAllLists(app.db, true);
        for (const QString& k : app.db.Tree.preorder())
            QVERIFY(app.db.Tree.find(k)->Expanded);
    }

    void greyFollowsTheSwitch() {
        TempApp app;
        app.db.GrayDoneListsOn = true;
        QVERIFY(!LoadTree(app.db, "One"));
        const QString key = AddList(app.db, "New", 1).Value;
        // With the switch on, a new empty list is grey.
        QVERIFY(app.db.Tree.find(key)->Grey);
        app.db.list(2).resize(1);
        QVERIFY(!SaveTaskList(app.db, 2));
        // Saving a list that has a not-done task clears its grey mark.
        QVERIFY(!app.db.Tree.find(key)->Grey);
        app.db.GrayDoneListsOn = false;
        app.db.list(2)[0].Done = true;
        // With the switch off, even a list whose only task is done stays not grey.
        UpdateAllListsGrey(app.db);
        QVERIFY(!app.db.Tree.find(key)->Grey);
    }
};

DZ_TEST(DatabaseTest)
#include "tst_database.moc"
