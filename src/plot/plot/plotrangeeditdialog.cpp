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

std::unique_ptr<QDialog> Plot::createRangeEditDialog(QWidget *parent, const AxisSelection &axes)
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
    return factory(parent, list, config ? &config->project() : nullptr, this);
}

bool Plot::setVisibleRangeWithLockedAxes(Axis &axis, const Range &range,
                                         const std::set<const Axis *> &unmoved)
{
    const Range before = axis.visibleRange();
    if (!axis.setVisibleRange(range))
        return false;
    const std::optional<quint32> group = axis.lockGroup();
    const Range after = axis.visibleRange();
    // Without a range of some width before, there is no place to keep.
    if (!group || !before.valid || !(before.width() > 0) || !after.valid)
        return true;
    for (const Types::AxisID id : axisIDsOfDirection(axis.direction())) {
        Axis *partner = findAxis(id, axis.direction());
        if (!partner || partner == &axis || partner->lockGroup() != group || unmoved.count(partner))
            continue;
        // Every point of the partner keeps its pixel, as under a pan or a wheel zoom.
        const Range shown = partner->visibleRange();
        if (!shown.valid)
            continue;
        const double scale = shown.width() / before.width();
        partner->setVisibleRange(Range(shown.lower + (after.lower - before.lower) * scale,
                                       shown.lower + (after.upper - before.lower) * scale));
    }
    return true;
}

} // namespace Zv::Plot
