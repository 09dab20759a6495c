#pragma once
// The rows of the task view, as the core computed them, for the view to draw.
#include "model/TaskRows.h"
#include <QAbstractTableModel>
#include <QColor>
#include <QFont>

class TaskTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setRows(std::vector<TaskRow> rows);
    const std::vector<TaskRow>& rows() const { return m_rows; }
    // Replaces one row's looks in place (a tick that does not re-sort).
    void updateRow(int row, const TaskRow& data);
    // Replaces one row and moves it to position `to` (counted without it); selection and current
    // row follow it.
    void placeRow(int from, int to, const TaskRow& data);
    void setHeaders(const QStringList& headers);
    void setViewColors(const QColor& text, const QColor& grey);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    // A copy as far as the view is concerned: the main window moves the tasks itself.
    Qt::DropActions supportedDragActions() const override { return Qt::CopyAction; }

signals:
    // Only the user's own tick or untick reaches this; rows the program builds never do.
    void checkToggled(int row, bool checked);

private:
    QVariant colorOf(const CellStyle& style) const;
    std::vector<TaskRow> m_rows;
    QStringList m_headers{QString(), QString(), QString(), QString()};
    QColor m_text, m_grey;
};
