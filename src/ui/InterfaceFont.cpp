#include "ui/InterfaceFont.h"
#include "model/AppState.h"
#include "settings/FontScript.h"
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
    const QString desktop = DesktopFamily();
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
        QFont f = w->font();
        const QString first = scriptOnly ? f.families().value(0, f.family()) : family;
        QStringList families{first};
        if (!fallback.isEmpty() && fallback != first)
            families.append(fallback);
        if (f.families() != families || !w->testAttribute(Qt::WA_SetFont)) {
            f.setFamilies(families);
            w->setFont(f);
        }
    }
}

void ApplyInterfaceFont(QWidget* window, const AppState& app) {
    ApplyInterfaceFont(window, app.InterfaceFont, app.FontScript);
}
