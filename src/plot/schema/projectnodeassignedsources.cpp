/*
 * Creates the elements of the group that holds the sources of one axis. createElement() supplies
 * only a placeholder id and leaves the construction to makeElement(), which callers with a known
 * id can use directly.
 */
#include "plot/schema/projectnodeassignedsources.h"

#include "plot/schema/projectnodeassignedsource.h"
#include "plot/schema/schemabuildhelpers.h"
#include "plot/types/nodeids.h"

namespace Zv::Plot {

ProjectNodeAssignedSources::ProjectNodeAssignedSources(ProjectModelHooks *model)
    : ProjectNodeDynamicGroup(model, Types::NodeIds::AxisAssignedSources,
                              QStringLiteral("Assigned Sources"),
                              QStringLiteral("Assigned Sources"),
                              QStringLiteral("This group contains the source to axis assignments."),
                              QStringLiteral("assigned-sources"))
{ }

std::unique_ptr<ProjectNodeDynamicGroupElement>
ProjectNodeAssignedSources::createElement(Types::ProjectNodeApplyState applyState)
{
    return makeElement(freePlaceholderUid(*this, QStringLiteral("0.0")), applyState);
}

bool ProjectNodeAssignedSources::usesIndexAsUid() const
{
    // The id is made of a dataset and a tag index and says nothing about the place in the group:
    // "3.1" may well be the first element.
    return false;
}

QString ProjectNodeAssignedSources::elementKeyPrefix() const
{
    return QStringLiteral("assigned-source");
}

// The caller owns the returned element; it is not added to the group here. Its constructor already
// adds the tag name child, so no second building step follows.
std::unique_ptr<ProjectNodeAssignedSource>
ProjectNodeAssignedSources::makeElement(const QString &uniqueId,
                                        Types::ProjectNodeApplyState applyState)
{
    return std::make_unique<ProjectNodeAssignedSource>(modelHooks(), uniqueId, applyState);
}

} // namespace Zv::Plot

#include "moc_projectnodeassignedsources.cpp"
