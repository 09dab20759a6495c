#include "app/AppDir.h"
#include "app/StartupFrame.h"
#include "app/modMain.h"
#include "ui/MessageBoxes.h"
#include "ui/main/frmMain.h"
#include <QApplication>

int main(int argc, char** argv) {
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("devuzud-irir"));
    QApplication::setQuitOnLastWindowClosed(false);

    MessageBoxes messages;
    SystemClock clock;
    auto program = Main(ChooseAppDir(QCoreApplication::applicationDirPath()),
                        QCoreApplication::arguments().mid(1), messages, clock);
    if (!program->window)
        return program->exitCode;
    program->window->onExitFinished = [] { QCoreApplication::exit(0); };
    return QApplication::exec();
}
