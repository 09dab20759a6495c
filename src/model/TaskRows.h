#pragma once
// The rows of the task view as plain data: texts, check mark, colours, weight, sort key, the sort and
// how a selection survives a refill. The view only renders what is computed here.
#include "localisation/LangStrings.h"
#include "model/Task.h"
#include "settings/modSettings.h"
#include <QColor>
#include <QDate>
#include <QLocale>
#include <QString>
#include <array>
#include <vector>

// How a cell is coloured. Normal and Grey are the view's own text and disabled-text colours, which only
// the view knows; the other roles carry their colour with them.
enum class RowColorRole { Normal, Grey, Priority, Expired, Today };

struct CellStyle {
    RowColorRole Role = RowColorRole::Normal;
    QColor Color; // valid for Priority, Expired and Today only
    bool Bold = false;

    bool operator==(const CellStyle&) const = default;
};

struct TaskRow {
    QString Key;                  // RowKey of the task
    int TaskNumber = 0;           // from 1, position in the list
    std::array<QString, 4> Texts; // Task, Priority, Type, Due Date
    bool Checked = false;
    CellStyle FirstColumn; // the task column; Priority and Type always stay plain
    CellStyle DueDate;
    QString SortKey;
};

// Everything that steers the rows, read at the moment of filling.
struct RowOptions {
    int SortColumn = 1; // 1 task, 2 priority, 3 type, 4 due date
    bool SortAscending = true;
    bool UnfinishedFirst = false;
    ColorSettings Colors;
    QDate Today;
    QLocale Locale; // the user's short date format and the text comparison
};

enum class SelectionMode {
    FirstRow,  // only the first row in sorted sequence
    ByTask,    // every task selected before, wherever it lands
    ByPosition // every row position selected before
};

// Str::PriorityLowest to PriorityHighest for priorities 1..5; empty for any other value.
QString PriorityName(int priority, const LangStrings& lang);
// The most characters of a text that a cell of the task view shows: a text of megabytes laid out in
// one row would hold the window for seconds.
constexpr qsizetype ShownCellCharacters = 4000;
// A cell's text as the view shows it: the first ShownCellCharacters characters and "…" when it is
// longer (the task keeps, saves and exports its whole text).
QString ShownCellText(const QString& text);
// "k" followed by the task number.
QString RowKey(int taskNumber);
// The number after the key's first character, rounded halves to even; 0 when there is none.
int TaskIndexFromRowKey(const QString& key);

// The locale's short date format with a two-digit year widened to four digits.
QString ShortDateFormat(const QLocale& locale);
QString ShortDateText(const QDate& date, const QLocale& locale);

// One task's row, as a fill makes it; also used to redo a row in place when its check box is toggled.
TaskRow AddTaskRow(const Task& t, int taskNumber, const RowOptions& options, const LangStrings& lang);
// The rows of tasks 1..count, in task-number order (unsorted).
std::vector<TaskRow> BuildRows(const TaskList& tasks, const RowOptions& options, const LangStrings& lang);
// Sorts by SortKey in the options' direction: the free-text keys of the task and type columns without
// regard to case and by the locale's rules, the other keys by their characters. Rows with equal keys
// stay in task-number order in either direction.
void SortTaskView(std::vector<TaskRow>& rows, const RowOptions& options);
// Where a row whose sort key changed belongs in rows sorted by SortTaskView: its index once it is taken
// out of position `moving` (the same as a full sort would give it) and put back there.
size_t SortedPlace(const std::vector<TaskRow>& rows, size_t moving, const TaskRow& row,
                   const RowOptions& options);
// BuildRows followed by SortTaskView.
std::vector<TaskRow> BuildSortedRows(const TaskList& tasks, const RowOptions& options,
                                     const LangStrings& lang);

// The selection after a refill. `oldSelected` runs parallel to `oldRows`; the result to `newRows`.
std::vector<bool> RestoreSelection(const std::vector<TaskRow>& oldRows, const std::vector<bool>& oldSelected,
                                   const std::vector<TaskRow>& newRows, SelectionMode mode);
