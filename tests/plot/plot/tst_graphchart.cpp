// The graph charts read their points in place from a dataset's columns and behave as
// QCustomPlot's own graph holding the same points: the same line (dense and sparse, with gaps,
// values that are not numbers or infinite, on reversed and logarithmic key axes, for part of the
// points), the same pixels with selections, scatters and fills, the same hit tests, rectangle
// selections and ranges, and after points were appended or the columns moved.

#include "chartlookups.h"
#include "plot/plot/graphchart.h"
#include "plot/plot/screenpainting.h"
#include "plot/plot/screenspanbatch.h"

#include <QTest>
#include <qcustomplot.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

using namespace Zv::Plot;

namespace {

// QCustomPlot's graph with its own reduction made callable.
class PlainGraph : public QCPGraph
{
public:
    using QCPGraph::QCPGraph;

    QVector<QCPGraphData> lineData(int begin, int end) const
    {
        QVector<QCPGraphData> out;
        const QCPGraphDataContainer::const_iterator first = data()->constBegin();
        getOptimizedLineData(&out, first + begin, first + end);
        return out;
    }
};

enum class Shape { Noise, NotNumbers, LongNotNumbers, Gaps, Bursts, Infinite, Steps, Sawtooth };

float valueOf(Shape shape, int n, std::mt19937 &random)
{
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    const float wave = float(100.0 * std::sin(n * 1e-3)) + noise(random);
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float infinity = std::numeric_limits<float>::infinity();
    switch (shape) {
    case Shape::Noise:
    case Shape::Gaps:
    case Shape::Bursts:
        return wave;
    case Shape::NotNumbers:
        // Runs of not-a-number, some starting a pixel column, some inside one.
        return (n % 997) < 40 || n % 13 == 0 ? nan : wave;
    case Shape::LongNotNumbers:
        // Runs of not-a-number longer than the chart's blocks, inside pixel columns.
        return (n % 20011) > 9000 && (n % 20011) < 12000 ? nan : wave;
    case Shape::Infinite:
        return n % 5003 == 0 ? infinity : n % 7001 == 0 ? -infinity : wave;
    case Shape::Steps:
        return float((n / 3000) % 4);
    case Shape::Sawtooth:
        // Steep everywhere: a line of spans only.
        return float((n % 29) * 7);
    }
    return wave;
}

// Time stamps in milliseconds.
quint64 timeOf(Shape shape, int n)
{
    switch (shape) {
    case Shape::Gaps:
        // Every 20000 points the keys jump by the width of many pixel columns.
        return 1000 * (1 + quint64(n) + quint64(n / 20000) * 40000);
    case Shape::Bursts: {
        // Runs of 5000 points, 50 ms, 1 s and 20 s apart in turn: pixel columns of thousands of
        // points next to columns of one, so the column ends are rarely where the last column's
        // count puts them.
        constexpr quint64 run = 5000;
        constexpr quint64 spacing[] = {50, 1000, 20000};
        const quint64 runIndex = quint64(n) / run;
        quint64 time = 1000 + (runIndex / 3) * run * (spacing[0] + spacing[1] + spacing[2]);
        for (quint64 i = 0; i < runIndex % 3; ++i)
            time += run * spacing[i];
        return time + (quint64(n) % run) * spacing[runIndex % 3];
    }
    default:
        return 1000 * (1 + quint64(n));
    }
}

double keyOf(Shape shape, int n)
{
    return double(timeOf(shape, n)) / 1000.0;
}

// A dataset's two columns as the chart reads them, and the same points in a plain graph.
struct ChartColumns
{
    std::vector<quint64> milliseconds;
    std::vector<float> samples;
    int count = 0;

    void append(Shape shape, int from, int points)
    {
        std::mt19937 random(std::uint32_t(from + 7));
        for (int n = from; n < from + points; ++n) {
            milliseconds.push_back(timeOf(shape, n));
            samples.push_back(valueOf(shape, n, random));
        }
        count = int(milliseconds.size());
    }

    GraphPoints points() const
    {
        GraphPoints points;
        points.keys = CoordinateColumn::ofTimestamps({milliseconds.data(), milliseconds.size()});
        points.values = CoordinateColumn::ofSamples({samples.data(), samples.size()});
        points.count = count;
        return points;
    }

    QCPGraph *chartOn(QCustomPlot &plot) const
    {
        return createGraphChart(plot.xAxis, plot.yAxis, [this] { return points(); });
    }

    // The points 0 .. count - 1 as the graph gets them in the plain way.
    void fillPlain(QCPGraph &graph) const
    {
        const GraphPoints source = points();
        QVector<QCPGraphData> data(count);
        for (int i = 0; i < count; ++i)
            data[i] = QCPGraphData(source.key(i), source.value(i));
        graph.data()->set(data, true);
    }
};

bool samePoints(const QVector<QCPGraphData> &actual, const QVector<QCPGraphData> &expected)
{
    if (actual.size() != expected.size()) {
        qWarning("%d points instead of %d", int(actual.size()), int(expected.size()));
        return false;
    }
    const auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
    for (int i = 0; i < actual.size(); ++i) {
        if (!same(actual[i].key, expected[i].key) || !same(actual[i].value, expected[i].value)) {
            qWarning("point %d: (%.17g, %.17g) instead of (%.17g, %.17g)", i, actual[i].key,
                     actual[i].value, expected[i].key, expected[i].value);
            return false;
        }
    }
    return true;
}

// Whether the chart draws the line a plain graph draws for the columns' points.
bool drawsAsPlain(const QCPGraph &chart, PlainGraph &plain, const ChartColumns &columns)
{
    columns.fillPlain(plain);
    QVector<QCPGraphData> drawn;
    graphChartLineData(chart, 0, chart.dataCount(), drawn);
    return samePoints(drawn, plain.lineData(0, plain.dataCount()));
}

// The look of one graph on a plot of its own.
enum class Look { Line, Selected, Scatters, SkippedScatters, Fill, VerticalKeys };

void applyLook(QCPGraph &graph, Look look, int count)
{
    graph.setPen(QPen(Qt::blue, 0));
    graph.setSelectable(QCP::stMultipleDataRanges);
    switch (look) {
    case Look::Line:
    case Look::VerticalKeys:
        break;
    case Look::Selected: {
        // Runs of selected points with black plus marks, as a selected plottable shows them.
        QCPDataSelection selection;
        selection.addDataRange(QCPDataRange(count / 10, count / 3), false);
        selection.addDataRange(QCPDataRange(count / 2, count / 2 + count / 5), false);
        graph.selectionDecorator()->setPen(QPen(Qt::blue, 2));
        graph.selectionDecorator()->setScatterStyle(
                QCPScatterStyle(QCPScatterStyle::ssPlus, QPen(Qt::black, 2), Qt::NoBrush, 6));
        graph.setScatterSkip(std::max(0, count / 20 - 1));
        graph.setSelection(selection);
        break;
    }
    case Look::Scatters:
        graph.setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle, QPen(Qt::red), Qt::NoBrush, 6));
        break;
    case Look::SkippedScatters:
        graph.setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDiamond, QPen(Qt::red), Qt::NoBrush, 6));
        graph.setScatterSkip(7);
        break;
    case Look::Fill:
        graph.setBrush(QColor(0, 0, 255, 50));
        graph.setPen(QPen(Qt::blue, 3));
        break;
    }
}

QImage drawn(QCPGraph *(*make)(QCustomPlot &, const ChartColumns &), const ChartColumns &columns,
             Shape shape, Look look)
{
    QCustomPlot plot;
    plot.resize(640, 360);
    // With vertical keys: keys up the left axis, values along the bottom.
    QCPAxis *keyAxis = look == Look::VerticalKeys ? plot.yAxis : plot.xAxis;
    QCPAxis *valueAxis = look == Look::VerticalKeys ? plot.xAxis : plot.yAxis;
    if (make) {
        QCPGraph *graph = make(plot, columns);
        graph->setKeyAxis(keyAxis);
        graph->setValueAxis(valueAxis);
        applyLook(*graph, look, columns.count);
    }
    keyAxis->setRange(keyOf(shape, 0) - 3, keyOf(shape, columns.count - 1) + 3);
    valueAxis->setRange(-120, 120);
    return plot.toPixmap(640, 360).toImage();
}

QCPGraph *makePlain(QCustomPlot &plot, const ChartColumns &columns)
{
    auto *graph = new PlainGraph(plot.xAxis, plot.yAxis);
    columns.fillPlain(*graph);
    return graph;
}

QCPGraph *makeChart(QCustomPlot &plot, const ChartColumns &columns)
{
    return columns.chartOn(plot);
}

// A graph drawn as the screen shows it: redrawn into the plot's paint buffers and painted, with
// no axes or grid, so that the picture holds the line and its marks alone.
QImage drawnOnScreen(QCPGraph *(*make)(QCustomPlot &, const ChartColumns &),
                     const ChartColumns &columns, Shape shape, Look look)
{
    QCustomPlot plot;
    plot.resize(640, 360);
    for (QCPAxis *axis : plot.axisRect()->axes()) {
        axis->setVisible(false);
        axis->grid()->setVisible(false);
    }
    QCPAxis *keyAxis = look == Look::VerticalKeys ? plot.yAxis : plot.xAxis;
    QCPAxis *valueAxis = look == Look::VerticalKeys ? plot.xAxis : plot.yAxis;
    QCPGraph *graph = make(plot, columns);
    graph->setKeyAxis(keyAxis);
    graph->setValueAxis(valueAxis);
    applyLook(*graph, look, columns.count);
    // As a selected plot's: the line of the selected runs as the rest's, their samples marked.
    if (look == Look::Selected)
        graph->selectionDecorator()->setPen(graph->pen());
    keyAxis->setRange(keyOf(shape, 0) - 3, keyOf(shape, columns.count - 1) + 3);
    valueAxis->setRange(-120, 120);
    plot.replot(QCustomPlot::rpImmediateRefresh);
    return plot.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Where a picture of a blue line on white is inked at least half way.
bool isInked(const QImage &image, int x, int y)
{
    return qRed(image.pixel(x, y)) < 128;
}

// Where the line touches a pixel at all.
bool isTouched(const QImage &image, int x, int y)
{
    return qRed(image.pixel(x, y)) < 224;
}

// Whether every pixel inked in `actual` lies within a pixel of one the line touches in
// `expected`: an antialiased stroke reaches half a pixel beyond its centre and spreads a pixel's
// worth of ink over the pixels it crosses, where the same line without antialiasing inks one
// whole pixel; so an edge moves by up to a pixel between the two.
bool withinAPixelOf(const QImage &actual, const QImage &expected)
{
    if (actual.size() != expected.size())
        return false;
    int strays = 0;
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            if (!isInked(actual, x, y))
                continue;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx)
                    near = expected.rect().contains(x + dx, y + dy)
                            && isTouched(expected, x + dx, y + dy);
            if (!near && ++strays <= 5)
                qWarning("inked pixel (%d, %d) is more than a pixel from the other picture's", x,
                         y);
        }
    }
    return strays == 0;
}

// Pixels of the line drawn partly: blended with the background by its antialiasing.
int blendedPixels(const QImage &image)
{
    int blended = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int red = qRed(image.pixel(x, y));
            blended += red > 32 && red < 224 ? 1 : 0;
        }
    return blended;
}


// A plot of many charts on the screen, more than any shared store of lines holds, each over
// points of its own. What changes between two redraws is applied to the plot and its points.
enum class RedrawChange { Selected, PenColour, KeyRange, ValueRange, PointsAppended, Resized };

struct ManyCharts
{
    static constexpr int charts = 40;
    std::vector<ChartColumns> columns;
    QCustomPlot plot;
    std::vector<QCPGraph *> graphs;

    explicit ManyCharts(const std::vector<ChartColumns> &source)
        : columns(source)
    {
        plot.resize(640, 360);
        for (QCPAxis *axis : plot.axisRect()->axes()) {
            axis->setVisible(false);
            axis->grid()->setVisible(false);
        }
        for (int i = 0; i < int(columns.size()); ++i) {
            QCPGraph *graph = columns[std::size_t(i)].chartOn(plot);
            graph->setPen(QPen(QColor::fromHsv(i * 9, 255, 200), 0));
            graph->setSelectable(QCP::stWhole);
            graphs.push_back(graph);
        }
        plot.xAxis->setRange(0, 25000);
        plot.yAxis->setRange(-120, 200);
    }

    void apply(RedrawChange change)
    {
        switch (change) {
        case RedrawChange::Selected:
            // As a selected plot's: the same line, its samples marked.
            for (QCPGraph *graph : graphs) {
                graph->selectionDecorator()->setPen(graph->pen());
                graph->selectionDecorator()->setScatterStyle(
                        QCPScatterStyle(QCPScatterStyle::ssPlus, QPen(Qt::black, 2), Qt::NoBrush,
                                        7),
                        QCPScatterStyle::spAll);
                graph->setSelection(QCPDataSelection(QCPDataRange(0, graph->dataCount())));
            }
            break;
        case RedrawChange::PenColour:
            for (QCPGraph *graph : graphs)
                graph->setPen(QPen(Qt::darkGreen, 0));
            break;
        case RedrawChange::KeyRange:
            plot.xAxis->setRange(1000, 21000);
            break;
        case RedrawChange::ValueRange:
            plot.yAxis->setRange(-150, 150);
            break;
        case RedrawChange::PointsAppended:
            for (ChartColumns &column : columns)
                column.append(Shape::Noise, column.count, 3000);
            break;
        case RedrawChange::Resized:
            plot.resize(600, 380);
            break;
        }
    }

    // Looks that take other ways through the drawing, among the plain lines: a fill, a run of
    // selected points, scatter marks, a whole selection drawn with a pen of its own, a wide pen
    // and a hidden chart.
    void mixLooks()
    {
        graphs[1]->setBrush(QColor(0, 0, 255, 50));
        graphs[2]->setSelectable(QCP::stMultipleDataRanges);
        graphs[2]->selectionDecorator()->setPen(QPen(Qt::black, 0));
        graphs[2]->setSelection(QCPDataSelection(QCPDataRange(3000, 9000)));
        graphs[3]->setScatterStyle(
                QCPScatterStyle(QCPScatterStyle::ssPlus, QPen(Qt::black, 2), Qt::NoBrush, 6));
        graphs[3]->setScatterSkip(40);
        graphs[4]->selectionDecorator()->setPen(QPen(Qt::red, 0));
        graphs[4]->setSelection(QCPDataSelection(QCPDataRange(0, graphs[4]->dataCount())));
        graphs[5]->setPen(QPen(Qt::darkBlue, 2));
        graphs[6]->setVisible(false);
    }

    QImage onScreen()
    {
        plot.replot(QCustomPlot::rpImmediateRefresh);
        return plot.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
};

} // namespace

class TestGraphChart : public QObject
{
    Q_OBJECT

private slots:
    void drawsTheGraphsLine_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<int>("points");
        QTest::addColumn<QString>("axis");
        QTest::addColumn<double>("beginShare");
        QTest::addColumn<double>("endShare");
        const auto row = [](const char *name, Shape shape, int points, const char *axis,
                            double beginShare = 0.0, double endShare = 1.0) {
            QTest::newRow(name) << int(shape) << points << QString::fromLatin1(axis) << beginShare
                                << endShare;
        };
        row("dense noise", Shape::Noise, 300000, "linear");
        row("dense noise, part of the points", Shape::Noise, 300000, "linear", 0.1234, 0.7771);
        row("not-a-number runs", Shape::NotNumbers, 300000, "linear");
        row("long not-a-number runs", Shape::LongNotNumbers, 300000, "linear");
        row("gaps between clusters", Shape::Gaps, 300000, "linear");
        row("bursts of different density", Shape::Bursts, 300000, "linear");
        row("bursts of different density, part of the points", Shape::Bursts, 300000, "linear",
            0.2, 0.9);
        row("reversed key axis with bursts", Shape::Bursts, 300000, "reversed");
        row("infinite values", Shape::Infinite, 300000, "linear");
        row("steps", Shape::Steps, 300000, "linear", 0.3, 0.31);
        row("reversed key axis", Shape::Noise, 300000, "reversed");
        row("reversed key axis with gaps", Shape::Gaps, 300000, "reversed");
        row("logarithmic key axis", Shape::Noise, 300000, "logarithmic");
        row("fewer points than pixels", Shape::Noise, 500, "linear");
        row("a few blocks only", Shape::Noise, 1500, "linear");
        row("one point", Shape::Noise, 1, "linear");
    }

    void drawsTheGraphsLine()
    {
        QFETCH(int, shape);
        QFETCH(int, points);
        QFETCH(QString, axis);
        QFETCH(double, beginShare);
        QFETCH(double, endShare);

        ChartColumns columns;
        columns.append(Shape(shape), 0, points);
        QCustomPlot plot;
        plot.resize(800, 400);
        auto *plain = new PlainGraph(plot.xAxis, plot.yAxis);
        columns.fillPlain(*plain);
        QCPGraph *chart = columns.chartOn(plot);
        QCOMPARE(chart->dataCount(), points);
        QVERIFY(chart->data()->isEmpty());
        plot.xAxis->setRange(keyOf(Shape(shape), 0), keyOf(Shape(shape), points - 1) + 1);
        plot.xAxis->setRangeReversed(axis == QLatin1String("reversed"));
        if (axis == QLatin1String("logarithmic"))
            plot.xAxis->setScaleType(QCPAxis::stLogarithmic);
        plot.yAxis->setRange(-120, 120);
        plot.replot();

        const int begin = int(beginShare * points);
        const int end = std::max(begin + 1, int(endShare * points));
        QVector<QCPGraphData> drawn;
        graphChartLineData(*chart, begin, end, drawn);
        QVERIFY(samePoints(drawn, plain->lineData(begin, end)));
    }

    // The first redraw of a plot summarises the values of all its large charts at once, side by
    // side: each chart then draws the line of its own points.
    void chartsOfOnePlotDrawTheirOwnLines()
    {
        const Shape shapes[] = {Shape::NotNumbers, Shape::Noise, Shape::Bursts,
                                Shape::LongNotNumbers, Shape::Infinite};
        std::vector<ChartColumns> columns(std::size(shapes));
        QCustomPlot plot;
        plot.resize(800, 400);
        std::vector<QCPGraph *> charts;
        std::vector<PlainGraph *> plains;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            columns[i].append(shapes[i], 0, 200000 + int(i) * 20011);
            plains.push_back(new PlainGraph(plot.xAxis, plot.yAxis));
            columns[i].fillPlain(*plains.back());
            charts.push_back(columns[i].chartOn(plot));
        }
        plot.rescaleAxes();
        plot.replot();
        for (std::size_t i = 0; i < charts.size(); ++i) {
            QVector<QCPGraphData> drawn;
            graphChartLineData(*charts[i], 0, charts[i]->dataCount(), drawn);
            QVERIFY2(samePoints(drawn, plains[i]->lineData(0, plains[i]->dataCount())),
                     qPrintable(QString::number(i)));
        }
    }

    // Whole draws, pixel for pixel: unselected and selected segments, scatters chosen by the
    // adaptive sampling (with and without skip), fills, keys on a vertical axis.
    void drawsTheGraphsPixels_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("look");
        QTest::newRow("dense line") << int(Shape::Noise) << 200000 << int(Look::Line);
        QTest::newRow("dense, selected runs") << int(Shape::Bursts) << 200000 << int(Look::Selected);
        QTest::newRow("sparse, selected runs") << int(Shape::Noise) << 60 << int(Look::Selected);
        QTest::newRow("dense scatters") << int(Shape::Noise) << 30000 << int(Look::Scatters);
        QTest::newRow("scatters with gaps") << int(Shape::NotNumbers) << 30000 << int(Look::Scatters);
        QTest::newRow("sparse scatters") << int(Shape::Noise) << 100 << int(Look::Scatters);
        QTest::newRow("skipped scatters") << int(Shape::Steps) << 30000 << int(Look::SkippedScatters);
        QTest::newRow("fill") << int(Shape::Gaps) << 100000 << int(Look::Fill);
        QTest::newRow("keys on a vertical axis") << int(Shape::Noise) << 100000
                                                << int(Look::VerticalKeys);
    }

    void drawsTheGraphsPixels()
    {
        QFETCH(int, shape);
        QFETCH(int, points);
        QFETCH(int, look);
        ChartColumns columns;
        columns.append(Shape(shape), 0, points);
        const QImage plain = drawn(makePlain, columns, Shape(shape), Look(look));
        const QImage chart = drawn(makeChart, columns, Shape(shape), Look(look));
        // The graph drew something at all.
        QVERIFY(plain != drawn(nullptr, columns, Shape(shape), Look(look)));
        QCOMPARE(chart.size(), plain.size());
        QVERIFY(chart == plain);
    }

    // On the screen, a line of many samples per pixel column is drawn as spans of whole pixels
    // where it is steep: within a pixel of the graph's antialiased line, with far fewer blended
    // pixels, while its flat pieces keep their antialiasing. A line of few samples keeps its
    // antialiasing, pixel for pixel; a selected plot's line and marks land within a pixel of the
    // graph's.
    void drawsTheGraphsLineOnScreen_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("look");
        QTest::addColumn<QString>("drawing");
        const auto row = [](const char *name, Shape shape, int points, Look look,
                            const char *drawing) {
            QTest::newRow(name) << int(shape) << points << int(look) << QString::fromLatin1(drawing);
        };
        row("dense noise", Shape::Noise, 200000, Look::Line, "steep");
        row("dense with gaps of not-a-number", Shape::NotNumbers, 200000, Look::Line, "steep");
        row("bursts of different density", Shape::Bursts, 200000, Look::Line, "steep");
        row("dense, keys on a vertical axis", Shape::Noise, 200000, Look::VerticalKeys, "steep");
        row("dense, selected", Shape::Noise, 200000, Look::Selected, "steep");
        row("dense steps", Shape::Steps, 200000, Look::Line, "flat with steps");
        row("sparse noise", Shape::Noise, 300, Look::Line, "as the graph");
    }

    void drawsTheGraphsLineOnScreen()
    {
        QFETCH(int, shape);
        QFETCH(int, points);
        QFETCH(int, look);
        QFETCH(QString, drawing);
        ChartColumns columns;
        columns.append(Shape(shape), 0, points);
        const QImage plain = drawnOnScreen(makePlain, columns, Shape(shape), Look(look));
        const QImage chart = drawnOnScreen(makeChart, columns, Shape(shape), Look(look));
        if (drawing == QLatin1String("as the graph")) {
            QVERIFY(chart == plain);
            return;
        }
        QVERIFY(withinAPixelOf(chart, plain));
        QVERIFY(withinAPixelOf(plain, chart));
        const int plainBlended = blendedPixels(plain);
        const int chartBlended = blendedPixels(chart);
        const QString counts = QStringLiteral("%1 blended pixels, the graph's line %2")
                                       .arg(chartBlended)
                                       .arg(plainBlended);
        if (drawing == QLatin1String("steep"))
            QVERIFY2(chartBlended < plainBlended / 2, qPrintable(counts));
        else
            QVERIFY2(chartBlended < plainBlended && chartBlended > plainBlended / 2,
                     qPrintable(counts));
    }

    // A redraw that changes only how the plots look paints each chart's kept line again without
    // sampling it, with the pixels of charts drawn anew; a change of the points or the axes
    // samples every line again.
    void redrawsKeptLinesUntilPointsOrAxesChange_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<bool>("samples");
        QTest::newRow("selected") << int(RedrawChange::Selected) << false;
        QTest::newRow("pen colour") << int(RedrawChange::PenColour) << false;
        QTest::newRow("key range") << int(RedrawChange::KeyRange) << true;
        QTest::newRow("value range") << int(RedrawChange::ValueRange) << true;
        QTest::newRow("points appended") << int(RedrawChange::PointsAppended) << true;
        QTest::newRow("resized") << int(RedrawChange::Resized) << true;
    }

    void redrawsKeptLinesUntilPointsOrAxesChange()
    {
        QFETCH(int, change);
        QFETCH(bool, samples);
        std::vector<ChartColumns> columns(ManyCharts::charts);
        for (int i = 0; i < ManyCharts::charts; ++i)
            columns[std::size_t(i)].append(Shape::Noise, i * 50, 20000);
        ManyCharts kept(columns);
        kept.onScreen();
        const quint64 before = graphChartLinesSampled();
        kept.apply(RedrawChange(change));
        const QImage redrawn = kept.onScreen();
        QCOMPARE(graphChartLinesSampled() - before, samples ? quint64(ManyCharts::charts) : 0u);

        ManyCharts fresh(columns);
        fresh.apply(RedrawChange(change));
        const QImage expected = fresh.onScreen();
        QVERIFY(redrawn == expected);
        // The picture holds the lines.
        int inked = 0;
        for (int y = 0; y < redrawn.height(); ++y)
            for (int x = 0; x < redrawn.width(); ++x)
                inked += redrawn.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
        QVERIFY2(inked > 1000, qPrintable(QString::number(inked)));
    }

    // Lines sampled before the drawing, on helper threads too, paint the pixels of lines the
    // drawing samples itself, among overlapping lines in other looks; a drawing of plain lines
    // then samples none.
    void paintsLinesPreparedBeforeTheDrawing_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<bool>("mixedLooks");
        const std::pair<const char *, RedrawChange> changes[]
                = {{"key range", RedrawChange::KeyRange},
                   {"selected", RedrawChange::Selected},
                   {"points appended", RedrawChange::PointsAppended},
                   {"resized", RedrawChange::Resized}};
        for (const auto &[name, change] : changes) {
            QTest::newRow(name) << int(change) << false;
            QTest::addRow("%s, mixed looks", name) << int(change) << true;
        }
    }

    void paintsLinesPreparedBeforeTheDrawing()
    {
        QFETCH(int, change);
        QFETCH(bool, mixedLooks);
        std::vector<ChartColumns> columns(ManyCharts::charts);
        for (int i = 0; i < ManyCharts::charts; ++i)
            columns[std::size_t(i)].append(i % 3 ? Shape::Noise : Shape::NotNumbers, i * 50, 20000);
        ManyCharts prepared(columns);
        ManyCharts drawn(columns);
        if (mixedLooks) {
            prepared.mixLooks();
            drawn.mixLooks();
        }
        quint64 sampledWhenPrepared = 0;
        QCustomPlot &preparedPlot = prepared.plot;
        QObject::connect(&preparedPlot, &QCustomPlot::afterLayout,
                         [&preparedPlot, &sampledWhenPrepared] {
                             prepareChartLines(preparedPlot);
                             sampledWhenPrepared = graphChartLinesSampled();
                         });
        QVERIFY(prepared.onScreen() == drawn.onScreen());
        prepared.apply(RedrawChange(change));
        drawn.apply(RedrawChange(change));
        const QImage expected = drawn.onScreen();
        const QImage image = prepared.onScreen();
        QVERIFY(image == expected);
        if (!mixedLooks)
            QCOMPARE(graphChartLinesSampled(), sampledWhenPrepared);
    }

    // Marks of selected plots sampled before the drawing, on helper threads too, are drawn as
    // the drawing samples them: marks of the selected runs and of the points between them, of
    // dense and sparse points, with values that are not numbers and skipped points, among plots
    // with no selection; a drawing after the marks were prepared samples none itself.
    void drawsMarksPreparedBeforeTheDrawing_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<int>("points");
        QTest::addColumn<bool>("pointsMarked");
        QTest::addColumn<int>("skip");
        QTest::newRow("dense runs") << int(Shape::Noise) << 20000 << false << 0;
        QTest::newRow("dense runs, points marked") << int(Shape::Noise) << 20000 << true << 0;
        QTest::newRow("sparse runs, points marked") << int(Shape::Noise) << 300 << true << 0;
        QTest::newRow("sparse not numbers, points marked")
                << int(Shape::NotNumbers) << 300 << true << 0;
        QTest::newRow("skipped points") << int(Shape::Sawtooth) << 3000 << true << 3;
    }

    void drawsMarksPreparedBeforeTheDrawing()
    {
        QFETCH(int, shape);
        QFETCH(int, points);
        QFETCH(bool, pointsMarked);
        QFETCH(int, skip);
        std::vector<ChartColumns> columns(ManyCharts::charts);
        for (int i = 0; i < ManyCharts::charts; ++i)
            columns[std::size_t(i)].append(Shape(shape), i * 50, points);
        ManyCharts prepared(columns);
        ManyCharts drawn(columns);
        // All the points, then a part of them.
        const double lastKey = keyOf(Shape(shape), points + ManyCharts::charts * 50);
        const QCPRange ranges[] = {{-3, lastKey}, {lastKey / 4, lastKey / 2}};
        for (ManyCharts *charts : {&prepared, &drawn}) {
            for (int i = 0; i < ManyCharts::charts; ++i) {
                QCPGraph &graph = *charts->graphs[std::size_t(i)];
                graph.setScatterSkip(skip);
                if (pointsMarked)
                    graph.setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle,
                                                          QPen(Qt::darkRed), Qt::NoBrush, 5));
                // Every third plot stays unselected; the others are selected as the plots
                // panel selects them: runs of selected points, the line drawn as the rest's.
                if (i % 3 == 0)
                    continue;
                graph.setSelectable(QCP::stMultipleDataRanges);
                graph.selectionDecorator()->setPen(graph.pen());
                graph.selectionDecorator()->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssPlus,
                                                                            QPen(Qt::black, 2),
                                                                            Qt::NoBrush, 7),
                                                            QCPScatterStyle::spAll);
                QCPDataSelection runs;
                for (int begin = i; begin < points; begin += points / 7 + i)
                    runs.addDataRange(QCPDataRange(begin, std::min(points, begin + points / 17)),
                                      false);
                runs.simplify();
                graph.setSelection(runs);
            }
        }
        quint64 sampledWhenPrepared = 0;
        QCustomPlot &preparedPlot = prepared.plot;
        QObject::connect(&preparedPlot, &QCustomPlot::afterLayout,
                         [&preparedPlot, &sampledWhenPrepared] {
                             const quint64 before = graphChartMarksSampled();
                             prepareChartLines(preparedPlot);
                             sampledWhenPrepared = graphChartMarksSampled();
                             QVERIFY(sampledWhenPrepared > before);
                         });
        for (const QCPRange &range : ranges) {
            prepared.plot.xAxis->setRange(range);
            drawn.plot.xAxis->setRange(range);
            const QImage expected = drawn.onScreen();
            const QImage image = prepared.onScreen();
            QVERIFY(image == expected);
            QCOMPARE(graphChartMarksSampled(), sampledWhenPrepared);
            // Marks in the picture: black plus signs.
            int marked = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    marked += image.pixel(x, y) == qRgb(0, 0, 0) ? 1 : 0;
            QVERIFY2(marked > 500, qPrintable(QString::number(marked)));
        }
    }

    // Spans held through a redraw and written together, by bands of pixel columns on helper
    // threads too, leave the pixels of lines written one at a time, with fills, marks, runs of
    // selected points and lines of other pens drawn between them. Selected plots' marks are held
    // with the spans, each above its own line and below the next plots' lines.
    void writesHeldSpansAsOneLineAfterTheOther_data()
    {
        QTest::addColumn<bool>("mixedLooks");
        QTest::addColumn<bool>("verticalKeys");
        QTest::addColumn<bool>("selected");
        QTest::newRow("plain lines") << false << false << false;
        QTest::newRow("mixed looks") << true << false << false;
        QTest::newRow("vertical keys, mixed looks") << true << true << false;
        QTest::newRow("selected, marked") << false << false << true;
        QTest::newRow("selected, marked, vertical keys") << false << true << true;
    }

    void writesHeldSpansAsOneLineAfterTheOther()
    {
        QFETCH(bool, mixedLooks);
        QFETCH(bool, verticalKeys);
        QFETCH(bool, selected);
        // Lines with antialiased pieces, before which the spans held are written, and lines of
        // spans only, which are held one after the other.
        std::vector<ChartColumns> columns(ManyCharts::charts);
        for (int i = 0; i < ManyCharts::charts; ++i)
            columns[std::size_t(i)].append(i < 12 && i % 9 < 2 ? Shape::Noise : Shape::Sawtooth,
                                           i * 50, 20000);
        ManyCharts batched(columns);
        ManyCharts drawn(columns);
        for (ManyCharts *charts : {&batched, &drawn}) {
            if (mixedLooks)
                charts->mixLooks();
            if (selected)
                charts->apply(RedrawChange::Selected);
            if (verticalKeys) {
                for (QCPGraph *graph : charts->graphs)
                    graph->setKeyAxis(charts->plot.yAxis);
                for (QCPGraph *graph : charts->graphs)
                    graph->setValueAxis(charts->plot.xAxis);
                charts->plot.yAxis->setRange(0, 25000);
                charts->plot.xAxis->setRange(-120, 200);
            }
        }
        ScreenSpanBatch &batch = ScreenSpanBatch::instance();
        std::size_t mostHeld = 0;
        QObject::connect(&batched.plot, &QCustomPlot::afterLayout, [&] { batch.open(); });
        QObject::connect(&batched.plot, &QCustomPlot::afterReplot, [&] {
            mostHeld = std::max(mostHeld, batch.heldSpans());
            batch.close();
        });
        for (int round = 0; round < 2; ++round) {
            const QImage image = batched.onScreen();
            QVERIFY(!batch.isOpen());
            QVERIFY(image == drawn.onScreen());
            batched.apply(RedrawChange::KeyRange);
            drawn.apply(RedrawChange::KeyRange);
        }
        // The last lines alone held enough spans for the writes to be shared; a build that
        // leaves pixmaps to the painter holds none and draws the same picture.
        if (writesPixmapPixels())
            QVERIFY2(mostHeld > 8192, qPrintable(QString::number(mostHeld)));
        else
            QCOMPARE(mostHeld, std::size_t(0));
    }

    // Clicks and rectangles hit what they hit on the plain graph, and the ranges agree: with a
    // few points per pixel, and with hundreds, where the nearest point is found block by block.
    void hitTestsAndRangesAsTheGraph_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<int>("points");
        QTest::addColumn<double>("lower");
        QTest::addColumn<double>("upper");
        QTest::newRow("a few points per pixel") << int(Shape::NotNumbers) << 20000 << 4000.0
                                                << 9000.0;
        QTest::newRow("hundreds of points per pixel, with gaps")
                << int(Shape::NotNumbers) << 400000 << 0.0 << 400000.0;
        QTest::newRow("hundreds of points per pixel, steps")
                << int(Shape::Steps) << 400000 << 0.0 << 400000.0;
        QTest::newRow("infinite values") << int(Shape::Infinite) << 400000 << 0.0 << 400000.0;
    }

    void hitTestsAndRangesAsTheGraph()
    {
        QFETCH(int, shape);
        QFETCH(int, points);
        QFETCH(double, lower);
        QFETCH(double, upper);
        ChartColumns columns;
        columns.append(Shape(shape), 0, points);
        QCustomPlot plot;
        plot.resize(800, 400);
        auto *plain = new PlainGraph(plot.xAxis, plot.yAxis);
        columns.fillPlain(*plain);
        QCPGraph *chart = columns.chartOn(plot);
        for (QCPGraph *graph : {static_cast<QCPGraph *>(plain), chart})
            graph->setSelectable(QCP::stMultipleDataRanges);
        plot.xAxis->setRange(lower, upper);
        plot.yAxis->setRange(-120, 120);
        plot.replot();

        ChartLookups::compareHitTestsAndRanges(*chart, *plain, 3, 50, QCPRange(5000, 5100));
        if (QTest::currentTestFailed())
            return;
        for (int index : {100, 517, 19999}) {
            QCOMPARE(chart->interface1D()->dataMainKey(index), plain->interface1D()->dataMainKey(index));
            QCOMPARE(chart->interface1D()->dataPixelPosition(index),
                     plain->interface1D()->dataPixelPosition(index));
        }
        QCOMPARE(chart->interface1D()->findBegin(5000.5, true),
                 plain->interface1D()->findBegin(5000.5, true));
        QCOMPARE(chart->interface1D()->findEnd(5000.5, false),
                 plain->interface1D()->findEnd(5000.5, false));
    }

    // The summary follows points appended while a dataset loads, a tag column shorter than the
    // time stamps, and columns that moved in memory.
    void followsGrowingColumns()
    {
        QCustomPlot plot;
        plot.resize(800, 400);
        ChartColumns columns;
        auto *plain = new PlainGraph(plot.xAxis, plot.yAxis);
        QCPGraph *chart = columns.chartOn(plot);
        plot.xAxis->setRange(0, 400000);
        plot.replot();

        columns.append(Shape::Noise, 0, 100000);
        QVERIFY(drawsAsPlain(*chart, *plain, columns));
        // Appended in steps that end inside a block; the vectors move as they grow.
        for (int from = 100000; from < 250000; from += 33333) {
            columns.append(Shape::Steps, from, 33333);
            QVERIFY(drawsAsPlain(*chart, *plain, columns));
        }
        // The samples of the last time stamps have not come yet: they read as missing, and then
        // as the values that came.
        const std::vector<float> tail(columns.samples.end() - 5000, columns.samples.end());
        columns.samples.resize(columns.samples.size() - 5000);
        QVERIFY(drawsAsPlain(*chart, *plain, columns));
        columns.samples.insert(columns.samples.end(), tail.begin(), tail.end());
        QVERIFY(drawsAsPlain(*chart, *plain, columns));
        // A block of high values behind the rest.
        for (int i = 0; i < 5000; ++i) {
            columns.milliseconds.push_back(columns.milliseconds.back() + 1000);
            columns.samples.push_back(1000.0f);
        }
        columns.count = int(columns.milliseconds.size());
        QVERIFY(drawsAsPlain(*chart, *plain, columns));
        QVector<QCPGraphData> drawn;
        graphChartLineData(*chart, 0, chart->dataCount(), drawn);
        const auto highest = std::max_element(
                drawn.cbegin(), drawn.cend(),
                [](const QCPGraphData &a, const QCPGraphData &b) { return a.value < b.value; });
        QCOMPARE(highest->value, 1000.0);
    }
};

QTEST_MAIN(TestGraphChart)
#include "tst_graphchart.moc"
