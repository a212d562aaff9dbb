/*
 * Makes the button widget for a plot's row, taking the plot's identifiers from the marker model or
 * from the tree node behind the index, depending on the mode fixed at construction.
 */
#include "plot/tables/plotiddelegate.h"

#include "plot/tables/markermodel.h"
#include "plot/tables/plotidwidget.h"
#include "plot/tables/plottablegroupmodel.h"

namespace Zv::Plot {

PlotIDDelegate::PlotIDDelegate(int mode, PlottableGroupModel *model, MarkerModel *rowModel,
                               QObject *parent)
    : QStyledItemDelegate(parent)
    , m_mode(mode)
    , m_model(model)
    , m_rowModel(rowModel)
{ }

PlotIDDelegate::~PlotIDDelegate() = default;

QWidget *PlotIDDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    Q_UNUSED(option)
    if (m_mode == MarkerTableMode) {
        UniquePlottableID plot;
        // The row model pointer turns null once that model is destroyed; then, or for a row past
        // the end, the cell stays without a widget.
        if (!m_rowModel || index.row() >= m_rowModel->rowCount()
            || !m_rowModel->plotOfRow(index.row(), plot))
            return nullptr;
        return new PlotIDWidget(m_model, plot.group, plot.plottable, parent);
    }
    if (m_mode == GroupTreeMode) {
        const auto *node = dynamic_cast<const PlottableGroupModelNode::PlotNode *>(
                PlotModel::nodeOf(index));
        // The cast gives null for an invalid index as well as for a node that is not a plot.
        if (!node)
            return nullptr;
        return new PlotIDWidget(m_model, node->groupId(), node->plottableId(), parent);
    }
    return nullptr;
}

} // namespace Zv::Plot

#include "moc_plotiddelegate.cpp"
