// The typed settings of the windows: what they read from a hand-edited file and the bytes they write.
#include "Fixtures.h"
#include "TestRegistry.h"
#include "settings/FontScript.h"
#include "settings/SettingsChoices.h"
#include "settings/WindowSettings.h"
#include <QTest>
#include <functional>

using SettingsWrite = std::function<void(SettingsFile&)>;
// Registering the std::function type lets it be a QTest data column, so each row carries the save
// calls it runs.
Q_DECLARE_METATYPE(SettingsWrite)

class WindowSettingsTest : public QObject {
    Q_OBJECT
private slots:
    // The file uses CR LF line ends, as the program writes them. ListViewLeft=0 and SizerLeft=abc
    // are both read as no value. Toolbar=-1 reads as hidden, while the two panels with no line
    // read as shown. AutoCollapse=2 is off because only 1 switches a flag on.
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
        // Column widths are stored at 15 per pixel, so Column3=1500 reads as 100 pixels.
        // Column4=99999999 is rejected as no width. Column2=-1 hides the second column, but -1 on
        // the first column only drops its width.
        QVERIFY(!columns[0].Hidden && !columns[0].WidthPixels); // the task column is never hidden
        QVERIFY(columns[1].Hidden);
        QCOMPARE(columns[2].WidthPixels, std::optional<int>(100));
        QVERIFY(!columns[3].Hidden && !columns[3].WidthPixels);
    }

    void exitWritesColumnsThenSwitchesInOrder() {
        TempApp app;
        // The widths 200 and 80 are written as 3000 and 1200, and a width of 0 as -1. The first
        // flag writes AlwaysOnTop=1, and the second flag false writes SortDescending=1.
        SaveMainWindowAtExit(app.settings, {200, 0, 80, 0}, true, false);
        // A panel turned off is written as -1. Sections appear in the order their first key was
        // written.
        SaveViewPanel(app.settings, ViewPanel::NotesPanel, false);
        SaveMainWasMaximized(app.settings, true);
        QCOMPARE(app.read(app.paths.SettingsPath),
                 QByteArray("[ColumnHeaders]\r\nColumn1=3000\r\nColumn2=-1\r\nColumn3=1200\r\nColumn4=-1\r\n"
                            "[General]\r\nAlwaysOnTop=1\r\nSortDescending=1\r\n[View]\r\nNotesPanel=-1\r\n"
                            "[WindowPos]\r\nfrmMainWasMaximized=1\r\n"));
        QVERIFY(LoadMainWasMaximized(app.settings));
    }

    // The bytes each save writes into an empty file, keys in the order the windows always wrote them.
    void savesWriteTheirKeysInOrder_data() {
        QTest::addColumn<SettingsWrite>("save");
        QTest::addColumn<QByteArray>("file");
        // The last argument true writes only X and Y: no maximized flag, no format key and no
        // size.
        QTest::newRow("position only") << SettingsWrite([](SettingsFile& s) {
            SavePlacement(s, "frmFindTask", QRect(10, 20, 300, 200), false, true);
        }) << QByteArray("[WindowPos]\r\nfrmFindTaskX=10\r\nfrmFindTaskY=20\r\n");
        QTest::newRow("placement")
            << SettingsWrite([](SettingsFile& s) {
                   // A negative X (-4) is written as it is. The size goes to its own [WindowSize]
                   // section after the position keys.
                   SavePlacement(s, "frmMain", QRect(-4, 20, 300, 200), false, false);
               })
            << QByteArray("[WindowPos]\r\nfrmMainX=-4\r\nfrmMainY=20\r\nfrmMainWasMaximized=0\r\nFormat=1\r\n"
                          "[WindowSize]\r\nfrmMainWidth=300\r\nfrmMainHeight=200\r\n");
        // When maximized, no size is written, so the size saved before stays in the file.
        QTest::newRow("maximized keeps the size")
            << SettingsWrite(
                   [](SettingsFile& s) { SavePlacement(s, "frmMain", QRect(10, 20, 300, 200), true, false); })
            << QByteArray(
                   "[WindowPos]\r\nfrmMainX=10\r\nfrmMainY=20\r\nfrmMainWasMaximized=1\r\nFormat=1\r\n");
        QTest::newRow("find window") << SettingsWrite([](SettingsFile& s) {
            // 200 pixels is written as 3000. A column with no width is written as 0, unlike the
            // main window, where 0 pixels is written as -1.
            SaveFindWindowSizes(s, {509, 400, {200, std::nullopt}});
        })
                                     << QByteArray(
                                            "[WindowSize]\r\nFindDialogWidth=509\r\nFindDialogHeight=400\r\n"
                                            "[ColumnHeaders]\r\nFind1=3000\r\nFind2=0\r\n");
        QTest::newRow("export") << SettingsWrite([](SettingsFile& s) {
            SaveExportFormat(s, "2");
            SaveExportTarget(s, "/home/u/", "list");
        }) << QByteArray("[Export]\r\nFormat=2\r\nLastDir=/home/u/\r\nLastFile=list\r\n");
        QTest::newRow("view panel") << SettingsWrite([](SettingsFile& s) {
            // A shown panel is written as 0 and a hidden one as -1.
            SaveViewPanel(s, ViewPanel::Toolbar, true);
            SaveViewPanel(s, ViewPanel::InfoPanel, false);
        }) << QByteArray("[View]\r\nToolbar=0\r\nInfoPanel=-1\r\n");
    }
    void savesWriteTheirKeysInOrder() {
        QFETCH(SettingsWrite, save);
        TempApp app;
        save(app.settings);
        QTEST(app.read(app.paths.SettingsPath), "file");
    }

    void loadsReadBackWhatWasSaved() {
        TempApp app;
        SavePlacement(app.settings, "frmMain", QRect(12, 34, 640, 480), false, false);
        const StoredPlacement p = LoadPlacement(app.settings, "frmMain");
        QVERIFY(p.Recorded && !p.WasMaximized);
        QCOMPARE(p.X, std::optional<double>(12));
        QCOMPARE(p.Y, 34.0);
        QCOMPARE(p.Width, std::optional<int>(640));
        QCOMPARE(p.Height, std::optional<int>(480));
        // A window that was never saved has no X.
        QVERIFY(!LoadPlacement(app.settings, "frmOther").X);

        // 150 and 90 pixels pass through the stored scale (2250 and 1350) and come back unchanged.
        SaveFindWindowSizes(app.settings, {600, 420, {150, 90}});
        const FindWindowSizes find = LoadFindWindowSizes(app.settings);
        QCOMPARE(find.Width, 600);
        QCOMPARE(find.Height, 420);
        QCOMPARE(find.ColumnPixels[0], std::optional<int>(150));
        QCOMPARE(find.ColumnPixels[1], std::optional<int>(90));

        SaveExportFormat(app.settings, "1");
        // Backslashes in the folder are stored and read back as they are.
        SaveExportTarget(app.settings, "C:\\out\\", "tasks.csv");
        const ExportMemory memory = LoadExportMemory(app.settings);
        QCOMPARE(memory.Format, QString("1"));
        QCOMPARE(memory.LastDir, QString("C:\\out\\"));
        QCOMPARE(memory.LastFile, QString("tasks.csv"));
    }

    void handEditedValuesAreReadByTheRules() {
        TempApp app;
        // Sort=3.5 rounds half to even and gives column 4. SortDescending=2 still gives a
        // descending sort. Font=default gives the default interface font, and Charset=9 gives
        // script 0. FindDialogWidth=-5 and FindDialogHeight=100000 are out of range and read as 0.
        // Find1=abc gives no width, and Find2=1500 gives 100 pixels.
        app.write(app.paths.SettingsPath,
                  "[General]\r\nHotkeyUsed=1\r\nHotkeyKey=83.5\r\nHotkeyMod=3\r\nSort=3.5\r\n"
                  "SortDescending=2\r\nUnfinnishedAlwaysFirst=1\r\nFont=default\r\nCharset=9\r\n"
                  "[WindowSize]\r\nFindDialogWidth=-5\r\nFindDialogHeight=100000\r\n"
                  "[ColumnHeaders]\r\nFind1=abc\r\nFind2=1500\r\n");
        const std::optional<ShowHotkey> hotkey = LoadShowHotkey(app.settings);
        QVERIFY(hotkey);
        QCOMPARE(hotkey->VirtualKey, 84); // halves to even
        QCOMPARE(hotkey->Modifiers, 3);
        const StartupView view = LoadStartupView(app.settings);
        QCOMPARE(view.SortColumn, 4);
        QVERIFY(!view.SortAscending);
        QVERIFY(view.UnfinishedFirst);
        QCOMPARE(view.InterfaceFont, DefaultInterfaceFont);
        QCOMPARE(view.FontScript, 0);
        const FindWindowSizes find = LoadFindWindowSizes(app.settings);
        QCOMPARE(find.Width, 0);
        QCOMPARE(find.Height, 0);
        QVERIFY(!find.ColumnPixels[0]);
        QCOMPARE(find.ColumnPixels[1], std::optional<int>(100));

        app.settings.WriteSetting("General", "HotkeyUsed", QStringLiteral("2"));
        QVERIFY(!LoadShowHotkey(app.settings)); // a switch is on only at exactly 1
    }

    // The hotkey registered at start-up is the one the settings window shows: a missing or empty
    // modifier set is Control+Alt, never a bare key that every program would lose; a missing key is "s".
    void hotkeyDefaultsNeverGiveABareKey_data() {
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // Modifier sets 0 and 8 both fall back to 3. Key 0 and a missing key fall back to 83,
        // while a valid modifier (5 or 6) is kept.
        QTest::newRow("no modifier line") << QByteArray("HotkeyKey=83\r\n") << 83 << 3;
        QTest::newRow("modifier 0") << QByteArray("HotkeyKey=83\r\nHotkeyMod=0\r\n") << 83 << 3;
        QTest::newRow("modifier 8") << QByteArray("HotkeyKey=70\r\nHotkeyMod=8\r\n") << 70 << 3;
        QTest::newRow("no key line") << QByteArray("HotkeyMod=5\r\n") << 83 << 5;
        QTest::newRow("key 0") << QByteArray("HotkeyKey=0\r\nHotkeyMod=6\r\n") << 83 << 6;
        QTest::newRow("neither line") << QByteArray() << 83 << 3;
    }
    void hotkeyDefaultsNeverGiveABareKey() {
        QFETCH(QByteArray, lines);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        TempApp app;
        // HotkeyUsed=1 is written ahead of each row's lines, so every row loads a hotkey and only
        // the key and modifiers vary.
        app.write(app.paths.SettingsPath, "[General]\r\nHotkeyUsed=1\r\n" + lines);
        const std::optional<ShowHotkey> hotkey = LoadShowHotkey(app.settings);
        QVERIFY(hotkey);
        QCOMPARE(hotkey->VirtualKey, key);
        QCOMPARE(hotkey->Modifiers, modifiers);
        // The settings window's choices, read from the same file, must match the key and modifiers
        // registered at start-up.
        const SettingsChoices shown = ReadSettingsChoices(app.settings, {DefaultFontEntry}, ViewColors{});
        QCOMPARE(shown.Modifiers, hotkey->Modifiers);
        QCOMPARE(shown.HotkeyKey, hotkey->VirtualKey);
    }
};

DZ_TEST(WindowSettingsTest)
#include "tst_windowsettings.moc"
