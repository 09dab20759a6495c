#include "ui/InterfaceFont.h"
#include "settings/FontScript.h"
#include "ui/WindowState.h"
#include <QFontInfo>
#include <QGuiApplication>
#include <QWidget>
#include <optional>

namespace {
QString DesktopFamily() {
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

// The family the desktop's font really is: its name may be an alias such as "Sans Serif".
QString DesktopFamilyResolved() {
    return QFontInfo(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).family();
}
} // namespace

QString InstalledFamily(const QString& family) {
    // Asking whether a font is installed runs the font configuration's substitution rules, about a
    // millisecond, and every window asks for the same font: the answer is kept until the list changes.
    static std::optional<QString> asked;
    static QString answer;
    static const QMetaObject::Connection watching =
        QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, [] { asked.reset(); });
    if (asked != family) {
        answer = (!family.isEmpty() && QFontDatabase::hasFamily(family)) ? family : DesktopFamily();
        asked = family;
    }
    return answer;
}

QString FallbackFamilyFor(QFontDatabase::WritingSystem writingSystem) {
    const QString desktop = DesktopFamilyResolved();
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
    const QString desktop = DesktopFamily();
    const QString desktopResolved = DesktopFamilyResolved();
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        // A control without a font of its own takes its parent's; windows (menus, child dialogs) do not.
        if (w != window && !w->isWindow() && !w->testAttribute(Qt::WA_SetFont))
            continue;
        QFont f = w->font();
        const QString first = scriptOnly ? f.families().value(0, f.family()) : family;
        QStringList families{first};
        // The desktop's font named by its alias already is that fallback: naming it again would only
        // make a second font of the same face, with its own list of fonts for missing characters.
        const bool coversItself = fallback == first || (first == desktop && fallback == desktopResolved);
        if (!fallback.isEmpty() && !coversItself)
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
