#include "plot/statistics/statisticiteratingalgorithm.h"

#include "plot/statistics/plottablestatistics.h"

namespace Zv::Plot {

StatisticIteratingAlgorithm::StatisticIteratingAlgorithm(Plot *plot,
                                                         Types::StatisticAlgorithmType type,
                                                         QString name, quint32 features)
    : StatisticAlgorithm(plot, type, std::move(name), features)
{ }

bool StatisticIteratingAlgorithm::prepare()
{
    if (Plottable *on = plottable()) {
        const PlottableDataCursor a = markerPosition(*on, rangeStart().markerId);
        const PlottableDataCursor b = markerPosition(*on, rangeStop().markerId);
        // The walk always runs towards higher keys, whichever marker is the start one.
        if (b.x >= a.x) {
            m_start = a;
            m_stop = b;
        } else {
            m_start = b;
            m_stop = a;
        }
        m_current = m_start;
    }
    return m_start.valid && m_stop.valid && m_current.valid;
}

} // namespace Zv::Plot
