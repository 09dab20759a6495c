// The main window's commands that open the list editor, the batch window and the task types manager.
#include "model/ListOperations.h"
#include "ui/ListIcons.h"
#include "ui/dialogs/frmAddEditList.h"
#include "ui/dialogs/frmBatch.h"
#include "ui/dialogs/frmManageType.h"
#include "ui/main/TaskTableModel.h"
#include "ui/main/frmMain.h"
#include <QAction>
#include <QScopedValueRollback>
#include <QTreeWidget>

void frmMain::connectEditingCommands() {
    connect(m_act.AddRootList, &QAction::triggered, this, [this] { cmdAddList(true); });
    connect(m_act.AddChildList, &QAction::triggered, this, [this] { cmdAddList(false); });
    connect(m_act.EditList, &QAction::triggered, this, &frmMain::cmdEditList);
    connect(m_act.DueDate, &QAction::triggered, this, &frmMain::cmdBatchDueDate);
    connect(m_act.TaskType, &QAction::triggered, this, &frmMain::cmdBatchTaskType);
    connect(m_act.ManageTaskTypes, &QAction::triggered, this, &frmMain::cmdManageTaskTypes);
}

void frmMain::cmdAddList(bool root) {
    const QString selected = SelectedListKey();
    if (!root && selected.isEmpty())
        return;
    bool added = false;
    RunModal([&] {
        frmAddEditList editor(m_app, m_windows.Font, m_windows.Editors, m_messages, this);
        added = editor.ShowAdd(root, selected);
    });
    // The new list is not selected: the list shown stays.
    if (added) {
        FillTree();
        SelectListByKey(selected);
    }
    // With nothing selected (an empty tree, typically), the first list becomes the shown one. Its tasks
    // are shown whatever its number, so that the view never stays empty over a list that has tasks.
    if (root && selected.isEmpty() && m_app.db.HighestListNumber > 0 && !m_app.db.Tree.roots().isEmpty()) {
        const QString first = m_app.db.Tree.roots().first();
        SelectListByKey(first);
        m_previousSelection = first;
        ShowTaskList(ListNumberFromKey(first), SelectionMode::FirstRow);
    }
    CheckTreeButtons();
    FixTaskButtons();
}

void frmMain::cmdEditList() {
    const QString key = SelectedListKey();
    if (key.isEmpty())
        return;
    bool changed = false;
    RunModal([&] {
        frmAddEditList editor(m_app, m_windows.Font, m_windows.Editors, m_messages, this);
        changed = editor.ShowEdit(key);
    });
    const ListNode* n = m_app.db.Tree.find(key);
    QTreeWidgetItem* item = m_nodes.value(key);
    if (changed && n && item) {
        const QScopedValueRollback filling(m_filling, true);
        item->setText(0, n->Name);
        item->setIcon(0, ListIcon(n->Icon));
    }
}

void frmMain::SetSelectedTasks(const BatchChange& change) {
    if (m_model->rowCount() == 0)
        return;
    ApplyChange(SetTasks(m_app.db, m_app.db.CurrentList, selectedTaskNumbers(), change));
}

void frmMain::cmdBatchDueDate() {
    std::optional<QDate> date;
    RunModal([&] { date = frmBatch(m_app, m_windows.Font, m_clock, this).ShowDate(); });
    if (date)
        SetSelectedTasks(BatchChange::dueDate(*date));
}

void frmMain::cmdBatchTaskType() {
    std::optional<QString> type;
    RunModal([&] { type = frmBatch(m_app, m_windows.Font, m_clock, this).ShowTaskTypes(); });
    if (type)
        SetSelectedTasks(BatchChange::type(*type));
}

void frmMain::cmdManageTaskTypes() {
    RunModal([this] { frmManageType(m_app, m_windows.Font, m_messages, this).ShowModal(); });
}
