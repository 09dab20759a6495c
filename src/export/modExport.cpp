/*
 * Turns the task view's rows into an export page and writes that page as HTML or as CSV text.
 * MakeExportPage gathers the list name, the four column headers from the language texts, one
 * ExportRow per view row with the task's notes looked up by row key, the text that marks a missing
 * due date and a time stamp. HtmlExportLines or CsvExportLines render that page, and
 * WriteExportFile chooses between them by format and hands the lines to WriteTextLines. The
 * remaining functions map between save-dialog filter indexes, the remembered format setting, file
 * extensions and the parts of a path.
 */
#include "export/modExport.h"
#include "base/TextFile.h"
#include "localisation/LangIds.h"

namespace {
// One double quote, used both around HTML attribute values and around CSV fields.
const QString Q = QStringLiteral("\"");

QString Cell(const QString& text) {
    return QStringLiteral("<td>") + text + QStringLiteral("</td>");
}

// A field between double quotes with every double quote inside doubled, so that a quote or a separator
// in the text never ends the field early.
QString CsvField(const QString& text, QChar separator) {
    QString inner = text;
    // Example: a"b becomes a""b and then "a""b" followed by the separator; every field, the last
    // of a line included, ends in a separator.
    inner.replace(Q, Q + Q);
    return Q + inner + Q + separator;
}
} // namespace

std::vector<ExportRow> ExportRowsOf(const std::vector<TaskRow>& rows, const TaskList& tasks) {
    std::vector<ExportRow> out;
    out.reserve(rows.size());
    for (const TaskRow& row : rows) {
        ExportRow r;
        r.Texts = row.Texts;
        r.Done = row.Checked;
        // The key gives the task's position in the list, counted from 1; a position outside 1 to
        // tasks.size() leaves Notes empty instead of reading past the list.
        const int n = TaskIndexFromRowKey(row.Key);
        if (n >= 1 && size_t(n) <= tasks.size())
            r.Notes = tasks[size_t(n) - 1].Notes;
        out.push_back(std::move(r));
    }
    return out;
}

ExportPage MakeExportPage(const QString& listName, const std::vector<TaskRow>& rows, const TaskList& tasks,
                          const LangStrings& lang, const QDateTime& now, const QLocale& locale) {
    ExportPage page;
    page.ListName = listName;
    page.Headers = {lang(Str::ColumnTask), lang(Str::ColumnPriority), lang(Str::ColumnType),
                    lang(Str::ColumnDueDate)};
    page.Rows = ExportRowsOf(rows, tasks);
    page.NoDueDateText = lang(Str::NoDueDate);
    page.Stamp = ExportStamp(now, locale);
    return page;
}

QString EscapeHtml(QString text) {
    // The ampersand first, so that the entities written below are not escaped again.
    text.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    text.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    text.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    // This step comes after the "<" step, so the inserted tag is not turned into entities; only CR
    // LF pairs become <br>, while a lone CR or LF stays as it is.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    return text;
}

QChar CsvSeparator(const QLocale& locale) {
    // Example: a locale whose decimal point is "," gets ';', and any other locale gets ','.
    return locale.decimalPoint() == QLatin1String(",") ? QLatin1Char(';') : QLatin1Char(',');
}

QString ExportStamp(const QDateTime& now, const QLocale& locale) {
    // The long format of some locales ends in the time zone's name; the clock of the page needs none.
    QString format = locale.timeFormat(QLocale::LongFormat);
    // Example: a format of "HH:mm:ss t" becomes "HH:mm:ss " here, and trimmed() then drops the
    // trailing blank.
    format.remove(QLatin1Char('t'));
    format = format.trimmed();
    return locale.toString(now.time(), format) + QLatin1Char(' ') + ShortDateText(now.date(), locale);
}

QStringList HtmlExportLines(const ExportPage& page) {
    QStringList lines;
    lines << QStringLiteral("<html><head><meta charset=") + Q + QStringLiteral("utf-8") + Q +
                 QStringLiteral("><title>Devuzud Irir Export</title></head><body bgcolor=") + Q +
                 QStringLiteral("white") + Q + QStringLiteral(">");
    lines << QStringLiteral("<font face=") + Q + QStringLiteral("verdana") + Q + QStringLiteral(">");
    // A page without rows gets neither a heading nor a table, only the opening tags and the stamp.
    if (!page.Rows.empty()) {
        const QString headerCell =
            QStringLiteral("<td bgcolor=") + Q + QStringLiteral("#FFFFCC") + Q + QStringLiteral(">");
        lines << QStringLiteral("<h1>") + EscapeHtml(page.ListName) + QStringLiteral("</h1>");
        lines << QStringLiteral("<table border=") + Q + QStringLiteral("1") + Q +
                     QStringLiteral(" bordercolor=") + Q + QStringLiteral("black") + Q +
                     QStringLiteral(" cellspacing=") + Q + QStringLiteral("0") + Q + QStringLiteral(">");
        lines << QStringLiteral("<tr>");
        // Each data row starts with an extra check-mark cell, so the first header spans two
        // columns and the other three headers (indexes 1 to 3) take one cell each, five columns in
        // all.
        lines << QStringLiteral("<td colspan=") + Q + QStringLiteral("2") + Q + QStringLiteral(" bgcolor=") +
                     Q + QStringLiteral("#FFFFCC") + Q + QStringLiteral(">") + EscapeHtml(page.Headers[0]) +
                     QStringLiteral("</td>");
        for (int c = 1; c < 4; ++c)
            lines << headerCell + EscapeHtml(page.Headers[size_t(c)]) + QStringLiteral("</td>");
        lines << QStringLiteral("</tr>");
        for (const ExportRow& row : page.Rows) {
            QString line = row.Done ? QStringLiteral("<tr bgcolor=") + Q + QStringLiteral("#F8F8F8") + Q +
                                          QStringLiteral(">")
                                    : QStringLiteral("<tr>");
            line += Cell(row.Done ? QStringLiteral("[x]") : QStringLiteral("[ ]"));
            line += Cell(EscapeHtml(row.Texts[0]));
            line += Cell(EscapeHtml(row.Texts[1]));
            line += Cell(EscapeHtml(row.Texts[2]));
            // A due-date text equal to the page's no-due-date text is written as a greyed "n/a"
            // instead.
            if (row.Texts[3] == page.NoDueDateText)
                line += QStringLiteral("<td><font color=") + Q + QStringLiteral("#DDDDDD") + Q +
                        QStringLiteral(">n/a</font></td>");
            else
                line += Cell(EscapeHtml(row.Texts[3]));
            line += QStringLiteral("</tr>");
            // Notes that are empty or only whitespace add nothing; otherwise a second row spanning
            // all five columns holds them, in the done shade when the task is done.
            if (!row.Notes.trimmed().isEmpty())
                line += QStringLiteral("<tr><td bgcolor=") + Q +
                        (row.Done ? QStringLiteral("#F8F8F8") : QStringLiteral("#FFFFF0")) + Q +
                        QStringLiteral(" colspan=") + Q + QStringLiteral("5") + Q + QStringLiteral(">") +
                        EscapeHtml(row.Notes) + QStringLiteral("</td></tr>");
            // The task row and its notes row go into the list as a single entry.
            lines << line;
        }
        lines << QStringLiteral("</table>");
    }
    // The stamp ends every page, whether it has rows or not.
    lines << QStringLiteral("<br /><br />") + EscapeHtml(page.Stamp) + QStringLiteral("</body></html>");
    return lines;
}

QStringList CsvExportLines(const ExportPage& page, QChar separator) {
    QStringList lines;
    // "---" stands over the check-mark column, so the header and every row have five fields.
    QString header = CsvField(QStringLiteral("---"), separator);
    for (const QString& h : page.Headers)
        header += CsvField(h, separator);
    lines << header;
    for (const ExportRow& row : page.Rows) {
        QString line = CsvField(row.Done ? QStringLiteral("[x]") : QStringLiteral("[ ]"), separator);
        for (int c = 0; c < 3; ++c)
            line += CsvField(row.Texts[size_t(c)], separator);
        line +=
            CsvField(row.Texts[3] == page.NoDueDateText ? QStringLiteral("n/a") : row.Texts[3], separator);
        lines << line;
    }
    return lines;
}

MaybeFailure WriteExportFile(ExportFormat format, const QString& path, const ExportPage& page,
                             const QLocale& locale) {
    // Any format other than Html, ICalendar included, goes to the CSV writer; the locale is used
    // only to choose the CSV separator.
    return WriteTextLines(path, format == ExportFormat::Html ? HtmlExportLines(page)
                                                             : CsvExportLines(page, CsvSeparator(locale)));
}

int PreselectedFilterIndex(const QString& formatSetting) {
    // The match is exact: "csv" or an empty setting preselects HTML.
    return formatSetting == QLatin1String("CSV") ? ExportFilter::Csv : ExportFilter::Html;
}

ExportFormat FormatOfFilter(int filterIndex) {
    if (filterIndex == ExportFilter::ICalendar)
        return ExportFormat::ICalendar;
    // Any index other than the three named ones, such as 0, counts as HTML.
    return filterIndex == ExportFilter::Csv ? ExportFormat::Csv : ExportFormat::Html;
}

std::optional<QString> FormatSettingOf(int filterIndex) {
    if (filterIndex == ExportFilter::ICalendar)
        return std::nullopt;
    return filterIndex == ExportFilter::Csv ? QStringLiteral("CSV") : QStringLiteral("HTML");
}

QString WithExportExtension(const QString& path, ExportFormat format) {
    const QString extension = format == ExportFormat::Html        ? QStringLiteral(".html")
                              : format == ExportFormat::ICalendar ? QStringLiteral(".ics")
                                                                  : QStringLiteral(".csv");
    // The test ignores case but the appended extension is lowercase: "Report.CSV" stays as it is,
    // while "report" becomes "report.csv" and "report.txt" becomes "report.txt.csv".
    return path.toLower().endsWith(extension) ? path : path + extension;
}

QString ExportFolderOf(const QString& path) {
    // Both '/' and '\\' count as separators, and the later of the two wins; lastIndexOf gives -1
    // for a missing one, so at is negative only when both are missing. Example: "a/b\\c.csv" gives
    // "a/b\\".
    const qsizetype at = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return at < 0 ? path : path.left(at + 1);
}

QString ExportNameOf(const QString& fileName) {
    // The cut is at the first dot: "my.list.html" gives "my".
    const qsizetype dot = fileName.indexOf(QLatin1Char('.'));
    return dot < 0 ? fileName : fileName.left(dot);
}
