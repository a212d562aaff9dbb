// The plot and its surroundings: following the data view's project nodes and taking its plots'
// elements when it goes, the update-rate mode of the drawing surface, and the combined ranges
// moved by the range bars.

#include "plot/plot/plot.h"

#include "plot/axes/axis.h"
#include "plot/plot/plottable.h"
#include "plot/plot/plottablegroup.h"
#include "plot/project/projectnode.h"
#include "plot/project/projectnodedynamicgroup.h"
#include "plot/project/projectnodedynamicgroupelement.h"
#include "plot/schema/projectnodeaxis.h"
#include "plot/schema/projectnodedataview.h"
#include "plot/schema/projectnodeplotgroup.h"
#include "plot/types/nodeids.h"
#include "plot/types/settingenums.h"

#include <QPointF>

#include <map>
#include <vector>

namespace Zv::Plot {

namespace {

namespace Ids = Types::NodeIds;

// The data-view setting that says how data points are shown (Types::OnOffAuto).
constexpr int showDataPointsSetting = 0;
// The feature kind of the state that lists the data-point change.
constexpr int dataPointsFeature = 3;

// The value as an int; false when it is invalid or holds no number.
bool readInt(const QVariant &value, int &out)
{
    if (!value.isValid())
        return false;
    bool ok = false;
    const int number = value.toInt(&ok);
    if (ok)
        out = number;
    return ok;
}

} // namespace

void Plot::onProjectNodeChanged(Types::ProjectNodeID id, ProjectNode &node)
{
    const ProjectNodeDataView *view = m_dataView.projectNode();
    if (!view || !node.isDescendantOf(view, false))
        return;
    const QVariant value = node.value();

    if (id == Ids::DataViewBackgroundColor) {
        if (value.isValid() && value.canConvert<QColor>()) {
            const QColor color = value.value<QColor>();
            if (color.isValid())
                setBackgroundColor(color);
        }
        return;
    }

    ProjectNode *parent = node.parent();
    if (const auto *element = qobject_cast<ProjectNodePlotGroup *>(parent)) {
        bool ok = false;
        const uint groupId = element->uniqueId().toUInt(&ok);
        PlottableGroup *group = ok ? findPlottableGroup(Types::PlottableGroupID(groupId)) : nullptr;
        if (!group)
            return;
        int axisId = 0;
        const bool valid = readInt(value, axisId);
        if (id == Ids::PlotGroupXAxis) {
            if (valid)
                group->setHorizontalAxis(
                        findAxis(Types::AxisID(axisId), Types::AxisDirection::Horizontal));
        } else if (id == Ids::PlotGroupYAxis) {
            // A value that is no number names no axis (it must not read as axis 0).
            group->setVerticalAxis(
                    valid ? findAxis(Types::AxisID(axisId), Types::AxisDirection::Vertical)
                          : nullptr);
        }
        return;
    }

    if (const auto *element = qobject_cast<ProjectNodeAxis *>(parent)) {
        if (id != Ids::AxisRange || !value.isValid() || !value.canConvert<QPointF>())
            return;
        bool ok = false;
        const uint axisId = element->uniqueId().toUInt(&ok);
        Axis *axis = ok ? findAxis(Types::AxisID(axisId), element->direction()) : nullptr;
        if (!axis)
            return;
        const QPointF bounds = value.toPointF();
        axis->setVisibleRange(Range(bounds.x(), bounds.y()));
    }
}

void Plot::takePlotElements()
{
    // Together: taken one by one as their plottables go, each would renumber every element
    // after it.
    std::map<ProjectNodeDynamicGroup *, std::vector<QString>> lists;
    for (const auto &[groupId, group] : m_groups)
        for (const auto &[plottableId, plottable] : group->plottables()) {
            auto *element
                    = dynamic_cast<ProjectNodeDynamicGroupElement *>(plottable->followedPlotNode());
            auto *list = element ? dynamic_cast<ProjectNodeDynamicGroup *>(element->parent())
                                 : nullptr;
            if (list)
                lists[list].push_back(element->uniqueId());
        }
    for (const auto &[list, uids] : lists)
        list->takeElementsByUid(uids); // deleted here
}

void Plot::onMaximizeUpdateRateModeEnabledChanged(FPSInfo info)
{
    const bool on = info.maximizeMode;
    MaximizeUpdateRateState state;
    for (const auto &[groupId, group] : m_groups)
        for (const auto &[plottableId, plottable] : group->plottables())
            plottable->setFeaturesReduced(on, state);

    int mode = 0;
    if (readInt(dataViewSettingValue(m_dataViewSettings, showDataPointsSetting), mode)
        && mode == int(Types::OnOffAuto::On))
        state.add(dataPointsFeature,
                  QStringLiteral("%1: %2").arg(QStringLiteral("Show Data Points Always"),
                                               on ? QStringLiteral("Disabled")
                                                  : QStringLiteral("Enabled")));

    emit maximizeUpdateRateModeEnabledChanged(info, state);
}

} // namespace Zv::Plot
