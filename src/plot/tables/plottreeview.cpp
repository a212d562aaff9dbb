/*
 * Configures the caller's tree view in place and keeps no state of its own; selection, dragging,
 * header and text settings are plain Qt properties, and the standard keys are installed last.
 */
#include "plot/tables/plottreeview.h"

#include "base/util/widgets/itemviewstandardkeys.h"

#include <QHeaderView>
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
    // Without a section index the mode holds for the whole header, including columns that appear
    // later.
    view.header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    view.header()->setStretchLastSection(false);
    view.header()->hide();
    view.setItemsExpandable(true);
    view.setUniformRowHeights(true);
    view.setTextElideMode(Qt::ElideNone);
    view.setWordWrap(false);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Base::Util::ItemViewStandardKeys::install(
            view, Base::Util::ItemViewStandardKeys::Copy::LeftToOthers);
}

} // namespace Zv::Plot
