// Tasks as iCalendar VTODOs both ways, the .ics file of a list and the import of one, on real files.
#include "Builders.h"
#include "Fixtures.h"
#include "TestRegistry.h"
#include "localisation/LangIds.h"
#include "model/ListOperations.h"
#include "model/modTaskLists.h"
#include "sync/CalendarObject.h"
#include "sync/ICalendarFile.h"
#include "sync/TodoMapping.h"
#include <QTest>

Q_DECLARE_METATYPE(Task)

namespace {
// An hour east of UTC all year, so that reminder times show the conversion to UTC.
const QTimeZone kZone(3600);
// 09:30 an hour east of UTC is 08:30 UTC, which is why the expected DTSTAMP and COMPLETED lines
// end in T083000Z.
const QDateTime kNow(QDate(2026, 3, 10), QTime(9, 30), kZone);

// Wraps a body in a calendar of another program; the body must end in CRLF itself, since
// END:VCALENDAR is appended right after it.
QByteArray Calendar(const QByteArray& body) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Elsewhere//EN\r\n" + body + "END:VCALENDAR\r\n";
}

// The task as it comes back from a file: the run-time identity is not part of it.
Task Comparable(Task t) {
    // Import and parsing give tasks a fresh Uid, so it is cleared on both sides and QCOMPARE looks
    // only at what a file can carry.
    t.Uid = 0;
    return t;
}

// Parses one VTODO text; the caller frees the calendar.
icalcomponent* ParseTodo(const QByteArray& calendar, icalcomponent** todo) {
    icalcomponent* root = icalparser_parse_string(calendar.constData());
    *todo = root ? icalcomponent_get_first_component(root, ICAL_VTODO_COMPONENT) : nullptr;
    return root;
}

// A content line folded as RFC 5545 asks: 75 octets, then a line break and a space; never inside a
// UTF-8 character.
QByteArray Folded(const QByteArray& line) {
    QByteArray out;
    qsizetype start = 0;
    // The first piece may take 75 octets and each later one 74, because its leading space counts.
    // For a 200-octet ASCII line the pieces are 75, 74 and 51 octets, each followed by CRLF, the
    // last two led by a space.
    for (qsizetype room = 75; line.size() - start > room; room = 74) {
        qsizetype cut = start + room;
        // UTF-8 continuation bytes have the top bits 10; stepping back puts the cut on a lead
        // byte, so a character is never split. The loop condition keeps cut inside the line.
        while ((quint8(line[cut]) & 0xC0) == 0x80)
            --cut;
        out += line.mid(start, cut - start) + "\r\n ";
        start = cut;
    }
    // A line of 75 octets or less passes through whole, with only CRLF added.
    return out + line.mid(start) + "\r\n";
}

QByteArray TextOf(icalcomponent* c) {
    // The _r variant returns a buffer the caller owns: it is copied into the QByteArray and then
    // freed with libical's own call.
    char* text = icalcomponent_as_ical_string_r(c);
    const QByteArray bytes(text);
    icalmemory_free_buffer(text);
    return bytes;
}
} // namespace

// Each slot either maps tasks and VTODO text in memory or goes through files in a TempApp folder;
// the expected output is written as whole content lines.
class TestICalendar : public QObject {
    Q_OBJECT
private slots:
    // Every mapped field is written as its property and read back as it was.
    void everyFieldBothWays_data() {
        QTest::addColumn<Task>("task");
        QTest::addColumn<QByteArrayList>("lines");
        // CRLF, comma and semicolon must come out as the escaped \n, \, and \; of the DESCRIPTION
        // line.
        Task notes = PlainTask("Call Bob");
        notes.Notes = "first line\r\nsecond, with; marks";
        Task due = PlainTask("Pay rent");
        due.HasDueDate = true;
        due.DueYear = 2026, due.DueMonth = 12, due.DueDay = 1;
        Task typed = PlainTask("Buy milk");
        typed.TaskType = "Errand";
        Task highest = PlainTask("Fire"), lowest = PlainTask("Dust");
        highest.Priority = 5, lowest.Priority = 1;
        // A plain task is medium, and medium is written as PRIORITY:5.
        QTest::newRow("text, medium")
            << PlainTask("Buy milk")
            << QByteArrayList{"SUMMARY:Buy milk", "PRIORITY:5", "STATUS:NEEDS-ACTION"};
        QTest::newRow("notes") << notes << QByteArrayList{"DESCRIPTION:first line\\nsecond\\, with\\; marks"};
        // A done task is stamped COMPLETED at kNow in UTC.
        QTest::newRow("done") << PlainTask("Old", true)
                              << QByteArrayList{"STATUS:COMPLETED", "PERCENT-COMPLETE:100",
                                                "COMPLETED:20260310T083000Z"};
        // The scales run opposite ways: task priority 5 becomes PRIORITY 1, task priority 1
        // becomes PRIORITY 9.
        QTest::newRow("highest") << highest << QByteArrayList{"PRIORITY:1"};
        QTest::newRow("lowest") << lowest << QByteArrayList{"PRIORITY:9"};
        QTest::newRow("due date") << due << QByteArrayList{"DUE;VALUE=DATE:20261201"};
        QTest::newRow("type") << typed << QByteArrayList{"CATEGORIES:Errand"};
        // The reminder is written in UTC, an hour earlier and with its seconds kept: 08:00:05
        // becomes 07:00:05Z.
        QTest::newRow("once") << OnceTask("Dentist", QDateTime(QDate(2026, 3, 11), QTime(8, 0, 5)))
                              << QByteArrayList{"BEGIN:VALARM", "TRIGGER;VALUE=DATE-TIME:20260311T070005Z",
                                                "ACTION:DISPLAY"};
        // A daily reminder has no VALARM form here; it goes into its own X- property as hhmmss.
        QTest::newRow("daily") << DailyTask("Pills", 7, 30)
                               << QByteArrayList{"X-DEVUZUD-DAILY-REMINDER:073000"};
    }
    void everyFieldBothWays() {
        QFETCH(Task, task);
        QFETCH(QByteArrayList, lines);
        const QByteArray ics = ICalendarOfList("Home", {task}, kNow, kZone);
        // Matching with CRLF on both sides requires a whole content line, not the start of a
        // longer one.
        for (const QByteArray& line : lines)
            QVERIFY2(ics.contains("\r\n" + line + "\r\n"), line + " missing in\n" + ics);
        // The UID value is generated, so only its presence is checked.
        QVERIFY(ics.contains("\r\nUID:"));
        QVERIFY(ics.contains("\r\nDTSTAMP:20260310T083000Z\r\n"));
        const ICalendarTasks read = ReadICalendar(ics, kZone);
        QVERIFY(!read.Damaged);
        QCOMPARE(read.Unreadable, QStringList());
        QCOMPARE(read.Tasks.size(), size_t(1));
        QCOMPARE(Comparable(read.Tasks[0]), Comparable(task));
    }

    // PRIORITY 1..9 to the nearest of the five steps; a tie goes away from medium.
    void priorityRead_data() {
        QTest::addColumn<int>("todo");
        QTest::addColumn<int>("task");
        // Indexed by PRIORITY value. 2 lies between 1 (step 5) and 3 (step 4) and goes to 5, away
        // from medium; 0, 10 and, below, -1 read as medium 3.
        const int expected[] = {3, 5, 5, 4, 4, 3, 2, 2, 1, 1, 3};
        for (int p = 0; p <= 10; ++p)
            QTest::addRow("%d", p) << p << expected[p];
        QTest::newRow("negative") << -1 << 3;
    }
    void priorityRead() {
        QFETCH(int, todo);
        QFETCH(int, task);
        QCOMPARE(TaskPriorityOf(todo), task);
        // Only the odd values 1, 3, 5, 7 and 9 are images of the five steps, so only they are
        // checked the other way.
        if (task >= 1 && todo % 2 == 1)
            QCOMPARE(TodoPriorityOf(task), todo);
    }

    // What another program stored and we do not map survives reading and writing the task back, also
    // after the task was edited here.
    void foreignTodoKeepsWhatWeDoNotMap() {
        const QByteArray ics = Calendar("BEGIN:VTODO\r\nUID:abc@elsewhere\r\nDTSTAMP:20260101T000000Z\r\n"
                                        "SUMMARY:Plan trip\r\nCATEGORIES:Travel,Family\r\n"
                                        "RELATED-TO:parent@elsewhere\r\nX-PHONE-COLOR:red\r\n"
                                        "STATUS:IN-PROCESS\r\nPERCENT-COMPLETE:40\r\nPRIORITY:2\r\n"
                                        "DUE:20260401T170000Z\r\nLOCATION:Office\r\n"
                                        "BEGIN:VALARM\r\nACTION:AUDIO\r\nTRIGGER:-PT15M\r\nEND:VALARM\r\n"
                                        "END:VTODO\r\n");
        icalcomponent* todo = nullptr;
        icalcomponent* root = ParseTodo(ics, &todo);
        QVERIFY(todo);
        // CATEGORIES holds two values; only the first, Travel, becomes the task type.
        std::optional<Task> task = TaskFromTodo(todo, kZone);
        QVERIFY(task);
        QCOMPARE(task->Text, QString("Plan trip"));
        QCOMPARE(task->TaskType, QString("Travel"));
        // PRIORITY:2 reads as step 5 by the table above; IN-PROCESS is not done, and a DUE of
        // 17:00Z is still 1 April in kZone.
        QCOMPARE(task->Priority, 5);
        QVERIFY(!task->Done);
        QCOMPARE(QDate(task->DueYear, task->DueMonth, task->DueDay), QDate(2026, 4, 1));

        // The task is unchanged, so even mapped values keep their original form: PRIORITY:2 is not
        // rewritten as 1, and DUE keeps its time.
        WriteTaskToTodo(todo, *task, kNow, kZone);
        const QByteArray same = TextOf(todo);
        for (const char* kept :
             {"UID:abc@elsewhere", "CATEGORIES:Family", "RELATED-TO:parent@elsewhere", "X-PHONE-COLOR:red",
              "STATUS:IN-PROCESS", "PERCENT-COMPLETE:40", "PRIORITY:2", "DUE:20260401T170000Z",
              "LOCATION:Office", "TRIGGER:-PT15M", "ACTION:AUDIO"})
            QVERIFY2(same.contains(QByteArray("\r\n") + kept + "\r\n"),
                     kept + QByteArray(" lost in\n") + same);

        task->Text = "Plan holiday";
        task->TaskType = "Leisure";
        task->Priority = 1;
        task->Done = true;
        // Now each edited field is rewritten: the first category is replaced, Family is kept, task
        // priority 1 becomes PRIORITY:9, and done sets COMPLETED with 100 percent.
        WriteTaskToTodo(todo, *task, kNow, kZone);
        const QByteArray edited = TextOf(todo);
        for (const char* line : {"SUMMARY:Plan holiday", "CATEGORIES:Leisure", "CATEGORIES:Family",
                                 "PRIORITY:9", "STATUS:COMPLETED", "PERCENT-COMPLETE:100",
                                 "X-PHONE-COLOR:red", "RELATED-TO:parent@elsewhere", "TRIGGER:-PT15M"})
            QVERIFY2(edited.contains(QByteArray("\r\n") + line + "\r\n"),
                     line + QByteArray(" missing in\n") + edited);
        QVERIFY(!edited.contains("CATEGORIES:Travel"));
        QCOMPARE(Comparable(*TaskFromTodo(todo, kZone)), Comparable(*task));
        icalcomponent_free(root);
    }

    // An object of another program written back after an edit here keeps what libical reads but
    // does not write (components it does not know, wherever they were), and keeps its categories in
    // one property (clients that read only one would lose the task), in the order they had.
    void updatedObjectKeepsWhatLibicalDropsOnWriting_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QByteArray>("categories");
        // The two CATEGORIES lines of the input come out as one, with the type first and the comma
        // inside a value escaped.
        QTest::newRow("type kept") << "Errand" << QByteArray("CATEGORIES:Errand,Paper\\,work,Travel");
        QTest::newRow("type changed") << "Leisure" << QByteArray("CATEGORIES:Leisure,Paper\\,work,Travel");
        QTest::newRow("type removed") << "" << QByteArray("CATEGORIES:Paper\\,work,Travel");
    }
    void updatedObjectKeepsWhatLibicalDropsOnWriting() {
        QFETCH(QString, type);
        QFETCH(QByteArray, categories);
        // The line runs to some 250 octets of two-byte characters, so Folded must cut it several
        // times and step back off continuation bytes.
        const QByteArray longText = "X-LONG:" + QByteArray("Ünïcödé ").repeated(20);
        // Unknown components sit at three depths: in the calendar, in the VTODO with one nested
        // further, and in the VALARM.
        const QByteArray ics = Calendar(
            "BEGIN:X-SHARED-LIST\r\nX-NAME:Home\r\nEND:X-SHARED-LIST\r\n"
            "BEGIN:VTODO\r\nUID:abc@elsewhere\r\nDTSTAMP:20260101T000000Z\r\nSUMMARY:Plan trip\r\n"
            "CATEGORIES:Errand,Paper\\,work\r\nCATEGORIES:Travel\r\n"
            "BEGIN:X-NOTE\r\nX-TEXT:kept\r\nBEGIN:X-INNER\r\nX-DEEP:1\r\nEND:X-INNER\r\nEND:X-NOTE\r\n"
            "BEGIN:VALARM\r\nACTION:AUDIO\r\nTRIGGER:-PT15M\r\n"
            "BEGIN:X-SOUND\r\n" +
            Folded(longText) + "END:X-SOUND\r\nEND:VALARM\r\nEND:VTODO\r\n");
        Task task = PlainTask("Plan holiday");
        task.TaskType = type;
        const QByteArray out = UpdatedCalendarObject(ics, task, kNow, kZone);
        // Counts every occurrence, so a second CATEGORIES line anywhere fails.
        QCOMPARE(out.count("CATEGORIES"), 1);
        QVERIFY2(out.contains("\r\n" + categories + "\r\n"), out.constData());
        // Each unknown component inside the one that held it.
        const auto inside = [&](const QByteArray& part, const QByteArray& outer) {
            // Uses the first occurrence of each string; the outer components named here appear
            // only once in the output.
            const qsizetype at = out.indexOf(part);
            return at > out.indexOf("BEGIN:" + outer) && at < out.indexOf("END:" + outer);
        };
        QVERIFY2(
            inside(
                "BEGIN:X-NOTE\r\nX-TEXT:kept\r\nBEGIN:X-INNER\r\nX-DEEP:1\r\nEND:X-INNER\r\nEND:X-NOTE\r\n",
                "VTODO") &&
                !inside("X-NOTE", "VALARM"),
            out.constData());
        QVERIFY2(inside("BEGIN:X-SOUND\r\n" + Folded(longText) + "END:X-SOUND", "VALARM"), out.constData());
        QVERIFY2(inside("BEGIN:X-SHARED-LIST\r\nX-NAME:Home\r\nEND:X-SHARED-LIST", "VCALENDAR") &&
                     !inside("X-SHARED-LIST", "VTODO"),
                 out.constData());
        // Splitting on LF leaves the CR on each line, hence 76.
        for (const QByteArray& line : out.split('\n'))
            QVERIFY2(line.size() <= 76, line.constData()); // 75 octets and the CR
        // And it reads back as the task it was written from, the unknown parts left to others.
        const ParsedObject back = ParseCalendarObject(out, kZone);
        QVERIFY(back.Todo);
        QCOMPARE(back.Todo->Text, task.Text);
        // With no type given, the first category left, Paper,work unescaped, is read back as the
        // type.
        QCOMPARE(back.Todo->TaskType, type.isEmpty() ? QString("Paper,work") : type);
    }

    // A file that is no whole calendar is refused as a whole: nothing is added, the list file stays.
    void damagedFileChangesNothing_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not a calendar") << QByteArray("Task;Priority\r\nmilk;3\r\n");
        // Seventy bytes stop partway through the calendar, before its END lines.
        QTest::newRow("cut short") << Calendar("BEGIN:VTODO\r\nSUMMARY:a\r\nEND:VTODO\r\n").left(70);
        // The explicit length keeps the bytes after the NUL, which would otherwise end the
        // literal.
        QTest::newRow("binary") << QByteArray("BEGIN:VCALENDAR\r\n\0\xff\xfe", 20);
    }
    void damagedFileChangesNothing() {
        QFETCH(QByteArray, bytes);
        TempApp a;
        const QString key = AddList(a.db, "Home", 1).Value;
        const int n = ListNumberFromKey(key);
        a.db.list(n).push_back(PlainTask("keep"));
        QVERIFY(!SaveTaskList(a.db, n));
        // The list file as saved, to show that a refused import leaves it byte for byte.
        const QByteArray before = a.readDb(ListKey(n));
        a.write(a.dir.path() + "/in.ics", bytes);
        const ICalendarTasks read = ReadICalendarFile(a.dir.path() + "/in.ics");
        QVERIFY(read.Damaged);
        QVERIFY(read.Tasks.empty());
        // An import of nothing reports no change at all, not even for list n.
        QVERIFY(ImportTasks(a.db, n, read, LangStrings()).empty());
        QCOMPARE(TaskTexts(a.db.list(n)), QStringList{"keep"});
        QCOMPARE(a.readDb(ListKey(n)), before);
    }

    // Good VTODOs are added and saved; the ones that cannot be read are named, by summary, UID or place.
    void importAddsReadableAndNamesTheRest() {
        TempApp a;
        const int n = ListNumberFromKey(AddList(a.db, "Home", 1).Value);
        // One readable task, one VTODO without a summary, an event, a VTODO with an unreadable
        // DUE, and one with a folded summary.
        a.write(a.dir.path() + "/in.ics",
                Calendar("BEGIN:VTODO\r\nUID:1\r\nSUMMARY:Water plants\r\nPRIORITY:1\r\nEND:VTODO\r\n"
                         "BEGIN:VTODO\r\nUID:no-summary@x\r\nEND:VTODO\r\n"
                         "BEGIN:VEVENT\r\nUID:2\r\nSUMMARY:A meeting, no task\r\nEND:VEVENT\r\n"
                         "BEGIN:VTODO\r\nSUMMARY:Bad due\r\nDUE:tomorrow\r\nEND:VTODO\r\n"
                         "BEGIN:VTODO\r\nSUMMARY:Line one\r\n still line one\r\nEND:VTODO\r\n"));
        const ICalendarTasks read = ReadICalendarFile(a.dir.path() + "/in.ics");
        QVERIFY(!read.Damaged);
        // Unfolding drops only the CRLF and the one leading space, so the two halves join with no
        // space between them; the event is neither task nor unreadable.
        QCOMPARE(TaskTexts(read.Tasks), QStringList({"Water plants", "Line onestill line one"}));
        // A VTODO without a summary is named by its UID.
        QCOMPARE(read.Unreadable, QStringList({"no-summary@x", "Bad due"}));
        LangStrings lang;
        lang.set(Str::ICalendarTasksAdded, "Added:");
        lang.set(Str::ICalendarTasksUnreadable, "Left out:");
        const ListChange change = ImportTasks(a.db, n, read, lang);
        QCOMPARE(change.Lists, std::vector<int>{n});
        QVERIFY(change.Failures.empty());
        // The count after the added heading, a blank line, then the unreadable heading and one
        // name per line.
        QCOMPARE(*change.Notice, QString("Added: 2\n\nLeft out:\nno-summary@x\nBad due"));
        QCOMPARE(TaskTexts(a.db.list(n)), QStringList({"Water plants", "Line onestill line one"}));
        QVERIFY(a.db.list(n)[0].Uid != 0);
        // The saved list file holds the text as a CRLF-ended line.
        QVERIFY(a.readDb(ListKey(n)).contains("Water plants\r\n"));
    }

    // A list written by us parses back whole, in order, through the file; its UIDs stay the same.
    void writtenFileReadsBack() {
        TempApp a;
        Task typed = PlainTask("Buy milk");
        typed.TaskType = "Errand";
        typed.Notes = "2 litres";
        // A task with type and notes, a done task with non-ASCII text, and one with a daily
        // reminder.
        const TaskList tasks = {typed, PlainTask(QString::fromUtf8("Crème brûlée"), true),
                                DailyTask("Pills", 21, 0)};
        const QString path = a.dir.path() + "/list.ics";
        QVERIFY(!WriteICalendarFile(path, "Home", tasks, kNow));
        const ICalendarTasks read = ReadICalendarFile(path);
        QVERIFY(!read.Damaged);
        QCOMPARE(read.Tasks.size(), tasks.size());
        for (size_t i = 0; i < tasks.size(); ++i)
            QCOMPARE(Comparable(read.Tasks[i]), Comparable(tasks[i]));
        // Written again a day later, to show the UIDs do not depend on the time of writing.
        const QByteArray again = ICalendarOfList("Home", tasks, kNow.addDays(1));
        const auto uids = [](const QByteArray& ics) {
            QByteArrayList out;
            // Splitting on LF leaves each UID line with its CR, alike on both sides of the
            // comparison.
            for (const QByteArray& line : ics.split('\n'))
                if (line.startsWith("UID:"))
                    out << line;
            return out;
        };
        QCOMPARE(uids(ReadFile(path)), uids(again));
        const QByteArrayList ids = uids(again);
        // The three tasks have three different UIDs.
        QCOMPARE(QSet<QByteArray>(ids.begin(), ids.end()).size(), 3);
    }
};

DZ_TEST(TestICalendar)
#include "tst_icalendar.moc"
