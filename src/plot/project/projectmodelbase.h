#pragma once

#include "base/util/instance.h"

#include <QModelIndex>

namespace Zv::Plot {

class ProjectNode;

// What the project model and its filtered views share: the node that lookups by id start
// from, and the mapping between nodes and item-model indexes.
class ProjectModelBase : public Base::Util::InstanceOf<ProjectModelBase>
{
public:
    virtual ~ProjectModelBase() = default;

    // The root of the tree, or for a sub-model the group it presents.
    virtual ProjectNode *rootNode() const = 0;
    virtual ProjectNode *nodeFromIndex(const QModelIndex &index) const = 0;
    virtual QModelIndex indexFromNode(const ProjectNode *node) const = 0;

protected:
    ProjectModelBase() = default;
};

} // namespace Zv::Plot
