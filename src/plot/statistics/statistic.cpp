#include "plot/statistics/statistic.h"

#include "plot/axes/axissource.h"
#include "plot/plot/plot.h"
#include "plot/plot/plottable.h"
#include "plot/reader/keptworkerthreads.h"
#include "plot/statistics/plottablestatisticitemmanager.h"
#include "plot/statistics/statisticalgorithm.h"
#include "plot/statistics/statistichold.h"
#include "plot/statistics/statisticreasons.h"

#include <algorithm>
#include <thread>

namespace Zv::Plot {

namespace {

// The cells calculated side by side at most: one per processor.
std::size_t sideBySideLimit()
{
    return std::max(1u, std::thread::hardware_concurrency());
}

} // namespace

Statistic::Statistic(int column, Plot *plot, QObject *parent)
    : QObject(parent)
    , m_plot(plot)
    , m_column(column)
{ }

Statistic::~Statistic()
{
    StatisticHold::forget(*this);
    m_sideBySide.clear();
    removeVisualizations();
    m_algorithm.reset();
}

void Statistic::setAlgorithm(std::unique_ptr<StatisticAlgorithm> algorithm)
{
    // The clones calculate on behalf of the algorithm they were made from.
    m_sideBySide.clear();
    m_algorithm = std::move(algorithm);
}

int Statistic::row(const UniquePlottableID &plottable) const
{
    const auto found = m_rowIndex.find(plottable);
    return found == m_rowIndex.end() ? -1 : found->second;
}

void Statistic::insertRow(int row, const UniquePlottableID &plottable)
{
    insertRows(row, {plottable});
}

void Statistic::insertRows(int first, const std::vector<UniquePlottableID> &plottables)
{
    if (first < 0 || first > rowCount() || plottables.empty())
        return;
    for (const UniquePlottableID &plottable : plottables)
        if (m_rowIndex.count(plottable))
            return;
    const int count = int(plottables.size());
    // Rows added at the end move no other: adding thousands of plots adds them there.
    if (first < rowCount())
        for (auto &entry : m_rowIndex)
            if (entry.second >= first)
                entry.second += count;
    std::vector<Row> rows;
    rows.reserve(plottables.size());
    for (const UniquePlottableID &plottable : plottables)
        rows.push_back(Row{plottable, StatisticValue(StatisticValue::Busy)});
    m_rows.insert(m_rows.begin() + first, std::make_move_iterator(rows.begin()),
                  std::make_move_iterator(rows.end()));
    for (int i = 0; i < count; ++i)
        m_rowIndex[plottables[std::size_t(i)]] = first + i;
    for (const UniquePlottableID &plottable : plottables)
        recalculate(plottable);
}

void Statistic::removeRow(int row)
{
    removeRows(row, row);
}

void Statistic::removeRows(int first, int last)
{
    first = std::max(first, 0);
    last = std::min(last, rowCount() - 1);
    if (first > last)
        return;
    for (int row = first; row <= last; ++row) {
        const UniquePlottableID &plottable = m_rows[std::size_t(row)].plottable;
        // A calculation waiting for the row, counting down or half done, goes with it.
        m_pending.erase(plottable);
        m_countdowns.erase(plottable);
        m_held.erase(plottable);
        dropSideBySide(plottable);
        if (m_current == plottable) {
            if (m_algorithm)
                m_algorithm->clearPrepared();
            m_current.reset();
        }
        m_rowIndex.erase(plottable);
    }
    m_rows.erase(m_rows.begin() + first, m_rows.begin() + last + 1);
    const int count = last - first + 1;
    for (auto &entry : m_rowIndex)
        if (entry.second > last)
            entry.second -= count;
}

void Statistic::recalculate(const UniquePlottableID &plottable)
{
    if (m_algorithm && m_current == plottable)
        m_algorithm->clearPrepared();
    dropSideBySide(plottable);
    setValue(plottable, StatisticValue(StatisticValue::Pending));
    m_pending.erase(plottable);
    if (StatisticHold::note(*this)) {
        m_countdowns.erase(plottable);
        m_held.insert(plottable);
        return;
    }
    m_countdowns[plottable] = quietTimeMs;
    if (!m_countdownRunning) {
        m_countdownRunning = true;
        m_delayedCalls.schedule(countdownTickMs, this, &Statistic::calculatePendingCountdownImpl);
    }
}

void Statistic::recalculateAll()
{
    // The row index may not change while it is walked: collect first.
    std::vector<UniquePlottableID> cells;
    cells.reserve(m_rowIndex.size());
    for (const auto &entry : m_rowIndex)
        cells.push_back(entry.first);
    for (const UniquePlottableID &cell : cells)
        recalculate(cell);
}

void Statistic::resumeHeld()
{
    if (!m_held.empty())
        m_delayedCalls.schedule(0, this, &Statistic::calculateHeldImpl);
}

void Statistic::calculateHeldImpl()
{
    // A hold that began again meanwhile keeps the cells.
    if (m_held.empty() || StatisticHold::note(*this))
        return;
    std::set<UniquePlottableID> held;
    held.swap(m_held);
    for (const UniquePlottableID &cell : held) {
        if (row(cell) < 0)
            continue;
        setValue(cell, StatisticValue(StatisticValue::Busy));
        m_pending.insert(cell);
    }
    if (!m_calculationScheduled && !m_pending.empty()) {
        m_calculationScheduled = true;
        m_delayedCalls.schedule(slicePauseMs, this, &Statistic::calculatePendingImpl);
    }
}

void Statistic::holdWaitingCells()
{
    for (const auto &[cell, remaining] : m_countdowns) {
        if (remaining > 0)
            m_held.insert(cell);
    }
    m_countdowns.clear();
    m_held.insert(m_pending.begin(), m_pending.end());
    m_pending.clear();
    m_sideBySide.clear();
    if (m_current) {
        if (m_algorithm)
            m_algorithm->clearPrepared();
        m_current.reset();
    }
    for (const UniquePlottableID &cell : m_held)
        setValue(cell, StatisticValue(StatisticValue::Pending));
}

void Statistic::removeVisualizations()
{
    if (!m_algorithm || !m_startMarker || !m_stopMarker || !m_plot)
        return;
    for (const auto &entry : m_rowIndex) {
        const UniquePlottableID &cell = entry.first;
        Plottable *plottable = m_plot->findPlottable(cell.group, cell.plottable);
        if (!plottable)
            continue;
        PlottableStatisticItemManager *manager = PlottableStatisticItemManager::find(*plottable);
        if (manager
            && manager->unregisterStatistic(*m_algorithm, m_algorithm->type(),
                                            UniqueMarkerID{cell, *m_startMarker},
                                            UniqueMarkerID{cell, *m_stopMarker}))
            emit plottable->redrawRequested();
    }
}

void Statistic::setValue(const UniquePlottableID &plottable, const StatisticValue &value)
{
    const int at = row(plottable);
    if (at < 0)
        return;
    StatisticValue &stored = m_rows[std::size_t(at)].value;
    if (stored == value)
        return;
    stored = value;
    emit valueChanged(at, m_column, value);
}

void Statistic::calculatePendingCountdownImpl()
{
    if (StatisticHold::note(*this)) {
        // The countdown ends here; a calculation already planned finds nothing to do.
        m_countdownRunning = false;
        holdWaitingCells();
        return;
    }
    bool running = false;
    std::vector<UniquePlottableID> quiet;
    for (auto &entry : m_countdowns) {
        if (entry.second == 0)
            continue;
        entry.second -= countdownTickMs;
        if (entry.second > 0) {
            running = true;
        } else {
            entry.second = 0;
            quiet.push_back(entry.first);
        }
    }
    for (const UniquePlottableID &cell : quiet) {
        setValue(cell, StatisticValue(StatisticValue::Busy));
        m_pending.insert(cell);
    }
    if (running) {
        m_delayedCalls.schedule(countdownTickMs, this, &Statistic::calculatePendingCountdownImpl);
        return;
    }
    m_countdownRunning = false;
    if (!m_calculationScheduled && !m_pending.empty()) {
        m_calculationScheduled = true;
        m_delayedCalls.schedule(slicePauseMs, this, &Statistic::calculatePendingImpl);
    }
}

void Statistic::calculatePendingImpl()
{
    if (StatisticHold::note(*this)) {
        // The calculation ends here; a countdown already running finds nothing to count.
        m_calculationScheduled = false;
        holdWaitingCells();
        return;
    }
    constexpr qint64 sliceNs = qint64(sliceLengthMs) * 1000000;
    m_sliceTimer.start();
    if (calculatesSideBySide()) {
        calculateSideBySide(sliceNs);
        if (!m_pending.empty())
            m_delayedCalls.schedule(slicePauseMs, this, &Statistic::calculatePendingImpl);
        else
            m_calculationScheduled = false;
        return;
    }
    // A cell that is done before the slice is over leaves the rest of it to the next cells:
    // thousands of short cells (a request that plots many sources) would otherwise take a slice
    // and a pause each.
    while (!m_pending.empty()) {
        if (!calculateFirstPendingCell(sliceNs) || m_sliceTimer.nsecsElapsed() >= sliceNs)
            break;
    }
    if (!m_pending.empty())
        m_delayedCalls.schedule(slicePauseMs, this, &Statistic::calculatePendingImpl);
    else
        m_calculationScheduled = false;
}

bool Statistic::calculateFirstPendingCell(qint64 sliceNs)
{
    const UniquePlottableID cell = *m_pending.begin();
    if (m_current != cell && m_algorithm)
        m_algorithm->clearPrepared();
    m_current = cell;

    if (!m_algorithm) {
        setValue(cell,
                 StatisticValue::failed(StatisticValue::Error, StatisticReasons::noAlgorithm()));
        m_pending.erase(cell);
        return true;
    }
    if (!m_startMarker || !m_stopMarker) {
        m_algorithm->clearPrepared();
        const QString why = StatisticReasons::noRangeMarkers(m_startMarker.has_value(),
                                                             m_stopMarker.has_value());
        setValue(cell, StatisticValue::failed(StatisticValue::RangeError, why));
        m_pending.erase(cell);
        return true;
    }
    if (!m_algorithm->isPrepared())
        m_algorithm->setRange(cell, *m_startMarker, *m_stopMarker);
    // Reading the clock costs as much as a cheap step, so it is read after a batch of steps;
    // the batch grows only while it takes well under the slice length, which keeps the slice
    // within about one step of its length.
    constexpr qint64 quickBatchNs = 20000;
    constexpr int largestBatch = 4096;
    int batch = 1;
    int inBatch = 0;
    qint64 lastCheckNs = m_sliceTimer.nsecsElapsed();
    for (;;) {
        const std::optional<StatisticValue> result = m_algorithm->calculateStep();
        if (result) {
            m_pending.erase(cell);
            setValue(cell, *result);
            return true;
        }
        if (++inBatch < batch)
            continue;
        inBatch = 0;
        const qint64 ns = m_sliceTimer.nsecsElapsed();
        if (ns >= sliceNs)
            return false;
        if (ns - lastCheckNs < quickBatchNs && batch < largestBatch)
            batch *= 2;
        lastCheckNs = ns;
    }
}

bool Statistic::calculatesSideBySide() const
{
    if (!m_sideBySide.empty())
        return true;
    if (!m_algorithm || !m_algorithm->hasDataSteps() || !m_startMarker || !m_stopMarker
        || m_pending.size() < 2 || sideBySideLimit() < 2 || !m_plot)
        return false;
    // The hand-overs to the threads pay only for cells that walk many samples; the first
    // pending cell stands for the others.
    const UniquePlottableID &first = *m_pending.begin();
    const Plottable *plottable = m_plot->findPlottable(first.group, first.plottable);
    const AxisSource *keys = plottable ? plottable->horizontalSource() : nullptr;
    return keys && keys->sampleCount() >= sideBySideSamples;
}

void Statistic::calculateSideBySide(qint64 sliceNs)
{
    if (m_current) {
        // A cell begun one by one starts over with a clone.
        m_algorithm->clearPrepared();
        m_current.reset();
    }
    const std::size_t most = sideBySideLimit();
    std::vector<std::pair<UniquePlottableID, StatisticValue>> done;
    for (;;) {
        // The first pending cells, in their order, each with a clone prepared for it.
        for (const UniquePlottableID &cell : m_pending) {
            if (m_sideBySide.size() >= most)
                break;
            const bool begun = std::any_of(m_sideBySide.begin(), m_sideBySide.end(),
                                           [&](const SideBySideCell &c) { return c.cell == cell; });
            if (begun)
                continue;
            SideBySideCell added{cell, m_algorithm->cloneToCalculateFor()};
            added.algorithm->setRange(cell, *m_startMarker, *m_stopMarker);
            m_sideBySide.push_back(std::move(added));
        }

        // The data steps of every cell, on as many threads as there are cells, until each
        // needs the GUI thread or the slice is over.
        const int cells = int(m_sideBySide.size());
        KeptWorkerThreads::shared().forEachIndex(cells, cells - 1, [&](int i) {
            SideBySideCell &walking = m_sideBySide[std::size_t(i)];
            while (!walking.needsStep && m_sliceTimer.nsecsElapsed() < sliceNs)
                walking.needsStep = !walking.algorithm->dataStep();
        });

        // The other steps, here; the values go out in the order of the cells.
        done.clear();
        for (auto it = m_sideBySide.begin(); it != m_sideBySide.end();) {
            if (!it->needsStep) {
                ++it;
                continue;
            }
            it->needsStep = false;
            if (std::optional<StatisticValue> result = it->algorithm->calculateStep()) {
                done.emplace_back(it->cell, std::move(*result));
                it = m_sideBySide.erase(it);
            } else {
                ++it;
            }
        }
        for (const auto &[cell, value] : done) {
            m_pending.erase(cell);
            setValue(cell, value);
        }
        if (m_pending.empty() || m_sliceTimer.nsecsElapsed() >= sliceNs)
            return;
    }
}

void Statistic::dropSideBySide(const UniquePlottableID &cell)
{
    m_sideBySide.erase(std::remove_if(m_sideBySide.begin(), m_sideBySide.end(),
                                      [&](const SideBySideCell &c) { return c.cell == cell; }),
                       m_sideBySide.end());
}

void Statistic::onConfigurationChanged(StatisticAlgorithm &algorithm)
{
    emit configurationChanged(m_column, algorithm);
}

void Statistic::onVisualizationEnabledChanged(bool enabled)
{
    emit visualizationEnabledChanged(m_column, enabled);
}

} // namespace Zv::Plot

#include "moc_statistic.cpp"
