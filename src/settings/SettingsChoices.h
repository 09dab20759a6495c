#pragma once
// What the settings window shows and what its OK stores: the rules without the window.
#include "base/Failure.h"
#include "settings/SettingsFile.h"
#include "settings/modSettings.h"
#include <QStringList>
#include <QVector>
#include <functional>

// One entry of the hotkey key list: the text shown and the virtual-key code it stands for.
struct HotkeyKeyEntry {
    QString Text;
    int Code = 0;
};
// "(none)", the digits, the letters, F1 to F12, then HOME, INSERT, PAGE DOWN, PAGE UP and END.
const QVector<HotkeyKeyEntry>& HotkeyKeyEntries();
// The entry with that code; -1 when there is none.
int HotkeyKeyIndex(int code);

// The hotkey modifiers as stored: Alt 1 + Control 2 + Shift 4.
namespace HotkeyModifier {
constexpr int Alt = 1;
constexpr int Control = 2;
constexpr int Shift = 4;
} // namespace HotkeyModifier
// The boxes checked for a stored value; anything outside 1..7 (a missing line too) shows Control and Alt.
// The hotkey registered at start-up follows the same rule, so that it is what the window shows and
// never a bare key.
int ModifierBoxesFromSetting(const QString& value);
// The stored hotkey key: 83 ("s") for a missing line, nothing or nonsense (0 or less).
int HotkeyKeyFromSetting(const QString& value);

// The text of the font list's first entry, which stands for the default font.
inline const QString DefaultFontEntry = QStringLiteral("Default (Trebuchet MS)");
// The font list: the default entry, then the screen's font families sorted without regard to letter
// case, each once (without the foundry that the font system adds in brackets), empty names left out.
QStringList FontListEntries(const QStringList& screenFonts);

// The number of the scripts the settings window lists; its entry n stands for [General] Charset n + 1.
constexpr int ScriptEntryCount = 6;

// The state of the settings window's controls.
struct SettingsChoices {
    bool UseHotkey = true;
    int Modifiers = HotkeyModifier::Control | HotkeyModifier::Alt;
    int HotkeyKey = 83; // the code of the selected key entry; -1 when none is selected
    int RunOnStartup = 1;
    int ScriptEntry = 5;
    QString Font; // an entry after the first; empty for the first (default) entry
    bool ColorPriorities = false;
    bool ColorExpiredDueDates = false;
    bool ColorTodayDueDates = false;
    bool ForceWhiteBackground = false;
    bool UnfinishedFirst = false;
    bool GrayDoneLists = false;
    bool ExpandTree = false;
    bool DoNotAutoCollapse = false;
    bool MarkRepeatedUndone = false;
    bool ReminderSound = false;
    bool DesktopNotifications = true;
    ViewColors Colors;
};

// The controls as the window opens: the settings file, the font list it offers and the colours in use.
SettingsChoices ReadSettingsChoices(const SettingsFile& settings, const QStringList& fontEntries,
                                    const ViewColors& colorsInUse);

// What the settings window's OK calls outside the settings file. Each may be left empty.
struct SettingsHooks {
    std::function<void()> UnregisterShowHotkey;
    // Registers the hotkey that shows the main window; false when the system refuses it.
    std::function<bool(int virtualKey, int modifiers)> RegisterShowHotkey;
    // Places the start-at-log-on entry for the chosen option (0 none, 1 this user, 2 every user), whether
    // or not the settings file took the choice.
    std::function<void(int runOnStartup)> RewriteAutostart;
    // Puts a changed font script on the notification-area menu (called by the main window).
    std::function<void()> ApplyFontToTray;
    // False when the desktop delivers no global keys (the window says so); unset counts as true.
    std::function<bool()> DesktopOffersGlobalKeys;
};

// The values in use that OK changes besides the file.
struct SettingsInUse {
    ColorSettings Colors;
    bool UnfinishedFirst = false;
    int FontScript = 0;
};

// What OK did, for the window and the main window to follow.
struct StoredSettings {
    bool Refused = false;        // no modifier for the hotkey: nothing was done at all
    MaybeFailure WriteFailure;   // the values could not be written (none of them is then)
    bool RefillTaskView = false; // colours or order of the task view changed
    bool GrayChanged = false;    // the grey colouring of finished lists was switched
    bool ScriptChanged = false;  // the font script changed: re-apply it to the main window and the tray
    bool FontChanged = false;    // the stored font is another one: it applies from the next start
    bool ForceWhiteBackground = false;
    bool AutoExpandOnClick = false;
};

// OK: checks the hotkey, then writes every value in the window's order, all in one replacement of the
// file, and updates `inUse`.
StoredSettings StoreSettingsChoices(SettingsFile& settings, const SettingsChoices& chosen,
                                    SettingsInUse& inUse, const SettingsHooks& hooks);
