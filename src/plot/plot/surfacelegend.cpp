#include "plot/plot/surfacelegend.h"

#include <QScopedValueRollback>
#include <qcustomplot.h>

namespace Zv::Plot {

namespace {

class SurfaceLegend : public QCPLegend
{
public:
    QList<QCPLayoutElement *> elements(bool recursive) const override
    {
        Q_UNUSED(recursive)
        return {};
    }

    void deleteEntries()
    {
        const QScopedValueRollback<bool> deleting(m_deletingEntries, true);
        for (int i = 0; i < elementCount(); ++i) {
            QCPLayoutElement *entry = elementAt(i);
            if (!entry)
                continue;
            int row = 0;
            int column = 0;
            indexToRowCol(i, row, column);
            mElements[row][column] = nullptr;
            delete entry;
        }
        forgetFilledCells();
    }

    bool addEntry(QCPAbstractLegendItem *entry)
    {
        // The cells before the one filled last are taken, unless an element left the legend,
        // rows or columns were inserted (the grid's size differs then) or the order changed.
        if (m_searchOrder != fillOrder() || m_searchWrap != wrap() || m_rows != rowCount()
            || m_columns != columnCount())
            forgetFilledCells();
        // The search of QCPLayoutGrid::addElement, from that cell.
        int row = m_row;
        int column = m_column;
        const int wrapAt = wrap();
        if (fillOrder() == foColumnsFirst) {
            while (hasElement(row, column)) {
                if (++column >= wrapAt && wrapAt > 0) {
                    column = 0;
                    ++row;
                }
            }
        } else {
            while (hasElement(row, column)) {
                if (++row >= wrapAt && wrapAt > 0) {
                    row = 0;
                    ++column;
                }
            }
        }
        if (row == rowCount() && column == 0 && columnCount() == 1 && entry && !entry->layout()) {
            // A new last row of one cell, as the grid's expandTo and addElement make it, without
            // the expansion's walk over every row.
            mElements.append(QList<QCPLayoutElement *>{entry});
            mRowStretchFactors.append(1);
            adoptElement(entry);
        } else if (!addElement(row, column, entry)) {
            return false;
        }
        m_row = row;
        m_column = column;
        m_searchOrder = fillOrder();
        m_searchWrap = wrapAt;
        m_rows = rowCount();
        m_columns = columnCount();
        return true;
    }

    bool take(QCPLayoutElement *element) override
    {
        // An entry that deleteEntries deletes has left its cell already.
        if (m_deletingEntries)
            return false;
        forgetFilledCells();
        return QCPLegend::take(element);
    }

    QCPLayoutElement *takeAt(int index) override
    {
        forgetFilledCells();
        return QCPLegend::takeAt(index);
    }

    void simplify() override
    {
        forgetFilledCells();
        QCPLegend::simplify();
    }

private:
    void forgetFilledCells()
    {
        m_row = 0;
        m_column = 0;
        m_rows = -1;
    }

    bool m_deletingEntries = false;
    // Every cell before this one in m_searchOrder is taken, while the grid has this size.
    int m_row = 0;
    int m_column = 0;
    int m_rows = -1;
    int m_columns = -1;
    FillOrder m_searchOrder = foRowsFirst;
    int m_searchWrap = 0;
};

} // namespace

QCPLegend *makeSurfaceLegend()
{
    return new SurfaceLegend;
}

bool isSurfaceLegend(const QCPLegend *legend)
{
    return dynamic_cast<const SurfaceLegend *>(legend) != nullptr;
}

void deleteSurfaceLegendEntries(QCPLegend &legend)
{
    if (auto *own = dynamic_cast<SurfaceLegend *>(&legend))
        own->deleteEntries();
}

bool addLegendEntry(QCPLegend &legend, QCPAbstractLegendItem *entry)
{
    if (auto *own = dynamic_cast<SurfaceLegend *>(&legend))
        return own->addEntry(entry);
    return legend.addItem(entry);
}

} // namespace Zv::Plot
