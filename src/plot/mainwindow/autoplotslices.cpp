#include "plot/mainwindow/autoplotslices.h"

#include "plot/markers/defaultmarkershold.h"
#include "plot/plot/redrawhold.h"
#include "plot/plot/updateratewatchhold.h"

#include <QTimer>

#include <algorithm>
#include <utility>

namespace Zv::Plot {

namespace {

// A slice plots at least this many tags, and at most this many: the panels follow each slice.
constexpr int leastSliceTags = 20;
constexpr int mostSliceTags = 1000;

} // namespace

AutoPlotSlices::AutoPlotSlices(AutoPlotRequest request, PlotSlice plotSlice, QObject *parent)
    : QObject(parent)
    , m_remaining(std::move(request))
    , m_plotSlice(std::move(plotSlice))
{ }

AutoPlotSlices::~AutoPlotSlices() = default;

void AutoPlotSlices::start()
{
    m_rateWatchHold = std::make_unique<UpdateRateWatchHold>();
    m_redrawHold = std::make_unique<RedrawHold>();
    m_markersHold = std::make_unique<DefaultMarkersHold>();
    plotNextSlice();
}

void AutoPlotSlices::finishNow()
{
    if (m_finished)
        return;
    AutoPlotRequest rest = std::exchange(m_remaining, {});
    if (!rest.empty())
        m_plotSlice(rest);
    end();
}

AutoPlotRequest AutoPlotSlices::takeSlice(int tags)
{
    AutoPlotRequest slice;
    int taken = 0;
    for (auto it = m_remaining.begin(); it != m_remaining.end() && taken < tags;) {
        std::set<Types::TagIdxType> &from = it->second;
        std::set<Types::TagIdxType> &to = slice[it->first];
        while (!from.empty() && taken < tags) {
            to.insert(to.end(), *from.begin());
            from.erase(from.begin());
            ++taken;
        }
        it = from.empty() ? m_remaining.erase(it) : std::next(it);
    }
    return slice;
}

void AutoPlotSlices::plotNextSlice()
{
    if (m_finished)
        return;
    const int tags = m_sliceTags;
    QElapsedTimer clock;
    clock.start();
    const bool goOn = m_plotSlice(takeSlice(tags));
    // The next slice takes about the time of a slice's budget.
    const qint64 spent = std::max<qint64>(clock.elapsed(), 1);
    m_sliceTags = int(std::clamp<qint64>(qint64(tags) * sliceBudgetMs / spent, leastSliceTags,
                                         mostSliceTags));
    if (!goOn || m_remaining.empty()) {
        end();
        return;
    }
    // The first plots are drawn at once, the later ones at intervals.
    if (!m_drawnOnce || m_sinceRedraw.elapsed() >= redrawIntervalMs) {
        RedrawHold::redrawNotedShown();
        m_drawnOnce = true;
        m_sinceRedraw.start();
    }
    QTimer::singleShot(0, this, &AutoPlotSlices::plotNextSlice);
}

void AutoPlotSlices::end()
{
    m_finished = true;
    m_remaining.clear();
    // The default markers follow on a later turn, while the watch is still held for them.
    m_markersHold.reset();
    // The surfaces noted meanwhile redraw once, through their throttle; the watch hears of its
    // end after that redraw was asked for.
    m_redrawHold.reset();
    m_rateWatchHold.reset();
    emit finished();
}

} // namespace Zv::Plot

#include "moc_autoplotslices.cpp"
