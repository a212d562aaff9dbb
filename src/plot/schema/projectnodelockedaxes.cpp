/*
 * Keeps the locked axes of one direction as a group of variable size. The direction is fixed at
 * construction and handed to each element, so an axis can report it without asking its parent. New
 * elements come from makeElement, either with an id the caller knows or, through createElement,
 * with the next unique one.
 */
#include "plot/schema/projectnodelockedaxes.h"

#include "plot/schema/projectnodelockedaxis.h"
#include "plot/types/nodeids.h"

namespace Zv::Plot {

// Node id, key and texts are the same for every direction, so two such groups differ only in
// m_direction and in where they are attached.
ProjectNodeLockedAxes::ProjectNodeLockedAxes(ProjectModelHooks *model,
                                             Types::AxisDirection direction)
    : ProjectNodeDynamicGroup(model, Types::NodeIds::LockedAxes, QStringLiteral("Locked Axes"),
                              QStringLiteral("Locked Axes"),
                              QStringLiteral("This group contains information all locked axes"),
                              QStringLiteral("locked-axes"))
    , m_direction(direction)
{ }

std::unique_ptr<ProjectNodeDynamicGroupElement>
ProjectNodeLockedAxes::createElement(Types::ProjectNodeApplyState applyState)
{
    return makeElement(nextUniqueId(), applyState);
}

bool ProjectNodeLockedAxes::usesIndexAsUid() const
{
    return false;
}

QString ProjectNodeLockedAxes::elementKeyPrefix() const
{
    return QStringLiteral("locked-axis");
}

std::unique_ptr<ProjectNodeLockedAxis>
ProjectNodeLockedAxes::makeElement(const QString &uniqueId, Types::ProjectNodeApplyState applyState)
{
    // The axis constructor adds no group id node, so createChildNodes has to run before the
    // element is handed out; otherwise callers would get an axis without it.
    auto element = std::make_unique<ProjectNodeLockedAxis>(modelHooks(), uniqueId, applyState,
                                                           m_direction);
    element->createChildNodes(modelHooks());
    return element;
}

std::unique_ptr<ProjectNodeLockedAxes> makeLockedAxesNode(ProjectModelHooks *model,
                                                          Types::AxisDirection direction)
{
    return std::make_unique<ProjectNodeLockedAxes>(model, direction);
}

} // namespace Zv::Plot

#include "moc_projectnodelockedaxes.cpp"
