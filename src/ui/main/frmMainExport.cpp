// Export of the current list to a file of the user's choice, and its quick print.
#include "base/FileChecks.h"
#include "base/MessageSeam.h"
#include "base/TextFile.h"
#include "export/modExport.h"
#include "localisation/LangIds.h"
#include "model/modDatabase.h"
#include "settings/WindowSettings.h"
#include "sync/ICalendarFile.h"
#include "ui/ErrorMessage.h"
#include "ui/ExportDialogs.h"
#include "ui/PrintDocument.h"
#include "ui/main/TaskTableModel.h"
#include "ui/main/frmMain.h"
#include <QFile>
#include <QFileInfo>
#include <QTextDocument>
#include <QUrl>

namespace {
// The save window answers with the index of the chosen filter in this list, and FormatOfFilter and
// PreselectedFilterIndex turn that index into a format, so the order here decides which format
// each choice writes.
const QStringList kFilters = {QStringLiteral("Comma Delimited (*.csv)"),
                              QStringLiteral("HTML Files (*.html)"), QStringLiteral("iCalendar (*.ics)")};

// The print job's name, which a printer to a file also proposes as the file's name: no character in it
// may reach into another folder or trouble a file system.
QString PrintJobName(const QString& listName) {
    QString name = AppTitle + QStringLiteral(" - ") + listName;
    // Every character of the whole name, the title included, is tested; for example a list named
    // "Work/Home" yields the title, " - ", then "Work_Home".
    for (QChar& c : name)
        if (QStringLiteral("/\\:*?\"<>|").contains(c) || c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    return name;
}

// Reads back the page written for printing.
MaybeFailure ReadPage(const QString& path, QString& html) {
    QFile f(path);
    // Any failure to open is reported as FileNotFound, whatever its cause; html is left untouched
    // on every failure.
    if (!f.open(QIODevice::ReadOnly))
        return Failure{ErrorCode::FileNotFound, f.errorString() + QStringLiteral(": ") + path};
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return Failure{ErrorCode::DeviceIO, f.errorString() + QStringLiteral(": ") + path};
    html = DecodeText(bytes);
    return std::nullopt;
}
} // namespace

void frmMain::ExportOrPrint(bool print) {
    // The system's own dialogs are made only when nothing has been put here before, so a test's
    // dialogs stay in place.
    if (!exportDialogs)
        exportDialogs = std::make_shared<SystemExportDialogs>();
    // The whole command runs inside RunModal, so the open-dialog counter stays raised through the
    // file windows and the questions as well.
    RunModal([this, print] {
        Database& db = m_app.db;
        const int n = db.CurrentList;
        // An empty tree, a current list that cannot be found or a list with no tasks gives only
        // the warning; nothing is written or printed.
        if (db.Tree.isEmpty() || !db.findList(n) || db.list(n).empty()) {
            m_messages.inform(MsgIcon::Warning, AppTitle, m_app.lang(Str::NothingToExport));
            return;
        }
        SettingsFile& settings = m_app.settings;
        const auto fail = [this](const Failure& f) {
            ShowError(m_messages, m_app.lang(Str::ExportFailed), f);
        };
        const ExportMemory memory = LoadExportMemory(settings);
        // One page serves both printing and the CSV and HTML exports; it is built from the view
        // model's rows and the list's tasks.
        const ExportPage page = MakeExportPage(GetListName(db, n), m_model->rows(), db.list(n), m_app.lang,
                                               m_clock.now(), QLocale());

        if (print) {
            const QString path = m_app.paths.PrintExportPath;
            QString html;
            // Printing goes through the HTML file at the fixed print path, which is then read back
            // and loaded into the document.
            if (MaybeFailure f = WriteExportFile(ExportFormat::Html, path, page))
                return fail(*f);
            if (MaybeFailure f = ReadPage(path, html))
                return fail(*f);
            QTextDocument document;
            // The base URL makes relative references in the page resolve against the folder of the
            // written file.
            document.setBaseUrl(QUrl::fromLocalFile(path));
            // Room around the cell texts on paper; the page itself stays as written.
            document.setDefaultStyleSheet(QStringLiteral("td { padding: 2px 4px; }"));
            document.setHtml(html);
            // Printed once, now that the page has loaded.
            if (MaybeFailure f = PrintDocument(this, document, PrintJobName(page.ListName), *exportDialogs))
                fail(*f);
            return;
        }

        QString path, title;
        int filter = ExportFilter::Html;
        // The save window is shown again whenever the user declines to replace an existing file;
        // cancelling it ends the command with no setting saved.
        for (;;) {
            const SaveFileRequest request{memory.LastDir, memory.LastFile, kFilters,
                                          PreselectedFilterIndex(memory.Format)};
            const std::optional<SaveFileAnswer> answer = exportDialogs->askSaveFile(this, request);
            if (!answer)
                return;
            filter = answer->FilterIndex;
            // The title keeps the name as typed, while the path gets the format's extension, and
            // it is that path whose existence is checked.
            title = QFileInfo(answer->Path).fileName();
            path = WithExportExtension(answer->Path, FormatOfFilter(filter));
            // An existing file is replaced only once the new one is complete.
            if (!QFileInfo::exists(path) ||
                m_messages.ask(MsgIcon::Question, MsgButtons::YesNo, AppTitle,
                               m_app.lang(Str::ReplaceFileQuestion)) == MsgAnswer::Yes)
                break;
        }
        // The format is stored before the file is written, so it is kept even when the write
        // fails; a filter with no setting stores nothing.
        if (const std::optional<QString> format = FormatSettingOf(filter))
            SaveExportFormat(settings, *format);
        const ExportFormat format = FormatOfFilter(filter);
        // iCalendar is written from the list's tasks themselves, not from the page.
        if (MaybeFailure f = format == ExportFormat::ICalendar
                                 ? WriteICalendarFile(path, page.ListName, db.list(n), m_clock.now())
                                 : WriteExportFile(format, path, page))
            return fail(*f);
        if (FileExists(path) && m_messages.ask(MsgIcon::Question, MsgButtons::YesNo, AppTitle,
                                               m_app.lang(Str::OpenExportedQuestion)) == MsgAnswer::Yes)
            exportDialogs->openWithDefaultProgram(path);
        // The folder and name are remembered only after a successful write, whether or not the
        // file was opened.
        SaveExportTarget(settings, ExportFolderOf(path), ExportNameOf(title));
    });
}

void frmMain::ImportICalendar() {
    if (!exportDialogs)
        exportDialogs = std::make_shared<SystemExportDialogs>();
    RunModal([this] {
        Database& db = m_app.db;
        const int n = db.CurrentList;
        // Unlike export, an empty current list is accepted: import only needs a list to add to.
        if (db.Tree.isEmpty() || !db.findList(n)) {
            m_messages.inform(MsgIcon::Warning, AppTitle, m_app.lang(Str::ImportNeedsList));
            return;
        }
        const std::optional<QString> path = exportDialogs->askOpenFile(
            this, m_app.lang(Str::ImportICalendarTitle),
            {QStringLiteral("iCalendar (*.ics)"), QStringLiteral("All Files (*)")});
        if (!path)
            return;
        const ICalendarTasks read = ReadICalendarFile(*path);
        // A damaged file shows its error and adds no task.
        if (read.Damaged)
            return ShowError(m_messages, m_app.lang(Str::ICalendarDamaged), *read.Damaged);
        // The imported tasks reach the window through ApplyChange, like every other change.
        ApplyChange(ImportTasks(db, n, read, m_app.lang));
    });
}
