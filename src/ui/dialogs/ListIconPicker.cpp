/*
 * Lays out the list pictures as a grid of square frames, PerRow to a row, and keeps track of which
 * one is chosen. frameRect is the one geometry that sizeHint, hit-testing and painting all use. A
 * choice made by a click or a key goes through choose, which repaints and, once
 * setScreenReaderTexts has given a pattern, updates the accessible description. picked is then
 * emitted whether or not the choice changed.
 */
#include "ui/dialogs/ListIconPicker.h"
#include "ui/ListIcons.h"
#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

// A negative count becomes 0, so the loops and sizeHint see no pictures. Strong focus lets both
// Tab and a click give the picker the keys. The fixed size policy makes the layout keep exactly
// the sizeHint.
ListIconPicker::ListIconPicker(int count, QWidget* parent) : QWidget(parent), m_count(std::max(0, count)) {
    setObjectName(QStringLiteral("picIcons"));
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QRect ListIconPicker::frameRect(int index) const {
    // Each frame overlaps the one before it (to the left, or above for a new row) by one pixel.
    const int step = FrameSize - 1;
    // With FrameSize 28 the step is 27, so index 12 lies in column 1 of row 1, at (27, 27), 28 by
    // 28.
    return QRect((index % PerRow) * step, (index / PerRow) * step, FrameSize, FrameSize);
}

QRect ListIconPicker::pictureRect(int index) const {
    // The 24-pixel picture inside the 2-pixel margin; for index 0 this is (2, 2, 24, 24).
    return frameRect(index).adjusted(Margin, Margin, -Margin, -Margin);
}

// Only the picture area counts, so a click on a margin or a shared edge line gives -1.
int ListIconPicker::indexAt(const QPoint& pos) const {
    for (int i = 0; i < m_count; ++i)
        if (pictureRect(i).contains(pos))
            return i;
    return -1;
}

QSize ListIconPicker::sizeHint() const {
    if (m_count == 0)
        return {0, 0};
    // Rows are rounded up. With 12 pictures there are 2 rows and 11 columns: the width is
    // frameRect(10).right() + 1 = 270 + 27 + 1 = 298, and the height is frameRect(11).bottom() + 1
    // = 27 + 27 + 1 = 55.
    const int rows = (m_count + PerRow - 1) / PerRow;
    const int columns = std::min(m_count, PerRow);
    return {frameRect(columns - 1).right() + 1, frameRect((rows - 1) * PerRow).bottom() + 1};
}

void ListIconPicker::choose(int index) {
    // -1 clears the choice and out-of-range indexes are ignored. The same index returns before any
    // repaint or accessibility event. choose itself never emits picked.
    if (index < -1 || index >= m_count || index == m_chosen)
        return;
    m_chosen = index;
    update();
    describeChoice();
}

void ListIconPicker::setScreenReaderTexts(const QString& name, const QString& choicePattern) {
    setAccessibleName(name);
    m_choicePattern = choicePattern;
    // Run again here so that a choice made before the texts were given is still described.
    describeChoice();
}

void ListIconPicker::describeChoice() {
    // The pictures are drawn, not controls: a screen reader hears which one is chosen as it changes.
    if (m_choicePattern.isEmpty() || m_chosen < 0)
        return;
    // With m_chosen 4 and m_count 12, "%1" becomes 5 and "%2" becomes 12.
    setAccessibleDescription(m_choicePattern.arg(m_chosen + 1).arg(m_count));
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

void ListIconPicker::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPalette& pal = palette();
    // A disabled picker draws every picture in the disabled icon mode.
    const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    // The chosen frame last: its neighbours share its edge lines and would cover them.
    QVector<int> order;
    for (int i = 0; i < m_count; ++i)
        if (i != m_chosen)
            order.append(i);
    if (m_chosen >= 0)
        order.append(m_chosen);
    for (int i : order) {
        const QRect frame = frameRect(i);
        const bool chosen = i == m_chosen;
        p.fillRect(frame, pal.color(chosen ? QPalette::Highlight : QPalette::Window));
        p.setPen(chosen ? pal.color(QPalette::Highlight).darker(160) : pal.color(QPalette::Mid));
        // The rectangle is shrunk by one on the right and bottom so that the one-pixel outline
        // stays within the frame's 28 pixels.
        p.drawRect(frame.adjusted(0, 0, -1, -1));
        // ListIcon numbers start at 1, while picker indexes start at 0.
        ListIcon(i + 1).paint(&p, pictureRect(i), Qt::AlignCenter, mode);
    }
    if (hasFocus() && m_chosen >= 0) {
        QStyleOptionFocusRect o;
        o.initFrom(this);
        // Inset by one so the focus rectangle lies inside the chosen frame's border line.
        o.rect = frameRect(m_chosen).adjusted(1, 1, -1, -1);
        o.backgroundColor = pal.color(QPalette::Highlight);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &o, &p, this);
    }
}

void ListIconPicker::mousePressEvent(QMouseEvent* e) {
    const int i = indexAt(e->position().toPoint());
    if (i >= 0 && e->button() == Qt::LeftButton) {
        choose(i);
        // picked is emitted even when i was already chosen, which is why it follows choose rather
        // than relying on it.
        emit picked(i);
    }
    QWidget::mousePressEvent(e);
}

void ListIconPicker::keyPressEvent(QKeyEvent* e) {
    // With nothing chosen, moves start from picture 0. Right then picks 1, and Left gives -1 and
    // does nothing.
    const int at = std::max(m_chosen, 0);
    int to = -1;
    switch (e->key()) {
    case Qt::Key_Left:
        to = at - 1;
        break;
    case Qt::Key_Right:
        to = at + 1;
        break;
    case Qt::Key_Up:
        to = at - PerRow;
        break;
    case Qt::Key_Down:
        to = at + PerRow;
        break;
    case Qt::Key_Home:
        to = 0;
        break;
    case Qt::Key_End:
        to = m_count - 1;
        break;
    default:
        QWidget::keyPressEvent(e);
        return;
    }
    // Indexes run straight across the rows, so Left from index 11 goes to 10, the end of the row
    // above. Up from the first row, or Down past the last picture, falls outside this range and is
    // dropped. The key is still consumed.
    if (to >= 0 && to < m_count) {
        choose(to);
        emit picked(to);
    }
}
