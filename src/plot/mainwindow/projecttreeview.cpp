/*
 * Keeps the rows of hidden nodes out of the view. The constructor walks the whole tree once, and
 * onRowsInserted does the same for each inserted range, since hiding belongs to the view and new
 * rows arrive visible.
 */
#include "plot/mainwindow/projecttreeview.h"

#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"

#include <QHeaderView>

namespace Zv::Plot {

ProjectTreeView::ProjectTreeView(ProjectModel &model, QWidget *parent)
    : ProjectNodeEditorTreeView(model, parent)
    , m_model(model)
{
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    header()->setStretchLastSection(false);
    header()->hide();
    // Must come before the hiding, as a tree view forgets its hidden rows when it gets a model.
    setModel(&model);
    if (const ProjectNode *root = model.rootNode())
        hideHiddenRows(*root, model.indexFromNode(root));
    connect(&model, &QAbstractItemModel::rowsInserted, this, &ProjectTreeView::onRowsInserted);
}

ProjectTreeView::~ProjectTreeView() = default;

void ProjectTreeView::onRowsInserted(const QModelIndex &parent, int first, int last)
{
    const ProjectNode *node = m_model.nodeFromIndex(parent);
    if (!node)
        return;
    for (int row = first; row <= last && row < node->childCount(); ++row) {
        if (const ProjectNode *child = node->childAt(row))
            hideHiddenRows(*child, m_model.index(row, 0, parent));
    }
}

void ProjectTreeView::hideHiddenRows(const ProjectNode &node, const QModelIndex &index)
{
    // A node without a valid index has no row to hide, so the walk goes on to its children.
    if (node.isHiddenOption() && index.isValid()) {
        setRowHidden(index.row(), index.parent(), true);
        return; // nothing below a hidden row shows
    }
    for (int row = 0; row < node.childCount(); ++row) {
        if (const ProjectNode *child = node.childAt(row))
            hideHiddenRows(*child, m_model.index(row, 0, index));
    }
}

} // namespace Zv::Plot

#include "moc_projecttreeview.cpp"
