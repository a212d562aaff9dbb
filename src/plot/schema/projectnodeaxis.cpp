/*
 * Builds the node of one axis in two steps: the constructor sets the identity, direction and
 * source type, and createChildNodes() adds the settings and the group for assigned sources. The
 * second step reads the element's apply state and the model's default-axis settings, so both must
 * be in place before it runs. The range gets a state and an apply order of its own, which
 * separates it from the rest of the axis when a project is applied.
 */
#include "plot/schema/projectnodeaxis.h"

#include "plot/project/projectnodefactories.h"
#include "plot/project/projectnodestring.h"
#include "plot/project/stringnodefactories.h"
#include "plot/schema/projectnodeassignedsources.h"
#include "plot/schema/schemabuildhelpers.h"
#include "plot/types/nodeids.h"

#include <limits>

namespace Zv::Plot {

namespace Ids = Types::NodeIds;
using State = Types::ProjectNodeApplyState;

// The 6 is the apply order, lower than that of the sources (8) and the range (9), which need the
// axis to exist. The direction is stored as given; ProjectNodeAxes passes one that it has already
// reduced to horizontal or vertical.
ProjectNodeAxis::ProjectNodeAxis(ProjectModelHooks *model, const QString &uniqueId,
                                 Types::ProjectNodeApplyState applyState,
                                 Types::AxisDirection direction, const SourceType &sourceType)
    : ProjectNodeDynamicGroupElement(
            model, Ids::AxisElement, uniqueId, applyState, 6, QStringLiteral("Axis"),
            QStringLiteral("Axis"),
            QStringLiteral("This group contains the information about an existing axis in a "
                           "data view."),
            QStringLiteral("axis"))
    , m_direction(direction)
    , m_sourceType(sourceType)
{ }

bool ProjectNodeAxis::createChildNodes(ProjectModelHooks *model)
{
    const ProjectNodeArgument arg = noOptionArgument();
    // These three values stand when the model offers no root node to read the defaults from.
    QColor axisColor(Qt::black);
    QColor gridColor(180, 180, 180);
    Types::AxisGridShowMode gridShowMode = Types::AxisGridShowMode::ShowWhenSelected;
    // The defaults are read once, while the axis is being built. The child nodes start with these
    // values and are not linked to the settings, so a later change of a default does not reach an
    // existing axis through this code.
    if (const ProjectNode *root = modelRootNode(model)) {
        root->getValue<QColor>(Ids::DefaultAxisColor, axisColor);
        root->getValue<QColor>(Ids::DefaultAxisGridColor, gridColor);
        root->getValue<Types::AxisGridShowMode>(Ids::DefaultAxisGridShowMode, gridShowMode);
    }

    auto range = makeRangeNode(model, Ids::AxisRange, QStringLiteral("Range"),
                               QStringLiteral("Axis Range"),
                               QStringLiteral("The range of the axis from minimum to maximum."),
                               QStringLiteral("axis-range"), QPointF(0, 0), arg);
    // The range is a fixed child of a dynamic element, so both pending states of the axis become
    // the static one: an axis in NotYetAppliedDynamic gets a range in NotYetAppliedStatic. With
    // any other state of the axis the range counts as applied.
    const State state = applyState();
    range->setApplyState(state == State::NotYetAppliedDynamic || state == State::NotYetAppliedStatic
                                 ? State::NotYetAppliedStatic
                                 : State::Applied);
    // With order 9 the range follows the sources (8), so it is set on an axis that already has
    // them.
    range->setApplyOrder(rangeApplyOrder);
    // Read with the range when it is applied; not a number in older projects.
    constexpr double notSaved = std::numeric_limits<double>::quiet_NaN();
    // Zero cannot mark a missing offset, because it is the true offset of a zone on UTC. Not a
    // number compares unequal even to itself, so a reader has to test with an isnan function and
    // not with ==. There are two values because daylight saving can change the offset within a
    // range: one from January to July in Paris has 3600 and 7200.
    auto rangeOffset = makeRangeNode(
            model, Ids::AxisRangeUtcOffset, QStringLiteral("Range UTC Offset"),
            QStringLiteral("Axis Range UTC Offset"),
            QStringLiteral("The offset from UTC in seconds of the local time zone at each bound "
                           "of a time axis' range when it was written (0 for other axes); not a "
                           "number when none was written."),
            QStringLiteral("axis-range-utc-offset"), QPointF(notSaved, notSaved), arg);
    auto name = makeStringNode(
            model, Ids::AxisName, QStringLiteral("Axis Name"), QStringLiteral("Axis Name"),
            QStringLiteral("The name of the axis. If empty, a default generated name is used."),
            QStringLiteral("axis-name"), QVariant(QString()), arg);
    auto visible = makeBoolNode(model, Ids::AxisVisible, QStringLiteral("Axis Visibility"),
                                QStringLiteral("Axis Visibility"),
                                QStringLiteral("Whether or not the axis should be visible."),
                                QStringLiteral("axis-visible"), true, arg);
    auto selected = makeBoolNode(model, Ids::AxisSelected, QStringLiteral("Axis Selected"),
                                 QStringLiteral("Axis Selected"),
                                 QStringLiteral("Whether or not the axis is selected."),
                                 QStringLiteral("axis-selected"), false, arg);
    auto color = makeColorNode(model, Ids::AxisColor, QStringLiteral("Axis Color"),
                               QStringLiteral("Axis Color"),
                               QStringLiteral("The color of one of the axis of the plots."),
                               QStringLiteral("axis-color"), axisColor, arg);
    auto grid = makeColorNode(model, Ids::AxisGridColor, QStringLiteral("Axis Grid Color"),
                              QStringLiteral("Axis Grid Color"),
                              QStringLiteral("The color of the grid of one of the axis of the "
                                             "plots."),
                              QStringLiteral("grid-color"), gridColor, arg);
    // This node takes its default as the label of the enum value, hence the conversion through
    // enumLabel().
    auto showMode = makeAxisGridShowModeNode(model, Ids::AxisGridShowMode,
                                             Types::enumLabel(gridShowMode), arg);
    // The group starts without elements; sources are added to it later.
    auto sources = std::make_unique<ProjectNodeAssignedSources>(model);
    // Ownership of all nine nodes passes on here and the local pointers become null, so a state or
    // an order has to be set before this line, as is done for the range.
    return attachInOrder(*this, std::move(range), std::move(rangeOffset), std::move(name),
                         std::move(visible), std::move(selected), std::move(color), std::move(grid),
                         std::move(showMode), std::move(sources));
}

} // namespace Zv::Plot

#include "moc_projectnodeaxis.cpp"
