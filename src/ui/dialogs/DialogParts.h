#pragma once
// Parts the editing windows share.
#include <QStringList>
#include <QVector>

class QBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;

// The box selects its whole text whenever it receives the focus.
void SelectAllOnFocus(QLineEdit* box);

// The row of buttons at the bottom of a dialog, flush right, added to `layout`: a new button for each
// object name, in order, the first one the default button.
QVector<QPushButton*> AddButtonRow(QWidget* dialog, QBoxLayout* layout, int sideMargin,
                                   const QStringList& objectNames);
