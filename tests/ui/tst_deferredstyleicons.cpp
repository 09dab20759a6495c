// The style's overflow-button pictures, made when first drawn: the same pixels as the style's own.
#include "TestRegistry.h"
#include "ui/DeferredStyleIcons.h"
#include <QImage>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>

// Each test sets a Fusion style wrapped in DeferredStyleIcons beside a bare Fusion style, held by
// a unique_ptr, and compares the pixels the two draw for the same picture.
class DeferredStyleIconsTest : public QObject {
    Q_OBJECT
private slots:
    void overflowPicturesAreTheStylesOwn_data() {
        QTest::addColumn<int>("which");
        QTest::addColumn<int>("direction");
        // Four rows: both overflow pictures, each in both layout directions, named by the enum's
        // number and "ltr" or "rtl".
        for (auto which :
             {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton})
            for (auto direction : {Qt::LeftToRight, Qt::RightToLeft})
                QTest::addRow("%d %s", int(which), direction == Qt::LeftToRight ? "ltr" : "rtl")
                    << int(which) << int(direction);
    }
    void overflowPicturesAreTheStylesOwn() {
        QFETCH(int, which);
        QFETCH(int, direction);
        const auto pixmap = QStyle::StandardPixmap(which);
        DeferredStyleIcons style(QStyleFactory::create(QStringLiteral("Fusion")));
        std::unique_ptr<QStyle> reference(QStyleFactory::create(QStringLiteral("Fusion")));
        QStyleOption option;
        // The direction goes in through the style option, so a picture that flips for
        // right-to-left layouts is checked both ways.
        option.direction = Qt::LayoutDirection(direction);
        const QIcon deferred = style.standardIcon(pixmap, &option);
        const QIcon own = reference->standardIcon(pixmap, &option);
        QVERIFY(!deferred.isNull());
        // Three sides at a device pixel ratio of 1.0, comparing both the image and the reported
        // size, so a match at one size alone does not pass.
        for (int side : {8, 16, 32}) {
            const QImage expected = own.pixmap(QSize(side, side), 1.0).toImage();
            QVERIFY(!expected.isNull());
            QCOMPARE(deferred.pixmap(QSize(side, side), 1.0).toImage(), expected);
            QCOMPARE(deferred.actualSize(QSize(side, side)), own.actualSize(QSize(side, side)));
        }
        // A copy made before the first drawing draws the same.
        const QIcon copy = style.standardIcon(pixmap, &option);
        // The copy is taken before anything is drawn from it, so its first drawing happens through
        // the copy.
        QIcon later = copy;
        QCOMPARE(later.pixmap(QSize(16, 16), 1.0).toImage(), own.pixmap(QSize(16, 16), 1.0).toImage());
    }

    // Other pictures are the style's own, made at once.
    void otherPicturesPassThrough() {
        DeferredStyleIcons style(QStyleFactory::create(QStringLiteral("Fusion")));
        std::unique_ptr<QStyle> reference(QStyleFactory::create(QStringLiteral("Fusion")));
        // A message-box picture and an arrow, neither an overflow picture, checked at 32 pixels.
        for (auto which : {QStyle::SP_MessageBoxWarning, QStyle::SP_ArrowUp})
            QCOMPARE(style.standardIcon(which).pixmap(QSize(32, 32), 1.0).toImage(),
                     reference->standardIcon(which).pixmap(QSize(32, 32), 1.0).toImage());
    }

    // A picture asked for after its style is gone is empty, not a crash.
    void drawsNothingOnceItsStyleIsGone() {
        QIcon icon;
        {
            DeferredStyleIcons style(QStyleFactory::create(QStringLiteral("Fusion")));
            // The icon outlives the style: past the closing brace only the icon is left.
            icon = style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
        }
        QVERIFY(icon.pixmap(QSize(16, 16), 1.0).isNull());
    }
};

DZ_TEST(DeferredStyleIconsTest)
#include "tst_deferredstyleicons.moc"
