// The task editor on the offscreen platform, on a real list file in a temporary data folder.
#include "Builders.h"
#include "Controls.h"
#include "TestRegistry.h"
#include "WindowFixtures.h"
#include "localisation/LangIds.h"
#include "localisation/modLanguage.h"
#include "model/AppState.h"
#include "model/modTaskLists.h"
#include "ui/dialogs/frmAddEditTask.h"
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>

// Drives the add and edit task dialog through its child widgets, found by object name, and checks
// the task list held in memory, the list file on disk and what the dialog reports back. Each test
// builds its own Fixture with a fixed clock, then calls LoadForAdd or LoadForEdit with a one-based
// task position before touching any control, because every test uses the dialog only after loading
// it. After OK the test reads f.tasks(), change(), outcome() and the file bytes. The metatype
// declaration lets a whole Task travel as a column of QTest data rows, as lastReminderDayRules
// needs.
Q_DECLARE_METATYPE(Task)

namespace {
// The default clock time for every Fixture: 10 March 2026 at 14:37:20. The reminder, days-left and
// expired-time expectations below are worked out from this moment unless a test passes its own.
const QDateTime Afternoon(QDate(2026, 3, 10), QTime(14, 37, 20));

// One list ("list1", current) with the shipped texts and three task types, on real files.
struct Fixture : TempState {
    // Sets up list slot 1 as the current list with three task types, so cmbType offers "Call",
    // "Mail" and "Meeting" in that order. Tests that need other types or another list overwrite
    // the fields after construction but before LoadForAdd or LoadForEdit.
    explicit Fixture(const QDateTime& now = Afternoon) : TempState(now) {
        app.db.Tree.append("list1", "Work", 1);
        app.db.HighestListNumber = 1;
        EnsureListSlots(app.db);
        app.db.CurrentList = 1;
        app.db.TaskTypes = QStringList{"Call", "Mail", "Meeting"};
        windows.IsStarting = false;
    }
    // The tasks of list 1, as the editor reads and writes them; tests compare it against
    // expectations after OK.
    TaskList& tasks() { return app.db.list(1); }
    // Puts tasks into the list and onto disk, as a loaded database has them.
    void setTasks(std::vector<Task> list) {
        // Each task gets a uid from the database before it is stored, so edits can be checked to
        // keep the same uid and new tasks to get a different one.
        for (Task& t : list)
            app.db.assignUid(t);
        tasks() = std::move(list);
        // A false result from SaveTaskList means the write worked, so the file holds exactly these
        // tasks before any dialog opens and later byte comparisons start from a known state.
        QVERIFY(!SaveTaskList(app.db, 1));
    }
    // Raw bytes of the list file, so tests see the CR LF line endings and the order of the fields.
    QByteArray file() const { return ReadFile(app.paths.DatabaseDir + "list1"); }
    std::unique_ptr<frmAddEditTask> editor() {
        // Each call builds a fresh top-level dialog with no parent over the fixture's state, so
        // one test can open several editors one after another.
        return std::make_unique<frmAddEditTask>(app, windows.Font, windows.Editors, messages, clock, nullptr);
    }
    QString text(int n) const { return app.lang(n); }
};

// Selects a period entry the way a user would.
void choosePeriod(frmAddEditTask& d, int index) {
    auto* period = Child<QComboBox>(d, "cmbPeriod");
    period->setCurrentIndex(index);
    // setCurrentIndex alone does not emit QComboBox::activated, so the signal is emitted by hand;
    // the editor's period handling only runs when it is sent.
    emit period->activated(index); // as the user's choice by mouse or key
}

// Presses OK through its button, which saves and accepts the dialog in the tests that follow.
void clickOK(frmAddEditTask& d) {
    Child<QPushButton>(d, "cmdOK")->click();
}

} // namespace

// Each slot is a separate QTest case; slots ending in _data supply rows, and the slot of the same
// name runs once for each row.
class TaskEditorTest : public QObject {
    Q_OBJECT
private slots:
    void opensForAddingWithItsTextsAndDefaults() {
        Fixture f;
        auto d = f.editor();
        // LoadForAdd returns true when the current list exists; the dialog only has its texts and
        // defaults after this call.
        QVERIFY(d->LoadForAdd());
        QCOMPARE(d->objectName(), QString("frmAddEditTask"));
        QCOMPARE(d->windowTitle(), f.text(Str::AddTaskTitle));
        QCOMPARE(Child<QLabel>(*d, "lblTitle")->text(), f.text(Str::AddTaskTitle));
        QCOMPARE(Child<QLabel>(*d, "lblTitleShadow")->text(), f.text(Str::AddTaskTitle));
        auto* tabs = Child<QTabWidget>(*d, "tsTask");
        QCOMPARE(tabs->count(), 3);
        QCOMPARE(tabs->currentIndex(), 0);
        const QStringList keys{"TASK", "REMINDER", "NOTES"};
        // The tab captions are language entries looked up by number; tabData carries a fixed key
        // for each page in the order task, reminder, notes.
        const QList<int> captions{15, 23, 25};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(tabs->tabBar()->tabData(i).toString(), keys[i]);
            QCOMPARE(tabs->tabText(i), f.text(captions[i]));
        }
        QCOMPARE(Child<QCheckBox>(*d, "chkDueDate")->text(), f.text(Str::DueDateCheck));
        QCOMPARE(Child<QCheckBox>(*d, "chkReminder")->text(), f.text(Str::ReminderCheck));
        QCOMPARE(Child<QPushButton>(*d, "cmdCancel")->text(), f.text(Str::CancelButton));
        QCOMPARE(Child<QPushButton>(*d, "cmdOKAndNewTask")->text(), f.text(Str::OkAddAnotherButton));
        QVERIFY(!Child<QPushButton>(*d, "cmdOKAndNewTask")->isHidden());
        QVERIFY(Child<QPushButton>(*d, "cmdOK")->isDefault());
        QVERIFY(!Child<QPushButton>(*d, "cmdManageTaskTypes")->isHidden());

        auto* priority = Child<QComboBox>(*d, "cmbPriority");
        QCOMPARE(priority->count(), 5);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(priority->itemText(i), f.text(31 + i));
        // Index 2 is the default priority; the empty-task test shows it is stored as 3, because
        // the stored priority is the index plus one.
        QCOMPARE(priority->currentIndex(), 2);
        auto* type = Child<QComboBox>(*d, "cmbType");
        QCOMPARE(type->count(), 3);
        QCOMPARE(type->currentText(), QString("Call"));
        auto* period = Child<QComboBox>(*d, "cmbPeriod");
        QCOMPARE(period->count(), 2);
        QCOMPARE(period->itemText(0), f.text(Str::PeriodOnce));
        QCOMPARE(period->itemText(1), f.text(Str::PeriodDaily));
        QCOMPARE(period->currentIndex(), 0);

        // Due date and reminder start off, with their controls disabled and no texts.
        auto* due = Child<QDateEdit>(*d, "dtpDueDate");
        QVERIFY(!Child<QCheckBox>(*d, "chkDueDate")->isChecked());
        QVERIFY(!due->isEnabled());
        // The due date starts at today and cannot be set earlier for a new task.
        QCOMPARE(due->date(), f.clock.today());
        QCOMPARE(due->minimumDate(), f.clock.today());
        QVERIFY(Child<QLabel>(*d, "lblDaysLeft")->text().isEmpty());
        QVERIFY(!Child<QCheckBox>(*d, "chkReminder")->isChecked());
        QVERIFY(!period->isEnabled());
        QVERIFY(!Child<QTimeEdit>(*d, "dtpTime")->isEnabled());
        QVERIFY(!Child<QDateEdit>(*d, "dtpDate")->isEnabled());
        QVERIFY(Child<QLabel>(*d, "lblReminderDaysLeft")->text().isEmpty());
        QVERIFY(Child<QLabel>(*d, "lblExpiredTime")->isHidden());
        QVERIFY(Child<QLineEdit>(*d, "txtTask")->text().isEmpty());
        auto* text = Child<QLineEdit>(*d, "txtTask");
        // Inserting 1005 characters keeps only the first 1000, which proves the task text has a
        // limit of 1000 characters.
        text->insert(QString(1005, 'x'));
        QCOMPARE(text->text(), QString(1000, 'x'));
    }

    // One very long task type (or task text) never makes the window wider than the screen.
    void longTypesKeepTheWindowOnTheScreen() {
        Fixture f;
        // A 400-character type that is also the last type used, so it becomes the text shown in
        // cmbType, together with a 1000-character task text.
        f.app.db.TaskTypes = QStringList{QString(400, 'W'), "Call"};
        f.windows.Editors.LastTaskType = QString(400, 'W');
        auto d = f.editor();
        QVERIFY(d->LoadForAdd());
        Child<QLineEdit>(*d, "txtTask")->setText(QString(1000, 'M'));
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        // The frame width is printed when the check fails, which makes an overflow easy to see.
        QVERIFY2(d->frameGeometry().width() <= d->screen()->availableGeometry().width(),
                 qPrintable(QString::number(d->frameGeometry().width())));
    }

    void typeOfferedFollowsTheLastSavedOne_data() {
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("offered");
        // Empty last type: the first type in the list is offered.
        QTest::newRow("first type") << QStringList{"Call", "Mail"} << ""
                                    << "Call";
        QTest::newRow("last type") << QStringList{"Call", "Mail"} << "Mail"
                                   << "Mail";
        // A last type missing from the list is still offered as the text, and the list keeps only
        // its own entries.
        QTest::newRow("last type unknown") << QStringList{"Call", "Mail"} << "Errand"
                                           << "Errand";
        // With no types and no last type the combo is empty and shows nothing.
        QTest::newRow("no types") << QStringList{} << ""
                                  << "";
    }
    void typeOfferedFollowsTheLastSavedOne() {
        QFETCH(QStringList, types);
        QFETCH(QString, last);
        QFETCH(QString, offered);
        Fixture f;
        f.app.db.TaskTypes = types;
        f.windows.Editors.LastTaskType = last;
        auto d = f.editor();
        QVERIFY(d->LoadForAdd());
        QCOMPARE(Child<QComboBox>(*d, "cmbType")->currentText(), offered);
        // The count always equals the number of known types, so the last type used is never added
        // as an item.
        QCOMPARE(Child<QComboBox>(*d, "cmbType")->count(), int(types.size()));
    }

    void addWithEveryFieldWritesTheTaskBlock() {
        Fixture f;
        // Two existing tasks, so the new one must land third, with a uid unlike either of theirs.
        f.setTasks({PlainTask("First"), PlainTask("Second")});
        auto d = f.editor();
        QVERIFY(d->LoadForAdd());
        Child<QLineEdit>(*d, "txtTask")->setText("Buy milk");
        // Index 4, the highest entry, is written as "5" in the file block below.
        Child<QComboBox>(*d, "cmbPriority")->setCurrentIndex(4);
        // Typing into the editable combo sets a type that is not in TaskTypes.
        Child<QComboBox>(*d, "cmbType")->setEditText("Shopping"); // not a known type
        Child<QCheckBox>(*d, "chkDueDate")->setChecked(true);
        QVERIFY(Child<QDateEdit>(*d, "dtpDueDate")->isEnabled());
        Child<QDateEdit>(*d, "dtpDueDate")->setDate(QDate(2026, 3, 15));
        // Switching the reminder on takes the due date as the reminder date.
        Child<QCheckBox>(*d, "chkReminder")->setChecked(true);
        QCOMPARE(Child<QDateEdit>(*d, "dtpDate")->date(), QDate(2026, 3, 15));
        QCOMPARE(Child<QLabel>(*d, "lblReminderDaysLeft")->text(), "5 " + f.text(Str::DaysLeftAfter));
        Child<QTimeEdit>(*d, "dtpTime")->setTime(QTime(8, 5, 30));
        Child<QPlainTextEdit>(*d, "txtNotes")->setPlainText("line one\nline two");
        clickOK(*d);

        QCOMPARE(d->result(), int(QDialog::Accepted));
        QCOMPARE(f.tasks().size(), size_t(3));
        const Task& t = f.tasks()[2];
        QVERIFY(t.Uid != 0);
        QVERIFY(t.Uid != f.tasks()[0].Uid && t.Uid != f.tasks()[1].Uid);
        // Line breaks typed as \n in the editor are kept in the Task as CR LF.
        QCOMPARE(t.Notes, QString("line one\r\nline two"));
        // The main window is to show the new task selected alone and count again.
        QCOMPARE(d->change().Lists, std::vector<int>{1});
        // SelectOnly is the one-based position of the new task: third in the list, so 3.
        QCOMPARE(d->change().SelectOnly, 3);
        QVERIFY(d->change().CountsChanged);
        // The typed type is remembered for the next editor, while the list of known types stays as
        // it was.
        QCOMPARE(f.windows.Editors.LastTaskType, QString("Shopping"));
        QCOMPARE(f.app.db.TaskTypes, QStringList({"Call", "Mail", "Meeting"}));
        QCOMPARE(d->outcome(), EditorOutcome::Saved);
        QVERIFY(f.messages.shown.empty());

        // The expected block traced field by field: text, type, priority 4+1=5, not done, four
        // empty reserved lines, a due flag of 1 with 2026-3-15, then the reminder line (1 for this
        // one-time reminder, where the daily test below has 2), the time 8:05:30, the reminder
        // date, each note line on its own and the notes end marker.
        const QByteArray third =
            crlf({"Buy milk", "Shopping", "5",  "0",        "",         "",          "",  "",
                  "1",        "2026",     "3",  "15",       "1",        "8",         "5", "30",
                  "2026",     "3",        "15", "line one", "line two", NotesEndLine});
        // The existing tasks are written unchanged and the new block follows them, so adding
        // appends to the end of the file.
        QCOMPARE(f.file(), crlf(SerializeTaskList({PlainTask("First"), PlainTask("Second")})) + third);
    }

    void emptyTaskTextIsStored() {
        Fixture f;
        auto d = f.editor();
        QVERIFY(d->LoadForAdd());
        // OK without touching any control still saves a task, since an empty text is not refused.
        clickOK(*d);
        QCOMPARE(f.tasks().size(), size_t(1));
        QCOMPARE(f.tasks()[0].Text, QString());
        QCOMPARE(f.tasks()[0].Priority, 3);
        QCOMPARE(f.tasks()[0].TaskType, QString("Call"));
        QVERIFY(!f.tasks()[0].Done);
        // Default record: empty text, first type, priority 3, not done, no due date ("0") and no
        // reminder ("0").
        QCOMPARE(f.file(), crlf({"", "Call", "3", "0", "", "", "", "", "0", "0", NotesEndLine}));
        QVERIFY(f.messages.shown.empty());
    }

    void editKeepsNumberAndDoneAndEmptiesReserved() {
        Fixture f;
        Task t = PlainTask("Old text");
        t.Done = true;
        t.Priority = 1;
        // A type that is not among the known types must still load into the combo and be saved
        // back.
        t.TaskType = "Hobby"; // not among the task types
        // Reserved texts are set here so the test can show that saving an edit empties them.
        t.Kept.edit().Reserved1 = "r1";
        t.Kept.edit().Reserved2 = "r2";
        t.Kept.edit().Reserved3 = "r3";
        t.Kept.edit().Reserved4 = "r4";
        // A due date of 1 March lies before today, 10 March; it loads as it is, even though a new
        // due date may not be set before today.
        t.HasDueDate = true; // in the past: kept as it is
        t.DueYear = 2026;
        t.DueMonth = 3;
        t.DueDay = 1;
        t.Notes = "a\r\nb";
        f.setTasks({PlainTask("One"), t, PlainTask("Three")});
        const quint64 uid = f.tasks()[1].Uid;

        auto d = f.editor();
        // Positions are one-based: 2 is the middle task "Old text".
        QVERIFY(d->LoadForEdit(2));
        QCOMPARE(d->windowTitle(), f.text(Str::EditTaskTitle));
        QCOMPARE(Child<QLabel>(*d, "lblTitle")->text(), f.text(Str::EditTaskTitle));
        // Editing hides the add-another button, since it applies only to adding.
        QVERIFY(Child<QPushButton>(*d, "cmdOKAndNewTask")->isHidden());
        QCOMPARE(Child<QLineEdit>(*d, "txtTask")->text(), QString("Old text"));
        // A stored priority of 1 maps to combo index 0, the reverse of the index-plus-one rule.
        QCOMPARE(Child<QComboBox>(*d, "cmbPriority")->currentIndex(), 0);
        QCOMPARE(Child<QComboBox>(*d, "cmbType")->currentText(), QString("Hobby"));
        QVERIFY(Child<QCheckBox>(*d, "chkDueDate")->isChecked());
        QCOMPARE(Child<QDateEdit>(*d, "dtpDueDate")->date(), QDate(2026, 3, 1));
        QCOMPARE(Child<QLabel>(*d, "lblDaysLeft")->text(), f.text(Str::DaysLeftPassed));
        // CR LF in the stored notes shows as a single \n in the editor.
        QCOMPARE(Child<QPlainTextEdit>(*d, "txtNotes")->toPlainText(), QString("a\nb"));
        QVERIFY(!Child<QCheckBox>(*d, "chkReminder")->isChecked());

        Child<QLineEdit>(*d, "txtTask")->setText("New text");
        clickOK(*d);
        QCOMPARE(f.tasks().size(), size_t(3));
        const Task& e = f.tasks()[1];
        // Editing replaces the task in place at the same position and keeps its uid.
        QCOMPARE(e.Uid, uid);
        QCOMPARE(e.Text, QString("New text"));
        QVERIFY(e.Done);
        QCOMPARE(e.Priority, 1);
        QCOMPARE(e.TaskType, QString("Hobby"));
        const TaskKeptTexts::Texts& kept = e.Kept.get();
        // Every reserved text is cleared on save, while Done, Priority, type, due date and notes
        // survive.
        QVERIFY(kept.Reserved1.isEmpty() && kept.Reserved2.isEmpty() && kept.Reserved3.isEmpty() &&
                kept.Reserved4.isEmpty());
        QVERIFY(e.HasDueDate);
        QCOMPARE(QDate(e.DueYear, e.DueMonth, e.DueDay), QDate(2026, 3, 1));
        QCOMPARE(e.Notes, QString("a\r\nb"));
        QCOMPARE(d->change().Lists, std::vector<int>{1});
        // An edit asks for a refill that keeps the selection by position instead of selecting a
        // single task, so SelectOnly stays 0.
        QCOMPARE(d->change().Refill, std::optional(SelectionMode::ByPosition));
        QCOMPARE(d->change().SelectOnly, 0);
        QVERIFY(d->change().CountsChanged);
        QCOMPARE(f.windows.Editors.LastTaskType, QString("Hobby"));
        // contains is used because only the middle block of the three in the file is checked; its
        // due-date line is followed by "0" for no reminder.
        QVERIFY(f.file().contains(crlf({"New text", "Hobby", "1", "1", "", "", "", "", "1", "2026", "3", "1",
                                        "0", "a", "b", NotesEndLine})));
    }

    void editRefusesWhatIsNotThere() {
        Fixture f;
        f.setTasks({PlainTask("One")});
        // Position 0 and position 2 are both outside a one-task list whose positions start at 1,
        // so loading fails and there is nothing to show.
        QVERIFY(!f.editor()->LoadForEdit(0));
        QVERIFY(!f.editor()->LoadForEdit(2));
        // CurrentList 0 refuses both adding and editing; slot 7 does not exist because the Fixture
        // sets up only list 1.
        f.app.db.CurrentList = 0;
        QVERIFY(!f.editor()->LoadForEdit(1));
        QVERIFY(!f.editor()->LoadForAdd());
        f.app.db.CurrentList = 7; // no such slot
        QVERIFY(!f.editor()->LoadForAdd());
    }

    void damagedStoredDatesDoNotBreakTheWindow() {
        Fixture f;
        Task t = PlainTask("Odd");
        t.HasDueDate = true;
        t.DueYear = 2026;
        // Month 13, day 40, hour 25 and year -3 form no valid date or time; the editor must still
        // open without breaking.
        t.DueMonth = 13;
        t.DueDay = 40;
        t.ReminderType = ReminderKind::Once;
        t.ReminderHour = 25;
        t.ReminderYear = -3;
        f.setTasks({t});
        auto d = f.editor();
        QVERIFY(d->LoadForEdit(1));
        // An invalid stored due date falls back to today in the date control.
        QCOMPARE(Child<QDateEdit>(*d, "dtpDueDate")->date(), f.clock.today());
        clickOK(*d);
        // OK after loading such a record still keeps the due flag and the one-time reminder kind.
        QVERIFY(f.tasks()[0].HasDueDate);
        QCOMPARE(f.tasks()[0].ReminderType, ReminderKind::Once);
    }

    void defaultReminderTime_data() {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QDate>("date");
        // Worked case: 14:37:20 plus one hour, with the seconds dropped, gives 15:37 on the same
        // day.
        QTest::newRow("afternoon") << QDateTime(QDate(2026, 3, 10), QTime(14, 37, 20)) << QTime(15, 37)
                                   << QDate(2026, 3, 10);
        QTest::newRow("22:59") << QDateTime(QDate(2026, 3, 10), QTime(22, 59)) << QTime(23, 59)
                               << QDate(2026, 3, 10);
        // 23:40 plus one hour crosses midnight, so the time is 00:40 and the date moves to the
        // next day.
        QTest::newRow("23:40 rolls over")
            << QDateTime(QDate(2026, 3, 10), QTime(23, 40)) << QTime(0, 40) << QDate(2026, 3, 11);
        // 23:05:59 on 31 December gives 00:05, with the seconds dropped, on 1 January of the next
        // year.
        QTest::newRow("new year") << QDateTime(QDate(2026, 12, 31), QTime(23, 5, 59)) << QTime(0, 5)
                                  << QDate(2027, 1, 1);
    }
    void defaultReminderTime() {
        QFETCH(QDateTime, now);
        QFETCH(QTime, time);
        QFETCH(QDate, date);
        Fixture f(now);
        auto d = f.editor();
        QVERIFY(d->LoadForAdd());
        QCOMPARE(Child<QTimeEdit>(*d, "dtpTime")->time(), time);
        QCOMPARE(Child<QDateEdit>(*d, "dtpDate")->date(), date);
        // Taken as it is when the reminder is switched on.
        Child<QCheckBox>(*d, "chkReminder")->setChecked(true);
        clickOK(*d);
        const Task& t = f.tasks()[0];
        QCOMPARE(t.ReminderType, ReminderKind::Once);
        QCOMPARE(QTime(t.ReminderHour, t.ReminderMinute, t.ReminderSecond), time);
        QCOMPARE(QDate(t.ReminderYear, t.ReminderMonth, t.ReminderDay), date);

        // A task without reminder gets the same proposal when edited.
        f.setTasks({PlainTask("No reminder")});
        auto e = f.editor();
        QVERIFY(e->LoadForEdit(1));
        QCOMPARE(Child<QTimeEdit>(*e, "dtpTime")->time(), time);
        QCOMPARE(Child<QDateEdit>(*e, "dtpDate")->date(), date);
    }

    void daysLeftTexts_data() {
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("expected");
        // A Fixture is built here only to read the language texts that the rows compare against.
        Fixture f;
        QTest::newRow("today") << 0 << f.text(Str::DaysLeftToday);
        QTest::newRow("tomorrow") << 1 << f.text(Str::DaysLeftTomorrow);
        QTest::newRow("in three days") << 3 << "3 " + f.text(Str::DaysLeftAfter);
        // Worked case: 365 days ahead keeps the numeric form, the number followed by the "days
        // left" text, with no cap.
        QTest::newRow("in a year") << 365 << "365 " + f.text(Str::DaysLeftAfter);
        QTest::newRow("yesterday") << -1 << f.text(Str::DaysLeftPassed);
    }
    void daysLeftTexts() {
        QFETCH(int, offset);
        QFETCH(QString, expected);
        Fixture f;
        const QDate date = f.clock.today().addDays(offset);
        // DaysLeftText is checked directly first, then the same text is expected in both labels of
        // the dialog.
        QCOMPARE(DaysLeftText(date, f.clock.today(), f.app.lang), expected);

        // The due date of an edited task.
        Task t = PlainTask("Due");
        t.HasDueDate = true;
        // A due date set in the past (offset -1) still loads, so the "passed" text can be checked
        // on an edited task.
        t.DueYear = qint16(date.year());
        t.DueMonth = qint16(date.month());
        t.DueDay = qint16(date.day());
        f.setTasks({t});
        auto e = f.editor();
        QVERIFY(e->LoadForEdit(1));
        QCOMPARE(Child<QLabel>(*e, "lblDaysLeft")->text(), expected);
        // Unchecking the box empties the text; checking it brings it back.
        Child<QCheckBox>(*e, "chkDueDate")->setChecked(false);
        QVERIFY(Child<QLabel>(*e, "lblDaysLeft")->text().isEmpty());
        QVERIFY(!Child<QDateEdit>(*e, "dtpDueDate")->isEnabled());
        Child<QCheckBox>(*e, "chkDueDate")->setChecked(true);
        QCOMPARE(Child<QLabel>(*e, "lblDaysLeft")->text(), expected);

        // The reminder date of a new task, which accepts any date.
        auto d = f.editor();
        QVERIFY(d->LoadForAdd());
        Child<QCheckBox>(*d, "chkReminder")->setChecked(true);
        Child<QDateEdit>(*d, "dtpDate")->setDate(date);
        QCOMPARE(Child<QLabel>(*d, "lblReminderDaysLeft")->text(), expected);
        Child<QCheckBox>(*d, "chkReminder")->setChecked(false);
        QVERIFY(Child<QLabel>(*d, "lblReminderDaysLeft")->text().isEmpty());
    }

    void expiredTimeWarning() {
        Fixture f; // 14:37:20
        auto d = f.editor();
        QVERIFY(d->LoadForAdd());
        auto* warning = Child<QLabel>(*d, "lblExpiredTime");
        auto* time = Child<QTimeEdit>(*d, "dtpTime");
        auto* date = Child<QDateEdit>(*d, "dtpDate");
        // The warning text is set even while the label is hidden; only its visibility changes
        // below.
        QCOMPARE(warning->text(), f.text(Str::ReminderTimePassed));
        time->setTime(QTime(9, 0));
        // 09:00 is before 14:37, but no warning shows while the reminder is off.
        QVERIFY(warning->isHidden()); // the reminder is off
        Child<QCheckBox>(*d, "chkReminder")->setChecked(true);
        QVERIFY(!warning->isHidden());
        time->setTime(QTime(14, 36, 59));
        QVERIFY(!warning->isHidden());
        // Only the minutes count: 14:37:00 and 14:37:59 both fall in the current minute (now
        // 14:37:20), so neither counts as passed, while 14:36:59 does.
        time->setTime(QTime(14, 37, 0)); // the same minute has not passed; seconds do not count
        QVERIFY(warning->isHidden());
        time->setTime(QTime(14, 37, 59));
        QVERIFY(warning->isHidden());
        time->setTime(QTime(13, 59));
        QVERIFY(!warning->isHidden());
        // A reminder date of tomorrow never counts as passed, whatever the time.
        date->setDate(f.clock.today().addDays(1));
        QVERIFY(warning->isHidden());
        date->setDate(f.clock.today());
        QVERIFY(!warning->isHidden());
        // The daily period hides the warning, and choosing once again brings it back for the same
        // time and date.
        choosePeriod(*d, 1); // daily reminders do not warn
        QVERIFY(warning->isHidden());
        choosePeriod(*d, 0);
        QVERIFY(!warning->isHidden());
        Child<QCheckBox>(*d, "chkReminder")->setChecked(false);
        QVERIFY(warning->isHidden());
        Child<QCheckBox>(*d, "chkReminder")->setChecked(true);
        QVERIFY(!warning->isHidden());

        // It does not stop OK: the past reminder is stored and falls due at the next check.
        clickOK(*d);
        // OK with the warning shown opens no message and stores the past time and today's date as
        // entered.
        QVERIFY(f.messages.shown.empty());
        const Task& t = f.tasks()[0];
        QCOMPARE(t.ReminderType, ReminderKind::Once);
        QCOMPARE(QTime(t.ReminderHour, t.ReminderMinute, t.ReminderSecond), QTime(13, 59));
        QCOMPARE(QDate(t.ReminderYear, t.ReminderMonth, t.ReminderDay), f.clock.today());
    }

    void dailyPeriodPutsTheDueDateOnAuto() {
        Fixture f;
        auto d = f.editor();
        QVERIFY(d->LoadForAdd());
        auto* chkDue = Child<QCheckBox>(*d, "chkDueDate");
        auto* due = Child<QDateEdit>(*d, "dtpDueDate");
        auto* daysLeft = Child<QLabel>(*d, "lblDaysLeft");
        chkDue->setChecked(true);
        due->setDate(f.clock.today().addDays(2));
        Child<QCheckBox>(*d, "chkReminder")->setChecked(true);
        // Choosing daily with the reminder on replaces the due date with "AUTO" and locks both the
        // date and its check box, while the check mark stays.
        choosePeriod(*d, 1);
        QVERIFY(d->dueDateIsAuto());
        QCOMPARE(due->text(), QString("AUTO"));
        QVERIFY(!due->isEnabled());
        QVERIFY(!chkDue->isEnabled());
        QVERIFY(chkDue->isChecked());
        QVERIFY(daysLeft->isHidden());
        QVERIFY(Child<QDateEdit>(*d, "dtpDate")->isHidden());
        // The daily period hides the reminder date and clears its days-left text.
        QVERIFY(Child<QLabel>(*d, "lblReminderDaysLeft")->text().isEmpty());

        // Back to once: the date and its check mark are still there.
        choosePeriod(*d, 0);
        QVERIFY(!d->dueDateIsAuto());
        // Going back to once restores the due date chosen before, 12 March, shown in the short
        // date format, with 2 days left.
        QCOMPARE(due->text(), ShortDateText(f.clock.today().addDays(2), QLocale()));
        QVERIFY(due->isEnabled() && chkDue->isEnabled() && chkDue->isChecked());
        QCOMPARE(daysLeft->text(), "2 " + f.text(Str::DaysLeftAfter));
        QVERIFY(!Child<QDateEdit>(*d, "dtpDate")->isHidden());

        choosePeriod(*d, 1);
        Child<QTimeEdit>(*d, "dtpTime")->setTime(QTime(18, 0, 0));
        clickOK(*d);
        const Task& t = f.tasks()[0];
        QCOMPARE(t.ReminderType, ReminderKind::Daily);
        // A daily reminder is saved with no due date and all due fields zero, although the user
        // had set a due date two days ahead.
        QVERIFY(!t.HasDueDate);
        QCOMPARE(t.DueYear + t.DueMonth + t.DueDay, 0);
        // Worked case: 18:00 is after 14:37, so the reminder can still fall due today and its last
        // day stays 0.
        QCOMPARE(t.LastReminderDay, qint16(0)); // 18:00 is still to come today
        QCOMPARE(f.file(),
                 crlf({"", "Call", "3", "0", "", "", "", "", "0", "2", "18", "0", "0", "0", NotesEndLine}));
    }

    void switchingTheDailyReminderOffFreesTheDueDate() {
        Fixture f;
        auto d = f.editor();
        QVERIFY(d->LoadForAdd());
        auto* chkDue = Child<QCheckBox>(*d, "chkDueDate");
        auto* due = Child<QDateEdit>(*d, "dtpDueDate");
        chkDue->setChecked(true);
        due->setDate(f.clock.today().addDays(5));
        Child<QCheckBox>(*d, "chkReminder")->setChecked(true);
        choosePeriod(*d, 1);
        // Switching the reminder off while daily ends AUTO: the due date returns unchecked, reset
        // to today and disabled, and the day chosen earlier is lost.
        Child<QCheckBox>(*d, "chkReminder")->setChecked(false);
        QVERIFY(!d->dueDateIsAuto());
        QVERIFY(chkDue->isEnabled());
        QVERIFY(!chkDue->isChecked());
        QCOMPARE(due->date(), f.clock.today());
        QCOMPARE(due->text(), ShortDateText(f.clock.today(), QLocale()));
        QVERIFY(!due->isEnabled());
        QVERIFY(!Child<QLabel>(*d, "lblDaysLeft")->isHidden());
        // The days-left label is visible but empty, unlike under AUTO, where it is hidden.
        QVERIFY(Child<QLabel>(*d, "lblDaysLeft")->text().isEmpty());
        QVERIFY(!Child<QComboBox>(*d, "cmbPeriod")->isEnabled());
        QVERIFY(!Child<QTimeEdit>(*d, "dtpTime")->isEnabled());
    }

    void editingADailyReminder() {
        Fixture f(QDateTime(QDate(2026, 3, 10), QTime(10, 0)));
        // A daily reminder at 09:00, loaded at 10:00 on 10 March.
        Task t = DailyTask("Daily", 9, 0, 0, 0);
        t.Notes = "n";
        f.setTasks({t});
        auto d = f.editor();
        QVERIFY(d->LoadForEdit(1));
        QVERIFY(Child<QCheckBox>(*d, "chkReminder")->isChecked());
        QCOMPARE(Child<QComboBox>(*d, "cmbPeriod")->currentIndex(), 1);
        QCOMPARE(Child<QTimeEdit>(*d, "dtpTime")->time(), QTime(9, 0));
        QVERIFY(d->dueDateIsAuto());
        QCOMPARE(Child<QDateEdit>(*d, "dtpDueDate")->text(), QString("AUTO"));
        QVERIFY(Child<QDateEdit>(*d, "dtpDate")->isHidden());
        // Choosing once for a task that was daily starts from today.
        choosePeriod(*d, 0);
        // A daily task has no reminder date of its own, so choosing once starts from today.
        QCOMPARE(Child<QDateEdit>(*d, "dtpDate")->date(), f.clock.today());
        QCOMPARE(Child<QLabel>(*d, "lblReminderDaysLeft")->text(), f.text(Str::DaysLeftToday));
        // 09:00 today is before the clock's 10:00, so the expired warning appears.
        QVERIFY(!Child<QLabel>(*d, "lblExpiredTime")->isHidden()); // 09:00 today has gone
    }

    void editingAOneTimeReminder() {
        Fixture f;
        Task t = PlainTask("Once");
        t.ReminderType = ReminderKind::Once;
        t.ReminderHour = 16;
        t.ReminderMinute = 45;
        t.ReminderSecond = 10;
        t.ReminderYear = 2026;
        t.ReminderMonth = 4;
        t.ReminderDay = 2;
        f.setTasks({t});
        auto d = f.editor();
        QVERIFY(d->LoadForEdit(1));
        QVERIFY(Child<QCheckBox>(*d, "chkReminder")->isChecked());
        QCOMPARE(Child<QComboBox>(*d, "cmbPeriod")->currentIndex(), 0);
        QCOMPARE(Child<QTimeEdit>(*d, "dtpTime")->time(), QTime(16, 45, 10));
        QCOMPARE(Child<QDateEdit>(*d, "dtpDate")->date(), QDate(2026, 4, 2));
        // The minimum is today while the stored date of 2 April lies later; 23 days is the 21 days
        // left in March plus 2.
        QCOMPARE(Child<QDateEdit>(*d, "dtpDate")->minimumDate(), f.clock.today());
        QCOMPARE(Child<QLabel>(*d, "lblReminderDaysLeft")->text(), "23 " + f.text(Str::DaysLeftAfter));
        QVERIFY(!d->dueDateIsAuto());
        // A task without a due date may only get one from today on.
        QCOMPARE(Child<QDateEdit>(*d, "dtpDueDate")->minimumDate(), f.clock.today());
        clickOK(*d);
        // OK without changes writes back exactly the loaded record; only the uid, taken from the
        // saved task, is copied into the expected value.
        QCOMPARE(f.tasks()[0], [&] {
            Task same = t;
            same.Uid = f.tasks()[0].Uid;
            return same;
        }());
    }

    void lastReminderDayRules_data() {
        QTest::addColumn<Task>("before");
        QTest::addColumn<QTime>("now");
        QTest::addColumn<bool>("reminderOn");
        QTest::addColumn<int>("period");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<int>("type");
        // lastDay is the expected LastReminderDay; type is the expected ReminderKind as a number,
        // 2 in the daily rows.
        QTest::addColumn<int>("lastDay");
        // Today is the 10th.
        QTest::newRow("unchanged, time passed: starts tomorrow")
            << DailyTask("Daily", 9, 0, 0, 0) << QTime(10, 0) << true << 1 << QTime(9, 0) << 2 << 10;
        // 10:00:30 lies in the same minute as the clock's 10:00:05, so it counts as passed and the
        // last day becomes 10.
        QTest::newRow("unchanged, same minute counts as passed")
            << DailyTask("Daily", 10, 0, 30, 0) << QTime(10, 0, 5) << true << 1 << QTime(10, 0, 30) << 2
            << 10;
        QTest::newRow("unchanged, time to come: kept")
            << DailyTask("Daily", 9, 0, 0, 9) << QTime(8, 0) << true << 1 << QTime(9, 0) << 2 << 9;
        // The reminder went off today at 09:00; moving it to 11:00, still ahead, clears the last
        // day to 0 so it can fire again today.
        QTest::newRow("fell due today, moved later: due again")
            << DailyTask("Daily", 9, 0, 0, 10) << QTime(10, 0) << true << 1 << QTime(11, 0) << 2 << 0;
        // Only the seconds change (9:00:00 to 9:00:15), yet the last day is cleared to 0.
        QTest::newRow("seconds changed")
            << DailyTask("Daily", 9, 0, 0, 3) << QTime(8, 0) << true << 1 << QTime(9, 0, 15) << 2 << 0;
        // Moved to 08:00, which has passed, the reminder keeps last day 10 and does not fire again
        // today.
        QTest::newRow("fell due today, moved earlier: not again today")
            << DailyTask("Daily", 9, 0, 0, 10) << QTime(10, 0) << true << 1 << QTime(8, 0) << 2 << 10;
        // Leaving daily, either to once or off, clears the last day to 0.
        QTest::newRow("daily to once")
            << DailyTask("Daily", 9, 0, 0, 7) << QTime(8, 0) << true << 0 << QTime(9, 0) << 1 << 0;
        QTest::newRow("switched off")
            << DailyTask("Daily", 9, 0, 0, 7) << QTime(8, 0) << false << 1 << QTime(9, 0) << 0 << 0;
        Task once = PlainTask("Once");
        once.ReminderType = ReminderKind::Once;
        once.ReminderHour = 11;
        once.ReminderYear = 2026;
        once.ReminderMonth = 3;
        once.ReminderDay = 12;
        QTest::newRow("once to daily, time to come")
            << once << QTime(10, 0) << true << 1 << QTime(11, 0) << 2 << 0;
        QTest::newRow("once to daily, time passed")
            << once << QTime(12, 0) << true << 1 << QTime(11, 0) << 2 << 10;
        QTest::newRow("new daily reminder, time passed")
            << PlainTask("New") << QTime(12, 0) << true << 1 << QTime(11, 0) << 2 << 10;
    }
    void lastReminderDayRules() {
        QFETCH(Task, before);
        QFETCH(QTime, now);
        QFETCH(bool, reminderOn);
        QFETCH(int, period);
        QFETCH(QTime, time);
        QFETCH(int, type);
        QFETCH(int, lastDay);
        Fixture f(QDateTime(QDate(2026, 3, 10), now));
        f.setTasks({before});
        auto d = f.editor();
        QVERIFY(d->LoadForEdit(1));
        Child<QCheckBox>(*d, "chkReminder")->setChecked(reminderOn);
        if (reminderOn) {
            // The period is chosen only when it differs from the loaded one, so rows that keep the
            // period send no period change.
            if (Child<QComboBox>(*d, "cmbPeriod")->currentIndex() != period)
                choosePeriod(*d, period);
            Child<QTimeEdit>(*d, "dtpTime")->setTime(time);
        }
        clickOK(*d);
        const Task& t = f.tasks()[0];
        QCOMPARE(t.ReminderType, ReminderKind(type));
        QCOMPARE(int(t.LastReminderDay), lastDay);
        if (!reminderOn) {
            // The old time stays in the record.
            QCOMPARE(QTime(t.ReminderHour, t.ReminderMinute, t.ReminderSecond),
                     QTime(before.ReminderHour, before.ReminderMinute, before.ReminderSecond));
        } else {
            QCOMPARE(QTime(t.ReminderHour, t.ReminderMinute, t.ReminderSecond), time);
        }
        // What is on disk reads back as the same record.
        QStringList lines = QString::fromUtf8(f.file()).split("\r\n");
        lines.removeLast();
        TaskList read;
        // A false result from ParseTaskList means the lines parsed; the read-back record must have
        // the same kind.
        QVERIFY(!ParseTaskList(lines, read));
        QCOMPARE(read.size(), size_t(1));
        QCOMPARE(read[0].ReminderType, ReminderKind(type));
        // Only daily records are compared on their last reminder day after reading back.
        if (type == 2)
            QCOMPARE(int(read[0].LastReminderDay), lastDay);
    }

    void switchingOffKeepsTheOneTimeReminderDate() {
        Fixture f;
        Task t = PlainTask("Once");
        t.ReminderType = ReminderKind::Once;
        t.ReminderHour = 16;
        t.ReminderMinute = 45;
        t.ReminderYear = 2026;
        t.ReminderMonth = 4;
        t.ReminderDay = 2;
        f.setTasks({t});
        auto d = f.editor();
        QVERIFY(d->LoadForEdit(1));
        Child<QCheckBox>(*d, "chkReminder")->setChecked(false);
        clickOK(*d);
        const Task& e = f.tasks()[0];
        // Off clears the kind and the last day but keeps the date and time of the one-time
        // reminder.
        QCOMPARE(e.ReminderType, ReminderKind::None);
        QCOMPARE(e.LastReminderDay, qint16(0));
        QCOMPARE(QDate(e.ReminderYear, e.ReminderMonth, e.ReminderDay), QDate(2026, 4, 2));
        QCOMPARE(QTime(e.ReminderHour, e.ReminderMinute), QTime(16, 45));
    }

    void okAndAddAnotherSetsTheFlag() {
        Fixture f;
        auto d = f.editor();
        QVERIFY(d->LoadForAdd());
        Child<QLineEdit>(*d, "txtTask")->setText("One of many");
        Child<QPushButton>(*d, "cmdOKAndNewTask")->click();
        // The add-another button saves like OK and accepts the dialog, but reports a different
        // outcome.
        QCOMPARE(d->outcome(), EditorOutcome::SavedAndAddAnother);
        QCOMPARE(d->result(), int(QDialog::Accepted));
        QCOMPARE(f.tasks().size(), size_t(1));
        QCOMPARE(f.tasks()[0].Text, QString("One of many"));
        // The list was empty, so the new task sits at position 1.
        QCOMPARE(d->change().SelectOnly, 1);
        QVERIFY(f.file().startsWith("One of many\r\n"));
        // The next window offers the type just used.
        f.app.db.TaskTypes.append("Errand");
        auto next = f.editor();
        // The last type is set after the editor is built but before LoadForAdd, which shows it is
        // read when loading.
        f.windows.Editors.LastTaskType = "Errand";
        QVERIFY(next->LoadForAdd());
        QCOMPARE(Child<QComboBox>(*next, "cmbType")->currentText(), QString("Errand"));
        clickOK(*next);
        QCOMPARE(next->outcome(), EditorOutcome::Saved);
    }

    void everyWayOutWithoutOKChangesNothing_data() {
        QTest::addColumn<int>("way");
        QTest::addColumn<bool>("editing");
        // way picks the exit: 0 Cancel, 1 Escape in the task text, 2 Escape in the notes, 3 the
        // window's close.
        QTest::newRow("cancel, adding") << 0 << false;
        QTest::newRow("cancel, editing") << 0 << true;
        QTest::newRow("escape, adding") << 1 << false;
        QTest::newRow("escape in the notes, editing") << 2 << true;
        QTest::newRow("close button, adding") << 3 << false;
        QTest::newRow("close button, editing") << 3 << true;
    }
    void everyWayOutWithoutOKChangesNothing() {
        QFETCH(int, way);
        QFETCH(bool, editing);
        Fixture f;
        f.setTasks({PlainTask("One"), PlainTask("Two")});
        const TaskList before = f.tasks();
        const QByteArray onDisk = f.file();
        auto d = f.editor();
        // Text, reminder and notes are changed before leaving, so any save would show in the list
        // or the file.
        QVERIFY(editing ? d->LoadForEdit(2) : d->LoadForAdd());
        Child<QLineEdit>(*d, "txtTask")->setText("Changed");
        Child<QCheckBox>(*d, "chkReminder")->setChecked(true);
        Child<QPlainTextEdit>(*d, "txtNotes")->setPlainText("Some notes");
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        switch (way) {
        case 0:
            Child<QPushButton>(*d, "cmdCancel")->click();
            break;
        case 1:
            QTest::keyClick(Child<QLineEdit>(*d, "txtTask"), Qt::Key_Escape);
            break;
        case 2:
            Child<QTabWidget>(*d, "tsTask")->setCurrentIndex(2);
            QTest::keyClick(Child<QPlainTextEdit>(*d, "txtNotes"), Qt::Key_Escape);
            break;
        default:
            QVERIFY(d->close());
            break;
        }
        QVERIFY(!d->isVisible());
        QCOMPARE(d->result(), int(QDialog::Rejected));
        QCOMPARE(d->outcome(), EditorOutcome::Cancelled);
        // The list and the file bytes match the state before the dialog, no change is reported and
        // no last type is recorded.
        QVERIFY(f.tasks() == before);
        QCOMPARE(f.file(), onDisk);
        QVERIFY(d->change().empty());
        QVERIFY(f.windows.Editors.LastTaskType.isEmpty());
    }

    void enterIsOKExceptInTheNotes_data() {
        QTest::addColumn<QString>("control");
        QTest::newRow("task text") << "txtTask";
        // In the editable type combo, Return accepts the dialog instead of adding the typed text
        // as an item.
        QTest::newRow("typed type") << "cmbType";
        QTest::newRow("due date check box") << "chkDueDate";
    }
    void enterIsOKExceptInTheNotes() {
        QFETCH(QString, control);
        Fixture f;
        auto d = f.editor();
        QVERIFY(d->LoadForAdd());
        Child<QComboBox>(*d, "cmbType")->setEditText("Typed");
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        QWidget* w = d->findChild<QWidget*>(control);
        QVERIFY(w);
        QTest::keyClick(w, Qt::Key_Return);
        QVERIFY(!d->isVisible());
        QCOMPARE(d->result(), int(QDialog::Accepted));
        QCOMPARE(f.tasks().size(), size_t(1));
        QCOMPARE(f.tasks()[0].TaskType, QString("Typed"));
        // The typed type is saved with the task, but the combo still holds only the 3 known types.
        QCOMPARE(Child<QComboBox>(*d, "cmbType")->count(), 3); // the typed type was not added to the list
    }

    void enterInTheNotesStartsANewLine() {
        Fixture f;
        auto d = f.editor();
        QVERIFY(d->LoadForAdd());
        d->show();
        d->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(d.get()));
        auto* tabs = Child<QTabWidget>(*d, "tsTask");
        auto* notes = Child<QPlainTextEdit>(*d, "txtNotes");
        tabs->setCurrentIndex(2);
        // Changing to the notes page moves the focus into the notes and takes the default status
        // off OK, so Return adds a line there.
        QVERIFY(notes->hasFocus());
        QVERIFY(!Child<QPushButton>(*d, "cmdOK")->isDefault());
        QTest::keyClicks(notes, "ab");
        QTest::keyClick(notes, Qt::Key_Return);
        QTest::keyClicks(notes, "cd");
        QVERIFY(d->isVisible());
        QCOMPARE(notes->toPlainText(), QString("ab\ncd"));
        // Leaving the notes makes OK the default button again.
        tabs->setCurrentIndex(0);
        Child<QLineEdit>(*d, "txtTask")->setFocus();
        QVERIFY(Child<QPushButton>(*d, "cmdOK")->isDefault());
        QTest::keyClick(Child<QLineEdit>(*d, "txtTask"), Qt::Key_Return);
        QVERIFY(!d->isVisible());
        QCOMPARE(f.tasks()[0].Notes, QString("ab\r\ncd"));
        // The notes reach the file as CR LF and are followed by another line ending.
        QVERIFY(f.file().contains("ab\r\ncd\r\n"));
    }

    void notesKeys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("inserted");
        const QLocale locale;
        const QDateTime now = Afternoon;
        const QString date = ShortDateText(now.date(), locale);
        const QString time = locale.toString(now.time(), QLocale::ShortFormat);
        QTest::newRow("date") << int(Qt::Key_D) << date;
        QTest::newRow("time") << int(Qt::Key_T) << time;
        QTest::newRow("time and date") << int(Qt::Key_G) << time + " " + date;
    }
    void notesKeys() {
        QFETCH(int, key);
        QFETCH(QString, inserted);
        Fixture f;
        auto d = f.editor();
        QVERIFY(d->LoadForAdd());
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        Child<QTabWidget>(*d, "tsTask")->setCurrentIndex(2);
        auto* notes = Child<QPlainTextEdit>(*d, "txtNotes");
        notes->setPlainText("old text");
        // Ctrl+A selects all the old text; Ctrl+Alt with D, T or G then replaces the selection by
        // the date, the time, or the time and date joined by a space.
        QTest::keyClick(notes, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(notes->textCursor().selectedText(), QString("old text"));
        QTest::keyClick(notes, Qt::Key(key), Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(notes->toPlainText(), inserted);
        // Home moves the cursor to the start and drops the selection, so the second insert lands
        // in front and the text doubles.
        QTest::keyClick(notes, Qt::Key_Home);
        QTest::keyClick(notes, Qt::Key(key), Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(notes->toPlainText(), inserted + inserted);
    }

    void taskTextSelectsAllOnFocus() {
        Fixture f;
        auto d = f.editor();
        QVERIFY(d->LoadForAdd());
        d->show();
        d->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(d.get()));
        auto* text = Child<QLineEdit>(*d, "txtTask");
        text->setText("select me");
        text->setCursorPosition(3);
        Child<QComboBox>(*d, "cmbPriority")->setFocus();
        // The click lands at x = 5 while the cursor was left at 3 and the focus was elsewhere; the
        // focus-in handling selects the whole text anyway.
        QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(5, text->height() / 2));
        // Pending events are processed so that a selection made after the focus change is in place
        // before the check.
        QCoreApplication::processEvents();
        QVERIFY(text->hasFocus());
        QCOMPARE(text->selectedText(), QString("select me"));
    }

    void tabsEnableOnlyTheChosenPage() {
        Fixture f;
        auto d = f.editor();
        QVERIFY(d->LoadForAdd());
        auto* tabs = Child<QTabWidget>(*d, "tsTask");
        const QStringList pages{"fraTask", "fraReminder", "fraNotes"};
        // Going 1, 2, then 0 makes each page the chosen one in turn, each time coming from a
        // different one; only the chosen page's frame is enabled.
        for (int chosen : {1, 2, 0}) {
            tabs->setCurrentIndex(chosen);
            for (int i = 0; i < 3; ++i)
                QCOMPARE(Child<QFrame>(*d, qPrintable(pages[i]))->isEnabled(), i == chosen);
        }
        tabs->setCurrentIndex(2);
        QCOMPARE(d->focusWidget(), Child<QPlainTextEdit>(*d, "txtNotes"));
    }

    void pasteTakesTheClipboardOnOneLine_data() {
        QTest::addColumn<bool>("paste");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("text");
        QTest::newRow("CR LF between letters") << true << "a\r\nb"
                                               << "ab";
        QTest::newRow("lone breaks") << true << "\rone\ntwo\r\n\r\n"
                                     << "onetwo";
        // Without the paste flag the clipboard is ignored and the text starts empty.
        QTest::newRow("not asked for") << false << "a\r\nb"
                                       << "";
    }
    void pasteTakesTheClipboardOnOneLine() {
        QFETCH(bool, paste);
        QFETCH(QString, clipboard);
        QFETCH(QString, text);
        Fixture f;
        QGuiApplication::clipboard()->setText(clipboard);
        auto d = f.editor();
        QVERIFY(d->LoadForAdd(paste));
        QCOMPARE(Child<QLineEdit>(*d, "txtTask")->text(), text);
        clickOK(*d);
        QCOMPARE(f.tasks()[0].Text, text);
    }

    void lineBreaksNeverReachTheTaskText() {
        Fixture f;
        auto d = f.editor();
        QVERIFY(d->LoadForAdd());
        // Breaks set in code rather than pasted are still stripped when saving, so the task and
        // the file hold "xyz".
        Child<QLineEdit>(*d, "txtTask")->setText("x\ny\rz");
        clickOK(*d);
        QCOMPARE(f.tasks()[0].Text, QString("xyz"));
        QVERIFY(f.file().startsWith("xyz\r\n"));
    }

    void taskTypesButtonRefillsTheTypes() {
        Fixture f;
        f.windows.Editors.LastTaskType = "Mail";
        auto d = f.editor();
        // The callback stands in for the task type manager: it must receive the editor as its
        // window, then changes the types and clears the last type.
        d->ManageTaskTypes = [&](QWidget* over) {
            QCOMPARE(over, static_cast<QWidget*>(d.get()));
            f.app.db.TaskTypes = QStringList{"Alpha", "Beta"};
            f.windows.Editors.LastTaskType.clear();
        };
        QVERIFY(d->LoadForAdd());
        auto* type = Child<QComboBox>(*d, "cmbType");
        QVERIFY(!Child<QPushButton>(*d, "cmdManageTaskTypes")->isHidden());
        // The typed text is replaced once the types are refilled: with no last type, the first new
        // type, "Alpha", is shown.
        type->setEditText("Something typed");
        Child<QPushButton>(*d, "cmdManageTaskTypes")->click();
        QCOMPARE(type->count(), 2);
        QCOMPARE(type->currentText(), QString("Alpha"));
    }

    void showAddTaskRunsModallyOverTheCurrentList() {
        Fixture f;
        f.setTasks({PlainTask("One")});
        auto d = f.editor();
        bool wasModal = false;
        // A zero-delay timer runs inside the dialog's own modal loop, so it can check the modal
        // state and press OK; ShowAddTask returns only after that.
        QTimer::singleShot(0, d.get(), [&] {
            wasModal = d->isVisible() && d->isModal();
            Child<QLineEdit>(*d, "txtTask")->setText("Two");
            clickOK(*d);
        });
        d->ShowAddTask();
        QVERIFY(wasModal);
        QCOMPARE(f.tasks().size(), size_t(2));
        QCOMPARE(f.tasks()[1].Text, QString("Two"));

        auto e = f.editor();
        QTimer::singleShot(0, e.get(), [&] {
            Child<QLineEdit>(*e, "txtTask")->setText("Uno");
            clickOK(*e);
        });
        // ShowEditTask takes the same one-based position as LoadForEdit; the edit reaches the
        // first line of the file.
        e->ShowEditTask(1);
        QCOMPARE(f.tasks()[0].Text, QString("Uno"));
        QVERIFY(f.file().startsWith("Uno\r\n"));

        // Nothing to show: it returns at once without a window.
        f.app.db.CurrentList = 0;
        auto none = f.editor();
        bool shown = false;
        // The zero-interval timer keeps firing while it runs and rejects any window that appears,
        // so a wrong show cannot hang the test; shown records whether one did.
        QTimer guard;
        QObject::connect(&guard, &QTimer::timeout, none.get(), [&] {
            if (none->isVisible()) {
                shown = true;
                none->reject();
            }
        });
        guard.start(0);
        none->ShowAddTask();
        none->ShowEditTask(1);
        QVERIFY(!shown);
    }

    // Nothing moves while the user works on the reminder page: the warning has its room from the
    // start and the period box is as wide for every entry.
    void reminderPageKeepsItsLayout() {
        Fixture f; // 14:37:20
        auto d = f.editor();
        QVERIFY(d->LoadForAdd());
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        d->findChild<QTabWidget*>("tsTask")->setCurrentIndex(1);
        Child<QCheckBox>(*d, "chkReminder")->setChecked(true);
        auto* period = Child<QComboBox>(*d, "cmbPeriod");
        // Pending events are processed before the geometries are read so that any relayout has
        // happened; the dialog, the OK and Cancel buttons and the period box are compared.
        const auto layout = [&] {
            QCoreApplication::processEvents();
            return QList<QRect>{d->geometry(), Child<QPushButton>(*d, "cmdOK")->geometry(),
                                Child<QPushButton>(*d, "cmdCancel")->geometry(), period->geometry()};
        };
        // 18:00 is still ahead of 14:37:20, so the first layout is taken with the warning hidden,
        // and showing it must move nothing.
        Child<QTimeEdit>(*d, "dtpTime")->setTime(QTime(18, 0));
        QVERIFY(Child<QLabel>(*d, "lblExpiredTime")->isHidden());
        const QList<QRect> before = layout();
        Child<QTimeEdit>(*d, "dtpTime")->setTime(QTime(9, 0));
        QVERIFY(!Child<QLabel>(*d, "lblExpiredTime")->isHidden());
        QCOMPARE(layout(), before);
        // Switching to daily and back must not change the width of the period box or the dialog.
        choosePeriod(*d, 1);
        QCOMPARE(layout(), before);
        choosePeriod(*d, 0);
        QCOMPARE(layout(), before);
    }
};

DZ_TEST(TaskEditorTest)
#include "tst_taskeditor.moc"
