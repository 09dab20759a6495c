// tree.txt: layout, the default first list, numbering and every kind of damage.
#include "Fixtures.h"
#include "TestRegistry.h"
#include "model/ListOperations.h"
#include "model/modDatabase.h"
#include "model/modTree.h"
#include <QTest>

class TreeFileTest : public QObject {
    Q_OBJECT
private slots:
    // The tree is saved in preorder, four lines per list: name, icon, key, then the parent's key,
    // or "none" at the top. list4 was appended last, but as list1's child it is written right
    // after list1 and before Home.
    void writesPreorderFourLinesEach() {
        TempApp app;
        app.db.Tree.append("list1", "Work", 3);
        app.db.Tree.append("list2", "Home", 1);
        app.db.Tree.append("list4", "Calls", 2, "list1");
        // SaveTree and LoadTree give back an empty result on success, hence the negation;
        // LoadTree's second argument is not used when a file is already there.
        QVERIFY(!SaveTree(app.db));
        const QStringList expected = {"Work",  "3",     "list1", "none", "Calls", "2",
                                      "list4", "list1", "Home",  "1",    "list2", "none"};
        QCOMPARE(app.readDb("tree.txt"), crlf(expected));

        // Reading it back: gaps in the numbers, the highest number and the first free one.
        QVERIFY(!LoadTree(app.db, "unused"));
        // Keys list1, list2 and list4 make 4 the highest number, and 3 is the lowest number no key
        // uses, so FreeListNumber is 3 rather than 5.
        QCOMPARE(app.db.HighestListNumber, 4);
        QCOMPARE(app.db.FreeListNumber, 3);
        // Lists has five entries, one more than the highest number, so list3's gap is counted too.
        QCOMPARE(app.db.Lists.size(), size_t(5));
        QCOMPARE(app.db.Tree.preorder(), QStringList({"list1", "list4", "list2"}));
        QCOMPARE(app.db.Tree.find("list4")->Parent, QString("list1"));
    }

    // One legacy line does not make the others legacy: after a save the UTF-8 lines are the same bytes
    // and the Windows-1252 line is the UTF-8 of the same text.
    void mixedEncodingSurvivesASave() {
        TempApp app;
        // The first name is UTF-8 and the second is Windows-1252; each line is decoded on its own,
        // so the second does not turn the first into legacy text.
        const QByteArray zoe("Zo\xc3\xab \xe2\x82\xac\r\n"), cafe("Caf\xe9 \x80\r\n");
        app.writeDb("tree.txt", zoe + "1\r\nlist1\r\nnone\r\n" + cafe + "2\r\nlist2\r\nnone\r\n");
        QVERIFY(!LoadTree(app.db, "x"));
        QCOMPARE(app.db.Tree.find("list1")->Name, QString::fromUtf8("Zoë €"));
        QCOMPARE(app.db.Tree.find("list2")->Name, QString::fromUtf8("Café €"));
        // Moving list2 up rewrites the whole file: the UTF-8 line keeps its exact bytes, and the
        // legacy name is written back as UTF-8.
        const Saved<bool> moved = MoveListUpDown(app.db, "list2", true);
        QVERIFY(moved.Value && !moved.Failure);
        QCOMPARE(app.readDb("tree.txt"),
                 "Caf\xc3\xa9 \xe2\x82\xac\r\n2\r\nlist2\r\nnone\r\n" + zoe + "1\r\nlist1\r\nnone\r\n");
        QVERIFY(!LoadTree(app.db, "x"));
        QCOMPARE(app.db.Tree.find("list1")->Name, QString::fromUtf8("Zoë €"));
        QCOMPARE(app.db.Tree.find("list2")->Name, QString::fromUtf8("Café €"));
    }

    // With no tree.txt at all, LoadTree makes one list under key list1. It takes the given name
    // and icon 3, and writes the file at once, so the next free number is 2.
    void firstStartMakesTheDefaultList() {
        TempApp app;
        QVERIFY(!LoadTree(app.db, "My tasks"));
        QCOMPARE(app.db.Tree.count(), qsizetype(1));
        const ListNode* n = app.db.Tree.find("list1");
        QVERIFY(n);
        QCOMPARE(n->Name, QString("My tasks"));
        QCOMPARE(n->Icon, qint16(3));
        QCOMPARE(app.readDb("tree.txt"), crlf({"My tasks", "3", "list1", "none"}));
        QCOMPARE(app.db.HighestListNumber, 1);
        QCOMPARE(app.db.FreeListNumber, 2);
    }

    // An empty file is a tree with no lists, not damage. The highest number is 0, so the first
    // free number is 1 and AddList takes key list1.
    void zeroByteFileIsAnEmptyTree() {
        TempApp app;
        app.writeDb("tree.txt", QByteArray());
        QVERIFY(!LoadTree(app.db, "x"));
        QVERIFY(app.db.Tree.isEmpty());
        QCOMPARE(app.db.HighestListNumber, 0);
        QCOMPARE(app.db.FreeListNumber, 1);
        // Adding a list then writes a proper file.
        AddList(app.db, "New", 1);
        QCOMPARE(app.readDb("tree.txt"), crlf({"New", "1", "list1", "none"}));
    }

    // The name line is kept with its leading blanks, while the icon line is trimmed before being
    // read as a number.
    void blanksInNameAndIconLines() {
        TempApp app;
        app.writeDb("tree.txt", crlf({"  Spaced", " 3 ", "list1", "none"}));
        QVERIFY(!LoadTree(app.db, "x"));
        QCOMPARE(app.db.Tree.find("list1")->Name, QString("  Spaced"));
        QCOMPARE(app.db.Tree.find("list1")->Icon, qint16(3));
    }

    // Each row must be refused. "list01" reads as number 1, the same as "list1", so two keys would
    // share one list. 40000 does not fit in 16 bits, and a list number of 0 is not accepted.
    void damagedTreeFails_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("line count not a multiple of four") << QStringList{"A", "1", "list1", "none", "B"};
        QTest::newRow("child before parent")
            << QStringList{"C", "1", "list2", "list1", "A", "1", "list1", "none"};
        QTest::newRow("duplicate key") << QStringList{"A", "1", "list1", "none", "B", "1", "list1", "none"};
        QTest::newRow("key under four characters") << QStringList{"A", "1", "ls1", "none"};
        QTest::newRow("icon not a number") << QStringList{"A", "star", "list1", "none"};
        QTest::newRow("icon empty") << QStringList{"A", "", "list1", "none"};
        QTest::newRow("icon beyond 16 bits") << QStringList{"A", "40000", "list1", "none"};
        QTest::newRow("parent in another case") << QStringList{"A", "1", "list1", "None"};
        QTest::newRow("list number beyond 16 bits") << QStringList{"A", "1", "list40000", "none"};
        QTest::newRow("list number zero") << QStringList{"A", "1", "list0", "none"};
        QTest::newRow("two keys for one number")
            << QStringList{"A", "1", "list1", "none", "B", "1", "list01", "none"};
    }
    void damagedTreeFails() {
        QFETCH(QStringList, lines);
        TempApp app;
        app.writeDb("tree.txt", crlf(lines));
        const QByteArray before = app.readDb("tree.txt");
        // The failure comes back as a value in the optional, and the damaged file must stay byte
        // for byte as it was, neither rewritten nor replaced by a default tree.
        QVERIFY(LoadTree(app.db, "x").has_value());
        QCOMPARE(app.readDb("tree.txt"), before);
    }

    // The prompt reads the support address from the General/SupportEmail setting and puts it
    // inside the message, whose paragraphs are separated by CRLF pairs.
    void damagedDatabasePromptNamesTheSupportAddress() {
        TempApp app;
        app.settings.WriteSetting("General", "SupportEmail", QStringLiteral("help@example.org"));
        QCOMPARE(
            DamagedDatabasePrompt(app.settings),
            QString("Damaged database, please contact help@example.org for further assistance.\r\n\r\n"
                    "You can also remove the Database directory in the folder with Devuzud Irir, but you "
                    "will lose all your tasks."));
    }

    void listKeys_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("number");
        // The number is read from the digits after "list", and a trailing "*" is ignored. A key
        // without digits, or one whose number overflows 16 bits (99999 is above 65535), gives 0.
        QTest::newRow("plain") << "list7" << 7;
        QTest::newRow("move mark") << "list7*" << 7;
        QTest::newRow("no number") << "list" << 0;
        QTest::newRow("too large") << "list99999" << 0;
    }
    void listKeys() {
        QFETCH(QString, key);
        QTEST(ListNumberFromKey(key), "number");
    }

    // ListExists and GetListName look a list up by the number in its key, so "list2" is number 2.
    // An absent number gives false and an empty name.
    void namesAndExistence() {
        TempApp app;
        app.db.Tree.append("list2", "Two", 1);
        QVERIFY(ListExists(app.db, 2));
        QVERIFY(!ListExists(app.db, 3));
        QCOMPARE(GetListName(app.db, 2), QString("Two"));
        QCOMPARE(GetListName(app.db, 3), QString());
    }
};

DZ_TEST(TreeFileTest)
#include "tst_treefile.moc"
