// What the settings window shows for the stored settings, and what its OK writes and changes.
#include "Fixtures.h"
#include "TestRegistry.h"
#include "settings/SettingsChoices.h"
#include "settings/WindowSettings.h"
#include <QTest>

namespace {
// These are the entries the window would list for two installed fonts. Entry 0 is always the
// default entry, and the two font names follow it.
const QStringList Fonts = FontListEntries({"DejaVu Sans", "DejaVu Serif"});

// The controls as a first start shows them.
SettingsChoices FirstStartChoices(TempApp& t) {
    // CreateDefaultSettings returns a failure that tests true when the write fails. qFatal stops
    // the run because every later step relies on the first-start file.
    if (CreateDefaultSettings(t.settings))
        qFatal("the default settings could not be written");
    // The window is opened the way a first start opens it, with the colours just loaded from the
    // same file.
    return ReadSettingsChoices(t.settings, Fonts, LoadColorSettings(t.settings).Colors);
}

// The running state is rebuilt from the file. FontScript is set to 6, the first-start Charset
// value, so only a chosen script other than entry 5 reports a script change.
SettingsInUse InUse(const SettingsFile& settings) {
    SettingsInUse u;
    u.Colors = LoadColorSettings(settings);
    u.UnfinishedFirst = IsSwitchOn(settings.ReadSetting("General", "UnfinnishedAlwaysFirst"));
    u.FontScript = 6;
    return u;
}

// One change in the window and the key it must write.
struct WriteCase {
    // Each case changes one control in the first-start choices. After OK, the key given by section
    // and key must hold exactly this value.
    const char* name;
    std::function<void(SettingsChoices&)> change;
    const char* section;
    const char* key;
    const char* value;
};
// "script" entry 3 is stored as 4 because entries count from 0. "default font" changes nothing,
// yet OK writes "Trebuchet MS", not "default". 197121 is 1 + 2*256 + 3*65536. A black priority is
// stored as 1 but a black expired colour as 0. The last case shows that one changed colour writes
// the others too: Priority5 gets its default red, 255.
const WriteCase WriteCases[] = {
    {"hotkey off", [](SettingsChoices& c) { c.UseHotkey = false; }, "General", "HotkeyUsed", "0"},
    {"modifiers", [](SettingsChoices& c) { c.Modifiers = 5; }, "General", "HotkeyMod", "5"},
    {"key", [](SettingsChoices& c) { c.HotkeyKey = 112; }, "General", "HotkeyKey", "112"},
    {"sound", [](SettingsChoices& c) { c.ReminderSound = false; }, "Reminder", "ReminderSound", "0"},
    {"start for all users", [](SettingsChoices& c) { c.RunOnStartup = 2; }, "General", "RunOnStartup", "2"},
    {"do not start", [](SettingsChoices& c) { c.RunOnStartup = 0; }, "General", "RunOnStartup", "0"},
    {"expand tree", [](SettingsChoices& c) { c.ExpandTree = true; }, "General", "ExpandTree", "1"},
    {"priorities", [](SettingsChoices& c) { c.ColorPriorities = true; }, "General", "ColorPriorities", "1"},
    {"white", [](SettingsChoices& c) { c.ForceWhiteBackground = true; }, "General", "ForceWhiteBackground",
     "1"},
    {"repeated undone", [](SettingsChoices& c) { c.MarkRepeatedUndone = false; }, "Reminder",
     "SetRepeatedlyRemindedTasksUndone", "0"},
    {"expired", [](SettingsChoices& c) { c.ColorExpiredDueDates = false; }, "General", "ColorExpiredDueDates",
     "0"},
    {"today", [](SettingsChoices& c) { c.ColorTodayDueDates = false; }, "General", "ColorTodayDueDates", "0"},
    {"grey lists", [](SettingsChoices& c) { c.GrayDoneLists = false; }, "General", "ColorDoneTasklistsGray",
     "0"},
    {"unfinished first", [](SettingsChoices& c) { c.UnfinishedFirst = false; }, "General",
     "UnfinnishedAlwaysFirst", "0"},
    {"script", [](SettingsChoices& c) { c.ScriptEntry = 3; }, "General", "Charset", "4"},
    {"auto collapse", [](SettingsChoices& c) { c.DoNotAutoCollapse = true; }, "General", "AutoCollapse", "1"},
    {"font", [](SettingsChoices& c) { c.Font = "DejaVu Serif"; }, "General", "Font", "DejaVu Serif"},
    {"default font", [](SettingsChoices&) {}, "General", "Font", "Trebuchet MS"},
    {"priority colour", [](SettingsChoices& c) { c.Colors.PriorityColor[2] = QColor(1, 2, 3); }, "Color",
     "Priority3", "197121"},
    {"black priority", [](SettingsChoices& c) { c.Colors.PriorityColor[0] = Qt::black; }, "Color",
     "Priority1", "1"},
    {"black expired", [](SettingsChoices& c) { c.Colors.ExpiredColor = Qt::black; }, "Color",
     "ExpiredDueDate", "0"},
    {"today colour", [](SettingsChoices& c) { c.Colors.TodayColor = QColor(0, 128, 0); }, "Color",
     "TodayDueDate", "32768"},
    {"other colours with one", [](SettingsChoices& c) { c.Colors.TodayColor = QColor(0, 128, 0); }, "Color",
     "Priority5", "255"},
};
} // namespace

class TestSettingsChoices : public QObject {
    Q_OBJECT
private slots:
    // Of the 54 entries, index 0 is "(none)" with code 0. Indices 1 to 10 are digits with codes 48
    // to 57, 11 to 36 are letters with codes 65 to 90, and 37 to 48 are F1 to F12 with codes 112
    // to 123. Five navigation keys follow. HotkeyKeyIndex maps each code back to its index.
    void keyList_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("code");
        QTest::newRow("none") << 0 << "(none)" << 0;
        QTest::newRow("first digit") << 1 << "0" << 48;
        QTest::newRow("last digit") << 10 << "9" << 57;
        QTest::newRow("a") << 11 << "a" << 65;
        QTest::newRow("s") << 29 << "s" << 83;
        QTest::newRow("z") << 36 << "z" << 90;
        QTest::newRow("F1") << 37 << "F1" << 112;
        QTest::newRow("F12") << 48 << "F12" << 123;
        QTest::newRow("home") << 49 << "HOME" << 36;
        QTest::newRow("insert") << 50 << "INSERT" << 45;
        QTest::newRow("page down") << 51 << "PAGE DOWN" << 34;
        QTest::newRow("page up") << 52 << "PAGE UP" << 33;
        QTest::newRow("end") << 53 << "END" << 35;
    }
    void keyList() {
        QFETCH(int, index);
        QFETCH(QString, text);
        QFETCH(int, code);
        QCOMPARE(HotkeyKeyEntries().size(), 54);
        QCOMPARE(HotkeyKeyEntries()[index].Text, text);
        QCOMPARE(HotkeyKeyEntries()[index].Code, code);
        QCOMPARE(HotkeyKeyIndex(code), index);
    }

    void modifierBoxes_data() {
        // The stored values 1 to 7 are kept as the box pattern. Zero, 8, an empty value and text
        // all fall back to 3, the first-start HotkeyMod.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("boxes");
        for (int m = 1; m <= 7; ++m)
            QTest::addRow("%d", m) << QString::number(m) << m;
        QTest::newRow("zero") << "0" << 3;
        QTest::newRow("eight") << "8" << 3;
        QTest::newRow("absent") << "" << 3;
        QTest::newRow("nonsense") << "Shift" << 3;
    }
    void modifierBoxes() {
        QFETCH(QString, stored);
        QFETCH(int, boxes);
        QCOMPARE(ModifierBoxesFromSetting(stored), boxes);
    }

    void fontList() {
        // The default entry comes first. Empty names are dropped, the rest are sorted without
        // regard to case, and a name with a bracketed suffix merges with its base name, so three
        // Nimbus Sans names give one entry.
        QCOMPARE(
            FontListEntries({"zapf", "", "Arial", "bitstream", "DejaVu Sans", "arial"}),
            QStringList({"Default (Trebuchet MS)", "Arial", "arial", "bitstream", "DejaVu Sans", "zapf"}));
        QCOMPARE(FontListEntries({}), QStringList{"Default (Trebuchet MS)"});
        QCOMPARE(FontListEntries({"Nimbus Sans [UKWN]", "Nimbus Sans [URW ]", "Nimbus Sans", "Cantarell"}),
                 QStringList({"Default (Trebuchet MS)", "Cantarell", "Nimbus Sans"}));
    }

    void openingReflectsEverySetting() {
        // Each key is written with a value that is valid but not the first-start default, so every
        // control must read it back. HotkeyMod 6 opens as Control plus Shift, and Charset 3 as
        // entry 2. HotkeyUsed 2 turns the hotkey on, UnfinnishedAlwaysFirst 2 leaves it off, and
        // ReminderSound 3 turns the sound on.
        TempApp t;
        for (const auto& [section, key, value] : std::initializer_list<std::array<const char*, 3>>{
                 {"General", "HotkeyUsed", "2"},
                 {"General", "HotkeyMod", "6"},
                 {"General", "HotkeyKey", "120"},
                 {"General", "RunOnStartup", "2"},
                 {"General", "Charset", "3"},
                 {"General", "Font", "DejaVu Serif"},
                 {"General", "ColorPriorities", "1"},
                 {"General", "ColorExpiredDueDates", "1"},
                 {"General", "ColorTodayDueDates", "0"},
                 {"General", "ForceWhiteBackground", "1"},
                 {"General", "UnfinnishedAlwaysFirst", "2"},
                 {"General", "ColorDoneTasklistsGray", "1"},
                 {"General", "ExpandTree", "1"},
                 {"General", "AutoCollapse", "1"},
                 {"Reminder", "SetRepeatedlyRemindedTasksUndone", "1"},
                 {"Reminder", "ReminderSound", "3"}})
            t.settings.WriteSetting(section, key, QString::fromLatin1(value));
        // The colours in the window come from this argument, not from the file, so the one colour
        // set here must appear unchanged.
        ViewColors inUse;
        inUse.PriorityColor[4] = QColor(10, 20, 30);
        const SettingsChoices c = ReadSettingsChoices(t.settings, Fonts, inUse);
        QVERIFY(c.UseHotkey);
        QCOMPARE(c.Modifiers, HotkeyModifier::Control | HotkeyModifier::Shift);
        QCOMPARE(c.HotkeyKey, 120);
        QCOMPARE(c.RunOnStartup, 2);
        QCOMPARE(c.ScriptEntry, 2);
        QCOMPARE(c.Font, QString("DejaVu Serif"));
        QVERIFY(c.ColorPriorities && c.ColorExpiredDueDates && !c.ColorTodayDueDates);
        QVERIFY(c.ForceWhiteBackground);
        QVERIFY(!c.UnfinishedFirst); // a switch is on only at exactly 1
        QVERIFY(c.GrayDoneLists && c.ExpandTree && c.DoNotAutoCollapse && c.MarkRepeatedUndone);
        QVERIFY(c.ReminderSound); // the sound is on above 0
        QCOMPARE(c.Colors.PriorityColor[4], QColor(10, 20, 30));
    }

    void openingDecodesOddValues_data() {
        // HotkeyKey 0 or an absent key selects code 83, the letter s. A code that is not in the
        // list selects nothing, which is -1. RunOnStartup out of range gives 0. Charset outside 1
        // to 6 opens as entry 0, and 6 as entry 5. A font must match an offered name exactly, or
        // the default entry is chosen.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("expected");
        QTest::newRow("key 0 is s") << "HotkeyKey"
                                    << "0"
                                    << "key" << 83;
        QTest::newRow("key absent is s") << "HotkeyKey"
                                         << ""
                                         << "key" << 83;
        QTest::newRow("key not listed selects nothing") << "HotkeyKey"
                                                        << "200"
                                                        << "key" << -1;
        QTest::newRow("hotkey 0 is off") << "HotkeyUsed"
                                         << "0"
                                         << "use" << 0;
        QTest::newRow("run 5 is no start") << "RunOnStartup"
                                           << "5"
                                           << "run" << 0;
        QTest::newRow("script 9 is the first") << "Charset"
                                               << "9"
                                               << "script" << 0;
        QTest::newRow("script 6 is the last") << "Charset"
                                              << "6"
                                              << "script" << 5;
        QTest::newRow("font case matters") << "Font"
                                           << "dejavu serif"
                                           << "font" << 0;
        QTest::newRow("font not offered") << "Font"
                                          << "Tahoma"
                                          << "font" << 0;
        QTest::newRow("font default") << "Font"
                                      << "default"
                                      << "font" << 0;
    }
    void openingDecodesOddValues() {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, field);
        QFETCH(int, expected);
        TempApp t;
        t.settings.WriteSetting("General", key, value);
        // An empty ViewColors is passed because this test checks none of the colours.
        const SettingsChoices c = ReadSettingsChoices(t.settings, Fonts, {});
        // The font is reduced to 1 when a named font is chosen and 0 for the default entry, which
        // is held as an empty Font.
        const int actual = field == "key"    ? c.HotkeyKey
                           : field == "use"  ? int(c.UseHotkey)
                           : field == "run"  ? c.RunOnStartup
                           : field == "font" ? int(!c.Font.isEmpty())
                                             : c.ScriptEntry;
        QCOMPARE(actual, expected);
    }

    void okWritesEachKey_data() {
        QTest::addColumn<int>("index");
        for (size_t i = 0; i < std::size(WriteCases); ++i)
            QTest::newRow(WriteCases[i].name) << int(i);
    }
    // Each row starts from a first-start file, applies one change, presses OK with no hooks, and
    // reads the one key back. Neither a refusal nor a write failure may be reported.
    void okWritesEachKey() {
        QFETCH(int, index);
        const WriteCase& w = WriteCases[index];
        TempApp t;
        SettingsChoices c = FirstStartChoices(t);
        w.change(c);
        SettingsInUse inUse = InUse(t.settings);
        const StoredSettings r = StoreSettingsChoices(t.settings, c, inUse, {});
        QVERIFY(!r.Refused && !r.WriteFailure);
        QCOMPARE(t.settings.ReadSetting(w.section, w.key), QString::fromLatin1(w.value));
    }

    // The colours in use and the view's switches follow OK; the task view is refilled only for a change.
    void okChangesWhatIsInUse() {
        // Pressing OK with nothing changed must report no change and must not write the [Color]
        // section.
        TempApp t;
        SettingsChoices c = FirstStartChoices(t);
        SettingsInUse inUse = InUse(t.settings);
        StoredSettings r = StoreSettingsChoices(t.settings, c, inUse, {});
        QVERIFY(!r.RefillTaskView && !r.GrayChanged && !r.ScriptChanged && !r.FontChanged);
        QVERIFY(t.settings.ReadSetting("Color", "Priority1").isEmpty()); // unchanged colours are not written

        c.Colors.PriorityColor[0] = Qt::black;
        c.Colors.ExpiredColor = Qt::black;
        c.ColorPriorities = true;
        c.GrayDoneLists = false;
        c.UnfinishedFirst = false;
        c.ScriptEntry = 0;
        r = StoreSettingsChoices(t.settings, c, inUse, {});
        QVERIFY(r.RefillTaskView && r.GrayChanged && r.ScriptChanged);
        // A black priority is held in use as (1,0,0), matching the "1" written. A black expired
        // colour is held as black, but the file gets 0.
        QCOMPARE(inUse.Colors.Colors.PriorityColor[0], QColor(1, 0, 0));
        QCOMPARE(inUse.Colors.Colors.ExpiredColor, QColor(Qt::black));
        QVERIFY(inUse.Colors.ColorPrioritiesOn && !inUse.Colors.GrayDoneListsOn && !inUse.UnfinishedFirst);
        // Entry 0 in the window becomes script 1 in use.
        QCOMPARE(inUse.FontScript, 1);
        // black as the expired colour reads back as the default at the next start
        QCOMPARE(LoadColorSettings(t.settings).Colors.ExpiredColor, DefaultColor(6));
    }

    // The order of an unchanged "unfinished first": written only when it changes.
    void unfinishedFirstWrittenOnlyWhenChanged() {
        // The choices are read before "yes" is written, so UnfinishedFirst is on. The running
        // state also claims on, and OK compares against that state, not the file, so the stray
        // "yes" survives.
        TempApp t;
        SettingsChoices c = FirstStartChoices(t);
        t.settings.WriteSetting("General", "UnfinnishedAlwaysFirst", "yes");
        SettingsInUse inUse = InUse(t.settings);
        inUse.UnfinishedFirst = true;
        StoreSettingsChoices(t.settings, c, inUse, {});
        QCOMPARE(t.settings.ReadSetting("General", "UnfinnishedAlwaysFirst"), QString("yes"));
    }

    // [Reminder] DesktopNotifications: a file from before the key existed has it on; OK writes the key
    // only when the box was switched, so such a file stays as it was.
    void desktopNotificationsSwitch_data() {
        QTest::addColumn<QString>("stored"); // null: no key at all
        QTest::addColumn<bool>("on");
        // Both a missing key and an empty value read as on. After rounding, any number other than
        // 0 is on, and text reads as 0, which is off.
        QTest::newRow("no key") << QString() << true;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("1") << "1" << true;
        QTest::newRow("2") << "2" << true;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("spaced 0") << " 0 " << false;
        QTest::newRow("0.4 rounds to 0") << "0.4" << false;
        QTest::newRow("words are 0") << "off" << false;
    }
    void desktopNotificationsSwitch() {
        QFETCH(QString, stored);
        QFETCH(bool, on);
        TempApp t;
        SettingsChoices c = FirstStartChoices(t);
        if (!stored.isNull())
            t.settings.WriteSetting("Reminder", "DesktopNotifications", stored);
        // The choices are read again because the first read happened before the row wrote its key.
        c = ReadSettingsChoices(t.settings, Fonts, LoadColorSettings(t.settings).Colors);
        QCOMPARE(c.DesktopNotifications, on);

        SettingsInUse inUse = InUse(t.settings);
        QVERIFY(!StoreSettingsChoices(t.settings, c, inUse, {}).WriteFailure);
        // With the box untouched, the key appears in the file only if the row wrote one.
        // ReadSetting trims the value, so " 0 " reads back as "0".
        QCOMPARE(t.read(t.paths.SettingsPath).contains("DesktopNotifications"), !stored.isNull());
        QCOMPARE(t.settings.ReadSetting("Reminder", "DesktopNotifications"), stored.trimmed());

        // Flipping the box writes 0 or 1, and DesktopNotificationsOn then reads the new value.
        c.DesktopNotifications = !on;
        QVERIFY(!StoreSettingsChoices(t.settings, c, inUse, {}).WriteFailure);
        QCOMPARE(t.settings.ReadSetting("Reminder", "DesktopNotifications"), on ? "0" : "1");
        QCOMPARE(DesktopNotificationsOn(t.settings), !on);
    }

    void fontMessageOnlyForAnotherFont_data() {
        // A chosen font of "" is the default entry. Stored "default" and an empty value both count
        // as the default, so OK reports no font change. A stored font that is not offered opens as
        // the default, and OK reports a change because the default will now be written over it.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("changed");
        QTest::newRow("default kept") << "default"
                                      << "" << false;
        QTest::newRow("empty kept") << ""
                                    << "" << false;
        QTest::newRow("named kept") << "DejaVu Serif"
                                    << "DejaVu Serif" << false;
        QTest::newRow("default to named") << "default"
                                          << "DejaVu Serif" << true;
        QTest::newRow("named to default") << "DejaVu Serif"
                                          << "" << true;
        QTest::newRow("font of another machine") << "Tahoma"
                                                 << "" << true;
    }
    void fontMessageOnlyForAnotherFont() {
        QFETCH(QString, stored);
        QFETCH(QString, chosen);
        QFETCH(bool, changed);
        TempApp t;
        SettingsChoices c = FirstStartChoices(t);
        t.settings.WriteSetting("General", "Font", stored);
        c.Font = chosen;
        SettingsInUse inUse = InUse(t.settings);
        QCOMPARE(StoreSettingsChoices(t.settings, c, inUse, {}).FontChanged, changed);
    }

    // The hotkey is released, then registered again with the chosen key, and only then is the start-up
    // entry rewritten, from the value just written.
    void hooksInOrder_data() {
        // The file holds HotkeyKey 200, so a choice of -1 re-registers 200. The modifiers 3 come
        // from the first-start file. With the hotkey off, the old hotkey is still released but
        // nothing is registered.
        QTest::addColumn<bool>("use");
        QTest::addColumn<int>("key");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("hotkey on") << true << 112
                                   << QStringList{"unregister", "register 112 3", "autostart 2"};
        QTest::newRow("no key selected keeps the stored one")
            << true << -1 << QStringList{"unregister", "register 200 3", "autostart 2"};
        QTest::newRow("hotkey off") << false << 112 << QStringList{"unregister", "autostart 2"};
    }
    void hooksInOrder() {
        QFETCH(bool, use);
        QFETCH(int, key);
        QFETCH(QStringList, calls);
        TempApp t;
        SettingsChoices c = FirstStartChoices(t);
        t.settings.WriteSetting("General", "HotkeyKey", "200");
        c.UseHotkey = use;
        c.HotkeyKey = key;
        c.RunOnStartup = 2;
        QStringList seen;
        SettingsHooks hooks;
        hooks.UnregisterShowHotkey = [&] { seen << "unregister"; };
        hooks.RegisterShowHotkey = [&](int vk, int mod) {
            seen << QString("register %1 %2").arg(vk).arg(mod);
            return true;
        };
        hooks.RewriteAutostart = [&](int choice) { seen << QString("autostart %1").arg(choice); };
        SettingsInUse inUse = InUse(t.settings);
        StoreSettingsChoices(t.settings, c, inUse, hooks);
        QCOMPARE(seen, calls);
    }

    // A hotkey without a modifier is refused before anything happens: the file keeps every byte and
    // the hotkey in use is not released.
    void refusalChangesNothing() {
        // The refused OK must not call any hook, not change a byte of the file, and not turn on
        // the colour switch in the running state.
        TempApp t;
        SettingsChoices c = FirstStartChoices(t);
        const QByteArray before = t.read(t.paths.SettingsPath);
        c.Modifiers = 0;
        c.ColorPriorities = true;
        int calls = 0;
        SettingsHooks hooks;
        hooks.UnregisterShowHotkey = [&] { ++calls; };
        hooks.RegisterShowHotkey = [&](int, int) { return ++calls, true; };
        hooks.RewriteAutostart = [&](int) { ++calls; };
        SettingsInUse inUse = InUse(t.settings);
        const StoredSettings r = StoreSettingsChoices(t.settings, c, inUse, hooks);
        QVERIFY(r.Refused);
        QCOMPARE(calls, 0);
        QCOMPARE(t.read(t.paths.SettingsPath), before);
        QVERIFY(!inUse.Colors.ColorPrioritiesOn);

        c.UseHotkey = false; // without a hotkey the modifiers do not matter
        QVERIFY(!StoreSettingsChoices(t.settings, c, inUse, hooks).Refused);
    }

    void writeFailureIsReported() {
        // A folder at the settings path makes the write fail. The failure's description must name
        // that path, and the autostart hook still receives the chosen option, 0.
        TempApp t;
        SettingsChoices c = FirstStartChoices(t);
        QFile::remove(t.paths.SettingsPath);
        QVERIFY(QDir().mkpath(t.paths.SettingsPath)); // a folder where the file should be
        SettingsInUse inUse = InUse(t.settings);
        // The log-on entry follows the option chosen, not what the file could keep.
        c.RunOnStartup = 0;
        int placed = -1;
        SettingsHooks hooks;
        hooks.RewriteAutostart = [&](int choice) { placed = choice; };
        const MaybeFailure failure = StoreSettingsChoices(t.settings, c, inUse, hooks).WriteFailure;
        QVERIFY(failure);
        QVERIFY2(failure->Description.contains(t.paths.SettingsPath), qPrintable(failure->Description));
        QCOMPARE(placed, 0);
    }
};
DZ_TEST(TestSettingsChoices)
#include "tst_settingschoices.moc"
