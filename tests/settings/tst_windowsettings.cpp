// The typed settings of the windows: what they read from a hand-edited file and the bytes they write.
#include "Fixtures.h"
#include "TestRegistry.h"
#include "settings/WindowSettings.h"
#include <QTest>

class WindowSettingsTest : public QObject {
    Q_OBJECT
private slots:
    void readsOnlyPlausibleValues() {
        TempApp app;
        app.write(app.paths.SettingsPath,
                  "[General]\r\nTreeWidth=180.5\r\nListViewLeft=0\r\nSizerLeft=abc\r\n"
                  "NotesHeight=99999\r\nAlwaysOnTop=1\r\nAutoCollapse=2\r\n"
                  "[View]\r\nToolbar=-1\r\n[ColumnHeaders]\r\nColumn1=-1\r\n"
                  "Column2=-1\r\nColumn3=1500\r\nColumn4=99999999\r\n");
        const StoredPaneSizes sizes = LoadPaneSizes(app.settings);
        QCOMPARE(sizes.TreeWidth, std::optional<int>(180)); // halves to even
        QVERIFY(!sizes.ListViewLeft && !sizes.SizerLeft);
        QCOMPARE(sizes.NotesHeight, std::optional<int>(99999));
        const ViewPanels panels = LoadViewPanels(app.settings);
        QVERIFY(!panels.Toolbar && panels.InfoPanel && panels.NotesPanel);
        const MainWindowSwitches switches = LoadMainWindowSwitches(app.settings);
        QVERIFY(switches.AlwaysOnTop && !switches.AutoCollapse && !switches.ExpandTree);
        const auto columns = LoadColumnLayout(app.settings);
        QVERIFY(!columns[0].Hidden && !columns[0].WidthPixels); // the task column is never hidden
        QVERIFY(columns[1].Hidden);
        QCOMPARE(columns[2].WidthPixels, std::optional<int>(100));
        QVERIFY(!columns[3].Hidden && !columns[3].WidthPixels);
    }

    void exitWritesColumnsThenSwitchesInOrder() {
        TempApp app;
        SaveMainWindowAtExit(app.settings, {200, 0, 80, 0}, true, false);
        SaveViewPanel(app.settings, "NotesPanel", false);
        SaveMainWasMaximized(app.settings, true);
        QCOMPARE(app.read(app.paths.SettingsPath),
                 QByteArray("[ColumnHeaders]\r\nColumn1=3000\r\nColumn2=-1\r\nColumn3=1200\r\nColumn4=-1\r\n"
                            "[General]\r\nAlwaysOnTop=1\r\nSortDescending=1\r\n[View]\r\nNotesPanel=-1\r\n"
                            "[WindowPos]\r\nfrmMainWasMaximized=1\r\n"));
        QVERIFY(LoadMainWasMaximized(app.settings));
    }
};

DZ_TEST(WindowSettingsTest)
#include "tst_windowsettings.moc"
