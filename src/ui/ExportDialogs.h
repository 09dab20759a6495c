#pragma once
// The outside windows of the export and print commands: the save-file dialog, the print dialog and
// the desktop's program for a file. Reached through this seam, so that tests can answer them.
#include <QString>
#include <QStringList>
#include <optional>

class QPrinter;
class QWidget;

struct SaveFileRequest {
    QString Folder;
    QString FileName;
    QStringList Filters; // shown in this order; indexes count from 1
    int FilterIndex = 1;
};

struct SaveFileAnswer {
    QString Path; // the chosen file with its folder
    int FilterIndex = 1;
};

class ExportDialogs {
public:
    virtual ~ExportDialogs() = default;
    // Nothing when the user cancelled.
    virtual std::optional<SaveFileAnswer> askSaveFile(QWidget* owner, const SaveFileRequest& request) = 0;
    // An existing file to read, from the filters; nothing when the user cancelled.
    virtual std::optional<QString> askOpenFile(QWidget* owner, const QString& title,
                                               const QStringList& filters) = 0;
    // Lets the user choose and set up the printer; false when cancelled.
    virtual bool setUpPrinter(QWidget* owner, QPrinter& printer) = 0;
    // Opens the file with the program the desktop associates with it.
    virtual void openWithDefaultProgram(const QString& path) = 0;
};

// The real dialogs.
class SystemExportDialogs : public ExportDialogs {
public:
    std::optional<SaveFileAnswer> askSaveFile(QWidget* owner, const SaveFileRequest& request) override;
    std::optional<QString> askOpenFile(QWidget* owner, const QString& title,
                                       const QStringList& filters) override;
    bool setUpPrinter(QWidget* owner, QPrinter& printer) override;
    void openWithDefaultProgram(const QString& path) override;
};
