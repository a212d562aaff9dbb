#pragma once

#include "base/util/instance.h"

#include <QAbstractTableModel>

namespace Zv::Plot {

// Base of the item models over loaded data. The models copy nothing: every cell is computed
// from the dataset list or a dataset when a view asks. They follow the data only through their
// change slots, and each keeps the row and column counts it has announced, so that views and
// checks always see counts that match the notifications, also while a load adds data.
//
// Threading: GUI thread only.
class TagModelBase : public QAbstractTableModel, public Base::Util::InstanceOf<TagModelBase>
{
    Q_OBJECT

public:
    explicit TagModelBase(QObject *parent = nullptr);
    ~TagModelBase() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;

public slots:
    // Inserts the rows first..last (up to last when part of them was announced already).
    void notifyRowsAdded(int first, int last);
    void notifyColumnsAdded(int first, int last);
    // Data changed in every column of the rows first..last (clipped to the announced rows).
    void notifyRowsChanged(int first, int last);
    void notifyDataChanged(int row, int column);
    void notifyDataChanged(int firstRow, int firstColumn, int lastRow, int lastColumn);
    void notifyBeginRemoveRows(int first, int last);
    void notifyEndRemoveRows();

protected:
    // The counts announced so far. Subclasses whose count does not start at 0 set it at
    // construction.
    int announcedRows() const { return m_rows; }
    int announcedColumns() const { return m_columns; }
    void setAnnouncedCounts(int rows, int columns)
    {
        m_rows = rows;
        m_columns = columns;
    }

private:
    int m_rows = 0;
    int m_columns = 0;
    // The rows between notifyBeginRemoveRows and notifyEndRemoveRows; -1 when none.
    int m_removeFirst = -1;
    int m_removeLast = -1;
};

} // namespace Zv::Plot
