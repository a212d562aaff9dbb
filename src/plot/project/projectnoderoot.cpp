#include "plot/project/projectnoderoot.h"

namespace Zv::Plot {

namespace {
constexpr Types::ProjectNodeID datasetsNodeId = 4;
constexpr Types::ProjectNodeID dataViewsNodeId = 5;
} // namespace

ProjectNodeRoot::ProjectNodeRoot(ProjectModelHooks *model)
    : ProjectNodeGroup(model, 0, QStringLiteral("Project"), QStringLiteral("Project Root."),
                       QStringLiteral("The root node of the project."), QStringLiteral("project"))
{ }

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
