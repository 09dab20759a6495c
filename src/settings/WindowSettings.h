#pragma once
// The settings that the windows keep, as small typed values: each key is named here once, so that
// window code never spells a section or a key.
#include "settings/SettingsFile.h"
#include <array>
#include <optional>

// [View] Toolbar, InfoPanel, NotesPanel: which parts of the main window are shown.
struct ViewPanels {
    bool Toolbar = true;
    bool InfoPanel = true;
    bool NotesPanel = true;
};
ViewPanels LoadViewPanels(const SettingsFile& settings);
// One flag, by its key ("Toolbar", "InfoPanel" or "NotesPanel").
void SaveViewPanel(SettingsFile& settings, const QString& key, bool shown);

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
// [General] DisplayedTaskList: the list shown last.
void SaveDisplayedTaskList(SettingsFile& settings, int listNumber);
// The support address, a setting of ours ([General] SupportEmail) with a built-in default.
QString SupportEmail(const SettingsFile& settings);
// The maker's web address, a setting of ours ([General] WebSite) with a built-in default.
QString WebSiteAddress(const SettingsFile& settings);
// [Reminder] ReminderSound: a reminder window beeps.
bool ReminderSoundOn(const SettingsFile& settings);
