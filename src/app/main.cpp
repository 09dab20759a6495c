#include "app/StartupFrame.h"
#include "app/modMain.h"
#include "base/AppDir.h"
#include "platform/FontWarmUp.h"
#include "platform/FreshMemory.h"
#include "settings/StartAtLogon.h"
#include "ui/AfterFirstFrame.h"
#include "ui/DeferredStyleIcons.h"
#include "ui/MessageBoxes.h"
#include "ui/main/frmMain.h"
#include <QApplication>

int main(int argc, char** argv) {
    QCoreApplication::setApplicationName(QStringLiteral("devuzud-irir"));
    // A second instance hands over and ends before it needs a display.
    const QString programDir = ExecutableDir(argc > 0 ? argv[0] : "");
    const Paths paths = Paths::fromAppDir(ChooseAppDir(programDir), programDir);
    std::unique_ptr<SingleInstance> lock;
    // Without a lock the start-up below tries again and explains why it cannot go on.
    if (TakeInstanceLock(paths, lock) == SingleInstance::Result::HeldElsewhere)
        return 0;

    // While the application connects to the display, the font configuration is read beside it, and
    // then the pages the window will be built in are brought in.
    const HeapAhead windowHeap = ReserveHeapAhead(2 << 20);
    FontWarmUp fonts([windowHeap] { BringInFromHere(windowHeap); });
    QApplication qapp(argc, argv);
    fonts.applicationReady();
    UseDeferredStyleIcons();
    QApplication::setQuitOnLastWindowClosed(false);
    MessageBoxes messages;
    SystemClock clock;
    fonts.waitForConfiguration(); // the window's first font must not read the configuration again
    auto program = Main(paths, QCoreApplication::arguments().mid(1), messages, clock, std::move(lock));
    fonts.finish();
    if (!program->window)
        return program->exitCode;
    // The log-on entry is rewritten at every start, so that it follows the executable when it moves;
    // after the first frame, since the write waits for the disk. Here and not in Main: only the program
    // itself is ever registered, never a test that starts it.
    AfterFirstFrame(program->window.get(), [settings = &program->app->settings] {
        ApplyRunOnStartup(*settings, QCoreApplication::applicationFilePath());
    });
    program->window->onExitFinished = [] { QCoreApplication::exit(0); };
    messages.setMainWindow(program->window.get());
    return QApplication::exec();
}
