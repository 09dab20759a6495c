#include "app/StartupFrame.h"
#include "app/modMain.h"
#include "base/AppDir.h"
#include "model/DataFolders.h"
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

    // While the application connects to the display, the font configuration is read beside it, and in
    // that thread's gaps the pages that the window and the database will take are brought in: about
    // 2 MB for the window, and for the tasks one and a half times what their files hold (a task's room
    // and its texts take about that much more than its lines).
    constexpr qint64 WindowBytes = 2 << 20, MostAhead = qint64(1) << 30;
    const qint64 tasksBytes = DatabaseBytes(paths) / 2 * 3;
    HeapAhead ahead = ReserveHeapAhead(std::size_t(std::min(WindowBytes + tasksBytes, MostAhead)));
    FontWarmUp fonts(
        [ahead](const std::function<bool()>& yield) mutable { return BringInFromHere(ahead, yield); });
    QApplication qapp(argc, argv);
    fonts.applicationReady();
    UseDeferredStyleIcons();
    QApplication::setQuitOnLastWindowClosed(false);
    MessageBoxes messages;
    SystemClock clock;
    fonts.waitForConfiguration(); // the window's first font must not read the configuration again
    auto program = Main(paths, QCoreApplication::arguments().mid(1), messages, clock, std::move(lock));
    fonts.finish();
    EndHeapAhead();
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
