#include "plot/tables/plottreeview.h"

#include <QHeaderView>
#include <QStyleOptionViewItem>
#include <QTreeView>

namespace Zv::Plot {

void setUpPlotTreeView(QTreeView &view)
{
    view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setDragEnabled(true);
    view.setAcceptDrops(true);
    view.setDropIndicatorShown(true);
    view.setDefaultDropAction(Qt::MoveAction);
    view.header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    view.header()->setStretchLastSection(false);
    view.header()->hide();
    view.setItemsExpandable(true);
    view.setUniformRowHeights(true);
    view.setTextElideMode(Qt::ElideNone);
    view.setWordWrap(false);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void showWidgetColumnFirst(QTreeView &view, int widgetColumn)
{
    // The branches stay with the model's first column wherever it is shown.
    view.setTreePosition(0);
    QHeaderView *header = view.header();
    const int shownAt = header->visualIndex(widgetColumn);
    if (shownAt > 0)
        header->moveSection(shownAt, 0);
}

QSize sizeHintWithIndexWidget(const QStyleOptionViewItem &option, const QModelIndex &index,
                              const QSize &hint)
{
    const auto *view = qobject_cast<const QAbstractItemView *>(option.widget);
    const QWidget *editor = view ? view->indexWidget(index) : nullptr;
    return editor ? hint.expandedTo(editor->sizeHint()) : hint;
}

} // namespace Zv::Plot
