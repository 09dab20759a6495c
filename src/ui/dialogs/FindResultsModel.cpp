/*
 * A two-column table of find results that never reorders the stored rows: m_order maps each shown
 * row to a row of m_rows, and sorting permutes only that map. The collation keys of a column are
 * built on its first sort and kept until setResults replaces the rows. Persistent indexes are
 * moved across a sort, so views keep their current row and selection.
 */
#include "ui/dialogs/FindResultsModel.h"
#include "base/CaseFolding.h"
#include <QCollator>
#include <QHash>
#include <algorithm>
#include <numeric>

void FindResultsModel::setResults(std::vector<Row> rows) {
    beginResetModel();
    m_rows = std::move(rows);
    m_order.resize(m_rows.size());
    // The identity order shows the rows as given; the cached keys are dropped because they belong
    // to the old rows.
    std::iota(m_order.begin(), m_order.end(), 0);
    m_keys[0].reset();
    m_keys[1].reset();
    endResetModel();
}

void FindResultsModel::setHeaders(const QString& task, const QString& list) {
    m_headers[0] = task;
    m_headers[1] = list;
    emit headerDataChanged(Qt::Horizontal, 0, 1);
}

int FindResultsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int FindResultsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2;
}

QVariant FindResultsModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= int(m_rows.size()))
        return {};
    // The view's row goes through m_order to the stored row: with m_order {2,0,1}, shown row 0 is
    // m_rows[2].
    const Row& r = m_rows[size_t(m_order[size_t(index.row())])];
    return index.column() == 0 ? r.Text : r.ListName;
}

QVariant FindResultsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 2)
        return m_headers[section];
    return {};
}

const std::vector<QCollatorSortKey>& FindResultsModel::keys(int column) {
    std::optional<std::vector<QCollatorSortKey>>& keys = m_keys[column];
    if (!keys) {
        const QCollator collator;
        keys.emplace();
        keys->reserve(m_rows.size());
        if (column == 0) {
            for (const Row& r : m_rows)
                keys->push_back(collator.sortKey(CaseFolded(r.Text)));
        } else {
            // Few lists for many rows: one key a list name, copied (it is shared, not copied deeply).
            QHash<QString, QCollatorSortKey> byName;
            for (const Row& r : m_rows) {
                auto it = byName.constFind(r.ListName);
                if (it == byName.cend())
                    it = byName.insert(r.ListName, collator.sortKey(CaseFolded(r.ListName)));
                keys->push_back(*it);
            }
        }
    }
    return *keys;
}

void FindResultsModel::sort(int column, Qt::SortOrder order) {
    // Any other column, a negative one included, leaves the order as it is.
    if (column < 0 || column > 1)
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<int> rowsBefore;
    rowsBefore.reserve(size_t(before.size()));
    for (const QModelIndex& i : before)
        rowsBefore.push_back(m_order[size_t(i.row())]);

    const std::vector<QCollatorSortKey>& k = keys(column);
    // The descending comparison swaps its arguments rather than reversing the result, so ties keep
    // their present order in both directions.
    if (order == Qt::AscendingOrder)
        std::stable_sort(m_order.begin(), m_order.end(),
                         [&k](int a, int b) { return k[size_t(a)].compare(k[size_t(b)]) < 0; });
    else
        std::stable_sort(m_order.begin(), m_order.end(),
                         [&k](int a, int b) { return k[size_t(b)].compare(k[size_t(a)]) < 0; });

    // The current row and the selection follow their rows.
    std::vector<int> shownAt(m_order.size());
    // shownAt inverts m_order: for m_order {2,0,1}, shownAt is {1,2,0}.
    for (size_t i = 0; i < m_order.size(); ++i)
        shownAt[size_t(m_order[i])] = int(i);
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i)
        after.append(index(shownAt[size_t(rowsBefore[size_t(i)])], before[i].column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
