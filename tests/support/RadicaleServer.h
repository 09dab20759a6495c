#pragma once
// A real CalDAV server for tests: Radicale on 127.0.0.1 at a free port, with its own storage folder
// and htpasswd authentication, stopped with the object.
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
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // A test that dies takes its server with it.
        m_process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
        m_process.start("radicale", {"--config", m_dir.filePath("config"), "--server-hosts",
                                     "127.0.0.1:" + QString::number(m_port)});
        if (!m_process.waitForStarted(10000))
            return;
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 20000 && m_process.state() == QProcess::Running) {
            QTcpSocket s;
            s.connectToHost(QHostAddress::LocalHost, m_port);
            if (s.waitForConnected(200)) {
                m_running = true;
                return;
            }
            QTest::qWait(100);
        }
    }
    ~RadicaleServer() { stop(); }

    bool running() const { return m_running; }
    QUrl url() const { return QUrl("http://127.0.0.1:" + QString::number(m_port) + "/"); }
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
    QTemporaryDir m_dir;
    QProcess m_process;
    quint16 m_port = 0;
    bool m_running = false;
};
