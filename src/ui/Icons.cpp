#include "ui/Icons.h"
#include "ui/IconMadeWhenAsked.h"
#include "ui/ThemePictureCache.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QStandardPaths>

namespace {
// The icon theme installed with the program, used where the desktop's own theme has no picture.
const QString kFallbackTheme = QStringLiteral("Adwaita");

// The sizes a picture of ours is drawn in: toolbar and menu sizes at 100 % and at 200 % scaling, so
// that a high-density screen never gets an enlarged, blurred picture.
constexpr int kDrawnSizes[] = {16, 32, 64};

// The last resort, drawn by us: a disc with a sign, a different sign or colour for every command.
QIcon drawnIcon(const QString& sign, const QColor& color) {
    QIcon icon;
    for (int size : kDrawnSizes) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(color);
        p.setPen(color.darker(140));
        p.drawEllipse(QRectF(1, 1, size - 2, size - 2));
        QFont f = p.font();
        f.setBold(true);
        f.setPixelSize(size / 2);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(pm.rect(), Qt::AlignCenter, sign);
        icon.addPixmap(pm);
    }
    return icon;
}

// A picture on a lit square: the pressed state of a two-state command (always on top while on).
QIcon drawPressedIcon(const QIcon& picture) {
    QIcon icon;
    for (int size : kDrawnSizes) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QColor(0x3d, 0x6f, 0xb6));
        p.setBrush(QColor(0xcf, 0xe0, 0xf7));
        p.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), size / 6.0, size / 6.0);
        const int inner = size * 3 / 4;
        const int at = (size - inner) / 2;
        p.drawPixmap(at, at, picture.pixmap(inner, inner));
        icon.addPixmap(pm);
    }
    return icon;
}

// Drawn when first shown: the pressed state is off at most starts, and drawing it in every size held up
// the first frame for a button that stays hidden.
QIcon pressedIcon(const QIcon& picture) {
    return IconMadeWhenAsked([picture] { return drawPressedIcon(picture); });
}

struct Picture {
    QStringList themeNames; // freedesktop names, the most fitting first
    const char* sign;       // the drawn last resort
    QRgb color;
    bool program = false; // the program's own picture: built in, in place of a drawn one
};

// The program's picture as installed with it, for a copy whose picture is not in the icon theme. Only
// the sizes of a window's and a tray's picture: every size goes to the display with the window.
QIcon builtInProgramPicture() {
    QList<KeptImage> images;
    for (int size : {16, 32, 48, 64}) {
        QFile file(QStringLiteral(":/icons/devuzud-irir-%1.png").arg(size));
        if (file.open(QIODevice::ReadOnly))
            images.append({QSize(size, size), file.readAll()});
    }
    // Nameless: a notification area asked for the name would look for it in the theme, which lacks it.
    return PictureFromImages(QString(), images);
}

// One picture a command; the image keys of a command's menu item and toolbar button share it.
const QHash<QString, Picture>& pictures() {
    static const QHash<QString, Picture> table = [] {
        QHash<QString, Picture> t;
        const auto add = [&t](std::initializer_list<const char*> keys, Picture p) {
            for (const char* k : keys)
                t.insert(QString::fromLatin1(k), p);
        };
        add({"TASKADD", "PLUS"}, {{"list-add"}, "+", 0x2e8b57});
        add({"TASKEDIT", "EDITTASK"}, {{"document-edit", "accessories-text-editor"}, "\u270E", 0x4169e1});
        add({"TASKREMOVE", "DELETE"}, {{"edit-delete"}, "\u2715", 0xb22222});
        add({"TASKFIND", "FIND"}, {{"edit-find", "system-search"}, "\u2315", 0x708090});
        add({"PINUP"}, {{"window-pin", "view-pin", "view-pin-symbolic"}, "\u2191", 0x8a6d3b});
        add({"SETTINGS", "WRENCH"}, {{"preferences-system", "configure"}, "\u2699", 0x696969});
        add({"HELP"}, {{"help-contents", "help-browser"}, "?", 0x1e90ff});
        add({"WIZARD"}, {{"help-faq", "media-playback-start"}, "\u25B6", 0x20b2aa});
        add({"ROOTLISTPLUS", "FOLDERPLUS"}, {{"folder-new"}, "+", 0xdaa520});
        add({"CHILDLISTPLUS", "LISTPLUS"}, {{"format-indent-more"}, "\u21B3", 0xcd853f});
        add({"TVEXPAND", "EXPAND"}, {{"zoom-in", "view-expand"}, "\u229E", 0x808080});
        add({"TVCOLLAPSE", "COLLAPSE"}, {{"zoom-out", "view-collapse"}, "\u229F", 0x808080});
        add({"ITEMUP", "UP"}, {{"go-up"}, "\u25B2", 0x556b2f});
        add({"ITEMDOWN", "DOWN"}, {{"go-down"}, "\u25BC", 0x556b2f});
        add({"ITEMEDIT", "FOLDEREDIT"}, {{"document-properties"}, "\u270E", 0xdaa520});
        add({"ITEMREMOVE", "FOLDERREMOVE"}, {{"list-remove"}, "\u2212", 0xdaa520});
        add({"TRAY"}, {{"go-bottom", "window-minimize"}, "_", 0x708090});
        add({"EXIT"}, {{"application-exit", "system-log-out"}, "\u21E6", 0x8b0000});
        add({"EXPORTCURRENT"}, {{"document-save-as", "document-save"}, "\u21E5", 0x2f4f4f});
        add({"PRINT"}, {{"document-print"}, "P", 0x2f4f4f});
        add({"IMPORT"}, {{"document-import", "document-open"}, "\u21E4", 0x2f4f4f});
        add({"EMAIL"}, {{"mail-message-new", "mail-send"}, "@", 0x4169e1});
        add({"NET"}, {{"internet-web-browser", "web-browser", "applications-internet"}, "W", 0x4169e1});
        add({"INFO"}, {{"help-about", "dialog-information"}, "i", 0x1e90ff});
        add({"RECYCLE"}, {{"edit-clear-all", "edit-clear", "user-trash-full"}, "\u267B", 0x8b4513});
        add({"DONE"}, {{"emblem-default", "object-select", "object-select-symbolic"}, "\u2713", 0x2e8b57});
        add({"UNDONE"}, {{"edit-undo"}, "\u21B6", 0x808080});
        add({"MANAGE"}, {{"preferences-desktop", "tag"}, "T", 0x696969});
        add({"APP"}, {{"devuzud-irir"}, "D", 0x2e6b8b, true}); // the installed application icon
        return t;
    }();
    return table;
}

QIcon lookUp(const Picture& p) {
    const QIcon theme = ThemePicture(p.themeNames);
    if (!theme.isNull())
        return SharpAtAnyDensity(theme);
    return p.program ? builtInProgramPicture()
                     : drawnIcon(QString::fromUtf8(p.sign), QColor::fromRgb(p.color));
}

// Each picture is looked up in the theme once (the toolbar and the menus ask for the same ones, and a
// failed lookup searches every folder of every theme), again only when the themes change.
QIcon pictureFor(const Picture& p) {
    static QString themesSeen;
    static QHash<QString, QIcon> resolved; // by the picture's first theme name
    // Pictures are let go while the application still stands.
    static const bool released = [] {
        qAddPostRoutine([] { resolved.clear(); });
        return true;
    }();
    Q_UNUSED(released);
    const QString themes = QIcon::themeName() + QLatin1Char('\n') + QIcon::fallbackThemeName() +
                           QLatin1Char('\n') + QIcon::themeSearchPaths().join(QLatin1Char('\n'));
    if (themes != themesSeen) {
        themesSeen = themes;
        resolved.clear();
    }
    const QString& key = p.themeNames.first();
    auto it = resolved.constFind(key);
    if (it == resolved.cend())
        it = resolved.insert(key, lookUp(p));
    return *it;
}
} // namespace

namespace {
class DensityIconEngine : public QIconEngine {
public:
    explicit DensityIconEngine(const QIcon& icon) : m_icon(icon) {}

    // Reached with the size in device pixels (QIcon multiplies by the density first).
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pm = m_icon.pixmap(size, 1.0, mode, state);
        if (pm.width() >= size.width() && pm.height() >= size.height())
            return pm;
        // The theme has no picture this large: the next larger one, brought down, stays sharp.
        QSize larger;
        for (const QSize& s : m_icon.availableSizes(mode, state))
            if (s.width() >= size.width() && s.height() >= size.height() &&
                (larger.isEmpty() || s.width() < larger.width()))
                larger = s;
        if (larger.isEmpty())
            return pm;
        return m_icon.pixmap(larger, 1.0, mode, state)
            .scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const qreal density = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap pm = pixmap(rect.size() * density, mode, state);
        pm.setDevicePixelRatio(density);
        painter->drawPixmap(rect, pm);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return m_icon.actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return m_icon.availableSizes(mode, state);
    }
    QString iconName() override { return m_icon.name(); }
    bool isNull() override { return m_icon.isNull(); }
    QString key() const override { return QStringLiteral("DensityIconEngine"); }
    QIconEngine* clone() const override { return new DensityIconEngine(m_icon); }

private:
    QIcon m_icon;
};
} // namespace

QIcon SharpAtAnyDensity(const QIcon& themeIcon) {
    return themeIcon.isNull() ? themeIcon : QIcon(new DensityIconEngine(themeIcon));
}

void UseFallbackIconTheme() {
    // Each change empties Qt's cache of looked-up pictures: only what differs is set.
    if (QIcon::fallbackThemeName() != kFallbackTheme)
        QIcon::setFallbackThemeName(kFallbackTheme);
    // Where the platform names no icon folders (no desktop session), the freedesktop ones.
    QStringList paths = QIcon::themeSearchPaths();
    for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        const QString icons = QDir(data).filePath(QStringLiteral("icons"));
        if (!paths.contains(icons) && QDir(icons).exists())
            paths.append(icons);
    }
    if (paths != QIcon::themeSearchPaths())
        QIcon::setThemeSearchPaths(paths);
    // Without a desktop theme Qt looks nowhere; the freedesktop base theme leads to the fallback.
    if (QIcon::themeName().isEmpty())
        QIcon::setThemeName(QStringLiteral("hicolor"));
}

void ResolveCommandIcons() {
    for (const Picture& p : pictures())
        pictureFor(p);
}

QIcon CommandIcon(const QString& imageKey) {
    if (imageKey == QLatin1String("PINDOWN"))
        return pressedIcon(CommandIcon(QStringLiteral("PINUP")));
    const auto it = pictures().constFind(imageKey);
    return it == pictures().cend() ? QIcon() : pictureFor(*it);
}
