// The name a screen reader says for a picture-only button: its tooltip without the key at its end.
#include "TestRegistry.h"
#include "ui/ScreenReaderNames.h"
#include <QTest>
#include <QToolButton>

class ScreenReaderNamesTest : public QObject {
    Q_OBJECT
private slots:
    // Only a last bracket group at the end is dropped, together with blanks and tabs around it;
    // brackets elsewhere, a last group holding brackets of its own, or a ")" with no "(" leave the
    // tip as it is.
    void keyHintIsLeftOut_data() {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("name");
        QTest::newRow("key at the end") << "Add a task (Ctrl+T)"
                                        << "Add a task";
        QTest::newRow("blanks around it") << "Expand all \t(Ctrl+E)  "
                                          << "Expand all";
        QTest::newRow("only the last brackets") << "Move (up) (Alt+Up)"
                                                << "Move (up)";
        QTest::newRow("brackets in the middle") << "Print (all) lists"
                                                << "Print (all) lists";
        QTest::newRow("brackets inside brackets") << "Odd (a(b))"
                                                  << "Odd (a(b))";
        QTest::newRow("no opening bracket") << "Half)"
                                            << "Half)";
        // A tip that is nothing but the key leaves an empty name.
        QTest::newRow("nothing but the key") << "(F1)"
                                             << "";
    }
    // The accessible name loses the key hint, while the accessible description keeps the whole
    // tooltip unchanged.
    void keyHintIsLeftOut() {
        QFETCH(QString, tip);
        QFETCH(QString, name);
        QToolButton b;
        b.setToolTip(tip);
        NamePictureButton(&b);
        QCOMPARE(b.accessibleName(), name);
        QCOMPARE(b.accessibleDescription(), tip);
    }
};

DZ_TEST(ScreenReaderNamesTest)
#include "tst_screenreadernames.moc"
