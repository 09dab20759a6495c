/*
 * Edits or adds a list. The constructor builds a name box and a picture picker under a header
 * band. LoadForAdd or LoadForEdit checks the tree, sets the mode and key and fills the controls,
 * and ShowAdd/ShowEdit run the window modally only after a load succeeds. accept checks the name,
 * checks again that the list (or the new child's parent) is still in the tree, and saves through
 * EditList or AddList, passing the result to ShowSaveFailure. After an add, the chosen picture is
 * remembered separately for root and child lists.
 */
#include "ui/dialogs/frmAddEditList.h"
#include "localisation/LangIds.h"
#include "model/ListOperations.h"
#include "ui/EntryLimits.h"
#include "ui/HeaderBand.h"
#include "ui/Icons.h"
#include "ui/InterfaceFont.h"
#include "ui/ListIcons.h"
#include "ui/SaveFailures.h"
#include "ui/dialogs/DialogParts.h"
#include "ui/dialogs/ListIconPicker.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmAddEditList::frmAddEditList(AppState& app, const InterfaceFontChoice& font, EditorMemory& memory,
                               MessageSeam& messages, QWidget* parent)
    : QDialog(parent), m_app(app), m_font(font), m_memory(memory), m_messages(messages) {
    QVBoxLayout* outer = SetUpHeaderDialog(this, QStringLiteral("frmAddEditList"), 340, 8, 10, m_header);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(12, 0, 12, 0);
    body->setSpacing(6);
    outer->addLayout(body);
    auto* nameRow = new QHBoxLayout;
    lblName = new QLabel(this);
    lblName->setObjectName(QStringLiteral("lblName"));
    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    LimitEntry(txtName, 30);
    SelectAllOnFocus(txtName);
    lblName->setBuddy(txtName);
    nameRow->addWidget(lblName);
    nameRow->addWidget(txtName, 1);
    body->addLayout(nameRow);
    m_picker = new ListIconPicker(ListIconCount, this);
    body->addWidget(m_picker, 0, Qt::AlignHCenter);

    const auto buttons =
        AddButtonRow(this, outer, 12, {QStringLiteral("cmdOK"), QStringLiteral("cmdCancel")});
    cmdOK = buttons[0];
    cmdCancel = buttons[1];
    // Only OK's text is set here; Cancel's comes from the language strings in LoadWindow.
    cmdOK->setText(QStringLiteral("OK"));

    // Any pick, even of the picture already shown, makes an edit store the chosen picture. choose
    // called from the load functions does not emit picked, so it leaves this flag unset.
    connect(m_picker, &ListIconPicker::picked, this, [this] { m_iconPicked = true; });
    connect(cmdOK, &QPushButton::clicked, this, &frmAddEditList::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAddEditList::reject);
    ApplyInterfaceFont(this, m_font);
}

void frmAddEditList::LoadWindow(const QString& title, const QString& picture) {
    // The texts are set on each load, in the language current at that time.
    lblName->setText(m_app.lang(Str::ListNameLabel) + QLatin1Char(':'));
    cmdCancel->setText(m_app.lang(Str::CancelButton));
    m_picker->setScreenReaderTexts(m_app.lang(Str::ListPictureName), m_app.lang(Str::ListPictureDescription));
    m_header->setTitle(title);
    m_header->setPicture(CommandIcon(picture));
    txtName->setFocus();
}

bool frmAddEditList::LoadForAdd(bool lbRoot, const QString& selectedKey) {
    // A root list needs no selected list. A child list needs its parent to be in the tree, or
    // false is returned and nothing is shown.
    if (!lbRoot && !m_app.db.Tree.contains(selectedKey))
        return false;
    m_mode = lbRoot ? Mode::AddRoot : Mode::AddChild;
    m_key = lbRoot ? QString() : selectedKey;
    LoadWindow(m_app.lang(Str::AddListTitle),
               lbRoot ? QStringLiteral("ROOTLISTPLUS") : QStringLiteral("CHILDLISTPLUS"));
    txtName->setText(QStringLiteral("New List"));
    // If the remembered index is out of range, choose ignores it and nothing is chosen; accept
    // then counts that as picture 0.
    m_picker->choose(lbRoot ? m_memory.LastRootListIcon : m_memory.LastChildListIcon);
    return true;
}

bool frmAddEditList::LoadForEdit(const QString& key) {
    const ListNode* n = m_app.db.Tree.find(key);
    if (!n)
        return false;
    m_mode = Mode::Edit;
    m_key = key;
    m_storedIcon = n->Icon;
    LoadWindow(m_app.lang(Str::EditListTitle), QStringLiteral("ITEMEDIT"));
    txtName->setText(n->Name);
    // A number without a picture shows the first one, as the tree does; it is kept unless the user
    // picks another.
    m_picker->choose(n->Icon >= 1 && n->Icon <= ListIconCount ? n->Icon - 1 : 0);
    return true;
}

bool frmAddEditList::ShowAdd(bool lbRoot, const QString& selectedKey) {
    // The && means exec runs only when the load succeeded.
    return LoadForAdd(lbRoot, selectedKey) && exec() == QDialog::Accepted;
}

bool frmAddEditList::ShowEdit(const QString& key) {
    return LoadForEdit(key) && exec() == QDialog::Accepted;
}

void frmAddEditList::accept() {
    const QString name = txtName->text();
    // On a blank name a warning is shown and the window stays open with the name box focused.
    if (IsBlankListName(name)) {
        m_messages.ask(MsgIcon::Warning, MsgButtons::Ok, AppTitle, m_app.lang(Str::ListNameMissing));
        txtName->setFocus();
        return;
    }
    // No choice counts as the first picture.
    const int chosen = std::max(m_picker->chosen(), 0);
    if (m_mode == Mode::Edit) {
        // Examples: an untouched stored Icon of 0 saves 0, and a picked index of 4 saves 5.
        const qint16 icon = m_iconPicked ? qint16(chosen + 1) : m_storedIcon;
        // If the list is gone by now, the window closes as rejected and ShowEdit returns false.
        if (!m_app.db.Tree.contains(m_key)) {
            reject();
            return;
        }
        ShowSaveFailure(m_messages, EditList(m_app.db, m_key, name, icon));
    } else {
        // The parent may not have survived; the new list then has nowhere to go.
        if (m_mode == Mode::AddChild && !m_app.db.Tree.contains(m_key)) {
            reject();
            return;
        }
        // Icon numbers start at 1. The result carries the new key and any save failure.
        const Saved<QString> added = AddList(m_app.db, name, qint16(chosen + 1), m_key);
        ShowSaveFailure(m_messages, added.Failure);
        // The key is read back through addedKey(). The chosen index is then remembered for the
        // next add of the same kind.
        m_addedKey = added.Value;
        (m_mode == Mode::AddRoot ? m_memory.LastRootListIcon : m_memory.LastChildListIcon) = chosen;
    }
    QDialog::accept();
}
