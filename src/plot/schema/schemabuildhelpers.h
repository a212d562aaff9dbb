#pragma once

#include "plot/project/projectnode.h"
#include "plot/project/projectnodeargument.h"

#include <memory>
#include <utility>

namespace Zv::Plot {

class ProjectModelHooks;
class ProjectNodeDynamicGroup;

// Adds the nodes to the parent in the given order and stops at the first one the parent
// refuses (a refused node is destroyed by addChild); the nodes not offered are destroyed by
// their owners. True when every node was added.
template<typename... Nodes>
bool attachInOrder(ProjectNode &parent, Nodes &&...nodes)
{
    bool ok = true;
    ((ok = ok && nodes && parent.addChild(std::move(nodes)) != nullptr), ...);
    return ok;
}

// The argument record of nodes that are no command-line option: no names, GUI-only.
ProjectNodeArgument noOptionArgument();

// The root of the model's tree, from which settings are read by id; nullptr without a model.
const ProjectNode *modelRootNode(ProjectModelHooks *model);

// The unique id for an element created while a file is read, before its stored id replaces
// it: `base` when no element of the group has it, else `base` with ".1", ".2" ... added, so
// that reading several elements never collides on the placeholder.
QString freePlaceholderUid(const ProjectNodeDynamicGroup &group, const QString &base);

} // namespace Zv::Plot
