#include "ui/desktop/frmPopupMenus.h"
#include "localisation/LangIds.h"
#include "model/AppState.h"
#include "ui/Icons.h"
#include "ui/main/frmMain.h"
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>

frmPopupMenus::frmPopupMenus(frmMain& main, AppState& app)
    : Beep([] { QApplication::beep(); }), m_main(main), m_app(app) {
    setObjectName(QStringLiteral("frmPopupMenus"));
    m_icon = new QSystemTrayIcon(this);
    m_icon->setIcon(CommandIcon(QStringLiteral("APP")));
    // Not the icon's own context menu: a right click must be able to refuse the menu.
    m_menu = new QMenu(&main);
    m_menu->setObjectName(QStringLiteral("pmSystray"));
    for (const QString& name : TrayMenuItems()) {
        if (name == QLatin1String("-")) {
            m_menu->addSeparator();
            continue;
        }
        // The captions and pictures of the main menu's items of the same names.
        QAction* a = m_menu->addAction(name);
        a->setObjectName(name);
        if (const QAction* twin = main.menuItem(name)) {
            a->setText(twin->text());
            a->setIcon(twin->icon());
        }
        connect(a, &QAction::triggered, this, [this, name] { runItem(name); });
        m_items.insert(name, a);
    }
    m_items["mnuShow"]->setText(app.lang(Str::TrayShow));
    m_menu->setDefaultAction(m_items["mnuShow"]);
    refreshItems();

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
    connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        HandleTrayClick(reason == QSystemTrayIcon::Trigger   ? TrayClick::Left
                        : reason == QSystemTrayIcon::Context ? TrayClick::Right
                                                             : TrayClick::Other);
    });
}

frmPopupMenus::~frmPopupMenus() = default;

void frmPopupMenus::AddTrayIcon(int todayCount) {
    UpdateTrayIcon(todayCount);
    m_removed = false;
    m_icon->show();
}

void frmPopupMenus::UpdateTrayIcon(int todayCount) {
    m_icon->setToolTip(TrayTooltip(todayCount, m_app.lang));
}

void frmPopupMenus::RemoveTrayIcon() {
    m_removed = true;
    m_menu->hide();
    m_icon->hide();
}

bool frmPopupMenus::isTrayAvailable() const {
    return !m_removed && QSystemTrayIcon::isSystemTrayAvailable();
}

void frmPopupMenus::setItemCommand(const QString& name, std::function<void()> command) {
    if (command)
        m_commands.insert(name, std::move(command));
    else
        m_commands.remove(name);
    refreshItems();
}

void frmPopupMenus::refreshItems() {
    const QAction* mainAdd = m_main.menuItem(QStringLiteral("mnuAddTask"));
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it)
        it.value()->setEnabled(
            TrayItemEnabled(it.key(), mainAdd && mainAdd->isEnabled(), m_commands.contains(it.key())));
}

void frmPopupMenus::HandleTrayClick(TrayClick click) {
    switch (TrayClickAction(click, m_app.OpenDialogCount)) {
    case TrayAction::Show:
        m_main.ShowFromTray();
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
    refreshItems();
    m_menu->popup(QCursor::pos());
    m_menu->activateWindow();
}

void frmPopupMenus::BeepAndRaise() {
    if (Beep)
        Beep();
    m_main.show();
    m_main.raise();
    m_main.activateWindow();
    m_main.RaiseModalWindow();
}

void frmPopupMenus::runItem(const QString& name) {
    const auto mainItem = [this](const char* item) {
        QAction* a = m_main.menuItem(QString::fromLatin1(item));
        if (a && a->isEnabled())
            a->trigger();
    };
    if (name == QLatin1String("mnuShow")) {
        m_main.ShowFromTray();
    } else if (name == QLatin1String("mnuAddTask")) {
        m_main.ShowFromTray();
        mainItem("mnuAddTask");
    } else if (name == QLatin1String("mnuSettings")) {
        m_main.ShowFromTray();
        if (const auto command = m_commands.value(name))
            command();
    } else if (name == QLatin1String("mnuAbout")) {
        if (const auto command = m_commands.value(name))
            command();
    } else if (name == QLatin1String("mnuHelp")) {
        mainItem("mnuHelp");
    } else if (name == QLatin1String("mnuExit")) {
        // The same delayed exit as the File menu's, so that this menu has closed first.
        mainItem("mnuExit");
    }
}
