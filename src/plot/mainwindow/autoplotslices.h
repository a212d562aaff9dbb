#pragma once

#include "plot/data/tagdatatypes.h"

#include <QElapsedTimer>
#include <QObject>

#include <functional>
#include <map>
#include <memory>
#include <set>

namespace Zv::Plot {

class DefaultMarkersHold;
class RedrawHold;
class UpdateRateWatchHold;

// What auto-plot asks to plot: per dataset index the tag indices, both ascending, each once.
using AutoPlotRequest = std::map<Types::DataSetIdxType, std::set<Types::TagIdxType>>;

// An automatic plot request of many tags, plotted in slices: the first slice at once, each
// further one on a later turn of the event loop, each as large as fits in about sliceBudgetMs
// (measured on the slice before). The window shows the plots as they are made: the panels
// follow each slice, and the plot is drawn after the first slice and then at most every
// redrawIntervalMs; its redraws are held in between, as a redraw of thousands of plots after
// each slice would cost more than the slices. The default markers are made once, after the
// last slice (DefaultMarkersHold): lines begun with the first slice would spread again after
// each of the others. Meanwhile no surface takes the slow redraws of the work for a slow update
// rate (UpdateRateWatchHold).
//
// GUI thread only. Made by the main window, which plots each slice (plotSlice); a slice that
// answers false ends the request, the rest unplotted. Emits finished once, when the last slice
// is done or the request was ended.
class AutoPlotSlices : public QObject
{
    Q_OBJECT

public:
    static constexpr int firstSliceTags = 100;
    static constexpr int sliceBudgetMs = 120;
    static constexpr int redrawIntervalMs = 350;

    using PlotSlice = std::function<bool(const AutoPlotRequest &slice)>;

    AutoPlotSlices(AutoPlotRequest request, PlotSlice plotSlice, QObject *parent = nullptr);
    ~AutoPlotSlices() override;

    // Plots the first slice; the rest follow on later turns.
    void start();
    // Plots everything left at once and ends the request.
    void finishNow();
    bool isFinished() const { return m_finished; }

signals:
    void finished();

private:
    // Takes the next `tags` tags of the request, in dataset and tag order.
    AutoPlotRequest takeSlice(int tags);
    void plotNextSlice();
    void end();

    AutoPlotRequest m_remaining;
    PlotSlice m_plotSlice;
    int m_sliceTags = firstSliceTags;
    bool m_drawnOnce = false;
    bool m_finished = false;
    QElapsedTimer m_sinceRedraw;
    // The watch's hold ends after the redraw hold: the redraw owed for the work is the work's.
    std::unique_ptr<UpdateRateWatchHold> m_rateWatchHold;
    std::unique_ptr<RedrawHold> m_redrawHold;
    std::unique_ptr<DefaultMarkersHold> m_markersHold;
};

} // namespace Zv::Plot
