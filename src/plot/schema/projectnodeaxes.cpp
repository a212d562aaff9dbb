/*
 * Maps a direction and a source type to one of four axis groups and creates the axes in it. The
 * constructor fixes both properties, and makeElement() hands them to each axis it builds, so such
 * an axis agrees with its group. createElement() differs only in taking its id from
 * nextUniqueId().
 */
#include "plot/schema/projectnodeaxes.h"

#include "plot/schema/projectnodeaxis.h"
#include "plot/types/nodeids.h"

namespace Zv::Plot {

namespace {

// Folds any other enum value into Vertical. groupId() and m_direction both go through here, so the
// group id and the stored direction cannot disagree.
Types::AxisDirection normalized(Types::AxisDirection direction)
{
    return direction == Types::AxisDirection::Horizontal ? Types::AxisDirection::Horizontal
                                                         : Types::AxisDirection::Vertical;
}

QString groupText(bool time, const char *timeText, const char *dataText)
{
    return QString::fromLatin1(time ? timeText : dataText);
}

} // namespace

Types::ProjectNodeID ProjectNodeAxes::groupId(Types::AxisDirection direction,
                                              const SourceType &sourceType)
{
    namespace Ids = Types::NodeIds;
    // Any source type other than time() selects a data group.
    if (normalized(direction) == Types::AxisDirection::Horizontal)
        return (sourceType == SourceType::time()) ? Ids::HorizontalTimeAxes
                                                  : Ids::HorizontalDataAxes;
    return (sourceType == SourceType::time()) ? Ids::VerticalTimeAxes : Ids::VerticalDataAxes;
}

// The direction shows only in the group id: the horizontal and the vertical time group share the
// key "time-axes" and the same texts, so the key alone does not tell them apart. groupId() is
// static because it runs for the base class, before the members are initialised.
ProjectNodeAxes::ProjectNodeAxes(ProjectModelHooks *model, Types::AxisDirection direction,
                                 const SourceType &sourceType)
    : ProjectNodeDynamicGroup(
            model, groupId(direction, sourceType),
            groupText((sourceType == SourceType::time()), "Time Axes", "Data Axes"),
            groupText((sourceType == SourceType::time()), "Time Axes", "Data Axes"),
            groupText((sourceType == SourceType::time()),
                      "This group contains the information about the time axes of a data view.",
                      "This group contains the information about the data axes of a data view."),
            groupText((sourceType == SourceType::time()), "time-axes", "data-axes"))
    , m_direction(normalized(direction))
    , m_sourceType(sourceType)
{ }

std::unique_ptr<ProjectNodeDynamicGroupElement>
ProjectNodeAxes::createElement(Types::ProjectNodeApplyState applyState)
{
    return makeElement(nextUniqueId(), applyState);
}

bool ProjectNodeAxes::usesIndexAsUid() const
{
    // An axis is known by its own axis id, not by its place in the group.
    return false;
}

QString ProjectNodeAxes::elementKeyPrefix() const
{
    return QStringLiteral("axis");
}

std::unique_ptr<ProjectNodeAxis>
ProjectNodeAxes::makeElement(const QString &uniqueId, Types::ProjectNodeApplyState applyState)
{
    auto element = std::make_unique<ProjectNodeAxis>(modelHooks(), uniqueId, applyState,
                                                     m_direction, m_sourceType);
    // The children are built in a second step, after the constructor has set the apply state they
    // depend on. An axis constructed without this call has no range, colours or assigned-sources
    // group.
    element->createChildNodes(modelHooks());
    return element;
}

} // namespace Zv::Plot

#include "moc_projectnodeaxes.cpp"
