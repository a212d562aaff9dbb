/*
 * Shows the part of the project tree that belongs to one group, as a filter proxy that lets only
 * group nodes through. The constructor picks a top node once, and in top-level mode index, parent
 * and rowCount together present its children as the view's first rows. Source changes are passed
 * on for related nodes only.
 */
#include "plot/project/projectsubmodel.h"

#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"

namespace Zv::Plot {

namespace {

// The node whose children form the view's top level: the group, or its parent when the group
// holds value items and has a parent.
ProjectNode *findTopNode(ProjectNode &group)
{
    int groups = 0;
    int leaves = 0;
    group.countChildKinds(groups, leaves);
    // Value items never pass the filter, so a group holding some is shown from its parent: two
    // subgroups and one value item already select the parent.
    if (leaves > 0 && group.parent())
        return group.parent();
    return &group;
}

} // namespace

ProjectSubModel::ProjectSubModel(ProjectModel &source, ProjectNode &group, bool childrenAtTopLevel)
    : m_source(source)
    , m_group(&group)
    , m_topNode(findTopNode(group))
    , m_childrenAtTopLevel(childrenAtTopLevel)
{
    setSourceModel(&source);
    connect(&source, &ProjectModel::nodeChanged, this, &ProjectSubModel::onSourceNodeChanged);
}

QModelIndex ProjectSubModel::topIndex() const
{
    return mapFromSource(m_source.indexFromNode(m_topNode));
}

// An invalid parent stands for the top node in this mode. rowCount makes the same substitution,
// and the two must agree.
QModelIndex ProjectSubModel::index(int row, int column, const QModelIndex &parent) const
{
    if (m_childrenAtTopLevel && !parent.isValid())
        return QSortFilterProxyModel::index(row, column, topIndex());
    return QSortFilterProxyModel::index(row, column, parent);
}

// Reverses the substitution in index: children of the top node report no parent, so views treat
// them as top-level rows.
QModelIndex ProjectSubModel::parent(const QModelIndex &child) const
{
    const QModelIndex result = QSortFilterProxyModel::parent(child);
    if (m_childrenAtTopLevel && result.isValid() && nodeFromIndex(result) == m_topNode)
        return QModelIndex();
    return result;
}

int ProjectSubModel::rowCount(const QModelIndex &parent) const
{
    if (m_childrenAtTopLevel && !parent.isValid())
        return QSortFilterProxyModel::rowCount(topIndex());
    return QSortFilterProxyModel::rowCount(parent);
}

int ProjectSubModel::columnCount(const QModelIndex &) const
{
    return 1;
}

ProjectNode *ProjectSubModel::rootNode() const
{
    return m_group;
}

ProjectNode *ProjectSubModel::nodeFromIndex(const QModelIndex &index) const
{
    if (!index.isValid())
        return nullptr;
    return m_source.nodeFromIndex(mapToSource(index));
}

QModelIndex ProjectSubModel::indexFromNode(const ProjectNode *node) const
{
    return mapFromSource(m_source.indexFromNode(node));
}

bool ProjectSubModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    // Top-level source rows must pass, because a proxy cannot reach anything below a rejected row.
    if (!sourceParent.isValid())
        return true;
    const ProjectNode *node = m_source.nodeFromIndex(m_source.index(sourceRow, 0, sourceParent));
    return node && node->isGroup() && node->isRelatedTo(m_group);
}

void ProjectSubModel::onSourceNodeChanged(Types::ProjectNodeID id, ProjectNode &node)
{
    if (!node.isRelatedTo(m_group))
        return;
    // The index is invalid for nodes the filter hides, such as value items. They cause no
    // dataChanged, yet nodeChanged below still reports them.
    const QModelIndex first = indexFromNode(&node);
    if (first.isValid()) {
        const QModelIndex last = first.sibling(first.row(), 0);
        emit dataChanged(first, last);
    }
    emit nodeChanged(id, node);
}

} // namespace Zv::Plot

#include "moc_projectsubmodel.cpp"
