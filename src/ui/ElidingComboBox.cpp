/*
 * Caps a combo box's size hint at a fixed number of characters and paints the closed box itself,
 * so the current entry is elided to the edit field's width.
 */
#include "ui/ElidingComboBox.h"
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace {
// Room for this many characters, whatever the entries hold.
constexpr int RoomInCharacters = 24;
} // namespace

void LimitComboWidth(QComboBox* box) {
    // The width comes from the minimum contents length, not from the longest entry, so the hint
    // stays at 24 characters plus the icon.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(RoomInCharacters);
}

ElidingComboBox::ElidingComboBox(QWidget* parent) : QComboBox(parent) {
    LimitComboWidth(this);
}

// Draws the frame and arrow first, then the label with its text shortened to the edit-field
// rectangle the style reports.
void ElidingComboBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect text =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    option.currentText = fontMetrics().elidedText(option.currentText, Qt::ElideRight, text.width());
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
