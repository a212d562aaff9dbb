#include "plot/plot/plot.h"

#include "plot/schema/config.h"

#include <QDialog>

namespace Zv::Plot {

namespace {

RangeEditDialogFactory &rangeEditDialogFactory()
{
    static RangeEditDialogFactory factory;
    return factory;
}

} // namespace

void Plot::setRangeEditDialogFactory(RangeEditDialogFactory factory)
{
    rangeEditDialogFactory() = std::move(factory);
}

std::unique_ptr<QDialog> Plot::createRangeEditDialog(QWidget *parent,
                                                     const AxisSelection &axes) const
{
    const RangeEditDialogFactory &factory = rangeEditDialogFactory();
    if (!factory || !commonSourceType(axes))
        return nullptr;
    // The selection is ordered by direction (horizontal first), then by identifier.
    std::vector<Axis *> list;
    for (const auto &[direction, ids] : axes)
        for (const Types::AxisID id : ids)
            if (Axis *axis = findAxis(id, direction))
                list.push_back(axis);
    Config *config = configuration();
    return factory(parent, list, config ? &config->project() : nullptr);
}

} // namespace Zv::Plot
