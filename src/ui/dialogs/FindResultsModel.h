#pragma once
// The find window's results: one row a found task (its text and its list's name), sorted in place by
// a header click. Sorting reorders an index and compares collation keys made once a search for each
// column, so that a click on 100,000 results neither builds rows again nor compares texts anew.
#include "model/TaskSearch.h"
#include <QAbstractTableModel>
#include <QCollatorSortKey>
#include <optional>
#include <vector>

class FindResultsModel : public QAbstractTableModel {
public:
    struct Row {
        FoundTask Task;
        QString Text;
        QString ListName;
    };

    using QAbstractTableModel::QAbstractTableModel;

    // New results in search order.
    void setResults(std::vector<Row> rows);
    void setHeaders(const QString& task, const QString& list);
    // The found task of the row as it is shown now.
    FoundTask found(int row) const { return m_rows[size_t(m_order[size_t(row)])].Task; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // Stable, by the user's language and without regard to case: rows that compare equal keep the order
    // they had before.
    void sort(int column, Qt::SortOrder order) override;

private:
    const std::vector<QCollatorSortKey>& keys(int column);

    std::vector<Row> m_rows;
    std::vector<int> m_order;                               // shown row -> index in m_rows
    std::optional<std::vector<QCollatorSortKey>> m_keys[2]; // by index in m_rows, made when first sorted
    QString m_headers[2];
};
