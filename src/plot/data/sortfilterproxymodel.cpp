#include "plot/data/sortfilterproxymodel.h"

#include <cmath>

namespace Zv::Plot {

namespace {

// The display text as a number; NaN counts as a text, so that "nan" cells sort with the other
// texts instead of breaking the order of the numbers.
bool toNumber(const QString &text, double &value)
{
    bool ok = false;
    value = text.toDouble(&ok);
    return ok && !std::isnan(value);
}

} // namespace

SortFilterProxyModel::SortFilterProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{ }

SortFilterProxyModel::~SortFilterProxyModel() = default;

void SortFilterProxyModel::setFilter(bool enabled, const QRegExp &expression, int keyColumn)
{
    const bool expressionChanged = expression != m_filterExpression;
    const bool keyColumnChanged = keyColumn != filterKeyColumn();
    const bool enabledChanged = enabled != m_filterEnabled;
    m_filterEnabled = enabled;
    m_filterExpression = expression;
    if (!expressionChanged && !keyColumnChanged && !enabledChanged)
        return;

    setFilterRegExp(enabled ? expression : QRegExp(QString(), Qt::CaseSensitive, QRegExp::RegExp));
    setFilterKeyColumn(keyColumn);

    if (expressionChanged)
        emit filterRegExpChanged(expression);
    if (keyColumnChanged)
        emit filterKeyColumnChanged(keyColumn);
    if (enabledChanged)
        emit filterEnabledChanged(enabled);

    if (const QAbstractItemModel *source = sourceModel()) {
        QVector<int> rows;
        filteredOutSourceRows(*source, rows);
        emit filteredSourceRowsUpdated(rows);
    }
}

int SortFilterProxyModel::filteredOutSourceRows(const QAbstractItemModel &source,
                                                QVector<int> &rows) const
{
    rows.clear();
    int row = 0;
    for (; row < source.rowCount(); ++row) {
        if (!mapFromSource(source.index(row, 0)).isValid())
            rows.append(row);
    }
    return row;
}

bool SortFilterProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    if (m_numericColumns.count(left.column()) == 0)
        return QSortFilterProxyModel::lessThan(left, right);
    const QAbstractItemModel *source = sourceModel();
    const QString leftText = source->data(left, Qt::DisplayRole).toString();
    const QString rightText = source->data(right, Qt::DisplayRole).toString();
    double leftValue = 0;
    double rightValue = 0;
    const bool leftIsNumber = toNumber(leftText, leftValue);
    const bool rightIsNumber = toNumber(rightText, rightValue);
    if (leftIsNumber && rightIsNumber)
        return leftValue < rightValue;
    if (leftIsNumber != rightIsNumber)
        return leftIsNumber;
    return leftText < rightText;
}

} // namespace Zv::Plot
