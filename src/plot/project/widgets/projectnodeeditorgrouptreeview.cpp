/*
 * Derives the tree's size hints by walking the model depth first and adding up row heights, with a
 * frame on both sides.
 */
#include "plot/project/widgets/projectnodeeditorgrouptreeview.h"

#include <limits>

namespace Zv::Plot {

// The row budget is shared by reference across the recursion, so rows of nested levels use it up
// too. Hidden rows are skipped with their children and cost nothing.
int ProjectNodeEditorGroupTreeView::rowHeights(const QModelIndex &parent, int &remaining) const
{
    const QAbstractItemModel *itemModel = model();
    if (!itemModel)
        return 0;
    int height = 0;
    const int rows = itemModel->rowCount(parent);
    for (int row = 0; row < rows && remaining > 0; ++row) {
        if (isRowHidden(row, parent))
            continue;
        const QModelIndex index = itemModel->index(row, 0, parent);
        // Rows inside collapsed branches report a height of 0.
        height += rowHeight(index);
        --remaining;
        height += rowHeights(index, remaining);
    }
    return height;
}

QSize ProjectNodeEditorGroupTreeView::sizeHint() const
{
    // An effectively unlimited budget, so the preferred height covers the whole tree.
    int remaining = std::numeric_limits<int>::max();
    const int frame = 2 * frameWidth();
    return QSize(columnWidth(0) + frame, rowHeights(QModelIndex(), remaining) + frame);
}

QSize ProjectNodeEditorGroupTreeView::minimumSizeHint() const
{
    int remaining = 2;
    return QSize(ProjectNodeEditorTreeView::minimumSizeHint().width(),
                 rowHeights(QModelIndex(), remaining) + 2 * frameWidth());
}

} // namespace Zv::Plot
