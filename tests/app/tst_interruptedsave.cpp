// The question about a save that was cut short, asked at the next start, and what each answer does.
#include "Builders.h"
#include "TestRegistry.h"
#include "app/StartupFrame.h"
#include "base/TextFile.h"
#include "localisation/LangIds.h"
#include "model/ListOperations.h"
#include "model/modFailSafe.h"
#include "model/modTaskLists.h"
#include "model/modTasks.h"
#include "model/modTree.h"
#include "ui/SaveFailures.h"
#include <QRandomGenerator>
#include <QTest>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// Stands in for a crash half-way through writing: part of the file is on disk, and no end.
MaybeFailure cutShort(const QString& path, const QByteArray& bytes) {
    // Opening for writing empties the file before half of the new bytes go in, so what stays at
    // the path is neither the old list nor the new one: for 10 bytes, only the first 5 land.
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes.left(bytes.size() / 2));
    // The failure is returned whether or not the open and the write worked, so every save routed
    // through this writer reports one.
    return Failure{57, "simulated crash"};
}
} // namespace

// The data rows give the answer to the restore question. Fork and SIGKILL cut real saves and moves
// at random moments, so those cases hold wherever a save stops.
class InterruptedSaveTest : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs the answer with whether list3 must come back to the bytes of its last whole
    // save.
    void cutShortSaveIsOfferedAtNextStart_data() {
        QTest::addColumn<MsgAnswer>("answer");
        QTest::addColumn<bool>("restored");
        QTest::newRow("yes restores") << MsgAnswer::Yes << true;
        QTest::newRow("no keeps the cut file") << MsgAnswer::No << false;
    }
    void cutShortSaveIsOfferedAtNextStart() {
        QFETCH(MsgAnswer, answer);
        QFETCH(bool, restored);
        TempApp app;
        // Lists is sized so that list(3) can be reached; only that list is saved here.
        app.db.Lists.resize(4);
        app.db.list(3).push_back(PlainTask("kept"));
        // This save uses the normal writer, so the bytes read next are a whole list3 that a
        // restore must bring back exactly.
        QVERIFY(!SaveTaskList(app.db, 3));
        const QByteArray before = app.readDb("list3");
        app.db.list(3).push_back(PlainTask("lost in the crash"));
        app.db.list(3).push_back(PlainTask("and this"));
        // From here every save writes only half its bytes and fails, as a crash in mid-write would
        // leave it.
        app.db.WriteFile = cutShort;
        const MaybeFailure failure = SaveTaskList(app.db, 3);
        QVERIFY(failure.has_value());
        // The failure is shown before the next start so the test also holds that it appears as an
        // error.
        ShowSaveFailure(app.messages, failure);                   // as the window that saved does
        QCOMPARE(app.messages.shown.back().icon, MsgIcon::Error); // the failure is not hidden
        const QByteArray cut = app.readDb("list3");
        // The cut file must differ from the whole one, or the later comparison could not tell a
        // restore from none.
        QVERIFY(cut != before);

        // Both texts are set so the question can be compared whole; the name of the failed file is
        // appended in parentheses.
        LangStrings lang;
        lang.set(Str::RestoreQuestion, "Restore from the safety copy?");
        lang.set(Str::NoSafetyCopy, "No safety copy.");
        ScriptedMessages next;
        // One scripted answer is enough: exactly one message, the question, is expected.
        next.answers.push_back(answer);
        AskRestoreInterruptedSave(app.paths, app.settings, next, lang);
        QCOMPARE(next.shown.size(), size_t(1));
        QCOMPARE(next.shown[0].text, QString("Restore from the safety copy? (list3)"));
        QCOMPARE(next.shown[0].icon, MsgIcon::Warning);
        QCOMPARE(next.shown[0].buttons, MsgButtons::YesNo);
        // Yes puts back the bytes of the last whole save; No leaves the half-written file in
        // place.
        QCOMPARE(app.readDb("list3"), restored ? before : cut);
        // Either way the copy is gone and the mark cleared.
        QVERIFY(!QFile::exists(app.paths.FailSafeDir + "list3"));
        QCOMPARE(app.settings.ReadSetting("FailSafe", "Failed"), QString("0"));
        // A second start with no scripted answers must show nothing, since the first call cleared
        // the mark.
        ScriptedMessages third;
        AskRestoreInterruptedSave(app.paths, app.settings, third, lang);
        QVERIFY(third.shown.empty());
    }

    // With no earlier whole save of list1, the cut save leaves nothing to offer, and the next
    // start must show no message at all.
    void firstSaveCutShortAsksNothing() {
        TempApp app;
        app.db.Lists.resize(2);
        app.db.list(1).push_back(PlainTask("new"));
        app.db.WriteFile = cutShort;
        QVERIFY(SaveTaskList(app.db, 1).has_value());
        ScriptedMessages next;
        AskRestoreInterruptedSave(app.paths, app.settings, next, LangStrings());
        QVERIFY(next.shown.empty());
    }

    // The mark is written by hand naming list3, but no safety copy exists. The second message must
    // be the NoSafetyCopy text as an error, and the mark is cleared even though nothing was
    // restored.
    void missingCopyReportsTheRestoreFailed() {
        TempApp app;
        app.settings.WriteSetting("FailSafe", "Failed", QStringLiteral("1"));
        app.settings.WriteSetting("FailSafe", "FailedFile", QStringLiteral("list3"));
        LangStrings lang;
        lang.set(Str::NoSafetyCopy, "The safety copy is gone.");
        ScriptedMessages next;
        AskRestoreInterruptedSave(app.paths, app.settings, next, lang);
        QCOMPARE(next.shown.size(), size_t(2));
        QCOMPARE(next.shown[1].text, QString("The safety copy is gone."));
        QCOMPARE(next.shown[1].icon, MsgIcon::Error);
        QCOMPARE(app.settings.ReadSetting("FailSafe", "Failed"), QString("0"));
    }

    // FailedFile names a path that climbs out of the safety-copy folder, and a file is placed
    // where that name leads. The call must not touch the file in the data folder, yet still clear
    // the mark.
    void handEditedMarkNeverLeavesTheDataFolders() {
        TempApp app;
        app.write(app.paths.AppDir + "precious", "keep me");
        app.settings.WriteSetting("FailSafe", "Failed", QStringLiteral("1"));
        app.settings.WriteSetting("FailSafe", "FailedFile", QStringLiteral("../precious"));
        // The folder is created so that the ".." in the written path goes through a real
        // directory.
        QDir().mkpath(app.paths.FailSafeDir);
        app.write(app.paths.FailSafeDir + "../precious", "keep me");
        ScriptedMessages next;
        AskRestoreInterruptedSave(app.paths, app.settings, next, LangStrings());
        QCOMPARE(app.read(app.paths.AppDir + "precious"), QByteArray("keep me"));
        QCOMPARE(app.settings.ReadSetting("FailSafe", "Failed"), QString("0"));
    }

    // A save killed at any moment leaves either no mark or a mark that names a copy that exists: the
    // next start never asks about "()" and never says that a restore failed.
    void killedSavesLeaveATrueMark() {
        TempApp app;
        app.db.Lists.resize(2);
        // Three hundred long tasks make a save slow enough for a random kill to land in the middle
        // of it.
        for (int i = 0; i < 300; ++i)
            app.db.list(1).push_back(
                PlainTask(QStringLiteral("task %1 of a list long enough to take a moment").arg(i)));
        // A whole save first, so every later round has a list1 of 300 tasks to compare against.
        QVERIFY(!SaveTaskList(app.db, 1));
        LangStrings lang;
        lang.set(Str::RestoreQuestion, "Restore?");
        lang.set(Str::NoSafetyCopy, "Restore failed.");
        int marked = 0;
        // Each round forks a child that saves list1 without end, flipping the first task's Done so
        // every save writes different bytes, then kills it after 2 to 40 ms.
        for (int round = 0; round < 40; ++round) {
            // The child holds its own copy of app and never returns from the loop; only SIGKILL
            // ends it.
            const pid_t child = ::fork();
            QVERIFY(child >= 0);
            if (child == 0) {
                for (;;) {
                    app.db.list(1)[0].Done = !app.db.list(1)[0].Done;
                    SaveTaskList(app.db, 1);
                }
            }
            ::usleep(useconds_t(QRandomGenerator::global()->bounded(2000, 40000)));
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
            // A mark left by the kill must name list1, and its safety copy must already be on
            // disk.
            if (app.settings.ReadSetting("FailSafe", "Failed") == "1") {
                ++marked;
                const QString name = app.settings.ReadSetting("FailSafe", "FailedFile");
                QCOMPARE(name, QString("list1"));
                QVERIFY(QFile::exists(app.paths.FailSafeDir + name));
            }
            // Any message shown must be the question as a warning; an error would be a failed
            // restore, and "()" a mark with an empty name.
            ScriptedMessages next;
            AskRestoreInterruptedSave(app.paths, app.settings, next, lang);
            for (const auto& shown : next.shown)
                QVERIFY2(shown.icon == MsgIcon::Warning && !shown.text.contains("()"),
                         qPrintable(shown.text));
            // Whatever the kill interrupted and whatever the start did, list1 must read and parse
            // with all 300 tasks.
            TaskList loaded;
            QStringList lines;
            QVERIFY(!ReadTextLines(app.paths.DatabaseDir + "list1", lines));
            QVERIFY(!ParseTaskList(lines, loaded));
            QCOMPARE(loaded.size(), size_t(300));
        }
        // The count is only reported: how many kills land while a mark is set depends on timing.
        qInfo("%d of 40 kills left a mark", marked);
    }

    // Tasks moved back and forth between two lists, killed at any moment: after the next start (which
    // asks nothing) every task stands in exactly one list, and both files are whole.
    void killedMovesLeaveOneCopy() {
        TempApp app;
        // The tree is loaded and a list named Two added, so lists 1 and 2 both exist.
        QVERIFY(!LoadTree(app.db, "One"));
        QVERIFY(!AddList(app.db, "Two", 1).Failure);
        for (int i = 0; i < 200; ++i)
            app.db.list(1).push_back(PlainTask(QStringLiteral("task %1 of the first list").arg(i)));
        // List 2 holds only the moving task, so the two files together always hold 201 tasks.
        app.db.list(2) = {PlainTask("moving")};
        // Both lists are saved whole before any child starts moving.
        QVERIFY(!SaveTaskList(app.db, 1) && !SaveTaskList(app.db, 2));
        int marked = 0;
        for (int round = 0; round < 60; ++round) {
            const pid_t child = ::fork();
            QVERIFY(child >= 0);
            if (child == 0) {
                for (;;) {
                    // The moving task to the other list and back again.
                    MoveTasks(app.db, 2, {1}, 1);
                    // The way back names list 1's last position by its size, where the first move
                    // is expected to have put the task.
                    MoveTasks(app.db, 1, {int(app.db.list(1).size())}, 2);
                }
            }
            ::usleep(useconds_t(QRandomGenerator::global()->bounded(2000, 60000)));
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
            // Marks are only counted; the next start is what must resolve them.
            if (app.settings.ReadSetting("FailSafe", "Failed") == "1")
                ++marked;
            ScriptedMessages next;
            // Even after a mark, the start must put things right without showing anything.
            AskRestoreInterruptedSave(app.paths, app.settings, next, LangStrings());
            QVERIFY2(next.shown.empty(), qPrintable(next.shown.empty() ? QString() : next.shown[0].text));
            int copies = 0;
            qsizetype tasks = 0;
            // A list whose file does not exist counts as empty, so a task lost in a move shows up
            // as zero copies.
            for (const QString name : {"list1", "list2"}) {
                TaskList loaded;
                if (app.existsDb(name)) {
                    QStringList lines;
                    QVERIFY(!ReadTextLines(app.paths.DatabaseDir + name, lines));
                    QVERIFY(!ParseTaskList(lines, loaded));
                }
                copies += int(std::count_if(loaded.begin(), loaded.end(),
                                            [](const Task& t) { return t.Text == "moving"; }));
                tasks += qsizetype(loaded.size());
            }
            // One copy and 201 tasks: the move neither lost nor duplicated the task, and no other
            // task went missing.
            QCOMPARE(copies, 1);
            QCOMPARE(tasks, qsizetype(201));
            // After the start no interrupted save may still be reported, so the next round begins
            // without a mark.
            QVERIFY(!InterruptedSave(app.settings));
        }
        qInfo("%d of 60 kills left a move's mark, put back by the next start", marked);
    }
};

DZ_TEST(InterruptedSaveTest)
#include "base/MessageSeam.h"
#include "tst_interruptedsave.moc"
