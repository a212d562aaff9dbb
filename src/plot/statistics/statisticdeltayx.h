#pragma once

#include "plot/plot/plottabledatacursor.h"
#include "plot/statistics/statisticalgorithm.h"

namespace Zv::Plot {

// The difference or the rate between the two marker positions: dy, dx, dy/dx or dx/dy, signed
// from the start marker to the stop marker. With snap, interpolated marker positions move onto
// the nearest real samples between the markers. Computed in one step.
class StatisticDeltaYX : public StatisticAlgorithm
{
    Q_OBJECT

public:
    enum Kind : qint32 { DeltaY = 0, DeltaX = 1, RateY = 2, RateX = 3 };

    StatisticDeltaYX(Plot *plot, qint32 kind, qint32 snap, QString name, quint32 features);

    std::unique_ptr<StatisticAlgorithm> clone() const override;

    qint32 kind() const { return m_kind; }
    qint32 snap() const { return m_snap; }
    const PlottableDataCursor &startCursor() const { return m_start; }
    const PlottableDataCursor &stopCursor() const { return m_stop; }

protected:
    bool prepare() override;
    std::optional<StatisticValue> calculate() override;

private:
    qint32 m_kind;
    qint32 m_snap;
    PlottableDataCursor m_start;
    PlottableDataCursor m_stop;
    double m_dy = 0.0;
    double m_dx = 0.0;
};

} // namespace Zv::Plot
