#include "plot/data/tagmodelbase.h"

#include <algorithm>

namespace Zv::Plot {

TagModelBase::TagModelBase(QObject *parent)
    : QAbstractTableModel(parent)
{ }

TagModelBase::~TagModelBase() = default;

int TagModelBase::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int TagModelBase::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

void TagModelBase::notifyRowsAdded(int first, int last)
{
    // Rows are appended only: a range that overlaps the announced rows, or leaves a gap after
    // them, is announced from the first row not announced yet.
    if (first > last || last < m_rows)
        return;
    beginInsertRows(QModelIndex(), m_rows, last);
    m_rows = last + 1;
    endInsertRows();
}

void TagModelBase::notifyColumnsAdded(int first, int last)
{
    if (first > last || last < m_columns)
        return;
    beginInsertColumns(QModelIndex(), m_columns, last);
    m_columns = last + 1;
    endInsertColumns();
}

void TagModelBase::notifyRowsChanged(int first, int last)
{
    if (m_columns < 1)
        return;
    notifyDataChanged(first, 0, last, m_columns - 1);
}

void TagModelBase::notifyDataChanged(int row, int column)
{
    notifyDataChanged(row, column, row, column);
}

void TagModelBase::notifyDataChanged(int firstRow, int firstColumn, int lastRow, int lastColumn)
{
    // Data not announced yet is announced with its rows or columns; a view cannot hold it.
    firstRow = std::max(firstRow, 0);
    firstColumn = std::max(firstColumn, 0);
    lastRow = std::min(lastRow, m_rows - 1);
    lastColumn = std::min(lastColumn, m_columns - 1);
    if (firstRow > lastRow || firstColumn > lastColumn)
        return;
    emit dataChanged(index(firstRow, firstColumn), index(lastRow, lastColumn));
}

void TagModelBase::notifyBeginRemoveRows(int first, int last)
{
    if (m_removeFirst >= 0 || first < 0 || first > last || last >= m_rows)
        return;
    m_removeFirst = first;
    m_removeLast = last;
    beginRemoveRows(QModelIndex(), first, last);
}

void TagModelBase::notifyEndRemoveRows()
{
    if (m_removeFirst < 0)
        return;
    m_rows -= m_removeLast - m_removeFirst + 1;
    m_removeFirst = m_removeLast = -1;
    endRemoveRows();
}

} // namespace Zv::Plot

#include "moc_tagmodelbase.cpp"
