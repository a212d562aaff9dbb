#pragma once

#include <QTreeView>

namespace Zv::Plot {

class ProjectModelBase;

// A view of a node tree in which a double-click opens the settings dialog for the clicked
// node, without blocking. One dialog opened from views exists at a time: opening another
// closes the first. GUI thread only.
class ProjectNodeEditorTreeView : public QTreeView
{
    Q_OBJECT

public:
    ProjectNodeEditorTreeView(ProjectModelBase &model, QWidget *parent);

    // The dialog opened from a view, or null.
    static QDialog *openDialog();

public slots:
    void onDoubleClicked(QModelIndex index);
    void onCustomContextMenu(QPoint point);

private:
    ProjectModelBase &m_model;
};

} // namespace Zv::Plot
