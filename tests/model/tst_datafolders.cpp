// The data folders at start-up: made when missing, a file in a folder's place reported, the
// temporary files of writes cut short removed (only ours), and the database's size counted.
#include "Fixtures.h"
#include "TestRegistry.h"
#include "model/DataFolders.h"
#include "model/modTaskLists.h"
#include <QTest>

class DataFoldersTest : public QObject {
    Q_OBJECT
private slots:
    void missingFoldersAreMade() {
        TempApp app;
        QDir(app.paths.DatabaseDir).removeRecursively();
        QDir(app.paths.FailSafeDir).removeRecursively();
        QVERIFY(PrepareDataFolders(app.paths).empty());
        QVERIFY(QFileInfo(app.paths.DatabaseDir).isDir() && QFileInfo(app.paths.FailSafeDir).isDir());
    }

    void fileInAFoldersPlaceIsReportedOnce_data() {
        QTest::addColumn<QString>("folder");
        QTest::newRow("failsafe") << "failsafe";
        QTest::newRow("database") << "database";
    }
    void fileInAFoldersPlaceIsReportedOnce() {
        QFETCH(QString, folder);
        TempApp app;
        const QString path = app.paths.AppDir + folder;
        QDir(path).removeRecursively();
        app.write(path, "someone's file");
        const std::vector<FolderFailure> failures = PrepareDataFolders(app.paths);
        QCOMPARE(failures.size(), size_t(1));
        QVERIFY(failures[0].Prompt.startsWith("The folder " + path + " cannot be used"));
        QCOMPARE(app.read(path), QByteArray("someone's file"));

        // A save then fails with the real reason, naming the path it could not write.
        app.db.Lists.resize(2);
        app.db.list(1).push_back(Task());
        SaveTaskList(app.db, 1); // the first save of a list needs no copy
        app.db.list(1).push_back(Task());
        const MaybeFailure failure = SaveTaskList(app.db, 1);
        QVERIFY(failure && failure->File == "list1");
        const QString text = QStringLiteral("Code: %1 %2").arg(failure->Code).arg(failure->Description);
        QVERIFY2(text.contains("Code: 76") && text.contains(path + "/list1") &&
                     text.contains("Not a directory"),
                 qPrintable(text));
    }

    // Every name our writers can leave (six ASCII letters of any case after the target's name), for
    // each file of ours in its folder; nothing else, however close.
    void staleTemporaryFilesOfOursAreRemoved() {
        TempApp app;
        const QStringList stale = {
            app.paths.AppDir + "settings.ini.QmTrWx",       app.paths.AppDir + "settings.ini.TFKZCW",
            app.paths.AppDir + "settings.ini.qmtrwx",       app.paths.AppDir + "_$printexport.html.Xyzabc",
            app.paths.AppDir + "LACrestoreAR$.AAbbCC",      app.paths.DatabaseDir + "list12.xYzAbC",
            app.paths.DatabaseDir + "list1.Backup",         app.paths.DatabaseDir + "tree.txt.ABCDEF",
            app.paths.DatabaseDir + "tasktypes.txt.kLmNoP", app.paths.FailSafeDir + "list3.hgfdsa"};
        const QStringList kept = {app.paths.AppDir + "notes.txt.AbCdEf",
                                  app.paths.DatabaseDir + "list1.bak",
                                  app.paths.DatabaseDir + "list1.backup1",
                                  app.paths.DatabaseDir + "lists.AbCdEf",
                                  app.paths.DatabaseDir + "list1",
                                  app.paths.AppDir + "settings.ini",
                                  app.paths.AppDir + "list1.AbCdEf",
                                  app.paths.DatabaseDir + "list1.Ab3dEf",
                                  app.paths.DatabaseDir + "settings.ini.AbCdEf"};
        for (const QString& f : stale + kept)
            app.write(f, "x");
        const std::vector<FolderFailure> failures = PrepareDataFolders(app.paths);
        for (const QString& f : stale)
            QVERIFY2(!QFile::exists(f), qPrintable(f));
        for (const QString& f : kept)
            QVERIFY2(QFile::exists(f), qPrintable(f));
        QVERIFY(failures.empty());
    }

    // What reading the database will take is counted from its own files only.
    void databaseBytesCountOnlyTheDatabasesFiles() {
        TempApp app;
        QCOMPARE(DatabaseBytes(app.paths), 0);
        app.writeDb("tree.txt", QByteArray(10, 'x'));
        app.writeDb("tasktypes.txt", QByteArray(20, 'x'));
        app.writeDb("list7", QByteArray(300, 'x'));
        app.writeDb("list7.bak", QByteArray(4000, 'x'));
        app.writeDb("holiday.jpg", QByteArray(50000, 'x'));
        QCOMPARE(DatabaseBytes(app.paths), 330);
    }
};

DZ_TEST(DataFoldersTest)
#include "tst_datafolders.moc"
