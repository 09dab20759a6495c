#include "settings/modSettings.h"
#include "base/Contrast.h"
#include "base/Failure.h"
#include "base/Numbers.h"

bool IsSwitchOn(const QString& value) {
    return NumericValue(value) == 1.0;
}

bool IsViewShown(const QString& value) {
    return NumericValue(value) == 0.0;
}

int WholeNumber(const QString& value) {
    return ToInt32(NumericValue(value)).value_or(0);
}

const QString CreateSettingsFailedPrompt = QStringLiteral("Error while creating settings file!");

MaybeFailure CreateDefaultSettings(SettingsFile& settings) {
    struct Default {
        const char* section;
        const char* key;
        const char* value;
    };
    static constexpr Default kDefaults[] = {
        {"Export", "Format", "HTML"},
        {"Export", "LaunchAfter", "1"},
        {"Export", "MaxWidth", "1"},
        {"General", "AutoCollapse", "0"},
        {"General", "Charset", "6"},
        {"General", "Font", "default"},
        {"General", "RunOnStartup", "1"},
        {"General", "HotkeyUsed", "1"},
        {"General", "HotkeyMod", "3"},
        {"General", "HotkeyKey", "83"},
        {"General", "ExpandTree", "0"},
        {"General", "ColorExpiredDueDates", "1"},
        {"General", "ColorPriorities", "0"},
        {"General", "ForceWhiteBackground", "0"},
        {"General", "ColorDoneTasklistsGray", "1"},
        {"General", "UnfinnishedAlwaysFirst", "1"},
        {"General", "ColorTodayDueDates", "1"},
        {"View", "Toolbar", "0"},
        {"View", "NotesPanel", "0"},
        {"View", "InfoPanel", "0"},
        {"Reminder", "SetRepeatedlyRemindedTasksUndone", "1"},
        {"Reminder", "ReminderSound", "1"},
        {"WindowPos", "Format", "1"},
    };
    // One replacement of the file: a first start that fails leaves no half-made settings file, and a
    // slow disk flushes once, not once a key.
    QList<SettingsFile::SectionKeyValue> values;
    for (const Default& d : kDefaults)
        values.append({QLatin1String(d.section), QLatin1String(d.key), QLatin1String(d.value)});
    return settings.WriteAll(values);
}

ColorSettings LoadColorSettings(const SettingsFile& settings, const QColor& background) {
    const QString general = QStringLiteral("General");
    ColorSettings c;
    c.ColorPrioritiesOn = IsSwitchOn(settings.ReadSetting(general, QStringLiteral("ColorPriorities")));
    c.ColorExpiredOn = IsSwitchOn(settings.ReadSetting(general, QStringLiteral("ColorExpiredDueDates")));
    c.ColorTodayOn = IsSwitchOn(settings.ReadSetting(general, QStringLiteral("ColorTodayDueDates")));
    c.GrayDoneListsOn = IsSwitchOn(settings.ReadSetting(general, QStringLiteral("ColorDoneTasklistsGray")));

    // A non-zero value is the colour number; 0, an absent key, and a number too large to be a
    // colour number at all give the default.
    const auto color = [&settings, &background](const char* key, int n) {
        const double v = NumericValue(settings.ReadSetting(QStringLiteral("Color"), QLatin1String(key)));
        const auto number = v != 0.0 ? ToInt32(v) : std::nullopt;
        return number ? ColorFromNumber(*number) : DefaultColorOn(n, background);
    };
    static constexpr const char* kPriorityKeys[5] = {"Priority1", "Priority2", "Priority3", "Priority4",
                                                     "Priority5"};
    for (int i = 0; i < 5; ++i)
        c.Colors.PriorityColor[i] = color(kPriorityKeys[i], i + 1);
    c.Colors.ExpiredColor = color("ExpiredDueDate", 6);
    c.Colors.TodayColor = color("TodayDueDate", 7);
    return c;
}

QColor DefaultColorOn(int n, const QColor& background) {
    // The defaults were chosen for a light background and stay exactly as they are on one.
    return IsDarkBackground(background) ? ReadableOn(DefaultColor(n), background) : DefaultColor(n);
}

QColor DefaultColor(int n) {
    switch (n) {
    case 1:
        return QColor(0, 251, 88);
    case 2:
        return QColor(117, 202, 2);
    case 3:
        return QColor(243, 196, 5);
    case 4:
        return QColor(254, 117, 71);
    case 5:
        return QColor(255, 0, 0);
    case 6:
        return QColor(255, 0, 0);
    case 7:
        return QColor(0, 0, 255);
    default:
        return QColor(0, 0, 0);
    }
}

QColor ColorFromNumber(qint64 number) {
    // Only the low 24 bits carry red, green and blue; the bits above them are dropped, as the
    // Windows colour reference that these numbers come from ignores them too. A negative or
    // oversized hand-edited value therefore still gives a colour instead of an invalid one.
    const qint64 rgb = number & 0xFFFFFF;
    return QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
}

qint64 NumberFromColor(const QColor& color) {
    const QColor c = color.toRgb();
    return qint64(c.red()) + 256 * qint64(c.green()) + 65536 * qint64(c.blue());
}
