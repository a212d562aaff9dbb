/*
 * Keeps the locking groups of one axis direction and builds each of them together with its members
 * node. Unlike the sibling groups, the constructor takes node id, texts and key from outside, and
 * makeLockedAxesGroupsNode supplies the usual set. The tree below it runs from this node to a
 * group, then to its members node, then to one element for each axis.
 */
#include "plot/schema/projectnodelockedaxesgroups.h"

#include "plot/schema/projectnodelockedaxesgroup.h"
#include "plot/types/nodeids.h"

namespace Zv::Plot {

ProjectNodeLockedAxesGroups::ProjectNodeLockedAxesGroups(
        ProjectModelHooks *model, Types::ProjectNodeID id, const QString &name,
        const QString &shortDescription, const QString &longDescription, const QString &key)
    : ProjectNodeDynamicGroup(model, id, name, shortDescription, longDescription, key)
{ }

std::unique_ptr<ProjectNodeDynamicGroupElement>
ProjectNodeLockedAxesGroups::createElement(Types::ProjectNodeApplyState)
{
    return makeElement(nextUniqueId());
}

bool ProjectNodeLockedAxesGroups::usesIndexAsUid() const
{
    return false;
}

QString ProjectNodeLockedAxesGroups::elementKeyPrefix() const
{
    // The same text is also the key of the containing node, so the key alone does not tell the
    // container from an element.
    return QStringLiteral("locked-axes-group");
}

std::unique_ptr<ProjectNodeLockedAxesGroup>
ProjectNodeLockedAxesGroups::makeElement(const QString &uniqueId)
{
    auto element = std::make_unique<ProjectNodeLockedAxesGroup>(modelHooks(), uniqueId);
    // Adds the members node, without which there would be no place below the group to put its
    // axes.
    element->createChildNodes(modelHooks());
    return element;
}

std::unique_ptr<ProjectNodeLockedAxesGroups> makeLockedAxesGroupsNode(ProjectModelHooks *model)
{
    return std::make_unique<ProjectNodeLockedAxesGroups>(
            model, Types::NodeIds::LockedAxesGroups, QStringLiteral("Locked Axes Groups"),
            QStringLiteral("Locked Axes Groups"),
            QStringLiteral("This group contains all the locked axes groups"),
            QStringLiteral("locked-axes-group"));
}

} // namespace Zv::Plot

#include "moc_projectnodelockedaxesgroups.cpp"
