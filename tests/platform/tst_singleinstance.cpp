// The single-instance lock on real files: whatever stands at the lock's path, two holders never
// coexist, and a path where no lock can be had at all is told apart from a running instance.
#include "TestRegistry.h"
#include "platform/SingleInstance.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using Result = SingleInstance::Result;

class SingleInstanceTest : public QObject {
    Q_OBJECT
private slots:
    void oneHolderWhateverStandsThere_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("no file yet") << "none";
        QTest::newRow("read-only file") << "readonly";
        // Cannot be opened for writing even by root: the read-only descriptor must do.
        QTest::newRow("directory of that name") << "directory";
    }
    void oneHolderWhateverStandsThere() {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath(".lock");
        if (kind == "readonly") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.close();
            QVERIFY(
                f.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        } else if (kind == "directory") {
            QVERIFY(QDir().mkpath(path));
        }
        auto first = std::make_unique<SingleInstance>(path);
        QCOMPARE(first->acquire(), Result::Held);
        SingleInstance second(path);
        QCOMPARE(second.acquire(), Result::HeldElsewhere);
        first.reset(); // the process's end drops the lock the same way
        SingleInstance third(path);
        QCOMPARE(third.acquire(), Result::Held);
    }

    void noLockAtAllIsNotAnotherInstance() {
        QTemporaryDir dir;
        // In a folder that does not exist: nothing can be created or opened there.
        SingleInstance lock(dir.filePath("missing/.lock"));
        QCOMPARE(lock.acquire(), Result::Unavailable);
        QVERIFY(!lock.reason().isEmpty());
    }

    // A link planted at the lock's name is never followed: the file it points to is neither created
    // nor opened, and the lock file takes the link's place.
    void plantedLinkIsReplaced_data() {
        QTest::addColumn<bool>("dangling");
        QTest::newRow("to a file") << false;
        QTest::newRow("to nothing") << true;
    }
    void plantedLinkIsReplaced() {
        QFETCH(bool, dangling);
        QTemporaryDir dir, outside;
        const QString path = dir.filePath(".lock"), victim = outside.filePath("victim");
        if (!dangling) {
            QFile f(victim);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write("precious") == 8);
        }
        QVERIFY(QFile::link(victim, path));
        auto first = std::make_unique<SingleInstance>(path);
        QCOMPARE(first->acquire(), Result::Held);
        QVERIFY(!QFileInfo(path).isSymLink());
        QCOMPARE(QFileInfo::exists(victim), !dangling);
        SingleInstance second(path);
        QCOMPARE(second.acquire(), Result::HeldElsewhere);
        if (!dangling) {
            QFile f(victim);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("precious"));
        }
    }
};

DZ_TEST(SingleInstanceTest)
#include "tst_singleinstance.moc"
