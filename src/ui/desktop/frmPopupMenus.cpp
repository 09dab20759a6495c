/*
 * Builds the tray menu from TrayMenuItems, one action per name kept in m_items with "-" as
 * separators, and sends each action to runItem, which may show the main window and then runs the
 * command wired by setItemCommand. Clicks on the icon come either through
 * QSystemTrayIcon::activated or, while a modal window blocks input, through the ClickThrough hook;
 * both become a TrayClick that HandleTrayClick turns into showing, the menu, or a beep and raise.
 * Enabled states are worked out again whenever a command changes and before each popup.
 */
#include "ui/desktop/frmPopupMenus.h"
#include "localisation/LangIds.h"
#include "model/AppState.h"
#include "ui/Icons.h"
#include "ui/WindowState.h"
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>

frmPopupMenus::frmPopupMenus(QWidget* menuParent, AppState& app, const WindowState& windows)
    : Beep([] { QApplication::beep(); }), m_app(app), m_windows(windows) {
    setObjectName(QStringLiteral("frmPopupMenus"));
    // Not the icon's own context menu: a right click must be able to refuse the menu.
    m_menu = new QMenu(menuParent);
    m_menu->setObjectName(QStringLiteral("pmSystray"));
    for (const QString& name : TrayMenuItems()) {
        if (name == QLatin1String("-")) {
            m_menu->addSeparator();
            continue;
        }
        QAction* a = m_menu->addAction(name);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, [this, name] { runItem(name); });
        m_items.insert(name, a);
    }
    // Only the Show item gets a caption here; the others show their object names until setItemLook
    // gives them theirs.
    m_items["mnuShow"]->setText(app.lang(Str::TrayShow));
    m_menu->setDefaultAction(m_items["mnuShow"]);
    refreshItems();

    // Asked for each blocked mouse press with the native window id and the button number; it
    // returns true only for a press on the tray icon's window, with 1 taken as left, 3 as right
    // and any other number as Other.
    m_clicksPastModal.onBlockedPress = [this](quintptr window, int button) {
        // The icon's own window (Qt's, under an XEmbed tray); any other window stays blocked.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qstrcmp(w->metaObject()->className(), "QSystemTrayIconSys") == 0 &&
                w->internalWinId() == window) {
                // After the press has been dealt with: the click may open a window of its own.
                QTimer::singleShot(0, this, [this, button] {
                    HandleTrayClick(button == 1   ? TrayClick::Left
                                    : button == 3 ? TrayClick::Right
                                                  : TrayClick::Other);
                });
                return true;
            }
        return false;
    };
}

frmPopupMenus::~frmPopupMenus() = default;

void frmPopupMenus::AddTrayIcon(int todayCount) {
    if (!m_icon) {
        // Made here rather than with the menu: making it asks the desktop for its notification area.
        m_icon = new QSystemTrayIcon(CommandIcon(QStringLiteral("APP")), this);
        connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            HandleTrayClick(reason == QSystemTrayIcon::Trigger   ? TrayClick::Left
                            : reason == QSystemTrayIcon::Context ? TrayClick::Right
                                                                 : TrayClick::Other);
        });
    }
    // Clears the mark that RemoveTrayIcon set, so isTrayAvailable can report the tray again.
    m_removed = false;
    UpdateTrayIcon(todayCount);
    m_icon->show();
}

void frmPopupMenus::UpdateTrayIcon(int todayCount) {
    if (m_icon)
        m_icon->setToolTip(TrayTooltip(todayCount, m_app.lang));
}

void frmPopupMenus::RemoveTrayIcon() {
    m_removed = true;
    // An open menu is closed as well, so it does not stay on screen without its icon.
    m_menu->hide();
    if (m_icon)
        m_icon->hide();
}

bool frmPopupMenus::isTrayAvailable() const {
    return !m_removed && QSystemTrayIcon::isSystemTrayAvailable();
}

void frmPopupMenus::setItemCommand(const QString& name, std::function<void()> command) {
    // An empty function unwires the item, and the refresh below then disables it where
    // TrayItemEnabled asks for a command.
    if (command)
        m_commands.insert(name, std::move(command));
    else
        m_commands.remove(name);
    refreshItems();
}

void frmPopupMenus::setItemLook(const QString& name, const QString& text, const QIcon& icon) {
    if (QAction* a = m_items.value(name)) {
        a->setText(text);
        a->setIcon(icon);
    }
}

void frmPopupMenus::refreshItems() {
    // CanAddTask is asked once per refresh; while it is unset, Add task counts as not addable.
    const bool canAdd = CanAddTask && CanAddTask();
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it)
        it.value()->setEnabled(TrayItemEnabled(it.key(), canAdd, m_commands.contains(it.key())));
}

void frmPopupMenus::HandleTrayClick(TrayClick click) {
    // The count of open modal windows is read at click time from the shared WindowState, so a
    // dialog opened since the menu was built is seen.
    switch (TrayClickAction(click, m_windows.OpenDialogCount)) {
    case TrayAction::Show:
        if (ShowMain)
            ShowMain();
        break;
    case TrayAction::OpenMenu:
        ShowTrayMenu();
        break;
    case TrayAction::BeepAndRaise:
        BeepAndRaise();
        break;
    case TrayAction::None:
        break;
    }
}

void frmPopupMenus::ShowTrayMenu() {
    // Refreshed right before showing, since CanAddTask may answer differently than at the last
    // refresh.
    refreshItems();
    m_menu->popup(QCursor::pos());
    m_menu->activateWindow();
}

void frmPopupMenus::BeepAndRaise() {
    if (Beep)
        Beep();
    if (RaiseMain)
        RaiseMain();
}

void frmPopupMenus::runItem(const QString& name) {
    // Show, Add task and Settings bring the main window up before any command runs; Show can work
    // with no command at all.
    if ((name == QLatin1String("mnuShow") || name == QLatin1String("mnuAddTask") ||
         name == QLatin1String("mnuSettings")) &&
        ShowMain)
        ShowMain();
    // value() gives an empty function for an unwired name, so nothing more runs.
    if (const auto command = m_commands.value(name))
        command();
}
