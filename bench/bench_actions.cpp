// Commands that follow a data view: the time from one selection signal of the current data view
// until the last command has re-evaluated its enabled state and status tip, with large
// selections; a change of data view; and the commands whose rule runs a trial plot operation.
//
// The full command catalogue is not built yet. The program's command bases stand in for it:
// 120 commands with cheap rules that read the selections (as most concrete commands do) plus
// the four whose rule runs a trial operation on the plot per evaluation (Move Plot, Duplicate
// Plot, Move Source, Duplicate Source), all following one data view of the real main window.

#include "eventloopwait.h"

#include "../tests/plot/actions/actionfixture.h"
#include "../tests/plot/plot/requestfixture.h"

#include "plot/actions/actionselecteddatainteraction.h"

#include <QApplication>
#include <QElapsedTimer>
#include <qcustomplot.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace Zv::Plot;
using Types::AxisDirection;
using Types::AxisID;
using Types::PlottableGroupID;

namespace {

constexpr int cheapCommands = 120;
constexpr quint32 selectedTags = 10000;
constexpr quint32 selectedPlots = 1000;
constexpr quint32 selectedMarkers = 500;
constexpr quint32 trialPlots = 200;

// A command whose rule reads one selection, as most of the catalogue does.
class CheapCommand : public ActionSelectedDataInteraction
{
public:
    CheapCommand(int id, Zv::Base::App::MainWindow *window, int rule)
        : ActionSelectedDataInteraction(id, window, nullptr)
        , m_rule(rule % 4)
    {
        setStatusTip(QStringLiteral("Command %1").arg(id));
    }
    bool checkEnabled() override
    {
        if (!ActionSelectedDataInteraction::checkEnabled())
            return false;
        switch (m_rule) {
        case 0:
            return !sourceSelection().empty();
        case 1:
            return !plottableSelection().empty();
        case 2:
            return markerSelection().size() == 2;
        default:
            return !axisSelection().empty();
        }
    }
    QString determineEnableOrDisabledReason(bool enabled) override
    {
        if (enabled || !ActionSelectedDataInteraction::checkEnabled())
            return ActionSelectedDataInteraction::determineEnableOrDisabledReason(enabled);
        return QStringLiteral("Nothing selected");
    }

private:
    int m_rule;
};

// Move or duplicate the selected plots or sources onto the selected axes: the rule asks the plot
// whether that is possible.
class TrialCommand : public ActionSelectedDataInteraction
{
public:
    TrialCommand(int id, Zv::Base::App::MainWindow *window, bool plots, bool duplicate)
        : ActionSelectedDataInteraction(id, window, nullptr)
        , m_plots(plots)
        , m_duplicate(duplicate)
    {
        setStatusTip(QStringLiteral("Trial %1").arg(id));
    }
    bool checkEnabled() override
    {
        m_code = 1;
        if (!ActionSelectedDataInteraction::checkEnabled() || !dataView()->plot())
            return false;
        Plot::DuplicateOrMoveOptions options;
        options.checkOnly = true;
        options.duplicate = m_duplicate;
        Plot::ErrorList errors;
        m_code = m_plots ? int(dataView()->plot()->duplicateOrMovePlottables(
                         plottableSelection(), axisSelection(), options, errors))
                         : dataView()->plot()->assignSources(sourceAxisSelection(), axisSelection(),
                                                             options, errors);
        return m_code == 0;
    }
    QString determineEnableOrDisabledReason(bool enabled) override
    {
        if (enabled || !ActionSelectedDataInteraction::checkEnabled())
            return ActionSelectedDataInteraction::determineEnableOrDisabledReason(enabled);
        return QStringLiteral("Invalid selection (%1)").arg(m_code);
    }

private:
    bool m_plots;
    bool m_duplicate;
    int m_code = 1;
};

// The median of runs of the work, in milliseconds.
double medianMs(const std::function<void()> &work, int runs = 9)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void print(const char *name, double ms)
{
    std::printf("%s ms %.3f\n", name, ms);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ProgramFixture program;
    if (!program.started) {
        std::fprintf(stderr, "The main window did not start.\n");
        return 1;
    }

    // A dataset of 10 000 tags, 200 of them plotted on one data axis.
    std::vector<quint64> times{1000, 2000, 3000};
    TwoTagDataSet data(1, times, {1, 2, 3}, {1, 2, 3});
    {
        QVector<TagInfo> infos;
        for (quint32 tag = 2; tag < selectedTags; ++tag)
            infos.append(TagInfo(tag, QStringLiteral("T%1").arg(tag)));
        data.dataSet.addTagInfo(infos);
        QVector<TagData> rows;
        for (const quint64 time : times)
            for (quint32 tag = 2; tag < trialPlots; ++tag)
                rows.append(TagData(time, tag, float(time) / 1000.0f));
        data.dataSet.addTagData(rows);
    }
    RequestPlotFixture plot;
    SourceSelection plotted;
    for (quint32 tag = 0; tag < trialPlots; ++tag)
        plotted.insert(data.tag(tag));
    Plot::ErrorList errors;
    plot.plot->plotSources(Types::PlotRequestKind::PlotOnMultipleNewYAxes, plotted, {}, {}, errors);
    plot.plot->addAxis(AxisID(900), SourceType::tagValues(), AxisDirection::Vertical);

    std::vector<std::unique_ptr<ActionSelectedDataInteraction>> commands;
    for (int i = 0; i < cheapCommands; ++i)
        commands.push_back(std::make_unique<CheapCommand>(20000 + i, program.window.get(), i));
    std::vector<TrialCommand *> trials;
    const char *trialNames[] = {"move_plot", "duplicate_plot", "move_source", "duplicate_source"};
    for (int i = 0; i < 4; ++i) {
        auto trial = std::make_unique<TrialCommand>(21000 + i, program.window.get(), i < 2, i % 2);
        trials.push_back(trial.get());
        commands.push_back(std::move(trial));
    }
    const bool ready = Bench::runUntil([&] {
        return std::all_of(commands.begin(), commands.end(),
                           [](const auto &c) { return c->isInitialized(); });
    });
    if (!ready) {
        std::fprintf(stderr, "The commands did not initialise.\n");
        return 1;
    }

    DataView *view = program.addDataView(1);
    DataView *other = program.addDataView(2);
    program.makeCurrent(view);
    view->setPlot(plot.plot.get());

    // The large selections.
    SourceSelection tags;
    for (quint32 tag = 0; tag < selectedTags; ++tag)
        tags.insert(data.tag(tag));
    PlottableSelection plots;
    for (quint32 i = 0; i < selectedPlots; ++i)
        plots[PlottableGroupID(i % 50)].insert(Types::PlottableID(data.time(), data.tag(i)));
    MarkerSelection markers;
    for (quint32 i = 0; i < selectedMarkers; ++i)
        markers.insert(
                UniqueMarkerID{UniquePlottableID(PlottableGroupID(i % 50),
                                                 Types::PlottableID(data.time(), data.tag(i))),
                               Types::MarkerID(i)});
    // The 200 plotted plots and sources, and one destination axis.
    PlottableSelection trialSelection;
    SourceAxisSelection sourceAxes;
    for (const auto &[groupId, group] : plot.plot->groups()) {
        for (const auto &entry : group->plottables()) {
            trialSelection[groupId].insert(entry.first);
            for (const auto &[id, axis] : plot.plot->axes().at(AxisDirection::Vertical))
                if (axis->hasSource(entry.first.vertical))
                    sourceAxes[entry.first.vertical][AxisDirection::Vertical].insert(id);
        }
    }
    AxisSelection destination;
    destination[AxisDirection::Vertical].insert(AxisID(900));

    std::printf("actions.commands %zu\n", commands.size());
    std::printf("actions.plotted_plots %zu\n", plot.plot->uniquePlots().size());

    // Each selection signal reaches all commands, the four trial commands included.
    view->setPlottableSelection({});
    print("actions.signal_to_last_status_tip.tags_10000",
          medianMs([&] { view->setSourceSelection(tags); }));
    print("actions.signal_to_last_status_tip.plots_1000",
          medianMs([&] { view->setPlottableSelection(plots); }));
    print("actions.signal_to_last_status_tip.markers_500",
          medianMs([&] { view->setMarkerSelection(markers); }));
    // What copying the tag selection once per command would cost instead of sharing it.
    print("actions.deep_copy_per_command.tags_10000",
          medianMs([&] { std::vector<SourceSelection> copies(commands.size(), tags); }));
    other->setSourceSelection(tags);
    other->setPlottableSelection(plots);
    other->setMarkerSelection(markers);
    // The fixture's makeCurrent waits with QTest's sleeps: the switch waits here instead.
    const auto makeCurrent = [&](DataView *current) {
        program.window->mdiArea()->setSubWindowActive(*current, true);
        Bench::runUntil([&] { return program.window->currentDataView() == current; });
    };
    print("actions.switch_data_view",
          medianMs([&] {
              makeCurrent(other);
              makeCurrent(view);
          }) / 2);

    // Each trial command evaluated once with the 200 plots and their sources selected.
    view->setPlottableSelection(trialSelection);
    view->setSourceAxisSelection(sourceAxes);
    view->setAxisSelection(destination);
    for (int i = 0; i < 4; ++i) {
        const QByteArray name = QByteArray("actions.trial_evaluation.") + trialNames[i] + "_plots_"
                + QByteArray::number(trialPlots);
        print(name.constData(),
              medianMs([&] { trials[size_t(i)]->handleEnabledCheckerUpdateRequired(); }));
        std::printf("actions.trial_status_tip.%s \"%s\"\n", trialNames[i],
                    qPrintable(trials[size_t(i)]->statusTip()));
    }
    // One selection signal with the 200 plots selected.
    print("actions.signal_to_last_status_tip.plots_200_plotted",
          medianMs([&] { view->setPlottableSelection(trialSelection); }));
    return 0;
}
