#pragma once

class QTreeView;

namespace Zv::Plot {

// The look and behaviour the Axes and Plots panels' trees share: rows selected whole, several at
// once, dragged and dropped as moves, no header, columns as wide as their contents, texts never
// cut or wrapped. Select All stays the tree's own key while it has the focus.
void setUpPlotTreeView(QTreeView &view);

} // namespace Zv::Plot
