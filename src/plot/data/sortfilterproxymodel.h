#pragma once

#include <QRegExp>
#include <QSortFilterProxyModel>
#include <QVector>

#include <set>

namespace Zv::Plot {

// Sorts the numeric columns by value (texts such as "N/A" after all numbers) and filters rows
// by a regular expression that can be switched off without losing it.
//
// Threading: GUI thread only.
class SortFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit SortFilterProxyModel(QObject *parent = nullptr);
    ~SortFilterProxyModel() override;

    void setNumericColumns(const std::set<int> &columns) { m_numericColumns = columns; }
    const std::set<int> &numericColumns() const { return m_numericColumns; }

    // Stores the filter and applies it: the expression when enabled, a pass-all expression
    // when not. Emits the signals of the parts that changed, then the hidden source rows.
    // Nothing happens when nothing changed.
    void setFilter(bool enabled, const QRegExp &expression, int keyColumn);
    // The stored flag and expression (also while the filter is off).
    bool isFilterEnabled() const { return m_filterEnabled; }
    const QRegExp &filterExpression() const { return m_filterExpression; }

    // Collects the source rows that the filter hides, in ascending order; returns the number
    // of source rows.
    virtual int filteredOutSourceRows(const QAbstractItemModel &source, QVector<int> &rows) const;

signals:
    void filteredSourceRowsUpdated(const QVector<int> &rows);
    void filterRegExpChanged(const QRegExp &expression);
    void filterKeyColumnChanged(int column);
    void filterEnabledChanged(bool enabled);

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    std::set<int> m_numericColumns;
    bool m_filterEnabled = true;
    QRegExp m_filterExpression;
};

} // namespace Zv::Plot
