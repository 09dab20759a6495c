/*
 * Lists the database's task types, with a text box and Add, Change, Remove and Close buttons. Each
 * edit goes through the type functions on m_app.db; Changed then saves the types, reports any save
 * failure through the MessageSeam, refills the list and updates the buttons. ShowModal runs the
 * window and returns whether any edit was made while it was open, whether or not it could be
 * saved. Change and Remove act on the selected row, passed as a number counted from 1.
 */
#include "ui/dialogs/frmManageType.h"
#include "localisation/LangIds.h"
#include "model/modTaskTypes.h"
#include "ui/EntryLimits.h"
#include "ui/HeaderBand.h"
#include "ui/Icons.h"
#include "ui/InterfaceFont.h"
#include "ui/SaveFailures.h"
#include "ui/dialogs/DialogParts.h"
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

frmManageType::frmManageType(AppState& app, const InterfaceFontChoice& font, MessageSeam& messages,
                             QWidget* parent)
    : QDialog(parent), m_app(app), m_font(font), m_messages(messages) {
    QVBoxLayout* outer = SetUpHeaderDialog(this, QStringLiteral("frmManageType"), 360, 8, 10, m_header);

    auto* grid = new QGridLayout;
    grid->setContentsMargins(12, 0, 12, 0);
    outer->addLayout(grid);
    txtType = new QLineEdit(this);
    txtType->setObjectName(QStringLiteral("txtType"));
    LimitEntry(txtType);
    SelectAllOnFocus(txtType);
    grid->addWidget(txtType, 0, 0);
    cmdAddType = new QPushButton(this);
    cmdAddType->setObjectName(QStringLiteral("cmdAddType"));
    cmdAddType->setDefault(true);
    grid->addWidget(cmdAddType, 0, 1);
    lstTypes = new QListWidget(this);
    lstTypes->setObjectName(QStringLiteral("lstTypes"));
    lstTypes->setSelectionMode(QAbstractItemView::SingleSelection);
    lstTypes->setMinimumHeight(150);
    // The list spans rows 1 to 4, beside the Change, Remove, stretch and Close rows.
    grid->addWidget(lstTypes, 1, 0, 4, 1);
    cmdChangeType = new QPushButton(this);
    cmdChangeType->setObjectName(QStringLiteral("cmdChangeType"));
    cmdChangeType->setAutoDefault(false);
    grid->addWidget(cmdChangeType, 1, 1);
    cmdRemoveType = new QPushButton(this);
    cmdRemoveType->setObjectName(QStringLiteral("cmdRemoveType"));
    cmdRemoveType->setAutoDefault(false);
    grid->addWidget(cmdRemoveType, 2, 1);
    // Row 3 takes the spare height, which pushes Close to the bottom.
    grid->setRowStretch(3, 1);
    cmdClose = new QPushButton(this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAutoDefault(false);
    grid->addWidget(cmdClose, 4, 1, Qt::AlignBottom);
    grid->setColumnStretch(0, 1);

    const LangStrings& L = m_app.lang;
    m_header->setTitle(L(Str::TaskTypesTitle));
    m_header->setPicture(CommandIcon(QStringLiteral("MANAGE")));
    cmdAddType->setText(L(Str::AddTypeButton));
    cmdChangeType->setText(L(Str::ChangeTypeButton));
    cmdRemoveType->setText(L(Str::RemoveTypeButton));
    cmdClose->setText(L(Str::CloseButton));

    connect(cmdAddType, &QPushButton::clicked, this, &frmManageType::AddType);
    connect(cmdChangeType, &QPushButton::clicked, this, &frmManageType::ChangeType);
    connect(cmdRemoveType, &QPushButton::clicked, this, &frmManageType::RemoveType);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(lstTypes, &QListWidget::itemSelectionChanged, this, &frmManageType::FixButtons);

    // The buttons match the selection from the start, before the user clicks anything.
    FillList();
    FixButtons();
    txtType->setFocus();
    ApplyInterfaceFont(this, m_font);
}

bool frmManageType::ShowModal() {
    exec();
    return m_changed;
}

int frmManageType::SelectedRow() const {
    const QList<QListWidgetItem*> selected = lstTypes->selectedItems();
    // -1 when nothing is selected; with single selection the first selected item is the only one.
    return selected.isEmpty() ? -1 : lstTypes->row(selected.first());
}

void frmManageType::FillList() {
    const QStringList& types = m_app.db.TaskTypes;
    // The row to select again is worked out before clear() drops the selection, from the old row
    // and the new number of types.
    const int row = TypeSelectionAfterRefill(SelectedRow(), int(types.size()));
    lstTypes->clear();
    lstTypes->addItems(types);
    // A negative row leaves nothing selected, so FixButtons then disables Change and Remove.
    if (row >= 0)
        lstTypes->setCurrentRow(row);
}

void frmManageType::FixButtons() {
    const bool selected = SelectedRow() >= 0;
    cmdChangeType->setEnabled(selected);
    cmdRemoveType->setEnabled(selected);
}

void frmManageType::Changed() {
    // Set before saving, so ShowModal reports a change even when the save fails.
    m_changed = true;
    ShowSaveFailure(m_messages, SaveTaskTypes(m_app.db));
    FillList();
    FixButtons();
}

void frmManageType::AddType() {
    // The text is passed as typed; the box is emptied whatever AddTaskType did with it.
    AddTaskType(m_app.db, txtType->text());
    txtType->clear();
    Changed();
    txtType->setFocus();
}

void frmManageType::ChangeType() {
    const int row = SelectedRow();
    if (row < 0)
        return;
    // List rows count from 0 and the type functions count from 1: row 0 is type 1.
    ChangeTaskType(m_app.db, row + 1, txtType->text());
    txtType->clear();
    txtType->setFocus();
    Changed();
}

void frmManageType::RemoveType() {
    const int row = SelectedRow();
    if (row < 0)
        return;
    // Same numbering as ChangeType; the text box is left as it is.
    RemoveTaskType(m_app.db, row + 1);
    Changed();
}
