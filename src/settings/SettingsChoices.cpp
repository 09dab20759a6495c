/*
 * Backs the settings window. It lists the hotkey keys and font families the window offers, reads
 * the stored settings into a SettingsChoices for the window to show, and writes the user's choices
 * back. StoreSettingsChoices also updates the settings in use, re-registers the show hotkey
 * through the caller's hooks and reports in StoredSettings what the main window must redo. Every
 * value is collected first and handed to WriteAll in one call.
 */
#include "settings/SettingsChoices.h"
#include "base/Numbers.h"
#include "settings/FontScript.h"
#include "settings/WindowSettings.h"
#include <algorithm>

const QVector<HotkeyKeyEntry>& HotkeyKeyEntries() {
    // Built once, on the first call; HotkeyKeyIndex returns positions in this order: none, the
    // digits, the letters, F1 to F12, then the five named keys.
    static const QVector<HotkeyKeyEntry> entries = [] {
        QVector<HotkeyKeyEntry> e;
        e.append({QStringLiteral("(none)"), 0});
        for (int c = '0'; c <= '9'; ++c)
            e.append({QString(QChar(c)), c});
        // Letters are shown in lower case but keep the upper-case character's code.
        for (int c = 'A'; c <= 'Z'; ++c)
            e.append({QString(QChar(c)).toLower(), c});
        for (int f = 1; f <= 12; ++f)
            e.append({QStringLiteral("F") + QString::number(f), 111 + f});
        e.append({QStringLiteral("HOME"), 36});
        e.append({QStringLiteral("INSERT"), 45});
        e.append({QStringLiteral("PAGE DOWN"), 34});
        e.append({QStringLiteral("PAGE UP"), 33});
        e.append({QStringLiteral("END"), 35});
        return e;
    }();
    return entries;
}

int HotkeyKeyIndex(int code) {
    const auto& entries = HotkeyKeyEntries();
    for (int i = 0; i < entries.size(); ++i)
        if (entries[i].Code == code)
            return i;
    // -1 for any code that no entry carries.
    return -1;
}

int ModifierBoxesFromSetting(const QString& value) {
    const int m = WholeNumber(value);
    // Only 1 to 7 are kept; 0, 8 or a negative number give Control plus Alt.
    return (m >= 1 && m <= 7) ? m : HotkeyModifier::Control | HotkeyModifier::Alt;
}

int HotkeyKeyFromSetting(const QString& value) {
    const int key = WholeNumber(value);
    // 0 or a negative number gives 83.
    return key > 0 ? key : 83;
}

QStringList FontListEntries(const QStringList& screenFonts) {
    QStringList names;
    for (const QString& font : screenFonts) {
        // A family that several foundries provide comes as "Family [Foundry]" once for each: the family
        // is what the user chooses (and what a font is asked for by).
        QString name = font;
        // Example: "Arial [Foundry]" becomes "Arial"; a name that starts with " [" (open is 0) is
        // left whole.
        if (name.endsWith(QLatin1Char(']'))) {
            const qsizetype open = name.lastIndexOf(QStringLiteral(" ["));
            if (open > 0)
                name.truncate(open);
        }
        // The first spelling of each family is kept, and the entry from a second foundry is
        // dropped as a duplicate.
        if (!name.isEmpty() && !names.contains(name))
            names.append(name);
    }
    // Case is ignored first; the case-sensitive comparison only orders two names that differ in
    // case alone, so the order is the same on every run.
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    // The default entry goes in front after sorting, at index 0, which ReadSettingsChoices skips
    // when it matches a stored font.
    names.prepend(DefaultFontEntry);
    return names;
}

namespace {
const QString General = QStringLiteral("General");
const QString Reminder = QStringLiteral("Reminder");

int StoredHotkeyKey(const SettingsFile& settings) {
    return HotkeyKeyFromSetting(settings.ReadSetting(General, QStringLiteral("HotkeyKey")));
}
} // namespace

SettingsChoices ReadSettingsChoices(const SettingsFile& settings, const QStringList& fontEntries,
                                    const ViewColors& colorsInUse) {
    const auto general = [&](const char* key) { return settings.ReadSetting(General, QLatin1String(key)); };
    const auto on = [&](const char* key) { return IsSwitchOn(general(key)); };
    SettingsChoices c;
    // Any number above 0 turns the sound on, so this value is read as a number rather than as a
    // switch.
    c.ReminderSound = NumericValue(settings.ReadSetting(Reminder, QStringLiteral("ReminderSound"))) > 0;
    c.MarkRepeatedUndone =
        IsSwitchOn(settings.ReadSetting(Reminder, QStringLiteral("SetRepeatedlyRemindedTasksUndone")));
    c.DesktopNotifications = DesktopNotificationsOn(settings);
    c.ColorPriorities = on("ColorPriorities");
    c.ColorExpiredDueDates = on("ColorExpiredDueDates");
    c.ColorTodayDueDates = on("ColorTodayDueDates");
    c.ForceWhiteBackground = on("ForceWhiteBackground");
    // The key keeps its spelling as stored in the file, the same spelling that
    // StoreSettingsChoices writes.
    c.UnfinishedFirst = on("UnfinnishedAlwaysFirst");
    c.GrayDoneLists = on("ColorDoneTasklistsGray");
    c.ExpandTree = on("ExpandTree");
    // The box and the stored key hold the same value, and StoreSettingsChoices writes the box back
    // under AutoCollapse.
    c.DoNotAutoCollapse = on("AutoCollapse");

    const int run = WholeNumber(general("RunOnStartup"));
    // Any stored value other than 1 or 2 is shown as 0.
    c.RunOnStartup = (run == 1 || run == 2) ? run : 0;
    c.Modifiers = ModifierBoxesFromSetting(general("HotkeyMod"));
    c.UseHotkey = NumericValue(general("HotkeyUsed")) >= 1;
    const int key = StoredHotkeyKey(settings);
    // -1 tells StoreSettingsChoices to keep the stored key instead of taking one from the list.
    c.HotkeyKey = HotkeyKeyIndex(key) >= 0 ? key : -1;

    // Only an exact match after the default entry selects a font; anything else is the default.
    const QString font = general("Font");
    // The search starts at index 1, so a stored value that matches only the default entry does not
    // count.
    c.Font = fontEntries.indexOf(font, 1) >= 1 ? font : QString();

    const int script = FontScriptFromSetting(general("Charset"));
    // Script 1 to 6 becomes entry 0 to 5; an out-of-range value (0) also lands on entry 0, so it
    // is stored back as script 1.
    c.ScriptEntry = script >= 1 ? script - 1 : 0;
    c.Colors = colorsInUse;
    return c;
}

StoredSettings StoreSettingsChoices(SettingsFile& settings, const SettingsChoices& chosen,
                                    SettingsInUse& inUse, const SettingsHooks& hooks) {
    StoredSettings result;
    // Refused before anything is released, so that the hotkey in use keeps working.
    if (chosen.UseHotkey && chosen.Modifiers == 0) {
        result.Refused = true;
        return result;
    }
    // Every value of the window goes into one replacement of the file, made at the end: a stop at any
    // moment leaves either all of them new or all of them as they were.
    QList<SettingsFile::SectionKeyValue> values;
    const auto write = [&](const QString& section, const char* key, const QString& value) {
        values.append({section, QLatin1String(key), value});
    };
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };

    // The old hotkey is released before anything is registered, even when the hotkey is being
    // switched off.
    if (hooks.UnregisterShowHotkey)
        hooks.UnregisterShowHotkey();
    if (chosen.UseHotkey) {
        // No key selected (the stored code is not in the list): the stored key stays.
        const int key = chosen.HotkeyKey >= 0 ? chosen.HotkeyKey : StoredHotkeyKey(settings);
        if (hooks.RegisterShowHotkey)
            hooks.RegisterShowHotkey(key, chosen.Modifiers); // a key taken by another program is not reported
        write(General, "HotkeyMod", QString::number(chosen.Modifiers));
        write(General, "HotkeyKey", QString::number(key));
        write(General, "HotkeyUsed", flag(true));
    } else {
        write(General, "HotkeyUsed", flag(false));
    }
    write(Reminder, "ReminderSound", flag(chosen.ReminderSound));
    write(General, "RunOnStartup", QString::number(chosen.RunOnStartup));
    write(General, "ExpandTree", flag(chosen.ExpandTree));

    ColorSettings& colors = inUse.Colors;
    write(General, "ColorPriorities", flag(chosen.ColorPriorities));
    // The value is written every time; a refill is asked for only when the option in use changes.
    if (colors.ColorPrioritiesOn != chosen.ColorPriorities) {
        colors.ColorPrioritiesOn = chosen.ColorPriorities;
        result.RefillTaskView = true;
    }
    write(General, "ForceWhiteBackground", flag(chosen.ForceWhiteBackground));
    result.ForceWhiteBackground = chosen.ForceWhiteBackground;
    write(Reminder, "SetRepeatedlyRemindedTasksUndone", flag(chosen.MarkRepeatedUndone));
    // Written only when switched: a file that never had the key stays as it was (a missing key is on).
    if (chosen.DesktopNotifications != DesktopNotificationsOn(settings))
        write(Reminder, "DesktopNotifications", flag(chosen.DesktopNotifications));
    write(General, "ColorExpiredDueDates", flag(chosen.ColorExpiredDueDates));
    if (colors.ColorExpiredOn != chosen.ColorExpiredDueDates) {
        colors.ColorExpiredOn = chosen.ColorExpiredDueDates;
        result.RefillTaskView = true;
    }
    write(General, "ColorTodayDueDates", flag(chosen.ColorTodayDueDates));
    if (colors.ColorTodayOn != chosen.ColorTodayDueDates) {
        colors.ColorTodayOn = chosen.ColorTodayDueDates;
        result.RefillTaskView = true;
    }
    write(General, "ColorDoneTasklistsGray", flag(chosen.GrayDoneLists));
    if (colors.GrayDoneListsOn != chosen.GrayDoneLists) {
        colors.GrayDoneListsOn = chosen.GrayDoneLists;
        result.GrayChanged = true;
    }
    // Unlike the other options, this key is written only when it differs from the option in use.
    if (inUse.UnfinishedFirst != chosen.UnfinishedFirst) {
        write(General, "UnfinnishedAlwaysFirst", flag(chosen.UnfinishedFirst));
        inUse.UnfinishedFirst = chosen.UnfinishedFirst;
        result.RefillTaskView = true;
    }
    // Entry 0 to 5 is stored as script 1 to 6; ScriptChanged is set only when that differs from
    // the script in use.
    const int script = chosen.ScriptEntry + 1;
    write(General, "Charset", QString::number(script));
    if (script != inUse.FontScript) {
        inUse.FontScript = script;
        result.ScriptChanged = true;
    }
    write(General, "AutoCollapse", flag(chosen.DoNotAutoCollapse));
    result.AutoExpandOnClick = chosen.DoNotAutoCollapse;

    const ViewColors& swatches = chosen.Colors;
    const ViewColors& current = colors.Colors;
    // When any one of the colours differs, all five priority colours and both date colours are
    // written.
    if (swatches.PriorityColor != current.PriorityColor || swatches.ExpiredColor != current.ExpiredColor ||
        swatches.TodayColor != current.TodayColor) {
        static constexpr const char* kPriorityKeys[5] = {"Priority1", "Priority2", "Priority3", "Priority4",
                                                         "Priority5"};
        for (int i = 0; i < 5; ++i) {
            // A stored 0 means "the default colour": black is kept as the nearest colour that is not 0.
            qint64 number = NumberFromColor(swatches.PriorityColor[size_t(i)]);
            if (number == 0)
                number = 1;
            // The colour in use is rebuilt from the number that is stored, so it also holds 1
            // where the swatch gave 0.
            colors.Colors.PriorityColor[size_t(i)] = ColorFromNumber(number);
            write(QStringLiteral("Color"), kPriorityKeys[i], QString::number(number));
        }
        colors.Colors.ExpiredColor = swatches.ExpiredColor;
        colors.Colors.TodayColor = swatches.TodayColor;
        write(QStringLiteral("Color"), "ExpiredDueDate",
              QString::number(NumberFromColor(swatches.ExpiredColor)));
        write(QStringLiteral("Color"), "TodayDueDate", QString::number(NumberFromColor(swatches.TodayColor)));
        result.RefillTaskView = true;
    }

    // An empty choice (the default entry) is stored as the default font's name, not as "default"
    // or as an empty value.
    const QString font = chosen.Font.isEmpty() ? DefaultInterfaceFont : chosen.Font;
    const QString storedFont = settings.ReadSetting(General, QStringLiteral("Font"));
    // Both sides go through InterfaceFontFromSetting, so a stored "default" and the default font's
    // name count as the same font.
    result.FontChanged = InterfaceFontFromSetting(storedFont) != font;
    write(General, "Font", font);
    // The settings in use and the hotkey were already changed above; only the file depends on
    // whether this write succeeds.
    result.WriteFailure = settings.WriteAll(values);
    // The log-on entry follows the option chosen, whether or not the file could keep it.
    if (hooks.RewriteAutostart)
        hooks.RewriteAutostart(chosen.RunOnStartup);
    return result;
}
