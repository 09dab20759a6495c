#pragma once
// Printing a page: the one place that needs the print library, which the program loads only when the
// first page is printed.
#include "base/Failure.h"
#include <QString>

class ExportDialogs;
class QPrinter;
class QTextDocument;
class QWidget;

// Prints `document` under the job name `jobName` on a printer the user sets up through `dialogs`;
// nothing is printed, and nothing fails, when the user cancels.
MaybeFailure PrintDocument(QWidget* owner, QTextDocument& document, const QString& jobName,
                           ExportDialogs& dialogs);
// The print dialog for `printer`; false when the user cancelled.
bool SetUpPrinterInDialog(QWidget* owner, QPrinter& printer);
