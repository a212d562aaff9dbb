#pragma once

#include "plot/plot/plottabledatacursor.h"
#include "plot/statistics/statisticalgorithm.h"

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

private:
    PlottableDataCursor m_start;
    PlottableDataCursor m_stop;
    PlottableDataCursor m_current;
};

} // namespace Zv::Plot
