// The floor for start-up: a bare Qt Widgets window (one empty QMainWindow), started and measured the
// same way as the real program, so that the start-up figures can be read against what Qt itself takes.
// Built a second time with one line of text in the window: the floor of any window that shows text,
// which pays for the font list and the first face and layout that the empty window never needs.
#include <QApplication>
#include <QMainWindow>
#ifdef WITH_A_LINE_OF_TEXT
#include <QLabel>
#endif

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
#ifdef WITH_A_LINE_OF_TEXT
    window.setCentralWidget(new QLabel(QStringLiteral("Tasks for today")));
#endif
    window.resize(640, 480);
    window.show();
    return QApplication::exec();
}
