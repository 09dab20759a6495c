// The settings window on the offscreen platform, on a real settings file in a temporary data folder.
#include "TestRegistry.h"
#include "WindowFixtures.h"
#include "localisation/LangIds.h"
#include "localisation/modLanguage.h"
#include "model/AppState.h"
#include "ui/dialogs/frmSettings.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace {
// A first-start settings file, the shipped texts, and what the window calls outside the file.
struct Fixture : TempState {
    // Each hook below appends one entry here, so a test can compare the exact calls and their
    // order; the list stays empty when no hook ran.
    QStringList hookCalls;
    SettingsHooks hooks;

    // Each pair given is written into the General section after the defaults, so a test starts
    // from the first-start file with only those keys changed; the colours are then loaded from
    // that file as the colours in use.
    Fixture(std::initializer_list<std::pair<const char*, const char*>> general = {}) {
        // A true result is taken as failure and stops the whole run, since no test here means
        // anything without the file.
        if (CreateDefaultSettings(app.settings))
            qFatal("the default settings could not be written");
        for (const auto& [key, value] : general)
            app.settings.WriteSetting("General", key, QString::fromLatin1(value));
        app.view.Colors = LoadColorSettings(app.settings);
        app.view.UnfinishedFirst = true;
        // With Script 6 the script list opens on its last entry, the system default, and
        // cancelChangesNothing expects this value back untouched.
        windows.Font.Script = 6;
        hooks.UnregisterShowHotkey = [this] { hookCalls << "unregister"; };
        // The call is recorded as key then modifiers, e.g. "register 112 7"; returning true
        // answers the registration as having succeeded.
        hooks.RegisterShowHotkey = [this](int vk, int mod) {
            hookCalls << QString("register %1 %2").arg(vk).arg(mod);
            return true;
        };
        hooks.RewriteAutostart = [this](int choice) { hookCalls << QString("autostart %1").arg(choice); };
    }
    // The raw bytes let a test prove the file was not touched at all, not just that one key kept
    // its value.
    QByteArray file() const { return ReadFile(app.paths.SettingsPath); }
    QString general(const char* key) const { return app.settings.ReadSetting("General", key); }
};

// Looks a child up by object name and stops the run, naming the control, when none is found,
// instead of going on with a null pointer.
template <typename T> T* control(QWidget& w, const char* name) {
    T* c = w.findChild<T*>(QString::fromLatin1(name));
    if (!c)
        qFatal("no control %s", name);
    return c;
}
} // namespace

class SettingsWindowTest : public QObject {
    Q_OBJECT
private slots:
    void captionsAndLists() {
        Fixture f;
        frmSettings w(f.app, f.windows.Font, f.messages, f.hooks);
        QCOMPARE(w.windowTitle(), f.app.lang(Str::SettingsTitle));
        // Pack text numbers of the five tab captions, in tab order.
        const int tabTexts[5] = {132, 135, 136, 134, 118};
        QCOMPARE(w.tabs()->count(), 5);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(w.tabs()->tabText(i), f.app.lang(tabTexts[i]));
        QCOMPARE(control<QCheckBox>(w, "chkUseHotkey")->text(), f.app.lang(Str::UseHotkeyCheck));
        QCOMPARE(control<QGroupBox>(w, "fraPriorityColors")->title(), f.app.lang(Str::PriorityColorsFrame));
        QCOMPARE(control<QPushButton>(w, "cmdCancel")->text(), f.app.lang(Str::CancelButton));
        auto* keys = control<QComboBox>(w, "cmbKey");
        QCOMPARE(keys->count(), 54);
        QCOMPARE(keys->currentText(), QString("s")); // the first start's Control+Alt+S
        auto* scripts = control<QComboBox>(w, "cmbFontScript");
        QCOMPARE(scripts->count(), 6);
        QCOMPARE(scripts->itemText(5), f.app.lang(Str::ScriptSystemDefault));
        QCOMPARE(scripts->currentIndex(), 5);
        auto* fonts = control<QComboBox>(w, "cmbFont");
        QCOMPARE(fonts->itemText(0), QString("Default (Trebuchet MS)"));
        QCOMPARE(fonts->currentIndex(), 0);
        // Entry 0 is the default choice, kept ahead of the rest; starting at 2 compares each
        // neighbouring pair from entry 1 on, so only the real fonts must be in case-insensitive
        // order.
        for (int i = 2; i < fonts->count(); ++i)
            QVERIFY(fonts->itemText(i - 1).compare(fonts->itemText(i), Qt::CaseInsensitive) <= 0);
    }

    // The controls show the file (the decoding rules themselves are tested with the settings rules).
    void openingReflectsTheFile_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("checked");
        QTest::addColumn<QStringList>("unchecked");
        // Read with the hotkey tests below, 5 gives Alt and Shift, 7 all three and 1 Alt alone, so
        // Alt counts 1, Control 2 and Shift 4; a stored 0 is shown as the first start's Control
        // and Alt.
        QTest::newRow("alt and shift")
            << "HotkeyMod"
            << "5" << QStringList{"chkAlt", "chkShift"} << QStringList{"chkControl"};
        QTest::newRow("no modifier shows control and alt")
            << "HotkeyMod"
            << "0" << QStringList{"chkAlt", "chkControl"} << QStringList{"chkShift"};
        QTest::newRow("all users") << "RunOnStartup"
                                   << "2" << QStringList{"optAllUsers"}
                                   << QStringList{"optDonststart", "optForCurrentUser"};
        QTest::newRow("no start") << "RunOnStartup"
                                  << "0" << QStringList{"optDonststart"}
                                  << QStringList{"optAllUsers", "optForCurrentUser"};
        QTest::newRow("priorities") << "ColorPriorities"
                                    << "1" << QStringList{"chkColorPriorities"} << QStringList{};
        QTest::newRow("white") << "ForceWhiteBackground"
                               << "1" << QStringList{"chkForceWhiteBackground"} << QStringList{};
        QTest::newRow("grey") << "ColorDoneTasklistsGray"
                              << "0" << QStringList{} << QStringList{"chkGrayOutListsWithAllTasksDone"};
        QTest::newRow("expand") << "ExpandTree"
                                << "1" << QStringList{"chkExpandTree"} << QStringList{};
        QTest::newRow("collapse") << "AutoCollapse"
                                  << "1" << QStringList{"chkDoNotAutoCollapse"} << QStringList{};
    }
    void openingReflectsTheFile() {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QStringList, checked);
        QFETCH(QStringList, unchecked);
        Fixture f;
        // Written after the fixture's defaults and before the window is built, so the window reads
        // a file that differs only in this key.
        f.app.settings.WriteSetting("General", key, value);
        frmSettings w(f.app, f.windows.Font, f.messages, f.hooks);
        for (const QString& name : checked)
            QVERIFY2(w.findChild<QAbstractButton*>(name)->isChecked(), qPrintable(name));
        for (const QString& name : unchecked)
            QVERIFY2(!w.findChild<QAbstractButton*>(name)->isChecked(), qPrintable(name));
    }

    void hotkeyBoxEnablesItsControls() {
        // With HotkeyUsed 0 the box opens unchecked, and the three modifiers and the key list stay
        // disabled until it is clicked.
        Fixture f({{"HotkeyUsed", "0"}});
        frmSettings w(f.app, f.windows.Font, f.messages, f.hooks);
        auto* use = control<QCheckBox>(w, "chkUseHotkey");
        QVERIFY(!use->isChecked());
        for (const char* name : {"chkControl", "chkShift", "chkAlt", "cmbKey"})
            QVERIFY(!control<QWidget>(w, name)->isEnabled());
        use->click();
        for (const char* name : {"chkControl", "chkShift", "chkAlt", "cmbKey"})
            QVERIFY(control<QWidget>(w, name)->isEnabled());
    }

    // Where the desktop gives no global keys the window says so, and only there; the choice stays.
    void missingGlobalKeysAreSaid_data() {
        QTest::addColumn<int>("desktop"); // 0 unknown (no hook), 1 offers global keys, 2 offers none
        QTest::addColumn<bool>("said");
        QTest::newRow("not asked") << 0 << false;
        QTest::newRow("global keys") << 1 << false;
        QTest::newRow("no global keys") << 2 << true;
    }
    void missingGlobalKeysAreSaid() {
        QFETCH(int, desktop);
        Fixture f;
        // Row 0 leaves the hook unset, the case where the window cannot ask; the note must then
        // stay hidden, as on a desktop that offers global keys.
        if (desktop)
            f.hooks.DesktopOffersGlobalKeys = [desktop] { return desktop == 1; };
        frmSettings w(f.app, f.windows.Font, f.messages, f.hooks);
        // isVisible is only true for a shown window, so the note can be judged only after show.
        w.show();
        auto* note = control<QLabel>(w, "lblNoGlobalKeys");
        QTEST(note->isVisible(), "said");
        QCOMPARE(note->text(), f.app.lang(Str::NoGlobalKeys));
        // The hotkey box stays usable even while the note shows, so the user's choice is kept.
        QVERIFY(control<QCheckBox>(w, "chkUseHotkey")->isEnabled());
    }

    // The user's changes through the controls reach the file, the colours in use and the hooks.
    void okStoresTheControls() {
        Fixture f;
        frmSettings w(f.app, f.windows.Font, f.messages, f.hooks);
        // Only the swatch whose colour starts as DefaultColor(3) gets a new colour; every other
        // pick returns nullopt like a cancelled dialog, which must leave that swatch as it was.
        w.PickColor = [](const QColor& initial) -> std::optional<QColor> {
            if (initial == DefaultColor(3))
                return QColor(10, 20, 30);
            return std::nullopt; // the others cancelled
        };
        w.show();
        // Swatch i starts as DefaultColor(i + 1): swatch 2 gets the new colour, swatch 4 keeps
        // DefaultColor(5).
        QTest::mouseClick(w.swatch(2), Qt::LeftButton);
        QTest::mouseClick(w.swatch(4), Qt::LeftButton);
        QCOMPARE(w.swatch(2)->color(), QColor(10, 20, 30));
        QCOMPARE(w.swatch(4)->color(), DefaultColor(5));
        // Adding Shift to the first start's Control and Alt gives modifier 7, stored with key 112
        // from the list.
        control<QCheckBox>(w, "chkShift")->click();
        control<QComboBox>(w, "cmbKey")->setCurrentIndex(HotkeyKeyIndex(112));
        control<QRadioButton>(w, "optAllUsers")->click();
        control<QCheckBox>(w, "chkColorPriorities")->click();
        // List entry 3 is expected to be stored as 4, both as Charset in the file and as the
        // font's Script.
        control<QComboBox>(w, "cmbFontScript")->setCurrentIndex(3);
        auto* fonts = control<QComboBox>(w, "cmbFont");
        // Entry 0 is the default; entry 1 is the first real font, picked so the font counts as
        // changed.
        QVERIFY(fonts->count() > 1);
        fonts->setCurrentIndex(1);
        const QString font = fonts->itemText(1);
        control<QPushButton>(w, "cmdOK")->click();

        QCOMPARE(w.result(), int(QDialog::Accepted));
        QVERIFY(!w.isVisible());
        // The old hotkey is released before the new one is registered, and autostart is rewritten
        // afterwards with the chosen option, 2 for all users.
        QCOMPARE(f.hookCalls, QStringList({"unregister", "register 112 7", "autostart 2"}));
        QCOMPARE(f.general("HotkeyMod"), QString("7"));
        QCOMPARE(f.general("HotkeyKey"), QString("112"));
        QCOMPARE(f.general("RunOnStartup"), QString("2"));
        QCOMPARE(f.general("ColorPriorities"), QString("1"));
        QCOMPARE(f.general("Charset"), QString("4"));
        QCOMPARE(f.general("Font"), font);
        // A colour is stored as one number with red in the low byte: 10 + 20*256 + 30*65536 =
        // 1971210; swatch 2 lands in Priority3 and in PriorityColor[2].
        QCOMPARE(f.app.settings.ReadSetting("Color", "Priority3"),
                 QString::number(10 + 20 * 256 + 30 * 65536));
        QCOMPARE(f.app.view.Colors.Colors.PriorityColor[2], QColor(10, 20, 30));
        QVERIFY(f.app.view.Colors.ColorPrioritiesOn);
        QCOMPARE(f.windows.Font.Script, 4);
        QVERIFY(w.stored().RefillTaskView && w.stored().ScriptChanged && w.stored().FontChanged);
        // The new font is announced; it applies from the next start.
        QCOMPARE(f.messages.shown.size(), size_t(1));
        QCOMPARE(f.messages.shown[0].icon, MsgIcon::Information);
        QCOMPARE(f.messages.shown[0].text, f.app.lang(Str::FontAtNextStart));
    }

    // No modifier: the message, the window stays open, nothing is written and the hotkey in use stays.
    void hotkeyWithoutModifierIsRefused() {
        Fixture f;
        // Taken before the window opens, so the refused OK can be shown to leave the file
        // unchanged byte for byte.
        const QByteArray before = f.file();
        frmSettings w(f.app, f.windows.Font, f.messages, f.hooks);
        w.show();
        // Unchecking both Control and Alt leaves no modifier; the priorities click shows that the
        // other changes are held back too.
        control<QCheckBox>(w, "chkControl")->click();
        control<QCheckBox>(w, "chkAlt")->click();
        control<QCheckBox>(w, "chkColorPriorities")->click();
        control<QPushButton>(w, "cmdOK")->click();
        QVERIFY(w.isVisible());
        QCOMPARE(f.messages.shown.size(), size_t(1));
        QCOMPARE(f.messages.shown[0].text, f.app.lang(Str::HotkeyNeedsModifier));
        QCOMPARE(f.messages.shown[0].title, AppTitle);
        // The refusal comes before any hook, so the hotkey in use is neither released nor
        // replaced.
        QVERIFY(f.hookCalls.isEmpty());
        QCOMPARE(f.file(), before);
        QVERIFY(!f.app.view.Colors.ColorPrioritiesOn);

        // Alt alone is modifier 1; the key stays the first start's, shown as "s" and registered as
        // 83, and autostart is rewritten with the unchanged option 1.
        control<QCheckBox>(w, "chkAlt")->click();
        control<QPushButton>(w, "cmdOK")->click();
        QVERIFY(!w.isVisible());
        QCOMPARE(f.hookCalls, QStringList({"unregister", "register 83 1", "autostart 1"}));
    }

    void cancelChangesNothing_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("cancel button") << false;
        QTest::newRow("escape key") << true;
    }
    void cancelChangesNothing() {
        QFETCH(bool, escape);
        Fixture f;
        const QByteArray before = f.file();
        // A copy taken before the window opens, to compare the colours in use afterwards.
        const ColorSettings colors = f.app.view.Colors;
        frmSettings w(f.app, f.windows.Font, f.messages, f.hooks);
        // Every pick returns the same new colour, so all seven swatches are changed before
        // cancelling.
        w.PickColor = [](const QColor&) { return std::optional<QColor>(QColor(1, 2, 3)); };
        w.show();
        // Waits until the window is exposed so the mouse clicks reach the swatches.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        for (int i = 0; i < 7; ++i)
            QTest::mouseClick(w.swatch(i), Qt::LeftButton);
        control<QCheckBox>(w, "chkColorPriorities")->click();
        control<QCheckBox>(w, "chkUseHotkey")->click();
        // The script list changes as well, so a window that wrote back on cancel would move Script
        // off 6.
        control<QComboBox>(w, "cmbFontScript")->setCurrentIndex(0);
        if (escape)
            QTest::keyClick(&w, Qt::Key_Escape);
        else
            control<QPushButton>(w, "cmdCancel")->click();
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Rejected));
        QCOMPARE(f.file(), before);
        QVERIFY(f.hookCalls.isEmpty());
        // The colours in use must not follow the swatches until OK is pressed.
        QCOMPARE(f.app.view.Colors.Colors.PriorityColor, colors.Colors.PriorityColor);
        QCOMPARE(f.app.view.Colors.Colors.TodayColor, colors.Colors.TodayColor);
        QCOMPARE(f.windows.Font.Script, 6);
    }

    // The seven colours are reached and changed with the keyboard alone, and a screen reader names each
    // by the label beside it.
    void swatchesWorkFromTheKeyboard() {
        Fixture f;
        frmSettings w(f.app, f.windows.Font, f.messages, f.hooks);
        int picked = 0;
        // Counts picker calls so each Space press can be shown to open the picker exactly once.
        w.PickColor = [&](const QColor&) { return ++picked, std::optional<QColor>(QColor(1, 2, 3)); };
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Switches to the fifth tab, where the swatches and their labels are expected, so they are
        // shown and can take focus.
        w.tabs()->setCurrentIndex(4);
        const char* const labels[7] = {"lblLowestPriority", "lblLowPriority",     "lblMediumPriority",
                                       "lblHighPriority",   "lblHighestPriority", "lblExpiredDate",
                                       "lblTodayDueDate"};
        for (int i = 0; i < 7; ++i) {
            ColorSwatch* s = w.swatch(i);
            // TabFocus must be in the policy, or Tab would pass over the swatch.
            QVERIFY(s->focusPolicy() & Qt::TabFocus);
            // The accessible name copies the label beside the swatch; the emptiness check keeps
            // two empty strings from passing as a match.
            QCOMPARE(s->accessibleName(), control<QLabel>(w, labels[i])->text());
            QVERIFY(!s->accessibleName().isEmpty());
            s->setFocus();
            // Space on the focused swatch is expected to open the picker just like a click.
            QTest::keyClick(s, Qt::Key_Space);
            QCOMPARE(picked, i + 1);
            QCOMPARE(s->color(), QColor(1, 2, 3));
        }
        // Tab moves from one swatch to the next.
        w.swatch(0)->setFocus();
        // Tab goes to whatever widget holds focus, which should be swatch 0, and must land on
        // swatch 1, so the tab order follows the swatches.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.swatch(1)));
    }

    void writeFailureIsReported() {
        Fixture f;
        frmSettings w(f.app, f.windows.Font, f.messages, f.hooks);
        // Replacing the settings file with a folder of the same name makes the write on OK fail.
        QFile::remove(f.app.paths.SettingsPath);
        QVERIFY(QDir().mkpath(f.app.paths.SettingsPath));
        w.show();
        control<QPushButton>(w, "cmdOK")->click();
        QVERIFY(!f.messages.shown.empty());
        QCOMPARE(f.messages.shown[0].icon, MsgIcon::Error);
        // Only the start of the error text is compared.
        QVERIFY(f.messages.shown[0].text.startsWith("Unable to write settings."));
    }
};
DZ_TEST(SettingsWindowTest)
#include "base/MessageSeam.h"
#include "tst_settingswindow.moc"
