// A dialog that places itself in the screen's corner the moment it is shown, before any window manager
// has framed it, and says "shown" once it has; it stays until it is ended.
//   late_frame_probe
#include "ui/ScreenFit.h"
#include <QApplication>
#include <QDialog>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    KeepWindowsOnScreen();
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("late frame"));
    dialog.resize(450, 340);
    dialog.show();
    dialog.move(0, 0);
    std::puts("shown");
    std::fflush(stdout);
    return app.exec();
}
