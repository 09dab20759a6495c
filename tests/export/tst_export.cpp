/*
 * Tests the export module: HTML escaping, the HTML and CSV pages built from tasks in the sorted
 * view's order, the locale's CSV separator and time stamp, whole-file replacement on write, and
 * the helpers for file names and remembered settings. A fixed language table and three sample
 * tasks go through BuildSortedRows and MakeExportPage. WriteExportFile then writes the page, and
 * the file is read back and compared byte for byte. Each _data slot feeds its matching slot row by
 * row through QFETCH.
 */
#include "TestRegistry.h"
#include "export/modExport.h"
#include "localisation/LangIds.h"
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

LangStrings testLang() {
    LangStrings lang;
    // Priority names sit at numbers 31 to 35. The expected pages show priority 5 as Highest, 3 as
    // Medium and 1 as Lowest.
    const char* prios[] = {"Lowest", "Low", "Medium", "High", "Highest"};
    for (int i = 0; i < 5; ++i)
        lang.set(31 + i, QString::fromLatin1(prios[i]));
    lang.set(Str::NoDueDate, QStringLiteral("None"));
    // These headers hold < and &, so the HTML test can check that headers are escaped while the
    // CSV test sees them raw.
    lang.set(Str::ColumnTask, QStringLiteral("Task <name>"));
    lang.set(Str::ColumnPriority, QStringLiteral("Priority"));
    lang.set(Str::ColumnType, QStringLiteral("Type"));
    lang.set(Str::ColumnDueDate, QStringLiteral("Due & date"));
    return lang;
}

// The default invalid QDate means no due date. The due fields are filled only for a valid date and
// otherwise keep the Task defaults.
Task makeTask(const QString& text, int priority, const QString& type, bool done, const QString& notes,
              QDate due = {}) {
    Task t;
    t.Text = text;
    t.Priority = priority;
    t.TaskType = type;
    t.Done = done;
    t.Notes = notes;
    t.HasDueDate = due.isValid();
    if (due.isValid()) {
        t.DueYear = qint16(due.year());
        t.DueMonth = qint16(due.month());
        t.DueDay = qint16(due.day());
    }
    return t;
}

// Three tasks whose view, sorted by priority from the highest, shows them as 2, 1, 3.
TaskList sampleTasks() {
    // The first task carries markup in its text, type and notes, CR LF in its notes and a due
    // date. The second is done and has notes of blanks only. The third has non-Latin text, an
    // empty type and notes while done.
    return {makeTask("Tom & Jerry's <b>", 3, "Fun & <games>", false, "line one\r\nline <two>",
                     QDate(2024, 3, 20)),
            makeTask("Buy milk", 5, "Shopping", true, "   "),
            makeTask(QString::fromUtf8("Zürich, Ελλάδα"), 1, QString(), true, "done note")};
}

std::vector<TaskRow> viewRows(const TaskList& tasks) {
    RowOptions o;
    // Sorting by priority from the highest gives the order Buy milk (5), Tom & Jerry (3), Zürich
    // (1).
    o.SortColumn = 2; // priority, highest first
    // A fixed Today and a fixed en_US locale keep the rows independent of the clock and the
    // machine, so dates come out as 3/20/2024.
    o.Today = QDate(2024, 3, 10);
    o.Locale = QLocale(QStringLiteral("en_US"));
    return BuildSortedRows(tasks, o, testLang());
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    // The "<missing>" marker makes a failed open fail the comparison instead of matching an empty
    // expectation.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QByteArray crlfJoined(const QStringList& lines) {
    QByteArray out;
    for (const QString& l : lines)
        out += l.toUtf8() + "\r\n";
    return out;
}

ExportPage onePage(const ExportRow& row) {
    ExportPage page;
    page.Headers = {"Task", "Priority", "Type", "Due date"};
    // A row whose due text equals this "None" is written as n/a, as the CSV rows below show.
    page.NoDueDateText = "None";
    page.Rows = {row};
    return page;
}

} // namespace

class TestExport : public QObject {
    Q_OBJECT
private slots:
    void escapeHtml_data();
    void escapeHtml();
    void htmlPageInViewOrder();
    void htmlPageWithoutRows();
    void csvFields_data();
    void csvFields();
    void csvHeaderAndLineCount();
    void separatorFollowsTheLocale_data();
    void separatorFollowsTheLocale();
    void stampInTheLocalesFormats();
    void fileReplacedWholeOrNotAtAll();
    void extensionRules_data();
    void extensionRules();
    void rememberedPlaceAndFormat();
};

// Only <, > and & are escaped, and the & of an existing entity is escaped again. Only the CR LF
// pair turns into <br>; a lone CR or LF and both quote marks pass unchanged.
void TestExport::escapeHtml_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("markup and ampersand") << "Tom & Jerry's <b>"
                                          << "Tom &amp; Jerry's &lt;b&gt;";
    QTest::newRow("an entity stays visible as typed") << "&lt;"
                                                      << "&amp;lt;";
    QTest::newRow("CR LF becomes a break") << "a\r\nb\r\n"
                                           << "a<br>b<br>";
    QTest::newRow("lone CR or LF stays") << "a\nb\rc"
                                         << "a\nb\rc";
    QTest::newRow("quotes stay") << "say \"hi\""
                                 << "say \"hi\"";
}

void TestExport::escapeHtml() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(EscapeHtml(text), expected);
}

void TestExport::htmlPageInViewOrder() {
    const TaskList tasks = sampleTasks();
    // No time is given, and the Stamp is set by hand right after, so the file does not depend on
    // the clock.
    ExportPage page = MakeExportPage("A<B & C", viewRows(tasks), tasks, testLang(), QDateTime(),
                                     QLocale(QStringLiteral("en_US")));
    page.Stamp = "12:00:00 3/10/2024";
    QTemporaryDir dir;
    const QString path = dir.filePath("page.html");
    // WriteExportFile returns an empty MaybeFailure on success, hence the negation.
    QVERIFY(!WriteExportFile(ExportFormat::Html, path, page));
    // The header's first cell spans the checkbox and text columns. Done rows are grey, and a
    // missing due date is a light grey n/a. Notes become a second row spanning all five columns,
    // pale yellow for open tasks and grey for done ones. Notes of blanks only get no row.
    const QStringList expected = {
        R"(<html><head><meta charset="utf-8"><title>Devuzud Irir Export</title></head><body bgcolor="white">)",
        R"(<font face="verdana">)", R"(<h1>A&lt;B &amp; C</h1>)",
        R"(<table border="1" bordercolor="black" cellspacing="0">)", R"(<tr>)",
        R"(<td colspan="2" bgcolor="#FFFFCC">Task &lt;name&gt;</td>)",
        R"(<td bgcolor="#FFFFCC">Priority</td>)", R"(<td bgcolor="#FFFFCC">Type</td>)",
        R"(<td bgcolor="#FFFFCC">Due &amp; date</td>)", R"(</tr>)",
        // Done, no due date, notes of blanks only: no notes row.
        R"(<tr bgcolor="#F8F8F8"><td>[x]</td><td>Buy milk</td><td>Highest</td><td>Shopping</td>)"
        R"(<td><font color="#DDDDDD">n/a</font></td></tr>)",
        R"(<tr><td>[ ]</td><td>Tom &amp; Jerry's &lt;b&gt;</td><td>Medium</td><td>Fun &amp; &lt;games&gt;</td>)"
        R"(<td>3/20/2024</td></tr><tr><td bgcolor="#FFFFF0" colspan="5">line one<br>line &lt;two&gt;</td></tr>)",
        QString::fromUtf8(
            R"(<tr bgcolor="#F8F8F8"><td>[x]</td><td>Zürich, Ελλάδα</td><td>Lowest</td><td></td>)"
            R"(<td><font color="#DDDDDD">n/a</font></td></tr>)"
            R"(<tr><td bgcolor="#F8F8F8" colspan="5">done note</td></tr>)"),
        R"(</table>)", R"(<br /><br />12:00:00 3/10/2024</body></html>)"};
    QCOMPARE(QString::fromUtf8(readFile(path)), QString::fromUtf8(crlfJoined(expected)));
}

void TestExport::htmlPageWithoutRows() {
    ExportPage page;
    page.ListName = "Empty";
    page.Stamp = "now";
    // With no rows the page is just three lines, the stamp closing the last.
    const QStringList lines = HtmlExportLines(page);
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.last(), QString("<br /><br />now</body></html>"));
}

// Every field is quoted and followed by the separator, the last field included. Embedded quotes
// are doubled, and a separator inside a field is left as is. A done task shows [x], and a due text
// equal to the page's "None" becomes n/a.
void TestExport::csvFields_data() {
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("due");
    QTest::addColumn<bool>("done");
    QTest::addColumn<QString>("expected");
    QTest::newRow("done without due date")
        << QChar(',') << "Buy milk"
        << "Shopping"
        << "None" << true << R"("[x]","Buy milk","High","Shopping","n/a",)";
    QTest::newRow("separator kept inside the quotes")
        << QChar(',') << "Milk, eggs"
        << "a,b"
        << "3/20/2024" << false << R"("[ ]","Milk, eggs","High","a,b","3/20/2024",)";
    QTest::newRow("semicolon separator") << QChar(';') << "x;y, z"
                                         << ""
                                         << "None" << false << R"("[ ]";"x;y, z";"High";"";"n/a";)";
    QTest::newRow("quotes doubled") << QChar(',') << R"(say "hi")"
                                    << R"(")"
                                    << "None" << false << R"("[ ]","say ""hi""","High","""","n/a",)";
}

void TestExport::csvFields() {
    QFETCH(QChar, separator);
    QFETCH(QString, text);
    QFETCH(QString, type);
    QFETCH(QString, due);
    QFETCH(bool, done);
    QFETCH(QString, expected);
    // The row holds its four cells, the done flag and notes. The expected line has no notes field,
    // and the page gives exactly two lines: header and row.
    const QStringList lines = CsvExportLines(onePage({{text, "High", type, due}, done, "notes"}), separator);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[1], expected);
}

void TestExport::csvHeaderAndLineCount() {
    const TaskList tasks = sampleTasks();
    const ExportPage page = MakeExportPage("List", viewRows(tasks), tasks, testLang(), QDateTime(),
                                           QLocale(QStringLiteral("de_DE")));
    QTemporaryDir dir;
    const QString path = dir.filePath("list.csv");
    // The de_DE locale is passed so the separator is ';', as the expected lines show.
    QVERIFY(!WriteExportFile(ExportFormat::Csv, path, page, QLocale(QStringLiteral("de_DE"))));
    const QByteArray bytes = readFile(path);
    // One CR LF per task plus one for the header: 3 + 1 = 4. The file therefore ends in a line
    // break, and splitting leaves an empty last element.
    QCOMPARE(bytes.count("\r\n"), qsizetype(tasks.size() + 1));
    QVERIFY(bytes.endsWith(";\r\n"));
    const QStringList lines = QString::fromUtf8(bytes).split("\r\n");
    // The header starts with a "---" cell standing over the done column.
    QCOMPARE(lines[0], QString(R"("---";"Task <name>";"Priority";"Type";"Due & date";)"));
    // Rows in the view's order; notes are not part of this format.
    QCOMPARE(lines[1], QString(R"("[x]";"Buy milk";"Highest";"Shopping";"n/a";)"));
    QCOMPARE(lines[2], QString(R"("[ ]";"Tom & Jerry's <b>";"Medium";"Fun & <games>";"3/20/2024";)"));
    QCOMPARE(lines[3], QString::fromUtf8(R"("[x]";"Zürich, Ελλάδα";"Lowest";"";"n/a";)"));
}

void TestExport::separatorFollowsTheLocale_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QChar>("separator");
    // German and French give ';', English and the C locale ','.
    QTest::newRow("English") << "en_US" << QChar(',');
    QTest::newRow("German") << "de_DE" << QChar(';');
    QTest::newRow("French") << "fr_FR" << QChar(';');
    QTest::newRow("C") << "C" << QChar(',');
}

void TestExport::separatorFollowsTheLocale() {
    QFETCH(QString, locale);
    QFETCH(QChar, separator);
    QCOMPARE(CsvSeparator(QLocale(locale)), separator);
}

void TestExport::stampInTheLocalesFormats() {
    const QDateTime now(QDate(2024, 3, 10), QTime(14, 5, 9));
    // The time comes first, then a space and the date, each in the locale's own format: 14:05:09
    // 10.03.2024 for de_DE.
    QCOMPARE(ExportStamp(now, QLocale(QStringLiteral("de_DE"))), QString("14:05:09 10.03.2024"));
}

void TestExport::fileReplacedWholeOrNotAtAll() {
    QTemporaryDir dir;
    const QString path = dir.filePath("old.csv");
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The old file is much longer than the new content, so a write that did not cut the file
        // would leave trailing x bytes.
        f.write(QByteArray(4096, 'x'));
    }
    const ExportPage page = onePage({{"t", "High", "", "None"}, false, {}});
    QVERIFY(!WriteExportFile(ExportFormat::Csv, path, page, QLocale(QStringLiteral("en_US"))));
    // The whole file must equal the new CSV lines, with no leftover of the 4096 bytes.
    QCOMPARE(readFile(path), crlfJoined(CsvExportLines(page, QChar(','))));

    // The folder does not exist. The write must fail with a description and must not create the
    // file.
    const QString nowhere = dir.filePath("missing/folder/list.html");
    const MaybeFailure failure = WriteExportFile(ExportFormat::Html, nowhere, page);
    QVERIFY(failure);
    QVERIFY(!failure->Description.isEmpty());
    QVERIFY(!QFile::exists(nowhere));
}

// Extensions are compared without regard to case. Any other extension is kept and the right one
// appended ("list.txt" becomes "list.txt.csv"), and .htm does not count as HTML.
void TestExport::extensionRules_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("expected");
    QTest::newRow("html added") << "/tmp/report" << int(ExportFilter::Html) << "/tmp/report.html";
    QTest::newRow("html in capitals kept")
        << "/tmp/report.HTML" << int(ExportFilter::Html) << "/tmp/report.HTML";
    QTest::newRow("other extension kept before csv")
        << "/tmp/list.txt" << int(ExportFilter::Csv) << "/tmp/list.txt.csv";
    QTest::newRow("csv kept") << "/tmp/a.Csv" << int(ExportFilter::Csv) << "/tmp/a.Csv";
    QTest::newRow("htm is not html") << "/tmp/a.htm" << int(ExportFilter::Html) << "/tmp/a.htm.html";
    QTest::newRow("ics added") << "/tmp/a" << int(ExportFilter::ICalendar) << "/tmp/a.ics";
    QTest::newRow("ICS kept") << "/tmp/a.ICS" << int(ExportFilter::ICalendar) << "/tmp/a.ICS";
}

void TestExport::extensionRules() {
    QFETCH(QString, path);
    QFETCH(int, filter);
    QFETCH(QString, expected);
    QCOMPARE(WithExportExtension(path, FormatOfFilter(filter)), expected);
}

void TestExport::rememberedPlaceAndFormat() {
    // The folder is everything up to and including the last / or \. A bare name with neither comes
    // back unchanged.
    QCOMPARE(ExportFolderOf("/home/me/lists/report.html"), QString("/home/me/lists/"));
    QCOMPARE(ExportFolderOf("C:\\Lists\\a.csv"), QString("C:\\Lists\\"));
    QCOMPARE(ExportFolderOf("report"), QString("report"));
    // The name ends at the first dot, so "my.list.csv" gives "my" and a name without a dot is kept
    // whole.
    QCOMPARE(ExportNameOf("list.txt"), QString("list"));
    QCOMPARE(ExportNameOf("my.list.csv"), QString("my"));
    QCOMPARE(ExportNameOf("report"), QString("report"));
    // Only "CSV" exactly preselects CSV. Lower case, empty or any other value selects HTML.
    QCOMPARE(PreselectedFilterIndex("CSV"), int(ExportFilter::Csv));
    QCOMPARE(PreselectedFilterIndex("csv"), int(ExportFilter::Html));
    QCOMPARE(PreselectedFilterIndex(""), int(ExportFilter::Html));
    QCOMPARE(FormatSettingOf(ExportFilter::Csv), std::optional<QString>("CSV"));
    QCOMPARE(FormatSettingOf(ExportFilter::Html), std::optional<QString>("HTML"));
    // An iCalendar export leaves the remembered format alone.
    QVERIFY(!FormatSettingOf(ExportFilter::ICalendar));
}

DZ_TEST(TestExport)
#include "tst_export.moc"
