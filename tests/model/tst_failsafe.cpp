// Safety copies: the sequence of a save, a save that cannot take its copy, links planted in the data
// folders, private lists, a move between two lists cut short. The question at the next start is tested
// with the start-up (tests/app).
#include "Builders.h"
#include "TestRegistry.h"
#include "model/ListOperations.h"
#include "model/modDatabase.h"
#include "model/modFailSafe.h"
#include "model/modTaskLists.h"
#include "model/modTasks.h"
#include "model/modTree.h"
#include <QTest>
#include <sys/stat.h>

namespace {
// Stands for the process being killed: thrown from inside a write, it leaves the files and the mark
// as a kill at that moment would.
struct Killed {};

int copiesOf(const QByteArray& file, const QString& text) {
    return int(file.count((text + "\r\n").toUtf8()));
}
} // namespace

class FailSafeTest : public QObject {
    Q_OBJECT
private slots:
    void successfulSaveLeavesNoCopyAndNoMark() {
        TempApp app;
        app.db.Lists.resize(4);
        app.db.list(3).push_back(PlainTask("first"));
        QVERIFY(!SaveTaskList(app.db, 3)); // first save: nothing to copy
        app.db.list(3).push_back(PlainTask("second"));
        // Seen from inside the write: the copy and the mark are on disk before the file is touched.
        bool checked = false;
        app.db.WriteFile = [&](const QString& path, const QByteArray& bytes) {
            checked = true;
            [&] {
                QCOMPARE(app.read(app.paths.FailSafeDir + "list3"),
                         crlf(SerializeTaskList({app.db.list(3)[0]})));
                QCOMPARE(app.settings.ReadSetting("FailSafe", "Failed"), QString("1"));
                QCOMPARE(app.settings.ReadSetting("FailSafe", "FailedFile"), QString("list3"));
            }();
            return WriteFileAtomically(path, bytes);
        };
        QVERIFY(!SaveTaskList(app.db, 3));
        QVERIFY(checked);
        QCOMPARE(app.settings.ReadSetting("FailSafe", "Failed"), QString("0"));
        QVERIFY(!app.read(app.paths.SettingsPath).contains("FailedFile"));
        QVERIFY(!QFile::exists(app.paths.FailSafeDir + "list3"));
    }

    void copyThatCannotBeTakenLeavesTheFileAlone() {
        TempApp app;
        app.db.Lists.resize(2);
        app.db.list(1).push_back(PlainTask("on disk"));
        QVERIFY(!SaveTaskList(app.db, 1));
        const QByteArray before = app.readDb("list1");
        QDir(app.paths.FailSafeDir).removeRecursively();
        app.write(app.paths.AppDir + "failsafe", "a file where the folder should be");
        app.db.list(1).push_back(PlainTask("in memory only"));
        const MaybeFailure failure = SaveTaskList(app.db, 1);
        QCOMPARE(app.readDb("list1"), before);
        QCOMPARE(app.db.list(1).size(), size_t(2));
        QVERIFY(failure); // the failure is not hidden: it comes back naming the file
        QCOMPARE(failure->File, QString("list1"));
    }

    // When only the mark cannot be cleared the change is on disk: the failure says so, and the copy
    // stays with the mark that names it.
    void markThatCannotBeClearedStillCountsAsSaved() {
        TempApp app;
        app.db.Lists.resize(2);
        app.db.list(1).push_back(PlainTask("first"));
        QVERIFY(!SaveTaskList(app.db, 1));
        app.db.list(1).push_back(PlainTask("second"));
        app.db.WriteFile = [&](const QString& path, const QByteArray& bytes) {
            // A folder in the place of settings.ini: its replacement cannot be renamed over it.
            const QByteArray settings = app.read(app.paths.SettingsPath);
            QFile::remove(app.paths.SettingsPath);
            QDir().mkpath(app.paths.SettingsPath);
            QFile(app.paths.SettingsPath + "/keep").open(QIODevice::WriteOnly);
            [&] { QVERIFY(settings.contains("FailedFile=list1")); }();
            return WriteFileAtomically(path, bytes);
        };
        const MaybeFailure failure = SaveTaskList(app.db, 1);
        QVERIFY(failure && failure->File == "list1" && failure->Step == SaveStep::ClearMark);
        QVERIFY(ChangeSaved(failure));
        QCOMPARE(app.readDb("list1"), crlf(SerializeTaskList(app.db.list(1))));
        QVERIFY(QFile::exists(app.paths.FailSafeDir + "list1"));
    }

    // A link planted in the failsafe folder, or at a list file's own name, pointing to a file outside
    // the data folder: a save never writes the list's content into that file.
    void plantedLinksAreReplacedNotWrittenThrough_data() {
        QTest::addColumn<QString>("at");
        QTest::newRow("safety copy") << "failsafe/list1";
        QTest::newRow("list file") << "database/list1";
    }
    void plantedLinksAreReplacedNotWrittenThrough() {
        QFETCH(QString, at);
        TempApp app;
        QTemporaryDir outside;
        const QString victim = outside.filePath("script.sh");
        WriteFile(victim, "#!/bin/sh\necho precious\n");
        app.db.Lists.resize(2);
        app.db.list(1).push_back(PlainTask("rm -rf ~"));
        QVERIFY(!SaveTaskList(app.db, 1));
        QFile::remove(app.paths.AppDir + at);
        QVERIFY(QFile::link(victim, app.paths.AppDir + at));
        app.db.list(1).push_back(PlainTask("second"));
        const MaybeFailure failure = SaveTaskList(app.db, 1);
        QVERIFY2(!failure, qPrintable(failure ? failure->Description : QString()));
        QCOMPARE(ReadFile(victim), QByteArray("#!/bin/sh\necho precious\n"));
        QVERIFY(!QFileInfo(app.paths.DatabaseDir + "list1").isSymLink());
        QCOMPARE(app.readDb("list1"), ListFileBytes(app.db.list(1)));
    }

    // The safety copy of a private list is private too, also when the save is cut short and the copy
    // stays for good.
    void safetyCopyOfAPrivateListIsPrivate() {
        TempApp app;
        app.db.Lists.resize(2);
        app.db.list(1).push_back(PlainTask("secret"));
        QVERIFY(!SaveTaskList(app.db, 1));
        QVERIFY(QFile::setPermissions(app.paths.DatabaseDir + "list1", QFile::ReadOwner | QFile::WriteOwner));
        app.db.list(1).push_back(PlainTask("also secret"));
        app.db.WriteFile = [](const QString&, const QByteArray&) {
            return MaybeFailure(Failure{ErrorCode::DiskFull, "Disk full"});
        };
        QVERIFY(SaveTaskList(app.db, 1));
        const QFile::Permissions copy = QFileInfo(app.paths.FailSafeDir + "list1").permissions();
        QCOMPARE(int(copy & 0x0777), int(QFile::ReadUser | QFile::WriteUser));
        app.db.WriteFile = WriteFileAtomically;
        QVERIFY(!SaveTaskList(app.db, 1));
        QCOMPARE(int(QFileInfo(app.paths.DatabaseDir + "list1").permissions() & 0x0777),
                 int(QFile::ReadUser | QFile::WriteUser));
    }

    // A FIFO where a database file belongs is a damaged database, found at once: opening it to test it
    // would block the start for ever.
    void fifoInPlaceOfADatabaseFileIsDamage_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("list file") << "list1";
        QTest::newRow("tree.txt") << "tree.txt";
    }
    void fifoInPlaceOfADatabaseFileIsDamage() {
        QFETCH(QString, name);
        TempApp app;
        app.writeDb("tree.txt", crlf({"Work", "1", "list1", "none"}));
        QFile::remove(app.paths.DatabaseDir + name);
        QCOMPARE(::mkfifo(QFile::encodeName(app.paths.DatabaseDir + name).constData(), 0644), 0);
        LoadedDatabase loaded;
        const MaybeFailure damaged = LoadDatabase(app.db, LangStrings(), loaded);
        QVERIFY(damaged);
        QVERIFY2(damaged->Description.contains("not a regular file"), qPrintable(damaged->Description));
    }

    // Removing a list is all or nothing on disk. A kill after tree.txt was saved leaves files that no
    // list names: the next start deletes them, and a list that takes the number starts empty.
    void removalKilledAfterTheTreeLeavesNoListBehind() {
        TempApp app;
        QVERIFY(!LoadTree(app.db, "Work"));
        QVERIFY(!AddList(app.db, "Home", 1).Failure);
        QVERIFY(!AddList(app.db, "Garden", 1, "list2").Failure);
        for (int n : {1, 2, 3}) {
            app.db.list(n).push_back(PlainTask(QStringLiteral("task of list %1").arg(n)));
            QVERIFY(!SaveTaskList(app.db, n));
        }
        // Killed right after tree.txt: the files of list 2 and 3 stay behind.
        app.db.WriteFile = [&](const QString& path, const QByteArray& bytes) -> MaybeFailure {
            if (auto failure = WriteFileAtomically(path, bytes))
                return failure;
            throw Killed();
        };
        QVERIFY_THROWS_EXCEPTION(Killed, RemoveList(app.db, "list2"));
        QVERIFY(app.existsDb("list2") && app.existsDb("list3"));

        // The next start: the mark names tree.txt, and whatever the answer, no removed list keeps its
        // tasks. Here the new tree.txt is kept.
        QCOMPARE(InterruptedSave(app.settings), std::optional<QString>("tree.txt"));
        QVERIFY(!FinishInterruptedSave(app.paths, app.settings, "tree.txt", false).Failure);
        SettingsFile settings(app.paths.SettingsPath);
        Database next(app.paths, settings);
        LoadedDatabase loaded;
        QVERIFY(!LoadDatabase(next, LangStrings(), loaded));
        QCOMPARE(next.Tree.preorder(), QStringList({"list1"}));
        QVERIFY(!app.existsDb("list2") && !app.existsDb("list3"));
        QVERIFY(app.existsDb("list1"));
        const Saved<QString> added = AddList(next, "New", 1);
        QCOMPARE(added.Value, QString("list2"));
        QVERIFY(next.list(2).empty());
    }

    // A list file that could not be deleted is taken away before a new list gets its number.
    void newListNeverInheritsAStrayFile() {
        TempApp app;
        QVERIFY(!LoadTree(app.db, "Work"));
        app.writeDb("list2", TaskBlock("left by a removal"));
        QCOMPARE(AddList(app.db, "New", 1).Value, QString("list2"));
        QVERIFY(!app.existsDb("list2"));
    }

    // Tasks moved between two lists stand in exactly one list, wherever the move is cut short: the
    // next start puts both files back without a question.
    void moveCutShortLeavesOneCopy_data() {
        QTest::addColumn<int>("killAtWrite");
        QTest::addColumn<bool>("targetHadFile");
        QTest::newRow("before the target") << 1 << true;
        QTest::newRow("between the two files") << 2 << true;
        QTest::newRow("between, target new") << 2 << false;
        QTest::newRow("after both files") << 3 << true;
    }
    void moveCutShortLeavesOneCopy() {
        QFETCH(int, killAtWrite);
        QFETCH(bool, targetHadFile);
        TempApp app;
        QVERIFY(!LoadTree(app.db, "Source"));
        QVERIFY(!AddList(app.db, "Target", 1).Failure);
        app.db.list(1) = {PlainTask("moved"), PlainTask("stays")};
        QVERIFY(!SaveTaskList(app.db, 1));
        if (targetHadFile) {
            app.db.list(2) = {PlainTask("already there")};
            QVERIFY(!SaveTaskList(app.db, 2));
        }
        const QByteArray source = app.readDb("list1"), target = app.readDb("list2");
        int writes = 0;
        QByteArray settings;
        app.db.WriteFile = [&](const QString& path, const QByteArray& bytes) -> MaybeFailure {
            if (++writes == killAtWrite)
                throw Killed();
            const MaybeFailure failure = WriteFileAtomically(path, bytes);
            if (writes == 2 && killAtWrite == 3) {
                // Killed after both files: the mark cannot be cleared (a folder in the place of
                // settings.ini), which leaves it, and the copies, as that kill would.
                settings = app.read(app.paths.SettingsPath);
                QFile::remove(app.paths.SettingsPath);
                QDir().mkpath(app.paths.SettingsPath);
            }
            return failure;
        };
        try {
            MoveTasks(app.db, 1, {1}, 2);
        } catch (const Killed&) {
        }
        if (killAtWrite == 3) {
            QVERIFY(QDir(app.paths.SettingsPath).removeRecursively());
            app.write(app.paths.SettingsPath, settings);
        }
        QCOMPARE(app.settings.ReadSetting("FailSafe", "Failed"), QString("1"));
        QCOMPARE(InterruptedMoveSource(app.settings), std::optional<QString>("list1"));
        const RestoreOutcome outcome =
            FinishInterruptedMove(app.paths, app.settings, *InterruptedSave(app.settings), "list1");
        QVERIFY(!outcome.Failure && !outcome.MarkFailure && !outcome.NoCopy);
        const int copies = copiesOf(app.readDb("list1"), "moved") + copiesOf(app.readDb("list2"), "moved");
        QCOMPARE(copies, 1);
        QCOMPARE(app.readDb("list1"), source);
        QCOMPARE(app.readDb("list2"), target);
        QCOMPARE(app.existsDb("list2"), targetHadFile);
        QCOMPARE(app.settings.ReadSetting("FailSafe", "Failed"), QString("0"));
        QVERIFY(!app.read(app.paths.SettingsPath).contains("MovedFrom"));
        QVERIFY(QDir(app.paths.FailSafeDir).isEmpty());
    }
};

DZ_TEST(FailSafeTest)
#include "tst_failsafe.moc"
