#pragma once

#include "plot/plot/plottabledatacursor.h"
#include "plot/statistics/statisticalgorithm.h"

#include <memory>

namespace Zv::Plot {

// The base of the algorithms that visit every position between the two markers, towards higher
// keys whichever marker is the start one: the lower marker's position, every real sample
// strictly between, and exactly the upper marker's position (atEnd set). prepare places the
// three cursors; a concrete class calls it first, returns false when it fails, and only then
// resets its accumulators. Its calculate consumes the current cursor, steps it with
// stepForward(stopCursor().x) and answers empty until the current cursor is invalid.
class StatisticIteratingAlgorithm : public StatisticAlgorithm
{
    Q_OBJECT

public:
    const PlottableDataCursor &startCursor() const { return m_start; }
    const PlottableDataCursor &stopCursor() const { return m_stop; }
    const PlottableDataCursor &currentCursor() const { return m_current; }

protected:
    StatisticIteratingAlgorithm(Plot *plot, Types::StatisticAlgorithmType type, QString name,
                                quint32 features);

    bool prepare() override;

    PlottableDataCursor &currentCursor() { return m_current; }
    // Moves the current cursor to the next position of the walk.
    void stepCurrent() { m_current.stepForward(m_stop.x); }

    // A block of consecutive positions of the walk: keys[i] and values[i] are the x and y of
    // the i-th of count positions. Valid until the next takePositions.
    struct Positions
    {
        const double *keys = nullptr;
        const double *values = nullptr;
        quint32 count = 0;
    };
    // The most positions one takePositions hands out, so one step stays short.
    static constexpr quint32 positionBlockSize = 2048;
    // For algorithms that need only the x and y of each position: takes the current position
    // and the real samples after it up to the stop position (at most positionBlockSize in
    // all) and moves the current cursor past them; the same positions in the same order as
    // consuming the current cursor and calling stepCurrent, but the values come in contiguous
    // blocks. Empty (count 0) once the walk is over.
    Positions takePositions();

private:
    PlottableDataCursor m_start;
    PlottableDataCursor m_stop;
    PlottableDataCursor m_current;
    // The block of takePositions: keys, then values; made on first use.
    std::unique_ptr<double[]> m_positions;
};

} // namespace Zv::Plot
