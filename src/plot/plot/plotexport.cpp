// What the plot gives other parts of the program: the datasets, tags and time ranges of an
// export, a picture of the plot for the report, and the report rows of its plots and
// statistics.

#include "plot/plot/plot.h"

#include "plot/axes/axis.h"
#include "plot/axes/axissource.h"
#include "plot/data/exportrequest.h"
#include "plot/data/tagdataset.h"
#include "plot/data/tagdatasets.h"
#include "plot/plot/fpsplot.h"
#include "plot/plot/fpsplottiming.h"
#include "plot/plot/legendglyph.h"
#include "plot/plot/markeronplottable.h"
#include "plot/plot/plotlayers.h"
#include "plot/plot/plotrowlookup.h"
#include "plot/plot/plottable.h"
#include "plot/plot/plottablegroup.h"
#include "plot/plot/redrawhold.h"
#include "plot/plot/statisticcolumnlookup.h"
#include "plot/types/settingenums.h"

#include <qcustomplot.h>

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace Zv::Plot {

namespace {

// A time coordinate turned into raw milliseconds, as an unsigned number: truncated, negative
// values and NaN give 0, values beyond the range give the largest value.
quint64 toUnsignedMilliseconds(double ms)
{
    if (!(ms > 0))
        return 0;
    constexpr double limit = 18446744073709551616.0; // 2^64
    if (ms >= limit)
        return std::numeric_limits<quint64>::max();
    return quint64(ms);
}

// A plot of a dataset's tag against the same dataset's time stamps.
bool isTimePlot(const Types::PlottableID &id)
{
    return id.horizontal.dataSet && id.horizontal.isTimeSource()
            && id.vertical.dataSet == id.horizontal.dataSet && !id.vertical.isTimeSource();
}

bool contains(const PlottableSelection &selection, Types::PlottableGroupID group,
              const Types::PlottableID &id)
{
    const auto it = selection.find(group);
    return it != selection.end() && it->second.count(id) > 0;
}

// Lays the chart out at its current size and places the items placed in pixels (marker lines,
// labels and handles) from that layout, at once. The chart lays its axes out only when it is
// drawn, and the items follow a change of size only on later turns of the event loop; the
// next redraw shows everything where it belongs.
void layOutPlotNow(const Plot &plot)
{
    FPSPlot *surface = plot.surface();
    if (!surface)
        return;
    surface->setViewport(surface->rect());
    if (QCPLayoutGrid *layout = surface->plotLayout()) {
        layout->update(QCPLayoutElement::upPreparation);
        layout->update(QCPLayoutElement::upMargins);
        layout->update(QCPLayoutElement::upLayout);
    }
    for (const auto &[groupId, group] : plot.groups()) {
        for (const auto &[plottableId, plottable] : group->plottables()) {
            plottable->refreshDueToPlotResizeNow();
            plottable->refreshDueToAxisRangeChangeNow();
        }
    }
}

// Whether the surface shows what it holds: no redraw and no re-placing of items planned.
bool isSettled(const FPSPlot &surface)
{
    if (surface.replotTiming().isPending() || surface.resizeTiming().isPending())
        return false;
    if (const PlotLayers *layers = surface.layers()) {
        for (QCPLayer *layer : {layers->markers(), layers->markersSelected(),
                                layers->markersFocused(), layers->markersFocusedSelected()}) {
            const FPSPlotTiming *timing = surface.markerTiming(layer);
            if (timing && timing->isPending())
                return false;
        }
    }
    return true;
}

// Lays the plot out and redraws it at once.
void redrawPlotNow(const Plot &plot)
{
    layOutPlotNow(plot);
    if (FPSPlot *surface = plot.surface())
        surface->replotNow();
}

// Leaves the mouse markers of a plot off its drawing while it lives, and shows them again, as
// their state says, on all the plot's plottables it then has.
class MouseMarkersHidden
{
public:
    explicit MouseMarkersHidden(Plot &plot)
        : m_plot(&plot)
    {
        hide(true);
    }
    ~MouseMarkersHidden()
    {
        if (m_plot)
            hide(false);
    }
    MouseMarkersHidden(const MouseMarkersHidden &) = delete;
    MouseMarkersHidden &operator=(const MouseMarkersHidden &) = delete;

private:
    void hide(bool hidden)
    {
        for (const auto &[groupId, group] : m_plot->groups())
            for (const auto &[plottableId, plottable] : group->plottables())
                if (MouseMarkerOnPlottable *marker = plottable->mouseMarker())
                    marker->setHiddenFromPictures(hidden);
    }

    QPointer<Plot> m_plot;
};

QString markerText(const std::optional<Types::MarkerID> &marker)
{
    return marker ? QStringLiteral("M%1").arg(*marker) : QStringLiteral("M?");
}

QString cellText(const QAbstractItemModel &model, int row, int column)
{
    return model.data(model.index(row, column), Qt::DisplayRole).toString();
}

// The selected markers of an export between markers: by number, then by group and plottable.
using MarkersByNumber = std::map<Types::MarkerID,
                                 std::map<Types::PlottableGroupID, std::set<Types::PlottableID>>>;

// Where the selected markers stand on the plots of one dataset: the tags at each time, and
// each marker's times and tags.
struct DataSetMarkers
{
    std::map<quint64, std::set<Types::TagIdxType>> times;
    std::map<Types::MarkerID, std::set<quint64>> timesOf;
    std::map<Types::MarkerID, std::set<Types::TagIdxType>> tagsOf;
};

QString markerPair(Types::MarkerID a, Types::MarkerID b)
{
    return QStringLiteral("M%1 and M%2").arg(a).arg(b);
}

// "A", "A and B", "A, B and C".
QString listed(QStringList names)
{
    if (names.size() < 2)
        return names.join(QString());
    const QString last = names.takeLast();
    return names.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

QString markerCountProblem(const MarkersByNumber &byMarker)
{
    QStringList names;
    for (const auto &entry : byMarker)
        names << QStringLiteral("M%1").arg(entry.first);
    if (names.isEmpty())
        return QStringLiteral("No marker is selected. Select the two markers to export between.");
    if (names.size() == 1)
        return QStringLiteral("Only %1 is selected. Select a second marker to export between "
                              "the two.")
                .arg(names.front());
    return QStringLiteral("%1 are selected. Select only the two markers to export between.")
            .arg(listed(names));
}

QString dataSetText(const TagDataSet &dataSet)
{
    return QStringLiteral("dataset %1 (%2)")
            .arg(QString::number(dataSet.index()), QFileInfo(dataSet.sourceName()).fileName());
}

// Line markers that every plot over time of the datasets carries on its data: the ones to
// propose instead, at most two.
std::vector<Types::MarkerID> markersOnEveryPlot(const Plot &plot,
                                                const std::set<const TagDataSet *> &dataSets)
{
    std::optional<std::set<Types::MarkerID>> common;
    for (const auto &[groupId, group] : plot.groups()) {
        for (const auto &[id, plottable] : group->plottables()) {
            if (!isTimePlot(id) || !dataSets.count(id.horizontal.dataSet))
                continue;
            std::set<Types::MarkerID> carried;
            for (const auto &[number, marker] : plottable->markers())
                if (marker && plottable->markerPosition(number).valid)
                    carried.insert(number);
            if (!common) {
                common = carried;
                continue;
            }
            std::set<Types::MarkerID> both;
            std::set_intersection(common->begin(), common->end(), carried.begin(), carried.end(),
                                  std::inserter(both, both.end()));
            common = both;
        }
    }
    std::vector<Types::MarkerID> proposed;
    if (common)
        for (auto it = common->begin(); it != common->end() && proposed.size() < 2; ++it)
            proposed.push_back(*it);
    return proposed;
}

// Whether a plot over time of the dataset carries the marker.
bool carriedOnDataSet(const Plot &plot, const TagDataSet &dataSet, Types::MarkerID marker)
{
    for (const auto &[groupId, group] : plot.groups())
        for (const auto &[id, plottable] : group->plottables())
            if (isTimePlot(id) && id.horizontal.dataSet == &dataSet
                && plottable->findMarker(marker))
                return true;
    return false;
}

// Why the markers give no time range on one dataset's plots, and what to select instead;
// involved: the datasets whose plots carry the selected markers.
QString dataSetProblem(const Plot &plot, const TagDataSet &dataSet, const DataSetMarkers &placed,
                       const std::set<Types::MarkerID> &offData,
                       const std::set<const TagDataSet *> &involved, Types::MarkerID a,
                       Types::MarkerID b)
{
    const QString where = dataSetText(dataSet);
    if (placed.timesOf.size() == 1) {
        const Types::MarkerID present = placed.timesOf.begin()->first;
        const Types::MarkerID missing = present == a ? b : a;
        const std::vector<Types::MarkerID> proposed = markersOnEveryPlot(plot, involved);
        const QString instead = proposed.size() == 2
                ? QStringLiteral(" (%1)").arg(markerPair(proposed[0], proposed[1]))
                : QString();
        const QString m = QString::number(missing);
        const QString p = QString::number(present);
        if (offData.count(missing))
            return QStringLiteral("M%1 lies outside the data of %2, whose plots carry M%3 on "
                                  "their data. Each dataset is exported between its own two "
                                  "markers: move M%1 onto that data, or select two markers that "
                                  "lie on the data of every dataset's plots%4.")
                    .arg(m, where, p, instead);
        if (carriedOnDataSet(plot, dataSet, missing))
            return QStringLiteral("M%1 is selected, but not on the plots of %2, where only M%3 "
                                  "is. Each dataset is exported between its own two markers: "
                                  "select %4 on the plots of %2 too, or both on the plots of one "
                                  "dataset only.")
                    .arg(m, where, p, markerPair(a, b));
        return QStringLiteral("M%1 is not on the plots of %2, which carry M%3. Each dataset is "
                              "exported between its own two markers: select two markers that "
                              "the plots of every dataset carry%4, or two markers on the plots of "
                              "one dataset only.")
                .arg(m, where, p, instead);
    }
    if (placed.times.size() == 1)
        return QStringLiteral("%1 stand at the same time on %2, so no time lies between them. "
                              "Move one of them, or select two markers at different times.")
                .arg(markerPair(a, b), where);
    if (placed.times.size() == 2) {
        const auto tagNames = [&dataSet](const std::set<Types::TagIdxType> &tags) {
            QStringList names;
            for (const Types::TagIdxType tag : tags)
                names << dataSet.tagName(tag);
            return listed(names);
        };
        const auto tagsOf = [&placed](Types::MarkerID marker) {
            const auto it = placed.tagsOf.find(marker);
            return it == placed.tagsOf.end() ? std::set<Types::TagIdxType>() : it->second;
        };
        return QStringLiteral("On %1, M%2 is selected on the plots of %3 but M%4 on those of "
                              "%5. Select two markers on the same plots.")
                .arg(where, QString::number(a), tagNames(tagsOf(a)), QString::number(b),
                     tagNames(tagsOf(b)));
    }
    return QStringLiteral("%1 stand at more than two times on the plots of %2, which lie on "
                          "different time axes. Select markers on the plots of one time axis.")
            .arg(markerPair(a, b), where);
}

} // namespace

bool Plot::fillExportRequest(const TagDataSets *dataSets, const std::set<quint32> &selectedDataSets,
                             const MarkerSelection &markers, const PlottableSelection &plots,
                             ExportRequest &request, qint32 scope, QString *problem) const
{
    if (scope == ExportAll || scope == ExportSelectedDatasets) {
        if (!dataSets)
            return false;
        const auto exportWhole = [&request](const TagDataSet *dataSet) {
            if (!dataSet)
                return;
            request.addFullTimeRange(*dataSet);
            request.addAllTags(*dataSet);
        };
        if (scope == ExportAll) {
            for (int index = 0; index < dataSets->size(); ++index)
                exportWhole(dataSets->dataSet(Types::DataSetIdxType(index)));
        } else {
            for (const quint32 index : selectedDataSets)
                if (index < quint32(dataSets->size()))
                    exportWhole(dataSets->dataSet(index));
        }
        return true;
    }

    // Between markers: the selected markers by identifier, then by group and plottable.
    MarkersByNumber byMarker;
    for (const UniqueMarkerID &marker : markers)
        byMarker[marker.markerId][marker.plottable.group].insert(marker.plottable.plottable);
    if (byMarker.size() != 2) {
        if (problem)
            *problem = markerCountProblem(byMarker);
        return false;
    }
    const Types::MarkerID firstMarker = byMarker.begin()->first;
    const Types::MarkerID secondMarker = byMarker.rbegin()->first;

    // Per dataset, where the markers stand on its plots, and the markers selected on its plots
    // that stand off its data.
    std::map<TagDataSet *, DataSetMarkers> recorded;
    std::map<const TagDataSet *, std::set<Types::MarkerID>> offData;
    bool anyTimePlot = false;
    bool anyInScope = false;
    for (const auto &[markerId, groups] : byMarker) {
        for (const auto &[groupId, ids] : groups) {
            for (const Types::PlottableID &id : ids) {
                if (!isTimePlot(id))
                    continue;
                anyTimePlot = true;
                if (scope == ExportSelectedPlotsBetweenMarkers && !contains(plots, groupId, id))
                    continue;
                anyInScope = true;
                const Plottable *plottable = findPlottable(groupId, id);
                const AxisSource *source = plottable ? plottable->horizontalSource() : nullptr;
                if (!source)
                    continue;
                // The plottable's own marker; plot parts may know markers it does not own.
                std::optional<double> key;
                if (plottable->findMarker(markerId)) {
                    const PlottableDataCursor position = plottable->markerPosition(markerId);
                    if (position.valid)
                        key = position.x;
                } else {
                    key = m_parts->plottableMarkerKey(
                            UniqueMarkerID{UniquePlottableID(groupId, id), markerId});
                }
                if (!key) {
                    offData[id.horizontal.dataSet].insert(markerId);
                    continue;
                }
                const Types::DoubleValue raw = source->toRawValue(*key);
                const quint64 time = toUnsignedMilliseconds(raw.valid ? raw.value : 0.0);
                DataSetMarkers &placed = recorded[id.horizontal.dataSet];
                placed.times[time].insert(id.vertical.tag);
                placed.timesOf[markerId].insert(time);
                placed.tagsOf[markerId].insert(id.vertical.tag);
            }
        }
    }

    if (recorded.empty() && problem) {
        const QString pair = markerPair(firstMarker, secondMarker);
        if (!anyTimePlot)
            *problem = QStringLiteral("%1 are only on plots without time on their horizontal "
                                      "axis. Select two markers on plots over time.")
                               .arg(pair);
        else if (!anyInScope)
            *problem = QStringLiteral("None of the selected plots carries %1. Select plots that "
                                      "carry both markers.")
                               .arg(pair);
        else
            *problem = QStringLiteral("%1 do not lie on the data of their plots. Move them onto "
                                      "the data, or select two markers that lie on it.")
                               .arg(pair);
    }
    std::set<const TagDataSet *> involved;
    for (const auto &entry : recorded)
        involved.insert(entry.first);
    for (const auto &entry : offData)
        involved.insert(entry.first);
    bool result = !recorded.empty();
    // The problem told is that of the first dataset that has one.
    const TagDataSet *told = nullptr;
    for (const auto &[dataSet, placed] : recorded) {
        const auto &times = placed.times;
        if (times.size() != 2 || times.begin()->second != times.rbegin()->second) {
            if (problem && (!told || dataSet->index() < told->index())) {
                *problem = dataSetProblem(*this, *dataSet, placed, offData[dataSet], involved,
                                          firstMarker, secondMarker);
                told = dataSet;
            }
            result = false;
            continue;
        }
        const quint64 first = times.begin()->first;
        const quint64 last = times.rbegin()->first;
        const auto index = Types::DataSetIdxType(dataSet->index());
        if (scope == ExportAllTagsBetweenMarkers
            || scope == ExportAllTagsOfSelectedDatasetsBetweenMarkers) {
            if (scope == ExportAllTagsOfSelectedDatasetsBetweenMarkers
                && !selectedDataSets.count(index))
                continue;
            request.setTimeRange(index, first, last);
            const quint32 tags = dataSet->tagCount();
            for (quint32 tag = 0; tag < tags; ++tag)
                request.addTag(*dataSet, tag);
        } else {
            request.setTimeRange(index, first, last);
            request.addTags(index, times.begin()->second);
        }
    }
    return result;
}

QImage Plot::grabImage(QWidget *widget, const PlotImageRequest &request)
{
    if (!widget)
        return QImage();
    QPointer<QWidget> target(widget);
    QPointer<Plot> self(this);
    const QSize oldSize = widget->size();
    QSize size = oldSize;
    // Only a picture of this plot needs its chart laid out first.
    const bool ofThisPlot = widget == this || (m_surface && widget->isAncestorOf(m_surface));

    const double scale = std::min(request.fitWidth / size.width(),
                                  request.fitHeight / size.height());
    // A widget without area or a size that is no positive number is pictured as it is.
    const bool fit = request.fit && !size.isEmpty() && std::isfinite(scale) && scale > 0;
    // While the picture is taken, the redraws the resizing asks for wait: the plot is drawn
    // once at the picture's size, when it is laid out completely.
    std::optional<RedrawHold> hold;
    if (fit)
        hold.emplace();
    std::optional<MouseMarkersHidden> pointerHidden;
    if (ofThisPlot)
        pointerHidden.emplace(*this);
    if (fit) {
        widget->resize(int(size.width() * scale), int(size.height() * scale));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (!target) {
            // Deleted while the events ran: an empty picture of the size asked for.
            QImage blank(int(oldSize.width() * scale), int(oldSize.height() * scale),
                         QImage::Format_ARGB32);
            blank.fill(Qt::transparent);
            return blank;
        }
        size = widget->size();
    }
    // Pictured completely laid out at its size, resized or as it is: every marker at its time
    // and value, no mouse marker. A plot that shows what it holds at its size is pictured as it
    // is.
    if (self && ofThisPlot && (fit || !isSettled(*m_surface)))
        redrawPlotNow(*this);

    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        widget->render(&painter, QPoint(0, 0), QRegion(),
                       QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }

    // The mouse markers come back with the plot's own size, drawn by the redraw below or by the
    // one their return asks for.
    pointerHidden.reset();
    if (fit) {
        widget->resize(oldSize);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // Back on screen at its own size, laid out as before; what the hold noted for this
        // plot is done with that.
        if (target && self && ofThisPlot) {
            redrawPlotNow(*this);
            RedrawHold::forget(*m_surface);
        }
    }
    return image;
}

void Plot::statisticsReportTable(PlotReportRows &rows) const
{
    rows.clear();
    const QAbstractItemModel *markerTable = markerModel();
    if (!markerTable)
        return;
    const auto *plotsOfRows = dynamic_cast<const PlotRowLookup *>(markerTable);
    const QAbstractItemModel *statisticsTable = statisticsModel();
    const auto *columns = dynamic_cast<const StatisticColumnLookup *>(statisticsTable);
    constexpr int firstMarkerColumn = 5;

    const int rowCount = markerTable->rowCount();
    const int columnCount = markerTable->columnCount();
    for (int r = 0; r < rowCount; ++r) {
        PlotReportRow &row = rows[r];

        UniquePlottableID id;
        const Plottable *plottable = plotsOfRows && plotsOfRows->plotOfRow(r, id)
                ? findPlottable(id.group, id.plottable)
                : nullptr;
        const PlottableGroup *group = plottable ? findPlottableGroup(id.group) : nullptr;
        if (group && group->horizontalAxis() && group->verticalAxis()) {
            row.xAxis = group->horizontalAxis()->name();
            row.yAxis = group->verticalAxis()->name();
            row.xData = cellText(*markerTable, r, 2);
            row.yData = cellText(*markerTable, r, 3);
            row.description = cellText(*markerTable, r, 4);
            row.group = QString::number(id.group.value());
            for (int c = firstMarkerColumn; c < columnCount; ++c)
                row.markerValues[c - firstMarkerColumn] = cellText(*markerTable, r, c);
            row.colour = plottable->color();
            row.legendHtml
                    = Zv::Plot::legendGlyphHtml(plottable->pen(), plottable->scatterShape());
        }

        if (!statisticsTable || !columns)
            continue;
        const int statisticCount = statisticsTable->columnCount();
        for (int c = 0; c < statisticCount; ++c) {
            PlotReportStatistic &statistic = row.statistics[c];
            statistic.start = markerText(columns->startMarker(c));
            statistic.stop = markerText(columns->stopMarker(c));
            statistic.value = cellText(*statisticsTable, r, c);
            const std::optional<quint32> algorithm = columns->algorithmId(c);
            const std::optional<Types::StatisticAlgorithmType> type
                    = algorithm ? columns->algorithmType(*algorithm) : std::nullopt;
            statistic.algorithm = type ? Types::statisticAlgorithmEnumName(*type) : QString();
        }
    }
}

QString Plot::legendGlyphHtml(const QColor &color, int scatterShape)
{
    return Zv::Plot::legendGlyphHtml(QPen(color), scatterShape);
}

} // namespace Zv::Plot
