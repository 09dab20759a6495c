// Find: the find window opened from its command or, with a preset search, from the three counts,
// and the showing of a found task in the main window.
#include "model/modDatabase.h"
#include "ui/dialogs/frmFindTask.h"
#include "ui/main/TaskTableModel.h"
#include "ui/main/frmMain.h"
#include <QAction>
#include <QLabel>
#include <QMouseEvent>
#include <QTreeView>

namespace {
// A click on a label: the button released over it.
class ClickFilter : public QObject {
public:
    ClickFilter(QObject* parent, std::function<void()> onClick)
        : QObject(parent), m_onClick(std::move(onClick)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonRelease) {
            const auto* me = static_cast<QMouseEvent*>(e);
            auto* w = qobject_cast<QWidget*>(watched);
            if (me->button() == Qt::LeftButton && w && w->rect().contains(me->position().toPoint()))
                m_onClick();
        }
        return QObject::eventFilter(watched, e);
    }

private:
    std::function<void()> m_onClick;
};
} // namespace

void frmMain::connectFindAndExport() {
    connect(m_act.FindTask, &QAction::triggered, this, [this] { cmdFindTask(); });
    connect(m_act.ExportCurrent, &QAction::triggered, this, [this] { ExportOrPrint(false); });
    connect(m_act.ImportICalendar, &QAction::triggered, this, [this] { ImportICalendar(); });
    connect(m_act.Print, &QAction::triggered, this, [this] { ExportOrPrint(true); });
    const FindPreset presets[3] = {FindPreset::Today, FindPreset::Total, FindPreset::Done};
    for (int i = 0; i < 3; ++i)
        m_counts[i]->installEventFilter(
            new ClickFilter(m_counts[i], [this, p = presets[i]] { cmdFindTask(p); }));
}

void frmMain::cmdFindTask(std::optional<FindPreset> preset) {
    RunModal([this, preset] {
        frmFindTask find(m_app, m_windows.Font, m_clock, this);
        find.ShowFoundTask = [this](int list, int task) { ShowFoundTask(list, task); };
        std::optional<FindCriteria> criteria;
        if (preset)
            criteria = PresetCriteria(*preset, m_clock.today());
        find.ShowFind(criteria);
    });
    FixTaskButtons();
}

void frmMain::ShowFoundTask(int listNumber, int taskNumber) {
    if (!m_app.db.findList(listNumber))
        return;
    ShowTaskList(listNumber, SelectionMode::FirstRow);
    // Selects only the task's row, scrolls to it and shows its notes in the enabled notes box.
    ShowOnlyTask(taskNumber);
    m_tasks->viewport()->update();
    const QString key = ListKey(listNumber);
    SelectListByKey(key);
    m_previousSelection = key;
    CheckTreeButtons();
}
