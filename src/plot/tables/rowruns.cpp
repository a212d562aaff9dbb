/*
 * Turns nodes handed over one at a time into selection ranges: add() extends the open run or
 * closes it through flush(), and selection() closes the last one before returning.
 */
#include "plot/tables/rowruns.h"

#include "plot/tables/plotmodel.h"
#include "plot/tables/plotmodelnode.h"

namespace Zv::Plot {

RowRuns::RowRuns(const PlotModel &model)
    : m_model(model)
{ }

void RowRuns::add(const PlotModelNode::Node *node)
{
    // Rows 3, 4 and 6 of one parent become the ranges 3-4 and 6.
    if (node->parentNode() == m_parent && node->row() == m_last + 1) {
        m_last = node->row();
        return;
    }
    flush();
    m_parent = node->parentNode();
    m_first = m_last = node->row();
}

const QItemSelection &RowRuns::selection()
{
    flush();
    return m_selection;
}

void RowRuns::flush()
{
    if (!m_parent)
        return;
    const QModelIndex parent = m_model.indexOf(m_parent);
    m_selection.append(QItemSelectionRange(m_model.index(m_first, 0, parent),
                                           m_model.index(m_last, 0, parent)));
    m_parent = nullptr;
}

} // namespace Zv::Plot
