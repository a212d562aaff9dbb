#pragma once

#include "plot/project/projectmodelbase.h"
#include "plot/types/projectnodeid.h"

#include <QSortFilterProxyModel>

namespace Zv::Plot {

class ProjectModel;
class ProjectNode;

// A view of the project model restricted to one group and the groups related to it (its
// ancestors and descendants), as the settings dialog's category tree shows it.
class ProjectSubModel : public QSortFilterProxyModel, public ProjectModelBase
{
    Q_OBJECT

public:
    ProjectSubModel(ProjectModel &source, ProjectNode &group, bool childrenAtTopLevel);

    QModelIndex index(int row, int column,
                      const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;

    ProjectNode *rootNode() const override;
    ProjectNode *nodeFromIndex(const QModelIndex &index) const override;
    QModelIndex indexFromNode(const ProjectNode *node) const override;

    ProjectNode *topNode() const { return m_topNode; }
    bool childrenAtTopLevel() const { return m_childrenAtTopLevel; }

signals:
    void nodeChanged(Zv::Plot::Types::ProjectNodeID id, Zv::Plot::ProjectNode &node);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    void onSourceNodeChanged(Types::ProjectNodeID id, ProjectNode &node);
    QModelIndex topIndex() const;

    ProjectModel &m_source;
    ProjectNode *m_group;
    ProjectNode *m_topNode;
    bool m_childrenAtTopLevel;
};

} // namespace Zv::Plot
