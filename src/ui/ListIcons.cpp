#include "ui/ListIcons.h"
#include "ui/Icons.h"
#include "ui/ThemePictureCache.h"
#include <QFontMetricsF>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {
struct Picture {
    const char* theme; // freedesktop name
    const char* sign;  // UTF-8, drawn on the fallback shape
};

// Eleven to a row, as the picker shows them; the drawn stand-ins take their shape from the row and
// their colour from the column, so every number differs from every other by shape or colour.
const Picture kPictures[ListIconCount] = {
    // Folders.
    {"folder", ""},
    {"folder-documents", "≡"},
    {"text-x-generic", "✓"},
    {"folder-music", "♪"},
    {"folder-pictures", "☀"},
    {"folder-videos", "▶"},
    {"folder-download", "↓"},
    {"folder-templates", "T"},
    {"folder-publicshare", "⇄"},
    {"folder-remote", "☁"},
    {"user-home", "⌂"},
    // Places and papers.
    {"user-desktop", "▭"},
    {"user-bookmarks", "⚑"},
    {"user-trash", "✗"},
    {"x-office-calendar", "31"},
    {"x-office-address-book", "☎"},
    {"x-office-document", "¶"},
    {"x-office-spreadsheet", "▦"},
    {"x-office-presentation", "◔"},
    {"x-office-drawing", "✎"},
    {"mail-unread", "✉"},
    {"emblem-mail", "@"},
    // Marks and kinds of things.
    {"emblem-favorite", "♥"},
    {"starred", "★"},
    {"emblem-important", "!"},
    {"audio-x-generic", "♫"},
    {"image-x-generic", "▲"},
    {"video-x-generic", "►"},
    {"face-smile", "☺"},
    {"system-users", "☻"},
    {"package-x-generic", "▣"},
    {"computer", "▬"},
    {"printer", "P"},
    // Tools and pastimes.
    {"trophy-gold", "♛"},
    {"applications-internet", "⊕"},
    {"camera-photo", "◉"},
    {"audio-headphones", "♬"},
    {"accessories-calculator", "±"},
    {"accessories-text-editor", "A"},
    {"web-browser", "↗"},
    {"utilities-terminal", ">_"},
    {"applications-science", "⚗"},
    {"applications-graphics", "✿"},
    {"appointment-new", "◷"},
};

constexpr int kColumns = 11;
const QRgb kColours[kColumns] = {0xd9a400, 0x3b7dd8, 0x2e9d57, 0xc63b3b, 0x8a5cc2, 0xe07a1f,
                                 0x1fa3a3, 0x6b7b8c, 0xc2408f, 0x6f8f2f, 0x8b5a2b};

int indexOf(int number) {
    return (number >= 1 && number <= ListIconCount) ? number - 1 : 0;
}

// Paints at whatever size is asked for, so that the tree's small and the picker's larger pictures are
// both sharp.
class DrawnListIconEngine : public QIconEngine {
public:
    explicit DrawnListIconEngine(int index) : m_index(index) {}

    void paint(QPainter* p, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        const qreal s = std::min(rect.width(), rect.height());
        const QRectF box(rect.x() + (rect.width() - s) / 2, rect.y() + (rect.height() - s) / 2, s, s);
        QColor fill = QColor::fromRgb(kColours[m_index % kColumns]);
        if (mode == QIcon::Disabled)
            fill = QColor::fromHsv(fill.hsvHue(), 0, fill.value());
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(QPen(fill.darker(150), std::max<qreal>(1.0, s / 16)));
        p->setBrush(fill);
        const qreal u = s / 16; // one pixel of the 16-pixel design
        QRectF body;
        switch (m_index / kColumns) {
        case 0: { // a folder: tab and body
            QPainterPath path;
            path.moveTo(box.left() + u, box.top() + 3 * u);
            path.lineTo(box.left() + 6 * u, box.top() + 3 * u);
            path.lineTo(box.left() + 7.5 * u, box.top() + 4.5 * u);
            path.lineTo(box.right() - u, box.top() + 4.5 * u);
            path.lineTo(box.right() - u, box.bottom() - 2 * u);
            path.lineTo(box.left() + u, box.bottom() - 2 * u);
            path.closeSubpath();
            p->drawPath(path);
            body = QRectF(box.left() + u, box.top() + 4.5 * u, box.width() - 2 * u, box.height() - 6.5 * u);
            break;
        }
        case 1: { // a sheet with a folded corner
            QPainterPath path;
            path.moveTo(box.left() + 2.5 * u, box.top() + 0.5 * u);
            path.lineTo(box.right() - 5.5 * u, box.top() + 0.5 * u);
            path.lineTo(box.right() - 2.5 * u, box.top() + 3.5 * u);
            path.lineTo(box.right() - 2.5 * u, box.bottom() - 0.5 * u);
            path.lineTo(box.left() + 2.5 * u, box.bottom() - 0.5 * u);
            path.closeSubpath();
            p->drawPath(path);
            body = box.adjusted(2.5 * u, 2 * u, -2.5 * u, -u);
            break;
        }
        case 2: // a disc
            body = box.adjusted(u, u, -u, -u);
            p->drawEllipse(body);
            break;
        default: // a rounded square
            body = box.adjusted(u, u, -u, -u);
            p->drawRoundedRect(body, 3 * u, 3 * u);
            break;
        }
        const QString sign = QString::fromUtf8(kPictures[m_index].sign);
        if (!sign.isEmpty()) {
            QFont f = p->font();
            f.setBold(true);
            f.setPixelSize(std::max(6, int(body.height() * (sign.size() > 1 ? 0.55 : 0.7))));
            // A sign the font cannot show is left out rather than drawn as an empty box.
            const QFontMetricsF fm(f);
            bool shown = true;
            for (char32_t c : sign.toUcs4())
                shown = shown && fm.inFontUcs4(c);
            if (shown) {
                p->setFont(f);
                p->setPen(Qt::white);
                p->drawText(body, Qt::AlignCenter, sign);
            }
        }
        p->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pm(size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        paint(&p, QRect(QPoint(0, 0), size), mode, state);
        return pm;
    }

    QIconEngine* clone() const override { return new DrawnListIconEngine(m_index); }

private:
    int m_index;
};
} // namespace

QString ListIconThemeName(int number) {
    if (number < 1 || number > ListIconCount)
        return {};
    return QString::fromLatin1(kPictures[number - 1].theme);
}

QIcon DrawnListIcon(int number) {
    return QIcon(new DrawnListIconEngine(indexOf(number)));
}

QIcon ListIcon(int number) {
    const int i = indexOf(number);
    const QIcon theme = ThemePicture({QString::fromLatin1(kPictures[i].theme)});
    return SharpAtAnyDensity(theme.isNull() ? DrawnListIcon(i + 1) : theme);
}
