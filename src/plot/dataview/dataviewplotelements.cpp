// The plot's axes, plot groups and source assignments in the data view's project node: elements
// made and removed as the plot reports them, axis attributes written on every change, stored
// attributes given to an axis that the plot re-creates and to the plot when a node is edited.

#include "plot/dataview/dataview.h"

#include "base/util/log.h"
#include "plot/axes/axis.h"
#include "plot/data/localwallclock.h"
#include "plot/data/projectnodelookups.h"
#include "plot/data/tagdataset.h"
#include "plot/dataview/intpairtotext.h"
#include "plot/dataview/plotdisplay.h"
#include "plot/plot/plot.h"
#include "plot/project/projectnode.h"
#include "plot/schema/projectnodeassignedsource.h"
#include "plot/schema/projectnodeassignedsources.h"
#include "plot/schema/projectnodeaxes.h"
#include "plot/schema/projectnodeaxis.h"
#include "plot/schema/projectnodedataview.h"
#include "plot/schema/projectnodeplotgroup.h"
#include "plot/schema/projectnodeplotgroups.h"
#include "plot/types/axisgridshowmode.h"
#include "plot/types/nodeids.h"

#include <QPointF>

namespace Zv::Plot {

namespace Ids = Types::NodeIds;

namespace {

// Limits a name read from the project before it reaches the plot.
constexpr int maxStoredAxisNameLength = 64;

// The key of an assigned source: dataset index and tag index, the timestamps written "-".
QString assignedSourceUid(const UniqueSourceID &source)
{
    // A source without a dataset gets -1 as its first number. Tag 5 of dataset 2 gives the pair 2
    // and 5, the timestamps of that dataset 2 and -1. Adding and removing must both build the key
    // here, or the element would not be found again.
    const int dataSet = source.dataSet ? source.dataSet->index() : -1;
    return intPairToText(dataSet, source.isTimeSource() ? -1 : int(source.tag));
}

// The plot's setters and selectAxes() take a whole selection, so a single axis is wrapped as one
// direction with a set of one id.
AxisSelection oneAxis(Types::AxisDirection direction, Types::AxisID id)
{
    return AxisSelection{{direction, AxisIDSet{id}}};
}

} // namespace

// Works from the element to the axis, one attribute at a time. An attribute that getValue() cannot
// deliver is skipped and the axis keeps what it has. Without a plot, or when the plot does not
// know the axis, nothing is applied.
void DataView::applyStoredAxisAttributes(Types::AxisDirection direction, Types::AxisID id,
                                         ProjectNode &element)
{
    Plot *thePlot = plot();
    Axis *axis = thePlot ? thePlot->findAxis(id, direction) : nullptr;
    if (!axis)
        return;
    QColor color;
    // Colours are set through m_view, which may be null; the name, visibility and grid mode go to
    // the plot itself.
    if (element.getValue<QColor>(Ids::AxisColor, color) && m_view)
        m_view->setAxisColor(direction, id, color);
    if (element.getValue<QColor>(Ids::AxisGridColor, color) && m_view)
        m_view->setGridColor(direction, id, color);
    QString name;
    if (element.getValue<QString>(Ids::AxisName, name)) {
        // The name is cut before it is compared: of 70 characters the first 64 remain, and an axis
        // that already has those 64 is not renamed again.
        name = name.left(maxStoredAxisNameLength);
        if (name != axis->name())
            thePlot->setAxisName(direction, id, name);
    }
    bool flag = false;
    if (element.getValue<bool>(Ids::AxisVisible, flag))
        thePlot->setAxesVisibility(oneAxis(direction, id), flag, false);
    if (element.getValue<bool>(Ids::AxisSelected, flag))
        selectAxes(oneAxis(direction, id), flag);
    QString modeText;
    Types::AxisGridShowMode mode{};
    // Text that does not parse as a mode leaves the axis with its present grid mode.
    if (element.getValue<QString>(Ids::AxisGridShowMode, modeText)
        && Types::parseAxisGridShowMode(modeText, mode))
        thePlot->setAxisGridShowMode(oneAxis(direction, id), mode);
}

// Brings the axis elements in line with the plot before it emits axesChanged(), so slots find the
// elements already added or removed. The signal goes out even when there is no node or plot to
// work with.
void DataView::onAxesChanged(Types::AxisDirection direction, AxisIDSet added, AxisIDSet removed)
{
    ProjectNodeDataView *node = dataViewNode();
    Plot *thePlot = plot();
    if (node && thePlot) {
        for (const Types::AxisID id : added) {
            // The axis is looked up for its source type, which together with the direction decides
            // the list its element belongs to. An axis the plot does not find gets no element.
            Axis *axis = thePlot->findAxis(id, direction);
            ProjectNodeAxes *list = axis ? findAxesNode(node, direction, axis->sourceType()) : nullptr;
            if (!list)
                continue;
            const QString uid = QString::number(id.value());
            // The result's first part is the element now held under the uid, or null on failure;
            // the second tells whether it was newly inserted.
            const auto result = list->insertElementByUid(
                    uid, list->makeElement(uid, Types::ProjectNodeApplyState::Applied), false);
            if (!result.first) {
                Base::Util::appLog().writeLogLine(
                        QStringLiteral("ERROR: Failed to add axis project node (id = %1) in %2")
                                .arg(id.value())
                                .arg(list->keyPath()));
                continue;
            }
            // An element that was there already (a project is applied) holds what the axis
            // had: the new axis takes it.
            if (!result.second)
                applyStoredAxisAttributes(direction, id, *result.first);
        }
    }
    // Removal does not ask the plot, unlike adding: findAxisNode() needs only the direction and
    // id, and the list is reached through the element's parent.
    if (node) {
        for (const Types::AxisID id : removed) {
            if (ProjectNodeAxis *element = findAxisNode(node, direction, id)) {
                if (auto *list = dynamic_cast<ProjectNodeDynamicGroup *>(element->parent()))
                    list->takeElementByUid(element->uniqueId()); // deleted here
            }
        }
    }
    emit axesChanged(direction, added, removed);
}

// Keeps one element per plot group, keyed by the group's id as decimal text. Unlike for axes, an
// element that was there already passes nothing on to the plot.
void DataView::onGroupsChanged(GroupIDSet added, GroupIDSet removed)
{
    ProjectNodeDataView *node = dataViewNode();
    auto *groups = node ? dynamic_cast<ProjectNodePlotGroups *>(
                                  node->findNode(Ids::DataViewPlotGroups, true))
                        : nullptr;
    if (groups) {
        for (const Types::PlottableGroupID id : added) {
            const QString uid = QString::number(id.value());
            const auto result = groups->insertElementByUid(
                    uid, groups->makeElement(uid, Types::ProjectNodeApplyState::Applied), false);
            if (!result.first)
                Base::Util::appLog().writeLogLine(
                        QStringLiteral("ERROR: Failed to add plot group project node (id = %1) "
                                       "in %2")
                                .arg(id.value())
                                .arg(groups->keyPath()));
        }
        for (const Types::PlottableGroupID id : removed)
            groups->takeElementByUid(QString::number(id.value())); // deleted here
    }
    emit groupsChanged(added, removed);
}

// Sources are stored below the element of their axis, so without that element only the signal is
// sent. Changed sources touch no element, because their keys stay; they are just passed on.
void DataView::onSourcesChanged(Types::AxisDirection direction, Types::AxisID axis,
                                SourceIDSet added, SourceIDSet removed, SourceIDSet changed)
{
    ProjectNodeDataView *node = dataViewNode();
    ProjectNodeAxis *element = node ? findAxisNode(node, direction, axis) : nullptr;
    auto *sources = element ? dynamic_cast<ProjectNodeAssignedSources *>(
                                      element->findNode(Ids::AxisAssignedSources, false))
                            : nullptr;
    if (sources) {
        for (const UniqueSourceID &source : added) {
            const QString uid = assignedSourceUid(source);
            const auto result = sources->insertElementByUid(
                    uid, sources->makeElement(uid, Types::ProjectNodeApplyState::Applied), false);
            if (!result.first)
                Base::Util::appLog().writeLogLine(
                        QStringLiteral("ERROR: Failed to add assigned source project node "
                                       "(id = %1) in %2")
                                .arg(uid)
                                .arg(sources->keyPath()));
            // The tag's name goes with its index, so that the project finds the tag in a file
            // whose columns changed.
            auto *element = dynamic_cast<ProjectNodeAssignedSource *>(result.first);
            // The cast also yields null after a failed insertion, which skips the name. Timestamps
            // are left out as they are not stored under a tag index.
            if (element && source.dataSet && !source.isTimeSource())
                element->setTagName(source.dataSet->tagName(source.tag));
        }
        // Together: taken one by one, each would renumber the elements after it.
        std::vector<QString> gone;
        gone.reserve(removed.size());
        for (const UniqueSourceID &source : removed)
            gone.push_back(assignedSourceUid(source));
        if (!gone.empty())
            sources->takeElementsByUid(gone); // deleted here
    }
    emit sourcesChanged(direction, axis, added, removed, changed);
}

// Stores the range the axis shows and then reports it. The report goes out in every case, also
// when the range was not stored.
void DataView::onAxisVisibleRangeChanged(Types::AxisDirection direction, Types::AxisID axis,
                                         Range range)
{
    ProjectNodeDataView *node = dataViewNode();
    Plot *thePlot = plot();
    Axis *found = thePlot ? thePlot->findAxis(axis, direction) : nullptr;
    ProjectNodeAxes *list = found && node ? findAxesNode(node, direction, found->sourceType())
                                          : nullptr;
    ProjectNode *element = list ? list->elementByUid(QString::number(axis.value())) : nullptr;
    ProjectNode *rangeNode = element ? element->findNode(Ids::AxisRange, false) : nullptr;
    // A range still waiting to be applied from a loaded project is not overwritten by the
    // plot's intermediate ranges.
    if (rangeNode && rangeNode->applyState() != Types::ProjectNodeApplyState::NotYetAppliedDynamic
        && rangeNode->applyState() != Types::ProjectNodeApplyState::NotYetAppliedStatic) {
        // A range is kept as a point, lower end in x and upper end in y: 0 to 10 becomes (0, 10).
        rangeNode->setValue(QPointF(range.lower, range.upper));
        // The axis cannot be null here, since the range node was reached through a list that is
        // looked up only for an axis that was found. Each end gets its own UTC offset, as a time
        // range can span a change of the offset.
        const bool time = found->isTimeAxis();
        element->setValue(
                Ids::AxisRangeUtcOffset,
                QPointF(utcOffsetToSave(range.lower, time), utcOffsetToSave(range.upper, time)));
    }
    emit axisVisibleRangeChanged(direction, axis, range);
}

// The lookup shared by the handlers below. It uses the source type that came with the report and
// does not ask the plot for the axis. A null result means that there is no element, and the
// handlers then write nothing.
ProjectNode *DataView::axisElement(Types::AxisDirection direction, Types::AxisID axis,
                                   const SourceType &type) const
{
    ProjectNodeAxes *list = findAxesNode(dataViewNode(), direction, type);
    return list ? list->elementByUid(QString::number(axis.value())) : nullptr;
}

// This and the next four handlers carry a change from the plot to the project; onAxisNodeChanged()
// carries edits the other way.
void DataView::onAxisColorChanged(Types::AxisDirection direction, Types::AxisID axis,
                                  SourceType type, QColor color)
{
    if (ProjectNode *element = axisElement(direction, axis, type))
        element->setValue<QColor>(Ids::AxisColor, color);
}

void DataView::onAxisGridColorChanged(Types::AxisDirection direction, Types::AxisID axis,
                                      SourceType type, QColor color)
{
    if (ProjectNode *element = axisElement(direction, axis, type))
        element->setValue<QColor>(Ids::AxisGridColor, color);
}

void DataView::onAxisNameChanged(Types::AxisDirection direction, Types::AxisID axis,
                                 SourceType type, QString name, bool isDefault)
{
    // A default name is stored as an empty string, so the element holds text only for a name that
    // is not the default.
    if (ProjectNode *element = axisElement(direction, axis, type))
        element->setValue<QString>(Ids::AxisName, isDefault ? QString() : name);
}

void DataView::onAxisVisibilityChangedAlt(Types::AxisDirection direction, Types::AxisID axis,
                                          SourceType type, bool visible)
{
    if (ProjectNode *element = axisElement(direction, axis, type))
        element->setValue<bool>(Ids::AxisVisible, visible);
}

void DataView::onAxisGridShowModeChanged(Types::AxisDirection direction, Types::AxisID axis,
                                         SourceType type, Types::AxisGridShowMode mode)
{
    // The mode is stored as text, which parseAxisGridShowMode() turns back when the element is
    // applied or edited.
    if (ProjectNode *element = axisElement(direction, axis, type))
        element->setValue<QString>(Ids::AxisGridShowMode, Types::axisGridShowModeToText(mode));
}

// Passes an edited attribute on to the axis it belongs to. onProjectNodeChanged() calls it for ids
// from AxisColor to AxisGridShowMode, with a value it has found valid.
void DataView::onAxisNodeChanged(Types::ProjectNodeID id, ProjectNode &node, const QVariant &value)
{
    // The changed node is the attribute, and its parent is the axis element that knows the id and
    // direction. A node with any other parent is ignored.
    auto *element = dynamic_cast<ProjectNodeAxis *>(node.parent());
    Plot *thePlot = plot();
    if (!element || !thePlot)
        return;
    bool ok = false;
    // onAxesChanged() uses the axis id as the uid, so "3" leads back to axis 3. A uid that is not
    // a number ends the call before the plot is touched.
    const Types::AxisID axisId(element->uniqueId().toUInt(&ok));
    if (!ok)
        return;
    const Types::AxisDirection direction = element->direction();
    switch (id) {
    case Ids::AxisColor:
        // Each case checks that the value converts before using it; otherwise the axis stays as it
        // is, instead of taking a default-constructed value.
        if (value.canConvert<QColor>() && m_view)
            m_view->setAxisColor(direction, axisId, value.value<QColor>());
        break;
    case Ids::AxisGridColor:
        if (value.canConvert<QColor>() && m_view)
            m_view->setGridColor(direction, axisId, value.value<QColor>());
        break;
    case Ids::AxisName:
        if (value.canConvert<QString>())
            thePlot->setAxisName(direction, axisId, value.toString());
        break;
    case Ids::AxisVisible:
        if (value.canConvert<bool>())
            thePlot->setAxesVisibility(oneAxis(direction, axisId), value.toBool(), false);
        break;
    case Ids::AxisSelected:
        if (value.canConvert<bool>())
            selectAxes(oneAxis(direction, axisId), value.toBool());
        break;
    case Ids::AxisGridShowMode: {
        Types::AxisGridShowMode mode{};
        if (value.canConvert<QString>() && Types::parseAxisGridShowMode(value.toString(), mode))
            thePlot->setAxisGridShowMode(oneAxis(direction, axisId), mode);
        break;
    }
    // An id without a case of its own changes nothing in the plot.
    default:
        break;
    }
}

} // namespace Zv::Plot
