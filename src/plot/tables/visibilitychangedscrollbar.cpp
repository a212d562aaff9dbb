/*
 * Turns a scroll bar's show and hide events into visibilityChanged signals, using
 * m_reportedVisible to skip repeats.
 */
#include "plot/tables/visibilitychangedscrollbar.h"

namespace Zv::Plot {

VisibilityChangedScrollBar::VisibilityChangedScrollBar(QWidget *parent)
    : QScrollBar(Qt::Vertical, parent)
{ }

VisibilityChangedScrollBar::~VisibilityChangedScrollBar() = default;

void VisibilityChangedScrollBar::showEvent(QShowEvent *event)
{
    QScrollBar::showEvent(event);
    if (!m_reportedVisible) {
        // Set before the signal, so a receiver that hides the bar at once still gets its
        // visibilityChanged(false).
        m_reportedVisible = true;
        emit visibilityChanged(true);
    }
}

void VisibilityChangedScrollBar::hideEvent(QHideEvent *event)
{
    QScrollBar::hideEvent(event);
    if (m_reportedVisible) {
        m_reportedVisible = false;
        emit visibilityChanged(false);
    }
}

} // namespace Zv::Plot

#include "moc_visibilitychangedscrollbar.cpp"
