#include "app/AppDir.h"
#include "app/StartupFrame.h"
#include "ui/MessageBoxes.h"
#include <QApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("devuzud-irir"));
    QApplication::setQuitOnLastWindowClosed(false);

    MessageBoxes messages;
    SystemClock clock;
    const Paths paths = Paths::fromAppDir(ChooseAppDir(QCoreApplication::applicationDirPath()));
    AppState app(paths, messages);
    std::unique_ptr<SingleInstance> instance;
    switch (RunStartupFrame(app, messages, clock, instance)) {
    case StartOutcome::HandedOver:
        return 0;
    case StartOutcome::Damaged:
        return 2;
    case StartOutcome::Running:
        break;
    }
    app.StartedHidden = CommandLineSaysMinimized(QCoreApplication::arguments().mid(1));
    app.IsStarting = false;

    // The main window is not built yet: the program loads its data, says so, and stays running (so
    // that it holds the single-instance lock) until it is ended.
    qsizetype tasks = 0;
    for (const TaskList& list : app.db.Lists)
        tasks += qsizetype(list.size());
    QTextStream(stdout) << "Devuzud Irir: data in " << paths.AppDir << ", " << app.db.Tree.count() << " lists, "
                        << tasks << " tasks loaded. The main window is not built yet; end with Ctrl+C.\n";
    return QApplication::exec();
}
