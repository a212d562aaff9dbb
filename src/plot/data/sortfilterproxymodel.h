#pragma once

#include <QRegExp>
#include <QSortFilterProxyModel>
#include <QVector>

#include <QMetaObject>

#include <map>
#include <set>
#include <vector>

namespace Zv::Plot {

// Sorts the numeric columns by value (texts such as "N/A" after all numbers) and filters rows
// by a regular expression that can be switched off without losing it. The filter is the
// proxy's own (expression, key column, switch): a change of any of them filters the rows once,
// whereas QSortFilterProxyModel's setters would filter once per setter. A row passes when the
// key column's text contains a match, with key column -1 when any column's text does, and when
// the key column lies beyond the last column. The numbers of the numeric columns are read
// once per source cell and kept until the source model changes, so that re-sorting thousands
// of rows does not format and parse every cell at every comparison.
//
// Threading: GUI thread only.
class SortFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit SortFilterProxyModel(QObject *parent = nullptr);
    ~SortFilterProxyModel() override;

    void setNumericColumns(const std::set<int> &columns)
    {
        m_numericColumns = columns;
        forgetNumbers();
    }
    const std::set<int> &numericColumns() const { return m_numericColumns; }

    // Stores the filter and applies it: the expression when enabled, a pass-all expression
    // when not. Emits the signals of the parts that changed, then the hidden source rows.
    // Nothing happens when nothing changed.
    void setFilter(bool enabled, const QRegExp &expression, int keyColumn);
    // The stored flag and expression (also while the filter is off).
    bool isFilterEnabled() const { return m_filterEnabled; }
    const QRegExp &filterExpression() const { return m_filterExpression; }
    // The filter's key column; hides QSortFilterProxyModel's, which this proxy does not use.
    int filterKeyColumn() const { return m_filterKeyColumn; }

    // Collects the source rows that the filter hides, in ascending order; returns the number
    // of source rows.
    virtual int filteredOutSourceRows(const QAbstractItemModel &source, QVector<int> &rows) const;

    void setSourceModel(QAbstractItemModel *model) override;

signals:
    void filteredSourceRowsUpdated(const QVector<int> &rows);
    void filterRegExpChanged(const QRegExp &expression);
    void filterKeyColumnChanged(int column);
    void filterEnabledChanged(bool enabled);

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    // A numeric column's cell read once: a number, or a text that sorts after all numbers.
    struct NumberKey
    {
        enum class Kind : quint8 { Unread, Number, Text };
        Kind kind = Kind::Unread;
        double value = 0;
    };

    bool matches(int sourceRow, int column, const QModelIndex &sourceParent) const;
    const NumberKey &numberKey(const QModelIndex &index) const;
    void forgetNumbers() { m_numbers.clear(); }

    std::set<int> m_numericColumns;
    bool m_filterEnabled = true;
    QRegExp m_filterExpression;
    int m_filterKeyColumn = 0;
    // The expression the rows are filtered with: the stored one while enabled, else none.
    QRegExp m_activeExpression;
    // Set when the active expression is plain text (a fixed string, or a wildcard pattern
    // without wildcards): rows are then matched by a plain search for it.
    bool m_plainMatch = false;
    // Per numeric column, per top-level source row.
    mutable std::map<int, std::vector<NumberKey>> m_numbers;
    std::vector<QMetaObject::Connection> m_sourceConnections;
};

} // namespace Zv::Plot
