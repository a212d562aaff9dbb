/*
 * Defines the top node of the project tree and answers whether the project holds any content yet.
 */
#include "plot/project/projectnoderoot.h"

#include "plot/types/nodeids.h"
namespace Zv::Plot {

namespace {
constexpr Types::ProjectNodeID datasetsNodeId = Types::NodeIds::Datasets;
constexpr Types::ProjectNodeID dataViewsNodeId = Types::NodeIds::DataViews;
} // namespace

ProjectNodeRoot::ProjectNodeRoot(ProjectModelHooks *model)
    : ProjectNodeGroup(model, Types::NodeIds::ProjectRoot, QStringLiteral("Project"),
                       QStringLiteral("Project Root."),
                       QStringLiteral("The root node of the project."), QStringLiteral("project"))
{ }

// Looks up both groups by id and stops at the first that has a child. A group that is not in the
// tree counts as empty, so a bare root gives false.
bool ProjectNodeRoot::hasDatasetsOrDataViews() const
{
    for (const Types::ProjectNodeID id : {datasetsNodeId, dataViewsNodeId}) {
        const ProjectNode *node = findNode(id, true);
        if (node && node->childCount() > 0)
            return true;
    }
    return false;
}

} // namespace Zv::Plot

#include "moc_projectnoderoot.cpp"
