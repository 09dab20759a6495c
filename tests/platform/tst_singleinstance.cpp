// The single-instance lock on real files: whatever stands at the lock's path, two holders never
// coexist, and a path where no lock can be had at all is told apart from a running instance.
#include "TestRegistry.h"
#include "platform/SingleInstance.h"
#include <QDir>
#include <QFile>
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
        // A dangling link into a folder that does not exist: nothing can be created or opened there.
        const QString path = dir.filePath(".lock");
        QVERIFY(QFile::link(dir.filePath("missing/lock"), path));
        SingleInstance lock(path);
        QCOMPARE(lock.acquire(), Result::Unavailable);
        QVERIFY(!lock.reason().isEmpty());
    }
};

DZ_TEST(SingleInstanceTest)
#include "tst_singleinstance.moc"
