#include "ui/Icons.h"
#include <QHash>
#include <QPainter>
#include <QPixmap>

namespace {
// A plain disc with a letter: recognisable, and drawn by us rather than copied from anywhere.
QIcon drawnIcon(const QString& letter, const QColor& color) {
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(color);
    p.setPen(color.darker(140));
    p.drawEllipse(2, 2, 28, 28);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(16);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(pm.rect(), Qt::AlignCenter, letter);
    return QIcon(pm);
}
} // namespace

QIcon CommandIcon(const QString& imageKey) {
    struct Entry {
        const char* theme;
        const char* letter;
        QRgb color;
    };
    static const QHash<QString, Entry> table = {
        {"TASKADD", {"list-add", "+", 0x2e8b57}},
        {"PLUS", {"list-add", "+", 0x2e8b57}},
        {"TASKEDIT", {"document-edit", "E", 0x4169e1}},
        {"EDITTASK", {"document-edit", "E", 0x4169e1}},
        {"TASKREMOVE", {"edit-delete", "-", 0xb22222}},
        {"DELETE", {"edit-delete", "-", 0xb22222}},
        {"TASKFIND", {"edit-find", "?", 0x708090}},
        {"FIND", {"edit-find", "?", 0x708090}},
        {"PINUP", {"window-pin", "T", 0x999999}},
        {"PINDOWN", {"window-pin", "T", 0x333333}},
        {"SETTINGS", {"preferences-system", "S", 0x696969}},
        {"WRENCH", {"preferences-system", "S", 0x696969}},
        {"HELP", {"help-contents", "?", 0x1e90ff}},
        {"ROOTLISTPLUS", {"folder-new", "+", 0xdaa520}},
        {"FOLDERPLUS", {"folder-new", "+", 0xdaa520}},
        {"CHILDLISTPLUS", {"list-add", "+", 0xcd853f}},
        {"LISTPLUS", {"list-add", "+", 0xcd853f}},
        {"TVEXPAND", {"zoom-in", "+", 0x808080}},
        {"EXPAND", {"zoom-in", "+", 0x808080}},
        {"TVCOLLAPSE", {"zoom-out", "-", 0x808080}},
        {"COLLAPSE", {"zoom-out", "-", 0x808080}},
        {"ITEMUP", {"go-up", "^", 0x556b2f}},
        {"UP", {"go-up", "^", 0x556b2f}},
        {"ITEMDOWN", {"go-down", "v", 0x556b2f}},
        {"DOWN", {"go-down", "v", 0x556b2f}},
        {"ITEMEDIT", {"document-properties", "E", 0x4682b4}},
        {"FOLDEREDIT", {"document-properties", "E", 0x4682b4}},
        {"ITEMREMOVE", {"edit-delete", "-", 0xb22222}},
        {"FOLDERREMOVE", {"edit-delete", "-", 0xb22222}},
        {"TRAY", {"go-down", "_", 0x708090}},
        {"EXIT", {"application-exit", "x", 0x8b0000}},
        {"EXPORTCURRENT", {"document-save-as", "S", 0x2f4f4f}},
        {"PRINT", {"document-print", "P", 0x2f4f4f}},
        {"EMAIL", {"mail-message-new", "@", 0x4169e1}},
        {"NET", {"internet-web-browser", "W", 0x4169e1}},
        {"INFO", {"help-about", "i", 0x1e90ff}},
        {"RECYCLE", {"edit-clear", "R", 0x8b4513}},
        {"DONE", {"checkbox", "v", 0x2e8b57}},
        {"UNDONE", {"edit-undo", "o", 0x808080}},
        {"MANAGE", {"document-properties", "T", 0x696969}},
        {"APP", {"devuzud-irir", "D", 0x2e6b8b}}, // the installed application icon
    };
    const auto it = table.constFind(imageKey);
    if (it == table.cend())
        return {};
    const QIcon fallback = drawnIcon(QString::fromLatin1(it->letter), QColor::fromRgb(it->color));
    return QIcon::fromTheme(QString::fromLatin1(it->theme), fallback);
}
