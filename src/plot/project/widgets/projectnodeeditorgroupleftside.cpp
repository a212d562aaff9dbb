/*
 * Works out how much room the category tree wants, counting frame, margins, title and scroll bar,
 * with 400 pixels as the limit each way.
 */
#include "plot/project/widgets/projectnodeeditorgroupleftside.h"

#include "plot/project/widgets/projectnodeeditorgrouptreeview.h"

#include <QLayout>
#include <QScrollBar>

#include <algorithm>

namespace Zv::Plot {

ProjectNodeEditorGroupLeftSide::ProjectNodeEditorGroupLeftSide(
        const QString &title, ProjectNodeEditorGroupTreeView &treeView, QWidget *parent)
    : QGroupBox(title, parent)
    , m_treeView(treeView)
{ }

void ProjectNodeEditorGroupLeftSide::setVisible(bool visible)
{
    QGroupBox::setVisible(visible);
    // Kept separately because isVisible() is also false while a parent is not shown yet, which
    // would give an empty size before the window opens.
    m_hidden = !visible;
}

QSize ProjectNodeEditorGroupLeftSide::sizeHint() const
{
    if (m_hidden)
        return QSize(0, 0);
    const QSize tree = m_treeView.sizeHint();
    const int frame = m_treeView.frameWidth();
    const QMargins margins = layout() ? layout()->contentsMargins() : QMargins();
    const QRect titleRect = fontMetrics().boundingRect(title());
    // A tree 180 wide with a frame of 1 and margins of 9 gives 200; a scroll bar of 15 makes it
    // 215. The bar's width is reserved even while the bar is hidden.
    int width = std::max(minimumSizeHint().width(),
                         tree.width() + 2 * frame + margins.left() + margins.right());
    width += m_treeView.verticalScrollBar()->sizeHint().width();
    const int height = tree.height() + titleRect.height() + 2 * frame + margins.top()
            + margins.bottom();
    return QSize(std::min(width, 400), std::min(height, 400));
}

} // namespace Zv::Plot
