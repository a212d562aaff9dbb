/*
 * Prepares and drives the walk that runs from the lower of two markers to the higher. Subclasses
 * read the current cursor one position at a time or fetch whole blocks with takePositions; both
 * ways advance the same cursor, so neither repeats what the other has consumed.
 */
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

StatisticIteratingAlgorithm::Positions StatisticIteratingAlgorithm::takePositions()
{
    if (!m_current.valid)
        return {};
    if (!m_positions)
        m_positions = std::make_unique<double[]>(2 * positionBlockSize);
    double *keys = m_positions.get();
    double *values = keys + positionBlockSize;
    keys[0] = m_current.x;
    values[0] = m_current.y;
    // The current position takes slot 0, leaving room for 2047 samples in a block of 2048.
    const quint32 count =
            1 + m_current.takeSamples(m_stop.x, positionBlockSize - 1, keys + 1, values + 1);
    // Leaves the last position handed out, which would otherwise also open the next block.
    stepCurrent();
    return Positions{keys, values, count};
}

} // namespace Zv::Plot

#include "moc_statisticiteratingalgorithm.cpp"
