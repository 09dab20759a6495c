/*
 * Adds or edits a task in the current list. buildControls builds three tab pages (task, reminder,
 * notes) once. LoadForAdd or LoadForEdit refills them from the language strings, the database and
 * m_clock before ShowAddTask/ShowEditTask runs the window. The reminder's period drives the due
 * date: a daily reminder puts the due-date picker into an "AUTO" mode that disables it, and the
 * toggle, period and date handlers keep the days-left and expired-time labels in step. ClickOK
 * gathers the controls into EditorFields and saves through AddTaskFromFields or
 * UpdateTaskFromFields, and m_outcome tells the caller how the window closed.
 */
#include "ui/dialogs/frmAddEditTask.h"
#include "localisation/LangIds.h"
#include "model/TaskRows.h"
#include "model/modTaskLists.h"
#include "ui/ElidingComboBox.h"
#include "ui/EntryLimits.h"
#include "ui/HeaderBand.h"
#include "ui/Icons.h"
#include "ui/InterfaceFont.h"
#include "ui/NotesKeys.h"
#include "ui/dialogs/DialogParts.h"
#include "ui/dialogs/frmManageType.h"
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

// A date picker that can show the word "AUTO" in place of its date while a daily reminder decides
// the due date.
class frmAddEditTask::DueDatePicker : public QDateEdit {
public:
    using QDateEdit::QDateEdit;
    // Only a change of mode refreshes the shown text.
    void setAutoText(bool on) {
        if (m_auto == on)
            return;
        m_auto = on;
        setDate(date()); // redraws the text through textFromDateTime
    }

protected:
    // The date itself is kept in auto mode; only the text shown in its place changes.
    QString textFromDateTime(const QDateTime& dt) const override {
        return m_auto ? QStringLiteral("AUTO") : QDateEdit::textFromDateTime(dt);
    }

private:
    bool m_auto = false;
};

namespace {
// The order of the tab pages, also used as their indexes in m_pages, kTabKeys and the tab widget.
enum Page { PageTask, PageReminder, PageNotes };
// Stored as each tab's data, one key per page in Page order.
const char* const kTabKeys[] = {"TASK", "REMINDER", "NOTES"};

// The picker shows seconds too: a stored reminder keeps them, so the user should see them.
QString TimeFormat(const QLocale& locale) {
    // For example, "h:mm AP" becomes "h:mm:ss AP". A format that already has seconds is kept, and
    // one without "mm" is left unchanged.
    QString f = locale.timeFormat(QLocale::ShortFormat);
    if (!f.contains(QLatin1Char('s'))) {
        const qsizetype at = f.indexOf(QStringLiteral("mm"));
        if (at >= 0)
            f.insert(at + 2, QStringLiteral(":ss"));
    }
    return f;
}

QFrame* Page(QWidget* parent, const char* name) {
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setFrameShape(QFrame::NoFrame);
    return f;
}
} // namespace

frmAddEditTask::frmAddEditTask(AppState& app, const InterfaceFontChoice& font, EditorMemory& memory,
                               MessageSeam& messages, const Clock& clock, QWidget* parent)
    : QDialog(parent), m_app(app), m_font(font), m_memory(memory), m_messages(messages), m_clock(clock) {
    buildControls();
    // The type-management window opens modally over the given widget. The "..." button is shown
    // only while ManageTaskTypes holds a function.
    ManageTaskTypes = [this](QWidget* over) { frmManageType(m_app, m_font, m_messages, over).ShowModal(); };
    ApplyInterfaceFont(this, m_font);
}

void frmAddEditTask::buildControls() {
    QVBoxLayout* outer = SetUpHeaderDialog(this, QStringLiteral("frmAddEditTask"), 440, 6, 8, m_header);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(10, 0, 10, 0);
    outer->addLayout(body);
    tsTask = new QTabWidget(this);
    tsTask->setObjectName(QStringLiteral("tsTask"));
    tsTask->setMinimumSize(420, 210);
    body->addWidget(tsTask);

    // Page "TASK".
    QFrame* task = m_pages[PageTask] = Page(tsTask, "fraTask");
    auto* tg = new QGridLayout(task);
    m_labels[0] = new QLabel(task);
    m_labels[0]->setObjectName(QStringLiteral("lblTask"));
    tg->addWidget(m_labels[0], 0, 0, 1, 2);
    txtTask = new QLineEdit(task);
    txtTask->setObjectName(QStringLiteral("txtTask"));
    LimitEntry(txtTask, 1000, EntryBreaks::Kept);
    // The filter selects the task text each time the box gains focus.
    txtTask->installEventFilter(this);
    tg->addWidget(txtTask, 1, 0, 1, 2);
    m_labels[1] = new QLabel(task);
    m_labels[1]->setObjectName(QStringLiteral("lblPriority"));
    tg->addWidget(m_labels[1], 2, 0);
    m_labels[2] = new QLabel(task);
    m_labels[2]->setObjectName(QStringLiteral("lblType"));
    tg->addWidget(m_labels[2], 2, 1);
    cmbPriority = new QComboBox(task);
    cmbPriority->setObjectName(QStringLiteral("cmbPriority"));
    tg->addWidget(cmbPriority, 3, 0);
    auto* typeRow = new QHBoxLayout;
    typeRow->setSpacing(2);
    cmbType = new QComboBox(task);
    cmbType->setObjectName(QStringLiteral("cmbType"));
    cmbType->setEditable(true);
    LimitEntry(cmbType->lineEdit());
    LimitComboWidth(cmbType);
    cmbType->setInsertPolicy(QComboBox::NoInsert); // a typed type is the task's, not a new entry
    cmbType->setMinimumWidth(160);
    typeRow->addWidget(cmbType, 1);
    cmdManageTaskTypes = new QPushButton(QStringLiteral("..."), task);
    cmdManageTaskTypes->setObjectName(QStringLiteral("cmdManageTaskTypes"));
    cmdManageTaskTypes->setAutoDefault(false);
    cmdManageTaskTypes->setFixedWidth(28);
    // LoadWindow shows it when ManageTaskTypes is set.
    cmdManageTaskTypes->hide();
    typeRow->addWidget(cmdManageTaskTypes);
    tg->addLayout(typeRow, 3, 1);
    chkDueDate = new QCheckBox(task);
    chkDueDate->setObjectName(QStringLiteral("chkDueDate"));
    tg->addWidget(chkDueDate, 4, 0, 1, 2);
    dtpDueDate = new DueDatePicker(task);
    dtpDueDate->setObjectName(QStringLiteral("dtpDueDate"));
    dtpDueDate->setCalendarPopup(true);
    dtpDueDate->setDisplayFormat(ShortDateFormat(QLocale()));
    dtpDueDate->setMinimumWidth(130);
    // It stays disabled until chkDueDate is ticked, and also while a daily reminder sets the due
    // date.
    dtpDueDate->setEnabled(false);
    tg->addWidget(dtpDueDate, 5, 0);
    lblDaysLeft = new QLabel(task);
    lblDaysLeft->setObjectName(QStringLiteral("lblDaysLeft"));
    tg->addWidget(lblDaysLeft, 5, 1);
    tg->setRowStretch(6, 1);
    tg->setColumnStretch(1, 1);
    // A label names the control under it for screen readers.
    m_labels[0]->setBuddy(txtTask);
    m_labels[1]->setBuddy(cmbPriority);
    m_labels[2]->setBuddy(cmbType);

    // Page "REMINDER".
    QFrame* rem = m_pages[PageReminder] = Page(tsTask, "fraReminder");
    auto* rg = new QGridLayout(rem);
    chkReminder = new QCheckBox(rem);
    chkReminder->setObjectName(QStringLiteral("chkReminder"));
    rg->addWidget(chkReminder, 0, 0, 1, 3);
    m_labels[3] = new QLabel(rem);
    m_labels[3]->setObjectName(QStringLiteral("lblPeriod"));
    rg->addWidget(m_labels[3], 1, 0);
    cmbPeriod = new QComboBox(rem);
    cmbPeriod->setObjectName(QStringLiteral("cmbPeriod"));
    rg->addWidget(cmbPeriod, 1, 1);
    m_labels[4] = new QLabel(rem);
    m_labels[4]->setObjectName(QStringLiteral("lblReminderTime"));
    rg->addWidget(m_labels[4], 2, 0, 1, 3);
    dtpTime = new QTimeEdit(rem);
    dtpTime->setObjectName(QStringLiteral("dtpTime"));
    dtpTime->setDisplayFormat(TimeFormat(QLocale()));
    rg->addWidget(dtpTime, 3, 0);
    dtpDate = new QDateEdit(rem);
    dtpDate->setObjectName(QStringLiteral("dtpDate"));
    dtpDate->setCalendarPopup(true);
    dtpDate->setDisplayFormat(ShortDateFormat(QLocale()));
    dtpDate->setMinimumWidth(130);
    rg->addWidget(dtpDate, 3, 1);
    lblReminderDaysLeft = new QLabel(rem);
    lblReminderDaysLeft->setObjectName(QStringLiteral("lblReminderDaysLeft"));
    rg->addWidget(lblReminderDaysLeft, 3, 2);
    lblExpiredTime = new QLabel(rem);
    lblExpiredTime->setObjectName(QStringLiteral("lblExpiredTime"));
    lblExpiredTime->setWordWrap(true);
    QPalette ep = lblExpiredTime->palette();
    // The warning that the reminder time has passed is drawn in dark red.
    ep.setColor(QPalette::WindowText, QColor(0xc0, 0, 0));
    lblExpiredTime->setPalette(ep);
    // Its room is kept while it is hidden, so that the window and its buttons never move.
    QSizePolicy keep = lblExpiredTime->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    lblExpiredTime->setSizePolicy(keep);
    lblExpiredTime->hide();
    rg->addWidget(lblExpiredTime, 4, 0, 1, 3);
    rg->setRowStretch(5, 1);
    rg->setColumnStretch(2, 1);
    // The reminder controls stay disabled until chkReminder is ticked; onReminderToggled switches
    // them.
    for (QWidget* w :
         {static_cast<QWidget*>(cmbPeriod), static_cast<QWidget*>(dtpTime), static_cast<QWidget*>(dtpDate)})
        w->setEnabled(false);

    // Page "NOTES".
    QFrame* notes = m_pages[PageNotes] = Page(tsTask, "fraNotes");
    auto* ng = new QVBoxLayout(notes);
    txtNotes = new QPlainTextEdit(notes);
    txtNotes->setObjectName(QStringLiteral("txtNotes"));
    txtNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab leaves the notes rather than being typed into them. The filter handles OK's default
    // status and the special keys.
    txtNotes->setTabChangesFocus(true);
    txtNotes->installEventFilter(this);
    ng->addWidget(txtNotes);

    for (int i = 0; i < 3; ++i) {
        // Tabs start without text; LoadWindow names them in the current language.
        tsTask->addTab(m_pages[i], QString());
        tsTask->tabBar()->setTabData(i, QString::fromLatin1(kTabKeys[i]));
    }

    const auto buttons = AddButtonRow(
        this, outer, 10,
        {QStringLiteral("cmdOK"), QStringLiteral("cmdOKAndNewTask"), QStringLiteral("cmdCancel")});
    cmdOK = buttons[0];
    cmdOKAndNewTask = buttons[1];
    cmdCancel = buttons[2];
    cmdOK->setText(QStringLiteral("OK"));

    connect(tsTask, &QTabWidget::currentChanged, this, &frmAddEditTask::onTabChanged);
    connect(chkDueDate, &QCheckBox::toggled, this, &frmAddEditTask::onDueDateToggled);
    connect(dtpDueDate, &QDateEdit::dateChanged, this, &frmAddEditTask::RefreshDueDaysLeft);
    connect(chkReminder, &QCheckBox::toggled, this, &frmAddEditTask::onReminderToggled);
    connect(cmbPeriod, &QComboBox::activated, this, &frmAddEditTask::PeriodHandling);
    connect(dtpDate, &QDateEdit::dateChanged, this, [this] {
        RefreshReminderDaysLeft();
        CheckExpiredTime();
    });
    connect(dtpTime, &QTimeEdit::timeChanged, this, &frmAddEditTask::CheckExpiredTime);
    connect(cmdManageTaskTypes, &QPushButton::clicked, this, &frmAddEditTask::onManageTaskTypes);
    connect(cmdOK, &QPushButton::clicked, this, [this] { ClickOK(false); });
    connect(cmdOKAndNewTask, &QPushButton::clicked, this, [this] { ClickOK(true); });
    connect(cmdCancel, &QPushButton::clicked, this, &frmAddEditTask::reject);
    // The signal was connected after the tabs were added, so the first page is enabled here by
    // hand.
    onTabChanged(PageTask);
}

void frmAddEditTask::LoadWindow() {
    // Dates come from m_clock, and every load resets both pickers to today.
    const QDate today = m_clock.today();
    const LangStrings& L = m_app.lang;
    dtpDueDate->setDate(today);
    RefreshDueDaysLeft();
    dtpDate->setDate(today);

    cmbPriority->clear();
    // The priorities run from lowest to highest, so index 0 is the lowest. LoadForEdit maps a
    // stored priority of 1 to index 0.
    for (int n = Str::PriorityLowest; n <= Str::PriorityHighest; ++n)
        cmbPriority->addItem(L(n));
    FillTypes();

    m_labels[0]->setText(L(Str::TaskLabel));
    m_labels[1]->setText(L(Str::PriorityLabel));
    m_labels[2]->setText(L(Str::TypeLabel));
    m_labels[3]->setText(L(Str::ReminderPeriodLabel));
    m_labels[4]->setText(L(Str::ReminderTimeLabel));
    tsTask->setTabText(PageTask, L(Str::TaskLabel));
    tsTask->setTabText(PageReminder, L(Str::ReminderTab));
    tsTask->setTabText(PageNotes, L(Str::Notes));
    chkDueDate->setText(L(Str::DueDateCheck));
    // The type's text box is named by the type's label, the date box by the check box that
    // switches it on.
    cmbType->lineEdit()->setAccessibleName(L(Str::TypeLabel));
    // The '&' that marks the check box's shortcut key is removed from the accessible name.
    dtpDueDate->setAccessibleName(QString(L(Str::DueDateCheck)).remove(QLatin1Char('&')));
    chkReminder->setText(L(Str::ReminderCheck));
    lblExpiredTime->setText(L(Str::ReminderTimePassed));
    cmdOKAndNewTask->setText(L(Str::OkAddAnotherButton));
    cmdCancel->setText(L(Str::CancelButton));
    cmbPeriod->clear();
    cmbPeriod->addItem(L(Str::PeriodOnce));
    cmbPeriod->addItem(L(Str::PeriodDaily));
    cmbPeriod->setCurrentIndex(0);
    // As wide as its widest entry, whichever is chosen.
    cmbPeriod->setFixedWidth(cmbPeriod->sizeHint().width());
    // Starts in the one-time period, which also takes the due date out of AUTO mode.
    PeriodHandling();

    cmdManageTaskTypes->setVisible(bool(ManageTaskTypes));
    tsTask->setCurrentIndex(PageTask);
    txtTask->setFocus();
}

void frmAddEditTask::FillTypes() {
    cmbType->clear();
    cmbType->addItems(m_app.db.TaskTypes);
    // The text chosen is the last type used, else the first stored type, else empty. An exact,
    // case-sensitive match selects that item; any other text goes into the edit box.
    const QString text = !m_memory.LastTaskType.isEmpty() ? m_memory.LastTaskType
                         : m_app.db.TaskTypes.isEmpty()   ? QString()
                                                          : m_app.db.TaskTypes.first();
    const int i = cmbType->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (i >= 0)
        cmbType->setCurrentIndex(i);
    else
        cmbType->setEditText(text);
}

void frmAddEditTask::SetDefaultReminderTime() {
    // Both the time and the date of the proposal are computed from the current moment.
    const ReminderProposal p = DefaultReminderTime(m_clock.now());
    dtpTime->setTime(p.Time);
    dtpDate->setDate(p.Date);
}

void frmAddEditTask::SetTitle(const QString& title, bool editing) {
    m_header->setTitle(title);
    m_header->setPicture(CommandIcon(editing ? QStringLiteral("TASKEDIT") : QStringLiteral("TASKADD")));
}

bool frmAddEditTask::LoadForAdd(bool paste) {
    // Reset first, so that a failed load reports Cancelled.
    m_outcome = EditorOutcome::Cancelled;
    const int n = m_app.db.CurrentList;
    // With no current list, false is returned and ShowAddTask returns Cancelled without showing
    // the window.
    if (!m_app.db.findList(n))
        return false;
    m_adding = true;
    m_storedReminderType = ReminderKind::None;
    LoadWindow();
    // A new task's due date cannot be set before today.
    dtpDueDate->setMinimumDate(m_clock.today());
    SetDefaultReminderTime();
    // A new task starts on the third priority entry.
    cmbPriority->setCurrentIndex(2);
    SetTitle(m_app.lang(Str::AddTaskTitle), false);
    if (paste)
        txtTask->setText(RemoveLineBreaks(QGuiApplication::clipboard()->text()));
    return true;
}

bool frmAddEditTask::LoadForEdit(int taskNumber) {
    const int n = m_app.db.CurrentList;
    Task* found = m_app.db.findTask(n, taskNumber);
    if (!found)
        return false;
    const QDate today = m_clock.today();
    m_outcome = EditorOutcome::Cancelled;
    m_adding = false;
    LoadWindow();
    SetTitle(m_app.lang(Str::EditTaskTitle), true);
    cmdOKAndNewTask->hide();

    Task& t = *found;
    // m_taskUid is read after assignUid, and ClickOK passes the number, the uid and the done state
    // to the update.
    m_app.db.assignUid(t);
    m_taskNumber = taskNumber;
    m_taskUid = t.Uid;
    m_keptDone = t.Done;
    m_storedReminderType = t.ReminderType;

    txtTask->setText(t.Text);
    // A stored priority of 3 gives index 2. Values outside 1 to 5 are clamped to index 0 or 4.
    cmbPriority->setCurrentIndex(qBound(0, int(t.Priority) - 1, 4));
    const int i = cmbType->findText(t.TaskType, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (i >= 0)
        cmbType->setCurrentIndex(i);
    else
        cmbType->setEditText(t.TaskType);

    if (t.HasDueDate) {
        chkDueDate->setChecked(true);
        // A date damaged by hand stays at today rather than becoming something else.
        const QDate due(t.DueYear, t.DueMonth, t.DueDay);
        if (due.isValid())
            dtpDueDate->setDate(due);
        RefreshDueDaysLeft();
    } else {
        // The minimum is set only when there is no stored due date, so a due date already in the
        // past can still be shown.
        dtpDueDate->setMinimumDate(today);
    }

    // ReminderKind::None or below means the task has no reminder, so the default reminder time is
    // proposed.
    if (t.ReminderType <= ReminderKind::None) {
        SetDefaultReminderTime();
    } else {
        chkReminder->setChecked(true);
        // Index 1 is daily and index 0 is once, the order in which LoadWindow adds them.
        cmbPeriod->setCurrentIndex(t.ReminderType == ReminderKind::Daily ? 1 : 0);
        // A daily reminder's date is not restored; this placeholder is replaced below only for a
        // one-time reminder.
        dtpDate->setDate(QDate(today.year(), 1, 1));
        const QTime time(t.ReminderHour, t.ReminderMinute, t.ReminderSecond);
        // An invalid stored time shows as midnight.
        dtpTime->setTime(time.isValid() ? time : QTime(0, 0));
        if (t.ReminderType == ReminderKind::Once) {
            dtpDate->setMinimumDate(today);
            const QDate date(t.ReminderYear, t.ReminderMonth, t.ReminderDay);
            if (date.isValid())
                dtpDate->setDate(date);
        }
        // Applies the stored period; a daily reminder switches the due date to AUTO.
        PeriodHandling();
    }
    txtNotes->setPlainText(NotesForEditor(t.Notes));
    return true;
}

EditorOutcome frmAddEditTask::ShowAddTask(bool paste) {
    // m_outcome is set by ClickOK or reject while the window runs.
    if (LoadForAdd(paste))
        exec();
    return m_outcome;
}

EditorOutcome frmAddEditTask::ShowEditTask(int taskNumber) {
    if (LoadForEdit(taskNumber))
        exec();
    return m_outcome;
}

void frmAddEditTask::PeriodHandling() {
    // A daily reminder has no date of its own, and it takes over the due date.
    if (cmbPeriod->currentIndex() == 1) {
        dtpDate->hide();
        SetDueDateMode(true);
    } else {
        dtpDate->show();
        SetDueDateMode(false);
        // A daily reminder kept only its time: a one-time one starts from today.
        if (!m_adding && m_storedReminderType == ReminderKind::Daily)
            dtpDate->setDate(m_clock.today());
    }
    // The period decides both labels, so they are refreshed after every change.
    RefreshReminderDaysLeft();
    CheckExpiredTime();
}

// In auto mode both the check box and the picker are disabled and the days left are hidden.
// Leaving auto mode enables the picker only if the check box is ticked.
void frmAddEditTask::SetDueDateMode(bool autoMode) {
    m_dueAuto = autoMode;
    dtpDueDate->setAutoText(autoMode);
    if (autoMode) {
        dtpDueDate->setEnabled(false);
        chkDueDate->setEnabled(false);
        lblDaysLeft->hide();
    } else {
        chkDueDate->setEnabled(true);
        dtpDueDate->setEnabled(chkDueDate->isChecked());
        lblDaysLeft->show();
        RefreshDueDaysLeft();
    }
}

void frmAddEditTask::RefreshDueDaysLeft() {
    // The text is empty in auto mode or when no due date is set.
    lblDaysLeft->setText(!m_dueAuto && chkDueDate->isChecked()
                             ? DaysLeftText(dtpDueDate->date(), m_clock.today(), m_app.lang)
                             : QString());
}

void frmAddEditTask::RefreshReminderDaysLeft() {
    // Only a ticked one-time reminder has a date to count down to.
    lblReminderDaysLeft->setText(chkReminder->isChecked() && cmbPeriod->currentIndex() == 0
                                     ? DaysLeftText(dtpDate->date(), m_clock.today(), m_app.lang)
                                     : QString());
}

void frmAddEditTask::CheckExpiredTime() {
    // The label's room is kept while it is hidden, so showing it moves nothing.
    lblExpiredTime->setVisible(ReminderTimeExpired(chkReminder->isChecked(), cmbPeriod->currentIndex(),
                                                   dtpDate->date(), dtpTime->time(), m_clock.now()));
}

void frmAddEditTask::onDueDateToggled() {
    // In auto mode the picker stays disabled whatever the check box says.
    if (!m_dueAuto)
        dtpDueDate->setEnabled(chkDueDate->isChecked());
    RefreshDueDaysLeft();
}

void frmAddEditTask::onReminderToggled(bool on) {
    for (QWidget* w :
         {static_cast<QWidget*>(cmbPeriod), static_cast<QWidget*>(dtpTime), static_cast<QWidget*>(dtpDate)})
        w->setEnabled(on);
    if (on) {
        // A due date the user set becomes the reminder's date; the time is left unchanged.
        if (chkDueDate->isChecked() && !m_dueAuto)
            dtpDate->setDate(dtpDueDate->date());
        PeriodHandling();
        return;
    }
    // Clears the days left and updates the expired-time warning.
    lblReminderDaysLeft->clear();
    CheckExpiredTime();
    if (m_dueAuto) {
        // Without a daily reminder the due date is the user's again, starting empty.
        chkDueDate->setChecked(false);
        dtpDueDate->setDate(m_clock.today());
        SetDueDateMode(false);
    }
}

void frmAddEditTask::onTabChanged(int index) {
    // Only the current page is enabled, so controls on the other pages cannot take the focus.
    for (QFrame* page : m_pages)
        if (page)
            page->setEnabled(false);
    // An index of -1 (no tab) leaves every page disabled.
    if (index < 0 || index > PageNotes)
        return;
    m_pages[index]->setEnabled(true);
    if (index == PageNotes)
        txtNotes->setFocus();
}

void frmAddEditTask::onManageTaskTypes() {
    if (!ManageTaskTypes)
        return;
    ManageTaskTypes(this);
    // The types are refilled because the managing window may have changed them. The type box then
    // returns to the remembered or first type.
    FillTypes();
}

EditorFields frmAddEditTask::fields() const {
    EditorFields f;
    // A snapshot of every control, which the model functions turn into a saved task.
    f.Text = txtTask->text();
    f.PriorityIndex = cmbPriority->currentIndex();
    f.TaskType = cmbType->currentText();
    f.Notes = txtNotes->toPlainText();
    f.DueChecked = chkDueDate->isChecked();
    f.DueAuto = m_dueAuto;
    f.DueDate = dtpDueDate->date();
    f.ReminderChecked = chkReminder->isChecked();
    f.PeriodIndex = cmbPeriod->currentIndex();
    f.ReminderTime = dtpTime->time();
    f.ReminderDate = dtpDate->date();
    return f;
}

void frmAddEditTask::ClickOK(bool addAnother) {
    const int n = m_app.db.CurrentList;
    // The window is modal, so an edited task is where it was; it is looked up by identity all the same.
    m_change = m_adding ? AddTaskFromFields(m_app.db, n, fields(), m_clock.now())
                        : UpdateTaskFromFields(m_app.db, n, m_taskNumber, m_taskUid, m_keptDone, fields(),
                                               m_clock.now());
    // An empty change is treated as Cancel: the outcome becomes Cancelled and the window closes
    // through reject.
    if (m_change.empty()) {
        reject();
        return;
    }
    // The type is remembered only after a save, and FillTypes offers it next time.
    m_memory.LastTaskType = cmbType->currentText();
    // SavedAndAddAnother asks the caller to open the window again for a new task.
    m_outcome = addAnother ? EditorOutcome::SavedAndAddAnother : EditorOutcome::Saved;
    accept();
}

void frmAddEditTask::reject() {
    // Escape and closing the window also come here, so a cancelled window never carries a change.
    m_outcome = EditorOutcome::Cancelled;
    m_change = {};
    QDialog::reject();
}

bool frmAddEditTask::eventFilter(QObject* watched, QEvent* e) {
    // Selecting is deferred until after the click that brought the focus has placed the caret.
    if (watched == txtTask && e->type() == QEvent::FocusIn) {
        // After the click that brought the focus has placed the caret.
        QTimer::singleShot(0, txtTask, [box = txtTask] { box->selectAll(); });
    } else if (watched == txtNotes) {
        // Enter makes a new line in the notes; elsewhere it is OK.
        if (e->type() == QEvent::FocusIn)
            cmdOK->setDefault(false);
        else if (e->type() == QEvent::FocusOut)
            cmdOK->setDefault(true);
        else if (e->type() == QEvent::KeyPress &&
                 HandleNotesKey(static_cast<QKeyEvent*>(e), txtNotes, m_clock))
            return true;
    }
    // Every other event goes on to the base filter.
    return QDialog::eventFilter(watched, e);
}
