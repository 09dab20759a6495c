#pragma once
// The find window: searches the tasks of all lists by text, done state and due date, and shows a
// found task in the main window while it stays open.
#include "base/Clock.h"
#include "model/AppState.h"
#include "model/TaskSearch.h"
#include "ui/WindowState.h"
#include <QDialog>
#include <functional>
#include <optional>

    class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QModelIndex;
class QTreeView;
class FindResultsModel;

class frmFindTask : public QDialog {
    Q_OBJECT
public:
    frmFindTask(AppState& app, const InterfaceFontChoice& font, const Clock& clock, QWidget* parent);

    // Loads the window; with a preset, sets the fields from it and runs its search; then shows the
    // window modally.
    void ShowFind(const std::optional<FindCriteria>& preset = std::nullopt);
    // What ShowFind does before the window is shown.
    void LoadWindow();
    void ApplyPreset(const FindCriteria& preset);
    // The Find button.
    void cmdFind_Click();

    // Shows a found task in the main window (list number, task number).
    std::function<void(int, int)> ShowFoundTask;

    // What the window remembers of its size, in outer pixels.
    int rememberedWidth() const { return m_rememberedWidth; }
    int rememberedHeight() const { return m_rememberedHeight; }
    bool resultsShown() const { return m_resultsShown; }
    int outerWidth() const;
    int outerHeight() const;
    // The results in their present order: list number and task number of each row.
    std::vector<FoundTask> shownResults() const;

    // What the window system adds around the client area in the measures the layout rules use.
    static constexpr int NonClientWidth = 8;
    static constexpr int NonClientHeight = 30;
    static constexpr int DesignedWidth = 409;
    static constexpr int MinimumWidth = 405;
    static constexpr int CompactHeight = 217;
    static constexpr int OpenHeight = 386;

public slots:
    void done(int result) override;

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildControls();
    void LayoutControls();
    void SetResultsOpen(bool open);
    void SaveOnClose();
    void onHeaderClicked(int section);
    void onResultClicked(const QModelIndex& index);
    FindCriteria criteria() const;

    AppState& m_app;
    const InterfaceFontChoice& m_font;
    const Clock& m_clock;

    bool m_resultsShown = false;
    bool m_saved = false;
    int m_rememberedWidth = DesignedWidth;
    int m_rememberedHeight = OpenHeight;
    int m_sortColumn = -1; // none until a header is clicked: the rows stay in search order
    bool m_sortAscending = true;

    class HeaderBand* m_header = nullptr;
    QFrame* m_headerLine = nullptr;
    QFrame* m_buttonLine = nullptr;
    QLineEdit* txtFind = nullptr;
    QCheckBox* chkOnlyUndone = nullptr;
    QCheckBox* chkOnlyDone = nullptr;
    QCheckBox* chkWithDueDate = nullptr;
    QComboBox* cmbCondition = nullptr;
    QDateEdit* dtpDate = nullptr;
    QPushButton* cmdFind = nullptr;
    QPushButton* cmdClose = nullptr;
    QLabel* lblNothingFound = nullptr;
    QTreeView* lvResults = nullptr;
    FindResultsModel* m_results = nullptr;
};
