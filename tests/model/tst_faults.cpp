// Saves under real faults: a full file system (a small tmpfs filled up) and a read-only folder (a
// read-only bind mount). Both need the right to mount; without it the tests are skipped.
#include "Builders.h"
#include "Fixtures.h"
#include "TestRegistry.h"
#include "model/ListOperations.h"
#include "model/modFailSafe.h"
#include "model/modTaskLists.h"
#include "model/modTree.h"
#include "settings/SettingsChoices.h"
#include <QProcess>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <sys/mount.h>

namespace {
// A mount over a folder of the test, undone (lazily) when the test ends.
class Mount {
public:
    ~Mount() {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
    }
    bool tmpfs(const QString& path, const char* options) {
        m_path = path;
        m_mounted = ::mount("tmpfs", QFile::encodeName(path).constData(), "tmpfs", 0, options) == 0;
        m_error = m_mounted ? QString() : QString::fromLocal8Bit(std::strerror(errno));
        return m_mounted;
    }
    bool readOnly(const QString& path) {
        m_path = path;
        const QByteArray p = QFile::encodeName(path);
        m_mounted = ::mount(p.constData(), p.constData(), nullptr, MS_BIND, nullptr) == 0;
        if (m_mounted &&
            ::mount(nullptr, p.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
            m_error = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        if (!m_mounted)
            m_error = QString::fromLocal8Bit(std::strerror(errno));
        return m_mounted;
    }
    QString why() const { return QStringLiteral("mounting was refused (%1); run as root").arg(m_error); }

private:
    QString m_path;
    bool m_mounted = false;
    QString m_error;
};

// Fills the file system of `dir` to the last byte, as dd does, in files named filler*.
void fill(const QString& dir) {
    const QByteArray chunk(4096, 'f');
    for (int i = 0;; ++i) {
        QFile f(dir + QStringLiteral("filler%1").arg(i));
        if (f.exists())
            continue;
        if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        qint64 written = 0;
        while (f.write(chunk) == chunk.size())
            written += chunk.size();
        if (written == 0) // not even one more page: full
            return;
    }
}

void removeFillers(const QString& dir) {
    for (const QString& name : QDir(dir).entryList({QStringLiteral("filler*")}, QDir::Files))
        QFile::remove(dir + name);
}

// A failure as the error message states it, or "" when there is none.
QString described(const MaybeFailure& failure) {
    if (!failure)
        return QString();
    return QStringLiteral("Code: %1\r\nDescription: %2").arg(failure->Code).arg(failure->Description);
}
} // namespace

class FaultsTest : public QObject {
    Q_OBJECT
private slots:
    void fullDiskLeavesEveryFileWhole_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("roomForCopy");
        QTest::newRow("task save, disk full") << "task" << false;
        QTest::newRow("task save, room for the copy only") << "task" << true;
        QTest::newRow("list move, disk full") << "tree" << false;
        QTest::newRow("list move, room for the copy only") << "tree" << true;
        QTest::newRow("settings write, disk full") << "settings" << false;
        QTest::newRow("settings window OK, disk full") << "settings window" << false;
        QTest::newRow("list removal, disk full") << "remove" << false;
        QTest::newRow("list removal, room for the copy only") << "remove" << true;
    }
    void fullDiskLeavesEveryFileWhole() {
        QFETCH(QString, change);
        QFETCH(bool, roomForCopy);
        TempApp app;
        Mount disk;
        if (!disk.tmpfs(app.dir.path(), "size=256k"))
            QSKIP(qPrintable(disk.why()));
        QVERIFY(!CreateFolder(app.paths.DatabaseDir) && !CreateFolder(app.paths.FailSafeDir));
        for (const char* key : {"Sort", "Font", "Charset", "ExpandTree"})
            QVERIFY(app.settings.WriteSetting("General", key, QStringLiteral("2")));
        QVERIFY(!LoadTree(app.db, "First"));
        QVERIFY(!AddList(app.db, "Second", 1).Failure);
        for (int i = 0; i < 150; ++i)
            app.db.list(1).push_back(PlainTask(QStringLiteral("Task %1 with a line of text").arg(i)));
        QVERIFY(!SaveTaskList(app.db, 1));
        const QStringList files = {app.paths.DatabaseDir + "tree.txt", app.paths.DatabaseDir + "list1"};
        QList<QByteArray> before;
        for (const QString& f : files)
            before << app.read(f);
        const qsizetype settingsSize = app.read(app.paths.SettingsPath).size();
        const QString name = change == "task" ? "list1" : "tree.txt";
        const TaskList tasksBefore = app.db.list(1);

        // Room for the copy: free space of the copy's size and a little for the mark, no more.
        const QString reserve = app.paths.AppDir + "reserve";
        if (roomForCopy)
            app.write(reserve, QByteArray(app.readDb(name).size() + 8192, 'r'));
        fill(app.paths.AppDir);
        QFile::remove(reserve);

        QString error;
        if (change == "task") {
            Task big = PlainTask("One task too many");
            big.Notes = QString(100000, 'n');
            app.db.list(1).push_back(big);
            const MaybeFailure failure = SaveTaskList(app.db, 1);
            QVERIFY(failure && failure->File == name && failure->Step == SaveStep::Write);
            error = described(failure);
        } else if (change == "tree") {
            app.db.Tree.find("list2")->Name = QString(60000, 'L');
            const MaybeFailure failure = MoveListUpDown(app.db, "list2", true).Failure;
            QVERIFY(failure && failure->File == name && failure->Step == SaveStep::Write);
            error = described(failure);
        } else if (change == "remove") {
            // Deleting the list's file first would free room; tree.txt comes first, so nothing is freed
            // and nothing removed. (The list that stays has a long name, so that the new tree.txt does
            // not fit where the old one's copy did.)
            app.db.Tree.find("list2")->Name = QString(60000, 'L');
            const MaybeFailure failure = RemoveList(app.db, "list1");
            QVERIFY(failure && failure->File == name && failure->Step == SaveStep::Write);
            QVERIFY(app.db.Tree.contains("list1"));
            QCOMPARE(TaskTexts(app.db.list(1)), TaskTexts(tasksBefore));
            error = described(failure);
        } else if (change == "settings window") {
            SettingsChoices chosen;
            chosen.Font = QString(60000, 'f');
            SettingsInUse inUse;
            const StoredSettings stored = StoreSettingsChoices(app.settings, chosen, inUse, {});
            QVERIFY(stored.WriteFailure);
            error = described(stored.WriteFailure);
        } else {
            const auto failure = app.settings.Write("Export", "LastDir", QString(60000, 'd'));
            QVERIFY(failure);
            error = described(failure);
        }
        QVERIFY2(error.contains("Code: 61") && error.contains("Disk full"), qPrintable(error));
        for (int i = 0; i < files.size(); ++i)
            QVERIFY2(app.read(files[i]) == before[i], qPrintable(files[i] + " changed"));
        // The settings keep every key; only the mark may have been added.
        QVERIFY(app.read(app.paths.SettingsPath).size() >= settingsSize);
        for (const char* key : {"Sort", "Font", "Charset", "ExpandTree"})
            QCOMPARE(app.settings.ReadSetting("General", key), QString("2"));

        if (change.startsWith("settings"))
            return;
        const QByteArray old = app.readDb(name);
        QCOMPARE(app.settings.ReadSetting("FailSafe", "Failed") == "1", roomForCopy);
        if (!roomForCopy)
            return;
        QCOMPARE(app.settings.ReadSetting("FailSafe", "FailedFile"), name);
        QCOMPARE(app.read(app.paths.FailSafeDir + name), old);

        // The next start offers the copy. A restore that cannot be written keeps the copy and the mark,
        // and the question comes again once there is room.
        QCOMPARE(InterruptedSave(app.settings), std::optional<QString>(name));
        fill(app.paths.AppDir);
        const RestoreOutcome full = FinishInterruptedSave(app.paths, app.settings, name, true);
        QVERIFY2(described(full.Failure).contains("Code: 61"), qPrintable(described(full.Failure)));
        QCOMPARE(app.settings.ReadSetting("FailSafe", "Failed"), QString("1"));
        QCOMPARE(app.read(app.paths.FailSafeDir + name), old);
        QCOMPARE(app.readDb(name), old);
        removeFillers(app.paths.AppDir);
        QCOMPARE(InterruptedSave(app.settings), std::optional<QString>(name));
        const RestoreOutcome roomy = FinishInterruptedSave(app.paths, app.settings, name, true);
        QVERIFY(!roomy.Failure && !roomy.NoCopy && !roomy.MarkFailure);
        QCOMPARE(app.readDb(name), old);
        QCOMPARE(app.settings.ReadSetting("FailSafe", "Failed"), QString("0"));
        QVERIFY(!QFile::exists(app.paths.FailSafeDir + name));
    }

    // Emptying or removing a list in a folder that cannot be written is a failed save: told, and not
    // taken for done (the file stays, and so do the list and its tasks at the next start).
    void readOnlyFolder() {
        TempApp app;
        QVERIFY(!LoadTree(app.db, "First"));
        QVERIFY(!AddList(app.db, "Second", 1).Failure);
        app.db.list(1).push_back(PlainTask("kept"));
        app.db.list(2).push_back(PlainTask("also kept"));
        QVERIFY(!SaveTaskList(app.db, 1) && !SaveTaskList(app.db, 2));
        const QByteArray list1 = app.readDb("list1"), tree = app.readDb("tree.txt");
        Mount folder;
        if (!folder.readOnly(app.paths.DatabaseDir))
            QSKIP(qPrintable(folder.why()));

        app.db.list(1).clear();
        MaybeFailure failure = SaveTaskList(app.db, 1);
        QVERIFY(failure && failure->File == "list1" && failure->Step == SaveStep::Write);
        QString error = described(failure);
        QVERIFY2(error.contains("Code: 70") && error.contains("Permission denied while deleting"),
                 qPrintable(error));
        QCOMPARE(app.readDb("list1"), list1);

        failure = RemoveList(app.db, "list2");
        QVERIFY(failure && failure->File == "tree.txt" && failure->Step == SaveStep::Write);
        QVERIFY(app.db.Tree.contains("list2"));
        QCOMPARE(app.db.list(2).size(), size_t(1));
        QVERIFY(described(failure).contains("while writing"));
        QCOMPARE(app.readDb("tree.txt"), tree);
        QVERIFY(app.existsDb("list2"));

        // A write is described as a write, with its reason.
        app.db.list(2).push_back(PlainTask("new"));
        failure = SaveTaskList(app.db, 2);
        QVERIFY(failure && failure->File == "list2");
        error = described(failure);
        QVERIFY2(error.contains("Code: 70") && error.contains("Permission denied while writing") &&
                     error.contains("Read-only file system"),
                 qPrintable(error));
    }

    // An immutable tree.txt cannot be replaced: removing a list with its sub-lists then changes nothing
    // on disk and nothing in memory, and the failure says so truthfully.
    void removalUnderAnImmutableTreeChangesNothing() {
        TempApp app;
        QVERIFY(!LoadTree(app.db, "Work"));
        QVERIFY(!AddList(app.db, "Child", 1, "list1").Failure);
        for (int n : {1, 2}) {
            app.db.list(n).push_back(PlainTask(QStringLiteral("task of list %1").arg(n)));
            QVERIFY(!SaveTaskList(app.db, n));
        }
        const QString tree = app.paths.DatabaseDir + "tree.txt";
        if (QProcess::execute("chattr", {"+i", tree}) != 0)
            QSKIP("chattr +i is refused here (not root, or a file system without the flag)");
        const QByteArray treeBytes = app.readDb("tree.txt"), list1 = app.readDb("list1"),
                         list2 = app.readDb("list2");
        const MaybeFailure failure = RemoveList(app.db, "list1");
        QProcess::execute("chattr", {"-i", tree});
        QVERIFY(failure && failure->File == "tree.txt" && failure->Step == SaveStep::Write);
        QVERIFY(described(failure).contains("Code: 70"));
        QCOMPARE(app.db.Tree.preorder(), QStringList({"list1", "list2"}));
        QCOMPARE(app.db.list(2).size(), size_t(1));
        QCOMPARE(app.readDb("tree.txt"), treeBytes);
        QCOMPARE(app.readDb("list1"), list1);
        QCOMPARE(app.readDb("list2"), list2);
    }
};

DZ_TEST(FaultsTest)
#include "tst_faults.moc"
