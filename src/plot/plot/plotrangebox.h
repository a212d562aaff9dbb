#pragma once

#include "plot/axes/range.h"
#include "plot/types/axisdirection.h"

#include <QFrame>
#include <QRect>

namespace Zv::Plot {

// The small box in the corner of a data view's bars: it draws the data rectangle and, on top,
// where the visible range lies, for both directions at once (the vertical direction grows
// upwards). A direction without ranges spans the whole box. GUI thread only.
class PlotRangeBox : public QFrame
{
public:
    struct DirectionRanges
    {
        Range visible;
        Range data;
        Range scroll;
        Range zoom;
        Range unionRange;
    };

    static constexpr int margin = 2;

    explicit PlotRangeBox(QWidget *parent = nullptr);

    // Stores the ranges of a direction and recomputes its union of visible and data range; the
    // caller schedules the repaint.
    void setRanges(Types::AxisDirection direction, const Range &visible, const Range &data,
                   const Range &scroll, const Range &zoom);
    const DirectionRanges &ranges(Types::AxisDirection direction) const;

    // Where a horizontal and a vertical range lie within the union ranges, on the inner rect.
    QRect rangeRect(const Range &horizontal, const Range &vertical) const;
    QRect innerRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    DirectionRanges m_horizontal;
    DirectionRanges m_vertical;
};

} // namespace Zv::Plot
