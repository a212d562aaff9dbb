#include "plot/tables/plottablegrouptable.h"

#include "plot/plot/plot.h"
#include "plot/tables/selectiondifference.h"

namespace Zv::Plot {

PlottableGroupTable::PlottableGroupTable(const DataViewTableContext &context, QWidget *parent)
    : QTreeView(parent)
    , m_context(context)
{
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    if (Plot *plot = context.plot())
        setModel(plot->plottableGroupModel());
}

PlottableGroupTable::~PlottableGroupTable() = default;

AxisSelection PlottableGroupTable::axisSelection() const
{
    AxisSelection axes;
    for (const auto &[group, groupAxes] : m_axesInGroups)
        for (const auto &[direction, ids] : groupAxes)
            axes[direction].insert(ids.begin(), ids.end());
    return axes;
}

void PlottableGroupTable::updateAxisRows(Types::AxisDirection direction, Types::AxisID axis)
{
    Q_UNUSED(direction)
    Q_UNUSED(axis)
    viewport()->update();
}

void PlottableGroupTable::setAxisSelection(AxisSelection selectedAxes)
{
    AxisInGroupSelection now;
    if (Plot *plot = m_context.plot())
        for (const auto &entry : plot->groups()) {
            const AxisSelection groupAxes = plot->groupAxisSelection(entry.first);
            for (const auto &[direction, ids] : groupAxes)
                for (Types::AxisID id : ids) {
                    const auto wanted = selectedAxes.find(direction);
                    if (wanted != selectedAxes.end() && wanted->second.count(id))
                        now[entry.first][direction].insert(id);
                }
        }
    const AxisInGroupSelection selected = selectionDifference(now, m_axesInGroups);
    const AxisInGroupSelection deselected = selectionDifference(m_axesInGroups, now);
    m_axesInGroups = now;
    if (!selected.empty() || !deselected.empty())
        emit axisInGroupSelectionChanged(selected, deselected);
}

void PlottableGroupTable::setGroupSelection(GroupSelection selectedGroups)
{
    const GroupSelection selected = selectionDifference(selectedGroups, m_groups);
    const GroupSelection deselected = selectionDifference(m_groups, selectedGroups);
    m_groups = selectedGroups;
    if (!selected.empty() || !deselected.empty())
        emit groupSelectionChanged(selected, deselected);
}

void PlottableGroupTable::setPlottableSelection(PlottableSelection selectedPlottables)
{
    const PlottableSelection selected = selectionDifference(selectedPlottables, m_plottables);
    const PlottableSelection deselected = selectionDifference(m_plottables, selectedPlottables);
    m_plottables = selectedPlottables;
    if (!selected.empty() || !deselected.empty())
        emit plottableSelectionChanged(selected, deselected);
}

void PlottableGroupTable::focusInEvent(QFocusEvent *event)
{
    QTreeView::focusInEvent(event);
    emit focusChanged(true);
}

void PlottableGroupTable::focusOutEvent(QFocusEvent *event)
{
    QTreeView::focusOutEvent(event);
    emit focusChanged(false);
}

} // namespace Zv::Plot
