/*
 * Prints a text document on a high-resolution printer, which the user sets up in the print dialog
 * reached through the ExportDialogs seam.
 */
#include "ui/PrintDocument.h"
#include "ui/ExportDialogs.h"
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>

MaybeFailure PrintDocument(QWidget* owner, QTextDocument& document, const QString& jobName,
                           ExportDialogs& dialogs) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(jobName);
    if (!dialogs.setUpPrinter(owner, printer))
        return std::nullopt;
    document.print(&printer);
    // Only an error state the printer reports after printing counts as a failure, given as a
    // device I/O failure.
    if (printer.printerState() == QPrinter::Error)
        return Failure{ErrorCode::DeviceIO, QStringLiteral("The printer reported an error.")};
    return std::nullopt;
}

bool SetUpPrinterInDialog(QWidget* owner, QPrinter& printer) {
    QPrintDialog dialog(&printer, owner);
    return dialog.exec() == QDialog::Accepted;
}

bool SystemExportDialogs::setUpPrinter(QWidget* owner, QPrinter& printer) {
    return SetUpPrinterInDialog(owner, printer);
}
