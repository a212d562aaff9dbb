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
#include "plot/plot/plotrowlookup.h"
#include "plot/plot/plottable.h"
#include "plot/plot/plottablegroup.h"
#include "plot/plot/statisticcolumnlookup.h"
#include "plot/types/settingenums.h"

#include <qcustomplot.h>

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <limits>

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

// The decimal code of the symbol drawn for a chart scatter shape.
int scatterSymbolCode(int shape)
{
    switch (shape) {
    case QCPScatterStyle::ssCross:
        return 0x2715;
    case QCPScatterStyle::ssPlus:
        return 0xFF0B;
    case QCPScatterStyle::ssCircle:
        return 0x2B58;
    case QCPScatterStyle::ssSquare:
        return 0x25A1;
    case QCPScatterStyle::ssDiamond:
        return 0x25C7;
    case QCPScatterStyle::ssStar:
        return 0x2734;
    case QCPScatterStyle::ssTriangle:
        return 0x25B3;
    case QCPScatterStyle::ssTriangleInverted:
        return 0x25BD;
    default:
        return '?';
    }
}

QString markerText(const std::optional<Types::MarkerID> &marker)
{
    return marker ? QStringLiteral("M%1").arg(*marker) : QStringLiteral("M?");
}

QString cellText(const QAbstractItemModel &model, int row, int column)
{
    return model.data(model.index(row, column), Qt::DisplayRole).toString();
}

} // namespace

bool Plot::fillExportRequest(const TagDataSets *dataSets, const std::set<quint32> &selectedDataSets,
                             const MarkerSelection &markers, const PlottableSelection &plots,
                             ExportRequest &request, qint32 scope) const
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
    std::map<Types::MarkerID, std::map<Types::PlottableGroupID, std::set<Types::PlottableID>>>
            byMarker;
    for (const UniqueMarkerID &marker : markers)
        byMarker[marker.markerId][marker.plottable.group].insert(marker.plottable.plottable);
    if (byMarker.size() != 2)
        return false;

    // Per dataset, per marker time stamp, the tags plotted with a marker there.
    std::map<TagDataSet *, std::map<quint64, std::set<Types::TagIdxType>>> recorded;
    for (const auto &[markerId, groups] : byMarker) {
        for (const auto &[groupId, ids] : groups) {
            for (const Types::PlottableID &id : ids) {
                if (!isTimePlot(id))
                    continue;
                if (scope == ExportSelectedPlotsBetweenMarkers && !contains(plots, groupId, id))
                    continue;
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
                if (!key)
                    continue;
                const Types::DoubleValue raw = source->toRawValue(*key);
                const quint64 time = toUnsignedMilliseconds(raw.valid ? raw.value : 0.0);
                recorded[id.horizontal.dataSet][time].insert(id.vertical.tag);
            }
        }
    }

    bool result = !recorded.empty();
    for (const auto &[dataSet, times] : recorded) {
        if (times.size() != 2 || times.begin()->second != times.rbegin()->second) {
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

    const double scale = std::min(request.fitWidth / size.width(),
                                  request.fitHeight / size.height());
    // A widget without area or a size that is no positive number is pictured as it is.
    const bool fit = request.fit && !size.isEmpty() && std::isfinite(scale) && scale > 0;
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
        // The resize planned a redraw at the new size, unless the events above did it: done
        // now, once.
        if (self && m_surface)
            m_surface->replotTiming().executePlannedNow();
        size = widget->size();
    }

    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        widget->render(&painter, QPoint(0, 0), QRegion(),
                       QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }

    if (fit) {
        widget->resize(oldSize);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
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
            row.legendHtml = legendGlyphHtml(plottable->color(), plottable->scatterShape());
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
    const QString symbol = QStringLiteral("&#%1;").arg(scatterSymbolCode(scatterShape));
    const QString bar = QStringLiteral("&#x25AC;");
    return QStringLiteral("<span style =\"color:rgb(%1,%2,%3);\">%4%5%4%5%4 </span>")
            .arg(QString::number(color.red()), QString::number(color.green()),
                 QString::number(color.blue()), bar, symbol);
}

} // namespace Zv::Plot
