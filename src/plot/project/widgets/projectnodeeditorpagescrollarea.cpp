/*
 * Works out how large a scrolling page of rows wants to be. The preferred width comes from the row
 * list rather than from the scroll area, and both dimensions are then capped.
 */
#include "plot/project/widgets/projectnodeeditorpagescrollarea.h"

#include "plot/project/widgets/projectnodeeditoritemrow.h"

#include <QLayout>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>

namespace Zv::Plot {

ProjectNodeEditorPageScrollArea::ProjectNodeEditorPageScrollArea(
        ProjectNode &node, const std::list<ProjectNodeEditorItemRow *> &rows, QWidget *parent)
    : QScrollArea(parent)
    , m_node(node)
    , m_rows(rows)
{ }

QSize ProjectNodeEditorPageScrollArea::sizeHint() const
{
    QSize hint;
    if (m_rows.empty()) {
        hint = widget() ? widget()->size() : QScrollArea::sizeHint();
    } else {
        int width = 0;
        for (const ProjectNodeEditorItemRow *row : m_rows)
            width = std::max(width, row->sizeHint().width());
        // The rows lie inside the margins of the inner layout, so these are added to the widest
        // row.
        const QLayout *inner = widget() ? widget()->layout() : nullptr;
        if (inner)
            width += inner->contentsMargins().left() + inner->contentsMargins().right();
        hint = QSize(width, QScrollArea::sizeHint().height());
    }
    // Wider than 800 pixels only when the screen has room (see the category editor).
    int widthLimit = 800;
    // Two thirds of the screen count when they exceed 800: 1920 pixels allow 1280, while 1000
    // would give 666 and the limit stays 800.
    if (const QScreen *shown = screen())
        widthLimit = std::max(widthLimit, shown->availableGeometry().width() * 2 / 3);
    hint.setWidth(std::min(hint.width(), widthLimit));
    // A capped height means vertical scrolling, so room for the scroll bar is added, again within
    // the width limit.
    if (hint.height() > 400) {
        hint.setHeight(400);
        hint.setWidth(std::min(hint.width() + verticalScrollBar()->sizeHint().width(), widthLimit));
    }
    return hint;
}

QSize ProjectNodeEditorPageScrollArea::minimumSizeHint() const
{
    // Leaves at least the first row visible; without rows the minimum height is 0.
    const int height = m_rows.empty() ? 0 : m_rows.front()->sizeHint().height();
    return QSize(QScrollArea::minimumSizeHint().width(), height);
}

} // namespace Zv::Plot
