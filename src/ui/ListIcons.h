#pragma once
// The pictures of the lists: in the tree and in the list editor's picker.
#include <QIcon>
#include <QString>

// A list's icon number runs from 1 to this.
constexpr int ListIconCount = 44;

// The picture of a list by its icon number, from the desktop's icon theme when it has the picture's
// name, drawn by us otherwise. A number outside 1..ListIconCount shows the first picture; the number
// itself stays with the list as it is.
QIcon ListIcon(int number);
// The freedesktop icon name behind picture `number` (1..ListIconCount); empty outside.
QString ListIconThemeName(int number);
// The picture we draw for `number` when the theme lacks its name: a shape, a colour and a small sign,
// so that no two numbers look alike.
QIcon DrawnListIcon(int number);
