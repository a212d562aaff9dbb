#include "plot/project/widgets/projectnodeeditorpagescrollarea.h"

#include "plot/project/widgets/projectnodeeditoritemrow.h"

#include <QLayout>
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
        const QLayout *inner = widget() ? widget()->layout() : nullptr;
        if (inner)
            width += inner->contentsMargins().left() + inner->contentsMargins().right();
        hint = QSize(width, QScrollArea::sizeHint().height());
    }
    hint.setWidth(std::min(hint.width(), 800));
    if (hint.height() > 400) {
        hint.setHeight(400);
        hint.setWidth(std::min(hint.width() + verticalScrollBar()->sizeHint().width(), 800));
    }
    return hint;
}

QSize ProjectNodeEditorPageScrollArea::minimumSizeHint() const
{
    const int height = m_rows.empty() ? 0 : m_rows.front()->sizeHint().height();
    return QSize(QScrollArea::minimumSizeHint().width(), height);
}

} // namespace Zv::Plot
