/*
 * Builds the guided tour as six QFrame pages in a QStackedWidget, each with one text label per
 * string and a bold heading first. Tour pictures, icons and links are inserted at chosen positions
 * in each page's layout. m_page holds the current page: Next and Previous change it, and ShowPage
 * then enables and shows only that page, sets the buttons' enabled state and focus, and writes n/6
 * into the title. The help icon and mail link report clicks through the ShowHelp and MailToSupport
 * callbacks, which do nothing while unset. The Close button and Escape both end in reject, which
 * hands activation back to the parent.
 */
#include "ui/info/frmWizard.h"
#include "model/modDatabase.h"
#include "settings/WindowSettings.h"
#include "ui/Icons.h"
#include "ui/InterfaceFont.h"
#include "ui/info/TourPictures.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Plain text, so translated strings show verbatim. Headings are bold at 1.3 times the label's font
// size.
QLabel* TextLabel(QWidget* parent, const QString& text, bool heading) {
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    l->setTextFormat(Qt::PlainText);
    if (heading) {
        QFont f = l->font();
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() * 1.3);
        l->setFont(f);
    }
    return l;
}

// A 24-pixel icon in a fixed 28 × 28 box, so each icon keeps the same footprint in its row.
QLabel* IconLabel(QWidget* parent, const QString& imageKey) {
    auto* l = new QLabel(parent);
    l->setPixmap(CommandIcon(imageKey).pixmap(24));
    l->setFixedSize(28, 28);
    return l;
}
} // namespace

frmWizard::frmWizard(const AppState& app, const InterfaceFontChoice& font, QWidget* parent)
    : QDialog(parent), m_app(app), m_font(font) {
    setObjectName(QStringLiteral("frmWizard"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(false);
    const LangStrings& L = m_app.lang;

    auto* outer = new QVBoxLayout(this);
    // With SetFixedSize the dialog takes its layout's size hint and the user cannot resize it; the
    // stack's fixed width of 500 sets the width of every page.
    outer->setSizeConstraint(QLayout::SetFixedSize);
    m_stack = new QStackedWidget(this);
    m_stack->setFixedWidth(500);
    outer->addWidget(m_stack);

    // Pages must be built in index order 0 to 5, because buildPage adds each one to the stack in
    // call order and ShowPage finds them through fraWizard by index.
    buildPage(0, {Str::TourWelcome, Str::TourWelcomeIntro, Str::TourWelcomeHowTo});

    QFrame* tree = buildPage(1, {Str::TourTree, Str::TourTreeLists, Str::TourTreeNames, Str::TourTreeSelect,
                                 Str::TourTreeButtons, Str::TourTreeDrag});
    auto* treeRow = new QHBoxLayout;
    treeRow->addWidget(new TourPicture(TourPicture::Tree, L, m_app.view.Colors.Colors, tree));
    treeRow->addWidget(IconLabel(tree, QStringLiteral("ROOTLISTPLUS")), 0, Qt::AlignTop);
    treeRow->addWidget(IconLabel(tree, QStringLiteral("CHILDLISTPLUS")), 0, Qt::AlignTop);
    treeRow->addStretch(1);
    // Index 1 puts the picture row right after the heading, which buildPage added at index 0, and
    // before the page's other texts.
    static_cast<QVBoxLayout*>(tree->layout())->insertLayout(1, treeRow);

    QFrame* view = buildPage(2, {Str::TourTaskView, Str::TourTaskViewIntro, Str::TourTaskViewColumns,
                                 Str::TourTaskViewButtons, Str::TourTaskViewDrag});
    static_cast<QVBoxLayout*>(view->layout())
        ->insertWidget(1, new TourPicture(TourPicture::TaskView, L, m_app.view.Colors.Colors, view));

    buildPage(3, {Str::TourExport, Str::TourExportMenu, Str::TourExportDialog, Str::TourExportFormats,
                  Str::TourExportPrint});

    QFrame* custom = buildPage(4, {Str::TourCustomize, Str::TourCustomizeSettings});
    // Index 2 places the picture after the heading and the settings text.
    static_cast<QVBoxLayout*>(custom->layout())
        ->insertWidget(2, new TourPicture(TourPicture::PriorityColors, L, m_app.view.Colors.Colors, custom));

    QFrame* help = buildPage(5, {Str::TourHelp, Str::TourHelpKeys, Str::TourHelpWrite});
    auto* helpLayout = static_cast<QVBoxLayout*>(help->layout());
    auto* helpIcon = new QToolButton(help);
    helpIcon->setObjectName(QStringLiteral("imgHelp"));
    helpIcon->setIcon(CommandIcon(QStringLiteral("HELP")));
    helpIcon->setIconSize(QSize(32, 32));
    helpIcon->setAutoRaise(true);
    helpIcon->setCursor(Qt::PointingHandCursor);
    connect(helpIcon, &QToolButton::clicked, this, [this] {
        if (ShowHelp)
            ShowHelp();
    });
    // The help icon goes after the heading and the keys text; the mail link and the thanks are
    // appended after all the tour texts.
    helpLayout->insertWidget(2, helpIcon, 0, Qt::AlignLeft);
    auto* email = new QLabel(help);
    email->setObjectName(QStringLiteral("lblEmail"));
    const QString address = SupportEmail(m_app.settings);
    email->setText(QStringLiteral("<a href=\"mailto\">") + address.toHtmlEscaped() + QStringLiteral("</a>"));
    email->setTextFormat(Qt::RichText);
    email->setCursor(Qt::PointingHandCursor);
    connect(email, &QLabel::linkActivated, this, [this] {
        if (MailToSupport)
            MailToSupport();
    });
    helpLayout->addWidget(email);
    helpLayout->addWidget(TextLabel(help, L(Str::TourThanks), false));
    // The stretch is added last on every page, after all inserted widgets, so the content stays at
    // the top of the page.
    for (QFrame* page : fraWizard)
        static_cast<QVBoxLayout*>(page->layout())->addStretch(1);

    auto* buttons = new QHBoxLayout;
    cmdPrevious = new QPushButton(L(Str::TourBack), this);
    cmdPrevious->setObjectName(QStringLiteral("cmdPrevious"));
    cmdNext = new QPushButton(L(Str::TourNext), this);
    cmdNext->setObjectName(QStringLiteral("cmdNext"));
    cmdNext->setDefault(true);
    cmdClose = new QPushButton(L(Str::CloseButton), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    buttons->addStretch(1);
    buttons->addWidget(cmdPrevious);
    buttons->addWidget(cmdNext);
    buttons->addSpacing(12);
    buttons->addWidget(cmdClose);
    outer->addLayout(buttons);
    connect(cmdNext, &QPushButton::clicked, this, &frmWizard::Next);
    connect(cmdPrevious, &QPushButton::clicked, this, &frmWizard::Previous);
    connect(cmdClose, &QPushButton::clicked, this, &frmWizard::reject);

    ApplyInterfaceFont(this, m_font);
    m_page = 0;
    // m_page is set before ShowPage, which reads it.
    ShowPage();
}

QFrame* frmWizard::buildPage(int index, const QVector<Str::Id>& texts) {
    auto* page = new QFrame(m_stack);
    // Names run from fraWizard0 to fraWizard5. index must be below PageCount, since it indexes
    // fraWizard.
    page->setObjectName(QStringLiteral("fraWizard") + QString::number(index));
    page->setFrameShape(QFrame::NoFrame);
    // Pages start disabled; ShowPage enables only the current one.
    page->setEnabled(false);
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(4, 4, 4, 4);
    for (int i = 0; i < texts.size(); ++i)
        v->addWidget(TextLabel(page, m_app.lang(texts[i]), i == 0));
    fraWizard[index] = page;
    m_stack->addWidget(page);
    return page;
}

void frmWizard::Next() {
    // On the last page (m_page 5 with PageCount 6) there is no further page, so the call does
    // nothing.
    if (m_page > PageCount - 2)
        return;
    fraWizard[m_page]->setEnabled(false);
    ++m_page;
    ShowPage();
}

void frmWizard::Previous() {
    // There is no page before page 0.
    if (m_page == 0)
        return;
    fraWizard[m_page]->setEnabled(false);
    --m_page;
    ShowPage();
}

void frmWizard::ShowPage() {
    fraWizard[m_page]->setEnabled(true);
    m_stack->setCurrentWidget(fraWizard[m_page]);
    cmdNext->setEnabled(m_page != PageCount - 1);
    cmdPrevious->setEnabled(m_page != 0);
    // On the first page the focus goes to Next, since Previous is disabled there.
    if (m_page == 0)
        cmdNext->setFocus();
    // A button that was just disabled under the focus leaves it to the other one.
    else if (!cmdNext->isEnabled() && cmdNext->hasFocus())
        cmdPrevious->setFocus();
    // For m_page 2 the title ends in " (3/6)".
    setWindowTitle(m_app.lang(Str::TourTitle) + QStringLiteral(" (") + QString::number(m_page + 1) +
                   QStringLiteral("/") + QString::number(PageCount) + QStringLiteral(")"));
}

void frmWizard::reject() {
    // Reactivates the owner before closing, so that focus returns to the main window the tour was
    // shown beside.
    if (QWidget* owner = parentWidget())
        owner->activateWindow();
    QDialog::reject();
}
