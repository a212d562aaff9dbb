/*
 * Supplies small helpers for building the node tree: a GUI-only argument record, access to the
 * root that tolerates a null model, and a search for an unused element id.
 */
#include "plot/schema/schemabuildhelpers.h"

#include "plot/project/projectmodel.h"
#include "plot/project/projectnodedynamicgroup.h"

namespace Zv::Plot {

ProjectNodeArgument noOptionArgument()
{
    ProjectNodeArgument argument;
    argument.setGuiOnly(true);
    return argument;
}

const ProjectNode *modelRootNode(ProjectModelHooks *model)
{
    ProjectModel *projectModel = model ? model->projectModel() : nullptr;
    return projectModel ? projectModel->rootNode() : nullptr;
}

QString freePlaceholderUid(const ProjectNodeDynamicGroup &group, const QString &base)
{
    if (!group.elementByUid(base))
        return base;
    // With "a" and "a.1" taken, n = 2 yields "a.2".
    for (int n = 1;; ++n) {
        const QString candidate = QStringLiteral("%1.%2").arg(base).arg(n);
        if (!group.elementByUid(candidate))
            return candidate;
    }
}

} // namespace Zv::Plot
