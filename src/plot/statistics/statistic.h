#pragma once

#include "base/util/delayedcallmanager.h"
#include "plot/statistics/statistictypes.h"
#include "plot/statistics/statisticvalue.h"
#include "plot/types/plotids.h"
#include "plot/types/uniqueplottableid.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace Zv::Plot {

class Plot;
class StatisticAlgorithm;

// One column of a statistics model: one algorithm between one start and one stop marker, with
// one cell per plottable row. A request to recalculate a cell shows it "pending" at once; once
// the cell has been quiet for about 100 ms it turns "busy" and waits for its turn; then the
// algorithm runs in slices of about 10 ms (plus one step) with pauses of 1 ms, one cell after
// the other in the order of the plottables' identifiers, until it delivers the cell's value; a
// cell done early leaves the rest of its slice to the next ones. An algorithm whose walk over
// the samples runs in data steps (StatisticAlgorithm::dataStep) calculates up to one cell per
// processor side by side instead, where the plottables have many samples (sideBySideSamples), each
// cell with a clone of its own: in a slice, worker threads take the cells' data steps while the GUI
// thread waits for them, and the GUI thread takes the other steps, so the values are those of the
// cells calculated one by one. Every change of a cell is reported by valueChanged.
//
// The model owns the column, sets its algorithm, markers and algorithm identifier directly and
// brackets such a change with removeVisualizations before and recalculateAll after. All deferred
// work runs through the column's own delayed calls, so deleting the column cancels it. While a
// StatisticHold is active, cells asked to recalculate stay pending and nothing is calculated;
// the end of the hold calculates them once.
// GUI thread only.
class Statistic : public QObject
{
    Q_OBJECT

public:
    static constexpr int quietTimeMs = 100;
    static constexpr int countdownTickMs = 20;
    static constexpr int slicePauseMs = 1;
    static constexpr int sliceLengthMs = 10;
    // The samples a plottable has at least for its cells to be calculated side by side.
    static constexpr unsigned sideBySideSamples = 65536;

    Statistic(int column, Plot *plot, QObject *parent = nullptr);
    ~Statistic() override;

    int column() const { return m_column; }
    void setColumn(int column) { m_column = column; }
    const std::optional<Types::StatisticAlgorithmID> &algorithmId() const { return m_algorithmId; }
    void setAlgorithmId(const std::optional<Types::StatisticAlgorithmID> &id) { m_algorithmId = id; }
    StatisticAlgorithm *algorithm() const { return m_algorithm.get(); }
    // Replaces (and deletes) the algorithm.
    void setAlgorithm(std::unique_ptr<StatisticAlgorithm> algorithm);
    const std::optional<Types::MarkerID> &startMarker() const { return m_startMarker; }
    const std::optional<Types::MarkerID> &stopMarker() const { return m_stopMarker; }
    void setStartMarker(const std::optional<Types::MarkerID> &marker) { m_startMarker = marker; }
    void setStopMarker(const std::optional<Types::MarkerID> &marker) { m_stopMarker = marker; }

    int rowCount() const { return int(m_rows.size()); }
    // The row of the plottable; -1 without one.
    int row(const UniquePlottableID &plottable) const;
    const UniquePlottableID &plottable(int row) const { return m_rows.at(std::size_t(row)).plottable; }
    const StatisticValue &value(int row) const { return m_rows.at(std::size_t(row)).value; }

    // Inserts the plottable's cell at row (0 .. rowCount) and requests its calculation; nothing
    // when row is out of range or the plottable has a cell already.
    void insertRow(int row, const UniquePlottableID &plottable);
    // Inserts the plottables' cells from row first on, in their order, and numbers the rows below
    // them once; nothing when first is out of range or some plottable has a cell already.
    void insertRows(int first, const std::vector<UniquePlottableID> &plottables);
    // Removes the cell at row; nothing when row is out of range.
    void removeRow(int row);
    // Removes the cells from first to last (the part within range) and numbers the rest once.
    void removeRows(int first, int last);
    // Shows the cell pending and calculates it once it has been quiet for the quiet time; a
    // calculation of the cell under way starts over.
    void recalculate(const UniquePlottableID &plottable);
    void recalculateAll();
    // Calculates the cells that waited for the end of a StatisticHold, on a later turn of the
    // event loop.
    void resumeHeld();
    // Withdraws the visualisations of every cell from its plottable.
    void removeVisualizations();
    // Stores the cell's value and reports it when it changed; nothing for a plottable without
    // a cell.
    void setValue(const UniquePlottableID &plottable, const StatisticValue &value);

signals:
    void valueChanged(int row, int column, Zv::Plot::StatisticValue value);
    void configurationChanged(int column, Zv::Plot::StatisticAlgorithm &algorithm);
    void visualizationEnabledChanged(int column, bool enabled);

public slots:
    // One calculation slice.
    void calculatePendingImpl();
    // Runs the first pending cell until it is done (true) or the slice is over (false).
    bool calculateFirstPendingCell(qint64 sliceNs);
    // One tick of the quiet-time countdowns.
    void calculatePendingCountdownImpl();
    // Turns the cells held by an ended hold busy and starts their calculation.
    void calculateHeldImpl();
    void onConfigurationChanged(Zv::Plot::StatisticAlgorithm &algorithm);
    void onVisualizationEnabledChanged(bool enabled);

private:
    // Puts the cells that count down or wait for their turn aside until the hold ends.
    void holdWaitingCells();
    // Whether the pending cells are calculated side by side.
    bool calculatesSideBySide() const;
    // Calculates the first pending cells side by side until they are done or the slice is over.
    void calculateSideBySide(qint64 sliceNs);
    // Drops the calculation of the cell under way side by side.
    void dropSideBySide(const UniquePlottableID &cell);

    struct Row
    {
        UniquePlottableID plottable;
        StatisticValue value;
    };

    Base::Util::DelayedCallManager m_delayedCalls;
    QPointer<Plot> m_plot;
    int m_column;
    std::optional<Types::StatisticAlgorithmID> m_algorithmId;
    std::unique_ptr<StatisticAlgorithm> m_algorithm;
    std::optional<Types::MarkerID> m_startMarker;
    std::optional<Types::MarkerID> m_stopMarker;
    std::vector<Row> m_rows;
    std::map<UniquePlottableID, int> m_rowIndex;
    std::set<UniquePlottableID> m_pending;
    bool m_calculationScheduled = false;
    std::optional<UniquePlottableID> m_current;
    std::map<UniquePlottableID, int> m_countdowns;
    bool m_countdownRunning = false;
    // Cells asked to recalculate while a StatisticHold was active.
    std::set<UniquePlottableID> m_held;
    // The cells being calculated side by side, in the order of m_pending, each with its own
    // clone of the algorithm; needsStep: its next step is the GUI thread's.
    struct SideBySideCell
    {
        UniquePlottableID cell;
        std::unique_ptr<StatisticAlgorithm> algorithm;
        bool needsStep = false;
    };
    std::vector<SideBySideCell> m_sideBySide;
    QElapsedTimer m_sliceTimer;
};

} // namespace Zv::Plot
