#pragma once

#include "plot/axes/range.h"
#include "plot/types/axisdirection.h"

#include <QSlider>

namespace Zv::Plot {

// The zoom bar of one direction of a data view: the ratio of the visible width to the data
// width on a logarithmic scale of 0..9999 between the largest ratio (value 0) and the smallest
// (value 9999); the middle tick (5000) stands for a visible width equal to the data width. A
// user's move becomes a visible range of the new width around the current centre. GUI thread
// only.
class PlotZoomBar : public QSlider
{
    Q_OBJECT

public:
    static constexpr int scaleMaximum = 9999;
    static constexpr int thickness = 20;

    explicit PlotZoomBar(Qt::Orientation orientation, QWidget *parent = nullptr);

    void setRanges(const Range &visible, const Range &data, const Range &zoom);

    bool isMeaningful() const { return m_meaningful; }
    Types::AxisDirection direction() const;

signals:
    void zoomChanged(Zv::Plot::Types::AxisDirection direction, int value, Zv::Plot::Range range);

public slots:
    void onValueChanged(int value);

private:
    bool m_meaningful = false;
    Range m_zoomRange;
    Range m_visibleRange;
    Range m_dataRange;
};

} // namespace Zv::Plot
