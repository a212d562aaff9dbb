/*
 * Replaces only the width of QTableView's hint, summing it from the current column widths, so it
 * follows resized columns.
 */
#include "plot/dialogs/shortcutsview.h"

#include <QScrollBar>

namespace Zv::Plot {

QSize ShortcutsView::sizeHint() const
{
    QSize hint = QTableView::sizeHint();
    int width = 2 * frameWidth() + columnWidth(0) + columnWidth(1);
    if (verticalScrollBar() && verticalScrollBar()->isVisible())
        width += verticalScrollBar()->sizeHint().width();
    hint.setWidth(width);
    return hint;
}

} // namespace Zv::Plot
