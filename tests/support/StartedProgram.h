#pragma once
// The real program started by its own start-up on a temporary data folder, for window tests.
#include "ScriptedMessages.h"
#include "app/modMain.h"
#include "base/Clock.h"
#include <QDateTime>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class QTreeWidgetItem;

// The moment the fixture's clock stands at unless a test sets another.
inline const QDateTime StartMoment(QDate(2026, 12, 12), QTime(10, 0));

// A data folder with the shipped language pack and an empty database folder. A test writes its files,
// then starts the program; fixtures of a test file do both in their constructor.
struct StartedProgram {
    QTemporaryDir dir;
    ScriptedMessages messages;
    FixedClock clock;
    std::unique_ptr<Program> program;

    explicit StartedProgram(const QDateTime& now = StartMoment);
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;
    ~StartedProgram();

    // The data folder's path, ending in a slash.
    QString root() const;
    // A file below the data folder, by its relative path.
    void write(const QString& rel, const QByteArray& bytes) const;
    QByteArray file(const QString& rel) const;

    // Starts the program on the folder and waits until the start has finished (the steps after the
    // first frame); `program->window` stays empty when it did not come up.
    void start(const QStringList& arguments = {});
    frmMain& w();
    AppState& app();
    WindowState& windows();
    // Shortcuts reach only the active window.
    bool activate();
    // The first column of the task view's rows, top to bottom.
    QStringList rowTexts();
    // The row showing the task with this text; -1 when none does.
    int rowOf(const QString& text);
    // The tree node of list `key` ("list3"); null when there is none.
    QTreeWidgetItem* node(const QString& key);
};
