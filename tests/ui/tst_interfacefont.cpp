// The interface font and script on real widgets.
#include "TestRegistry.h"
#include "settings/FontScript.h"
#include "ui/InterfaceFont.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

namespace {
// A window with nested controls, one of them with a font of its own.
struct Window {
    QDialog dialog;
    QLabel* bold;
    QCheckBox* nested;
    explicit Window(const QString& name) {
        dialog.setObjectName(name);
        auto* v = new QVBoxLayout(&dialog);
        bold = new QLabel("Title", &dialog);
        QFont f = bold->font();
        f.setBold(true);
        f.setFamilies({"DejaVu Sans Mono"});
        bold->setFont(f);
        v->addWidget(bold);
        auto* group = new QGroupBox("Group", &dialog);
        nested = new QCheckBox("Box", group);
        (new QVBoxLayout(group))->addWidget(nested);
        v->addWidget(group);
        v->addWidget(new QComboBox(&dialog));
    }
    QList<QWidget*> all() {
        QList<QWidget*> w = dialog.findChildren<QWidget*>();
        w.prepend(&dialog);
        return w;
    }
};

QString desktopFamily() {
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}
} // namespace

class InterfaceFontTest : public QObject {
    Q_OBJECT
private slots:
    void everyControlTakesTheFont_data() {
        QTest::addColumn<QString>("font");
        QTest::addColumn<QString>("expected"); // empty: the desktop's font
        QTest::newRow("installed") << "DejaVu Serif"
                                   << "DejaVu Serif";
        QTest::newRow("not installed") << "No Such Font Anywhere"
                                       << "";
        QTest::newRow("default") << "default"
                                 << (QFontDatabase::hasFamily("Trebuchet MS") ? "Trebuchet MS" : "");
    }
    void everyControlTakesTheFont() {
        QFETCH(QString, font);
        QFETCH(QString, expected);
        if (!expected.isEmpty() && !QFontDatabase::hasFamily(expected))
            QSKIP("the font is not installed here");
        const QString family = expected.isEmpty() ? desktopFamily() : expected;
        Window w("frmAddEditTask");
        ApplyInterfaceFont(&w.dialog, font, 2);
        for (QWidget* c : w.all())
            QCOMPARE(c->font().family(), family);
        QVERIFY(w.bold->font().bold()); // only the family changes
        QCOMPARE(QFontInfo(w.nested->font()).family(), QFontInfo(QFont(family)).family());
    }

    // The settings window keeps the fonts it was built with and takes only the script.
    void settingsWindowKeepsItsFamilies() {
        Window w("frmSettings");
        const QString before = w.nested->font().family();
        ApplyInterfaceFont(&w.dialog, "DejaVu Serif", 2);
        QCOMPARE(w.bold->font().family(), QString("DejaVu Sans Mono"));
        QCOMPARE(w.nested->font().family(), before);
    }

    // Characters the interface font lacks come first from a font that covers the script.
    void scriptChoosesTheFallback_data() {
        QTest::addColumn<int>("script");
        QTest::addColumn<int>("writingSystem");
        QTest::newRow("greek") << 4 << int(QFontDatabase::Greek);
        QTest::newRow("western") << 2 << int(QFontDatabase::Latin);
    }
    void scriptChoosesTheFallback() {
        QFETCH(int, script);
        QFETCH(int, writingSystem);
        const auto ws = QFontDatabase::WritingSystem(writingSystem);
        const QString fallback = FallbackFamilyFor(ws);
        if (fallback.isEmpty())
            QSKIP("no font here covers the script");
        QVERIFY(QFontDatabase::writingSystems(fallback).contains(ws));
        Window w("frmAddEditTask");
        ApplyInterfaceFont(&w.dialog, "DejaVu Sans Mono", script);
        const QStringList families = w.nested->font().families();
        QCOMPARE(families.value(0), QString("DejaVu Sans Mono"));
        QCOMPARE(families.value(1), fallback);
    }

    // The desktop's font named by its alias needs no fallback for a script it covers itself: the
    // windows keep the font every other control already has, with no second font made for them.
    void desktopFontIsItsOwnFallback() {
        const QString resolved = QFontInfo(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).family();
        if (FallbackFamilyFor(QFontDatabase::Latin) != resolved)
            QSKIP("the desktop's font does not cover Latin here");
        Window w("frmAddEditTask");
        ApplyInterfaceFont(&w.dialog, "No Such Font Anywhere", 2);
        QCOMPARE(w.nested->font().families(), QStringList{desktopFamily()});
        QCOMPARE(w.bold->font().families(), QStringList{desktopFamily()});
        // A script it does not cover still takes the fallback after it.
        const QString greek = FallbackFamilyFor(QFontDatabase::Greek);
        if (!greek.isEmpty() && greek != resolved) {
            ApplyInterfaceFont(&w.dialog, "No Such Font Anywhere", 4);
            QCOMPARE(w.nested->font().families(), (QStringList{desktopFamily(), greek}));
        }
    }
};
DZ_TEST(InterfaceFontTest)
#include "tst_interfacefont.moc"
