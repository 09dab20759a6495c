/*
 * Builds the find window with absolute geometry and searches the tasks of every list in the
 * database. ShowFind calls LoadWindow for texts, remembered sizes and column widths, and leaves
 * the window compact; it optionally applies a preset and searches, then runs the window modally.
 * cmdFind_Click fills FindResultsModel, applies again any sort chosen from a header, and opens or
 * collapses the results through SetResultsOpen, which changes the height limits and calls
 * LayoutControls. LayoutControls records the outer width and, while results are shown, the outer
 * height; SaveOnClose writes them to settings once when done ends the window.
 */
#include "ui/dialogs/frmFindTask.h"
#include "localisation/LangIds.h"
#include "model/TaskRows.h"
#include "settings/WindowSettings.h"
#include "ui/HeaderBand.h"
#include "ui/Icons.h"
#include "ui/InterfaceFont.h"
#include "ui/WindowPlacement.h"
#include "ui/dialogs/FindResultsModel.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

namespace {
constexpr int kButtonWidth = 81;
} // namespace

frmFindTask::frmFindTask(AppState& app, const InterfaceFontChoice& font, const Clock& clock, QWidget* parent)
    : QDialog(parent), m_app(app), m_font(font), m_clock(clock) {
    setObjectName(QStringLiteral("frmFindTask"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    buildControls();
    ApplyInterfaceFont(this, m_font);
    // The designed outer size less the window-system allowance gives a client area of 409-8 = 401
    // by 217-30 = 187 pixels.
    resize(DesignedWidth - NonClientWidth, CompactHeight - NonClientHeight);
}

int frmFindTask::outerWidth() const {
    // Outer sizes add the fixed NonClient constants to the client size; the real frame is not
    // measured.
    return width() + NonClientWidth;
}
int frmFindTask::outerHeight() const {
    return height() + NonClientHeight;
}

void frmFindTask::buildControls() {
    // Header band: picture, title with its shadow, separator line.
    // Placed by LayoutControls, a little tighter than a laid-out band.
    m_header = new HeaderBand(this, {}, 0);
    m_header->setFixedHeight(48);
    m_header->setPicture(CommandIcon(QStringLiteral("TASKFIND")));
    m_headerLine = new QFrame(this);
    m_headerLine->setFrameShape(QFrame::HLine);
    m_headerLine->setFrameShadow(QFrame::Sunken);

    txtFind = new QLineEdit(this);
    txtFind->setObjectName(QStringLiteral("txtFind"));
    // The filter selects the whole text whenever the box gets focus; see eventFilter.
    txtFind->installEventFilter(this);
    chkOnlyUndone = new QCheckBox(this);
    chkOnlyUndone->setObjectName(QStringLiteral("chkOnlyUndone"));
    chkOnlyDone = new QCheckBox(this);
    chkOnlyDone->setObjectName(QStringLiteral("chkOnlyDone"));
    chkWithDueDate = new QCheckBox(this);
    chkWithDueDate->setObjectName(QStringLiteral("chkWithDueDate"));
    cmbCondition = new QComboBox(this);
    cmbCondition->setObjectName(QStringLiteral("cmbCondition"));
    // The condition and the date stay disabled until chkWithDueDate is ticked; its toggled handler
    // below enables them.
    cmbCondition->setEnabled(false);
    dtpDate = new QDateEdit(this);
    dtpDate->setObjectName(QStringLiteral("dtpDate"));
    dtpDate->setCalendarPopup(true);
    dtpDate->setDisplayFormat(ShortDateFormat(QLocale()));
    dtpDate->setEnabled(false);

    m_buttonLine = new QFrame(this);
    m_buttonLine->setFrameShape(QFrame::HLine);
    m_buttonLine->setFrameShadow(QFrame::Sunken);
    lblNothingFound = new QLabel(this);
    lblNothingFound->setObjectName(QStringLiteral("lblNothingFound"));
    lblNothingFound->hide();
    cmdFind = new QPushButton(this);
    cmdFind->setObjectName(QStringLiteral("cmdFind"));
    cmdFind->setDefault(true);
    cmdClose = new QPushButton(this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // Only Find is the default button, so Enter in the text box searches.
    cmdClose->setAutoDefault(false);

    m_results = new FindResultsModel(this);
    lvResults = new QTreeView(this);
    lvResults->setObjectName(QStringLiteral("lvResults"));
    lvResults->setModel(m_results);
    lvResults->setRootIsDecorated(false);
    lvResults->setItemsExpandable(false);
    lvResults->setUniformRowHeights(true);
    lvResults->setAllColumnsShowFocus(true);
    lvResults->setSelectionMode(QAbstractItemView::SingleSelection);
    lvResults->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvResults->header()->setSectionsClickable(true);
    lvResults->header()->setSectionsMovable(false);
    lvResults->header()->setStretchLastSection(true);
    // The first column's starting width; LoadWindow replaces it with a saved width when there is
    // one.
    lvResults->setColumnWidth(0, 240);

    // The two done-state boxes exclude each other: ticking one unticks and disables the other, and
    // unticking it enables the other again.
    connect(chkOnlyUndone, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            chkOnlyDone->setChecked(false);
        chkOnlyDone->setEnabled(!on);
    });
    connect(chkOnlyDone, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            chkOnlyUndone->setChecked(false);
        chkOnlyUndone->setEnabled(!on);
    });
    connect(chkWithDueDate, &QCheckBox::toggled, this, [this](bool on) {
        cmbCondition->setEnabled(on);
        dtpDate->setEnabled(on);
    });
    connect(cmdFind, &QPushButton::clicked, this, &frmFindTask::cmdFind_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmFindTask::reject);
    connect(lvResults->header(), &QHeaderView::sectionClicked, this, &frmFindTask::onHeaderClicked);
    connect(lvResults, &QTreeView::clicked, this, &frmFindTask::onResultClicked);
    // The filter turns Enter on a result into showing that task.
    lvResults->installEventFilter(this);
}

void frmFindTask::LoadWindow() {
    const LangStrings& L = m_app.lang;
    const FindWindowSizes sizes = LoadFindWindowSizes(m_app.settings);
    // The window opens compact, with its height fixed at CompactHeight; the remembered height is
    // used only once a search opens the results.
    SetResultsOpen(false);
    // The width first, so that a window put back at the screen's edge is kept inside with it.
    m_rememberedWidth = sizes.Width > DesignedWidth ? sizes.Width : DesignedWidth;
    // Widths below DesignedWidth are raised to it: a saved 300 becomes 409 outer, which is 401
    // client.
    resize(m_rememberedWidth - NonClientWidth, height());
    RestoreWindowPlacement(m_app.settings, this);

    m_header->setTitle(L(Str::FindTitle));
    chkOnlyUndone->setText(L(Str::FindOnlyUndone));
    chkOnlyDone->setText(L(Str::FindOnlyDone));
    chkWithDueDate->setText(L(Str::FindWithDueDate));
    cmdFind->setText(L(Str::FindButton));
    cmdClose->setText(L(Str::CloseButton));
    lblNothingFound->setText(L(Str::NothingFound));
    // The boxes have no label of their own: a screen reader says these names instead.
    txtFind->setAccessibleName(L(Str::FindTextName));
    cmbCondition->setAccessibleName(L(Str::FindConditionName));
    dtpDate->setAccessibleName(L(Str::FindDateName));
    cmbCondition->clear();
    cmbCondition->addItems({L(Str::FindDueOn), L(Str::FindDueAfter), L(Str::FindDueBefore)});
    cmbCondition->setCurrentIndex(int(DateCondition::On));
    // The two column captions come from the language pack, looked up by window name, control name
    // and column numbers 1 and 2.
    m_results->setHeaders(OtherWindowCaption(m_app.pack, objectName(), lvResults->objectName(), 1),
                          OtherWindowCaption(m_app.pack, objectName(), lvResults->objectName(), 2));

    // Heights below OpenHeight are raised to it; the value waits in m_rememberedHeight until
    // results are opened.
    m_rememberedHeight = sizes.Height > OpenHeight ? sizes.Height : OpenHeight;
    // Only columns with a saved width change; the others keep their current width.
    for (int c = 0; c < 2; ++c)
        if (const std::optional<int> width = sizes.ColumnPixels[size_t(c)])
            lvResults->setColumnWidth(c, *width);

    // Each load empties the results and puts the date back to today.
    m_results->setResults({});
    dtpDate->setDate(m_clock.today());
    txtFind->setFocus();
}

void frmFindTask::ApplyPreset(const FindCriteria& c) {
    txtFind->setText(c.Text);
    chkOnlyUndone->setChecked(c.OnlyUndone);
    // A preset asking for both only-undone and only-done keeps only-undone, as the exclusive boxes
    // would.
    chkOnlyDone->setChecked(c.OnlyDone && !c.OnlyUndone);
    chkWithDueDate->setChecked(c.WithDueDate);
    cmbCondition->setCurrentIndex(int(c.Condition));
    // An invalid preset date leaves the today set by LoadWindow.
    if (c.Date.isValid())
        dtpDate->setDate(c.Date);
}

void frmFindTask::ShowFind(const std::optional<FindCriteria>& preset) {
    LoadWindow();
    if (preset) {
        ApplyPreset(*preset);
        // The search runs before exec, so the window opens with its results already shown.
        cmdFind_Click();
    }
    exec();
}

FindCriteria frmFindTask::criteria() const {
    FindCriteria c;
    c.Text = txtFind->text();
    c.OnlyUndone = chkOnlyUndone->isChecked();
    c.OnlyDone = chkOnlyDone->isChecked();
    c.WithDueDate = chkWithDueDate->isChecked();
    // qBound keeps the index within 0..2, so an empty combo box (index -1) becomes condition 0.
    c.Condition = DateCondition(qBound(0, cmbCondition->currentIndex(), 2));
    c.Date = dtpDate->date();
    return c;
}

void frmFindTask::cmdFind_Click() {
    const Database& db = m_app.db;
    // An empty tree shows "nothing found" without searching, and leaves the previous results and
    // the window height as they were.
    if (db.Tree.isEmpty()) {
        lblNothingFound->show();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::vector<FoundTask> found = FindTasks(db, criteria(), m_clock.today());
    std::vector<FindResultsModel::Row> rows;
    rows.reserve(found.size());
    // A list name is looked up only when a row's list number differs from the previous row's
    // (starting from 0), so consecutive rows of one list share one QString.
    int namedList = 0;
    QString listName; // one shared text for the rows of a list
    for (const FoundTask& f : found) {
        if (f.ListNumber != namedList) {
            namedList = f.ListNumber;
            listName = GetListName(db, f.ListNumber);
        }
        // TaskNumber counts from 1: task 1 is element 0 of its list.
        rows.push_back({f, db.list(f.ListNumber)[size_t(f.TaskNumber - 1)].Text, listName});
    }
    m_results->setResults(std::move(rows));
    // A sort chosen earlier from a header is kept across searches; with m_sortColumn at -1 the
    // rows stay in search order.
    if (m_sortColumn >= 0)
        m_results->sort(m_sortColumn, m_sortAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
    QApplication::restoreOverrideCursor();
    // The text is selected so that typing the next search replaces it.
    txtFind->selectAll();
    SetResultsOpen(!found.empty());
    lblNothingFound->setVisible(found.empty());
    txtFind->setFocus();
}

std::vector<FoundTask> frmFindTask::shownResults() const {
    std::vector<FoundTask> out;
    // Rows are read through the model, so they come in the order on screen, after any sort.
    for (int i = 0; i < m_results->rowCount(); ++i)
        out.push_back(m_results->found(i));
    return out;
}

void frmFindTask::SetResultsOpen(bool open) {
    m_resultsShown = open;
    setMinimumWidth(MinimumWidth - NonClientWidth);
    // Taken before the limits change, which may resize the window on their own.
    const int target = (open ? m_rememberedHeight : CompactHeight) - NonClientHeight;
    if (open) {
        // Open: no upper limit, and a client height of at least 386-30 = 356; closed: the height
        // is fixed at 187.
        setMaximumHeight(QWIDGETSIZE_MAX);
        setMinimumHeight(OpenHeight - NonClientHeight);
    } else {
        setMinimumHeight(CompactHeight - NonClientHeight);
        setMaximumHeight(CompactHeight - NonClientHeight);
    }
    resize(width(), target);
    lvResults->setEnabled(open);
    lvResults->setVisible(open);
    LayoutControls();
}

void frmFindTask::LayoutControls() {
    // Everything is placed in outer pixels from fixed offsets. At W 409, Close sits at x 312, Find
    // at 409-97-10-81 = 221 and the "nothing found" label is 201 wide; at H 386 the results are
    // 386-237 = 149 high.
    const int W = outerWidth(), H = outerHeight();
    m_header->setGeometry(0, 0, W + 1, 48);
    m_header->placeLabels(QPoint(8, 8), QPoint(50, 8), W - 60);
    m_headerLine->setGeometry(0, 48, W, 2);
    txtFind->setGeometry(10, 58, W - 28, 24);
    chkOnlyUndone->setGeometry(10, 88, 185, 22);
    // The width never drops below 80, even in a narrow window.
    chkOnlyDone->setGeometry(200, 88, std::max(W - 218, 80), 22);
    chkWithDueDate->setGeometry(10, 116, 150, 24);
    cmbCondition->setGeometry(165, 116, 90, 24);
    dtpDate->setGeometry(262, 116, 125, 24);
    m_buttonLine->setGeometry(5, 148, W - 15, 2);
    cmdClose->setGeometry(W - 97, 156, kButtonWidth, 25);
    cmdFind->setGeometry(W - 97 - 10 - kButtonWidth, 156, kButtonWidth, 25);
    lblNothingFound->setGeometry(10, 156, std::max(cmdFind->x() - 20, 0), 25);
    // Each layout records the width. The height is recorded only while results are shown, so the
    // compact height never replaces the remembered open height.
    m_rememberedWidth = W;
    if (m_resultsShown) {
        lvResults->setGeometry(6, 190, W - 20, H - 237);
        m_rememberedHeight = H;
    }
}

void frmFindTask::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    // A resize by the user lays the controls out again and so also updates the remembered size.
    LayoutControls();
}

void frmFindTask::onHeaderClicked(int section) {
    // Clicking the sorted column flips its order; clicking another column sorts by it in the
    // present direction, which is not reset.
    if (section == m_sortColumn)
        m_sortAscending = !m_sortAscending;
    else
        m_sortColumn = section;
    const Qt::SortOrder order = m_sortAscending ? Qt::AscendingOrder : Qt::DescendingOrder;
    lvResults->header()->setSortIndicatorShown(true);
    lvResults->header()->setSortIndicator(m_sortColumn, order);
    m_results->sort(m_sortColumn, order);
}

void frmFindTask::onResultClicked(const QModelIndex& index) {
    // An invalid index, such as Enter with no current row, or an unset ShowFoundTask does nothing.
    if (index.isValid() && ShowFoundTask) {
        const FoundTask f = m_results->found(index.row());
        ShowFoundTask(f.ListNumber, f.TaskNumber);
    }
}

void frmFindTask::SaveOnClose() {
    // The settings are written only once for each window, even if done runs again.
    if (m_saved)
        return;
    m_saved = true;
    SaveWindowPlacement(m_app.settings, this, true);
    SaveFindWindowSizes(
        m_app.settings,
        {m_rememberedWidth, m_rememberedHeight, {lvResults->columnWidth(0), lvResults->columnWidth(1)}});
}

void frmFindTask::done(int result) {
    // done runs for OK, Close, Escape and the title bar's close, so every way out saves the sizes.
    SaveOnClose();
    QDialog::done(result);
}

bool frmFindTask::eventFilter(QObject* watched, QEvent* e) {
    if (watched == txtFind && e->type() == QEvent::FocusIn)
        // After the click that brought the focus has placed the caret.
        QTimer::singleShot(0, txtFind, [box = txtFind] { box->selectAll(); });
    if (watched == lvResults && e->type() == QEvent::KeyPress) {
        // Enter on a result shows it, as a click does, rather than searching again.
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            onResultClicked(lvResults->currentIndex());
            // Returning true keeps the key from both the view and the dialog.
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}
