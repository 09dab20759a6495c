// Where a window comes back from [WindowPos] and [WindowSize].
#include "Fixtures.h"
#include "TestRegistry.h"
#include "ui/WindowPlacement.h"
#include <QTest>

class PlacementTest : public QObject {
    Q_OBJECT
private slots:
    // Every row takes a default size of 703 by 509 on a 1024 by 768 screen; topLeft is left
    // unchecked in rows that centre, which give QPoint().
    void placement_data() {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<bool>("centre");
        QTest::addColumn<bool>("maximize");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("topLeft");
        const QString base = "[WindowPos]\r\nFormat=1\r\n";
        QTest::newRow("stored")
            << base +
                   "frmMainX=100\r\nfrmMainY=50\r\n[WindowSize]\r\nfrmMainWidth=800\r\nfrmMainHeight=600\r\n"
            << false << false << QSize(800, 600) << QPoint(100, 50);
        // X 5000 is pulled back until the right edge meets the screen's: 1024 - 703 = 321, while Y
        // 50 is kept.
        QTest::newRow("beyond the right edge comes back flush")
            << base + "frmMainX=5000\r\nfrmMainY=50\r\n"
            << false << false << QSize(703, 509) << QPoint(1024 - 703, 50);
        // Y 700 comes up to 768 - 509 - 66 = 193, which is 66 pixels higher than a plain fit of
        // the height.
        QTest::newRow("below the bottom") << base + "frmMainX=10\r\nfrmMainY=700\r\n"
                                          << false << false << QSize(703, 509) << QPoint(10, 768 - 509 - 66);
        // A top of exactly 0, a missing X and a negative X each centre the window, with the
        // default size kept.
        QTest::newRow("top of 0 centres") << base + "frmMainX=10\r\nfrmMainY=0\r\n"
                                          << true << false << QSize(703, 509) << QPoint();
        QTest::newRow("no X centres") << base + "frmMainY=40\r\n"
                                      << true << false << QSize(703, 509) << QPoint();
        QTest::newRow("negative X centres") << base + "frmMainX=-3\r\nfrmMainY=40\r\n"
                                            << true << false << QSize(703, 509) << QPoint();
        // With Format 0 the stored place is not used at all and the size comes back empty, not as
        // the default.
        QTest::newRow("format 0 centres") << "[WindowPos]\r\nFormat=0\r\nfrmMainX=10\r\nfrmMainY=40\r\n"
                                          << true << false << QSize() << QPoint();
        QTest::newRow("maximized") << base + "frmMainWasMaximized=1\r\nfrmMainX=10\r\nfrmMainY=40\r\n"
                                   << false << true << QSize(703, 509) << QPoint(10, 40);
        // A width that is not a number falls back to 703 by 509 while the stored place still
        // holds.
        QTest::newRow("nonsense size kept")
            << base + "frmMainX=10\r\nfrmMainY=40\r\n[WindowSize]\r\nfrmMainWidth=big\r\n"
            << false << false << QSize(703, 509) << QPoint(10, 40);
        // A width and height of 999999 are dropped for the default, and Y 99999999 is clamped the
        // same way as Y 700, to 193.
        QTest::newRow("absurd size ignored, absurd place brought inside")
            << base + "frmMainX=10\r\nfrmMainY=99999999\r\n[WindowSize]\r\nfrmMainWidth=999999\r\n"
                      "frmMainHeight=999999\r\n"
            << false << false << QSize(703, 509) << QPoint(10, 768 - 509 - 66);
        // 5000 by 3000 is shrunk to the screen's 1024 by 768, which leaves only 0,0 as a top left
        // that fits.
        QTest::newRow("larger than the screen is brought inside")
            << base +
                   "frmMainX=10\r\nfrmMainY=20\r\n[WindowSize]\r\nfrmMainWidth=5000\r\nfrmMainHeight=3000\r\n"
            << false << false << QSize(1024, 768) << QPoint(0, 0);
        QTest::newRow("absurd place")
            << base + "frmMainX=99999999\r\nfrmMainY=99999999\r\n"
            << false << false << QSize(703, 509) << QPoint(1024 - 703, 768 - 509 - 66);
    }
    // Writes the row's text to settings.ini in a temporary folder, reads it back through
    // SettingsFile, and computes the placement for "frmMain".
    void placement() {
        QFETCH(QString, ini);
        QTemporaryDir dir;
        QFile f(dir.filePath("settings.ini"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(ini.toUtf8());
        f.close();
        SettingsFile settings(dir.filePath("settings.ini"));
        const PlacementResult r =
            ComputePlacement(settings, "frmMain", QSize(703, 509), QRect(0, 0, 1024, 768));
        QTEST(r.centre, "centre");
        QTEST(r.maximize, "maximize");
        QTEST(r.size, "size");
        if (!r.centre)
            QTEST(r.topLeft, "topLeft");
    }
};

DZ_TEST(PlacementTest)
#include "tst_placement.moc"
