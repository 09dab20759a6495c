#include "ui/HeaderBand.h"
#include <QLabel>

HeaderBand::HeaderBand(QWidget* parent, const QString& titleName, const QString& shadowName,
                       const QString& pictureName)
    : QWidget(parent) {
    setObjectName(QStringLiteral("picHeader"));
    setFixedHeight(52);
    setAutoFillBackground(true);
    QPalette hp = palette();
    hp.setColor(QPalette::Window, hp.color(QPalette::Base));
    setPalette(hp);
    m_picture = new QLabel(this);
    m_picture->setObjectName(pictureName);
    m_picture->setGeometry(10, 10, 32, 32);
    QFont big = font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.6);
    m_shadow = new QLabel(this);
    m_shadow->setObjectName(shadowName);
    m_shadow->setFont(big);
    m_shadow->setGeometry(55, 12, 600, 32);
    QPalette sp = m_shadow->palette();
    sp.setColor(QPalette::WindowText, QColor(0xb0, 0xb0, 0xb0));
    m_shadow->setPalette(sp);
    m_title = new QLabel(this);
    m_title->setObjectName(titleName);
    m_title->setFont(big);
    m_title->setGeometry(53, 10, 600, 32);
}

void HeaderBand::setTitle(const QString& text) {
    m_title->setText(text);
    m_shadow->setText(text);
}

void HeaderBand::setPicture(const QPixmap& picture) {
    m_picture->setPixmap(picture);
}
