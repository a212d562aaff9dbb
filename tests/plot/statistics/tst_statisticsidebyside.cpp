// A statistic column calculates its cells side by side on several threads when its algorithm
// walks the samples in data steps: every cell gets the value the algorithm gives when it runs
// alone, to the last bit (sums depend on the order they are added in), on tags with values that
// are not numbers, rows a tag has no sample in and markers between samples; the visualisations
// the side-by-side calculations draw belong to the column's algorithm, so the column withdraws
// them again.

#include "statisticsfixture.h"

#include "plot/axes/axissource.h"
#include "plot/plot/sourceselection.h"
#include "plot/statistics/plottablestatisticitemmanager.h"
#include "plot/statistics/statistic.h"
#include "plot/statistics/statisticaverage.h"
#include "plot/statistics/statisticcount.h"
#include "plot/statistics/statisticminmax.h"
#include "plot/statistics/statisticstandarddeviation.h"
#include "plot/statistics/statistictypes.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace Zv::Plot;

namespace {

using Type = Types::StatisticAlgorithmType;

// Texts that carry every bit of the result: the mean, and the spread of the standard deviation.
class ExactAverage : public StatisticAverage
{
public:
    ExactAverage(Plot *plot, quint32 features)
        : StatisticAverage(plot, QStringLiteral("Average"), features)
    { }
    std::unique_ptr<StatisticAlgorithm> clone() const override
    {
        return std::make_unique<ExactAverage>(plot(), features());
    }

protected:
    std::optional<StatisticValue> calculate() override
    {
        std::optional<StatisticValue> value = StatisticAverage::calculate();
        if (value && value->kind == StatisticValue::Value)
            value->text = QString::number(meanOfY(), 'g', 17);
        return value;
    }
};

class ExactDeviation : public StatisticStandardDeviation
{
public:
    ExactDeviation(Plot *plot, quint32 features)
        : StatisticStandardDeviation(plot, StandardDeviation, QStringLiteral("Std. Dev."), features)
    { }
    std::unique_ptr<StatisticAlgorithm> clone() const override
    {
        return std::make_unique<ExactDeviation>(plot(), features());
    }

protected:
    std::optional<StatisticValue> calculate() override
    {
        std::optional<StatisticValue> value = StatisticStandardDeviation::calculate();
        if (value && value->kind == StatisticValue::Value)
            value->text = QString::number(result(), 'g', 17) + QLatin1Char(' ')
                    + QString::number(meanOfY().value_or(0.0), 'g', 17);
        return value;
    }
};

std::unique_ptr<StatisticAlgorithm> makeSideBySideAlgorithm(Plot *plot, Type type)
{
    constexpr quint32 draws = StatisticAlgorithm::canVisualize;
    switch (type) {
    case Type::Average:
        return std::make_unique<ExactAverage>(plot, draws);
    case Type::StdDev: {
        // Set on the instance rather than by the option: the column's clones carry it over.
        auto deviation = std::make_unique<ExactDeviation>(plot, draws);
        deviation->setPopulationOrSampleType(Types::StatisticPopulationOrSampleType::Sample);
        return deviation;
    }
    case Type::Minimum:
        return std::make_unique<StatisticMinMax>(plot, StatisticMinMax::Minimum,
                                                 StatisticMinMax::Value, QStringLiteral("Min"),
                                                 draws);
    case Type::MaximumAt:
        return std::make_unique<StatisticMinMax>(plot, StatisticMinMax::Maximum,
                                                 StatisticMinMax::Position,
                                                 QStringLiteral("Max At"), draws);
    default:
        return std::make_unique<StatisticCount>(plot, StatisticCount::CountSamples,
                                                QStringLiteral("Count"), 0);
    }
}

constexpr int sideBySideTags = 6;
constexpr int sideBySideRows = int(Statistic::sideBySideSamples) + 4000;

// A plot of one graph per tag of a dataset of sideBySideTags tags over sideBySideRows rows 10 ms
// apart, each graph with markers 0 and 1 between samples. Tag 1 has values that are not numbers,
// tag 2 no samples in every seventh row, tag 3 only NaN; the others noisy values around a large
// offset, where the order of a sum shows in its last bits.
struct ManyTagFixture
{
    ManyTagFixture()
        : dataSet(nullptr, 7, Types::TagProduceInfo("/data/many.csv", 1), &storageStatistics)
    {
        QVector<TagInfo> infos;
        for (int tag = 0; tag < sideBySideTags; ++tag)
            infos.append(TagInfo(quint32(tag), QStringLiteral("T%1").arg(tag)));
        dataSet.addTagInfo(infos);
        const float nan = std::numeric_limits<float>::quiet_NaN();
        QVector<TagData> rows;
        quint32 noise = 12345;
        for (int row = 0; row < sideBySideRows; ++row) {
            const quint64 time = 1000 + quint64(row) * 10;
            for (int tag = 0; tag < sideBySideTags; ++tag) {
                noise = noise * 1103515245u + 12345u;
                float value = 1.0e4f * float(tag + 1) + float(noise >> 16) / 977.0f;
                if (tag == 1 && row % 1013 == 5)
                    value = nan;
                if (tag == 2 && row % 7 == 3)
                    continue;
                if (tag == 3)
                    value = nan;
                rows.append(TagData(time, quint32(tag), value));
            }
        }
        dataSet.addTagData(rows);

        plot = makeStatisticPlot(project);
        SourceSelection sources;
        for (int tag = 0; tag < sideBySideTags; ++tag)
            sources.insert(UniqueSourceID(&dataSet, quint32(tag)));
        Plot::ErrorList errors;
        plot->plotSources(Types::PlotRequestKind::PlotOnMatchingAxes, sources, {}, {}, errors);
        for (const auto &group : plot->groups())
            for (const auto &entry : group.second->plottables())
                graphs.push_back(entry.second.get());
        // Between samples, 25 ms after the first and 15 ms before the last; seconds since the
        // epoch.
        const double last = (1000.0 + (sideBySideRows - 1) * 10.0) / 1000.0;
        for (Plottable *graph : graphs) {
            ok = addPointMarker(*graph, 0, 1.025) && ok;
            ok = addPointMarker(*graph, 1, last - 0.015) && ok;
        }
        ok = ok && int(graphs.size()) == sideBySideTags;
    }

    ProjectFixture project;
    TagStorageStatistics storageStatistics;
    DefaultTagDataSetImpl dataSet;
    std::unique_ptr<Plot> plot;
    std::vector<Plottable *> graphs;
    bool ok = true;
};

// The algorithm alone between markers 0 and 1 of the plottable, step by step.
StatisticValue runWithoutColumn(StatisticAlgorithm &algorithm, const UniquePlottableID &plottable)
{
    algorithm.setRange(plottable, 0, 1);
    for (int steps = 0; steps < 1000000; ++steps)
        if (const std::optional<StatisticValue> value = algorithm.calculateStep())
            return *value;
    return StatisticValue(StatisticValue::Pending, QStringLiteral("does not end"));
}

// Runs the column's timers by hand until no cell is pending or busy.
bool calculateSideBySideColumn(Statistic &column)
{
    for (int t = 0; t <= Statistic::quietTimeMs / Statistic::countdownTickMs; ++t)
        column.calculatePendingCountdownImpl();
    for (int slice = 0; slice < 10000; ++slice) {
        bool waiting = false;
        for (int row = 0; row < column.rowCount(); ++row) {
            const StatisticValue::Kind kind = column.value(row).kind;
            waiting = waiting || kind == StatisticValue::Pending || kind == StatisticValue::Busy;
        }
        if (!waiting)
            return true;
        column.calculatePendingImpl();
    }
    return false;
}

} // namespace

class TestStatisticSideBySide : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerStatisticMetaTypes(); }

    void cellsGetTheValuesOfTheAlgorithmAlone_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("average") << int(Type::Average);
        QTest::newRow("standard deviation") << int(Type::StdDev);
        QTest::newRow("minimum") << int(Type::Minimum);
        QTest::newRow("maximum at") << int(Type::MaximumAt);
        QTest::newRow("count of samples") << int(Type::CountSamples);
    }

    void cellsGetTheValuesOfTheAlgorithmAlone()
    {
        QFETCH(int, type);
        ManyTagFixture f;
        QVERIFY(f.ok);
        Statistic column(0, f.plot.get());
        column.setAlgorithm(makeSideBySideAlgorithm(f.plot.get(), Type(type)));
        QVERIFY(column.algorithm()->hasDataSteps());
        column.setStartMarker(0);
        column.setStopMarker(1);
        std::vector<UniquePlottableID> cells;
        for (Plottable *graph : f.graphs)
            cells.push_back(graph->uniqueId());
        column.insertRows(0, cells);
        QVERIFY(calculateSideBySideColumn(column));

        for (int row = 0; row < column.rowCount(); ++row) {
            const std::unique_ptr<StatisticAlgorithm> alone
                    = makeSideBySideAlgorithm(f.plot.get(), Type(type));
            const StatisticValue expected = runWithoutColumn(*alone, column.plottable(row));
            QCOMPARE(int(column.value(row).kind), int(expected.kind));
            QCOMPARE(column.value(row).text, expected.text);
            QCOMPARE(column.value(row).reason, expected.reason);
        }
        // The fixture's tags give values, NaN and no value at all.
        QCOMPARE(column.value(0).kind, StatisticValue::Value);
        if (Type(type) == Type::Average)
            QCOMPARE(column.value(1).text, QStringLiteral("nan"));
    }

    // The lines the cells draw are registered under the column's algorithm: they show while the
    // column holds its values and go when it withdraws its visualisations.
    void visualisationsBelongToTheColumn()
    {
        ManyTagFixture f;
        QVERIFY(f.ok);
        Statistic column(0, f.plot.get());
        column.setAlgorithm(makeSideBySideAlgorithm(f.plot.get(), Type::Average));
        column.algorithm()->setVisualizationsEnabled(true);
        column.setStartMarker(0);
        column.setStopMarker(1);
        std::vector<UniquePlottableID> cells;
        for (Plottable *graph : f.graphs)
            cells.push_back(graph->uniqueId());
        column.insertRows(0, cells);
        QVERIFY(calculateSideBySideColumn(column));

        for (Plottable *graph : f.graphs) {
            const PlottableStatisticItemManager *manager
                    = PlottableStatisticItemManager::find(*graph);
            QVERIFY(manager);
            const StatisticItemKey key{Type::Average, UniqueMarkerID{graph->uniqueId(), 0},
                                       UniqueMarkerID{graph->uniqueId(), 1}};
            QVERIFY2(!manager->items(key).empty(), qPrintable(graph->name()));
        }
        column.removeVisualizations();
        for (Plottable *graph : f.graphs)
            QCOMPARE(PlottableStatisticItemManager::find(*graph)->itemCount(), std::size_t(0));
    }
};

QTEST_MAIN(TestStatisticSideBySide)
#include "tst_statisticsidebyside.moc"
