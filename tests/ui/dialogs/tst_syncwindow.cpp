// The Sync window against a real CalDAV server: it finds the account's task collections, ties lists to
// them, makes a new one, takes one in as a new list, says in words why finding failed, and keeps the
// account in settings.ini but the password only in the secret store.
#include "SyncedProgram.h"
#include "TestRegistry.h"
#include "localisation/LangIds.h"
#include "model/TaskIdentities.h"
#include "sync/SyncTies.h"
#include "ui/dialogs/frmSync.h"
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace {
// Accounts made on the server in initTestCase, all with the one test password; each test signs in
// as its own user so their collections stay apart.
const QStringList Users = {"ann", "bea", "cid", "dee", "eve"};

// A server that sends its well-known CalDAV entry to another server and knows nothing else.
struct RedirectingServer {
    QTcpServer tcp;
    QList<QTcpSocket*> held;
    QByteArray target;
    // Listens on any free local port; url() reads back the port that was chosen.
    explicit RedirectingServer(const QByteArray& to) : target(to) {
        tcp.listen(QHostAddress::LocalHost);
        QObject::connect(&tcp, &QTcpServer::newConnection, &tcp, [this] {
            while (QTcpSocket* s = tcp.nextPendingConnection()) {
                held << s;
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    // Each request gets one answer and the connection is then closed: a 301 to
                    // target for the well-known CalDAV path, a bare 404 for anything else, so no
                    // collection can ever be found here.
                    const QByteArray request = s->readAll();
                    s->write(request.contains("/.well-known/caldav")
                                 ? "HTTP/1.1 301 Moved\r\nLocation: " + target +
                                       "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"
                                 : QByteArray("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: "
                                              "close\r\n\r\n"));
                    s->disconnectFromHost();
                });
            }
        });
    }
    QUrl url() const { return QUrl("http://127.0.0.1:" + QString::number(tcp.serverPort()) + "/"); }
};
} // namespace

class TestSyncWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<RadicaleServer> m_server;

    static void enter(frmSync& window, const QString& server, const QString& user, const QString& password) {
        window.findChild<QLineEdit*>("txtServer")->setText(server);
        window.findChild<QLineEdit*>("txtUser")->setText(user);
        window.findChild<QLineEdit*>("txtPassword")->setText(password);
    }
    // Waits up to 60 s for the window's background work to end; false means it was still busy at
    // the timeout.
    static bool settle(frmSync& window) {
        return QTest::qWaitFor([&] { return !window.busy(); }, 60000);
    }
    static QStringList untaken(frmSync& window) {
        QStringList names;
        const auto* list = window.findChild<QListWidget*>("lstUntaken");
        for (int i = 0; i < list->count(); ++i)
            names << list->item(i)->text();
        return names;
    }
    // Returns an empty URL when no found collection has that name, which the caller checks for.
    static QUrl named(const frmSync& window, const QString& name) {
        for (const DavCollection& c : window.collections())
            if (c.Name == name)
                return c.Url;
        return {};
    }

private slots:
    void initTestCase() {
        QStringList users;
        for (const QString& u : Users)
            users << u + ":" + SyncTestPassword;
        // One server serves all tests; each user is given as name:password.
        m_server = std::make_unique<RadicaleServer>(users);
        QVERIFY2(m_server->running(), "radicale did not start");
    }
    void cleanupTestCase() { m_server.reset(); }

    // The whole way: find, tie, make a collection, untie, take one in; then the main window syncs it.
    void findTieMakeAndTakeIn() {
        SyncedProgram p(*m_server, "ann", false);
        QVERIFY(p.program && p.program->window);
        const QUrl shared = p.makeCollection("Shared");
        QVERIFY(shared.isValid());
        QVERIFY(p.putTask(shared, "phone-1", "Buy stamps"));
        AppState& app = p.app();
        const LangStrings& L = app.lang;

        frmSync window(app, p.windows().Font, p.messages, p.w().syncPasswords(), &p.w());
        window.show();
        // The spaces around the address check that they are dropped: settings.ini must later hold
        // Server= with the bare address.
        enter(window, " " + m_server->url().toString() + " ", "ann", SyncTestPassword);
        window.FindCollections();
        QVERIFY(settle(window));
        QCOMPARE(window.statusText(), L(Str::SyncFound).arg(1));
        QCOMPARE(untaken(window), QStringList({"Shared"}));
        // After finding, the password box is emptied; the password is kept only in the secret
        // store, checked below.
        QVERIFY(window.findChild<QLineEdit*>("txtPassword")->text().isEmpty());

        // Tying list 1 to Shared takes it out of the untaken list.
        window.ChooseForList(1, shared.toString());
        QCOMPARE(TiedCollection(app.db, 1), shared);
        QVERIFY(untaken(window).isEmpty());
        QVERIFY(!ListSyncs(app.paths, 2)); // a list that does not sync gets no file

        // Asking for a new collection for list 2 runs in the background, hence settle; the test
        // then finds it under the name Errands.
        window.ChooseForList(2, frmSync::NewCollection);
        QVERIFY(settle(window));
        const QUrl errands = named(window, "Errands");
        QVERIFY2(errands.isValid() && !errands.isEmpty(), qPrintable(window.statusText()));
        QCOMPARE(TiedCollection(app.db, 2), errands);

        // Untying deletes list 1's sync files and offers Shared again as untaken.
        window.ChooseForList(1, frmSync::NotSynced);
        QVERIFY(TiedCollection(app.db, 1).isEmpty());
        QVERIFY(!QFile::exists(app.paths.SyncDir + "list1.uids"));
        QVERIFY(!QFile::exists(app.paths.SyncDir + "list1.state"));
        QCOMPARE(untaken(window), QStringList({"Shared"}));

        // Taking Shared in makes a new list tied to it; both the tree and the ties are reported
        // changed, and the new list is the second tie read, after list 2.
        window.TakeIn(shared);
        QVERIFY(window.treeChanged());
        QVERIFY(window.tiesChanged());
        const std::vector<ListTie> ties = ReadListTies(app.db);
        QCOMPARE(ties.size(), size_t(2));
        const int taken = ties[1].List;
        QCOMPARE(ties[1].Collection, shared);
        QCOMPARE(app.db.Tree.find(ListKey(taken))->Name, QString("Shared"));
        // Closing by rejection must still leave the account and the ties already saved.
        window.done(QDialog::Rejected);

        // The account is kept, the password is not in any file of ours.
        QCOMPARE(p.file("settings.ini").contains(("Server=" + m_server->url().toString()).toUtf8()), true);
        QVERIFY(p.file("settings.ini").contains("User=ann"));
        QVERIFY(!p.anyFileHolds(SyncTestPassword.toUtf8()));
        // Exactly one secret: the password that found the collections.
        QCOMPARE(p.store->secrets.size(), 1);
        QVERIFY(p.messages.shown.empty());

        // The main window syncs what was tied: the phone's task comes in, the errands go out.
        p.w().FillTree();
        // SyncNow runs in the background; QTRY polls until it ends or 60 s pass.
        p.w().SyncNow();
        QTRY_VERIFY_WITH_TIMEOUT(!p.w().syncRunning(), 60000);
        QCOMPARE(TaskTexts(app.db.list(taken)), QStringList({"Buy stamps"}));
        QVERIFY(p.summaries(errands).isEmpty());
        QCOMPARE(p.w().syncStatus()->text(),
                 L(Str::SyncSucceededAt).arg(QLocale().toString(StartMoment.time(), QLocale::ShortFormat)));
        QVERIFY(!p.anyFileHolds(SyncTestPassword.toUtf8()));
    }

    // Finding fails with a message in words, and nothing is tied.
    void findingFails_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("reason"); // a pack text; 0: the address was offered instead
        QTest::newRow("wrong password") << "radicale"
                                        << "wrong" << int(Str::SyncWrongPassword);
        QTest::newRow("nothing listening")
            << "http://127.0.0.1:9/" << SyncTestPassword << int(Str::SyncUnreachable);
        QTest::newRow("plain http elsewhere")
            << "http://example.invalid/" << SyncTestPassword << int(Str::SyncInsecure);
        QTest::newRow("no password kept") << "radicale" << QString() << int(Str::SyncPasswordMissing);
        QTest::newRow("no address") << "" << SyncTestPassword << int(Str::SyncAccountMissing);
        QTest::newRow("well-known on another server") << "redirect" << SyncTestPassword << 0;
    }
    void findingFails() {
        QFETCH(QString, server);
        QFETCH(QString, password);
        QFETCH(int, reason);
        SyncedProgram p(*m_server, "bea", false);
        QVERIFY(p.program && p.program->window);
        const LangStrings& L = p.app().lang;
        const QByteArray elsewhere = m_server->url().toString().toUtf8() + "bea/";
        // Built in every row but used only by the redirect row; its target is bea's home on the
        // real server.
        RedirectingServer redirecting(elsewhere);
        // "radicale" and "redirect" stand for the two live servers' addresses; any other value,
        // the empty one included, is entered as written.
        const QString address = server == "radicale"   ? m_server->url().toString()
                                : server == "redirect" ? redirecting.url().toString()
                                                       : server;
        frmSync window(p.app(), p.windows().Font, p.messages, p.w().syncPasswords(), &p.w());
        enter(window, address, "bea", password);
        window.FindCollections();
        QVERIFY(settle(window));
        // Reason 0 marks the redirect row.
        if (reason == 0) {
            // Offered, never followed: the address box holds the other server, nothing was found.
            QCOMPARE(window.statusText(), L(Str::SyncOtherAddress));
            QCOMPARE(window.findChild<QLineEdit*>("txtServer")->text(), QString::fromUtf8(elsewhere));
            QVERIFY(window.collections().empty());
            // Taken as the address, it works.
            enter(window, QString::fromUtf8(elsewhere), "bea", SyncTestPassword);
            window.FindCollections();
            QVERIFY(settle(window));
            QCOMPARE(window.statusText(), L(Str::SyncFound).arg(0));
        } else if (reason == Str::SyncAccountMissing) {
            QCOMPARE(window.statusText(), L(Str::SyncAccountMissing));
        } else {
            QCOMPARE(window.statusText(), L(Str::SyncFailed).arg(L(reason)));
            QVERIFY(window.collections().empty());
        }
        // Only the redirect row, whose second find used the right password, may have kept a
        // secret.
        QVERIFY(p.store->secrets.isEmpty() || reason == 0); // a refused password is not kept
        QVERIFY(ReadListTies(p.app().db).empty());
        QVERIFY(p.messages.shown.empty());
        QVERIFY(!p.anyFileHolds(SyncTestPassword.toUtf8()));
    }
};
DZ_TEST(TestSyncWindow)
#include "tst_syncwindow.moc"
