/*
 * Computes the splitter's size hint from whichever tree box and page the owner's pointers name at
 * the time of the call.
 */
#include "plot/project/widgets/projectnodeeditorgroupsplitter.h"

#include "plot/project/widgets/projectnodeeditorgroupleftside.h"
#include "plot/project/widgets/projectnodeeditorgrouppage.h"

#include <algorithm>

namespace Zv::Plot {

// Binds to the caller's pointer variables, not to copies, so they must outlive the splitter;
// passing a temporary would leave a dangling reference.
ProjectNodeEditorGroupSplitter::ProjectNodeEditorGroupSplitter(
        ProjectNodeEditorGroupPage *const &currentPage,
        ProjectNodeEditorGroupLeftSide *const &leftSide, QWidget *parent)
    : QSplitter(parent)
    , m_currentPage(currentPage)
    , m_leftSide(leftSide)
{ }

// A null side counts as 0 by 0. A 200x300 tree, a handle of 5 and a 400x250 page give 605x300.
QSize ProjectNodeEditorGroupSplitter::sizeHint() const
{
    const QSize left = m_leftSide ? m_leftSide->sizeHint() : QSize(0, 0);
    const QSize page = m_currentPage ? m_currentPage->sizeHint() : QSize(0, 0);
    return QSize(left.width() + handleWidth() + page.width(),
                 std::max(left.height(), page.height()));
}

} // namespace Zv::Plot
