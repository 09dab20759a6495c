#pragma once
// The real program with a real CalDAV server (Radicale) for window tests: lists "Home" (two tasks) and
// "Errands", the account of one user of the server in settings.ini, the password in a secret store of
// the test's, and helpers that wait for the window's answers and read what the server holds.
#include "AwaitCallback.h"
#include "Builders.h"
#include "MemorySecretStore.h"
#include "RadicaleServer.h"
#include "StartedProgram.h"
#include "model/AppState.h"
#include "sync/CalDavClient.h"
#include "sync/SyncPasswords.h"
#include "ui/main/frmMain.h"
#include <QDirIterator>
#include <QEventLoop>
#include <QTimer>

// A password no other text of a data folder would hold.
inline const QString SyncTestPassword = QStringLiteral("pw-Q7x!unique");

// Runs the event loop until `start` calls back; nothing after a minute.
template <typename T> std::optional<T> AwaitAnswer(const std::function<void(std::function<void(T)>)>& start) {
    return AwaitCallback(start, 60000);
}

struct SyncedProgram : StartedProgram {
    RadicaleServer& server;
    QString user;
    MemorySecretStore* store = nullptr; // owned by the main window

    // `configured`: the account is in settings.ini before the start.
    SyncedProgram(RadicaleServer& radicale, const QString& userName, bool configured = true)
        : server(radicale), user(userName) {
        write("database/tree.txt", crlf({"Home", "1", "list1", "none", "Errands", "1", "list2", "none"}));
        write("database/list1", TaskBlock("Call Bob") + TaskBlock("Pay rent"));
        if (configured)
            write("settings.ini", ("[Sync]\r\nServer=" + server.url().toString() + "\r\nUser=" + user +
                                   "\r\nEveryMinutes=10\r\n")
                                      .toUtf8());
        start();
        auto owned = std::make_unique<MemorySecretStore>();
        store = owned.get();
        if (program && program->window)
            w().setSecretStore(std::move(owned));
    }
    // Keeps the password in the store as the Sync window would.
    void keepPassword(const QString& password = SyncTestPassword) {
        w().syncPasswords().set(server.url().toString(), user, password, [](bool) {});
    }
    // A new collection of the user's on the server.
    QUrl makeCollection(const QString& name) {
        NetworkTransport transport(user, SyncTestPassword);
        CalDavClient client(transport);
        const auto found =
            AwaitAnswer<DiscoveredCalendars>([&](auto done) { client.discover(server.url(), done); });
        if (!found || found->Error)
            return {};
        const auto made = AwaitAnswer<QUrl>([&](auto done) {
            client.makeCalendar(found->Home, name, [done](QUrl url, std::optional<DavError>) { done(url); });
        });
        return made.value_or(QUrl());
    }
    // The SUMMARY lines of what the collection holds, sorted.
    QStringList summaries(const QUrl& collection) {
        NetworkTransport transport(user, SyncTestPassword);
        CalDavClient client(transport);
        const auto fetched =
            AwaitAnswer<FetchedCollection>([&](auto done) { client.fetch(collection, {}, {}, done); });
        QStringList out;
        if (!fetched)
            return out;
        for (const RemoteObject& o : fetched->Objects)
            for (const QByteArray& line : o.ICal.split('\n'))
                if (line.startsWith("SUMMARY:"))
                    out << QString::fromUtf8(line.mid(8).trimmed());
        out.sort();
        return out;
    }
    // Puts a task into the collection, as a phone would.
    bool putTask(const QUrl& collection, const QString& uid, const QString& summary) {
        NetworkTransport transport(user, SyncTestPassword);
        CalDavClient client(transport);
        const QByteArray ical =
            "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//phone//EN\r\nBEGIN:VTODO\r\nUID:" +
            uid.toUtf8() + "\r\nDTSTAMP:20260101T000000Z\r\nSUMMARY:" + summary.toUtf8() +
            "\r\nEND:VTODO\r\nEND:VCALENDAR\r\n";
        const auto error = AwaitAnswer<std::optional<DavError>>([&](auto done) {
            client.put(collection.resolved(QUrl(uid + ".ics")), ical, {},
                       [done](QString, std::optional<DavError> e) { done(e); });
        });
        return error && !*error;
    }
    // Whether any file below the data folder holds the bytes.
    bool anyFileHolds(const QByteArray& bytes) const {
        QDirIterator it(dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly) && f.readAll().contains(bytes))
                return true;
        }
        return false;
    }
};
