#pragma once
// The current list written as an HTML page or as CSV text, from the task view's rows as shown.
#include "base/Failure.h"
#include "localisation/LangStrings.h"
#include "model/TaskRows.h"
#include <QDateTime>
#include <QLocale>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

// ICalendar is written by the calendar writer (sync/ICalendarFile.h), not by WriteExportFile.
enum class ExportFormat { Csv, Html, ICalendar };

// One row of the task view as the export writes it.
struct ExportRow {
    std::array<QString, 4> Texts; // task, priority, type, due-date text, as the view's cells show them
    bool Done = false;            // the row's check box
    QString Notes;                // of the task the row stands for, as stored
};

struct ExportPage {
    QString ListName;
    std::array<QString, 4> Headers; // the task view's column headers
    std::vector<ExportRow> Rows;    // in the view's display sequence
    QString NoDueDateText;          // the due-date text of a task without one; written "n/a"
    QString Stamp;                  // the time and date at the end of the page
};

// The rows of a list's task view, in their order, with each task's notes taken from the list.
std::vector<ExportRow> ExportRowsOf(const std::vector<TaskRow>& rows, const TaskList& tasks);
// Everything the export of the current list shows, from the view's rows.
ExportPage MakeExportPage(const QString& listName, const std::vector<TaskRow>& rows, const TaskList& tasks,
                          const LangStrings& lang, const QDateTime& now, const QLocale& locale);

// "&", ">" and "<" as entities and every CR LF pair as a line break, so that a text never changes the
// page's markup.
QString EscapeHtml(QString text);
// ";" where the locale writes decimal numbers with a comma (a spreadsheet there reads "," as one),
// else ",".
QChar CsvSeparator(const QLocale& locale);
// The time in the locale's long time format, a blank and the date in its short date format.
QString ExportStamp(const QDateTime& now, const QLocale& locale);

QStringList HtmlExportLines(const ExportPage& page);
QStringList CsvExportLines(const ExportPage& page, QChar separator);
// Writes the page to `path` in the format, replacing any file there only once the new one is
// complete. The CSV separator follows `locale`.
MaybeFailure WriteExportFile(ExportFormat format, const QString& path, const ExportPage& page,
                             const QLocale& locale = QLocale());

// The rules of the export command around its save dialog. Filter index 1 is CSV, 2 HTML, 3 iCalendar.
namespace ExportFilter {
constexpr int Csv = 1;
constexpr int Html = 2;
constexpr int ICalendar = 3;
} // namespace ExportFilter
// Index 1 when the remembered format is exactly "CSV", else 2.
int PreselectedFilterIndex(const QString& formatSetting);
ExportFormat FormatOfFilter(int filterIndex);
// The remembered format's value for a filter index: "CSV" or "HTML"; none for iCalendar, which
// leaves the remembered format as it was.
std::optional<QString> FormatSettingOf(int filterIndex);
// Appends ".html", ".csv" or ".ics" unless the path, in lower case, already ends in it.
QString WithExportExtension(const QString& path, ExportFormat format);
// The path up to and including its last folder separator; the whole path when it has none.
QString ExportFolderOf(const QString& path);
// A file name up to, not including, its first "."; a name without one whole.
QString ExportNameOf(const QString& fileName);
