/*
 * Two helpers for the dialogs: an event filter, owned by the line edit it watches, that selects
 * the box's text after each focus-in, and a builder for a row of buttons at a dialog's bottom.
 */
#include "ui/dialogs/DialogParts.h"
#include <QBoxLayout>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {
class SelectAllFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override {
        // After the click that brought the focus has placed the caret.
        if (e->type() == QEvent::FocusIn)
            if (auto* box = qobject_cast<QLineEdit*>(watched))
                QTimer::singleShot(0, box, [box] { box->selectAll(); });
        // Returning false lets the focus event reach the box as usual.
        return false;
    }
};
} // namespace

void SelectAllOnFocus(QLineEdit* box) {
    box->installEventFilter(new SelectAllFilter(box));
}

QVector<QPushButton*> AddButtonRow(QWidget* dialog, QBoxLayout* layout, int sideMargin,
                                   const QStringList& objectNames) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(sideMargin, 0, sideMargin, 0);
    row->addStretch(1);
    QVector<QPushButton*> buttons;
    for (const QString& name : objectNames) {
        auto* b = new QPushButton(dialog);
        b->setObjectName(name);
        row->addWidget(b);
        buttons.append(b);
    }
    // With no names the empty row is still added to the layout, and no button is made default.
    if (!buttons.isEmpty())
        buttons.first()->setDefault(true);
    layout->addLayout(row);
    return buttons;
}
