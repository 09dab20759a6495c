// Start at log-on through [General] RunOnStartup, with the autostart folders in a temporary directory.
#include "EnvGuard.h"
#include "TestRegistry.h"
#include "platform/Autostart.h"
#include "settings/StartAtLogon.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Each test gets its own Places: the settings file and both autostart folders sit in one temporary
// directory, and the EnvGuard puts the two XDG variables back when the test ends. The settings
// member is initialised from dir, so dir must stay declared above it.
struct Places {
    QTemporaryDir dir;
    EnvGuard env;
    SettingsFile settings{dir.filePath("settings.ini")};
    QString user, system;

    Places() {
        // Both variables are set before AutostartEntryPath is called below, so the paths it
        // returns are computed with the temporary values.
        env.set("XDG_CONFIG_HOME", dir.filePath("home-config").toUtf8());
        env.set("XDG_CONFIG_DIRS", dir.filePath("system-config").toUtf8());
        user = AutostartEntryPath(AutostartScope::CurrentUser);
        system = AutostartEntryPath(AutostartScope::AllUsers);
    }
    // A missing or unreadable file gives empty bytes, so a later contains() check fails instead of
    // stopping the test.
    static QByteArray read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The RunOnStartup value as stored, used to see what ApplyRunOnStartup and EnableAutostart
    // record back into the file.
    QString choice() const { return settings.ReadSetting("General", "RunOnStartup"); }
};
} // namespace

class StartAtLogonTest : public QObject {
    Q_OBJECT
private slots:
    // Columns: the stored value, whether the user and the system entry remain afterwards, and the
    // value recorded back. In these rows only 1 and 2 keep an entry. The absent, out-of-range and
    // text values leave no entry and are recorded as "0". "1.4" acts as 1 and is recorded as "1".
    void theSettingChoosesTheScope_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("user");
        QTest::addColumn<bool>("system");
        QTest::addColumn<QString>("recorded");
        QTest::newRow("absent") << "" << false << false << "0";
        QTest::newRow("0") << "0" << false << false << "0";
        QTest::newRow("1") << "1" << true << false << "1";
        QTest::newRow("2") << "2" << false << true << "2";
        QTest::newRow("1.4 rounds to 1") << "1.4" << true << false << "1";
        QTest::newRow("3") << "3" << false << false << "0";
        QTest::newRow("text") << "yes" << false << false << "0";
    }
    void theSettingChoosesTheScope() {
        QFETCH(QString, value);
        Places p;
        // Both entries stand beforehand: whatever the choice, at most one is left.
        QVERIFY(InstallAutostart(AutostartScope::CurrentUser, "/old/dz"));
        QVERIFY(InstallAutostart(AutostartScope::AllUsers, "/old/dz"));
        p.settings.WriteSetting("General", "RunOnStartup", value);
        // The new path holds a space, so the check below expects it quoted in the Exec line and
        // followed by the minimized argument.
        ApplyRunOnStartup(p.settings, "/new place/dz");
        QTEST(QFile::exists(p.user), "user");
        QTEST(QFile::exists(p.system), "system");
        QTEST(p.choice(), "recorded");
        // An entry that remains must carry the new path, which shows that it was rewritten rather
        // than left from the old install.
        for (const QString& path : {p.user, p.system})
            if (QFile::exists(path))
                QVERIFY(p.read(path).contains("Exec=\"/new place/dz\" minimized\n"));
    }

    // The settings window's choice places the entry by itself: the file is not consulted or touched.
    void aChoicePlacesTheEntryAlone() {
        Places p;
        p.settings.WriteSetting("General", "RunOnStartup", "1");
        // Snapshot of the settings bytes, compared at the end to prove that PlaceAutostartEntry
        // never writes them, even though the stored "1" disagrees with the placements made.
        const QByteArray before = p.read(p.settings.path());
        // Choice 2 puts the entry in the all-users folder only. Choice 0 then removes it, leaving
        // neither entry.
        PlaceAutostartEntry(2, "/a/dz");
        QVERIFY(QFile::exists(p.system) && !QFile::exists(p.user));
        PlaceAutostartEntry(0, "/a/dz");
        QVERIFY(!QFile::exists(p.system) && !QFile::exists(p.user));
        QCOMPARE(p.read(p.settings.path()), before);
    }

    // With true, EnableAutostart makes the all-users entry and records 2. With false, it makes the
    // current-user entry and records 1. Each call removes the other scope's entry, and
    // DisableAutostart removes both and records 0.
    void switchingScopesLeavesOneEntry() {
        Places p;
        EnableAutostart(p.settings, true, "/a/dz");
        QVERIFY(QFile::exists(p.system));
        QVERIFY(!QFile::exists(p.user));
        QCOMPARE(p.choice(), QString("2"));
        EnableAutostart(p.settings, false, "/a/dz");
        QVERIFY(QFile::exists(p.user));
        QVERIFY(!QFile::exists(p.system));
        QCOMPARE(p.choice(), QString("1"));
        DisableAutostart(p.settings);
        QVERIFY(!QFile::exists(p.user));
        QVERIFY(!QFile::exists(p.system));
        QCOMPARE(p.choice(), QString("0"));
    }

    void everyStartRewritesTheEntry() {
        Places p;
        p.settings.WriteSetting("General", "RunOnStartup", QStringLiteral("1"));
        ApplyRunOnStartup(p.settings, "/first/dz");
        QVERIFY(p.read(p.user).contains("Exec=\"/first/dz\" minimized"));
        // Moved, and the entry deleted by hand: both put right at the next start.
        ApplyRunOnStartup(p.settings, "/moved/dz");
        QVERIFY(p.read(p.user).contains("Exec=\"/moved/dz\" minimized"));
        QVERIFY(QFile::remove(p.user));
        ApplyRunOnStartup(p.settings, "/moved/dz");
        QVERIFY(p.read(p.user).contains("Exec=\"/moved/dz\" minimized"));
    }

    void anUnwritableFolderIsIgnored() {
        Places p;
        // A file where the autostart folder should be: nothing can be written, and nothing breaks.
        QFile blocker(p.dir.filePath("home-config"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        EnableAutostart(p.settings, false, "/a/dz");
        QVERIFY(!QFile::exists(p.user));
        // The choice is still recorded as 1 although no entry could be written.
        QCOMPARE(p.choice(), QString("1"));
        // InstallAutostart reports the failed write by returning false.
        QVERIFY(!InstallAutostart(AutostartScope::CurrentUser, "/a/dz"));
    }

    // A program in a folder whose path holds "%" or "\\" starts through a link of a plain name: the
    // Exec key's program, once its escapes are undone, holds neither and leads to the executable.
    void aPathThatReadersCannotFindGetsALauncher_data() {
        QTest::addColumn<QString>("folder");
        QTest::newRow("percent") << "100% done";
        QTest::newRow("backslash") << "back\\slash";
        QTest::newRow("plain") << "plain";
    }
    void aPathThatReadersCannotFindGetsALauncher() {
        QFETCH(QString, folder);
        Places p;
        // The executable is an empty file in a folder named after the row, so that folder's
        // characters end up in its path.
        const QString exe = p.dir.filePath(folder + "/devuzud-irir");
        QVERIFY(QDir().mkpath(QFileInfo(exe).path()));
        QFile(exe).open(QIODevice::WriteOnly);
        for (AutostartScope scope : {AutostartScope::CurrentUser, AutostartScope::AllUsers}) {
            QVERIFY(InstallAutostart(scope, exe));
            const QByteArray entry = p.read(AutostartEntryPath(scope));
            // indexOf gives -1 when the prefix is missing, which makes start 5. The check below of
            // start >= 6 catches that case as well as a missing tail.
            const qsizetype start = entry.indexOf("Exec=\"") + 6, end = entry.indexOf("\" minimized\n");
            QVERIFY(start >= 6 && end > start);
            const QString program = QString::fromUtf8(entry.mid(start, end - start));
            QVERIFY2(!program.contains('%') && !program.contains('\\'), qPrintable(program));
            // Equal canonical paths mean the program written in Exec leads to the executable,
            // whether directly or through a link.
            QCOMPARE(QFileInfo(program).canonicalFilePath(), QFileInfo(exe).canonicalFilePath());
            // Only the plain folder's executable is written as is. The other two rows get a
            // different path that leads to the executable.
            QCOMPARE(program == exe, folder == "plain");
            QVERIFY(RemoveAutostart(scope));
            // After RemoveAutostart the Exec program is no longer a symbolic link, so a launcher
            // link made for the entry goes away with it.
            QVERIFY(!QFileInfo(program).isSymLink());
        }
    }
};

DZ_TEST(StartAtLogonTest)
#include "tst_startatlogon.moc"
