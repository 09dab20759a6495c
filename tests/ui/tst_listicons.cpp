// The list pictures: one for every icon number a tree file can hold, no two alike.
#include "TestRegistry.h"
#include "ui/ListIcons.h"
#include <QImage>
#include <QSet>
#include <QTest>

namespace {
// Renders the icon as a size by size pixmap and returns its raw ARGB32 bytes, so two pictures
// count as alike only when every pixel matches; converting first means a difference in storage
// format alone never makes two pictures look different.
QByteArray pixels(const QIcon& icon, int size) {
    const QImage image = icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
    return QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
}
} // namespace

class ListIconsTest : public QObject {
    Q_OBJECT
private slots:
    // Four rows cover the themed icons and the drawn ones, each at 16 and at 24 pixels.
    void everyNumberHasItsOwnPicture_data() {
        QTest::addColumn<bool>("drawn");
        QTest::addColumn<int>("size");
        QTest::newRow("tree") << false << 16;
        QTest::newRow("picker") << false << 24;
        // What shows on a desktop whose icon theme has none of the names.
        QTest::newRow("drawn, tree") << true << 16;
        QTest::newRow("drawn, picker") << true << 24;
    }
    void everyNumberHasItsOwnPicture() {
        QFETCH(bool, drawn);
        QFETCH(int, size);
        QSet<QByteArray> seen;
        // Numbers run from 1 through ListIconCount inclusive; each must give a non-null icon whose
        // bytes match no earlier number's, and the failing number goes into the message.
        for (int n = 1; n <= ListIconCount; ++n) {
            const QIcon icon = drawn ? DrawnListIcon(n) : ListIcon(n);
            QVERIFY2(!icon.isNull(), qPrintable(QString::number(n)));
            const QByteArray p = pixels(icon, size);
            QVERIFY2(!seen.contains(p), qPrintable(QStringLiteral("picture %1 repeats another").arg(n)));
            seen.insert(p);
        }
        // Theme names must be distinct as well: any duplicate leaves the set smaller than
        // ListIconCount.
        QSet<QString> names;
        for (int n = 1; n <= ListIconCount; ++n)
            names.insert(ListIconThemeName(n));
        QCOMPARE(names.size(), ListIconCount);
    }

    // At 200 % scaling every list picture has pixels of its own for the doubled size.
    void picturesAreSharpAtTwiceTheDensity() {
        // A 16 by 16 request at device pixel ratio 2.0 must come back at least 32 pixels wide, for
        // the themed icon and the drawn one alike.
        for (int n = 1; n <= ListIconCount; ++n)
            for (const QIcon& icon : {ListIcon(n), DrawnListIcon(n)})
                QVERIFY2(icon.pixmap(QSize(16, 16), 2.0).width() >= 32, qPrintable(QString::number(n)));
    }

    void aNumberOutsideTheRangeShowsTheFirstPicture_data() {
        QTest::addColumn<int>("number");
        QTest::newRow("0") << 0;
        QTest::newRow("45") << 45;
        QTest::newRow("negative") << -7;
        QTest::newRow("large") << 32767;
    }
    // Each out-of-range number must fall back to number 1's pixels, checked at 16 for the themed
    // icon and at 24 for the drawn one, and must have an empty theme name.
    void aNumberOutsideTheRangeShowsTheFirstPicture() {
        QFETCH(int, number);
        QCOMPARE(pixels(ListIcon(number), 16), pixels(ListIcon(1), 16));
        QCOMPARE(pixels(DrawnListIcon(number), 24), pixels(DrawnListIcon(1), 24));
        QCOMPARE(ListIconThemeName(number), QString());
    }
};

DZ_TEST(ListIconsTest)
#include "tst_listicons.moc"
