#include "ui/dialogs/DialogParts.h"
#include <QBoxLayout>
#include <QEvent>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

DialogHeader AddDialogHeader(QWidget* window, QBoxLayout* layout, int minimumWidth) {
    auto* band = new QWidget(window);
    band->setObjectName(QStringLiteral("picHeader"));
    band->setFixedHeight(52);
    band->setMinimumWidth(minimumWidth);
    band->setAutoFillBackground(true);
    QPalette bp = band->palette();
    bp.setColor(QPalette::Window, bp.color(QPalette::Base));
    band->setPalette(bp);

    DialogHeader h;
    h.picture = new QLabel(band);
    h.picture->setObjectName(QStringLiteral("imgHeader"));
    h.picture->setGeometry(10, 10, 32, 32);
    QFont big = window->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.6);
    const int textWidth = minimumWidth - 60;
    h.shadow = new QLabel(band);
    h.shadow->setObjectName(QStringLiteral("lblTitleShadow"));
    h.shadow->setFont(big);
    h.shadow->setGeometry(55, 12, textWidth, 32);
    QPalette sp = h.shadow->palette();
    sp.setColor(QPalette::WindowText, QColor(0xb0, 0xb0, 0xb0));
    h.shadow->setPalette(sp);
    h.title = new QLabel(band);
    h.title->setObjectName(QStringLiteral("lblTitle"));
    h.title->setFont(big);
    h.title->setGeometry(53, 10, textWidth, 32);
    layout->addWidget(band);

    auto* line = new QFrame(window);
    line->setObjectName(QStringLiteral("linHeader"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);
    return h;
}

void DialogHeader::setTitle(QWidget* window, const QString& text) const {
    title->setText(text);
    shadow->setText(text);
    window->setWindowTitle(text);
}

void DialogHeader::setPicture(const QIcon& icon) const {
    picture->setPixmap(icon.pixmap(32));
}

namespace {
class SelectAllFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override {
        // After the click that brought the focus has placed the caret.
        if (e->type() == QEvent::FocusIn)
            if (auto* box = qobject_cast<QLineEdit*>(watched))
                QTimer::singleShot(0, box, [box] { box->selectAll(); });
        return false;
    }
};
} // namespace

void SelectAllOnFocus(QLineEdit* box) {
    box->installEventFilter(new SelectAllFilter(box));
}
