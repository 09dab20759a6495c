#pragma once
// The settings that the windows keep, as small typed values: each key is named here once, so that
// window code never spells a section or a key.
#include "settings/SettingsFile.h"
#include <QRect>
#include <array>
#include <optional>

// [View] Toolbar, InfoPanel, NotesPanel: which parts of the main window are shown.
struct ViewPanels {
    bool Toolbar = true;
    bool InfoPanel = true;
    bool NotesPanel = true;
};
ViewPanels LoadViewPanels(const SettingsFile& settings);
enum class ViewPanel { Toolbar, InfoPanel, NotesPanel };
void SaveViewPanel(SettingsFile& settings, ViewPanel panel, bool shown);

// [General] TreeWidth, ListViewLeft, SizerLeft, NotesHeight in pixels; nothing for an implausible value.
struct StoredPaneSizes {
    std::optional<int> TreeWidth, ListViewLeft, SizerLeft, NotesHeight;
};
StoredPaneSizes LoadPaneSizes(const SettingsFile& settings);
void SaveTreeSizes(SettingsFile& settings, int treeWidth, int listViewLeft, int sizerLeft);
void SaveNotesHeight(SettingsFile& settings, int notesHeight);

// [ColumnHeaders] Column1..4: widths stored in twips, -1 for a hidden column (never the first).
struct ColumnLayout {
    std::optional<int> WidthPixels;
    bool Hidden = false;
};
std::array<ColumnLayout, 4> LoadColumnLayout(const SettingsFile& settings);

// [General] switches read when the main window loads its settings.
struct MainWindowSwitches {
    bool AlwaysOnTop = false;
    bool ExpandTree = false;
    bool AutoCollapse = false;
    bool ForceWhiteBackground = false;
};
MainWindowSwitches LoadMainWindowSwitches(const SettingsFile& settings);

// What the main window keeps at exit: the column widths in pixels (0: hidden), always on top and the
// sort direction, written in that order.
void SaveMainWindowAtExit(SettingsFile& settings, const std::array<int, 4>& columnWidths, bool alwaysOnTop,
                          bool sortAscending);

// [WindowPos] frmMainWasMaximized.
bool LoadMainWasMaximized(const SettingsFile& settings);
void SaveMainWasMaximized(SettingsFile& settings, bool maximized);
// [General] Sort: the column the task view is sorted by (1 to 4).
void SaveSortColumn(SettingsFile& settings, int column);
// [General] DisplayedTaskList: the list shown last (read rounded, halves to even; not checked).
double LoadDisplayedTaskList(const SettingsFile& settings);
void SaveDisplayedTaskList(SettingsFile& settings, int listNumber);
// The support address, a setting of ours ([General] SupportEmail) with a built-in default.
QString SupportEmail(const SettingsFile& settings);
// The maker's web address, a setting of ours ([General] WebSite) with a built-in default.
QString WebSiteAddress(const SettingsFile& settings);
// [Reminder] ReminderSound: a reminder window beeps.
bool ReminderSoundOn(const SettingsFile& settings);
// [Reminder] DesktopNotifications: a reminder that falls due is a desktop notification too. Off only
// when the file says 0: a missing or empty key (every file written before the key existed) is on.
bool DesktopNotificationsOn(const SettingsFile& settings);
bool DesktopNotificationsOn(const QString& value);

// [WindowPos] <name>X, <name>Y, <name>WasMaximized and Format, [WindowSize] <name>Width and
// <name>Height: where the window of that object name was, as stored. The window decides what to do
// with values off the screen.
struct StoredPlacement {
    bool Recorded = false; // Format is not 0: the positions were written by this program
    bool WasMaximized = false;
    std::optional<double> X; // nothing when the key is absent or empty
    double Y = 0;
    std::optional<int> Width, Height; // outer pixels; nothing for an implausible value
};
StoredPlacement LoadPlacement(const SettingsFile& settings, const QString& name);
// The outer rectangle (the normal one of a maximized window); with positionOnly only X and Y, else
// also whether it is maximized, its size when it is not, and Format.
void SavePlacement(SettingsFile& settings, const QString& name, const QRect& outer, bool maximized,
                   bool positionOnly);

// [WindowSize] FindDialogWidth and FindDialogHeight (outer pixels, 0 when missing or implausible) and
// [ColumnHeaders] Find1 and Find2 (stored in twips): what the find window keeps between openings.
struct FindWindowSizes {
    int Width = 0;
    int Height = 0;
    std::array<std::optional<int>, 2> ColumnPixels;
};
FindWindowSizes LoadFindWindowSizes(const SettingsFile& settings);
void SaveFindWindowSizes(SettingsFile& settings, const FindWindowSizes& sizes);

// [Export] LastDir, LastFile and Format: where the last export went and the format chosen last.
struct ExportMemory {
    QString LastDir;
    QString LastFile;
    QString Format;
};
ExportMemory LoadExportMemory(const SettingsFile& settings);
void SaveExportFormat(SettingsFile& settings, const QString& format);
// The folder first, then the file name.
void SaveExportTarget(SettingsFile& settings, const QString& folder, const QString& fileName);

// [General] HotkeyUsed, HotkeyKey and HotkeyMod: the hotkey that shows the main window (a virtual-key
// code and Windows modifier flags, read by the settings window's rules); nothing when it is switched off.
struct ShowHotkey {
    int VirtualKey = 0;
    int Modifiers = 0;
};
std::optional<ShowHotkey> LoadShowHotkey(const SettingsFile& settings);

// [General] Sort as the column the task view is sorted by: 1 to 4, anything else 1.
int SortColumnFromSetting(const QString& value);
// [General] Sort, SortDescending, UnfinnishedAlwaysFirst, Font and Charset: the order of the task view
// and the interface font, read once at start-up.
struct StartupView {
    int SortColumn = 1;
    bool SortAscending = true;
    bool UnfinishedFirst = false;
    QString InterfaceFont;
    int FontScript = 0;
};
StartupView LoadStartupView(const SettingsFile& settings);
