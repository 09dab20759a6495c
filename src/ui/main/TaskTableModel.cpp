/*
 * Holds the task rows computed elsewhere as a four-column Qt table model for the task view. Rows
 * arrive whole through setRows, or one at a time through updateRow and placeRow. Each of these
 * wraps its change in the matching reset, move or change notification, so the view keeps its
 * selection and current row. data reads every cell straight from the stored row, taking colours
 * from the two view colours unless a cell carries its own. A tick in the first column is not
 * stored here: setData only emits checkToggled for the owner to act on.
 */
#include "ui/main/TaskTableModel.h"

void TaskTableModel::setRows(std::vector<TaskRow> rows) {
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void TaskTableModel::updateRow(int row, const TaskRow& data) {
    if (row < 0 || row >= rowCount())
        return;
    m_rows[size_t(row)] = data;
    emit dataChanged(index(row, 0), index(row, 3));
}

void TaskTableModel::placeRow(int from, int to, const TaskRow& data) {
    // An unchanged or out-of-range position falls back to an in-place update, which itself ignores
    // a bad from.
    if (from == to || from < 0 || from >= rowCount() || to < 0 || to >= rowCount()) {
        updateRow(from, data);
        return;
    }
    // Qt counts the destination with the row still in place, so a downward move passes to+1. For
    // example, from 1 to 3 passes 4, while the erase and insert below leave the row at index 3.
    beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
    m_rows.erase(m_rows.begin() + from);
    m_rows.insert(m_rows.begin() + to, data);
    endMoveRows();
    emit dataChanged(index(to, 0), index(to, 3));
}

void TaskTableModel::setHeaders(const QStringList& headers) {
    m_headers = headers;
    emit headerDataChanged(Qt::Horizontal, 0, 3);
}

void TaskTableModel::setViewColors(const QColor& text, const QColor& grey) {
    m_text = text;
    m_grey = grey;
}

int TaskTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}
int TaskTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 4;
}

QVariant TaskTableModel::colorOf(const CellStyle& style) const {
    switch (style.Role) {
    case RowColorRole::Normal:
        // An invalid text colour gives no value, so the view falls back to its own palette.
        return m_text.isValid() ? QVariant(m_text) : QVariant();
    case RowColorRole::Grey:
        return m_grey;
    default:
        return style.Color;
    }
}

QVariant TaskTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const TaskRow& r = m_rows[size_t(index.row())];
    const int c = index.column();
    switch (role) {
    case Qt::DisplayRole:
        // The column indexes Texts directly; columnCount keeps it within 0 to 3.
        return ShownCellText(r.Texts[size_t(c)]);
    case Qt::CheckStateRole:
        // Only the first column carries a check box; the others return no check state, so none is
        // drawn.
        return c == 0 ? QVariant(r.Checked ? Qt::Checked : Qt::Unchecked) : QVariant();
    case Qt::ForegroundRole:
        return c == 0 ? colorOf(r.FirstColumn) : c == 3 ? colorOf(r.DueDate) : QVariant();
    case Qt::FontRole: {
        const bool bold = c == 0 ? r.FirstColumn.Bold : c == 3 ? r.DueDate.Bold : false;
        if (!bold)
            return {};
        // A default font with bold set, so the view's font still supplies the family and size.
        QFont f;
        f.setBold(true);
        return f;
    }
    case Qt::UserRole:
        return r.TaskNumber;
    default:
        return {};
    }
}

QVariant TaskTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < m_headers.size())
        return m_headers[section];
    return {};
}

Qt::ItemFlags TaskTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    if (index.column() == 0)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

bool TaskTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::CheckStateRole || index.column() != 0 || index.row() >= rowCount())
        return false;
    // The stored Checked flag is left as it was; it changes only when the owner updates or
    // rebuilds the row.
    const bool checked = value.toInt() == Qt::Checked;
    emit checkToggled(index.row(), checked);
    return true;
}
