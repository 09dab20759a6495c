/*
 * Rules for the tray icon worked out from plain arguments, with no window or icon needed: the
 * tooltip text, the action a click maps to, and whether a menu item is enabled.
 */
#include "model/TrayRules.h"
#include "base/MessageSeam.h"
#include "base/TextLimits.h"
#include "localisation/LangIds.h"

QString TrayTooltip(int todayCount, const LangStrings& lang) {
    QString tip = AppTitle + QStringLiteral(" (") + QString::number(todayCount) + QLatin1Char(' ') +
                  lang(Str::TasksDueToday) + QLatin1Char(')');
    // The whole text is built before it is cut, so a long translation loses its end first,
    // starting with the closing parenthesis.
    return FirstUnitsWhole(tip, TrayTooltipLength);
}

TrayAction TrayClickAction(TrayClick click, int openDialogCount) {
    switch (click) {
    case TrayClick::Left:
        return TrayAction::Show;
    case TrayClick::Right:
        return openDialogCount > 0 ? TrayAction::BeepAndRaise : TrayAction::OpenMenu;
    case TrayClick::Other:
        // Falls out of the switch to None, as any value outside the enum does.
        break;
    }
    return TrayAction::None;
}

const QStringList& TrayMenuItems() {
    static const QStringList items = {"mnuShow", "-",        "mnuAddTask", "mnuSettings", "-",
                                      "mnuHelp", "mnuAbout", "-",          "mnuExit"};
    return items;
}

bool TrayItemEnabled(const QString& name, bool mainAddTaskEnabled, bool hasCommand) {
    if (name == QLatin1String("mnuAddTask"))
        return mainAddTaskEnabled;
    if (name == QLatin1String("mnuSettings") || name == QLatin1String("mnuAbout"))
        return hasCommand;
    // Any other name is disabled, including the "-" separators and names not in the menu.
    return name == QLatin1String("mnuShow") || name == QLatin1String("mnuHelp") ||
           name == QLatin1String("mnuExit");
}
