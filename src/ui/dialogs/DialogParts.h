#pragma once
// Parts the editing windows share.
#include <QString>

class QBoxLayout;
class QIcon;
class QLabel;
class QLineEdit;
class QWidget;

// The band at the top of a window: a picture, a large title drawn twice with a small offset as its
// shadow, and a separator line under the band.

struct DialogHeader {
    QLabel* picture = nullptr;
    QLabel* title = nullptr;
    QLabel* shadow = nullptr;

    // The title in the band, its shadow and the window's caption.
    void setTitle(QWidget* window, const QString& text) const;
    void setPicture(const QIcon& icon) const;
};

// Adds the band and its line at the top of `layout` (which should have no top margin).
DialogHeader AddDialogHeader(QWidget* window, QBoxLayout* layout, int minimumWidth);

// The box selects its whole text whenever it receives the focus.
void SelectAllOnFocus(QLineEdit* box);
