// The start-up frame on real folders, and the single-instance hand-over between real processes.
#include "Fixtures.h"
#include "TestRegistry.h"
#include "app/StartupFrame.h"
#include "localisation/LangIds.h"
#include "settings/WindowSettings.h"
#include <QProcess>
#include <QTest>
#include <algorithm>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
// The program runs from its own folder, which is its data folder: give each test a copy of it.
QString installCopy(const QTemporaryDir& dir) {
    // The executable and the englishlite pack are copied into the temporary folder, which the
    // program then uses as its data folder.
    const QString exe = dir.filePath("devuzud-irir");
    QFile::copy(DZ_APP_EXE, exe);
    QDir().mkpath(dir.filePath("lang"));
    QFile::copy(DZ_SOURCE_DIR "/lang/englishlite.lng", dir.filePath("lang/englishlite.lng"));
    return exe;
}

// Returns true once the started copy holds the lock, judged by tasktypes.txt appearing while the
// process is still running.
bool startAndWaitUntilLoaded(QProcess& p, const QString& exe) {
    // The task types file is written after the lock is taken: once it is there, the lock is held.
    const QString types = QFileInfo(exe).absolutePath() + "/database/tasktypes.txt";
    // The file is removed first so that its appearance proves this start wrote it, not an earlier
    // one.
    QFile::remove(types);
    p.setProgram(exe);
    p.start();
    if (!p.waitForStarted(10000))
        return false;
    // Polls up to 200 times at 50 ms, so about ten seconds.
    for (int i = 0; i < 200 && !QFile::exists(types); ++i)
        QTest::qWait(50);
    // A process that wrote the file and then exited holds no lock, so it must still be running.
    return QFile::exists(types) && p.state() == QProcess::Running;
}
} // namespace

class StartupTest : public QObject {
    Q_OBJECT
private slots:
    // The rows show the word matched without regard to case, with or without a leading slash,
    // anywhere among the arguments; blanks or a different word do not count.
    void commandLine_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("hidden");
        QTest::newRow("none") << QStringList{} << false;
        QTest::newRow("blanks") << QStringList{"  "} << false;
        QTest::newRow("capitals") << QStringList{"MINIMIZED"} << true;
        QTest::newRow("slash") << QStringList{"/minimized"} << true;
        QTest::newRow("among others") << QStringList{"-x", "start", "Minimized", "y"} << true;
        QTest::newRow("other word") << QStringList{"minimize"} << false;
    }
    void commandLine() {
        QFETCH(QStringList, args);
        QTEST(CommandLineSaysMinimized(args), "hidden");
    }

    // Values that are not a usable column, including "7", "5", negative numbers, text and empty,
    // all give column 1. The halves show rounding to the even neighbour: 2.5 gives 2 and 3.5 gives
    // 4.
    void sortColumn_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("column");
        for (const char* v : {"0", "5", "-1", "text", "", "7"})
            QTest::newRow(v) << v << 1;
        QTest::newRow("2.5") << "2.5" << 2;
        QTest::newRow("3.5") << "3.5" << 4;
        QTest::newRow("4") << "4" << 4;
    }
    void sortColumn() {
        QFETCH(QString, value);
        QTEST(SortColumnFromSetting(value), "column");
    }

    // Only the language pack is present. A first start must create folders, settings, tree and
    // task types and choose its defaults without showing any message.
    void firstStartCreatesEverything() {
        QTemporaryDir dir;
        QDir().mkpath(dir.filePath("lang"));
        QFile::copy(DZ_SOURCE_DIR "/lang/englishlite.lng", dir.filePath("lang/englishlite.lng"));
        ScriptedMessages messages;
        // The fixed clock's date is the value LastRefreshDate must take.
        FixedClock clock(QDateTime(QDate(2026, 12, 12), QTime(10, 0)));
        AppState app(Paths::fromAppDir(dir.path()));
        WindowState windows;
        std::unique_ptr<SingleInstance> instance;
        QCOMPARE(RunStartupFrame(app, windows, messages, clock, instance), StartOutcome::Running);
        QVERIFY(messages.shown.empty()); // no interrupted-save question on a first start
        QVERIFY(QFileInfo(app.paths.DatabaseDir).isDir());
        QVERIFY(QFileInfo(app.paths.FailSafeDir).isDir());
        QVERIFY(QFile::exists(app.paths.SettingsPath));
        QVERIFY(QFile::exists(app.paths.DatabaseDir + "tree.txt"));
        QCOMPARE(app.db.TaskTypes.size(), 3);
        QVERIFY(!app.lang(Str::DefaultListName).isEmpty());
        QCOMPARE(app.db.Tree.find("list1")->Name, app.lang(Str::DefaultListName));
        QCOMPARE(app.loaded.ListToShow, 1);
        QCOMPARE(app.view.SortColumn, 1);
        QVERIFY(app.view.SortAscending);
        QVERIFY(app.view.UnfinishedFirst);
        QCOMPARE(app.LastRefreshDate, QDate(2026, 12, 12));
    }

    void damagedDatabaseIsReportedAndNothingWritten() {
        QTemporaryDir dir;
        const Paths paths = Paths::fromAppDir(dir.path());
        QDir().mkpath(paths.DatabaseDir);
        QFile f(paths.DatabaseDir + "tree.txt");
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The tree file gets content the start must judge damaged.
        f.write("A\r\n1\r\nlist2\r\nlist1\r\n");
        f.close();
        ScriptedMessages messages;
        FixedClock clock;
        AppState app(paths);
        // The support address set here must appear in the damaged-database message.
        app.settings.WriteSetting("General", "SupportEmail", QStringLiteral("help@example.org"));
        WindowState windows;
        std::unique_ptr<SingleInstance> instance;
        QCOMPARE(RunStartupFrame(app, windows, messages, clock, instance), StartOutcome::Damaged);
        QVERIFY(!messages.shown.empty());
        QCOMPARE(messages.shown.back().title, QString("Error - Devuzud Irir"));
        QVERIFY(messages.shown.back().text.startsWith("Damaged database, please contact help@example.org"));
        // No task types file shows that the start stopped before writing any defaults.
        QVERIFY(!QFile::exists(paths.DatabaseDir + "tasktypes.txt"));
    }

    // A file where the safety-copy folder belongs is told once, as an error, before anything else, and
    // the program still starts.
    void unusableFolderIsToldFirst() {
        QTemporaryDir dir;
        const Paths paths = Paths::fromAppDir(dir.path());
        // A plain file takes the name the safety-copy folder needs, so the folder cannot be
        // created.
        QFile f(dir.filePath("failsafe"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        ScriptedMessages messages;
        FixedClock clock;
        AppState app(paths);
        WindowState windows;
        std::unique_ptr<SingleInstance> instance;
        QCOMPARE(RunStartupFrame(app, windows, messages, clock, instance), StartOutcome::Running);
        QVERIFY(!messages.shown.empty()); // saves that need the folder fail later, each told itself
        // Exactly one message about the folder, however many parts of the start depend on it.
        QCOMPARE(std::count_if(messages.shown.begin(), messages.shown.end(),
                               [](const auto& m) { return m.text.startsWith("The folder "); }),
                 1);
        QCOMPARE(messages.shown[0].title, QString("Error - Devuzud Irir"));
        QVERIFY(
            messages.shown[0].text.startsWith("The folder " + dir.filePath("failsafe") + " cannot be used"));
        // The message carries the failure code after a blank line, in CRLF layout.
        QVERIFY(messages.shown[0].text.contains("\r\n\r\nCode: 76\r\n"));
    }

    // The data may live away from the program (an installed copy); the pack never does. Without any
    // pack the defaults written to disk still carry real names.
    void packBesideTheProgramAndDefaultNames_data() {
        // With a pack, the names come from its strings; without one, the built-in English defaults
        // are written.
        QTest::addColumn<bool>("packBesideProgram");
        QTest::addColumn<QStringList>("names"); // the first list, then the three task types
        QTest::newRow("pack beside the program")
            << true << QStringList{"Pack list", "Pack one", "Pack two", "Pack three"};
        QTest::newRow("no pack at all")
            << false << QStringList{"My to-do list", "Personal", "Work", "Shopping"};
    }
    void packBesideTheProgramAndDefaultNames() {
        QFETCH(bool, packBesideProgram);
        QFETCH(QStringList, names);
        // Data and program live in separate temporary folders, so the test shows where the pack is
        // looked for.
        QTemporaryDir data, program;
        if (packBesideProgram) {
            QDir().mkpath(program.filePath("lang"));
            QFile f(program.filePath("lang/englishlite.lng"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            // A minimal pack: the section headers it needs and the four strings.
            f.write(crlf({"$$ MAIN $$", "[Captions]", "[TooltipText]", "[End]", "$$ STRINGS $$",
                          "14=" + names[0], "65=" + names[1], "66=" + names[2], "67=" + names[3]}));
        }
        ScriptedMessages messages;
        FixedClock clock;
        AppState app(Paths::fromAppDir(data.path(), program.path()));
        WindowState windows;
        std::unique_ptr<SingleInstance> instance;
        QCOMPARE(RunStartupFrame(app, windows, messages, clock, instance), StartOutcome::Running);
        // A missing pack produces at least one message; a present one produces none.
        QCOMPARE(messages.shown.empty(), packBesideProgram); // a missing pack is reported
        // No lang folder may be created in the data folder.
        QVERIFY(!QFile::exists(data.filePath("lang")));
        QFile tree(app.paths.DatabaseDir + "tree.txt");
        QVERIFY(tree.open(QIODevice::ReadOnly));
        // The tree file must begin with the first list's name, and the task types file must hold
        // exactly the three type names.
        QVERIFY(tree.readAll().startsWith(crlf({names[0]})));
        QFile types(app.paths.DatabaseDir + "tasktypes.txt");
        QVERIFY(types.open(QIODevice::ReadOnly));
        QCOMPARE(types.readAll(), crlf(names.mid(1)));
    }

    // No lock can be had (here a socket stands at the lock's path, which even root cannot open): the
    // user is told and nothing is written, since another copy may be working on the same folder.
    void noLockStartsNothing() {
        QTemporaryDir dir;
        const QByteArray lockPath = QFile::encodeName(dir.filePath(".devuzud-irir.lock"));
        // Binding creates a socket entry at the lock's path, and the entry stays after the socket
        // is closed.
        const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The length must be strictly smaller, so the zeroed address keeps a terminating zero
        // after the copied path.
        QVERIFY(sock >= 0 && size_t(lockPath.size()) < sizeof address.sun_path);
        std::memcpy(address.sun_path, lockPath.constData(), size_t(lockPath.size()));
        QCOMPARE(::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        ::close(sock);
        ScriptedMessages messages;
        FixedClock clock;
        AppState app(Paths::fromAppDir(dir.path()));
        WindowState windows;
        std::unique_ptr<SingleInstance> instance;
        // The start must stop with NoLock, create no instance, and leave the socket entry as the
        // folder's only entry.
        QCOMPARE(RunStartupFrame(app, windows, messages, clock, instance), StartOutcome::NoLock);
        QVERIFY(!instance);
        QCOMPARE(messages.shown.size(), size_t(1));
        QCOMPARE(messages.shown[0].title, QString("Error - Devuzud Irir"));
        QVERIFY(messages.shown[0].text.contains(".devuzud-irir.lock"));
        QCOMPARE(
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden),
            QStringList{".devuzud-irir.lock"});
    }

    // A first copy runs until it holds the lock. A second must hand over through the marker file
    // and exit with code 0.
    void secondInstanceHandsOverThroughTheMarker() {
        QTemporaryDir dir;
        const QString exe = installCopy(dir);
        const QString marker = dir.filePath("LACrestoreAR$");
        QProcess first;
        QVERIFY(startAndWaitUntilLoaded(first, exe));

        QProcess second;
        // The second copy is expected to finish on its own after the hand-over, so the test waits
        // for it.
        second.start(exe, {});
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(second.exitCode(), 0);
        QFile m(marker);
        QVERIFY(m.open(QIODevice::ReadOnly));
        // The marker holds its own name and a CRLF.
        QCOMPARE(m.readAll(), QByteArray("LACrestoreAR$\r\n"));
        m.close();

        // A marker already waiting is left as it is.
        QVERIFY(m.open(QIODevice::WriteOnly));
        m.write("waiting");
        m.close();
        QProcess third;
        third.start(exe, {});
        QVERIFY(third.waitForFinished(10000));
        QVERIFY(m.open(QIODevice::ReadOnly));
        QCOMPARE(m.readAll(), QByteArray("waiting"));
        m.close();

        // A killed first instance never blocks the next start.
        first.kill();
        // The killed first copy is waited for before the next start, so its process is gone.
        QVERIFY(first.waitForFinished(10000));
        // The marker is removed so that its absence at the end shows the next start wrote none.
        QFile::remove(marker);
        QProcess next;
        QVERIFY(startAndWaitUntilLoaded(next, exe));
        next.kill();
        next.waitForFinished(10000);
        // As the only running copy, the next start holds the lock itself and leaves no marker.
        QVERIFY(!QFile::exists(marker));
    }
};

DZ_TEST(StartupTest)
#include "tst_startup.moc"
