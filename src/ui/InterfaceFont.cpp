#include "ui/InterfaceFont.h"
#include "settings/FontScript.h"
#include "ui/WindowState.h"
#include <QFontInfo>
#include <QWidget>

namespace {
QString DesktopFamily() {
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}
} // namespace

QString InstalledFamily(const QString& family) {
    return (!family.isEmpty() && QFontDatabase::hasFamily(family)) ? family : DesktopFamily();
}

QString FallbackFamilyFor(QFontDatabase::WritingSystem writingSystem) {
    // The family the desktop's font really is: its name may be an alias such as "Sans Serif".
    const QString desktop = QFontInfo(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).family();
    if (QFontDatabase::writingSystems(desktop).contains(writingSystem))
        return desktop;
    for (const QString& family : QFontDatabase::families(writingSystem))
        if (!QFontDatabase::isPrivateFamily(family))
            return family;
    return {};
}

void ApplyInterfaceFont(QWidget* window, const QString& interfaceFont, int fontScript) {
    if (!window)
        return;
    const bool scriptOnly = window->objectName() == QLatin1String("frmSettings");
    const QString family = InstalledFamily(InterfaceFontFromSetting(interfaceFont));
    const QString fallback =
        FallbackFamilyFor(WritingSystemForCharset(CharsetForScript(fontScript, SystemCharset())));
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        // A control without a font of its own takes its parent's; windows (menus, child dialogs) do not.
        if (w != window && !w->isWindow() && !w->testAttribute(Qt::WA_SetFont))
            continue;
        QFont f = w->font();
        const QString first = scriptOnly ? f.families().value(0, f.family()) : family;
        QStringList families{first};
        if (!fallback.isEmpty() && fallback != first)
            families.append(fallback);
        if (f.families() != families) {
            f.setFamilies(families);
            w->setFont(f);
        }
    }
}

void ApplyInterfaceFont(QWidget* window, const InterfaceFontChoice& font) {
    ApplyInterfaceFont(window, font.Family, font.Script);
}
