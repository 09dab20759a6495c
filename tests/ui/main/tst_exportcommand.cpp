// The export and quick print commands of the main window, with the save and print dialogs answered
// through their seam, on real files.
#include "Builders.h"
#include "StartedProgram.h"
#include "TestRegistry.h"
#include "localisation/LangIds.h"
#include "model/AppState.h"
#include "platform/SingleInstance.h"
#include "ui/ExportDialogs.h"
#include "ui/main/frmMain.h"
#include <QAction>
#include <QHeaderView>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTreeView>

namespace {
// Answers the save dialog from a queue (an empty answer cancels) and prints to a PDF file.
class FakeDialogs : public ExportDialogs {
public:
    // Each `askSaveFile` call takes the front answer. When the queue runs out, the dialog counts
    // as cancelled, so a test queues exactly as many answers as dialogs it expects the command to
    // open.
    std::deque<SaveFileAnswer> answers; // none left: cancelled
    // Every request is kept, including cancelled ones, so the size of this vector tells how often
    // the save dialog was opened and with what folder, name and filter.
    std::vector<SaveFileRequest> requests;
    QString pdfPath; // empty: the print dialog is cancelled
    // Counts calls to `setUpPrinter` whether they were accepted or cancelled. Tests use it to
    // prove that an empty list never reaches the print dialog.
    int printDialogs = 0;
    // Paths the program asked to open. Nothing is launched, so a test can check the open-now
    // answer without starting another program.
    QStringList opened;

    // The request is recorded before the queue is checked, so a cancelled dialog is still counted
    // and its folder and name can still be inspected.
    std::optional<SaveFileAnswer> askSaveFile(QWidget*, const SaveFileRequest& request) override {
        requests.push_back(request);
        if (answers.empty())
            return std::nullopt;
        const SaveFileAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
    // On acceptance, the real printer is redirected to a PDF file at `pdfPath`, so the printed
    // pages can be read back afterwards with a text extractor.
    bool setUpPrinter(QWidget*, QPrinter& printer) override {
        ++printDialogs;
        if (pdfPath.isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath);
        return true;
    }
    void openWithDefaultProgram(const QString& path) override { opened << path; }
    std::deque<QString> openAnswers; // none left: cancelled
    // Same queue discipline as `askSaveFile`: answers are taken in order, and an empty queue means
    // the open dialog was cancelled. No request is recorded here.
    std::optional<QString> askOpenFile(QWidget*, const QString&, const QStringList&) override {
        if (openAnswers.empty())
            return std::nullopt;
        const QString path = openAnswers.front();
        openAnswers.pop_front();
        return path;
    }
};

// The real program on lists "Kitchen & Co" (three tasks) and "Empty"; files go to `out`.
struct Running : StartedProgram {
    // Exported files land in this temporary folder, which is removed together with the fixture. A
    // test can therefore list it to prove that no stray file was written.
    QTemporaryDir out;
    std::shared_ptr<FakeDialogs> dialogs = std::make_shared<FakeDialogs>();

    // Members are built before the constructor body runs, so this captures the default locale in
    // force before the English one is set. The destructor restores it.
    QLocale before;

    Running() : StartedProgram(QDateTime(QDate(2026, 3, 10), QTime(9, 30))) {
        // The CSV separator and the dates follow the user's locale: an English one here.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Each list is four lines: name, a number, its file key, and the parent key, with "none"
        // marking a root.
        write("database/tree.txt",
              crlf({"Kitchen & Co", "1", "list1", "none", "Empty", "1", "list2", "none"}));
        // The texts carry HTML-special characters and non-ASCII letters so that escaping and UTF-8
        // handling show up in the CSV, HTML, iCalendar and PDF output. The third task is done.
        write("database/list1",
              TaskBlock("Tom & Jerry's <b>", 3, false, {"0", "0", "call Bob"}, "Errand") +
                  TaskBlock(QString::fromUtf8("Crème brûlée"), 5, false, {"0", "0"}, "Errand") +
                  TaskBlock("apples", 1, true, {"0", "0"}, "Errand"));
        // `start` must come before `w()`, because the window exists only once the program has
        // started.
        start();
        // The fake is installed after start-up but before any command runs, so every export and
        // print dialog goes through it.
        w().exportDialogs = dialogs;
        w().ShowTaskList(1, SelectionMode::FirstRow);
    }
    ~Running() { QLocale::setDefault(before); }
    QString setting(const char* key) { return program->app->settings.ReadSetting("Export", key); }
    QString outPath(const QString& name) { return out.path() + "/" + name; }
    // Queues one save-dialog answer; the filter is the 1-based position in the dialog's filter
    // list (1 CSV, 2 HTML, 3 iCalendar).
    void answer(const QString& path, int filter) { dialogs->answers.push_back(SaveFileAnswer{path, filter}); }
};
} // namespace

class ExportCommandTest : public QObject {
    Q_OBJECT
private slots:
    // `chosen` is the name typed in the dialog, `written` the file expected on disk, and `format`
    // and `lastFile` the values expected in the Export settings afterwards.
    void extensionAndRememberedPlace_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("lastFile");
        QTest::newRow("html added") << "report" << 2 << "report.html"
                                    << "HTML"
                                    << "report";
        // An extension that matches the chosen filter without regard to case is left as typed, so
        // no second ".html" is appended.
        QTest::newRow("html in capitals kept") << "report.HTML" << 2 << "report.HTML"
                                               << "HTML"
                                               << "report";
        // A foreign extension is kept and the filter's own one is appended. The remembered name
        // drops both, leaving "list".
        QTest::newRow("csv after another extension") << "list.txt" << 1 << "list.txt.csv"
                                                     << "CSV"
                                                     << "list";
    }
    void extensionAndRememberedPlace() {
        QFETCH(QString, chosen);
        QFETCH(int, filter);
        QFETCH(QString, written);
        QFETCH(QString, format);
        QFETCH(QString, lastFile);
        Running s;
        s.answer(s.outPath(chosen), filter);
        s.messages.answers = {MsgAnswer::Yes}; // open it now
        s.w().actions().ExportCurrent->trigger();
        QCOMPARE(s.dialogs->requests.size(), size_t(1));
        QCOMPARE(s.dialogs->requests[0].FilterIndex, 2); // HTML until CSV was chosen once
        QCOMPARE(s.dialogs->requests[0].Filters,
                 QStringList({"Comma Delimited (*.csv)", "HTML Files (*.html)", "iCalendar (*.ics)"}));
        QVERIFY(QFile::exists(s.outPath(written)));
        // Exactly one file in the folder proves that no temporary or misnamed file was left beside
        // the export.
        QCOMPARE(QDir(s.out.path()).entryList(QDir::Files), QStringList({written}));
        QCOMPARE(s.messages.shown.back().text, s.program->app->lang(Str::OpenExportedQuestion));
        QCOMPARE(s.dialogs->opened, QStringList({s.outPath(written)}));
        QCOMPARE(s.setting("Format"), format);
        // The remembered folder is stored with a trailing slash, and the next dialog's `Folder` is
        // compared against this same form.
        QCOMPARE(s.setting("LastDir"), s.out.path() + "/");
        QCOMPARE(s.setting("LastFile"), lastFile);

        // The next export starts where this one ended.
        s.w().actions().ExportCurrent->trigger();
        QCOMPARE(s.dialogs->requests.size(), size_t(2));
        // The second dialog opens with the folder, name and filter remembered from the first
        // export, not with the defaults.
        QCOMPARE(s.dialogs->requests[1].Folder, s.out.path() + "/");
        QCOMPARE(s.dialogs->requests[1].FileName, lastFile);
        QCOMPARE(s.dialogs->requests[1].FilterIndex, filter);
        // No dialog window is left counted as open once both commands have returned.
        QCOMPARE(s.program->windows->OpenDialogCount, 0);
    }

    // The list exported as iCalendar and imported into another list through the File menu comes back
    // whole; the remembered format stays.
    void icalendarExportThenImport() {
        Running s;
        const QString format = s.setting("Format");
        s.answer(s.outPath("kitchen"), 3);
        s.messages.answers = {MsgAnswer::No}; // do not open it
        s.w().actions().ExportCurrent->trigger();
        // The file starts with the calendar header line, which ends in CR LF.
        QVERIFY(ReadFile(s.outPath("kitchen.ics")).startsWith("BEGIN:VCALENDAR\r\n"));
        QCOMPARE(s.setting("Format"), format);

        // The empty second list becomes the import target, so afterwards it should hold exactly
        // what was exported from list 1.
        s.w().ShowTaskList(2, SelectionMode::FirstRow);
        s.dialogs->openAnswers = {s.outPath("kitchen.ics")};
        s.w().actions().ImportICalendar->trigger();
        Database& db = s.program->app->db;
        QCOMPARE(TaskTexts(db.list(2)), TaskTexts(db.list(1)));
        for (size_t i = 0; i < db.list(1).size(); ++i) {
            Task a = db.list(1)[i], b = db.list(2)[i];
            // Uid is cleared on both copies so that any difference in it does not fail the
            // field-by-field comparison that follows.
            a.Uid = b.Uid = 0;
            QCOMPARE(b, a);
        }
        QCOMPARE(s.w().taskView()->model()->rowCount(), 3);
        // The report is the localised text, a blank and the number of tasks added: three here.
        QCOMPARE(s.messages.shown.back().text, s.program->app->lang(Str::ICalendarTasksAdded) + " 3");
        // The list file is written as UTF-8 with CR LF line ends, so the accented text must appear
        // intact.
        QVERIFY(ReadFile(s.dir.path() + "/database/list2").contains("Crème brûlée\r\n"));
        QCOMPARE(s.program->windows->OpenDialogCount, 0);
    }

    // A damaged file is named in a message and adds nothing.
    void importOfADamagedFile() {
        Running s;
        // The calendar is cut off inside a task, with no closing lines.
        WriteFile(s.outPath("bad.ics"), "BEGIN:VCALENDAR\r\nBEGIN:VTODO\r\nSUMMARY:half");
        const QByteArray before = ReadFile(s.dir.path() + "/database/list1");
        s.dialogs->openAnswers = {s.outPath("bad.ics")};
        s.w().actions().ImportICalendar->trigger();
        QCOMPARE(s.program->app->db.list(1).size(), size_t(3));
        QCOMPARE(ReadFile(s.dir.path() + "/database/list1"), before);
        QVERIFY(s.messages.shown.back().text.startsWith(s.program->app->lang(Str::ICalendarDamaged)));
    }

    void replaceQuestionReopensAtTheRememberedPlace() {
        Running s;
        s.program->app->settings.WriteSetting("Export", "LastDir", s.out.path() + "/");
        s.program->app->settings.WriteSetting("Export", "LastFile", "earlier");
        WriteFile(s.outPath("taken.csv"), "keep me");
        // Both answers use CSV. The first, without an extension, becomes "taken.csv", which
        // already exists and so triggers the replace question.
        s.answer(s.outPath("taken"), 1);
        s.answer(s.outPath("taken.csv"), 1);
        // In order: No to replacing, which reopens the dialog; Yes to replacing on the second try;
        // No to opening the result.
        s.messages.answers = {MsgAnswer::No, MsgAnswer::Yes, MsgAnswer::No};
        s.w().ExportOrPrint(false);
        // No: the dialog opened again with the remembered name, not the one just chosen.
        QCOMPARE(s.dialogs->requests.size(), size_t(2));
        QCOMPARE(s.dialogs->requests[1].FileName, QString("earlier"));
        QCOMPARE(s.dialogs->requests[1].Folder, s.out.path() + "/");
        QCOMPARE(s.messages.shown[0].text, s.program->app->lang(Str::ReplaceFileQuestion));
        QCOMPARE(s.messages.shown[0].buttons, MsgButtons::YesNo);
        // Yes: replaced by the header and the list's three rows.
        const QByteArray csv = ReadFile(s.outPath("taken.csv"));
        // The CSV starts with a quoted header row, and every field is quoted.
        QVERIFY(csv.startsWith("\"---\","));
        // Four CR LF line ends: one for the header and one for each of the three tasks. The old
        // "keep me" text is gone.
        QCOMPARE(csv.count("\r\n"), 4);
        QVERIFY(s.dialogs->opened.isEmpty());
    }

    void rowsFollowTheViewsSort() {
        Running s;
        s.answer(s.outPath("a.csv"), 1);
        s.messages.answers = {MsgAnswer::No};
        // The first export uses the default order, where undone tasks come first, each group
        // sorted by text.
        s.w().ExportOrPrint(false);
        // By priority, then the same header again: from the lowest, undone tasks still first.
        emit s.w().taskView()->header()->sectionClicked(1);
        emit s.w().taskView()->header()->sectionClicked(1);
        s.answer(s.outPath("b.csv"), 1);
        s.messages.answers = {MsgAnswer::No};
        s.w().ExportOrPrint(false);
        // Takes the second line, which is the first data row after the header, and its second
        // comma-separated field. The expected values show that this is the task's text, still
        // quoted.
        const auto firstTask = [](const QByteArray& csv) {
            return csv.split('\n').value(1).split(',').value(1);
        };
        QCOMPARE(firstTask(ReadFile(s.outPath("a.csv"))), QByteArray("\"Crème brûlée\""));
        // After the second click the order runs from the lowest priority up, and the priority-3
        // task comes before the priority-5 one.
        QCOMPARE(firstTask(ReadFile(s.outPath("b.csv"))), QByteArray("\"Tom & Jerry's <b>\""));
    }

    void cancelEmptyListAndFailure() {
        Running s;
        // Cancel: nothing written, nothing asked, nothing remembered.
        s.w().ExportOrPrint(false);
        QCOMPARE(s.dialogs->requests.size(), size_t(1));
        QVERIFY(s.messages.shown.empty());
        QVERIFY(s.setting("LastDir").isEmpty());

        // A file that cannot be written: the error message, nothing remembered, nothing left behind.
        s.answer(s.outPath("missing/folder/x"), 2);
        s.w().ExportOrPrint(false);
        QCOMPARE(s.messages.shown.size(), size_t(1));
        // The failure uses the program's error title form, shared with other error messages such
        // as the damaged-database one in the main window tests.
        QCOMPARE(s.messages.shown[0].title, QString("Error - Devuzud Irir"));
        QVERIFY(s.messages.shown[0].text.startsWith(s.program->app->lang(Str::ExportFailed)));
        QVERIFY(s.setting("LastDir").isEmpty());
        QVERIFY(!QFile::exists(s.outPath("missing/folder/x.html")));

        // A list without tasks: the warning, and neither dialog.
        s.w().ShowTaskList(2, SelectionMode::FirstRow);
        for (bool print : {false, true}) {
            s.messages.shown.clear();
            s.w().ExportOrPrint(print);
            QCOMPARE(s.messages.shown.size(), size_t(1));
            QCOMPARE(s.messages.shown[0].icon, MsgIcon::Warning);
            QCOMPARE(s.messages.shown[0].text, s.program->app->lang(Str::NothingToExport));
        }
        QCOMPARE(s.dialogs->requests.size(), size_t(2));
        QCOMPARE(s.dialogs->printDialogs, 0);
    }

    void quickPrintMakesAPdfWithTheListsTexts() {
        // `pdftotext` extracts the printed PDF's text. Without it the test fails rather than being
        // skipped.
        const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
        QVERIFY2(!pdftotext.isEmpty(), "pdftotext is missing (scripts/deps.sh installs poppler-utils)");
        Running s;
        // A non-empty path makes the fake accept the print dialog and send the pages to that PDF.
        s.dialogs->pdfPath = s.outPath("printed.pdf");
        s.w().actions().Print->trigger();
        QCOMPARE(s.dialogs->printDialogs, 1);
        QVERIFY(s.messages.shown.empty());
        // The page stays beside the program, declared UTF-8.
        const QByteArray page = ReadFile(s.program->app->paths.PrintExportPath);
        QVERIFY(page.contains("<meta charset=\"utf-8\">"));
        // The ampersand in the list name is escaped in the page's heading.
        QVERIFY(page.contains("<h1>Kitchen &amp; Co</h1>"));
        QProcess p;
        // The "-" argument makes `pdftotext` write the text to standard output instead of to a
        // file.
        p.start(pdftotext, {s.dialogs->pdfPath, "-"});
        // Waits up to 30 seconds for the extractor to finish.
        QVERIFY(p.waitForFinished(30000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        for (const QString& expected :
             {QString("Kitchen & Co"), QString("Tom & Jerry's <b>"), QString::fromUtf8("Crème brûlée"),
              QString("call Bob"), QString("n/a")})
            QVERIFY2(text.contains(expected), qPrintable(expected + " not in: " + text));

        // A cancelled print dialog prints nothing.
        QFile::remove(s.dialogs->pdfPath);
        const QString path = s.dialogs->pdfPath;
        s.dialogs->pdfPath.clear();
        s.w().ExportOrPrint(true);
        // The dialog was still asked: the count rises to 2 even though nothing is printed.
        QCOMPARE(s.dialogs->printDialogs, 2);
        QVERIFY(!QFile::exists(path));
    }
};

DZ_TEST(ExportCommandTest)
#include "base/MessageSeam.h"
#include "tst_exportcommand.moc"
