#pragma once
// A drop-down list that shows user texts (task types) of any length: it asks for room for a few dozen
// characters only and shows a longer entry cut with an ellipsis, so that one long entry never makes
// its window wider than the screen. The list that drops down shows the entries whole.
#include <QComboBox>

class ElidingComboBox : public QComboBox {
public:
    explicit ElidingComboBox(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The same room rule for a drop-down list that the user can type into (its box scrolls instead).
void LimitComboWidth(QComboBox* box);
