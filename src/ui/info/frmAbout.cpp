/*
 * Builds the About dialog in three parts: a header band with the title and program icon, then the
 * version, rights text and two link rows, then a Close button. The link rows only report clicks.
 * What a click opens is left to the MailToSupport and OpenWebSite callbacks set by the owner, and
 * a callback that is unset makes the click do nothing. ShowModeless turns the dialog into a
 * modeless window that deletes itself.
 */
#include "ui/info/frmAbout.h"
#include "base/MessageSeam.h"
#include "localisation/LangIds.h"
#include "model/modDatabase.h"
#include "settings/WindowSettings.h"
#include "ui/HeaderBand.h"
#include "ui/Icons.h"
#include "ui/InterfaceFont.h"
#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Puts a 16-pixel icon in grid column 0 and a one-link label in column 1. The href is only a
// marker, since clicks are handled through linkActivated. The text is HTML-escaped so characters
// such as < or & show as typed.
QLabel* Link(QWidget* parent, const char* name, const QString& text, const QIcon& icon, QGridLayout* grid,
             int row) {
    auto* picture = new QLabel(parent);
    picture->setPixmap(icon.pixmap(16));
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::RichText);
    l->setText(QStringLiteral("<a href=\"open\">") + text.toHtmlEscaped() + QStringLiteral("</a>"));
    l->setCursor(Qt::PointingHandCursor);
    grid->addWidget(picture, row, 0);
    grid->addWidget(l, row, 1);
    return l;
}
} // namespace

frmAbout::frmAbout(const AppState& app, const InterfaceFontChoice& font, QWidget* parent)
    : QDialog(parent), m_app(app), m_font(font) {
    // The layout's own spacing (-1): the style's.
    HeaderBand* header = nullptr;
    QVBoxLayout* outer = SetUpHeaderDialog(
        this, QStringLiteral("frmAbout"), 380, -1, 10, header,
        {QStringLiteral("lblTitle"), QStringLiteral("lblTitleShadow"), QStringLiteral("imgIcon")});
    header->setTitle(AppTitle);
    // The installed application icon; the drawn one when the program runs from its build folder.
    const QIcon icon =
        !QApplication::windowIcon().isNull()
            ? QApplication::windowIcon()
            : QIcon::fromTheme(QStringLiteral("devuzud-irir"), CommandIcon(QStringLiteral("DONE")));
    header->setPicture(icon);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 6, 16, 0);
    body->setSpacing(8);
    lblVersion = new QLabel(Version, this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    QFont bold = lblVersion->font();
    bold.setBold(true);
    lblVersion->setFont(bold);
    body->addWidget(lblVersion);
    lblRights = new QLabel(m_app.lang(Str::Copyright), this);
    lblRights->setObjectName(QStringLiteral("lblRights"));
    lblRights->setWordWrap(true);
    // Plain text, so the translated rights text is never read as markup.
    lblRights->setTextFormat(Qt::PlainText);
    body->addWidget(lblRights);
    auto* links = new QGridLayout;
    // The link column takes all spare width, which keeps the icons in a narrow first column.
    links->setColumnStretch(1, 1);
    lblEmail =
        Link(this, "lblEmail", SupportEmail(m_app.settings), CommandIcon(QStringLiteral("EMAIL")), links, 0);
    lblWeb =
        Link(this, "lblWeb", WebSiteAddress(m_app.settings), CommandIcon(QStringLiteral("NET")), links, 1);
    body->addLayout(links);
    outer->addLayout(body);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(16, 6, 16, 0);
    buttons->addStretch(1);
    cmdClose = new QPushButton(m_app.lang(Str::CloseButton), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setDefault(true);
    buttons->addWidget(cmdClose);
    outer->addLayout(buttons);

    connect(cmdClose, &QPushButton::clicked, this, &frmAbout::reject);
    // The callbacks are read at click time, so they may be set after construction.
    connect(lblEmail, &QLabel::linkActivated, this, [this] {
        if (MailToSupport)
            MailToSupport();
    });
    connect(lblWeb, &QLabel::linkActivated, this, [this] {
        if (OpenWebSite)
            OpenWebSite();
    });
    // Applied last, once every child widget exists.
    ApplyInterfaceFont(this, m_font);
}

void frmAbout::ShowModeless() {
    // The dialog deletes itself when closed, so the caller must not keep the pointer afterwards.
    // raise and activateWindow bring it to the front even when no other window of the program is
    // active.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    show();
    raise();
    activateWindow();
}
