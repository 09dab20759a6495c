/*
 * Maps window layout, view panels, window placements, export memory, the show hotkey and the
 * startup view between typed values and the settings file's [General], [View], [WindowPos],
 * [WindowSize], [ColumnHeaders], [Export] and [Reminder] sections. Each loader turns the stored
 * text into a value, checking its range, and gives an empty optional or a default for a missing or
 * implausible entry. Savers write numbers back as decimal text through WriteSetting and ignore its
 * result, so each key is at most one replacement of the file, and a failed key does not stop the
 * ones after it. Column widths are kept in twips and loaded back as pixels, with -1 marking a
 * hidden column.
 */
#include "settings/WindowSettings.h"
#include "base/Numbers.h"
#include "settings/FontScript.h"
#include "settings/SettingsChoices.h"
#include "settings/modSettings.h"

namespace {
const QString General = QStringLiteral("General");
const QString View = QStringLiteral("View");
const QString WindowPos = QStringLiteral("WindowPos");
const QString WindowSize = QStringLiteral("WindowSize");
const QString ColumnHeaders = QStringLiteral("ColumnHeaders");
const QString Export = QStringLiteral("Export");

// Only values strictly between 0 and 100000 count, rounded with RoundHalfEven. Zero, a negative
// number or anything from 100000 up gives nothing, so the caller keeps its own size.
std::optional<int> pixels(const SettingsFile& s, const QString& section, const QString& key) {
    const double v = NumericValue(s.ReadSetting(section, key));
    if (v > 0 && v < 100000)
        return int(RoundHalfEven(v));
    return std::nullopt;
}

// A shorthand for pixel values kept in [General].
std::optional<int> pixels(const SettingsFile& s, const char* key) {
    return pixels(s, General, QLatin1String(key));
}

// A column width stored in twips, in pixels; nothing for a missing or implausible value.
std::optional<int> twipsAsPixels(double twips) {
    // Fifteen twips make a pixel here, so a stored 1500 loads as 100. Zero, negative values and
    // anything from 10000000 up give nothing.
    if (twips > 0 && twips < 1e7)
        return int(RoundHalfEven(twips / 15.0));
    return std::nullopt;
}

bool switchOn(const SettingsFile& s, const char* key) {
    return IsSwitchOn(s.ReadSetting(General, QLatin1String(key)));
}

// Switches are written as "1" or "0".
QString flag(bool on) {
    return on ? QStringLiteral("1") : QStringLiteral("0");
}
} // namespace

ViewPanels LoadViewPanels(const SettingsFile& settings) {
    return {IsViewShown(settings.ReadSetting(View, QStringLiteral("Toolbar"))),
            IsViewShown(settings.ReadSetting(View, QStringLiteral("InfoPanel"))),
            IsViewShown(settings.ReadSetting(View, QStringLiteral("NotesPanel")))};
}

void SaveViewPanel(SettingsFile& settings, ViewPanel panel, bool shown) {
    const QString key = panel == ViewPanel::Toolbar     ? QStringLiteral("Toolbar")
                        : panel == ViewPanel::InfoPanel ? QStringLiteral("InfoPanel")
                                                        : QStringLiteral("NotesPanel");
    // A shown panel is stored as "0" and a hidden one as "-1", the values LoadViewPanels hands to
    // IsViewShown.
    settings.WriteSetting(View, key, shown ? QStringLiteral("0") : QStringLiteral("-1"));
}

StoredPaneSizes LoadPaneSizes(const SettingsFile& settings) {
    return {pixels(settings, "TreeWidth"), pixels(settings, "ListViewLeft"), pixels(settings, "SizerLeft"),
            pixels(settings, "NotesHeight")};
}

void SaveTreeSizes(SettingsFile& settings, int treeWidth, int listViewLeft, int sizerLeft) {
    // Three separate writes: a failure on one leaves the others as they were written.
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
        out[size_t(c)].WidthPixels = twipsAsPixels(twips);
        // The first column can never be hidden. In columns 2 to 4, exactly -1 marks a hidden
        // column, as SaveMainWindowAtExit writes it. A stored 0 there gives neither a width nor
        // Hidden.
        if (!out[size_t(c)].WidthPixels && c > 0 && twips == -1)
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
        // The first column always stores its width, even when it is 0 or less. The other columns
        // store -1 in place of a width of 0 or less.
        if (c == 0 || width > 0)
            settings.WriteSetting(ColumnHeaders, key, QString::number(PixelsToTwipsX(width)));
        else
            settings.WriteSetting(ColumnHeaders, key, QStringLiteral("-1"));
    }
    settings.WriteSetting(General, QStringLiteral("AlwaysOnTop"), flag(alwaysOnTop));
    // The inverse of sortAscending is stored; LoadStartupView treats a value of exactly 0 as
    // ascending.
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

double LoadDisplayedTaskList(const SettingsFile& settings) {
    // The number is only rounded; checking whether it names a real list is left to the caller.
    return RoundHalfEven(NumericValue(settings.ReadSetting(General, QStringLiteral("DisplayedTaskList"))));
}

void SaveDisplayedTaskList(SettingsFile& settings, int listNumber) {
    settings.WriteSetting(General, QStringLiteral("DisplayedTaskList"), QString::number(listNumber));
}

bool ReminderSoundOn(const SettingsFile& settings) {
    // The sound is on only when the stored value reads as a number above zero.
    return NumericValue(settings.ReadSetting(QStringLiteral("Reminder"), QStringLiteral("ReminderSound"))) >
           0;
}

bool DesktopNotificationsOn(const QString& value) {
    // A missing or blank value counts as on. A value that rounds to 0, such as "0" or "0.4", turns
    // notifications off.
    return value.trimmed().isEmpty() || RoundHalfEven(NumericValue(value)) != 0;
}

bool DesktopNotificationsOn(const SettingsFile& settings) {
    return DesktopNotificationsOn(
        settings.ReadSetting(QStringLiteral("Reminder"), QStringLiteral("DesktopNotifications")));
}

QString SupportEmail(const SettingsFile& settings) {
    // An empty or missing key falls back to the built-in address; the same holds for WebSite
    // below.
    const QString address = settings.ReadSetting(QStringLiteral("General"), QStringLiteral("SupportEmail"));
    return address.isEmpty() ? QStringLiteral("support@devuzud-irir.example") : address;
}

QString WebSiteAddress(const SettingsFile& settings) {
    const QString address = settings.ReadSetting(QStringLiteral("General"), QStringLiteral("WebSite"));
    return address.isEmpty() ? QStringLiteral("https://devuzud-irir.example/") : address;
}

StoredPlacement LoadPlacement(const SettingsFile& settings, const QString& name) {
    StoredPlacement p;
    // SavePlacement writes Format as its last step, so a non-zero value means a full placement was
    // saved at least once.
    p.Recorded = NumericValue(settings.ReadSetting(WindowPos, QStringLiteral("Format"))) != 0.0;
    // Only a value of exactly 1 counts as maximized.
    p.WasMaximized =
        NumericValue(settings.ReadSetting(WindowPos, name + QStringLiteral("WasMaximized"))) == 1.0;
    const QString x = settings.ReadSetting(WindowPos, name + QStringLiteral("X"));
    // X stays unset when the key is missing, so the caller can tell that no position was stored. Y
    // is read whether or not it is present.
    if (!x.isEmpty())
        p.X = NumericValue(x);
    p.Y = NumericValue(settings.ReadSetting(WindowPos, name + QStringLiteral("Y")));
    p.Width = pixels(settings, WindowSize, name + QStringLiteral("Width"));
    p.Height = pixels(settings, WindowSize, name + QStringLiteral("Height"));
    return p;
}

void SavePlacement(SettingsFile& settings, const QString& name, const QRect& outer, bool maximized,
                   bool positionOnly) {
    settings.WriteSetting(WindowPos, name + QStringLiteral("X"), QString::number(outer.left()));
    settings.WriteSetting(WindowPos, name + QStringLiteral("Y"), QString::number(outer.top()));
    // A position-only save leaves WasMaximized, the size keys and Format untouched.
    if (positionOnly)
        return;
    settings.WriteSetting(WindowPos, name + QStringLiteral("WasMaximized"), flag(maximized));
    // While maximized, the size keys keep the last non-maximized size.
    if (!maximized) {
        settings.WriteSetting(WindowSize, name + QStringLiteral("Width"), QString::number(outer.width()));
        settings.WriteSetting(WindowSize, name + QStringLiteral("Height"), QString::number(outer.height()));
    }
    settings.WriteSetting(WindowPos, QStringLiteral("Format"), QStringLiteral("1"));
}

FindWindowSizes LoadFindWindowSizes(const SettingsFile& settings) {
    FindWindowSizes sizes;
    // A missing or implausible size loads as 0.
    sizes.Width = pixels(settings, WindowSize, QStringLiteral("FindDialogWidth")).value_or(0);
    sizes.Height = pixels(settings, WindowSize, QStringLiteral("FindDialogHeight")).value_or(0);
    // The two columns are kept as Find1 and Find2 under [ColumnHeaders], in twips.
    for (int c = 0; c < 2; ++c)
        sizes.ColumnPixels[size_t(c)] =
            twipsAsPixels(NumericValue(settings.ReadSetting(ColumnHeaders, "Find" + QString::number(c + 1))));
    return sizes;
}

void SaveFindWindowSizes(SettingsFile& settings, const FindWindowSizes& sizes) {
    settings.WriteSetting(WindowSize, QStringLiteral("FindDialogWidth"), QString::number(sizes.Width));
    settings.WriteSetting(WindowSize, QStringLiteral("FindDialogHeight"), QString::number(sizes.Height));
    // A column with no width is saved as the conversion of 0 pixels.
    for (int c = 0; c < 2; ++c)
        settings.WriteSetting(ColumnHeaders, "Find" + QString::number(c + 1),
                              QString::number(PixelsToTwipsX(sizes.ColumnPixels[size_t(c)].value_or(0))));
}

ExportMemory LoadExportMemory(const SettingsFile& settings) {
    return {settings.ReadSetting(Export, QStringLiteral("LastDir")),
            settings.ReadSetting(Export, QStringLiteral("LastFile")),
            settings.ReadSetting(Export, QStringLiteral("Format"))};
}

void SaveExportFormat(SettingsFile& settings, const QString& format) {
    settings.WriteSetting(Export, QStringLiteral("Format"), format);
}

void SaveExportTarget(SettingsFile& settings, const QString& folder, const QString& fileName) {
    settings.WriteSetting(Export, QStringLiteral("LastDir"), folder);
    settings.WriteSetting(Export, QStringLiteral("LastFile"), fileName);
}

std::optional<ShowHotkey> LoadShowHotkey(const SettingsFile& settings) {
    // With HotkeyUsed off, there is no hotkey at all, whatever the key and modifier lines hold.
    if (!switchOn(settings, "HotkeyUsed"))
        return std::nullopt;
    // A missing or non-positive key gives 83, and modifiers outside 1 to 7 give Control and Alt,
    // the same rules the settings window uses.
    return ShowHotkey{HotkeyKeyFromSetting(settings.ReadSetting(General, QStringLiteral("HotkeyKey"))),
                      ModifierBoxesFromSetting(settings.ReadSetting(General, QStringLiteral("HotkeyMod")))};
}

int SortColumnFromSetting(const QString& value) {
    const double v = NumericValue(value);
    // Values above 0 and up to 4 are rounded to a column. For example, "3" gives 3, while "0" or
    // "7" gives the first column.
    return (v > 0 && v <= 4) ? int(RoundHalfEven(v)) : 1;
}

StartupView LoadStartupView(const SettingsFile& settings) {
    const auto general = [&](const char* key) { return settings.ReadSetting(General, QLatin1String(key)); };
    StartupView view;
    view.SortColumn = SortColumnFromSetting(general("Sort"));
    view.SortAscending = NumericValue(general("SortDescending")) == 0.0;
    // Keys match without regard to case but not spelling, so any code that writes this key must
    // spell it the same way.
    view.UnfinishedFirst = IsSwitchOn(general("UnfinnishedAlwaysFirst"));
    view.InterfaceFont = InterfaceFontFromSetting(general("Font"));
    view.FontScript = FontScriptFromSetting(general("Charset"));
    return view;
}
