/*
 * Gives axis rows their editor widget, passing it the direction and identifier instead of the
 * node, so that the widget looks its axis up in the model and plot whenever it needs it.
 */
#include "plot/tables/axisiddelegate.h"

#include "plot/tables/axisidwidget.h"
#include "plot/tables/axismodel.h"

namespace Zv::Plot {

AxisIDDelegate::AxisIDDelegate(AxisModel *model)
    : m_model(model)
{ }

AxisIDDelegate::~AxisIDDelegate() = default;

QWidget *AxisIDDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    Q_UNUSED(option)
    const auto *node = dynamic_cast<const AxisModelNode::AxisNode *>(PlotModel::nodeOf(index));
    if (!node)
        return nullptr;
    return new AxisIDWidget(m_model, node->direction(), node->axisId(), parent);
}

} // namespace Zv::Plot

#include "moc_axisiddelegate.cpp"
