// What decides when and with what the lists sync: the schedule on given times, the ties of lists to
// collections as files beside the database, the password kept for the run beside the secret store,
// and the account in settings.ini.
#include "Builders.h"
#include "Fixtures.h"
#include "MemorySecretStore.h"
#include "TestRegistry.h"
#include "model/TaskIdentities.h"
#include "model/modDatabase.h"
#include "settings/SyncAccount.h"
#include "sync/SyncPasswords.h"
#include "sync/SyncSchedule.h"
#include "sync/SyncState.h"
#include "sync/SyncTies.h"
#include <QDir>
#include <QTest>

namespace {
// Fixed base time for every schedule step; a step's Second is added to it, so a negative Second
// such as -3600 gives a time before T0.
const QDateTime T0(QDate(2026, 5, 4), QTime(9, 0));

// One step of a day with the schedule: at `second` after T0, an event, and whether a sync is due then.
struct Step {
    int Second;
    enum Event { Nothing, Start, Finish, Change, Now } What;
    bool Due; // checked before the event
};

} // namespace
// Lets QTest::addColumn and QFETCH carry a whole sequence of steps as one cell of a data row.
Q_DECLARE_METATYPE(std::vector<Step>)

class TestSyncSetup : public QObject {
    Q_OBJECT
private slots:
    // With 0 in everyMinutes there is no timed sync. In that case only a request or a change makes
    // a sync due.
    void schedule_data() {
        QTest::addColumn<int>("everyMinutes");
        QTest::addColumn<std::vector<Step>>("steps");
        using S = Step;
        // requestNow at second 0 makes that same second due. A day later nothing is due until the
        // next requestNow.
        QTest::newRow("at start, then only on demand")
            << 0 << std::vector<Step>{{0, S::Now, false},     {0, S::Start, true},
                                      {5, S::Finish, false},  {86400, S::Nothing, false},
                                      {86400, S::Now, false}, {86400, S::Nothing, true}};
        // Due 60 seconds after the first change, at 60 rather than 90, so the change at 30 does
        // not push it back. After the sync at 60, nothing is due at 200.
        QTest::newRow("a minute after a change, a burst is one sync")
            << 0
            << std::vector<Step>{{0, S::Change, false}, {30, S::Change, false}, {59, S::Nothing, false},
                                 {60, S::Start, true},  {70, S::Finish, false}, {200, S::Nothing, false}};
        // The change at 10 would be due at 70, but a sync is still running then. It becomes due at
        // second 80, right after finished().
        QTest::newRow("a change while a sync runs is synced after it")
            << 0
            << std::vector<Step>{{0, S::Now, false},      {0, S::Start, true},    {10, S::Change, false},
                                 {70, S::Nothing, false}, {80, S::Finish, false}, {80, S::Nothing, true}};
        // The interval counts from the start at 0, not the finish at 20, so the next sync is due
        // at 300 rather than 320.
        QTest::newRow("every five minutes from the last start")
            << 5
            << std::vector<Step>{{0, S::Now, false},       {0, S::Start, true},    {20, S::Finish, false},
                                 {299, S::Nothing, false}, {300, S::Start, true},  {310, S::Finish, false},
                                 {599, S::Nothing, false}, {600, S::Nothing, true}};
        // The change at 100 is due at 160, sooner than the timed sync at 300.
        QTest::newRow("a change soon after a timed sync comes before the next one")
            << 5
            << std::vector<Step>{{0, S::Now, false},      {0, S::Start, true},      {1, S::Finish, false},
                                 {100, S::Change, false}, {159, S::Nothing, false}, {160, S::Nothing, true}};
        // The last start was at T0 with a 60-minute interval. A time an hour before that start is
        // already due.
        QTest::newRow("the clock set back")
            << 60
            << std::vector<Step>{
                   {0, S::Now, false}, {0, S::Start, true}, {1, S::Finish, false}, {-3600, S::Nothing, true}};
        // started() is never followed by finished(). Neither the request, nor the change, nor the
        // passed interval makes a sync due.
        QTest::newRow("nothing while one runs") << 1
                                                << std::vector<Step>{{0, S::Now, false},
                                                                     {0, S::Start, true},
                                                                     {0, S::Now, false},
                                                                     {600, S::Change, false},
                                                                     {900, S::Nothing, false}};
    }
    // due() is checked before each event is applied. The message names the step's second, so a
    // failure shows which step of the row broke.
    void schedule() {
        QFETCH(int, everyMinutes);
        QFETCH(std::vector<Step>, steps);
        SyncSchedule s;
        s.setEveryMinutes(everyMinutes);
        for (const Step& step : steps) {
            const QDateTime at = T0.addSecs(step.Second);
            QVERIFY2(s.due(at) == step.Due, qPrintable(QString("at second %1").arg(step.Second)));
            switch (step.What) {
            case Step::Start:
                s.started(at);
                QVERIFY(s.running());
                break;
            case Step::Finish:
                s.finished();
                break;
            case Step::Change:
                s.listChanged(at);
                break;
            case Step::Now:
                s.requestNow();
                break;
            case Step::Nothing:
                break;
            }
        }
    }

    // A tie is the list's sync files; a list that is not tied has none, and untying removes them.
    void tiesAreTheSyncFiles() {
        TempApp app;
        // Two lists. The ties below address them as 1 and 2, and their sync files are named list1
        // and list2.
        app.writeDb("tree.txt", crlf({"A", "1", "list1", "none", "B", "1", "list2", "none"}));
        app.writeDb("list1", TaskBlock("one") + TaskBlock("two"));
        LoadedDatabase loaded;
        // LoadDatabase, like the tie and state calls below, returns something false on success.
        QVERIFY(!LoadDatabase(app.db, LangStrings(), loaded));
        QVERIFY(ReadListTies(app.db).empty());
        // No sync folder exists until the first tie.
        QVERIFY(!QDir(app.paths.SyncDir).exists());

        const QUrl first("http://127.0.0.1:1/alice/first/"), second("http://127.0.0.1:1/alice/second/");
        // Tying list 1 writes its two sync files into SyncDir. List 2 stays without files and
        // ListSyncs reports false for it.
        QVERIFY(!TieList(app.db, 1, first));
        QCOMPARE(ReadListTies(app.db), std::vector<ListTie>({{1, first}}));
        QVERIFY(ListSyncs(app.paths, 1));
        QVERIFY(!ListSyncs(app.paths, 2));
        QCOMPARE(QDir(app.paths.SyncDir).entryList(QDir::Files), QStringList({"list1.state", "list1.uids"}));

        // What the last sync agreed with the first collection means nothing for another one.
        SyncState state{first.toString(), "token-7", {{"u1", "a.ics", "\"e1\"", "BEGIN:VCALENDAR", {}}}};
        QVERIFY(!WriteSyncState(app.paths, 1, state));
        // Tying again to the same collection keeps the stored sync token.
        QVERIFY(!TieList(app.db, 1, first));
        QVERIFY(!ReadSyncState(app.paths, 1, state));
        QCOMPARE(state.SyncToken, QString("token-7"));
        // Tying to a different collection resets the state: the new collection's address, no token
        // and no items.
        QVERIFY(!TieList(app.db, 1, second));
        QVERIFY(!ReadSyncState(app.paths, 1, state));
        QCOMPARE(state, (SyncState{second.toString(), {}, {}}));

        QVERIFY(!TieList(app.db, 2, first));
        // ReadListTies returns the ties ordered by list number.
        QCOMPARE(ReadListTies(app.db), std::vector<ListTie>({{1, second}, {2, first}}));
        // UntieList takes the paths, not the database. It removes list 1's files and leaves list
        // 2's.
        QVERIFY(!UntieList(app.paths, 1));
        QVERIFY(!UntieList(app.paths, 1)); // twice: nothing left to remove
        QCOMPARE(ReadListTies(app.db), std::vector<ListTie>({{2, first}}));
        QCOMPARE(QDir(app.paths.SyncDir).entryList(QDir::Files), QStringList({"list2.state", "list2.uids"}));
        // A list that no longer exists is tied to nothing; a number that names none is never tied.
        QVERIFY(!TieList(app.db, 9, first));
        // An untied or unknown list gives an empty collection address.
        QVERIFY(TiedCollection(app.db, 9).isEmpty());
    }

    // The password comes from memory, else from the store; without a store it lives for the run only.
    void passwordForTheRun_data() {
        QTest::addColumn<bool>("storePresent");
        QTest::newRow("secret store") << true;
        QTest::newRow("no secret store") << false;
    }
    void passwordForTheRun() {
        QFETCH(bool, storePresent);
        // The store is moved into SyncPasswords below. The reference `store` is used only inside
        // that block, while `passwords` holds the store.
        auto owned = std::make_unique<MemorySecretStore>();
        MemorySecretStore& store = *owned;
        store.present = storePresent;
        QHash<QString, QString> kept;
        // `got` starts as "not answered", so a callback that never runs fails the comparison
        // instead of passing as nullopt. The check relies on p.get answering before it returns.
        auto get = [](SyncPasswords& p, const QString& server, const QString& user) {
            std::optional<QString> got = QString("not answered");
            p.get(server, user, [&](std::optional<QString> pw) { got = pw; });
            return got;
        };
        {
            SyncPasswords passwords(std::move(owned));
            QCOMPARE(get(passwords, "dav.example.org", "ann"), std::nullopt);
            // Starts as the opposite of the expected result, so the comparison also proves the
            // callback ran.
            bool stored = !storePresent;
            passwords.set("dav.example.org", "ann", "pw one", [&](bool s) { stored = s; });
            QCOMPARE(stored, storePresent);
            // The store's read count so far, compared after the next lookup to show it was
            // answered from memory.
            const int reads = store.reads;
            // The same account however the address was typed; another user is another secret.
            QCOMPARE(get(passwords, "https://dav.example.org/", "ann"), std::optional<QString>("pw one"));
            QCOMPARE(store.reads, reads); // from memory
            QCOMPARE(get(passwords, "dav.example.org", "bob"), std::nullopt);
            // Only ann's password reaches the store, and only when one is present. The lookup for
            // bob stored nothing.
            QCOMPARE(store.secrets.size(), storePresent ? 1 : 0);
            // forget clears the password from memory and from the store alike.
            passwords.forget("dav.example.org", "ann");
            QCOMPARE(get(passwords, "dav.example.org", "ann"), std::nullopt);
            QVERIFY(store.secrets.isEmpty());
            passwords.set("dav.example.org", "ann", "pw two", [](bool) {});
            kept = store.secrets; // the store goes with the run
        }
        // The next run: only the store remembers.
        auto again = std::make_unique<MemorySecretStore>();
        again->present = storePresent;
        again->secrets = kept;
        // A fresh SyncPasswords starts with nothing in memory. The password returns only if the
        // store kept it.
        SyncPasswords next(std::move(again));
        QCOMPARE(get(next, "dav.example.org", "ann"),
                 storePresent ? std::optional<QString>("pw two") : std::nullopt);
    }

    // The account in settings.ini: kept and read back, a broken interval read sensibly.
    void accountSettings_data() {
        QTest::addColumn<QString>("every");
        QTest::addColumn<int>("expected");
        // A missing interval falls back to 15 minutes.
        QTest::newRow("missing") << QString() << 15;
        QTest::newRow("zero") << "0" << 0;
        // Fractions are rounded: 7.5 becomes 8.
        QTest::newRow("rounded") << "7.5" << 8;
        QTest::newRow("negative") << "-3" << 0;
        // Values above the maximum are clamped to MaxSyncEveryMinutes. Negative numbers and text
        // read as 0.
        QTest::newRow("too long") << "99999" << MaxSyncEveryMinutes;
        QTest::newRow("words") << "often" << 0;
    }
    void accountSettings() {
        QFETCH(QString, every);
        QFETCH(int, expected);
        TempApp app;
        // The server address is saved without its surrounding spaces. The load below compares
        // against the trimmed form.
        QVERIFY(!SaveSyncAccount(app.settings, {" https://dav.example.org/ ", "ann", 30}));
        QCOMPARE(LoadSyncAccount(app.settings), (SyncAccount{"https://dav.example.org/", "ann", 30}));
        // The "missing" row has a null string and writes std::nullopt; every other row writes its
        // text as given.
        app.settings.WriteSetting("Sync", "EveryMinutes",
                                  every.isNull() ? std::nullopt : std::optional(every));
        QCOMPARE(LoadSyncAccount(app.settings).EveryMinutes, expected);
    }

    void serverAddress_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QUrl>("url");
        // Without a scheme, https is assumed, and no trailing slash is added.
        QTest::newRow("host only") << "dav.example.org" << QUrl("https://dav.example.org");
        QTest::newRow("path") << " cloud.example.org/remote.php/dav "
                              << QUrl("https://cloud.example.org/remote.php/dav");
        // An explicit http scheme, port and trailing slash are kept as typed.
        QTest::newRow("http kept") << "http://127.0.0.1:5232/" << QUrl("http://127.0.0.1:5232/");
        // Input of only spaces gives an empty QUrl.
        QTest::newRow("empty") << "  " << QUrl();
    }
    void serverAddress() {
        QFETCH(QString, typed);
        QFETCH(QUrl, url);
        QCOMPARE(SyncServerUrl(typed), url);
    }
};
DZ_TEST(TestSyncSetup)
#include "tst_syncsetup.moc"
