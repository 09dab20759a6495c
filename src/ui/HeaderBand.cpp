/*
 * Builds the header band from three labels placed by hand (picture, title, and a grey copy of the
 * title offset 2 pixels), plus helpers that add the band with a sunken line to a layout or set up
 * a whole fixed-size header dialog.
 */
#include "ui/HeaderBand.h"
#include <QBoxLayout>
#include <QDialog>
#include <QFrame>
#include <QIcon>
#include <QLabel>

HeaderBand::HeaderBand(QWidget* parent, const Names& names, int titleWidth) : QWidget(parent) {
    setObjectName(QStringLiteral("picHeader"));
    setFixedHeight(52);
    setAutoFillBackground(true);
    QPalette hp = palette();
    // The band's background takes the palette's Base colour, the one text fields use, and autofill
    // paints it.
    hp.setColor(QPalette::Window, hp.color(QPalette::Base));
    setPalette(hp);
    m_picture = new QLabel(this);
    m_picture->setObjectName(names.Picture);
    QFont big = font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.6);
    m_shadow = new QLabel(this);
    m_shadow->setObjectName(names.Shadow);
    m_shadow->setFont(big);
    QPalette sp = m_shadow->palette();
    sp.setColor(QPalette::WindowText, QColor(0xb0, 0xb0, 0xb0));
    m_shadow->setPalette(sp);
    // Created after the shadow, so the title is stacked above it; both use the enlarged bold font.
    m_title = new QLabel(this);
    m_title->setObjectName(names.Title);
    m_title->setFont(big);
    // Picture at 10,10 and title at 53,10, that is 32 + 11 pixels right of the picture, both 32
    // high inside the 52-pixel band.
    placeLabels(QPoint(10, 10), QPoint(53, 10), titleWidth);
}

void HeaderBand::placeLabels(QPoint picture, QPoint title, int titleWidth) {
    m_picture->setGeometry(QRect(picture, QSize(32, 32)));
    m_title->setGeometry(QRect(title, QSize(titleWidth, 32)));
    m_shadow->setGeometry(QRect(title + QPoint(2, 2), QSize(titleWidth, 32)));
}

void HeaderBand::setTitle(const QString& text) {
    m_title->setText(text);
    m_shadow->setText(text);
    m_picture->setAccessibleName(text); // the picture stands for the window's purpose
    window()->setWindowTitle(text);
}

void HeaderBand::setPicture(const QIcon& icon) {
    m_picture->setPixmap(icon.pixmap(32));
}

HeaderBand* AddHeaderBand(QWidget* window, QBoxLayout* layout, int minimumWidth,
                          const HeaderBand::Names& names) {
    // A 600-pixel minimum gives a 540-pixel title; zero or less leaves the band without a minimum
    // width and the title at 600.
    auto* band = new HeaderBand(window, names, minimumWidth > 0 ? minimumWidth - 60 : 600);
    if (minimumWidth > 0)
        band->setMinimumWidth(minimumWidth);
    layout->addWidget(band);
    auto* line = new QFrame(window);
    line->setObjectName(QStringLiteral("linHeader"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);
    return band;
}

QVBoxLayout* SetUpHeaderDialog(QDialog* dialog, const QString& objectName, int headerWidth, int spacing,
                               int bottomMargin, HeaderBand*& header, const HeaderBand::Names& names) {
    dialog->setObjectName(objectName);
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, bottomMargin);
    layout->setSpacing(spacing);
    // SetFixedSize makes the dialog take its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    header = AddHeaderBand(dialog, layout, headerWidth, names);
    return layout;
}
