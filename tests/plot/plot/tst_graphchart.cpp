// The graph chart draws exactly the line QCustomPlot's own graph draws, whatever the points: dense
// and sparse, with gaps, values that are not numbers or infinite, on reversed and logarithmic key
// axes, for part of the points, and after points were appended or sorted in.

#include "plot/plot/graphchart.h"
#include "plot/plot/graphdatastore.h"

#include <QTest>
#include <qcustomplot.h>

#include <cmath>
#include <limits>
#include <random>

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

enum class Shape { Noise, NotNumbers, LongNotNumbers, Gaps, Bursts, Infinite, Steps };

double valueOf(Shape shape, int n, std::mt19937 &random)
{
    std::uniform_real_distribution<double> noise(-1.0, 1.0);
    const double wave = 100.0 * std::sin(n * 1e-3) + noise(random);
    switch (shape) {
    case Shape::Noise:
    case Shape::Gaps:
    case Shape::Bursts:
        return wave;
    case Shape::NotNumbers:
        // Runs of not-a-number, some starting a pixel column, some inside one.
        return (n % 997) < 40 || n % 13 == 0 ? std::numeric_limits<double>::quiet_NaN() : wave;
    case Shape::LongNotNumbers:
        // Runs of not-a-number longer than the chart's blocks of points, inside pixel columns.
        return (n % 20011) > 9000 && (n % 20011) < 12000 ? std::numeric_limits<double>::quiet_NaN()
                                                         : wave;
    case Shape::Infinite:
        return n % 5003 == 0    ? std::numeric_limits<double>::infinity()
                : n % 7001 == 0 ? -std::numeric_limits<double>::infinity()
                                : wave;
    case Shape::Steps:
        return double((n / 3000) % 4);
    }
    return wave;
}

double keyOf(Shape shape, int n)
{
    switch (shape) {
    case Shape::Gaps:
        // Every 20000 points the keys jump by the width of many pixel columns.
        return 1.0 + n + (n / 20000) * 40000.0;
    case Shape::Bursts: {
        // Runs of 5000 points, spaced 0.05, 1 and 20 apart in turn: pixel columns of thousands of
        // points next to columns of one, so the column ends are rarely where the last column's
        // count puts them.
        constexpr int run = 5000;
        constexpr double spacing[] = {0.05, 1.0, 20.0};
        const int runIndex = n / run;
        double key = 1.0 + (runIndex / 3) * run * (spacing[0] + spacing[1] + spacing[2]);
        for (int i = 0; i < runIndex % 3; ++i)
            key += run * spacing[i];
        return key + (n % run) * spacing[runIndex % 3];
    }
    default:
        return 1.0 + n;
    }
}

void fill(QCPGraph &graph, Shape shape, int from, int count)
{
    std::mt19937 random(std::uint32_t(from + 7));
    appendGraphPoints(graph, count, [&](int n, double &key, double &value) {
        key = keyOf(shape, from + n);
        value = valueOf(shape, from + n, random);
    });
}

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

        QCustomPlot plot;
        plot.resize(800, 400);
        auto *plain = new PlainGraph(plot.xAxis, plot.yAxis);
        QCPGraph *chart = createGraphChart(plot.xAxis, plot.yAxis);
        fill(*plain, Shape(shape), 0, points);
        fill(*chart, Shape(shape), 0, points);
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

    // The summary follows points appended behind the last one and is rebuilt after points were
    // sorted in before it.
    void followsChangedPoints()
    {
        QCustomPlot plot;
        plot.resize(800, 400);
        auto *plain = new PlainGraph(plot.xAxis, plot.yAxis);
        QCPGraph *chart = createGraphChart(plot.xAxis, plot.yAxis);
        plot.xAxis->setRange(0, 400000);
        plot.replot();
        const auto compare = [&]() {
            QVector<QCPGraphData> drawn;
            graphChartLineData(*chart, 0, chart->dataCount(), drawn);
            return samePoints(drawn, plain->lineData(0, plain->dataCount()));
        };

        for (QCPGraph *graph : {static_cast<QCPGraph *>(plain), chart})
            fill(*graph, Shape::Noise, 0, 100000);
        QVERIFY(compare());
        // Appended in steps that end inside a block.
        for (int from = 100000; from < 250000; from += 33333) {
            for (QCPGraph *graph : {static_cast<QCPGraph *>(plain), chart})
                fill(*graph, Shape::Steps, from, 33333);
            QVERIFY(compare());
        }
        // A block of high values with keys among the first points: sorted in.
        for (QCPGraph *graph : {static_cast<QCPGraph *>(plain), chart}) {
            appendGraphPoints(*graph, 5000, [](int n, double &key, double &value) {
                key = 50000.5 + n;
                value = 1000.0;
            });
        }
        QVERIFY(compare());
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
