/*
 * Implements the export seam with Qt's file dialogs and desktop services: each dialog runs
 * modally, starts in a folder that exists, and turns a cancel or an empty selection into nullopt.
 */
#include "ui/ExportDialogs.h"
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <QUrl>

std::optional<SaveFileAnswer> SystemExportDialogs::askSaveFile(QWidget* owner,
                                                               const SaveFileRequest& request) {
    QFileDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("cDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The command asks about an existing file itself, after it has settled the extension.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilters(request.Filters);
    // A 1-based index outside the list leaves the dialog's default filter; for example, index 3 of
    // two filters is ignored.
    if (request.FilterIndex >= 1 && request.FilterIndex <= request.Filters.size())
        dialog.selectNameFilter(request.Filters[request.FilterIndex - 1]);
    QString folder = request.Folder;
    // Falls back from the requested folder to Documents, then to home, when the one before is
    // empty or missing.
    if (folder.isEmpty() || !QDir(folder).exists()) {
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (!QDir(folder).exists())
            folder = QDir::homePath();
    }
    dialog.setDirectory(folder);
    if (!request.FileName.isEmpty())
        dialog.selectFile(request.FileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    SaveFileAnswer answer;
    answer.Path = dialog.selectedFiles().first();
    // indexOf is 0-based and gives -1 for an unknown filter, so adding 1 yields the 1-based index
    // or 0, and 0 then keeps the requested index.
    answer.FilterIndex = int(request.Filters.indexOf(dialog.selectedNameFilter())) + 1;
    if (answer.FilterIndex < 1)
        answer.FilterIndex = request.FilterIndex;
    return answer;
}

std::optional<QString> SystemExportDialogs::askOpenFile(QWidget* owner, const QString& title,
                                                        const QStringList& filters) {
    QFileDialog dialog(owner, title);
    dialog.setObjectName(QStringLiteral("cOpenDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(filters);
    // The open dialog always starts in Documents, or in home when that folder does not exist.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    dialog.setDirectory(QDir(folder).exists() ? folder : QDir::homePath());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

void SystemExportDialogs::openWithDefaultProgram(const QString& path) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
