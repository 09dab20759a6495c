#pragma once
#include <QString>

// The text with its case folded as QString::toCaseFolded folds it. ASCII text, by far the most
// common, is folded here directly: Qt looks every character up in its tables, which for the sort key
// of every row of a view cost a fifth of filling it.
QString CaseFolded(const QString& text);
