/*
 * Maps a visible range within a larger scroll range onto integer slider steps, and a moved slider
 * back onto a visible range. setRanges stores the scroll range and sets maximum, page and
 * position; onScrollChanged computes the new range from these and emits it. Without usable ranges
 * the bar is disabled and its maximum is zero.
 */
#include "plot/plot/plotscrollbar.h"

#include <algorithm>
#include <cmath>

namespace Zv::Plot {

PlotScrollBar::PlotScrollBar(Qt::Orientation orientation, QWidget *parent)
    : QScrollBar(orientation, parent)
    , m_inverted(orientation != Qt::Horizontal)
{
    setMinimum(0);
    setMaximum(0);
    setEnabled(false);
    connect(this, &QAbstractSlider::valueChanged, this, &PlotScrollBar::onScrollChanged);
}

Types::AxisDirection PlotScrollBar::direction() const
{
    return orientation() == Qt::Horizontal ? Types::AxisDirection::Horizontal
                                           : Types::AxisDirection::Vertical;
}

void PlotScrollBar::setRanges(const Range &visible, const Range &scroll)
{
    m_scrollRange = scroll;
    int maximumValue = 0;
    int page = 0;
    int position = 0;
    bool meaningful = false;
    if (scroll.valid && visible.valid && scroll.lower <= visible.lower
        && visible.upper <= scroll.upper) {
        // With a scale of 1000, a scroll range of 0 to 100 and 25 to 50 visible, the page is 250,
        // the maximum 750 and p is 25 / 75, so the position is 250, or 500 when inverted.
        const double pageFraction = std::clamp(visible.width() / scroll.width(), 0.0, 1.0);
        page = static_cast<int>(std::round(pageFraction * scale));
        const double free = scroll.width() - visible.width();
        if (page < scale && free > 0) {
            maximumValue = scale - page;
            double p = std::clamp((visible.lower - scroll.lower) / free, 0.0, 1.0);
            // A vertical bar has its minimum at the top, so inverting puts the upper end of the
            // range there; onScrollChanged turns the fraction back.
            if (m_inverted)
                p = 1.0 - p;
            position = static_cast<int>(std::round(maximumValue * p));
            meaningful = true;
        }
    }
    if (!meaningful)
        maximumValue = page = position = 0;
    m_meaningful = meaningful;
    setMinimum(0);
    setMaximum(maximumValue);
    setPageStep(page);
    setValue(position);
    setSingleStep(page / 10);
    setEnabled(meaningful);
}

void PlotScrollBar::onScrollChanged(int value)
{
    const Range &s = m_scrollRange;
    if (!s.valid)
        return;
    const double w = s.width();
    // Page plus travel gives back the full scale, so the visible width is recovered without being
    // stored.
    const double span = double(pageStep()) + maximum() - minimum();
    const double pageFraction = span > 0 ? std::clamp(pageStep() / span, 0.0, 1.0) : 0.0;
    const double vw = std::min(w, pageFraction * w);
    if (!(w > vw))
        return;
    const double steps = double(maximum()) - minimum();
    double p = steps > 0 ? std::clamp((value - minimum()) / steps, 0.0, 1.0) : 0.0;
    if (m_inverted)
        p = 1.0 - p;
    const double lower = std::clamp((w - vw) * p + s.lower, s.lower, s.upper);
    const double upper = std::clamp(lower + vw, s.lower, s.upper);
    const Range range(lower, upper);
    if (range.valid)
        emit scrollChanged(direction(), value, range);
}

} // namespace Zv::Plot

#include "moc_plotscrollbar.cpp"
