#pragma once
// What the notification-area icon says and what its clicks and menu items do, without a window.
#include "localisation/LangStrings.h"
#include <QStringList>

// The longest tooltip the icon carries.
constexpr int TrayTooltipLength = 64;
// "Devuzud Irir (n <Str::TasksDueToday>)", cut to TrayTooltipLength UTF-16 units, never inside a
// character (a pair of units, a letter with its accent).
QString TrayTooltip(int todayCount, const LangStrings& lang);

enum class TrayClick { Left, Right, Other };
enum class TrayAction { None, Show, OpenMenu, BeepAndRaise };
// A left click shows the main window; a right click opens the menu, or, while a modal window is open,
// beeps and brings the main window forward instead; anything else does nothing.
TrayAction TrayClickAction(TrayClick click, int openDialogCount);

// The tray menu's items top to bottom by name, "-" for a separator line; the first is the default.
const QStringList& TrayMenuItems();
// Add task follows the main menu's Add task; Settings and About only once their windows are wired
// (`hasCommand`); Show, Help and Exit always.
bool TrayItemEnabled(const QString& name, bool mainAddTaskEnabled, bool hasCommand);
