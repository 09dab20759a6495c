// The tree panel of the main window and the list commands.
#include "base/MessageSeam.h"
#include "base/TextFile.h"
#include "localisation/LangIds.h"
#include "model/ListOperations.h"
#include "model/modDatabase.h"
#include "model/modTree.h"
#include "ui/Icons.h"
#include "ui/ListIcons.h"
#include "ui/SaveFailures.h"
#include "ui/main/TaskTableModel.h"
#include "ui/main/frmMain.h"
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QToolButton>
#include <QTreeWidget>

// Mirrors the list tree in m_app.db.Tree as a tree widget. m_nodes maps each list key to its item
// and is rebuilt by FillTree after removals and moves. A selected node shows its list through
// ShowListByKey, and CheckTreeButtons enables the list commands according to the selection and the
// node's place among its siblings. In-place renames, removal, moving and expanding change and save
// the model before the widgets are adjusted. m_filling and MovingList make the tree's signal
// handlers ignore changes this code makes itself. A collapse that hides the selected list moves
// the selection to a visible parent.
void frmMain::FillTree() {
    const QScopedValueRollback filling(m_filling, true);
    m_tree->clear();
    m_nodes.clear();
    for (const QString& key : m_app.db.Tree.preorder()) {
        const ListNode* n = m_app.db.Tree.find(key);
        // Preorder puts each parent before its children, so m_nodes already holds the parent. An
        // empty Parent marks a top-level list.
        QTreeWidgetItem* parent = n->Parent.isEmpty() ? nullptr : m_nodes.value(n->Parent);
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
        item->setText(0, n->Name);
        item->setData(0, Qt::UserRole, key);
        item->setIcon(0, ListIcon(n->Icon));
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        m_nodes.insert(key, item);
        // paintNode looks the item up in m_nodes, so it has to run after the insert.
        paintNode(ListNumberFromKey(key));
    }
    // Expansion is applied in a second pass, once every item exists.
    for (auto it = m_nodes.cbegin(); it != m_nodes.cend(); ++it)
        it.value()->setExpanded(m_app.db.Tree.find(it.key())->Expanded);
}

QString frmMain::SelectedListKey() const {
    const auto items = m_tree->selectedItems();
    // Only the first selected item counts. An empty key means no list is selected.
    return items.isEmpty() ? QString() : items.first()->data(0, Qt::UserRole).toString();
}

// An unknown key does nothing. Under m_filling, onTreeSelectionChanged returns early, so callers
// show the list themselves.
void frmMain::SelectListByKey(const QString& key) {
    if (QTreeWidgetItem* item = m_nodes.value(key)) {
        const QScopedValueRollback filling(m_filling, true);
        m_tree->setCurrentItem(item);
    }
}

void frmMain::SetListButtonsEnabled(bool on) {
    for (const char* tag : {"CHILDLISTPLUS", "ITEMEDIT", "ITEMREMOVE", "TVEXPAND", "TVCOLLAPSE"})
        toolbarButton(tag)->setEnabled(on);
    for (QAction* item : {m_act.EditList, m_act.RemoveList, m_act.AddChildList, m_act.Expand, m_act.Collapse})
        item->setEnabled(on);
    // Add Task comes back on whatever on is.
    SetAddTaskEnabled(true);
}

void frmMain::CheckTreeButtons() {
    // Up and Down start off on every call. For siblings [a,b,c], b gets both, a gets only Down and
    // c gets only Up.
    toolbarButton("ITEMUP")->setEnabled(false);
    toolbarButton("ITEMDOWN")->setEnabled(false);
    m_act.MoveUp->setEnabled(false);
    m_act.MoveDown->setEnabled(false);
    const QString key = SelectedListKey();
    if (key.isEmpty()) {
        SetListButtonsEnabled(false);
        return;
    }
    SetListButtonsEnabled(true);
    const QStringList& siblings = m_app.db.Tree.siblings(key);
    if (!siblings.isEmpty() && siblings.first() != key) {
        toolbarButton("ITEMUP")->setEnabled(true);
        m_act.MoveUp->setEnabled(true);
    }
    if (!siblings.isEmpty() && siblings.last() != key) {
        toolbarButton("ITEMDOWN")->setEnabled(true);
        m_act.MoveDown->setEnabled(true);
    }
}

void frmMain::ShowSelectedList() {
    const QString key = SelectedListKey();
    if (!key.isEmpty()) {
        ShowListByKey(key);
        return;
    }
    // With nothing selected, the rows are emptied and CurrentList becomes 0, so FixTaskButtons
    // turns the task commands off.
    m_model->setRows({});
    m_app.db.CurrentList = 0;
    FixTaskButtons();
}

void frmMain::onTreeSelectionChanged() {
    if (m_filling)
        return;
    const QString key = SelectedListKey();
    if (key.isEmpty())
        return;
    QTreeWidgetItem* item = m_nodes.value(key);
    if (AutoExpandOnClick) {
        item->setExpanded(true);
    } else {
        // Single-branch mode: the selected list opens, the branch selected before closes.
        QSet<QTreeWidgetItem*> keep;
        for (QTreeWidgetItem* up = item; up; up = up->parent())
            keep.insert(up);
        // m_filling makes onTreeCollapsed ignore these closes.
        const QScopedValueRollback filling(m_filling, true);
        for (QTreeWidgetItem* up = m_nodes.value(m_previousSelection); up; up = up->parent())
            if (!keep.contains(up))
                up->setExpanded(false);
        item->setExpanded(true);
    }
    m_previousSelection = key;
    CheckTreeButtons();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ShowListByKey(key);
    FixTaskButtons();
    QApplication::restoreOverrideCursor();
}

void frmMain::onTreeItemChanged(QTreeWidgetItem* item) {
    if (m_filling)
        return;
    // An item whose key is no longer in the tree is ignored.
    ListNode* n = m_app.db.Tree.find(item->data(0, Qt::UserRole).toString());
    if (!n)
        return;
    // A pasted line break becomes a blank at once, as the tree file would store it.
    const QString name = OneLine(item->text(0));
    if (name != item->text(0)) {
        const QScopedValueRollback filling(m_filling, true);
        item->setText(0, name);
    }
    if (name == n->Name)
        return;
    // A blank name beeps and restores the old one; nothing is saved.
    if (IsBlankListName(name)) {
        QApplication::beep();
        const QScopedValueRollback filling(m_filling, true);
        item->setText(0, n->Name);
        return;
    }
    n->Name = name;
    ShowSaveFailure(m_messages, SaveTree(m_app.db));
}

void frmMain::onTreeCollapsed() {
    // Rebuilds in cmdMoveList, and collapses made by this code, do not move the selection.
    if (MovingList || m_filling)
        return;
    // A collapsed parent of the selected list takes the selection (the outermost one when several
    // closed at once), so that the list shown and the commands' target are a node the user sees.
    QTreeWidgetItem* hidden = m_nodes.value(SelectedListKey());
    if (!hidden && m_tree->currentItem())
        hidden = m_tree->currentItem();
    QTreeWidgetItem* visible = hidden;
    // The last collapsed ancestor found while climbing is the outermost. With R > P > L, L
    // selected and both P and R collapsed, R takes the selection.
    for (QTreeWidgetItem* up = hidden ? hidden->parent() : nullptr; up; up = up->parent())
        if (!up->isExpanded())
            visible = up;
    // The selection is also set when the fallback current item is not selected.
    if (visible && (visible != hidden || !visible->isSelected())) {
        // Selected without the selection's own expanding, which would undo the collapse.
        SelectListByKey(visible->data(0, Qt::UserRole).toString());
        m_previousSelection = visible->data(0, Qt::UserRole).toString();
    }
    CheckTreeButtons();
    ShowSelectedList();
}

void frmMain::cmdRemoveList() {
    const QString key = SelectedListKey();
    if (key.isEmpty())
        return;
    const QString text = m_app.lang(HasSubLists(m_app.db, key) ? Str::RemoveListWithChildrenQuestion
                                                               : Str::RemoveListQuestion);
    if (m_messages.ask(MsgIcon::Question, MsgButtons::YesNo, m_app.lang(Str::RemoveListTitle), text) ==
        MsgAnswer::Yes) {
        // The node that takes the selection: the next sibling, else the previous one, else the parent.
        const ListNode* n = m_app.db.Tree.find(key);
        const QStringList& siblings = m_app.db.Tree.siblings(key);
        const qsizetype i = siblings.indexOf(key);
        // For siblings [a,b,c], removing b selects c, removing c selects b, and an only child
        // gives its parent. A top-level only child gives an empty key, so nothing is selected and
        // the rows empty.
        QString next = i + 1 < siblings.size() ? siblings[i + 1] : i > 0 ? siblings[i - 1] : n->Parent;
        // CurrentList is reset when the shown list is the one removed or lies inside it.
        if (m_app.db.CurrentList == ListNumberFromKey(key) ||
            m_app.db.Tree.isInsideSubtree(ListKey(m_app.db.CurrentList), key))
            m_app.db.CurrentList = 0; // its rows are gone with it
        ShowSaveFailure(m_messages, RemoveList(m_app.db, key));
        if (m_app.db.Tree.contains(key))
            next = key; // a file could not be deleted: the list stays
        FillTree();
        SelectListByKey(next);
        CheckTreeButtons();
        ShowSelectedList();
    }
    // The counts are refreshed whether or not the user agreed.
    RefreshCounts();
}

void frmMain::cmdMoveList(bool up) {
    const QString key = SelectedListKey();
    if (key.isEmpty())
        return;
    // MovingList holds while FillTree rebuilds, so onTreeCollapsed does not react. The shown list
    // keeps its rows, since the key is unchanged.
    MovingList = true;
    ShowSaveFailure(m_messages, MoveListUpDown(m_app.db, key, up).Failure);
    FillTree();
    SelectListByKey(key);
    MovingList = false;
    CheckTreeButtons();
}

void frmMain::cmdExpandAll(bool expanded) {
    // The stored state changes first. The items follow under m_filling, and after a collapse
    // onTreeCollapsed runs once to move the selection to a visible node.
    ExpandAllLists(m_app.db, expanded);
    {
        const QScopedValueRollback filling(m_filling, true);
        for (QTreeWidgetItem* item : std::as_const(m_nodes))
            item->setExpanded(expanded);
    }
    if (!expanded)
        onTreeCollapsed();
}

bool frmMain::treeKey(QKeyEvent* k) {
    const auto mods = k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    // Only unknown keys return false, so the tree widget still handles those. Keypad + and -
    // expand and collapse, and F2 renames the current item in place.
    bool handled = true;
    if (k->key() == Qt::Key_Delete)
        runIfEnabled(m_act.RemoveList);
    else if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter))
        runIfEnabled(m_act.EditList);
    else if (k->key() == Qt::Key_Up && mods == Qt::ControlModifier)
        runIfEnabled(m_act.MoveUp);
    else if (k->key() == Qt::Key_Down && mods == Qt::ControlModifier)
        runIfEnabled(m_act.MoveDown);
    else if (k->key() == Qt::Key_Plus && (k->modifiers() & Qt::KeypadModifier))
        runIfEnabled(m_act.Expand);
    else if (k->key() == Qt::Key_Minus && (k->modifiers() & Qt::KeypadModifier))
        runIfEnabled(m_act.Collapse);
    else if (k->key() == Qt::Key_F2 && m_tree->currentItem())
        m_tree->editItem(m_tree->currentItem(), 0);
    else
        handled = false;
    return handled;
}
