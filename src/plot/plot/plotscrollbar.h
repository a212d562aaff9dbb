#pragma once

#include "plot/axes/range.h"
#include "plot/types/axisdirection.h"

#include <QScrollBar>

namespace Zv::Plot {

// The scroll bar of one direction of a data view. It shows where the combined visible range
// lies within the scroll range on a fixed scale of 100000 steps and turns a user's move back
// into a visible range of the same width. The vertical bar is inverted: its top stands for the
// highest values. GUI thread only.
class PlotScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    static constexpr int scale = 100000;

    explicit PlotScrollBar(Qt::Orientation orientation, QWidget *parent = nullptr);

    // Positions the bar for the visible range within the scroll range; a bar whose ranges give
    // no position has maximum 0 and is disabled.
    void setRanges(const Range &visible, const Range &scroll);

    bool isMeaningful() const { return m_meaningful; }
    bool isInverted() const { return m_inverted; }
    const Range &scrollRange() const { return m_scrollRange; }
    Types::AxisDirection direction() const;

signals:
    void scrollChanged(Zv::Plot::Types::AxisDirection direction, int value,
                       Zv::Plot::Range range);

public slots:
    void onScrollChanged(int value);

private:
    bool m_meaningful = false;
    bool m_inverted = false;
    Range m_scrollRange;
};

} // namespace Zv::Plot
