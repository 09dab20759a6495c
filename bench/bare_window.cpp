// The floor for start-up: a bare Qt Widgets window (one empty QMainWindow), started and measured the
// same way as the real program, so that the start-up figures can be read against what Qt itself takes.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(640, 480);
    window.show();
    return QApplication::exec();
}
