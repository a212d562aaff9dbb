/*
 * Maps the ratio of visible to data width onto a slider position and back, on a logarithmic scale
 * split at ratio 1. setRanges stores the three ranges and derives position and steps from them; a
 * changed value then runs onValueChanged, which works from the stored ranges and emits the new
 * visible range.
 */
#include "plot/plot/plotzoombar.h"

#include <algorithm>
#include <cmath>

namespace Zv::Plot {

PlotZoomBar::PlotZoomBar(Qt::Orientation orientation, QWidget *parent)
    : QSlider(orientation, parent)
{
    setFocusPolicy(Qt::NoFocus);
    setTickPosition(QSlider::TicksAbove);
    if (orientation == Qt::Horizontal)
        setFixedHeight(thickness);
    else
        setFixedWidth(thickness);
    setMinimum(0);
    setMaximum(1);
    setValue(1);
    setTickInterval(0);
    setSingleStep(0);
    setPageStep(0);
    setEnabled(false);
    // Connected last, so the initial values set above never reach the slot.
    connect(this, &QAbstractSlider::valueChanged, this, &PlotZoomBar::onValueChanged);
}

Types::AxisDirection PlotZoomBar::direction() const
{
    return orientation() == Qt::Horizontal ? Types::AxisDirection::Horizontal
                                           : Types::AxisDirection::Vertical;
}

void PlotZoomBar::setRanges(const Range &visible, const Range &data, const Range &zoom)
{
    // Stored before the slider is touched: setMaximum and setValue can emit valueChanged, whose
    // slot reads these ranges.
    m_zoomRange = zoom;
    m_visibleRange = visible;
    m_dataRange = data;
    int position = 0;
    int maximumValue = 0;
    bool meaningful = false;
    if (zoom.valid && visible.valid && data.valid && data.width() > 0) {
        const double r = visible.width() / data.width();
        if (zoom.lower <= r && r <= zoom.upper && r > 0 && zoom.lower > 0) {
            const double a = std::log10(zoom.lower);
            const double b = std::log10(zoom.upper);
            const double x = std::clamp(std::log10(r), a, b);
            // Each side of ratio 1 fills half the scale, whatever its length. With zoom 0.01..100
            // and ratio 0.1, x is -1 and a is -2, so p is 0.25 and position 7499. If a is 0, p
            // stays 0.5 without dividing by it.
            double p = 0.5;
            if (x > 0)
                p = 0.5 + 0.5 * x / b;
            else if (a < 0)
                p = 0.5 - 0.5 * (0 - x) / (0 - a);
            position = static_cast<int>(std::round((1 - p) * scaleMaximum));
            maximumValue = scaleMaximum;
            meaningful = true;
        }
    }
    m_meaningful = meaningful;
    setMinimum(0);
    setMaximum(maximumValue);
    setValue(position);
    setTickInterval(static_cast<int>((maximumValue + 1) * 0.5));
    setSingleStep(static_cast<int>((maximumValue + 1) * 0.01));
    setPageStep(static_cast<int>((maximumValue + 1) * 0.1));
    setEnabled(meaningful);
}

void PlotZoomBar::onValueChanged(int value)
{
    const Range &z = m_zoomRange;
    // An empty slider range would make the division below one by zero.
    if (!z.valid || !m_visibleRange.valid || !m_dataRange.valid || maximum() <= minimum()
        || !(z.lower > 0))
        return;
    const double t = 1.0 - double(value) / (maximum() - minimum());
    const double e = t > 0.5 ? std::log10(z.upper) * 2 * (t - 0.5)
                             : 0 - (0 - std::log10(z.lower)) * 2 * (0.5 - t);
    // The float power can land just outside the zoom limits, hence the clamp.
    const double r = std::clamp(double(std::pow(10.0f, float(e))), z.lower, z.upper);
    const double centre = (m_visibleRange.lower + m_visibleRange.upper) * 0.5;
    const double half = r * m_dataRange.width() * 0.5;
    const Range range(centre - half, centre + half);
    if (range.valid)
        emit zoomChanged(direction(), value, range);
}

} // namespace Zv::Plot

#include "moc_plotzoombar.cpp"
