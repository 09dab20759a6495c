/*
 * Builds a small window without a title bar, in the tooltip colours, that holds a date picker and
 * a task-type combo box in the same grid cell, with OK and Cancel beside them. ShowDate and
 * ShowTaskTypes each run their Load step, which shows one of the two controls and hides the other,
 * and then run the window modally. OK accepts and the value of the shown control is returned;
 * Cancel or any other rejection gives an empty optional.
 */
#include "ui/dialogs/frmBatch.h"
#include "localisation/LangIds.h"
#include "model/TaskRows.h"
#include "ui/ElidingComboBox.h"
#include "ui/InterfaceFont.h"
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

frmBatch::frmBatch(AppState& app, const InterfaceFontChoice& font, const Clock& clock, QWidget* parent)
    : QDialog(parent), m_app(app), m_font(font), m_clock(clock) {
    setObjectName(QStringLiteral("frmBatch"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAutoFillBackground(true);
    // The window takes the tooltip colours from its own palette's ToolTipBase and ToolTipText
    // roles, so they follow the current style.
    QPalette p = palette();
    p.setColor(QPalette::Window, p.color(QPalette::ToolTipBase));
    p.setColor(QPalette::WindowText, p.color(QPalette::ToolTipText));
    setPalette(p);

    // Without a title bar the window needs an edge of its own to stand out from the one below.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* edge = new QFrame(this);
    edge->setObjectName(QStringLiteral("fraEdge"));
    edge->setFrameShape(QFrame::Box);
    edge->setLineWidth(1);
    outer->addWidget(edge);
    // SetFixedSize makes the window exactly the size its layout asks for, so the user cannot
    // resize it and it follows whichever control is shown.
    outer->setSizeConstraint(QLayout::SetFixedSize);

    auto* grid = new QGridLayout(edge);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->setHorizontalSpacing(6);
    dtpDueDate = new QDateEdit(edge);
    dtpDueDate->setObjectName(QStringLiteral("dtpDueDate"));
    dtpDueDate->setCalendarPopup(true);
    dtpDueDate->setDisplayFormat(ShortDateFormat(QLocale()));
    dtpDueDate->setMinimumWidth(150);
    dtpDueDate->hide();
    cmbType = new ElidingComboBox(edge);
    cmbType->setObjectName(QStringLiteral("cmbType"));
    cmbType->setMinimumWidth(150);
    cmbType->hide();
    // Both in the same place; only one is ever shown.
    grid->addWidget(dtpDueDate, 0, 0);
    grid->addWidget(cmbType, 0, 0);
    cmdOK = new QPushButton(QStringLiteral("OK"), edge);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // As the default button, OK is pressed by Enter in either control.
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(edge);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    grid->addWidget(cmdOK, 0, 1);
    grid->addWidget(cmdCancel, 0, 2);

    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    ApplyInterfaceFont(this, m_font);
}

void frmBatch::LoadDate() {
    // The Cancel text is set on each load, not in the constructor, so it uses the language strings
    // current when the window opens.
    cmdCancel->setText(m_app.lang(Str::CancelButton));
    const QDate today = m_clock.today();
    // Dates before today cannot be picked; today comes from the injected Clock, not from the
    // system date.
    dtpDueDate->setMinimumDate(today);
    dtpDueDate->setDate(today);
    cmbType->hide();
    dtpDueDate->show();
    dtpDueDate->setFocus();
}

void frmBatch::LoadTaskTypes() {
    cmdCancel->setText(m_app.lang(Str::CancelButton));
    cmbType->clear();
    cmbType->addItems(m_app.db.TaskTypes);
    // With no task types nothing is current, so OK then returns an empty string from currentText.
    cmbType->setCurrentIndex(m_app.db.TaskTypes.isEmpty() ? -1 : 0);
    dtpDueDate->hide();
    cmbType->show();
    cmbType->setFocus();
}

std::optional<QDate> frmBatch::ShowDate() {
    LoadDate();
    // Any result but Accepted, such as Cancel or Escape, gives nullopt.
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return dtpDueDate->date();
}

std::optional<QString> frmBatch::ShowTaskTypes() {
    LoadTaskTypes();
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return cmbType->currentText();
}
