// The desktop's secret store through its real service: a GNOME keyring started by the test on a
// private session bus, unlocked with a password on its standard input. The password kept there comes
// back in a new run, an unknown key is "not found", and a bus with no secret service answers "no
// store" (the caller then asks once a run), never a plain-text file.
#include "AwaitCallback.h"
#include "TestRegistry.h"
#include "platform/SecretStore.h"
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDirIterator>
#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {
struct ReadAnswer {
    SecretStore::Answer What = SecretStore::Answer::NoStore;
    QString Secret;
};

template <typename T> std::optional<T> Await(const std::function<void(std::function<void(T)>)>& start) {
    return AwaitCallback(start, 30000);
}

std::optional<ReadAnswer> Read(SecretStore& store, const QString& key) {
    return Await<ReadAnswer>([&](auto done) {
        store.read(key, [done](SecretStore::Answer a, const QString& s) { done(ReadAnswer{a, s}); });
    });
}
std::optional<bool> Write(SecretStore& store, const QString& key, const QString& secret) {
    return Await<bool>([&](auto done) { store.write(key, secret, done); });
}
} // namespace

class TestSecretStore : public QObject {
    Q_OBJECT
    QTemporaryDir m_home;
    QProcess m_bus;
    QProcess m_keyring;

    bool serviceOnBus() const {
        return QDBusConnection::sessionBus().interface()->isServiceRegistered("org.freedesktop.secrets");
    }

private slots:
    void initTestCase() {
        if (QStandardPaths::findExecutable("gnome-keyring-daemon").isEmpty() ||
            QStandardPaths::findExecutable("dbus-daemon").isEmpty())
            QSKIP("gnome-keyring-daemon or dbus-daemon is missing (scripts/deps.sh installs them)");
        // A bus of the test's own, with no service started on demand: only what the test starts is on it.
        QFile config(m_home.filePath("bus.conf"));
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
                     "\"http://www.freedesktop.org/standards/dbus/1.0/"
                     "busconfig.dtd\">\n<busconfig><type>session</type>"
                     "<listen>unix:dir=" +
                     m_home.path().toUtf8() +
                     "</listen><policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                     "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n");
        config.close();
        m_bus.start("dbus-daemon", {"--config-file=" + config.fileName(), "--print-address", "--nofork"});
        QVERIFY(m_bus.waitForStarted());
        QVERIFY(m_bus.waitForReadyRead(10000));
        const QByteArray address = m_bus.readLine().trimmed();
        QVERIFY(!address.isEmpty());
        for (const char* dir : {"home", "data", "cache", "runtime"})
            QVERIFY(QDir(m_home.path()).mkpath(dir));
        QFile::setPermissions(m_home.filePath("runtime"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
        qputenv("HOME", m_home.filePath("home").toUtf8());
        qputenv("XDG_DATA_HOME", m_home.filePath("data").toUtf8());
        qputenv("XDG_CACHE_HOME", m_home.filePath("cache").toUtf8());
        qputenv("XDG_RUNTIME_DIR", m_home.filePath("runtime").toUtf8());
        qunsetenv("XDG_CURRENT_DESKTOP"); // the Secret Service, whatever desktop runs the tests
        QVERIFY(QDBusConnection::sessionBus().isConnected());
    }
    void cleanupTestCase() {
        for (QProcess* p : {&m_keyring, &m_bus})
            if (p->state() != QProcess::NotRunning) {
                p->terminate();
                if (!p->waitForFinished(5000))
                    p->kill();
                p->waitForFinished(5000);
            }
    }

    // Before any store runs: "no store", and nothing is kept anywhere.
    void noServiceNoStore() {
        QVERIFY(!serviceOnBus());
        std::unique_ptr<SecretStore> store = DesktopSecretStore("Devuzud Irir test");
        const auto read = Read(*store, "ann@https://dav.example.org:443");
        QVERIFY(read);
        QCOMPARE(int(read->What), int(SecretStore::Answer::NoStore));
        QCOMPARE(Write(*store, "ann@https://dav.example.org:443", "pw-in-no-store"),
                 std::optional<bool>(false));
        QDirIterator it(m_home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY2(!f.readAll().contains("pw-in-no-store"), qPrintable(f.fileName()));
        }
    }

    // A running, unlocked keyring keeps the password for the next run.
    void keyringKeepsThePassword() {
        m_keyring.start("gnome-keyring-daemon", {"--unlock", "--components=secrets", "--foreground"});
        QVERIFY(m_keyring.waitForStarted());
        m_keyring.write("keyring-unlock-pw");
        m_keyring.closeWriteChannel();
        QVERIFY(QTest::qWaitFor([this] { return serviceOnBus(); }, 15000));

        const QString key = "ann@https://dav.example.org:443";
        {
            std::unique_ptr<SecretStore> store = DesktopSecretStore("Devuzud Irir test");
            const auto unknown = Read(*store, key);
            QVERIFY(unknown);
            QCOMPARE(int(unknown->What), int(SecretStore::Answer::NotFound));
            QCOMPARE(Write(*store, key, "pw: ünï €"), std::optional<bool>(true));
        }
        std::unique_ptr<SecretStore> next = DesktopSecretStore("Devuzud Irir test");
        const auto kept = Read(*next, key);
        QVERIFY(kept);
        QCOMPARE(int(kept->What), int(SecretStore::Answer::Found));
        QCOMPARE(kept->Secret, QString("pw: ünï €"));
        const auto other = Read(*next, "bob@https://dav.example.org:443");
        QVERIFY(other);
        QCOMPARE(int(other->What), int(SecretStore::Answer::NotFound));

        next->remove(key);
        QVERIFY(QTest::qWaitFor(
            [&] {
                const auto gone = Read(*next, key);
                return gone && gone->What == SecretStore::Answer::NotFound;
            },
            10000));
    }
};
DZ_TEST(TestSecretStore)
#include "tst_secretstore.moc"
