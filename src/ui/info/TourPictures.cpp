/*
 * Paints the small pictures of the guided tour with QPainter. Each TourPicture is fixed to one
 * Kind: sizeHint gives that kind's size, and paintEvent draws the shared frame and then hands the
 * painter to the matching paint method. The paint methods draw their rows from local tables, using
 * the two helpers below for text bars and check boxes. Ordinary colours come from the palette,
 * while priority and due-date colours come from the copied ViewColors. Real words appear only
 * through m_lang, so headers and priority names follow the chosen language.
 */
#include "ui/info/TourPictures.h"
#include "localisation/LangIds.h"
#include "model/TaskRows.h"
#include "ui/Icons.h"
#include "ui/ListIcons.h"
#include <QPainter>

namespace {
// A stand-in for a text of the user's own: a rounded bar of the text colour, lighter.
void TextBar(QPainter& p, int x, int y, int width, const QColor& color) {
    // The bar is 8 pixels high and centred on y, drawn at alpha 110 of 255 so it reads as a faded
    // line of text; save and restore keep the caller's pen and brush.
    p.save();
    p.setPen(Qt::NoPen);
    QColor c = color;
    c.setAlpha(110);
    p.setBrush(c);
    p.drawRoundedRect(QRectF(x, y - 4, width, 8), 3, 3);
    p.restore();
}

// Draws a 12-pixel box centred vertically on y. When checked, two 2-pixel strokes form a tick from
// (x+2, y) down to (x+5, y+3) and up to (x+10, y-3).
void CheckBox(QPainter& p, int x, int y, bool checked, const QColor& pen) {
    p.save();
    p.setPen(pen);
    p.setBrush(Qt::white);
    p.drawRect(x, y - 6, 12, 12);
    if (checked) {
        QPen tick(pen, 2);
        p.setPen(tick);
        p.drawLine(x + 2, y, x + 5, y + 3);
        p.drawLine(x + 5, y + 3, x + 10, y - 3);
    }
    p.restore();
}
} // namespace

TourPicture::TourPicture(Kind kind, const LangStrings& lang, const ViewColors& colors, QWidget* parent)
    : QWidget(parent), m_kind(kind), m_lang(lang), m_colors(colors) {
    setObjectName(QStringLiteral("imgTour"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Mouse events pass through to the widget beneath, so the picture never takes clicks meant for
    // the tour page.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize TourPicture::sizeHint() const {
    switch (m_kind) {
    case Tree:
        return {180, 132};
    case TaskView:
        return {380, 104};
    case PriorityColors:
        return {380, 118};
    }
    // Reached only for a value outside the enum, which gets an empty size.
    return {};
}

void TourPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The frame is shrunk by one pixel on the right and bottom so that drawRect's one-pixel
    // outline lies inside the widget.
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    p.setPen(palette().color(QPalette::Mid));
    p.setBrush(palette().color(QPalette::Base));
    p.drawRect(frame);
    switch (m_kind) {
    case Tree:
        paintTree(p);
        break;
    case TaskView:
        paintTaskView(p);
        break;
    case PriorityColors:
        paintPriorityColors(p);
        break;
    }
}

void TourPicture::paintTree(QPainter& p) {
    const QColor text = palette().color(QPalette::Text);
    // depth and icon of each list, top to bottom
    const int rows[][2] = {{0, 1}, {1, 3}, {1, 6}, {0, 2}, {1, 5}, {2, 9}, {0, 4}};
    const int widths[] = {70, 56, 64, 82, 48, 60, 66};
    int y = 14;
    // Each row indents 18 pixels per depth level and steps 17 pixels down. Seven rows put the last
    // baseline at 14 + 6 × 17 = 116, inside the 132-pixel height.
    for (size_t i = 0; i < std::size(rows); ++i) {
        const int x = 10 + rows[i][0] * 18;
        if (rows[i][0] > 0) {
            p.setPen(QPen(palette().color(QPalette::Mid), 1, Qt::DotLine));
            // The dotted connector runs up 14 pixels toward the row above, then across to just
            // before the icon.
            p.drawLine(x - 10, y - 14, x - 10, y);
            p.drawLine(x - 10, y, x - 2, y);
        }
        p.drawPixmap(x, y - 8, ListIcon(rows[i][1]).pixmap(16));
        // Row 3 uses the highlight colour, standing in for the selected list.
        TextBar(p, x + 22, y, widths[i], i == 3 ? palette().color(QPalette::Highlight) : text);
        y += 17;
    }
}

void TourPicture::paintTaskView(QPainter& p) {
    const QColor text = palette().color(QPalette::Text);
    // Left edges of the task, priority, type and due-date columns, shared by the header and every
    // row.
    const int columns[] = {8, 170, 245, 310};
    // header row with the view's own column names
    p.setPen(Qt::NoPen);
    p.setBrush(palette().color(QPalette::Button));
    p.drawRect(1, 1, width() - 2, 20);
    p.setPen(palette().color(QPalette::ButtonText));
    QFont f = font();
    f.setPointSizeF(f.pointSizeF() * 0.85);
    p.setFont(f);
    const Str::Id headers[4] = {Str::ColumnTask, Str::ColumnPriority, Str::ColumnType, Str::ColumnDueDate};
    // Each header is clipped to an 80-pixel box at its column's left edge.
    for (int c = 0; c < 4; ++c)
        p.drawText(QRect(columns[c], 1, 80, 20), Qt::AlignVCenter | Qt::AlignLeft, m_lang(headers[c]));
    struct Row {
        bool done;
        int bar;
        int priority;
        Str::Id type;
        bool due;
    };
    const Row rows[] = {{false, 120, 5, Str::DefaultTaskType2, true},
                        {false, 90, 3, Str::DefaultTaskType1, false},
                        {false, 104, 2, Str::DefaultTaskType3, true},
                        {true, 76, 1, Str::DefaultTaskType1, false}};
    int y = 34;
    for (const Row& r : rows) {
        // Done rows are drawn in the disabled text colour. The four rows sit at y = 34, 54, 74 and
        // 94, inside the 104-pixel height.
        const QColor c = r.done ? palette().color(QPalette::Disabled, QPalette::Text) : text;
        CheckBox(p, columns[0], y, r.done, palette().color(QPalette::Mid));
        TextBar(p, columns[0] + 18, y, r.bar, c);
        p.setPen(c);
        p.drawText(QRect(columns[1], y - 9, 72, 18), Qt::AlignVCenter, PriorityName(r.priority, m_lang));
        p.drawText(QRect(columns[2], y - 9, 64, 18), Qt::AlignVCenter, m_lang(r.type));
        // Rows without a due date leave the last column empty.
        if (r.due)
            TextBar(p, columns[3], y, 56, c);
        y += 20;
    }
}

void TourPicture::paintPriorityColors(QPainter& p) {
    QFont bold = font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 0.9);
    p.setFont(bold);
    // five tasks, highest priority first, each in its colour, the done one last
    int y = 16;
    for (int priority = 5; priority >= 1; --priority) {
        // Colours are indexed by priority - 1, so priority 5 reads PriorityColor[4] and priority 1
        // reads PriorityColor[0].
        const QColor c = m_colors.PriorityColor[size_t(priority - 1)];
        // Only the last row, priority 1, is ticked; it stands for the done task.
        CheckBox(p, 8, y, priority == 1, palette().color(QPalette::Mid));
        // Bar width grows with priority: 120 pixels for priority 5, down to 72 for priority 1.
        TextBar(p, 26, y, 60 + priority * 12, c);
        p.setPen(c);
        p.drawText(QRect(170, y - 9, 90, 18), Qt::AlignVCenter, PriorityName(priority, m_lang));
        y += 20;
    }
    // the due dates of the first two: one that has passed and one of today, each in its colour
    QColor expired = m_colors.ExpiredColor, today = m_colors.TodayColor;
    // The due bars sit on the baselines of the first two rows (y 16 and 36) and are darkened by a
    // tenth.
    TextBar(p, 280, 16, 64, expired.darker(110));
    TextBar(p, 280, 36, 64, today.darker(110));
}
