#pragma once

class QModelIndex;
class QSize;
class QStyleOptionViewItem;
class QTreeView;

namespace Zv::Plot {

// The look and behaviour the Axes and Plots panels' trees share: rows selected whole, several at
// once, dragged and dropped as moves, no header, columns as wide as their contents, texts never
// cut or wrapped.
void setUpPlotTreeView(QTreeView &view);

// Puts the column of the identifier widgets (the buttons of each axis or plot row) in front of
// the tree column, so that the buttons stay in sight however wide the tree's texts are.
void showWidgetColumnFirst(QTreeView &view, int widgetColumn);

// A delegate's size hint for a cell covered by a persistent editor: at least the editor's own
// size hint, so that a column sized to its contents never cuts the widget.
QSize sizeHintWithIndexWidget(const QStyleOptionViewItem &option, const QModelIndex &index,
                              const QSize &hint);

} // namespace Zv::Plot
