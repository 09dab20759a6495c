#include "ui/ScreenReaderNames.h"
#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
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

// The tooltip without the key named at its end in brackets: "Add a task (Ctrl+T)" is said as "Add a
// task"; the key stays in the description.
QString WithoutKeyHint(const QString& tip) {
    qsizetype end = tip.size();
    while (end > 0 && tip[end - 1].isSpace())
        --end;
    if (end == 0 || tip[end - 1] != QLatin1Char(')'))
        return tip;
    const qsizetype open = tip.lastIndexOf(QLatin1Char('('), end - 1);
    if (open < 0 || QStringView(tip).sliced(open + 1, end - open - 2).contains(QLatin1Char(')')))
        return tip; // a hint holds no brackets of its own
    qsizetype start = open;
    while (start > 0 && tip[start - 1].isSpace())
        --start;
    return tip.left(start);
}
} // namespace

void NamePictureButton(QAbstractButton* b) {
    const QString tip = b->toolTip();
    if (tip.isEmpty())
        return;
    if (b->accessibleName().isEmpty() && b->text().isEmpty())
        b->setAccessibleName(WithoutKeyHint(tip));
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
