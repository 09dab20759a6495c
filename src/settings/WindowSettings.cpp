#include "settings/WindowSettings.h"
#include "base/modFunctions.h"
#include "settings/modSettings.h"

namespace {
const QString General = QStringLiteral("General");
const QString View = QStringLiteral("View");
const QString WindowPos = QStringLiteral("WindowPos");
const QString ColumnHeaders = QStringLiteral("ColumnHeaders");

std::optional<int> pixels(const SettingsFile& s, const char* key) {
    const double v = NumericValue(s.ReadSetting(General, QLatin1String(key)));
    if (v > 0 && v < 100000)
        return int(RoundHalfEven(v));
    return std::nullopt;
}

bool switchOn(const SettingsFile& s, const char* key) {
    return IsSwitchOn(s.ReadSetting(General, QLatin1String(key)));
}

QString flag(bool on) {
    return on ? QStringLiteral("1") : QStringLiteral("0");
}
} // namespace

ViewPanels LoadViewPanels(const SettingsFile& settings) {
    return {IsViewShown(settings.ReadSetting(View, QStringLiteral("Toolbar"))),
            IsViewShown(settings.ReadSetting(View, QStringLiteral("InfoPanel"))),
            IsViewShown(settings.ReadSetting(View, QStringLiteral("NotesPanel")))};
}

void SaveViewPanel(SettingsFile& settings, const QString& key, bool shown) {
    settings.WriteSetting(View, key, shown ? QStringLiteral("0") : QStringLiteral("-1"));
}

StoredPaneSizes LoadPaneSizes(const SettingsFile& settings) {
    return {pixels(settings, "TreeWidth"), pixels(settings, "ListViewLeft"), pixels(settings, "SizerLeft"),
            pixels(settings, "NotesHeight")};
}

void SaveTreeSizes(SettingsFile& settings, int treeWidth, int listViewLeft, int sizerLeft) {
    settings.WriteSetting(General, QStringLiteral("TreeWidth"), QString::number(treeWidth));
    settings.WriteSetting(General, QStringLiteral("ListViewLeft"), QString::number(listViewLeft));
    settings.WriteSetting(General, QStringLiteral("SizerLeft"), QString::number(sizerLeft));
}

void SaveNotesHeight(SettingsFile& settings, int notesHeight) {
    settings.WriteSetting(General, QStringLiteral("NotesHeight"), QString::number(notesHeight));
}

std::array<ColumnLayout, 4> LoadColumnLayout(const SettingsFile& settings) {
    std::array<ColumnLayout, 4> out;
    for (int c = 0; c < 4; ++c) {
        const double twips =
            NumericValue(settings.ReadSetting(ColumnHeaders, "Column" + QString::number(c + 1)));
        if (twips > 0 && twips < 1e7)
            out[size_t(c)].WidthPixels = int(RoundHalfEven(twips / 15.0));
        else if (c > 0 && twips == -1)
            out[size_t(c)].Hidden = true;
    }
    return out;
}

MainWindowSwitches LoadMainWindowSwitches(const SettingsFile& settings) {
    return {switchOn(settings, "AlwaysOnTop"), switchOn(settings, "ExpandTree"),
            switchOn(settings, "AutoCollapse"), switchOn(settings, "ForceWhiteBackground")};
}

void SaveMainWindowAtExit(SettingsFile& settings, const std::array<int, 4>& columnWidths, bool alwaysOnTop,
                          bool sortAscending) {
    for (int c = 0; c < 4; ++c) {
        const int width = columnWidths[size_t(c)];
        const QString key = "Column" + QString::number(c + 1);
        if (c == 0 || width > 0)
            settings.WriteSetting(ColumnHeaders, key, QString::number(PixelsToTwipsX(width)));
        else
            settings.WriteSetting(ColumnHeaders, key, QStringLiteral("-1"));
    }
    settings.WriteSetting(General, QStringLiteral("AlwaysOnTop"), flag(alwaysOnTop));
    settings.WriteSetting(General, QStringLiteral("SortDescending"), flag(!sortAscending));
}

bool LoadMainWasMaximized(const SettingsFile& settings) {
    return IsSwitchOn(settings.ReadSetting(WindowPos, QStringLiteral("frmMainWasMaximized")));
}

void SaveMainWasMaximized(SettingsFile& settings, bool maximized) {
    settings.WriteSetting(WindowPos, QStringLiteral("frmMainWasMaximized"), flag(maximized));
}

void SaveSortColumn(SettingsFile& settings, int column) {
    settings.WriteSetting(General, QStringLiteral("Sort"), QString::number(column));
}

void SaveDisplayedTaskList(SettingsFile& settings, int listNumber) {
    settings.WriteSetting(General, QStringLiteral("DisplayedTaskList"), QString::number(listNumber));
}

bool ReminderSoundOn(const SettingsFile& settings) {
    return NumericValue(settings.ReadSetting(QStringLiteral("Reminder"), QStringLiteral("ReminderSound"))) >
           0;
}

QString SupportEmail(const SettingsFile& settings) {
    const QString address = settings.ReadSetting(QStringLiteral("General"), QStringLiteral("SupportEmail"));
    return address.isEmpty() ? QStringLiteral("support@devuzud-irir.example") : address;
}

QString WebSiteAddress(const SettingsFile& settings) {
    const QString address = settings.ReadSetting(QStringLiteral("General"), QStringLiteral("WebSite"));
    return address.isEmpty() ? QStringLiteral("https://devuzud-irir.example/") : address;
}
