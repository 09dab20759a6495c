#pragma once
// A real CalDAV server for tests: Radicale on 127.0.0.1 at a free port, with its own storage folder
// and htpasswd authentication, stopped with the object. Its storage does not fsync: the server is
// thrown away with the test, and the flushes would double the cost of every write.
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <csignal>
#include <sys/prctl.h>

class RadicaleServer {
public:
    // Users as "name:password" (stored in plain text: the server is the test's own).
    explicit RadicaleServer(const QStringList& users = {"alice:secret"}) {
        QFile file(m_dir.filePath("users"));
        if (!file.open(QIODevice::WriteOnly))
            return;
        file.write(users.join('\n').toUtf8() + '\n');
        file.close();
        QFile config(m_dir.filePath("config"));
        if (!config.open(QIODevice::WriteOnly))
            return;
        config.write("[auth]\ntype = htpasswd\nhtpasswd_filename = " + m_dir.filePath("users").toUtf8() +
                     "\nhtpasswd_encryption = plain\ndelay = 0\n[rights]\ntype = owner_only\n"
                     "[storage]\nfilesystem_folder = " +
                     m_dir.filePath("collections").toUtf8() + "\n[logging]\nlevel = warning\n");
        config.close();
        // A port that was free a moment ago; another process taking it in between fails the start.
        {
            QTcpServer probe;
            probe.listen(QHostAddress::LocalHost, 0);
            m_port = probe.serverPort();
        }
        start();
    }
    ~RadicaleServer() { stop(); }

    bool running() const { return m_running; }
    // The folder where the server keeps the collection at `collection`, for tests that fill one
    // directly: a file put there is an object of that collection at the next request.
    QString folderOf(const QUrl& collection) const {
        return m_dir.filePath("collections/collection-root") + collection.path();
    }
    QUrl url() const { return QUrl("http://127.0.0.1:" + QString::number(m_port) + "/"); }
    // Starts the server again after a stop, on the same port with the same storage.
    bool start() {
        if (m_process.state() != QProcess::NotRunning)
            return m_running;
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // A test that dies takes its server with it.
        m_process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
        m_process.start("/usr/bin/python3", {"-c", kLauncher, "--config", m_dir.filePath("config"),
                                             "--server-hosts", "127.0.0.1:" + QString::number(m_port)});
        if (!m_process.waitForStarted(10000))
            return false;
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 20000 && m_process.state() == QProcess::Running) {
            QTcpSocket s;
            s.connectToHost(QHostAddress::LocalHost, m_port);
            if (s.waitForConnected(200)) {
                m_running = true;
                return true;
            }
            QTest::qWait(100);
        }
        return false;
    }
    // Stops the server at once (SIGKILL): requests in progress end without an answer.
    void kill() {
        m_process.kill();
        m_process.waitForFinished(5000);
        m_running = false;
    }
    void stop() {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(10000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
        m_running = false;
    }

private:
    // Radicale as its own command starts it, with the storage's fsync turned off: an option its
    // configuration file does not accept, so it is set where the configuration is loaded.
    static constexpr const char* kLauncher = R"(
from radicale import __main__ as main, config
load = config.load
def load_without_fsync(paths):
    configuration = load(paths)
    configuration.update({"storage": {"_filesystem_fsync": "False"}}, "tests", privileged=True)
    return configuration
config.load = load_without_fsync
main.run()
)";
    QTemporaryDir m_dir;
    QProcess m_process;
    quint16 m_port = 0;
    bool m_running = false;
};
