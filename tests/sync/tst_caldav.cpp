// Two machines (two data folders) syncing one list through a real Radicale server: every field both
// ways, additions, ticks and deletions, a conflict, a wrong password, a write refused because the
// object changed meanwhile, and a hostile server that answers nonsense or nothing.
#include "RadicaleServer.h"
#include "SyncMachines.h"
#include "TestRegistry.h"
#include <QProcess>
#include <QRandomGenerator>
#include <QTcpServer>

Q_DECLARE_METATYPE(Task)

using namespace sync_test;

namespace {
// A change one machine makes to a task, checked on the other.
using Edit = void (*)(Task&);
} // namespace
Q_DECLARE_METATYPE(Edit)

class TestCalDav : public QObject {
    Q_OBJECT
    RadicaleServer m_server; // started with the test object, stopped with it

private slots:
    void initTestCase() { QVERIFY2(m_server.running(), "radicale did not start"); }

    // Discovery finds the user's task collections: one made for tasks, not one made for events.
    void discoveryFindsTaskCollections() {
        const QUrl tasks = MakeCollection(m_server.url(), "Errands & more");
        QVERIFY(tasks.isValid());
        NetworkTransport transport("alice", "secret");
        CalDavClient client(transport);
        // An events-only calendar, made by another client.
        const QUrl events = tasks.resolved(QUrl("../events/"));
        const DavResponse made = Await<DavResponse>([&](auto done) {
            transport.send(
                {"MKCALENDAR",
                 events,
                 "<c:mkcalendar xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:caldav\"><d:set><d:prop>"
                 "<c:supported-calendar-component-set><c:comp name=\"VEVENT\"/>"
                 "</c:supported-calendar-component-set></d:prop></d:set></c:mkcalendar>",
                 {}},
                done);
        });
        QVERIFY(!made.Error);
        const DiscoveredCalendars found =
            Await<DiscoveredCalendars>([&](auto done) { client.discover(m_server.url(), done); });
        QVERIFY(!found.Error);
        QStringList names;
        for (const DavCollection& c : found.Collections) {
            QVERIFY(c.Url != events);
            if (c.Url == tasks)
                names << c.Name;
        }
        QCOMPARE(names, QStringList({"Errands & more"}));
    }

    // A change on one machine reaches the other, field by field.
    void changesTravel_data() {
        QTest::addColumn<Edit>("edit");
        QTest::newRow("text") << Edit([](Task& t) { t.Text = "Call Ann"; });
        QTest::newRow("notes") << Edit([](Task& t) { t.Notes = "two\r\nlines, with; marks"; });
        QTest::newRow("tick") << Edit([](Task& t) { t.Done = true; });
        QTest::newRow("priority") << Edit([](Task& t) { t.Priority = 5; });
        QTest::newRow("type") << Edit([](Task& t) { t.TaskType = "Errand"; });
        QTest::newRow("due date") << Edit([](Task& t) {
            t.HasDueDate = true;
            t.DueYear = 2026, t.DueMonth = 12, t.DueDay = 24;
        });
        QTest::newRow("reminder once") << Edit([](Task& t) {
            t.ReminderType = ReminderKind::Once;
            t.ReminderYear = 2026, t.ReminderMonth = 4, t.ReminderDay = 1;
            t.ReminderHour = 8, t.ReminderMinute = 15;
        });
        QTest::newRow("reminder daily") << Edit([](Task& t) {
            t.ReminderType = ReminderKind::Daily;
            t.ReminderHour = 7, t.ReminderMinute = 45;
        });
    }
    void changesTravel() {
        QFETCH(Edit, edit);
        const QUrl collection = MakeCollection(m_server.url());
        Machine a(TaskBlock("Call Bob") + TaskBlock("Pay rent")), b;
        QVERIFY(!a.sync(collection).Error);
        QVERIFY(!b.sync(collection).Error);
        QCOMPARE(Sorted(b.tasks()), QStringList({"Call Bob", "Pay rent"}));

        Task* task = a.find("Call Bob");
        QVERIFY(task);
        edit(*task);
        const Task expected = *task;
        a.save();
        const SyncOutcome sent = a.sync(collection);
        QVERIFY(!sent.Error);
        QCOMPARE(sent.Written, 1);
        const SyncOutcome got = b.sync(collection);
        QVERIFY(!got.Error);
        QCOMPARE(got.Change.Lists, std::vector<int>({1}));
        QCOMPARE(b.tasks().size(), size_t(2));
        QVERIFY(SameSyncedFields(b.tasks()[b.tasks()[0].SyncUid == a.tasks()[0].SyncUid ? 0 : 1], expected));
        // And back the other way, after a restart of the machine that received it.
        LoadedDatabase loaded;
        b.app.db.Tree = ListTree();
        QVERIFY(!LoadDatabase(b.app.db, LangStrings(), loaded));
        QVERIFY(b.find("Pay rent"));
        b.find("Pay rent")->Text = "Pay rent today";
        b.save();
        QVERIFY(!b.sync(collection).Error);
        QVERIFY(!a.sync(collection).Error);
        QCOMPARE(TaskTexts(a.tasks()), QStringList({expected.Text, "Pay rent today"}));
    }

    // Tasks added on both sides, one deleted on each: all of it on both, once.
    void additionsAndDeletionsTravel() {
        const QUrl collection = MakeCollection(m_server.url());
        Machine a(TaskBlock("one") + TaskBlock("two")), b;
        QVERIFY(!a.sync(collection).Error);
        QVERIFY(!b.sync(collection).Error);
        a.tasks().push_back(PlainTask("from a"));
        a.tasks().erase(a.tasks().begin()); // "one"
        a.save();
        b.tasks().push_back(PlainTask("from b"));
        std::erase_if(b.tasks(), [](const Task& t) { return t.Text == "two"; });
        b.save();
        QVERIFY(!a.sync(collection).Error);
        QVERIFY(!b.sync(collection).Error);
        QVERIFY(!a.sync(collection).Error);
        QCOMPARE(TaskTexts(a.tasks()), QStringList({"from a", "from b"}));
        QCOMPARE(Sorted(b.tasks()), QStringList({"from a", "from b"}));
        // Nothing to do: nothing written, nothing changed; only the changes since the server's token
        // were asked for.
        SyncState state;
        QVERIFY(!ReadSyncState(a.app.paths, 1, state));
        QVERIFY(!state.SyncToken.isEmpty());
        QCOMPARE(state.Items.size(), size_t(2));
        const SyncOutcome idle = a.sync(collection);
        QVERIFY(!idle.Error);
        QCOMPARE(idle.Written, 0);
        QVERIFY(idle.Change.empty());
    }

    // Both machines change the same field: the server's version (the first to sync) wins in place, the
    // other is kept beside it as a conflict copy, and both machines end with both.
    void conflictLosesNothing() {
        const QUrl collection = MakeCollection(m_server.url());
        Machine a(TaskBlock("Call Bob")), b;
        QVERIFY(!a.sync(collection).Error);
        QVERIFY(!b.sync(collection).Error);
        a.tasks()[0].Text = "Call Bob at 5";
        a.save();
        b.tasks()[0].Text = "Call Bob at 6";
        b.tasks()[0].Priority = 5;
        b.save();
        QVERIFY(!a.sync(collection).Error);
        const SyncOutcome merged = b.sync(collection);
        QVERIFY(!merged.Error);
        QCOMPARE(merged.Conflicts, 1);
        QCOMPARE(TaskTexts(b.tasks()), QStringList({"Call Bob at 5", "Conflict: Call Bob at 6"}));
        QCOMPARE(b.tasks()[0].Priority, 5); // a field only one side changed is merged
        QVERIFY(!a.sync(collection).Error);
        QCOMPARE(TaskTexts(a.tasks()), TaskTexts(b.tasks()));
        QCOMPARE(a.tasks()[0].Priority, 5);
    }

    // A wrong password: told as such, nothing changed on either side.
    void wrongPasswordChangesNothing() {
        const QUrl collection = MakeCollection(m_server.url());
        Machine a(TaskBlock("mine"));
        const QByteArray before = a.app.readDb("list1");
        const SyncOutcome out = a.sync(collection, "wrong");
        QVERIFY(out.Error);
        QCOMPARE(out.Error->What, DavError::Kind::Unauthorized);
        QVERIFY(out.Change.empty());
        QCOMPARE(a.app.readDb("list1"), before);
        QVERIFY(!QFile::exists(a.app.paths.SyncDir + "list1.state"));
        Machine b;
        QVERIFY(!b.sync(collection).Error);
        QVERIFY(b.tasks().empty());
    }

    // Another client changes the object between our read and our write: the write is refused, and
    // the next sync merges both changes.
    void changedMeanwhileIsMergedNextTime() {
        const QUrl collection = MakeCollection(m_server.url());
        Machine a(TaskBlock("Call Bob")), b;
        QVERIFY(!a.sync(collection).Error);
        QVERIFY(!b.sync(collection).Error);
        // A transport that lets machine b change the task just before a's write reaches the server.
        struct Interfering : DavTransport {
            NetworkTransport net{"alice", "secret"};
            std::function<void()> before;
            void send(const DavRequest& r, std::function<void(const DavResponse&)> done) override {
                if (r.Method == "PUT" && before) {
                    auto once = std::exchange(before, nullptr);
                    once();
                }
                net.send(r, done);
            }
        } interfering;
        interfering.before = [&] {
            b.tasks()[0].Priority = 1;
            b.save();
            QVERIFY(!b.sync(collection).Error);
        };
        a.tasks()[0].Text = "Call Bob today";
        a.save();
        const SyncOutcome refused = a.sync(collection, interfering);
        QCOMPARE(refused.Outdated, 1);
        QVERIFY(!refused.Error);
        const SyncOutcome merged = a.sync(collection);
        QVERIFY(!merged.Error);
        QCOMPARE(merged.Written, 1);
        QCOMPARE(TaskTexts(a.tasks()), QStringList({"Call Bob today"}));
        QCOMPARE(a.tasks()[0].Priority, 1);
        QVERIFY(!b.sync(collection).Error);
        QCOMPARE(TaskTexts(b.tasks()), QStringList({"Call Bob today"}));
    }

    // A sync of a thousand new tasks killed at random moments, again and again, then run to its end:
    // every task once on the server and once in the list, none lost, none doubled.
    void killedSyncsLoseNothing() {
        const QUrl collection = MakeCollection(m_server.url());
        QStringList texts;
        Machine a(NumberedTasks(1000, texts));
        QRandomGenerator random(20261213); // fixed: a failure can be run again
        int killed = 0;
        for (int round = 0; round < 8; ++round) {
            QProcess once;
            once.start(DZ_SYNC_ONCE, {a.app.dir.path(), collection.toString(), "alice", "secret"});
            QVERIFY(once.waitForStarted());
            if (!once.waitForFinished(int(random.bounded(150, 2500)))) {
                once.kill(); // SIGKILL: no clean-up of any kind
                once.waitForFinished();
                ++killed;
            }
        }
        QVERIFY2(killed > 0, "no sync was cut short");
        qInfo("%d of 8 syncs killed", killed);
        QProcess once;
        once.start(DZ_SYNC_ONCE, {a.app.dir.path(), collection.toString(), "alice", "secret"});
        QVERIFY(once.waitForFinished(300000));
        QCOMPARE(once.exitCode(), 0);
        a.restart(); // as it starts after the kills
        QCOMPARE(Sorted(a.tasks()), texts);
        Machine b;
        QVERIFY(!b.sync(collection).Error);
        QCOMPARE(Sorted(b.tasks()), texts);
        const SyncOutcome idle = a.sync(collection);
        QVERIFY(!idle.Error);
        QCOMPARE(idle.Written, 0);
    }

    // Plain http only to this machine.
    void plainHttpOnlyToLoopback_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("https") << "https://dav.example.org/" << true;
        QTest::newRow("http, loopback") << "http://127.0.0.1:5232/" << true;
        QTest::newRow("http, loopback v6") << "http://[::1]:5232/" << true;
        QTest::newRow("http, localhost") << "http://localhost/" << true;
        QTest::newRow("http, elsewhere") << "http://dav.example.org/" << false;
        QTest::newRow("http, local network") << "http://192.168.1.2/" << false;
        QTest::newRow("ftp") << "ftp://127.0.0.1/" << false;
    }
    void plainHttpOnlyToLoopback() {
        QFETCH(QString, url);
        QTEST(UrlAllowed(QUrl(url)), "allowed");
        if (!UrlAllowed(QUrl(url)) && QUrl(url).scheme() == "http") {
            Machine a(TaskBlock("mine"));
            const SyncOutcome out = a.sync(QUrl(url + "tasks/"));
            QVERIFY(out.Error);
            QCOMPARE(out.Error->What, DavError::Kind::InsecureUrl);
        }
    }

    // A server that answers nonsense, or nothing: a clear failure, the list as it was, and the
    // next sync with a sound server goes on from there.
    void hostileServer_data() {
        QTest::addColumn<QByteArray>("answer"); // empty: no answer at all
        QTest::addColumn<int>("kind");
        const QByteArray head =
            "HTTP/1.1 207 Multi-Status\r\nContent-Type: application/xml\r\nContent-Length: ";
        auto multistatus = [&](const QByteArray& body) {
            return head + QByteArray::number(body.size()) + "\r\n\r\n" + body;
        };
        QTest::newRow("malformed xml")
            << multistatus("<d:multistatus xmlns:d=\"DAV:\"><d:response><d:href>/x")
            << int(DavError::Kind::BadAnswer);
        QTest::newRow("not a multistatus")
            << multistatus("<html>hello</html>") << int(DavError::Kind::BadAnswer);
        QTest::newRow("entity bomb")
            << multistatus(
                   "<!DOCTYPE d [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                   "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY e "
                   "\"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
                   "<!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">]><d:multistatus xmlns:d=\"DAV:\">"
                   "<d:sync-token>&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;</d:sync-token></d:multistatus>")
            << int(DavError::Kind::BadAnswer);
        // No HTTP answer before the connection closed.
        QTest::newRow("not http") << QByteArray("SSH-2.0-OpenSSH\r\n") << int(DavError::Kind::Unreachable);
        QTest::newRow("server error")
            << QByteArray("HTTP/1.1 500 Broken\r\nContent-Length: 0\r\n\r\n") << int(DavError::Kind::Refused);
        QTest::newRow("silence") << QByteArray() << int(DavError::Kind::Timeout);
    }
    void hostileServer() {
        QFETCH(QByteArray, answer);
        QTcpServer hostile;
        QVERIFY(hostile.listen(QHostAddress::LocalHost));
        QList<QTcpSocket*> held;
        connect(&hostile, &QTcpServer::newConnection, &hostile, [&] {
            while (QTcpSocket* s = hostile.nextPendingConnection()) {
                held << s;
                connect(s, &QTcpSocket::readyRead, s, [s, answer] {
                    s->readAll();
                    if (!answer.isEmpty()) {
                        s->write(answer);
                        s->disconnectFromHost();
                    }
                });
            }
        });
        Machine a(TaskBlock("mine") + TaskBlock("other"));
        const QByteArray before = a.app.readDb("list1");
        NetworkTransport transport("alice", "secret", 1500);
        const SyncOutcome out = a.sync(
            QUrl("http://127.0.0.1:" + QString::number(hostile.serverPort()) + "/alice/tasks/"), transport);
        QVERIFY(out.Error);
        QTEST(int(out.Error->What), "kind");
        QVERIFY(out.Change.empty());
        QCOMPARE(a.app.readDb("list1"), before);
        const QUrl collection = MakeCollection(m_server.url());
        QVERIFY(!a.sync(collection).Error);
        Machine b;
        QVERIFY(!b.sync(collection).Error);
        QCOMPARE(Sorted(b.tasks()), QStringList({"mine", "other"}));
    }

    // The password belongs to the account's server: a redirect to another server (another port of
    // this machine here) is refused, and that server never receives a request.
    void credentialsNeverGoToAnotherServer() {
        QTcpServer other;
        QVERIFY(other.listen(QHostAddress::LocalHost));
        QByteArray seenByOther;
        QList<QTcpSocket*> held;
        connect(&other, &QTcpServer::newConnection, &other, [&] {
            while (QTcpSocket* s = other.nextPendingConnection()) {
                held << s;
                connect(s, &QTcpSocket::readyRead, s, [s, &seenByOther] { seenByOther += s->readAll(); });
            }
        });
        QTcpServer account;
        QVERIFY(account.listen(QHostAddress::LocalHost));
        const QByteArray redirect =
            "HTTP/1.1 301 Moved\r\nLocation: http://127.0.0.1:" + QByteArray::number(other.serverPort()) +
            "/alice/tasks/\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        connect(&account, &QTcpServer::newConnection, &account, [&] {
            while (QTcpSocket* s = account.nextPendingConnection()) {
                held << s;
                connect(s, &QTcpSocket::readyRead, s, [s, redirect] {
                    s->readAll();
                    s->write(redirect);
                    s->disconnectFromHost();
                });
            }
        });
        Machine a(TaskBlock("mine"));
        NetworkTransport transport("alice", "secret", 1500);
        const SyncOutcome out = a.sync(
            QUrl("http://127.0.0.1:" + QString::number(account.serverPort()) + "/alice/tasks/"), transport);
        QVERIFY(out.Error);
        QCOMPARE(int(out.Error->What), int(DavError::Kind::Refused));
        QVERIFY(out.Error->Detail.contains(QString::number(other.serverPort())));
        QTest::qWait(200);
        QVERIFY2(seenByOther.isEmpty(), seenByOther.constData());
    }

    // An object on the server that is no readable task (another client's damaged write) is left
    // alone; the rest syncs.
    void damagedObjectIsLeftAlone() {
        const QUrl collection = MakeCollection(m_server.url());
        NetworkTransport transport("alice", "secret");
        const DavResponse put = Await<DavResponse>([&](auto done) {
            transport.send({"PUT",
                            collection.resolved(QUrl("odd.ics")),
                            "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//x//EN\r\nBEGIN:VTODO\r\nUID:odd\r\n"
                            "DTSTAMP:20260101T000000Z\r\nEND:VTODO\r\nEND:VCALENDAR\r\n",
                            {{"Content-Type", "text/calendar"}}},
                           done);
        });
        QVERIFY2(!put.Error, qPrintable(put.Error ? put.Error->Detail : QString()));
        Machine a(TaskBlock("mine"));
        const SyncOutcome out = a.sync(collection);
        QVERIFY(!out.Error);
        QCOMPARE(out.Unreadable.size(), 1);
        QCOMPARE(TaskTexts(a.tasks()), QStringList({"mine"}));
        Machine b;
        QVERIFY(!b.sync(collection).Error);
        QCOMPARE(TaskTexts(b.tasks()), QStringList({"mine"}));
    }
};
DZ_TEST(TestCalDav)
#include "tst_caldav.moc"
