/*
 * Runs the real program over a temporary data folder for window tests. The constructor seeds the
 * folder with the shipped language pack and an empty database folder, and tests may write more
 * files before calling start(). start() runs Main with the fixture's scripted messages and fixed
 * clock. The accessors dereference the started program, so they need a start that brought the
 * window up.
 */
#include "StartedProgram.h"
#include "Fixtures.h"
#include "model/AppState.h"
#include "platform/SingleInstance.h"
#include "ui/main/TaskTableModel.h"
#include "ui/main/frmMain.h"
#include <QTest>
#include <QTreeWidget>

StartedProgram::StartedProgram(const QDateTime& now) : clock(now) {
    write("lang/englishlite.lng", ReadFile(DZ_SOURCE_DIR "/lang/englishlite.lng"));
    QDir().mkpath(dir.filePath("database"));
}

StartedProgram::~StartedProgram() = default;

QString StartedProgram::root() const {
    return dir.path() + "/";
}

void StartedProgram::write(const QString& rel, const QByteArray& bytes) const {
    WriteFile(dir.filePath(rel), bytes);
}

QByteArray StartedProgram::file(const QString& rel) const {
    return ReadFile(dir.filePath(rel));
}

void StartedProgram::start(const QStringList& arguments) {
    program = Main(dir.path(), arguments, messages, clock);
    // The tray icon and the hotkey follow the first frame: a test starts from the finished start.
    if (program->window)
        QVERIFY(QTest::qWaitFor([this] { return program->startFinished; }));
}

frmMain& StartedProgram::w() {
    return *program->window;
}

AppState& StartedProgram::app() {
    return *program->app;
}

WindowState& StartedProgram::windows() {
    return *program->windows;
}

bool StartedProgram::activate() {
    w().activateWindow();
    return QTest::qWaitForWindowActive(&w());
}

QStringList StartedProgram::rowTexts() {
    QStringList out;
    for (const TaskRow& r : w().taskModel()->rows())
        out << r.Texts[0];
    return out;
}

int StartedProgram::rowOf(const QString& text) {
    // With duplicate texts this gives the first row; indexOf yields -1 when none match.
    return int(rowTexts().indexOf(text));
}

QTreeWidgetItem* StartedProgram::node(const QString& key) {
    // Walks every node depth-first, comparing the key stored under Qt::UserRole in column 0; the
    // first match wins.
    for (QTreeWidgetItemIterator it(w().tree()); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == key)
            return *it;
    return nullptr;
}
