// What the plot gives the export action and the report: the export request of every scope the
// plot answers, its picture fitted into a size, and the report rows of its plots with their
// legend glyphs, marker values and statistics.

#include "plotfixture.h"
#include "sampletimes.h"

#include "plot/axes/axis.h"
#include "plot/data/exportrequest.h"
#include "plot/data/tagstorage.h"
#include "plot/plot/distinctcolorset.h"
#include "plot/plot/distinctscattershapeset.h"
#include "plot/plot/fpsplot.h"
#include "plot/plot/fpsplottiming.h"
#include "plot/plot/legendglyph.h"
#include "plot/plot/plot.h"
#include "plot/plot/plotrowlookup.h"
#include "plot/plot/plottable.h"
#include "plot/plot/plottablegroup.h"
#include "plot/plot/statisticcolumnlookup.h"
#include "plot/types/plotparts.h"

#include <qcustomplot.h>

#include <QLabel>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include <cstdlib>
#include <map>
#include <memory>
#include <optional>

using namespace Zv::Plot;
using Types::AxisDirection;
using Types::AxisID;
using Types::PlottableGroupID;

namespace {

// A legend glyph's HTML drawn by a document on white, at its shown size.
QImage renderedLegendGlyph(const QString &html)
{
    QTextDocument document;
    // Without a margin the picture lands in the top left corner, so pixel areas in the tests can
    // be given in the glyph's own coordinates.
    document.setDocumentMargin(0);
    document.setHtml(html);
    QImage picture(legendGlyphSize, QImage::Format_RGB32);
    // A new QImage has undefined pixels, and colour checks on the untouched background need a
    // known one.
    picture.fill(Qt::white);
    QPainter painter(&picture);
    document.drawContents(&painter);
    return picture;
}

// Whether a pixel inside the area is close to the colour (antialiased edges are lighter).
bool hasColourNear(const QImage &picture, const QColor &colour, const QRect &area)
{
    // Clipping keeps pixelColor within the picture. An area wholly outside becomes empty, the
    // loops do not run and the answer is false. The bounds are inclusive, so QRect(0, 6, 6, 3)
    // covers x 0 to 5 and y 6 to 8.
    const QRect inside = area.intersected(picture.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            // Each channel has to be less than 40 away. For the colour (12, 160, 7) white fails on
            // red alone, 255 against 12, so the background never counts as a hit.
            if (std::abs(pixel.red() - colour.red()) < 40
                && std::abs(pixel.green() - colour.green()) < 40
                && std::abs(pixel.blue() - colour.blue()) < 40)
                return true;
        }
    return false;
}

// The marker table as the report reads it: cells, and the plot of each row.
class MarkerTable : public QStandardItemModel, public PlotRowLookup
{
public:
    bool plotOfRow(int row, UniquePlottableID &plot) const override
    {
        // A row without an entry returns false and leaves the output argument untouched, which is
        // how a test makes a table row that shows no plot.
        const auto it = plots.find(row);
        if (it == plots.end())
            return false;
        plot = it->second;
        return true;
    }

    std::map<int, UniquePlottableID> plots;
};

// The statistics table as the report reads it: cells, and per column the markers and the
// algorithm.
class StatisticsTable : public QStandardItemModel, public StatisticColumnLookup
{
public:
    // An empty optional stands for a part the column does not have; the report test expects "M?"
    // for a marker and an empty text for an algorithm.
    struct Column
    {
        std::optional<Types::MarkerID> start;
        std::optional<Types::MarkerID> stop;
        std::optional<quint32> algorithm;
    };

    std::optional<Types::MarkerID> startMarker(int column) const override
    {
        // at() throws for a column that has no entry, so a test must fill this map for each column
        // it gives the table, even when all three parts are empty.
        return columns.at(column).start;
    }
    std::optional<Types::MarkerID> stopMarker(int column) const override
    {
        return columns.at(column).stop;
    }
    std::optional<quint32> algorithmId(int column) const override
    {
        return columns.at(column).algorithm;
    }
    std::optional<Types::StatisticAlgorithmType> algorithmType(quint32 id) const override
    {
        // An id can be set in a column and still be unknown here; the empty result then lets a
        // test tell that case from a known algorithm.
        const auto it = algorithms.find(id);
        if (it == algorithms.end())
            return std::nullopt;
        return it->second;
    }

    std::map<int, Column> columns;
    std::map<quint32, Types::StatisticAlgorithmType> algorithms;
};

// Parts that know the positions of plottable markers and hold the two report tables.
class ReportParts : public PlotParts
{
public:
    std::optional<double> plottableMarkerKey(const UniqueMarkerID &marker) const override
    {
        // A plain search that needs nothing but equality of marker ids. If an id was added twice,
        // the first entry wins.
        for (const auto &[id, key] : markerKeys)
            if (id == marker)
                return key;
        return std::nullopt;
    }
    // The models stay owned by this object; callers get plain pointers that are valid as long as
    // the parts live.
    QAbstractItemModel *markerModel() const override { return markerTable.get(); }
    QAbstractItemModel *statisticsModel() const override { return statisticsTable.get(); }

    // Marker positions on the time axis in seconds, filled by the tests before they ask for an
    // export. A marker that is selected but not listed here has no position.
    std::vector<std::pair<UniqueMarkerID, double>> markerKeys;
    std::unique_ptr<MarkerTable> markerTable = std::make_unique<MarkerTable>();
    std::unique_ptr<StatisticsTable> statisticsTable = std::make_unique<StatisticsTable>();
};

// A plot of data view "0" with the report parts: group 0 on a time axis and a data axis holds
// the time plots "A" (tag 0) and "B" (tag 1) of one dataset; group 1 on two data axes holds the
// scatter plot "S" (tag 1 against tag 0).
struct ExportFixture
{
    ExportFixture()
        : data(1, times, {1, 2, 3, 4}, {5, 6, 7, 8})
    {
        // The context is complete before the plot is built from it. The data view points into
        // project.config, so the project has to outlive the plot.
        PlotContext context;
        context.dataView = DataViewNodeRef(0, &project.config);
        context.colors = std::make_shared<DistinctColorSet>();
        context.shapes = std::make_shared<DistinctScatterShapeSet>();
        // The factory is static and so not tied to one plot. It is set just before the
        // construction and cleared right after it, so no later plot calls a lambda holding a
        // pointer to this fixture. The plot owns the parts; the fixture keeps a plain pointer that
        // is valid only while the plot exists.
        Plot::setPartsFactory([this](Plot &) {
            auto made = std::make_unique<ReportParts>();
            parts = made.get();
            return made;
        });
        plot = std::make_unique<Plot>(context);
        Plot::setPartsFactory({});

        Axis *time = addAxis(0, SourceType::time(), AxisDirection::Horizontal,
                             {data.time()});
        // Both tags share this axis, so the one group built from the pair of axes holds two plots,
        // A and B, against the same time source.
        Axis *values = addAxis(0, SourceType::tagValues(), AxisDirection::Vertical,
                               {data.tag(0), data.tag(1)});
        plot->createPlottableGroup(time, values);
        Axis *x = addAxis(1, SourceType::tagValues(), AxisDirection::Horizontal, {data.tag(0)});
        Axis *y = addAxis(1, SourceType::tagValues(), AxisDirection::Vertical, {data.tag(1)});
        plot->createPlottableGroup(x, y);
    }

    // Creates the axis, then hands it its sources through the same selection call that can address
    // several axes at once. The lookup uses the id that came back from the plot, together with the
    // direction, since the horizontal and vertical axes of a group here share one id number.
    Axis *addAxis(unsigned id, const SourceType &type, AxisDirection direction,
                  const SourceIDSet &sources)
    {
        const Plot::AxisResult added = plot->addAxis(AxisID(id), type, direction);
        qint32 status = -1;
        Plot::ErrorList errors;
        AxisSelection axes;
        axes[direction].insert(added.second);
        plot->addOrRemoveSources(status, sources, axes, true, errors);
        return plot->findAxis(added.second, direction);
    }

    // Turns the short names of the test tables into plot ids: the group, then the x source and the
    // y source. Names other than A and B give the scatter plot S.
    UniquePlottableID plotNamed(const QString &name)
    {
        if (name == QLatin1String("A"))
            return {PlottableGroupID(0), Types::PlottableID(data.time(), data.tag(0))};
        if (name == QLatin1String("B"))
            return {PlottableGroupID(0), Types::PlottableID(data.time(), data.tag(1))};
        return {PlottableGroupID(1), Types::PlottableID(data.tag(0), data.tag(1))};
    }

    // Members are destroyed in reverse order, so the plot goes first, while the project and the
    // data it was built on still exist. Keep the plot last.
    ProjectFixture project;
    TwoTagDataSet data;
    ReportParts *parts = nullptr;
    std::unique_ptr<Plot> plot;
};

// "first-last:tag,tag" for each entry of the request, by dataset index.
QStringList describe(const ExportRequest &request)
{
    // Turns a request into texts that compare and print easily. An empty request gives an empty
    // list, and an entry without a time range shows question marks, such as "2 ?-?:0" for a
    // dataset that has a tag but no rows.
    QStringList lines;
    for (const auto &[index, entry] : request.entries()) {
        QStringList tags;
        for (const auto tag : entry.tags)
            tags << QString::number(tag);
        lines << QStringLiteral("%1 %2-%3:%4")
                         .arg(index)
                         .arg(entry.hasTimeRange ? QString::number(entry.firstTimestamp)
                                                 : QStringLiteral("?"))
                         .arg(entry.hasTimeRange ? QString::number(entry.lastTimestamp)
                                                 : QStringLiteral("?"))
                         .arg(tags.join(QLatin1Char(',')));
    }
    return lines;
}

} // namespace

// Tests the export request, the picture and the report rows against a real plot. All but the
// legend glyph test build their own ExportFixture, so markers, models and sizes set in one data
// row do not reach the next. The _data functions supply rows as short texts and numbers, which the
// test bodies turn into ids and selections through the fixture.
class TestPlotExport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerPlotWidgetMetaTypes();
        registerDataSetMetaTypes();
    }

    void wholeDatasetScopes_data();
    void wholeDatasetScopes();
    void betweenMarkerScopes_data();
    void betweenMarkerScopes();
    void grabImageFitsTheRequestedSize_data();
    void grabImageFitsTheRequestedSize();
    void grabImageSurvivesTheWidgetGoing();
    void legendGlyphDrawsEveryShapeInColour();
    void reportRowsCarryTablesAndStatistics();
};

void TestPlotExport::wholeDatasetScopes_data()
{
    QTest::addColumn<bool>("withDatasets");
    QTest::addColumn<int>("scope");
    QTest::addColumn<QList<quint32>>("selected");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("expected");

    // Dataset 0 has two tags over 1000..3000 ms, dataset 1 one tag over 5000..5000 ms,
    // dataset 2 a tag without any rows.
    const QStringList all = {"0 1000-3000:0,1", "1 5000-5000:0", "2 ?-?:0"};
    // Scope 0 takes all datasets and scope 1 the selected ones. Both need the dataset list and
    // return false without it.
    QTest::newRow("all") << true << 0 << QList<quint32>{} << true << all;
    QTest::newRow("all without datasets") << false << 0 << QList<quint32>{} << false
                                          << QStringList();
    // Index 9 names no dataset and is passed over without failing the request.
    QTest::newRow("selected") << true << 1 << QList<quint32>{1, 9} << true
                              << QStringList{"1 5000-5000:0"};
    // An empty dataset selection still succeeds with an empty request, in contrast to scope 3
    // below, where an empty plot selection returns false.
    QTest::newRow("none selected") << true << 1 << QList<quint32>{} << true << QStringList();
    QTest::newRow("selected without datasets") << false << 1 << QList<quint32>{0} << false
                                               << QStringList();
}

void TestPlotExport::wholeDatasetScopes()
{
    QFETCH(bool, withDatasets);
    QFETCH(int, scope);
    QFETCH(QList<quint32>, selected);
    QFETCH(bool, result);
    QFETCH(QStringList, expected);

    TagStorage storage(nullptr);
    // Each call plays one complete import and yields one dataset, numbered in the order of the
    // calls. The tags are announced before the rows that refer to them by index. With no rows the
    // data step is left out, which gives the dataset without a time range.
    const auto load = [&storage](const QVector<TagInfo> &tags, const QVector<TagData> &rows) {
        const Types::TagProduceInfo info(QStringLiteral("/data/run.csv"), 1);
        storage.startConsume();
        storage.startSubConsume(info);
        storage.consumeNewTagInfo(tags);
        if (!rows.isEmpty())
            storage.consumeNewTagData(rows);
        storage.finishSubConsume(info);
    };
    load({TagInfo(0, "A"), TagInfo(1, "B")},
         {TagData(1000, 0, 1), TagData(1000, 1, 2), TagData(3000, 0, 3), TagData(3000, 1, 4)});
    load({TagInfo(0, "C")}, {TagData(5000, 0, 1)});
    load({TagInfo(0, "D")}, {});
    // All three imports use the same path, so this makes sure they were kept as separate datasets
    // before their indices are relied on.
    QCOMPARE(storage.dataSets().size(), 3);

    ExportFixture f;
    ExportRequest request;
    const std::set<quint32> selection(selected.begin(), selected.end());
    // The expected ranges come from the storage, not from the fixture's own dataset, which also
    // has index 1. The empty braces are the marker and plot selections, which these two scopes do
    // without.
    QCOMPARE(f.plot->fillExportRequest(withDatasets ? &storage.dataSets() : nullptr, selection,
                                       {}, {}, request, scope),
             result);
    QCOMPARE(describe(request), expected);
}

void TestPlotExport::betweenMarkerScopes_data()
{
    QTest::addColumn<int>("scope");
    // "plot:marker@seconds" for every selected marker; the plot's marker is at that time.
    QTest::addColumn<QStringList>("markers");
    QTest::addColumn<QStringList>("selectedPlots");
    QTest::addColumn<QList<quint32>>("selectedDatasets");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("expected");

    // Marker 1 lies after marker 2 here, yet the expected range runs from 2000 to 3000: the range
    // is put in order, and seconds become milliseconds.
    const QStringList both = {"A:1@3", "A:2@2", "B:1@3", "B:2@2"};
    QTest::newRow("plots between markers")
            << 2 << both << QStringList() << QList<quint32>{} << true
            << QStringList{"1 2000-3000:0,1"};
    // B has no position for marker 2, and one such plot is enough to refuse the whole request
    // rather than export A alone.
    QTest::newRow("one tag lacks the second marker")
            << 2 << QStringList{"A:1@2", "A:2@3", "B:1@2"} << QStringList() << QList<quint32>{}
            << false << QStringList();
    // Marker 2 is at 3 s for A and at 3.5 s for B, so there is no common range to export.
    QTest::newRow("plots disagree on a time")
            << 2 << QStringList{"A:1@2", "A:2@3", "B:1@2", "B:2@3.5"} << QStringList()
            << QList<quint32>{} << false << QStringList();
    QTest::newRow("both markers at one time")
            << 2 << QStringList{"A:1@2", "A:2@2"} << QStringList() << QList<quint32>{} << false
            << QStringList();
    // The next two rows fix the number of different marker ids at exactly two; how many plots
    // carry them does not matter.
    QTest::newRow("one marker identifier")
            << 2 << QStringList{"A:1@2", "B:1@2"} << QStringList() << QList<quint32>{} << false
            << QStringList();
    QTest::newRow("three marker identifiers")
            << 2 << QStringList{"A:1@2", "A:2@3", "A:3@4"} << QStringList() << QList<quint32>{}
            << false << QStringList();
    QTest::newRow("scatter plots are never exported")
            << 2 << QStringList{"S:1@2", "S:2@3"} << QStringList() << QList<quint32>{} << false
            << QStringList();
    // S is skipped instead of causing a refusal as long as a time plot has both markers. Only tag
    // 0 of plot A is exported.
    QTest::newRow("scatter plot beside time plots")
            << 2 << QStringList{"A:1@2", "A:2@3", "S:1@2", "S:2@3"} << QStringList()
            << QList<quint32>{} << true << QStringList{"1 2000-3000:0"};
    // The start of -5 s is raised to 0 and the fraction is kept, so 1.5 s becomes 1500.
    QTest::newRow("marker before the epoch starts at 0")
            << 2 << QStringList{"A:1@-5", "A:2@1.5"} << QStringList() << QList<quint32>{} << true
            << QStringList{"1 0-1500:0"};
    QTest::newRow("selected plots, none selected")
            << 3 << both << QStringList() << QList<quint32>{} << false << QStringList();
    // Scope 3 narrows the marked plots to the selected ones: both A and B have the markers, but
    // only B's tag 1 is left.
    QTest::newRow("selected plots") << 3 << both << QStringList{"B"} << QList<quint32>{} << true
                                    << QStringList{"1 2000-3000:1"};
    // Scope 4 uses the markers just for the range and the dataset. Only A is marked, yet tag 1 is
    // exported as well.
    QTest::newRow("all tags between markers")
            << 4 << QStringList{"A:1@2", "A:2@3"} << QStringList() << QList<quint32>{} << true
            << QStringList{"1 2000-3000:0,1"};
    // Scope 5 is scope 4 limited to selected datasets. The fixture's dataset has index 1, so
    // selecting 0 leaves an empty request that still counts as a success.
    QTest::newRow("all tags of a dataset not selected")
            << 5 << QStringList{"A:1@2", "A:2@3"} << QStringList() << QList<quint32>{0} << true
            << QStringList();
    QTest::newRow("all tags of a selected dataset")
            << 5 << QStringList{"A:1@2", "A:2@3"} << QStringList() << QList<quint32>{1} << true
            << QStringList{"1 2000-3000:0,1"};
}

void TestPlotExport::betweenMarkerScopes()
{
    QFETCH(int, scope);
    QFETCH(QStringList, markers);
    QFETCH(QStringList, selectedPlots);
    QFETCH(QList<quint32>, selectedDatasets);
    QFETCH(bool, result);
    QFETCH(QStringList, expected);

    ExportFixture f;
    // Makes sure the fixture produced all three plots, as a refused request would otherwise look
    // the same as a plot that was never created.
    QVERIFY(f.plot->findPlottable(f.plotNamed("A").group, f.plotNamed("A").plottable));
    QVERIFY(f.plot->findPlottable(f.plotNamed("B").group, f.plotNamed("B").plottable));
    QVERIFY(f.plot->findPlottable(f.plotNamed("S").group, f.plotNamed("S").plottable));

    MarkerSelection selection;
    for (const QString &marker : markers) {
        // "A:1@3" splits into plot name "A", marker id "1" and position "3" in seconds.
        const QStringList parts = marker.split(QRegularExpression("[:@]"));
        const UniqueMarkerID id{f.plotNamed(parts.at(0)), Types::MarkerID(parts.at(1).toUInt())};
        selection.insert(id);
        // The same id goes into the selection and into the parts, so the plot can find a position
        // for each marker it is asked about.
        f.parts->markerKeys.emplace_back(id, parts.at(2).toDouble());
    }
    PlottableSelection plots;
    for (const QString &name : selectedPlots) {
        const UniquePlottableID id = f.plotNamed(name);
        plots[id.group].insert(id.plottable);
    }

    ExportRequest request;
    const std::set<quint32> datasets(selectedDatasets.begin(), selectedDatasets.end());
    // The dataset list is null on purpose: the scopes between markers work from the plots and
    // their sources and succeed without it.
    QCOMPARE(f.plot->fillExportRequest(nullptr, datasets, selection, plots, request, scope),
             result);
    QCOMPARE(describe(request), expected);
}

void TestPlotExport::grabImageFitsTheRequestedSize_data()
{
    QTest::addColumn<QSize>("widget");
    QTest::addColumn<QSizeF>("box");
    QTest::addColumn<bool>("fit");
    QTest::addColumn<QSize>("image");

    // The smaller of the two ratios sets the scale, which keeps the proportions: 400/800 is 0.5
    // and 400/400 is 1, so 800 by 400 becomes 400 by 200.
    QTest::newRow("wide into a square") << QSize(800, 400) << QSizeF(400, 400) << true
                                        << QSize(400, 200);
    QTest::newRow("tall into a wide box") << QSize(300, 600) << QSizeF(900, 450) << true
                                          << QSize(225, 450);
    // Fitting also enlarges: the ratios are 3 and 4.5, so 300 by 200 grows to 900 by 600.
    QTest::newRow("enlarged") << QSize(300, 200) << QSizeF(900, 900) << true << QSize(900, 600);
    // 300 * 500 / 700 is about 214.3, and the fraction is dropped.
    QTest::newRow("truncated sizes") << QSize(700, 300) << QSizeF(500, 500) << true
                                     << QSize(500, 214);
    QTest::newRow("not fitted") << QSize(800, 400) << QSizeF(400, 400) << false
                                << QSize(800, 400);
    // A box with a zero side would scale the picture to nothing, so the widget's own size is used
    // instead.
    QTest::newRow("box without area") << QSize(800, 400) << QSizeF(0, 400) << true
                                      << QSize(800, 400);
}

void TestPlotExport::grabImageFitsTheRequestedSize()
{
    QFETCH(QSize, widget);
    QFETCH(QSizeF, box);
    QFETCH(bool, fit);
    QFETCH(QSize, image);

    ExportFixture f;
    f.plot->resize(widget);
    f.plot->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.plot.get()));

    // The redraws the picture costs, by the size of the surface they drew.
    FPSPlot *surface = f.plot->surface();
    // A redraw still pending from showing the window would be counted among those of the picture,
    // so it has to be over before the counting starts.
    QTRY_VERIFY(!surface->replotTiming().isPending());
    QList<QSize> drawnAt;
    // Declared after the list it guards: the context is destroyed first and drops the connection,
    // so a late redraw cannot write into a list that is gone.
    QObject context;
    connect(surface, &QCustomPlot::afterReplot, &context,
            [&drawnAt, surface] { drawnAt << surface->size(); });

    PlotImageRequest request;
    request.fitWidth = box.width();
    request.fitHeight = box.height();
    request.fit = fit;
    const QImage picture = f.plot->grabImage(f.plot.get(), request);

    QCOMPARE(picture.size(), image);
    // A picture of another size draws the plot once at that size; one of the widget's size needs
    // no redraw. The plot's own redraw at its restored size may follow.
    QCOMPARE(drawnAt.count(image), image == widget ? 0 : 1);
    QCOMPARE(picture.format(), QImage::Format_ARGB32);
    // The plot was drawn over the whole picture, and has its old size again.
    QCOMPARE(picture.pixelColor(image.width() - 1, image.height() - 1).alpha(), 255);
    QCOMPARE(picture.pixelColor(0, 0), f.plot->backgroundColor());
    QCOMPARE(f.plot->size(), widget);

    // With CURVALO_SHOTS_DIR set, the picture is kept there for a look by eye.
    const QString folder = qEnvironmentVariable("CURVALO_SHOTS_DIR");
    if (!folder.isEmpty())
        QVERIFY(picture.save(QStringLiteral("%1/plot-image-%2.png")
                                     .arg(folder, QString::fromLatin1(QTest::currentDataTag())
                                                          .replace(QLatin1Char(' '),
                                                                   QLatin1Char('-')))));
}

void TestPlotExport::grabImageSurvivesTheWidgetGoing()
{
    ExportFixture f;
    // The label is on the heap because the timer deletes it. A zero timer fires as soon as events
    // are processed, so the widget can vanish while grabImage is still running.
    auto *label = new QLabel(QStringLiteral("going"));
    label->resize(200, 100);
    QObject context;
    QTimer::singleShot(0, &context, [label] { delete label; });

    PlotImageRequest request;
    request.fitWidth = 100;
    request.fitHeight = 100;
    request.fit = true;
    const QImage picture = f.plot->grabImage(label, request);
    // The result must still be the 200 by 100 label scaled by 0.5, whether or not the widget lived
    // to the end of the call.
    QCOMPARE(picture.size(), QSize(100, 50));
}

// Every shape of the distinct set, drawn into a document as the report shows it: the line and
// the shape are there in the plot's colour whatever fonts the machine has, and no two shapes
// look alike.
void TestPlotExport::legendGlyphDrawsEveryShapeInColour()
{
    // Far from both white and black, so neither the background nor a shape drawn in a default
    // black pen passes for this colour.
    const QColor colour(12, 160, 7);
    const DistinctScatterShapeSet shapes;
    QVERIFY(shapes.items().size() == 8);
    std::vector<QImage> drawn;
    for (const QCPScatterStyle::ScatterShape shape : shapes.items()) {
        const QString html = legendGlyphHtml(colour, shape);
        // The picture is embedded in the HTML itself as PNG data, so a document can show it
        // without loading a file.
        QVERIFY2(html.startsWith(QStringLiteral("<img src=\"data:image/png;base64,")),
                 qPrintable(html.left(80)));
        QVERIFY(html.endsWith(QStringLiteral("width=\"32\" height=\"14\" />")));
        const QImage shown = renderedLegendGlyph(html);
        drawn.push_back(shown);
        // The line across the picture, the shape above and below it, in the colour.
        const int middle = shown.height() / 2;
        // For a height of 14 the middle is 7: the line is looked for in rows 6 to 8 at the left
        // and right ends, clear of the shape. The shape is looked for in columns 10 to 21, above
        // in rows 0 to 5 and below in rows 9 to 13.
        QVERIFY(hasColourNear(shown, colour, QRect(0, middle - 1, 6, 3)));
        QVERIFY(hasColourNear(shown, colour, QRect(shown.width() - 6, middle - 1, 6, 3)));
        QVERIFY2(hasColourNear(shown, colour, QRect(10, 0, 12, middle - 1)),
                 qPrintable(QString::number(int(shape))));
        QVERIFY(hasColourNear(shown, colour, QRect(10, middle + 2, 12, middle - 2)));
    }
    // Compares each pair once, 28 comparisons for eight shapes.
    for (std::size_t a = 0; a < drawn.size(); ++a)
        for (std::size_t b = a + 1; b < drawn.size(); ++b)
            QVERIFY2(drawn[a] != drawn[b], qPrintable(QStringLiteral("%1 %2").arg(a).arg(b)));

    // Without a shape, only the line.
    const QImage line = renderedLegendGlyph(legendGlyphHtml(colour, QCPScatterStyle::ssNone));
    // Also shows that the area above the middle is free of the line, so a hit there in the loop
    // above comes from the shape.
    QVERIFY(!hasColourNear(line, colour, QRect(10, 0, 12, line.height() / 2 - 1)));
}

void TestPlotExport::reportRowsCarryTablesAndStatistics()
{
    ExportFixture f;
    const UniquePlottableID a = f.plotNamed("A");
    Plottable *plottable = f.plot->findPlottable(a.group, a.plottable);
    QVERIFY(plottable);
    // A colour and shape set here let the test state the expected legend exactly instead of
    // relying on what the distinct sets hand out.
    plottable->setColor(QColor(255, 0, 0));
    plottable->setScatterShape(QCPScatterStyle::ssSquare);
    const QString xName = f.plot->findAxis(AxisID(0), AxisDirection::Horizontal)->name();
    const QString yName = f.plot->findAxis(AxisID(0), AxisDirection::Vertical)->name();

    // Row 0 shows plot A, row 1 a plot the plot does not hold, row 2 nothing.
    MarkerTable &markers = *f.parts->markerTable;
    markers.setColumnCount(9);
    markers.setRowCount(3);
    // Each cell text names its own row and column, so a value taken from the wrong column shows up
    // at once. The model takes ownership of the items.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 9; ++c)
            markers.setItem(r, c, new QStandardItem(QStringLiteral("r%1c%2").arg(r).arg(c)));
    markers.plots[0] = a;
    // Group 5 does not exist in the plot, so the row names a plot but the lookup finds none. Row 2
    // gets no entry at all, and both must end up with empty plot texts.
    markers.plots[1] = UniquePlottableID(PlottableGroupID(5), a.plottable);

    StatisticsTable &statistics = *f.parts->statisticsTable;
    statistics.setColumnCount(3);
    statistics.setRowCount(3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            statistics.setItem(r, c, new QStandardItem(QStringLiteral("s%1%2").arg(r).arg(c)));
    statistics.algorithms[4] = Types::StatisticAlgorithmType::RateY;
    statistics.columns[0] = {Types::MarkerID(0), Types::MarkerID(1), quint32(4)};
    // Three kinds of column: complete with known algorithm 4, without a stop marker and with
    // unknown id 9, and wholly empty.
    statistics.columns[1] = {Types::MarkerID(2), std::nullopt, quint32(9)};
    statistics.columns[2] = {std::nullopt, std::nullopt, std::nullopt};

    PlotReportRows rows;
    // A row from an earlier use must be gone afterwards, which shows that the call replaces the
    // contents rather than adding to them.
    rows[7].xData = QStringLiteral("left over");
    f.plot->statisticsReportTable(rows);
    QCOMPARE(rows.size(), std::size_t(3));
    QVERIFY(!rows.count(7));

    const PlotReportRow &shown = rows.at(0);
    QCOMPARE(shown.colour, QColor(255, 0, 0));
    // The legend is built from the plot's pen, not just its colour, so the expected text is made
    // from the same pen.
    QCOMPARE(shown.legendHtml, legendGlyphHtml(plottable->pen(), QCPScatterStyle::ssSquare));
    QVERIFY(hasColourNear(renderedLegendGlyph(shown.legendHtml), QColor(255, 0, 0),
                          QRect(QPoint(0, 0), legendGlyphSize)));
    QCOMPARE(shown.xData, QStringLiteral("r0c2"));
    QCOMPARE(shown.yData, QStringLiteral("r0c3"));
    QCOMPARE(shown.description, QStringLiteral("r0c4"));
    QCOMPARE(shown.group, QStringLiteral("0"));
    QCOMPARE(shown.xAxis, xName);
    QCOMPARE(shown.yAxis, yName);
    // Marker values are keyed from 0 while their cells start at column 5, so key 2 holds the text
    // of column 7.
    const std::map<int, QString> values = {
            {0, "r0c5"}, {1, "r0c6"}, {2, "r0c7"}, {3, "r0c8"}};
    QVERIFY(shown.markerValues == values);

    // Rows without a plot of this plot keep empty texts, but get their statistics.
    for (int r : {1, 2}) {
        const PlotReportRow &row = rows.at(r);
        QVERIFY(!row.colour.isValid());
        QVERIFY(row.legendHtml.isEmpty());
        QVERIFY(row.xData.isEmpty() && row.group.isEmpty() && row.xAxis.isEmpty());
        QVERIFY(row.markerValues.empty());
        QCOMPARE(row.statistics.size(), std::size_t(3));
    }

    for (int r = 0; r < 3; ++r) {
        const auto &s = rows.at(r).statistics;
        QCOMPARE(s.at(0).start, QStringLiteral("M0"));
        QCOMPARE(s.at(0).stop, QStringLiteral("M1"));
        QCOMPARE(s.at(0).algorithm, QStringLiteral("RateY"));
        // The last digit is appended separately because arg() would read "%10" as place marker 10
        // and not as "%1" followed by a zero.
        QCOMPARE(s.at(0).value, QStringLiteral("s%1").arg(r) + QLatin1Char('0'));
        // A column without stop marker and with an algorithm the table does not know.
        QCOMPARE(s.at(1).start, QStringLiteral("M2"));
        QCOMPARE(s.at(1).stop, QStringLiteral("M?"));
        QCOMPARE(s.at(1).algorithm, QString());
        QCOMPARE(s.at(2).start, QStringLiteral("M?"));
        QCOMPARE(s.at(2).algorithm, QString());
        QCOMPARE(s.at(2).value, QStringLiteral("s%1").arg(r) + QLatin1Char('2'));
    }
}

// The tests show widgets and draw fonts, so they need the full application object and not the one
// without a GUI.
QTEST_MAIN(TestPlotExport)
#include "tst_plotexport.moc"
