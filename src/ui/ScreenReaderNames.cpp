#include "ui/ScreenReaderNames.h"
#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QRegularExpression>
#include <QWidget>

namespace {
class ShowFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->isWindow())
                NamePictureButtons(w);
        }
        return false;
    }
};
} // namespace

void NamePictureButton(QAbstractButton* b) {
    // "Add a task (Ctrl+T)" is said as "Add a task"; the key stays in the description.
    static const QRegularExpression keyHint(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    const QString tip = b->toolTip();
    if (tip.isEmpty())
        return;
    if (b->accessibleName().isEmpty() && b->text().isEmpty())
        b->setAccessibleName(QString(tip).remove(keyHint));
    if (b->accessibleDescription().isEmpty())
        b->setAccessibleDescription(tip);
}

void NamePictureButtons(QWidget* window) {
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        NamePictureButton(b);
}

void InstallScreenReaderNames(QObject* owner) {
    QCoreApplication::instance()->installEventFilter(new ShowFilter(owner));
}
