// The task view, the notes box and the task commands of the main window.
#include "base/MessageSeam.h"
#include "localisation/LangIds.h"
#include "model/TaskCounts.h"
#include "model/modDatabase.h"
#include "model/modTaskLists.h"
#include "model/modTasks.h"
#include "reminders/modReminder.h"
#include "settings/WindowSettings.h"
#include "ui/SaveFailures.h"
#include "ui/dialogs/frmAddEditTask.h"
#include "ui/main/TaskTableModel.h"
#include "ui/main/frmMain.h"
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>

// Shows the current list's tasks as rows built by BuildSortedRows, and keeps the notes box and
// task commands in step with the current row. ShowTaskList refills the rows while carrying the
// selection and current row over by task or by position. FixTaskButtons then sets the commands and
// loads the current task's notes. Every edit, whether from the editor, a check mark, the notes box
// or a remove, comes back as a ListChange that ApplyChange passes on to the tree colours, rows,
// counts, messages and the sync schedule. m_filling is raised while this code fills widgets
// itself, so the change handlers skip those edits. rowOptions adds today's date and the locale to
// the view settings.
RowOptions frmMain::rowOptions() const {
    RowOptions o = m_app.view;
    o.Today = m_clock.today();
    o.Locale = QLocale();
    return o;
}

// Row -1, which an invalid current index gives, or any row past the model returns nullptr without
// calling findTask; every caller checks for null.
Task* frmMain::taskOfRow(int row) {
    const auto& rows = m_model->rows();
    if (row < 0 || size_t(row) >= rows.size())
        return nullptr;
    return m_app.db.findTask(m_app.db.CurrentList, rows[size_t(row)].TaskNumber);
}

// Each model row is asked in turn, so the numbers come out in row order, not in the order the user
// picked them.
QVector<int> frmMain::selectedTaskNumbers() const {
    QVector<int> out;
    const auto& rows = m_model->rows();
    for (int r = 0; r < int(rows.size()); ++r)
        if (m_tasks->selectionModel()->isRowSelected(r, {}))
            out.append(rows[size_t(r)].TaskNumber);
    return out;
}

// 0 means no task: there is no current index, or it points past rows that have just shrunk.
// cmdEditTask stops on 0.
int frmMain::currentTaskNumber() const {
    const QModelIndex cur = m_tasks->currentIndex();
    if (!cur.isValid() || size_t(cur.row()) >= m_model->rows().size())
        return 0;
    return m_model->rows()[size_t(cur.row())].TaskNumber;
}

// Columns 0 to 3 of each row are selected, replacing the old selection. The first row given
// becomes current with NoUpdate, so the selection stays as built. An empty vector clears the
// selection and leaves the current index as it was.
void frmMain::selectRows(const QVector<int>& rows) {
    QItemSelection sel;
    for (int r : rows)
        sel.select(m_model->index(r, 0), m_model->index(r, 3));
    m_tasks->selectionModel()->select(sel, QItemSelectionModel::ClearAndSelect);
    if (!rows.isEmpty())
        m_tasks->selectionModel()->setCurrentIndex(m_model->index(rows.first(), 0),
                                                   QItemSelectionModel::NoUpdate);
}

void frmMain::ShowTaskList(int n, SelectionMode mode) {
    if (!m_windows.IsStarting)
        SaveDisplayedTaskList(m_app.settings, n);
    // QScopedValueRollback puts back the earlier value of m_filling on return, so a call made
    // while m_filling is already true leaves it true.
    const QScopedValueRollback filling(m_filling, true);
    // Keep what was typed into the notes before the rows change under the box.
    m_notes->setEnabled(false);
    // The old rows and their selection have to be copied before setRows replaces them, because
    // RestoreSelection matches them against the new rows by mode.
    const std::vector<TaskRow> oldRows = m_model->rows();
    std::vector<bool> oldSelected(oldRows.size());
    for (size_t r = 0; r < oldRows.size(); ++r)
        oldSelected[r] = m_tasks->selectionModel()->isRowSelected(int(r), {});
    const int oldCurrent = m_tasks->currentIndex().isValid() ? m_tasks->currentIndex().row() : -1;
    const int oldCurrentTask = currentTaskNumber();

    // rows stays empty when findList finds no list, for example n = 0, yet CurrentList still
    // becomes n.
    std::vector<TaskRow> rows;
    if (const TaskList* tasks = m_app.db.findList(n))
        rows = BuildSortedRows(*tasks, rowOptions(), m_app.lang);
    m_app.db.CurrentList = n;
    const std::vector<bool> selected = RestoreSelection(oldRows, oldSelected, rows, mode);
    m_model->setRows(std::move(rows));
    QVector<int> sel;
    for (size_t r = 0; r < selected.size(); ++r)
        if (selected[r])
            sel.append(int(r));
    selectRows(sel);
    // The current row follows its task (or its position) like the selection.
    const auto& now = m_model->rows();
    // By default the first selected row is current, or no row if nothing is selected.
    int current = sel.isEmpty() ? -1 : sel.first();
    // ByTask takes the new row of the task that was current, and keeps the default if that task
    // has gone. ByPosition keeps the old row index only while it still exists: if old row 5 was
    // current and 4 rows remain, the first selected row becomes current.
    if (mode == SelectionMode::ByTask) {
        for (size_t r = 0; r < now.size(); ++r)
            if (now[r].TaskNumber == oldCurrentTask)
                current = int(r);
    } else if (mode == SelectionMode::ByPosition && oldCurrent >= 0 && size_t(oldCurrent) < now.size()) {
        current = oldCurrent;
    }
    if (current >= 0)
        m_tasks->selectionModel()->setCurrentIndex(m_model->index(current, 0), QItemSelectionModel::NoUpdate);
    // FixTaskButtons decides whether the notes box, disabled above, is enabled again.
    FixTaskButtons();
}

void frmMain::ApplyChange(const ListChange& change) {
    // An empty change does nothing at all, not even the sync note.
    if (change.empty())
        return;
    // Edits made while a sync applies its own changes are skipped inside NoteSyncedChange.
    NoteSyncedChange(change);
    for (int n : change.Lists)
        paintNode(n);
    const int shown = m_app.db.CurrentList;
    // Rows are rebuilt only when Refill is set and the change touches the list on show. With
    // SelectOnly > 0, that one task ends up selected instead.
    if (change.Refill && change.touches(shown)) {
        if (change.SelectOnly > 0)
            ShowOnlyTask(change.SelectOnly);
        else
            ShowTaskList(shown, *change.Refill);
    }
    // Only the lists that changed are counted again.
    if (change.CountsChanged && !change.Lists.empty()) {
        // counts is overwritten on each pass, so showCounts gets the value returned for the last
        // list in change.Lists.
        TaskCounts counts;
        for (int n : change.Lists)
            counts = m_counted.recountList(m_app.db, n, m_clock.today());
        showCounts(counts);
    }
    FixTaskButtons();
    // Messages come after the widgets are up to date. A Notice is shown last, as an information
    // box.
    ShowSaveFailures(m_messages, change.Failures);
    if (change.Notice)
        m_messages.inform(MsgIcon::Information, AppTitle, *change.Notice);
}

// FirstRow mode first, then the row of taskNumber replaces that selection and is scrolled into
// view. If no row holds the task, the first-row selection stays.
void frmMain::ShowOnlyTask(int taskNumber) {
    ShowTaskList(m_app.db.CurrentList, SelectionMode::FirstRow);
    const auto& rows = m_model->rows();
    for (size_t r = 0; r < rows.size(); ++r)
        if (rows[r].TaskNumber == taskNumber) {
            selectRows({int(r)});
            m_tasks->scrollTo(m_model->index(int(r), 0));
        }
    FixTaskButtons();
}

void frmMain::ShowListByKey(const QString& key) {
    const int n = ListNumberFromKey(key);
    // Selecting the list already on show does nothing: its selection stays and the displayed list
    // is not saved again.
    if (n != m_app.db.CurrentList)
        ShowTaskList(n, SelectionMode::FirstRow);
}

void frmMain::RefreshCounts() {
    showCounts(m_counted.recountAll(m_app.db, m_clock.today()));
}

// The three captions always go to m_counts[0..2] in this order. The callback is skipped during
// start-up and when it is unset.
void frmMain::showCounts(const TaskCounts& counts) {
    const CountCaptions c = CountCaptionTexts(counts, m_app.lang);
    m_counts[0]->setText(c.Today);
    m_counts[1]->setText(c.Total);
    m_counts[2]->setText(c.Done);
    if (!m_windows.IsStarting && onCountsRefreshed)
        onCountsRefreshed(counts);
}

// Keys and clicks go through the actions only when they are enabled. The return value lets a
// caller fall back, as a double click falls back from edit to add.
bool frmMain::runIfEnabled(QAction* item) {
    if (!item->isEnabled())
        return false;
    item->trigger();
    return true;
}

// The notes box goes with Edit. PaintNotesBox then shades it and, when it is off, empties it.
void frmMain::SetEditTaskEnabled(bool on) {
    toolbarButton("TASKEDIT")->setEnabled(on);
    m_act.EditTask->setEnabled(on);
    m_notes->setEnabled(on);
    PaintNotesBox();
}

// Add and Find are always enabled or disabled together.
void frmMain::SetAddTaskEnabled(bool on) {
    for (const char* tag : {"TASKADD", "TASKFIND"})
        toolbarButton(tag)->setEnabled(on);
    m_act.AddTask->setEnabled(on);
    m_act.FindTask->setEnabled(on);
}

// An enabled box takes the palette's Base colour and a disabled one takes Window.
void frmMain::PaintNotesBox() {
    QPalette p = m_notes->palette();
    p.setColor(QPalette::Base,
               m_notes->isEnabled() ? palette().color(QPalette::Base) : palette().color(QPalette::Window));
    m_notes->setPalette(p);
    if (!m_notes->isEnabled()) {
        // Disabled first, so that emptying the box never reaches a task's notes.
        const QScopedValueRollback filling(m_filling, true);
        m_notes->clear();
        // With m_notesTask at 0, the next FixTaskButtons reloads the text even for the same task.
        m_notesTask = 0;
    }
}

// There are three outcomes. With no current row, everything is off. With several rows selected,
// remove, mark and batch are on but edit and the notes box are off. With one row, edit is on when
// its task is found, and the notes are loaded.
void frmMain::FixTaskButtons() {
    const auto setTaskItems = [this](bool on) {
        toolbarButton("TASKREMOVE")->setEnabled(on);
        for (QAction* item : {m_act.RemoveTask, m_act.MarkDone, m_act.MarkUndone, m_act.BatchSet})
            item->setEnabled(on);
    };
    const QModelIndex cur = m_tasks->currentIndex();
    if (!cur.isValid() || m_model->rowCount() == 0) {
        SetEditTaskEnabled(false);
        setTaskItems(false);
        return;
    }
    setTaskItems(true);
    if (m_tasks->selectionModel()->selectedRows().size() > 1) {
        SetEditTaskEnabled(false);
        return;
    }
    Task* t = taskOfRow(cur.row());
    SetEditTaskEnabled(t != nullptr);
    if (!t)
        return;
    // Notes of a size that takes the box seconds to lay out show their beginning, read-only, until the
    // box is entered (loadWholeNotes); the task always keeps them whole.
    const bool whole = m_notesTask == t->Uid && !m_notesPartial;
    QString shown = t->Notes;
    const bool partial = !whole && shown.size() > NotesShownAtOnce;
    // The cut is one character shorter when the last kept character is a high surrogate, so a
    // surrogate pair is never split. With a limit of 4 and a pair starting at index 3, 3
    // characters are kept.
    if (partial)
        shown.truncate(shown[NotesShownAtOnce - 1].isHighSurrogate() ? NotesShownAtOnce - 1
                                                                     : NotesShownAtOnce);
    // Notes are stored with \r\n and the box uses \n. The comparison below needs the same line
    // breaks, and onNotesChanged converts them back.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Without m_filling, setPlainText would fire onNotesChanged and could write the cut text back
    // over the task's full notes.
    const QScopedValueRollback filling(m_filling, true);
    // The box is set only when its text or task differs, so repeated calls for the same task leave
    // it alone.
    if (m_notes->toPlainText() != shown || m_notesTask != t->Uid)
        m_notes->setPlainText(shown);
    m_notes->setReadOnly(partial);
    m_notesTask = t->Uid;
    m_notesPartial = partial;
    PaintNotesBox();
}

// The full notes load only while the box holds a cut text of the task that is still current. The
// box then becomes editable.
void frmMain::loadWholeNotes() {
    if (!m_notesPartial)
        return;
    Task* t = taskOfRow(m_tasks->currentIndex().row());
    if (!t || t->Uid != m_notesTask)
        return;
    QString shown = t->Notes;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QScopedValueRollback filling(m_filling, true);
    m_notes->setPlainText(shown);
    m_notes->setReadOnly(false);
    m_notesPartial = false;
}

void frmMain::onNotesChanged() {
    // The box is empty or read-only while m_filling is set or it is disabled, so those changes
    // never reach a task.
    if (m_filling || !m_notes->isEnabled())
        return;
    if (Task* t = taskOfRow(m_tasks->currentIndex().row())) {
        QString text = m_notes->toPlainText();
        text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        // Only the task in memory changes here, and m_notesPending marks it. Writing it out is
        // left to saveNotes.
        t->Notes = text;
        m_notesPending = true;
    }
}

void frmMain::saveNotes() {
    // The flag is cleared before saving, and the whole current list is saved, not just the notes.
    m_notesPending = false;
    ListChange change = SaveEditedList(m_app.db, m_app.db.CurrentList);
    change.Refill.reset(); // the rows do not show notes
    ApplyChange(change);
}

void frmMain::paintNode(int n) {
    // Saving settles whether the list shows grey.
    const ListNode* node = m_app.db.Tree.find(ListKey(n));
    // Nothing happens when the key has no item or no node, for example before FillTree has built
    // the item. Grey lists use ReadableGrey against the tree's Base colour.
    if (QTreeWidgetItem* item = m_nodes.value(ListKey(n)); item && node)
        item->setForeground(0, node->Grey
                                   ? ReadableGrey(m_tree->palette(), m_tree->palette().color(QPalette::Base))
                                   : m_tree->palette().color(QPalette::Active, QPalette::Text));
}

void frmMain::onTaskCheckToggled(int row, bool checked) {
    Task* t = taskOfRow(row);
    if (!t)
        return;
    // Done is set before the question, so answering No keeps the reminder but still marks the
    // task.
    t->Done = checked;
    if (checked && NeedsCancelReminderQuestion(*t) &&
        m_messages.ask(MsgIcon::Question, MsgButtons::YesNo, AppTitle,
                       m_app.lang(Str::SwitchReminderOffQuestion)) == MsgAnswer::Yes)
        t->ReminderType = ReminderKind::None;
    // Only this row changes: with undone tasks first it moves to where a full sort would put it.
    const RowOptions o = rowOptions();
    // The row is rebuilt under the task number it already has. When UnfinishedFirst is off, it
    // stays at its row.
    const TaskRow updated = AddTaskRow(*t, m_model->rows()[size_t(row)].TaskNumber, o, m_app.lang);
    const int to =
        m_app.view.UnfinishedFirst ? int(SortedPlace(m_model->rows(), size_t(row), updated, o)) : row;
    m_model->placeRow(row, to, updated);
    ListChange change = SaveEditedList(m_app.db, m_app.db.CurrentList);
    change.Refill.reset(); // the row is in place already
    // The counts are refreshed even though the rows are not, since the done count changes.
    change.CountsChanged = true;
    ApplyChange(change);
}

void frmMain::onHeaderClicked(int section) {
    // Header sections count from 0 and SortColumn from 1. With SortColumn 2, clicking section 1
    // flips the direction, and clicking section 2 sorts by column 3 in the same direction.
    const int column = section + 1;
    if (column == m_app.view.SortColumn)
        m_app.view.SortAscending = !m_app.view.SortAscending;
    else
        m_app.view.SortColumn = column;
    ShowTaskList(m_app.db.CurrentList, SelectionMode::ByTask);
    // Only the column is passed to SaveSortColumn.
    SaveSortColumn(m_app.settings, column);
}

void frmMain::cmdAddTask(bool paste) {
    // With no list yet, the user is offered a new top-level list instead of the editor.
    if (m_app.db.HighestListNumber <= 0) {
        if (m_messages.ask(MsgIcon::Question, MsgButtons::YesNo, AppTitle,
                           m_app.lang(Str::AddListFirstQuestion)) == MsgAnswer::Yes)
            runIfEnabled(m_act.AddRootList);
        return;
    }
    EditorOutcome outcome = EditorOutcome::Cancelled;
    do {
        // While this is off, the Ctrl+V and runIfEnabled paths, which both check it, do not open
        // another editor.
        m_act.AddTask->setEnabled(false);
        RunModal([&] {
            frmAddEditTask editor(m_app, m_windows.Font, m_windows.Editors, m_messages, m_clock, this);
            outcome = editor.ShowAddTask(paste);
            // Each window's change is applied before the next window of the sequence opens.
            ApplyChange(editor.change());
        });
        paste = false; // the clipboard fills only the first window of a sequence
        m_act.AddTask->setEnabled(true);
        FixTaskButtons();
    } while (outcome == EditorOutcome::SavedAndAddAnother);
}

void frmMain::cmdEditTask() {
    // Edit takes the current task, whatever else is selected.
    const int task = currentTaskNumber();
    if (task <= 0)
        return;
    RunModal([this, task] {
        frmAddEditTask editor(m_app, m_windows.Font, m_windows.Editors, m_messages, m_clock, this);
        editor.ShowEditTask(task);
        ApplyChange(editor.change());
    });
    FixTaskButtons();
}

void frmMain::cmdRemoveTask() {
    if (m_model->rowCount() == 0)
        return;
    const QVector<int> selected = selectedTaskNumbers();
    const qsizetype n = selected.size();
    // With more than one task selected, the question puts the count between two texts: 3 selected
    // gives the first text, " 3 ", then the second. Otherwise the current task is the one removed.
    const QString question = n > 1 ? m_app.lang(Str::RemoveTasksBefore) + QLatin1Char(' ') +
                                         QString::number(n) + QLatin1Char(' ') +
                                         m_app.lang(Str::RemoveTasksAfter)
                                   : m_app.lang(Str::RemoveTaskQuestion);
    if (m_messages.ask(MsgIcon::Question, MsgButtons::YesNo, AppTitle, question) == MsgAnswer::Yes) {
        ApplyChange(RemoveTasks(m_app.db, m_app.db.CurrentList,
                                n > 1 ? selected : QVector<int>{currentTaskNumber()}));
    }
    FixTaskButtons();
}

void frmMain::MarkSelectedTasks(bool done) {
    SetSelectedTasks(BatchChange::done(done));
}

void frmMain::cmdRemoveFinished() {
    if (m_messages.ask(MsgIcon::Question, MsgButtons::YesNo, AppTitle,
                       m_app.lang(Str::RemoveFinishedQuestion)) != MsgAnswer::Yes)
        return;
    ApplyChange(RemoveFinishedTasks(m_app.db, m_app.lang));
}

bool frmMain::taskViewKey(QKeyEvent* k) {
    // Only Ctrl, Alt and Shift count, so a keypad or other modifier flag does not stop Ctrl+A from
    // matching.
    const auto mods = k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    if (k->key() == Qt::Key_A && mods == Qt::ControlModifier) {
        if (m_model->rowCount() > 0)
            m_tasks->selectAll();
        // These keys return true even when the action is off, so the view never handles them
        // itself.
        return true;
    }
    if (k->key() == Qt::Key_Delete) {
        // The toolbar button is checked, not the action; FixTaskButtons always sets both together.
        if (toolbarButton("TASKREMOVE")->isEnabled())
            cmdRemoveTask();
        return true;
    }
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        runIfEnabled(m_act.EditTask);
        return true;
    }
    if (k->key() == Qt::Key_V && mods == Qt::ControlModifier) {
        if (m_act.AddTask->isEnabled())
            cmdAddTask(true);
        return true;
    }
    if (k->key() == Qt::Key_C && mods == Qt::ControlModifier) {
        if (Task* t = taskOfRow(m_tasks->currentIndex().row()))
            QGuiApplication::clipboard()->setText(t->Text);
        return true;
    }
    return false;
}

bool frmMain::onCheckBox(QPoint at) const {
    const QModelIndex index = m_tasks->indexAt(at);
    if (!index.isValid() || index.column() != 0)
        return false;
    const QStyle* style = m_tasks->style();
    // The mark is taken as the indicator width plus two focus margins plus 2 px from the cell's
    // left edge. For a style giving 13 and 2, x offsets 0 to 18 count as the mark.
    const int box = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, m_tasks) +
                    2 * style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_tasks) + 2;
    return at.x() - m_tasks->visualRect(index).left() < box;
}

bool frmMain::taskViewMouse(const QMouseEvent* me) {
    switch (me->type()) {
    case QEvent::MouseButtonDblClick: {
        if (me->button() != Qt::LeftButton || onCheckBox(me->position().toPoint()))
            return false; // a quick second click on a done mark is the mark's own
        // The second press of a double click may also start a drag: it acts as a plain press, and
        // the double click counts only when the button comes up where it went down.
        m_doubleClickAt = me->position().toPoint();
        m_doubleClickPending = true;
        // The double click is replayed to the viewport as a plain press, and returning true keeps
        // the view's own double-click handling from running.
        QMouseEvent press(QEvent::MouseButtonPress, me->position(), me->scenePosition(), me->globalPosition(),
                          me->button(), me->buttons(), me->modifiers(), me->pointingDevice());
        QCoreApplication::sendEvent(m_tasks->viewport(), &press);
        return true;
    }
    case QEvent::MouseMove:
        // Movement is measured as the Manhattan distance: with a drag distance of 10, moving 6
        // right and 4 down cancels the edit.
        if (m_doubleClickPending && (me->position().toPoint() - m_doubleClickAt).manhattanLength() >=
                                        QApplication::startDragDistance())
            m_doubleClickPending = false;
        return false;
    case QEvent::MouseButtonRelease:
        if (me->button() != Qt::LeftButton)
            return false;
        if (m_doubleClickPending) {
            m_doubleClickPending = false;
            // After the view has finished with the release, like any click.
            QTimer::singleShot(0, this, [this] {
                FixTaskButtons();
                // FixTaskButtons runs first so the enabled states match the selection the release
                // left. With no single task current, Add opens instead of Edit.
                if (!runIfEnabled(m_act.EditTask))
                    runIfEnabled(m_act.AddTask);
            });
        } else if (me->modifiers() == Qt::AltModifier) {
            runIfEnabled(m_act.AddTask);
        }
        // false lets the view handle the release as well.
        return false;
    default:
        return false;
    }
}
