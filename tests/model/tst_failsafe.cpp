// Safety copies: the sequence of a save, and a save that cannot take its copy. The question at the next
// start is tested with the start-up (tests/app).
#include "Builders.h"
#include "TestRegistry.h"
#include "model/modFailSafe.h"
#include "model/modTaskLists.h"
#include <QTest>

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
};

DZ_TEST(FailSafeTest)
#include "tst_failsafe.moc"
