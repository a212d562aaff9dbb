// The panels of a data view against its plot and the data store, step by step: a seeded random
// sequence of plotting, removing plots, adding and removing markers, adding statistics, loading
// and unloading datasets and closing and opening the data view. After every step the Markers and
// Statistics rows, the Plots and Axes trees, the legend, the Datasets table and the status bar's
// counters must show what the plot and the store hold. A failure prints the seed and the steps;
// CURVALO_MODEL_SEED=<seed> replays a sequence, CURVALO_MODEL_STEPS=<n> sets its length and
// CURVALO_MODEL_VERBOSE=1 prints the steps of a sequence that passes too.

#include <qcustomplot.h>

#include "dataviewprogram.h"
#include "seededmodelrun.h"

#include "common/programrun.h"
#include "plot/axes/axis.h"
#include "plot/data/projectnodelookups.h"
#include "plot/data/tagdataset.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagstorage.h"
#include "plot/dataview/datasetsdisplay.h"
#include "plot/dataview/markerdisplay.h"
#include "plot/dataview/statisticsdisplay.h"
#include "plot/dialogs/tagstoragestatus.h"
#include "plot/dialogs/tagstoragestatuspart.h"
#include "plot/mainwindow/statusbar.h"
#include "plot/markers/markermanager.h"
#include "plot/markers/plottablemarkermanager.h"
#include "plot/plot/fpsplot.h"
#include "plot/plot/markeronplottable.h"
#include "plot/plot/plot.h"
#include "plot/plot/plottable.h"
#include "plot/plot/plottablegroup.h"
#include "plot/schema/projectnodeplot.h"
#include "plot/statistics/statistic.h"
#include "plot/statistics/statisticsmodel.h"
#include "plot/tables/axismodel.h"
#include "plot/tables/axismodelnode.h"
#include "plot/tables/datasetstable.h"
#include "plot/tables/markermodel.h"
#include "plot/tables/markertable.h"
#include "plot/tables/plottablegroupmodel.h"
#include "plot/tables/plottablegroupmodelnode.h"
#include "plot/tables/statisticstable.h"
#include "plot/tables/tableplotparts.h"

#include <QFileInfo>
#include <QLabel>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

using namespace DataViewTesting;

namespace {

// How long the panels may take to follow: a slow build on a busy machine takes many seconds.
constexpr int followTimeoutMs = 60000;

using Direction = Types::AxisDirection;
using GroupType = Types::MarkerGroupType;

// Looks the plot up at the moment of the call, so an id whose plot has been removed gives the
// placeholder with its group number. Mismatch texts rely on this, as a panel may still list a plot
// that is gone.
QString plotText(const UniquePlottableID &id, const Plot &plot)
{
    const Plottable *plottable = plot.findPlottable(id.group, id.plottable);
    return plottable ? plottable->name() : QStringLiteral("<gone plot of group %1>").arg(id.group.value());
}

// The plots of the plot, each with whether it carries a marker.
std::map<UniquePlottableID, bool> plotsOf(const Plot &plot)
{
    // The key joins group and plottable id, and the map keeps them sorted, so a random pick by
    // position is repeatable for the same set of ids.
    std::map<UniquePlottableID, bool> plots;
    for (const auto &[groupId, group] : plot.groups())
        for (const auto &[id, plottable] : group->plottables())
            plots.emplace(UniquePlottableID(groupId, id), !plottable->markers().empty());
    return plots;
}

// A node and everything below it, one line per node: its name, value and, for a group, the
// names of its children, indented by depth.
void describeNodeTree(const ProjectNode &node, int depth, QString &out)
{
    // Two blanks per level, then the children in row order, so two trees give the same text only
    // if names, values and order agree.
    out += QString(depth * 2, QLatin1Char(' ')) + node.name();
    if (!node.isGroup())
        out += QStringLiteral(" = ") + node.valueText();
    out += QLatin1Char('\n');
    for (int row = 0; row < node.childCount(); ++row)
        if (const ProjectNode *child = node.childAt(row))
            describeNodeTree(*child, depth + 1, out);
}

// Every cell of a table model as it shows it, row by row.
QString describeTableModel(const QAbstractItemModel *model)
{
    // A missing model gets a line of its own and so can't be mistaken for a table without rows,
    // which gives an empty text.
    if (!model)
        return QStringLiteral("<no model>\n");
    QString out;
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells << model->index(row, column).data(Qt::DisplayRole).toString();
        out += cells.join(QLatin1Char('|')) + QLatin1Char('\n');
    }
    return out;
}

// The store's figures: tags, timestamps and values with a sample.
struct StoreCounts
{
    qint64 tags = 0;
    qint64 timestamps = 0;
    qint64 values = 0;
};

// Counts by walking through the samples, independently of the counters it is compared with.
// Timestamps count once per dataset and NaN stands for no sample: 3 tags over 30 timestamps with 5
// NaN values give 3, 30 and 85.
StoreCounts storeCounts(const TagDataSets &datasets)
{
    StoreCounts counts;
    for (int i = 0; i < datasets.size(); ++i) {
        const TagDataSet *dataset = datasets.dataSet(Types::DataSetIdxType(i));
        if (!dataset)
            continue;
        counts.tags += dataset->tagCount();
        counts.timestamps += dataset->timestampCount();
        for (Types::TagIdxType tag = 0; tag < dataset->tagCount(); ++tag)
            for (Types::TimestampIdxType t = 0; t < dataset->timestampCount(); ++t)
                if (!std::isnan(dataset->sampleValue(t, tag)))
                    ++counts.values;
    }
    return counts;
}

// Takes the exact figure from the label's tooltip, from its second line on. A missing part gives
// -1, which no count of the store can equal; text that isn't a plain number gives 0.
template<typename Part>
qint64 shownPartTotal(const Part *part)
{
    return part ? part->label(0, 2)->toolTip().section(QLatin1Char('\n'), 1).toLongLong() : -1;
}

// One data view under test, the program around it and the files it loads.
class PanelsModel
{
public:
    // Writes the three data files the random loads choose from, with 150, 250 and 350 passed as
    // their sizes. The seed feeds the one generator behind every random choice, so the same seed
    // and the same state lead to the same steps.
    explicit PanelsModel(quint32 seed)
        : m_random(seed)
    {
        for (int i = 0; i < 3; ++i) {
            const QString path = m_dir.filePath(QStringLiteral("d%1.csv").arg(i));
            TestCommon::writeDateTimeDataFile(path, 150 + 100 * i);
            m_files << path;
        }
    }

    // Must succeed before any other call: until then there is no view and no spy. The spy lives as
    // long as the model, so each wait for a load compares its count with an earlier one and does
    // not expect it to start at zero.
    bool start()
    {
        if (!m_program.started || !m_dir.isValid())
            return false;
        m_finished = std::make_unique<QSignalSpy>(&m_program.window->system(),
                                                  &System::processingFinished);
        return openView();
    }

    // Runs one random step; its description.
    QString step()
    {
        // Taken once, before the loop: drawing again changes nothing in the program, so both stay
        // valid until a step is run.
        const int datasets = store().size();
        const std::map<UniquePlottableID, bool> plots = plotsOf(plot());
        // Draws until a step is possible in the present state. Adding a statistic and reopening
        // the view need no precondition, so the loop ends even with an empty store and plot.
        // Plotting holds two of the nine numbers, which makes it twice as likely per draw as any
        // other step.
        for (;;) {
            switch (m_random.bounded(9)) {
            case 0:
            case 1:
                if (datasets > 0)
                    return plotTag();
                break;
            case 2:
                if (!plots.empty())
                    return removePlot(plots);
                break;
            case 3:
                if (!plots.empty())
                    return addMarker();
                break;
            case 4:
                if (!m_userMarkers.empty())
                    return removeMarker();
                break;
            case 5:
                return addStatistic();
            case 6:
                if (datasets > 0)
                    return unloadDataset(datasets);
                break;
            // Keeps the random sequence at four datasets or fewer. The three files may repeat, so
            // the same file can be loaded more than once.
            case 7:
                if (datasets < 4)
                    return loadDataset();
                break;
            default:
                return reopenView();
            }
        }
    }

    // Waits until the panels agree with the plot and the store; the last disagreement otherwise.
    QString settledMismatch()
    {
        // The wait runs the event loop between the checks, which lets the panels catch up. Each
        // check overwrites the text, so after a timeout it holds the latest disagreement. The
        // method is called through this because the local variable hides its name.
        QString mismatch;
        if (QTest::qWaitFor([&] { return (mismatch = this->mismatch()).isEmpty(); },
                            followTimeoutMs))
            return QString();
        return mismatch;
    }

    // Loads a file of `tags` tags of 30 rows each; false when it did not load.
    bool loadWideFile(int tags)
    {
        // Named after the current store size, so a second wide file doesn't overwrite the first:
        // wide0.csv, then wide1.csv in a fresh model.
        const QString path = m_dir.filePath(QStringLiteral("wide%1.csv").arg(store().size()));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        QByteArray text("$DateTime_YMD");
        for (int tag = 0; tag < tags; ++tag)
            text += ",T" + QByteArray::number(tag);
        text += '\n';
        for (int row = 0; row < 30; ++row) {
            // The seconds run from 10 to 39, so they have two digits without padding and the times
            // rise by one second per row.
            text += "2024-05-06 10:00:" + QByteArray::number(10 + row);
            // Repeatable values from 0 to 22: row 4, tag 2 gives 30 % 23 = 7. Two models loading a
            // file of the same width therefore hold the same data, which the comparison of end
            // states needs.
            for (int tag = 0; tag < tags; ++tag)
                text += ',' + QByteArray::number((row * 7 + tag) % 23);
            text += '\n';
        }
        if (file.write(text) != text.size() || !file.flush())
            return false;
        file.close();
        // Both figures are read before the file is queued, so a load that finishes early is still
        // seen as new. The store must then have grown by exactly one, because a finished signal
        // alone does not prove that the file gave a dataset.
        const int finished = m_finished->count();
        const int before = store().size();
        return m_program.window->system().queueFile(path)
                && QTest::qWaitFor([&] { return m_finished->count() > finished; }, 60000)
                && store().size() == before + 1;
    }

    // Every tag of every dataset in one plot request of the kind.
    void plotEveryTag(Types::PlotRequestKind kind)
    {
        // Gathers the tags of the whole store before plotting, so they travel in a single request.
        // Timestamp tags are left out, as in the method that plots one by one; otherwise the two
        // could not be compared.
        SourceSelection sources;
        for (int i = 0; i < store().size(); ++i) {
            TagDataSet *dataset = store().dataSet(Types::DataSetIdxType(i));
            for (Types::TagIdxType tag = 0; tag < dataset->tagCount(); ++tag)
                if (!dataset->isTimestampTag(tag))
                    sources.insert(UniqueSourceID(dataset, tag));
        }
        // The errors aren't looked at here. A plot that failed shows up later in the counts or in
        // the comparison of end states.
        Plot::ErrorList errors;
        plot().plotSources(kind, sources, {}, {}, errors);
    }

    // Every tag of every dataset, each in a plot request of its own of the kind, the panels
    // settled after each: as a user plots one tag after the other. False when they did not
    // settle.
    bool plotEveryTagOneByOne(Types::PlotRequestKind kind)
    {
        for (int i = 0; i < store().size(); ++i) {
            TagDataSet *dataset = store().dataSet(Types::DataSetIdxType(i));
            for (Types::TagIdxType tag = 0; tag < dataset->tagCount(); ++tag) {
                if (dataset->isTimestampTag(tag))
                    continue;
                SourceSelection sources;
                sources.insert(UniqueSourceID(dataset, tag));
                Plot::ErrorList errors;
                plot().plotSources(kind, sources, {}, {}, errors);
                // Settling between requests makes each one start from panels that have caught up
                // with the one before; without it, requests could pile up and behave like a joint
                // one.
                if (!settledMismatch().isEmpty())
                    return false;
            }
        }
        return true;
    }

    // What the user finds after plotting: each plot's markers (number, kind, place, whether
    // selected) in plot order, the project elements of the plots' markers, the rows of the
    // Markers and Statistics panels as they show them and whether the project is modified.
    QString endState()
    {
        // Builds text and not a verdict, so two runs can be compared as strings and a difference
        // can be read in the failure message. It holds names, numbers and positions but no
        // pointers, which would differ between two programs.
        QString out;
        Plot &p = plot();
        for (const auto &[groupId, group] : p.groups()) {
            for (const auto &[id, plottable] : group->plottables()) {
                out += QStringLiteral("plot %1\n").arg(plottable->name());
                // Positions are written with 17 significant digits, enough to tell any two
                // different doubles apart, so even a tiny shift of a marker shows.
                for (const auto &[number, marker] : plottable->markers())
                    out += QStringLiteral("  M%1 %2 at %3, %4 (%5)%6\n")
                                   .arg(number)
                                   .arg(int(marker->groupType()))
                                   .arg(marker->position().x, 0, 'g', 17)
                                   .arg(marker->position().y, 0, 'g', 17)
                                   .arg(int(marker->positionType()))
                                   .arg(marker->isSelected() ? QStringLiteral(" selected")
                                                             : QString());
            }
        }
        ProjectNode *plotsNode = m_view->dataViewNode()
                ? m_view->dataViewNode()->findNode(Ids::DataViewPlots, true)
                : nullptr;
        // The loop condition also covers a missing plots node, in which case no element lines are
        // written.
        for (int row = 0; plotsNode && row < plotsNode->childCount(); ++row) {
            const ProjectNode *element = plotsNode->childAt(row);
            const ProjectNode *markers
                    = element ? element->findNode(Ids::PlotMarkers, false) : nullptr;
            out += QStringLiteral("element %1\n").arg(element ? element->name() : QString());
            if (markers)
                describeNodeTree(*markers, 1, out);
        }
        // The models are read through the tables of the panels, so the text reflects what the
        // panels are attached to.
        out += QStringLiteral("Markers panel\n")
                + describeTableModel(m_view->markerDisplay()->table()->model());
        out += QStringLiteral("Statistics panel\n")
                + describeTableModel(m_view->statisticsDisplay()->table()->model());
        out += QStringLiteral("modified %1\n").arg(projectModified());
        return out;
    }

    // Gives the tests the random step without its description.
    void addStatisticColumn() { addStatistic(); }

    // A line marker on every plot and a statistic column.
    void addMarkersAndStatistic()
    {
        addMarker();
        addStatistic();
    }

    void unload(int index) { store().removeDataSets({Types::DataSetIdxType(index)}); }

    // The datasets the plots show, with the number of plots of each.
    std::map<const TagDataSet *, int> plotsPerDataSet()
    {
        // Counts by the vertical source alone, so a plot counts once even when its two sources lie
        // in different datasets. A dataset without plots has no entry, which lets the tests
        // compare the whole map.
        std::map<const TagDataSet *, int> counts;
        for (const auto &[id, marked] : plotsOf(plot()))
            ++counts[id.plottable.vertical.dataSet];
        return counts;
    }

    // The project elements of the view's plots and of its axes.
    int plotElements() { return childCountOf(Ids::DataViewPlots); }
    // Adds up time and data axes of both directions. A group that can't be found adds -1 and so
    // spoils the total instead of passing as empty.
    int axisElements()
    {
        return childCountOf(Ids::HorizontalTimeAxes) + childCountOf(Ids::HorizontalDataAxes)
                + childCountOf(Ids::VerticalTimeAxes) + childCountOf(Ids::VerticalDataAxes);
    }
    // Counts the axes in the plot itself, over its directions; the tests hold this against the
    // number of axis elements in the project.
    int axes()
    {
        int count = 0;
        for (const auto &[direction, byId] : plot().axes())
            count += int(byId.size());
        return count;
    }
    bool projectModified() { return m_program.model().isModified(); }

    TagDataSets &store() { return m_program.window->system().tagStorage()->dataSets(); }

private:
    // Gives -1 when the view, its node or the group is missing, so that case differs from a group
    // without children, which gives 0.
    int childCountOf(Types::ProjectNodeID id)
    {
        ProjectNode *view = m_view ? m_view->dataViewNode() : nullptr;
        const ProjectNode *node = view ? view->findNode(id, true) : nullptr;
        return node ? node->childCount() : -1;
    }

    // Needs an open view with a plot, which openView confirms. The mismatch check looks for the
    // view before it calls this.
    Plot &plot() { return *m_view->plot(); }

    // Uses up one id per call, starting at 1, so a reopened view never shares the id of the one
    // before it.
    bool openView()
    {
        m_view = m_program.addDataView(m_nextViewId++);
        return m_view && m_view->plot();
    }

    // Needs at least one dataset, which step() checks, and in the chosen dataset at least one tag
    // that isn't a timestamp. The tags are collected first so that a single draw picks evenly
    // among those that can be plotted.
    QString plotTag()
    {
        TagDataSet *dataset = store().dataSet(Types::DataSetIdxType(m_random.bounded(store().size())));
        std::vector<Types::TagIdxType> tags;
        for (Types::TagIdxType tag = 0; tag < dataset->tagCount(); ++tag)
            if (!dataset->isTimestampTag(tag))
                tags.push_back(tag);
        const Types::TagIdxType tag = tags[std::size_t(m_random.bounded(int(tags.size())))];
        SourceSelection sources;
        sources.insert(UniqueSourceID(dataset, tag));
        Plot::ErrorList errors;
        plot().plotSources(Types::PlotRequestKind::PlotOnMatchingAxes, sources, {}, {}, errors);
        return QStringLiteral("plot %1 of dataset %2").arg(dataset->tagName(tag)).arg(dataset->index());
    }

    QString removePlot(const std::map<UniquePlottableID, bool> &plots)
    {
        auto it = plots.begin();
        std::advance(it, m_random.bounded(int(plots.size())));
        // The name is read before the removal; afterwards the lookup would give only the
        // placeholder for a gone plot.
        const QString name = plotText(it->first, plot());
        PlottableSelection selection;
        selection[it->first.group].insert(it->first.plottable);
        Plot::ErrorList errors;
        plot().plotSources(Types::PlotRequestKind::RemovePlot, {}, {}, selection, errors);
        return QStringLiteral("remove plot %1").arg(name);
    }

    // Gives null when the plot's marker manager is of another type; both callers test for that.
    PlottableMarkerManager *markerManager()
    {
        auto *manager = qobject_cast<MarkerManager *>(plot().parts().markerManager());
        return manager ? &manager->plottableMarkers() : nullptr;
    }

    // Finds out what was created by comparing marker numbers before and after the call. The
    // numbers go into m_userMarkers, from which removeMarker later picks.
    QString addMarker()
    {
        PlottableMarkerManager *markers = markerManager();
        if (!markers)
            return QStringLiteral("add marker: no marker manager");
        std::set<Types::MarkerID> before;
        for (const auto &[group, plottables] : plotsOf(plot()))
            if (const Plottable *p = plot().findPlottable(group.group, group.plottable))
                for (const auto &entry : p->markers())
                    before.insert(entry.first);
        // The panels may add default markers of their own accord, so the numbers taken just before
        // this call are what keeps those out of the user's set.
        markers->createMarkers({}, GroupType::Line, PlottableMarkerManager::MiddleSample, {},
                               std::nullopt, std::nullopt);
        QString made;
        // Several plots can carry the same number. If M5 appears on two plots, the first insertion
        // records it and the second one reports it as known. With several new numbers the
        // description names the last one found.
        for (const auto &[group, plottables] : plotsOf(plot()))
            if (const Plottable *p = plot().findPlottable(group.group, group.plottable))
                for (const auto &entry : p->markers())
                    if (!before.count(entry.first) && m_userMarkers.insert(entry.first).second)
                        made = QStringLiteral("M%1").arg(entry.first);
        return QStringLiteral("add marker %1").arg(made);
    }

    QString removeMarker()
    {
        auto it = m_userMarkers.begin();
        std::advance(it, m_random.bounded(int(m_userMarkers.size())));
        const Types::MarkerID number = *it;
        // Forgotten before the deletion, because the number may already have vanished along with
        // its plots. The selection then stays empty and the step ends without harm to later picks.
        m_userMarkers.erase(it);
        MarkerSelection selection;
        // A marker counts per plot, so the selection takes the number on each plot that still
        // carries it.
        for (const auto &[id, marked] : plotsOf(plot())) {
            const Plottable *p = plot().findPlottable(id.group, id.plottable);
            if (!p || !p->markers().count(number))
                continue;
            selection.insert(UniqueMarkerID{id, number});
            // Deleting one of a plot's first two lines switches the default markers off.
            std::vector<Types::MarkerID> lines;
            for (const auto &entry : p->markers())
                if (entry.second->groupType() == GroupType::Line)
                    lines.push_back(entry.first);
            if ((!lines.empty() && lines[0] == number) || (lines.size() > 1 && lines[1] == number))
                m_defaultsMayBeOff = true;
        }
        if (PlottableMarkerManager *markers = markerManager())
            markers->deleteMarkers(selection, false);
        return QStringLiteral("remove marker M%1").arg(number);
    }

    QString addStatistic()
    {
        if (auto *statistics = qobject_cast<StatisticsModel *>(plot().statisticsModel()))
            statistics->addStatistic();
        return QStringLiteral("add statistic");
    }

    // Leaves plots and markers alone; it is the panels' and the plot's task to drop what showed
    // the dataset, and the mismatch check tests just that.
    QString unloadDataset(int datasets)
    {
        const int index = m_random.bounded(datasets);
        store().removeDataSets({Types::DataSetIdxType(index)});
        return QStringLiteral("unload dataset %1").arg(index);
    }

    QString loadDataset()
    {
        const QString &file = m_files.at(m_random.bounded(m_files.size()));
        // Read before queueing, so the wait can't be satisfied by an earlier load and can't miss a
        // quick one. A refusal or timeout ends up in the step's description and does not stop the
        // sequence here.
        const int finished = m_finished->count();
        if (!m_program.window->system().queueFile(file))
            return QStringLiteral("load %1: refused").arg(file);
        if (!QTest::qWaitFor([&] { return m_finished->count() > finished; }, 60000))
            return QStringLiteral("load %1: did not finish").arg(file);
        return QStringLiteral("load %1").arg(QFileInfo(file).fileName());
    }

    QString reopenView()
    {
        // Turns null once the view is destroyed. The wait is needed because closing a widget may
        // leave its deletion to a later turn of the event loop, and the new view should not meet
        // the old one.
        const QPointer<DataView> closing(m_view);
        m_view->close();
        if (!QTest::qWaitFor([&] { return closing.isNull(); }, followTimeoutMs))
            return QStringLiteral("close view: it stays");
        // The user's markers went with the view's plot.
        m_userMarkers.clear();
        // The new view starts with a new plot, so default markers are expected again.
        m_defaultsMayBeOff = false;
        if (!openView())
            return QStringLiteral("open view: failed");
        return QStringLiteral("close and open the view");
    }

    // Returns the first disagreement found, or an empty text when the panels agree. It is called
    // again and again while the program catches up, so a text is no failure until the time is up.
    // The plots and the Markers rows gathered at the start serve as the reference for the later
    // parts, so those parts must stay below them.
    QString mismatch()
    {
        if (!m_view)
            return QStringLiteral("no data view");
        Plot &p = plot();
        const std::map<UniquePlottableID, bool> plots = plotsOf(p);

        // Every plot shows a dataset of the store.
        std::set<const TagDataSet *> loaded;
        for (int i = 0; i < store().size(); ++i)
            loaded.insert(store().dataSet(Types::DataSetIdxType(i)));
        // Both sources are checked, because a plot may take its x values from one dataset and its
        // y values from another. The pointers are only compared, so a stale one does no harm.
        for (const auto &[id, marked] : plots)
            if (!loaded.count(id.plottable.horizontal.dataSet)
                || !loaded.count(id.plottable.vertical.dataSet))
                return QStringLiteral("plot %1 shows an unloaded dataset").arg(plotText(id, p));

        // Markers: one row per plot with markers, each row's node holding its row.
        auto *markers = dynamic_cast<MarkerModel *>(p.markerModel());
        // The table must show this very model object; an equal copy would pass now but not follow
        // later changes.
        if (!markers || m_view->markerDisplay()->table()->model() != markers)
            return QStringLiteral("the Markers panel shows no marker model");
        // The list keeps the order, which the statistics must share; the set finds rows shown
        // twice and plots without a row.
        std::vector<UniquePlottableID> rows;
        std::set<UniquePlottableID> rowSet;
        ProjectNode *plotsNode = m_view->dataViewNode()
                ? m_view->dataViewNode()->findNode(Ids::DataViewPlots, true)
                : nullptr;
        for (int row = 0; row < markers->rowCount(); ++row) {
            UniquePlottableID id;
            markers->plotOfRow(row, id);
            const auto found = plots.find(id);
            if (found == plots.end())
                return QStringLiteral("Markers row %1 shows %2").arg(row).arg(plotText(id, p));
            if (!found->second)
                return QStringLiteral("Markers row %1: %2 has no marker").arg(row).arg(plotText(id, p));
            if (!rowSet.insert(id).second)
                return QStringLiteral("Markers rows show %1 twice").arg(plotText(id, p));
            rows.push_back(id);
            // The project element of the plot stores its row number as well. A row that moved
            // without its node being updated would be found here.
            ProjectNodePlot *element = findPlotNode(plotsNode, id);
            const ProjectNode *node
                    = element ? element->findNode(Ids::PlotMarkerWindowRow, false) : nullptr;
            if (!node || node->value().toInt() != row)
                return QStringLiteral("the row node of %1 says %2, its row is %3")
                        .arg(plotText(id, p), node ? node->value().toString() : "-")
                        .arg(row);
        }
        // The rows were checked against the plots above; this goes the other way and finds marked
        // plots that have no row. A plot without markers is accepted only after a removal may have
        // switched the defaults off.
        for (const auto &[id, marked] : plots) {
            if (marked && !rowSet.count(id))
                return QStringLiteral("%1 has markers but no Markers row").arg(plotText(id, p));
            if (!marked && !m_defaultsMayBeOff)
                return QStringLiteral("%1 has no default markers").arg(plotText(id, p));
        }

        // Statistics: the rows of the Markers panel, in its order, in every column.
        auto *statistics = qobject_cast<StatisticsModel *>(p.statisticsModel());
        if (!statistics || m_view->statisticsDisplay()->table()->model() != statistics)
            return QStringLiteral("the Statistics panel shows no statistics model");
        // Without a statistic column the model is expected to have no rows: three Markers rows and
        // no column give 0, with one column they give 3.
        const int statisticRows = statistics->columnCount() > 0 ? int(rows.size()) : 0;
        if (statistics->rowCount() != statisticRows)
            return QStringLiteral("%1 Statistics rows for %2 Markers rows")
                    .arg(statistics->rowCount())
                    .arg(rows.size());
        for (int column = 0; column < statistics->columnCount(); ++column) {
            const Statistic *cells = statistics->statistic(column);
            // The row count of the column is checked before its cells are read, so the loop below
            // stays within range.
            if (!cells || cells->rowCount() != statisticRows)
                return QStringLiteral("statistic %1 has other rows").arg(column);
            // Compares place by place: the same plots in another order would put figures beside
            // the wrong plot and count as a mismatch.
            for (int row = 0; row < statisticRows; ++row)
                if (!(cells->plottable(row) == rows[std::size_t(row)]))
                    return QStringLiteral("Statistics row %1 of column %2 shows %3, Markers %4")
                            .arg(row)
                            .arg(column)
                            .arg(plotText(cells->plottable(row), p),
                                 plotText(rows[std::size_t(row)], p));
        }

        // Plots tree: the groups and their plots.
        auto *groups = dynamic_cast<PlottableGroupModel *>(p.plottableGroupModel());
        const auto *groupRoot = groups
                ? dynamic_cast<const PlottableGroupModelNode::RootNode *>(groups->rootNode())
                : nullptr;
        if (!groupRoot)
            return QStringLiteral("no Plots tree");
        if (groupRoot->childCount() != int(p.groups().size()))
            return QStringLiteral("%1 groups in the Plots tree, %2 in the plot")
                    .arg(groupRoot->childCount())
                    .arg(p.groups().size());
        PlottableGroupModelNode::PlotNodes plotNodes;
        groupRoot->collectPlotNodes(plotNodes);
        std::set<UniquePlottableID> treePlots;
        for (const PlottableGroupModelNode::PlotNode *node : plotNodes)
            treePlots.insert(UniquePlottableID(node->groupId(), node->plottableId()));
        // Both sizes are needed. If the tree showed plot A twice and plot B not at all, the list
        // would have the right size of 2 but the set only 1.
        if (plotNodes.size() != plots.size() || treePlots.size() != plots.size())
            return QStringLiteral("%1 plots in the Plots tree, %2 in the plot")
                    .arg(plotNodes.size())
                    .arg(plots.size());
        // With equal sizes, finding each tree plot in the plot is enough to prove that the two
        // sets are the same.
        for (const UniquePlottableID &id : treePlots)
            if (!plots.count(id))
                return QStringLiteral("the Plots tree shows a plot that is gone");

        // Axes tree: the axes and their sources.
        auto *axes = dynamic_cast<AxisModel *>(p.axisModel());
        if (!axes)
            return QStringLiteral("no Axes tree");
        AxisModelNode::AxisNodes axisNodes;
        axes->rootNode()->collectAxisNodes(axisNodes);
        // Axes are kept per direction, so their numbers are added up before the comparison with
        // the flat list of tree nodes.
        std::size_t axisCount = 0;
        for (const auto &[direction, byId] : p.axes())
            axisCount += byId.size();
        if (axisNodes.size() != axisCount)
            return QStringLiteral("%1 axes in the Axes tree, %2 in the plot")
                    .arg(axisNodes.size())
                    .arg(axisCount);
        for (const AxisModelNode::AxisNode *node : axisNodes) {
            // Looked up by id together with direction, since the plot files its axes under both.
            const Axis *axis = p.findAxis(node->axisId(), node->direction());
            if (!axis)
                return QStringLiteral("the Axes tree shows an axis that is gone");
            // First the number of source rows, then each source by itself; together they rule out
            // both a missing row and a surplus one.
            if (node->childCount() != int(axis->sourceIds().size()))
                return QStringLiteral("axis %1 has %2 source rows for %3 sources")
                        .arg(axis->name())
                        .arg(node->childCount())
                        .arg(axis->sourceIds().size());
            for (const UniqueSourceID &source : axis->sourceIds())
                if (!node->findSourceNode(source))
                    return QStringLiteral("axis %1 lacks a source row").arg(axis->name());
        }

        // Legend: one entry per plot, by name.
        QStringList legendNames;
        QCPLegend *legend = p.surface()->legend;
        // Entries that don't belong to a plottable are passed over. Without a legend the list
        // stays empty and disagrees as soon as there is a plot.
        for (int i = 0; legend && i < legend->itemCount(); ++i)
            if (auto *item = qobject_cast<QCPPlottableLegendItem *>(legend->item(i)))
                legendNames << item->plottable()->name();
        QStringList plotNames;
        for (const auto &[id, marked] : plots)
            plotNames << plotText(id, p);
        // Sorted because the legend and the map of plots have different orders. As lists, they
        // still show when two plots share a name and one entry is missing.
        legendNames.sort();
        plotNames.sort();
        if (legendNames != plotNames)
            return QStringLiteral("legend %1, plots %2")
                    .arg(legendNames.join(QLatin1Char('|')), plotNames.join(QLatin1Char('|')));

        // The Datasets table and the status bar's counters follow the store.
        const QAbstractItemModel *datasetRows = m_view->dataSetsDisplay()->table()->model();
        // A missing model is reported as -1 datasets, which sets it apart from an empty table.
        if (!datasetRows || datasetRows->rowCount() != store().size())
            return QStringLiteral("the Datasets table lists %1 datasets, the store holds %2")
                    .arg(datasetRows ? datasetRows->rowCount() : -1)
                    .arg(store().size());
        TagStorageStatus &status = *m_program.window->programStatusBar()->storageWidget();
        // Done before the tooltips are read, because they are compared with a count of the store
        // made at this very moment.
        status.flushReports();
        const StoreCounts counts = storeCounts(store());
        const qint64 tags = shownPartTotal(status.tagsPart());
        const qint64 timestamps = shownPartTotal(status.timestampsPart());
        const qint64 values = shownPartTotal(status.dataPointsPart());
        if (tags != counts.tags || timestamps != counts.timestamps || values != counts.values)
            return QStringLiteral("the status bar counts %1 %2 %3, the store holds %4 %5 %6")
                    .arg(tags)
                    .arg(timestamps)
                    .arg(values)
                    .arg(counts.tags)
                    .arg(counts.timestamps)
                    .arg(counts.values);
        return QString();
    }

    // Declared before the program, so it is destroyed after it: the data files stay in place for
    // as long as the program runs. For the same reason the spy comes after the program it watches.
    QTemporaryDir m_dir;
    QStringList m_files;
    DataViewProgram m_program;
    std::unique_ptr<QSignalSpy> m_finished;
    // Goes null by itself when the program deletes the view, so the checks for a missing view hold
    // after a close as well.
    QPointer<DataView> m_view;
    Types::DataViewID m_nextViewId = 1;
    QRandomGenerator m_random;
    // Marker numbers this sequence made and has not removed yet.
    std::set<Types::MarkerID> m_userMarkers;
    // Set once a removed marker may have switched the default markers off.
    bool m_defaultsMayBeOff = false;
};

} // namespace

// Runs the model in three ways: a random sequence checked step by step, one joint plot request
// against many single ones, and the unloading of a dataset with many plots. Each run builds its
// own PanelsModel and so its own program and store.
class TestPanelsFollowThePlot : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Set before the first model exists, so that times and texts don't depend on the time zone
        // and language of the machine.
        qputenv("TZ", "UTC");
        qputenv("LANG", "C.UTF-8");
        // The plot of the GUI program, with the tables' models.
        TablePlotParts::install();
    }

    void randomSequenceKeepsThePanelsInStep()
    {
        // Without the variable each run draws a new seed; a value that isn't a number becomes seed
        // 0. The seed is passed on to the runner too, so a failure can name it.
        const quint32 seed = qEnvironmentVariableIsSet("CURVALO_MODEL_SEED")
                ? quint32(qEnvironmentVariable("CURVALO_MODEL_SEED").toUInt())
                : QRandomGenerator::global()->generate();
        PanelsModel model(seed);
        QVERIFY(model.start());
        // The length is 40 steps unless overridden. The lambda is the check for the runner: an
        // empty text means that the panels have settled in agreement.
        SeededModelRun::run(model, seed, SeededModelRun::steps(40),
                            [](PanelsModel &panels) { return panels.settledMismatch(); });
    }

    // Plotting many tags in one request leaves what plotting them one after the other leaves:
    // the same default markers on every plot, at the same places, with the same project
    // elements, Markers and Statistics rows and modified mark.
    void plottingManyTagsAtOnceLeavesWhatPlottingThemOneByOneLeaves_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("tags");
        using Kind = Types::PlotRequestKind;
        // Two tags are the smallest number for which a joint request differs from single ones;
        // twelve make more plots share the work, and the last row gives the plots axes of their
        // own.
        QTest::newRow("matching axes, 2 tags") << int(Kind::PlotOnMatchingAxes) << 2;
        QTest::newRow("matching axes, 12 tags") << int(Kind::PlotOnMatchingAxes) << 12;
        QTest::newRow("a new y axis each, 5 tags") << int(Kind::PlotOnMultipleNewYAxes) << 5;
    }

    void plottingManyTagsAtOnceLeavesWhatPlottingThemOneByOneLeaves()
    {
        QFETCH(int, kind);
        QFETCH(int, tags);
        // Index 0 holds the end state of the joint request and index 1 that of the single ones.
        QString states[2];
        for (const bool together : {true, false}) {
            // A new model for each way, so nothing carries over. The seed plays no part in the
            // comparison, since no random step is run here.
            PanelsModel model(1);
            QVERIFY(model.start());
            QVERIFY(model.loadWideFile(tags));
            // A statistic column first: the plotting makes its rows.
            model.addStatisticColumn();
            if (together)
                model.plotEveryTag(Types::PlotRequestKind(kind));
            else
                QVERIFY(model.plotEveryTagOneByOne(Types::PlotRequestKind(kind)));
            QCOMPARE(model.settledMismatch(), QString());
            QString &state = states[together ? 0 : 1];
            // The statistics are computed on later turns: the state that stays.
            QVERIFY(QTest::qWaitFor(
                    [&] {
                        // The first check compares with an empty text and can't pass, so at least
                        // two checks in a row must give the same state. Text with three dots is
                        // turned down as well, so a pause during the computing isn't taken for the
                        // end.
                        const QString now = model.endState();
                        const bool same = now == state;
                        state = now;
                        return same && !now.contains(QStringLiteral("...")) && !now.isEmpty();
                    },
                    10000));
        }
        // Guards against an empty success: two states without a single marker would also be equal.
        QVERIFY(states[0].contains(QStringLiteral("M1")));
        QCOMPARE(states[0], states[1]);
    }

    // A dataset with many plots goes from a view that shows another one too: every panel, the
    // counters and the project's elements keep only what the other dataset shows.
    void unloadingADatasetOfManyPlotsKeepsThePanelsInStep_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("unloaded");
        using Kind = Types::PlotRequestKind;
        QTest::newRow("matching axes, the first dataset") << int(Kind::PlotOnMatchingAxes) << 0;
        QTest::newRow("matching axes, the second dataset") << int(Kind::PlotOnMatchingAxes) << 1;
        QTest::newRow("a new y axis each") << int(Kind::PlotOnMultipleNewYAxes) << 0;
        QTest::newRow("new x and y axes each") << int(Kind::PlotOnMultipleNewXAndYAxes) << 1;
    }

    void unloadingADatasetOfManyPlotsKeepsThePanelsInStep()
    {
        QFETCH(int, kind);
        QFETCH(int, unloaded);
        const int tags = 60;
        PanelsModel model(1);
        QVERIFY(model.start());
        QVERIFY(model.loadWideFile(tags));
        QVERIFY(model.loadWideFile(tags));
        // With two datasets, 1 - unloaded is the other index: unloading 0 keeps 1 and the other
        // way round. The pointer is taken now because the indexes may move once a dataset is gone.
        const TagDataSet *kept = model.store().dataSet(Types::DataSetIdxType(1 - unloaded));
        model.plotEveryTag(Types::PlotRequestKind(kind));
        model.addMarkersAndStatistic();
        // The panels must agree before the unloading as well; otherwise a later mismatch could
        // stem from the plotting.
        QCOMPARE(model.settledMismatch(), QString());
        QCOMPARE(model.plotsPerDataSet().size(), std::size_t(2));
        // Two files of 60 tags give 120 plot elements, which shows that the timestamp tags were
        // not plotted.
        QCOMPARE(model.plotElements(), 2 * tags);
        QCOMPARE(model.axisElements(), model.axes());
        const int axesBefore = model.axes();

        model.unload(unloaded);
        QCOMPARE(model.settledMismatch(), QString());
        // Compares the whole map: one entry, the kept dataset, with its 60 plots. A leftover plot
        // of the other dataset would add a second entry.
        const std::map<const TagDataSet *, int> left{{kept, tags}};
        QCOMPARE(model.plotsPerDataSet(), left);
        QCOMPARE(model.plotElements(), tags);
        // Waited for separately, because the settled check looks at the Axes tree but not at the
        // number of axis elements in the project.
        QVERIFY(QTest::qWaitFor([&] { return model.axisElements() == model.axes(); },
                                 followTimeoutMs));
        // Not strictly fewer: on matching axes the plots that stay may still need the same axes.
        // The unloading just must not add any.
        QVERIFY(model.axes() <= axesBefore);
        QVERIFY(model.projectModified());
    }
};

QTEST_MAIN(TestPanelsFollowThePlot)
#include "tst_panelsfollowtheplot.moc"
