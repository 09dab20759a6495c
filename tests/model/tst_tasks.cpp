// Moving tasks to another list and removing several tasks, on real files.
#include "Builders.h"
#include "TestRegistry.h"
#include "model/modFailSafe.h"
#include "model/modTasks.h"
#include <QTest>
#include <thread>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {
// Bytes handed out by the heap, where the allocator tells.
std::size_t heapInUse() {
#ifdef __GLIBC__
    return mallinfo2().uordblks;
#else
    return 0;
#endif
}

// Texts of every length modulo the arena's 4-byte steps, one that is not ASCII, enough to fill several
// of its pieces, and texts too large to share one.
QList<QByteArray> arenaSample() {
    QList<QByteArray> texts;
    for (int n = 1; n <= 9; ++n)
        texts.append(QByteArray(n, char('a' + n)));
    texts.append("Caf\xC3\xA9 \xE2\x82\xAC");
    for (int n = 0; n < 400; ++n)
        texts.append(QByteArray::number(n).repeated(40));
    texts.append(QByteArray(64 * 1024, 'L'));
    texts.append(QByteArray(40 * 1024, 'M'));
    texts.append("after");
    return texts;
}

struct TwoLists : TempApp {
    TwoLists() {
        db.Lists.resize(3);
        db.list(1) = {PlainTask("a"), PlainTask("b"), PlainTask("c")};
        db.list(2) = {PlainTask("x")};
        for (int n : {1, 2}) {
            for (Task& t : db.list(n))
                db.assignUid(t);
            QVERIFY(!SaveTaskList(db, n));
        }
    }
};
} // namespace

class TasksTest : public QObject {
    Q_OBJECT
private slots:
    // The texts kept for the list file are shared between copies of a task until one of them changes.
    void keptTextsBelongToEachCopy() {
        Task a;
        QVERIFY(a.Kept.get().Reserved1.isEmpty());
        a.Kept.edit().Reserved1 = "r1";
        a.Kept.edit().ReminderPattern = "Mo     ";
        Task b = a;
        QVERIFY(b == a);
        b.Kept.edit().Reserved1 = "changed";
        QCOMPARE(a.Kept.get().Reserved1, QString("r1"));
        QVERIFY(!(b == a));
        // The editor's emptying keeps the pattern; a task without texts compares equal to empty ones.
        b.Kept.clearReserved();
        QVERIFY(b.Kept.get().Reserved1.isEmpty());
        QCOMPARE(b.Kept.get().ReminderPattern, QString("Mo     "));
        Task c, d;
        d.Kept.edit().Reserved2 = "";
        QVERIFY(c == d);
    }

    // A task's texts are kept as UTF-8 and must come back as the very text that was set.
    void textsComeBackAsSet_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("ASCII") << QString("Call Bob");
        QTest::newRow("non-ASCII") << QString::fromUtf8("Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x93\x85");
        QTest::newRow("begins with U+FEFF") << QString(QChar(0xFEFF)) + "x";
        QTest::newRow("a NUL inside") << QString("a") + QChar(0) + "b";
        QTest::newRow("line breaks") << QString("one\r\ntwo\n");
    }
    void textsComeBackAsSet() {
        QFETCH(QString, text);
        Task t;
        t.Text = text;
        QCOMPARE(t.Text.toString(), text);
        QCOMPARE(t.Text.isEmpty(), text.isEmpty());
        QVERIFY(t.Text == text);
        // Copies share the bytes; changing one leaves the other as it was.
        Task copy = t;
        copy.Text = QString("other");
        QCOMPARE(t.Text.toString(), text);
        QVERIFY(!(copy == t));
        copy.Text = t.Text;
        QVERIFY(copy == t);
    }

    // Texts read together share one arena: they outlive it, are copied and dropped in any order and
    // on other threads, and once its room is used up the rest are made one by one.
    void arenaTextsOutliveTheArena_data() {
        QTest::addColumn<qsizetype>("expected");
        QTest::newRow("nothing expected") << qsizetype(0);
        QTest::newRow("a little expected") << qsizetype(100);
        QTest::newRow("more than memory") << (qsizetype(1) << 60);
    }
    void arenaTextsOutliveTheArena() {
        QFETCH(qsizetype, expected);
        const QList<QByteArray> sample = arenaSample();
        const std::size_t heapBefore = heapInUse();
        std::vector<TaskText> texts, copies;
        {
            TaskTextArena arena(expected);
            for (const QByteArray& bytes : sample) {
                texts.push_back(arena.fromUtf8(bytes));
                (void)arena.fromUtf8(bytes); // gone while its piece is still being filled
            }
        }
        copies = texts;
        // Half the texts go first, the copies are dropped on two threads at once, then the rest.
        for (size_t i = 0; i < texts.size(); i += 2)
            texts[i] = TaskText("changed");
        std::vector<TaskText> other(copies.begin(), copies.begin() + qsizetype(copies.size() / 2));
        copies.erase(copies.begin(), copies.begin() + qsizetype(copies.size() / 2));
        std::thread dropper([&other] {
            for (int round = 0; round < 1000; ++round) {
                std::vector<TaskText> more = other;
            }
            other.clear();
        });
        for (int round = 0; round < 1000; ++round) {
            std::vector<TaskText> more = copies;
        }
        dropper.join();
        for (size_t i = 0; i < texts.size(); ++i)
            QCOMPARE(texts[i].utf8(), i % 2 ? QByteArrayView(sample[qsizetype(i)]) : "changed");
        for (size_t i = 0; i < copies.size(); ++i)
            QCOMPARE(copies[i].utf8(), QByteArrayView(sample[qsizetype(i + texts.size() / 2)]));
        texts.clear();
        copies.clear();
        // Every piece went back once its last text was gone.
        QVERIFY2(heapInUse() < heapBefore + 32 * 1024,
                 qPrintable(QStringLiteral("%1 bytes more in use").arg(qint64(heapInUse() - heapBefore))));
    }

    void movedTasksKeepTheirIdentityAndOrder() {
        TwoLists app;
        const quint64 c = app.db.list(1)[2].Uid;
        QVERIFY(MoveTasks(app.db, 1, {3, 1}, 2).Failures.empty());
        QCOMPARE(TaskTexts(app.db.list(1)), QStringList({"b"}));
        QCOMPARE(TaskTexts(app.db.list(2)), QStringList({"x", "c", "a"}));
        QCOMPARE(app.db.list(2)[1].Uid, c);
        QCOMPARE(app.readDb("list1"), TaskBlock("b"));
        QCOMPARE(app.readDb("list2"), TaskBlock("x") + TaskBlock("c") + TaskBlock("a"));
        // Onto their own list: to its end, saved once.
        int writes = 0;
        app.db.WriteFile = [&](const QString& path, const QByteArray& bytes) {
            ++writes;
            return WriteFileAtomically(path, bytes);
        };
        QVERIFY(MoveTasks(app.db, 2, {1}, 2).Failures.empty());
        QCOMPARE(TaskTexts(app.db.list(2)), QStringList({"c", "a", "x"}));
        QCOMPARE(writes, 1);
    }

    // The target is written first; a source that cannot be written puts the target back at once, so
    // that both files, and the memory, are as they were, and no mark is left.
    void aFailedSourcePutsTheTargetBack() {
        TwoLists app;
        const QByteArray source = app.readDb("list1"), target = app.readDb("list2");
        QStringList order;
        app.db.WriteFile = [&](const QString& path, const QByteArray& bytes) -> MaybeFailure {
            order << QFileInfo(path).fileName();
            if (order.size() == 2)
                return Failure{61, "Disk full while writing " + path};
            return WriteFileAtomically(path, bytes);
        };
        const std::vector<Failure> failures = MoveTasks(app.db, 1, {2}, 2).Failures;
        QCOMPARE(order.mid(0, 2), QStringList({"list2", "list1"}));
        QCOMPARE(failures.size(), size_t(1));
        QCOMPARE(failures[0].File, QString("list1"));
        QCOMPARE(app.readDb("list1"), source);
        QCOMPARE(app.readDb("list2"), target);
        QCOMPARE(TaskTexts(app.db.list(1)), QStringList({"a", "b", "c"}));
        QCOMPARE(TaskTexts(app.db.list(2)), QStringList({"x"}));
        QVERIFY(!InterruptedSave(app.settings));
    }

    void removingSeveralTasksSkipsNumbersThatNameNone() {
        TwoLists app;
        QVERIFY(RemoveTasks(app.db, 1, {1, 3, 9, 0, 3}).Failures.empty());
        QCOMPARE(TaskTexts(app.db.list(1)), QStringList({"b"}));
        QCOMPARE(app.readDb("list1"), TaskBlock("b"));
        // The last task gone: the file goes too.
        QVERIFY(RemoveTasks(app.db, 1, {1}).Failures.empty());
        QVERIFY(!app.existsDb("list1"));
    }

    // Numbers from keys, files and windows opened earlier reach the database; none may index past it.
    void listAndTaskNumbersOutOfRangeNameNothing_data() {
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("task");
        QTest::addColumn<QString>("found"); // the task's text; empty: none
        QTest::newRow("first") << 1 << 1 << "a";
        QTest::newRow("last of the last list") << 2 << 1 << "x";
        QTest::newRow("past the last task") << 2 << 2 << "";
        QTest::newRow("task 0") << 1 << 0 << "";
        QTest::newRow("negative task") << 1 << -1 << "";
        QTest::newRow("slot 0") << 0 << 1 << "";
        QTest::newRow("negative list") << -1 << 1 << "";
        QTest::newRow("past the last list") << 3 << 1 << "";
    }
    void listAndTaskNumbersOutOfRangeNameNothing() {
        QFETCH(int, list);
        QFETCH(int, task);
        QFETCH(QString, found);
        TwoLists app;
        const Task* t = app.db.findTask(list, task);
        QCOMPARE(t ? t->Text.toString() : QString(), found);
        QCOMPARE(app.db.findList(list) != nullptr, list == 1 || list == 2);
    }
};

DZ_TEST(TasksTest)
#include "tst_tasks.moc"
