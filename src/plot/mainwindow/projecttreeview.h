#pragma once

#include "plot/project/widgets/projectnodeeditortreeview.h"

namespace Zv::Plot {

class ProjectModel;
class ProjectNode;

// The project window's tree of the whole project. Nodes marked hidden stay out of sight, also
// those that arrive later (inside a new element, for example). GUI thread only.
class ProjectTreeView : public ProjectNodeEditorTreeView
{
    Q_OBJECT

public:
    ProjectTreeView(ProjectModel &model, QWidget *parent);
    ~ProjectTreeView() override;

public slots:
    void onRowsInserted(const QModelIndex &parent, int first, int last);

private:
    // Hides the rows of the hidden nodes at and below node (whose index is index).
    void hideHiddenRows(const ProjectNode &node, const QModelIndex &index);

    ProjectModel &m_model;
};

} // namespace Zv::Plot
