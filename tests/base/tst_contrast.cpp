// Contrast ratios and the readable form of a colour on a background.
#include "TestRegistry.h"
#include "base/Contrast.h"
#include <QTest>

class ContrastTest : public QObject {
    Q_OBJECT
private slots:
    // The ratio must not depend on order; a colour on itself gives 1. The expected values are
    // given to two decimals.
    void ratios_data() {
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<double>("ratio");
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("either order") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
        QTest::newRow("same colour") << QColor(120, 30, 200) << QColor(120, 30, 200) << 1.0;
        QTest::newRow("pure blue on white") << QColor(0, 0, 255) << QColor(Qt::white) << 8.59;
        QTest::newRow("grey 119 on white, the 4.5 threshold")
            << QColor(119, 119, 119) << QColor(Qt::white) << 4.48;
    }
    void ratios() {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(double, ratio);
        // The tolerance matches the two decimals of the expected ratios.
        QVERIFY2(qAbs(ContrastRatio(a, b) - ratio) < 0.01, qPrintable(QString::number(ContrastRatio(a, b))));
    }

    // kept says whether ReadableOn must return the colour unchanged.
    void readable_data() {
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<bool>("kept");
        QTest::newRow("blue on near-black is lightened") << QColor(0, 0, 255) << QColor(35, 35, 35) << false;
        QTest::newRow("red on near-black is lightened") << QColor(255, 0, 0) << QColor(35, 35, 35) << false;
        QTest::newRow("yellow on white is darkened") << QColor(243, 196, 5) << QColor(Qt::white) << false;
        QTest::newRow("green on black is already readable")
            << QColor(0, 251, 88) << QColor(Qt::black) << true;
        QTest::newRow("mid-grey background: as far as white goes")
            << QColor(0, 0, 255) << QColor(118, 118, 118) << false;
    }
    void readable() {
        QFETCH(QColor, color);
        QFETCH(QColor, background);
        QFETCH(bool, kept);
        const QColor out = ReadableOn(color, background);
        QCOMPARE(out == color, kept);
        // best is the most contrast any colour can reach on this background, through white or
        // black. The target is 4.5, or best when even that cannot reach 4.5.
        const double best = qMax(ContrastRatio(Qt::white, background), ContrastRatio(Qt::black, background));
        QVERIFY(ContrastRatio(out, background) >= qMin(4.5, best));
        // A changed colour must stop before 6.0 unless no colour on this background could reach
        // 6.0.
        if (!kept) // no further than needed: one step back falls short
            QVERIFY(ContrastRatio(out, background) < 6.0 || best < 6.0);
    }
};

DZ_TEST(ContrastTest)
#include "tst_contrast.moc"
