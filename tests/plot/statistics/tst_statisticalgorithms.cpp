// The dispersion, moment, mean, median, mode, sample-interval, stability and gap statistics run
// on a graph between two markers, as a statistic column runs them, each checked against the
// value worked out here from the positions of the walk by its textbook definition. The settings
// they follow (population or sample, deviation lines, stability sensitivity, largest circle, gap
// threshold) are changed through the program's settings tree.

#include "dispersiondefinitions.h"
#include "statisticsfixture.h"

#include "plot/axes/axissource.h"
#include "plot/statistics/plottablecompoundstatisticitem.h"
#include "plot/statistics/plottablestatisticitemmanager.h"
#include "plot/statistics/plottablestatisticitemsampleinterval.h"
#include "plot/statistics/statisticaverageabsolutedeviation.h"
#include "plot/statistics/statisticaveragesamplerate.h"
#include "plot/statistics/statisticgeometricmean.h"
#include "plot/statistics/statisticharmonicmean.h"
#include "plot/statistics/statisticintervalstability.h"
#include "plot/statistics/statistickurtosis.h"
#include "plot/statistics/statisticmedian.h"
#include "plot/statistics/statisticmedianabsolutedeviation.h"
#include "plot/statistics/statisticmedianabsolutedeviationsamplerate.h"
#include "plot/statistics/statisticmediansamplerate.h"
#include "plot/statistics/statisticminmaxsamplerate.h"
#include "plot/statistics/statisticmode.h"
#include "plot/statistics/statisticmodesamplerate.h"
#include "plot/statistics/statisticsamplerateholes.h"
#include "plot/statistics/statisticskewness.h"
#include "plot/statistics/statistictypes.h"
#include "plot/statistics/statisticsquareddeviation.h"
#include "plot/statistics/statisticstandarddeviation.h"
#include "plot/types/nodeids.h"

#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

using namespace Zv::Plot;
using Type = Types::StatisticAlgorithmType;
namespace NodeIds = Zv::Plot::Types::NodeIds;

namespace {

// Fills in for a value a walk does not have: the result for a key outside the samples, the missing
// sample in the NaN rows, and the starting mode interval. NaN is not equal even to itself, so code
// that meets it has to ask std::isnan or std::isfinite.
const double walkNaN = std::numeric_limits<double>::quiet_NaN();
// Sample times far from the epoch, where seconds held as doubles no longer hit whole
// milliseconds exactly.
const quint64 epochMs = 1733000000000;

// One stop of a walk: the key x in seconds and the value y at that key. The graph's float values
// are widened to double here, so the definitions work in double precision from the same stored
// numbers.
struct WalkPosition
{
    double x;
    double y;
};

// The positions a walk between the keys a and b visits, by definition: the lower key, every
// sample strictly between, the upper key; sample values as stored, linear between samples.
std::vector<WalkPosition> walk(const std::vector<quint64> &times, const std::vector<float> &values,
                               double a, double b)
{
    // Markers may come in either order; everything after this works on the ordered pair, so
    // swapped markers give the same walk.
    const double lower = std::min(a, b);
    const double upper = std::max(a, b);
    // Finds the value at one key by scanning the samples. An exact hit is tried before the segment
    // that starts at the same sample, so a sample's stored value comes back untouched by
    // interpolation arithmetic.
    const auto at = [&](double x) {
        for (std::size_t i = 0; i < times.size(); ++i) {
            const double t = double(times[i]) / 1000.0;
            // Exact equality works because sample keys are made in one way throughout: whole
            // milliseconds as a double, divided by 1000.0. keyOf does the same, so a marker placed
            // on a sample matches to the last bit.
            if (t == x)
                return WalkPosition{x, double(values[i])};
            // The last sample begins no segment, so there is no next time to read.
            if (i + 1 < times.size()) {
                const double t1 = double(times[i + 1]) / 1000.0;
                // Straight line between the two neighbours. With samples 1.5 at 7 s and 12 at 8 s,
                // the key 7.25 gives 1.5 + 0.25 * 10.5 = 4.125.
                if (t < x && x < t1)
                    return WalkPosition{
                            x, values[i] + (x - t) * (values[i + 1] - values[i]) / (t1 - t)};
            }
        }
        // Reached for a key before the first or after the last sample: there is nothing to
        // interpolate between, so the position has no value.
        return WalkPosition{x, walkNaN};
    };
    // The lower key always opens the walk, whether or not a sample lies on it.
    std::vector<WalkPosition> positions{at(lower)};
    // Both comparisons are strict, since the end keys are added on their own; a sample lying on a
    // marker would otherwise be visited twice. Markers at 1.5 and 7.25 over samples at 1 to 8 s
    // visit 1.5, 2, 3, 4, 5, 6, 7 and 7.25.
    for (const quint64 t : times)
        if (lower < double(t) / 1000.0 && double(t) / 1000.0 < upper)
            positions.push_back(at(double(t) / 1000.0));
    // Two markers on one key make a walk of a single position, not the same position twice.
    if (upper != lower)
        positions.push_back(at(upper));
    return positions;
}

// Takes a copy, so sorting leaves the caller's order alone. An even count averages the two middle
// values: 2, 4, 4, 4, 5, 5, 7, 9 gives (4 + 5) / 2 = 4.5. The caller must pass at least one value
// and no NaN, because sorting needs a proper order.
double medianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// Sample i gets the key i + 1 seconds, so in the value tests a marker at 3.0 stands on the third
// sample. The first key is 1 s, not 0.
std::vector<quint64> secondsApart(std::size_t count)
{
    std::vector<quint64> times;
    for (std::size_t i = 0; i < count; ++i)
        times.push_back(quint64(i + 1) * 1000);
    return times;
}

// Runs the algorithm between markers 0 and 1 of the graph to its value, step by step.
StatisticValue run(StatisticAlgorithm &algorithm, const UniquePlottableID &graph)
{
    // The range has to be set before the first step. Calling it at the start of each run also lets
    // a test run the same statistic again after a setting changed.
    algorithm.setRange(graph, 0, 1);
    // Each step either returns nothing, meaning there is more to do, or the final value. The bound
    // keeps a calculation that never finishes from hanging the whole test program.
    for (int steps = 0; steps < 100000; ++steps)
        if (const std::optional<StatisticValue> value = algorithm.calculateStep())
            return *value;
    // Gives the caller a result that fails its comparison: the kind is not one the tests expect,
    // and the text tells what happened.
    return StatisticValue(StatisticValue::Pending, QStringLiteral("does not end"));
}

// Builds the statistic for a type with the title and flags it is tested with. A type that is not
// listed gives a null pointer, which the callers dereference without asking, so a type added to
// their data rows needs a case here too.
std::unique_ptr<StatisticAlgorithm> makeValueStatistic(Plot *plot, Type type)
{
    // Passed to the statistics that may draw on the plot. The deviation-line test depends on it
    // for StdDev, AvgAbsDev and MedianAbsDev, on which it switches visualizations on.
    const quint32 draws = StatisticAlgorithm::canVisualize;
    using SD = StatisticStandardDeviation;
    switch (type) {
    // Four types share one class and differ only in the quantity passed to it, which is why the
    // tests compare the type the finished object reports.
    case Type::StdDev:
        return std::make_unique<SD>(plot, SD::StandardDeviation, QStringLiteral("Std. Dev."), draws);
    case Type::Variance:
        return std::make_unique<SD>(plot, SD::Variance, QStringLiteral("Variance"), 0);
    case Type::CoeffVar:
        return std::make_unique<SD>(plot, SD::CoefficientOfVariation, QStringLiteral("Coeff. Var."), 0);
    case Type::Covariance:
        return std::make_unique<SD>(plot, SD::Covariance, QStringLiteral("Covariance"), 0);
    case Type::Skewness:
        return std::make_unique<StatisticSkewness>(plot, QStringLiteral("Skewness"), 0);
    case Type::Kurtosis:
        return std::make_unique<StatisticKurtosis>(plot, QStringLiteral("Kurtosis"), 0);
    case Type::GeomMean:
        return std::make_unique<StatisticGeometricMean>(plot, QStringLiteral("Geom. Mean (GM)"), draws);
    case Type::HarmMean:
        return std::make_unique<StatisticHarmonicMean>(plot, QStringLiteral("Harm. Mean (HM)"), draws);
    case Type::SquaredDev:
        return std::make_unique<StatisticSquaredDeviation>(plot, QStringLiteral("Squared. Dev."), 0);
    case Type::AvgAbsDev:
        return std::make_unique<StatisticAverageAbsoluteDeviation>(plot, QStringLiteral("Avg. Abs. Dev."), draws);
    case Type::Median:
        return std::make_unique<StatisticMedian>(plot, QStringLiteral("Median (M)"), draws);
    case Type::Mode:
        return std::make_unique<StatisticMode>(plot, QStringLiteral("Mode (Mo)"), draws);
    case Type::MedianAbsDev:
        return std::make_unique<StatisticMedianAbsoluteDeviation>(plot, QStringLiteral("Median Abs. Dev."), draws);
    default:
        return nullptr;
    }
}

// The expected outcome of a value statistic: a kind, and for a value the number (or, for the
// mode, the text).
struct Expected
{
    // Starts as a success, so the branches of expectedValue change the kind only where the
    // definition has no result.
    StatisticValue::Kind kind = StatisticValue::Value;
    double value = 0.0;
    // Filled in for the mode alone, because the mode is a shown text and not a computed number.
    QString text;
};

// Works out what a value statistic should give for the positions of a walk. The choice of
// population or sample matters only to dispersionDefinition; the definitions written out below are
// the same for both.
Expected expectedValue(Type type, bool sample, const std::vector<WalkPosition> &positions,
                       const AxisSource &vertical)
{
    std::vector<double> x, y;
    for (const WalkPosition &p : positions) {
        x.push_back(p.x);
        y.push_back(p.y);
    }
    Expected e;
    // A type that dispersionDefinition answers is finished here, kind and value together. The
    // types without an answer go on to the switch below.
    if (const std::optional<DispersionExpectation> d = dispersionDefinition(type, sample, x, y)) {
        e.kind = d->kind;
        e.value = double(d->value);
        return e;
    }
    const std::size_t count = positions.size();
    // Held as a double so that the divisions below are not integer divisions.
    const double n = double(count);
    double meanY = 0;
    for (const WalkPosition &p : positions)
        meanY += p.y / n;
    // Sum of the distances from the mean, which must be complete before this loop starts. For 2,
    // 4, 4, 4, 5, 5, 7, 9 the mean is 5 and the sum 3 + 1 + 1 + 1 + 0 + 0 + 2 + 4 = 12, an average
    // of 1.5.
    double absolute = 0;
    for (const WalkPosition &p : positions)
        absolute += std::fabs(p.y - meanY);
    // NaN > 0 is false, so one NaN position is enough to make this false, just like a zero or a
    // negative value.
    const bool allPositive = std::all_of(positions.begin(), positions.end(),
                                         [](const WalkPosition &p) { return p.y > 0; });
    switch (type) {
    case Type::GeomMean: {
        // The geometric mean as the exponential of the mean logarithm: 1, 2, 4 gives exp(3 ln 2 /
        // 3) = 2. The sum is formed before the sign check, but it is used only if every value is
        // positive, so the logarithm of a zero or negative value never reaches the result.
        double logs = 0;
        for (const WalkPosition &p : positions)
            logs += std::log(p.y);
        if (!allPositive)
            e.kind = StatisticValue::DataError;
        else
            e.value = std::exp(logs / n);
        break;
    }
    case Type::HarmMean: {
        // The count divided by the sum of reciprocals: 1, 2, 4 gives 3 / 1.75, about 1.714. As
        // with the geometric mean, the sum is read only if every value is positive, so 1 / 0 has
        // no effect.
        double reciprocals = 0;
        for (const WalkPosition &p : positions)
            reciprocals += 1 / p.y;
        if (!allPositive)
            e.kind = StatisticValue::DataError;
        else
            e.value = n / reciprocals;
        break;
    }
    case Type::AvgAbsDev:
        e.value = absolute / n;
        break;
    case Type::Median:
    case Type::MedianAbsDev: {
        // NaN has no place in an order: left out.
        std::vector<double> values;
        // The samples 4, 3, NaN, 2, 6, 3 leave 2, 3, 3, 4, 6 in order, with the median 3. The
        // distances from it are 0, 0, 1, 1, 3 in order, so the median absolute deviation is 1.
        for (const WalkPosition &p : positions)
            if (!std::isnan(p.y))
                values.push_back(p.y);
        // Must come before medianOf, which needs at least one value. A walk of nothing but NaN
        // ends here as an error.
        if (values.empty()) {
            e.kind = StatisticValue::Error;
            break;
        }
        e.value = medianOf(values);
        // The second pass reuses the first: e.value holds the median while the values are turned
        // into distances from it, and is overwritten only afterwards. For 2, 4, 4, 4, 5, 5, 7, 9
        // the median 4.5 gives six distances of 0.5 or 2.5 and more, whose middle pair is 0.5.
        if (type == Type::MedianAbsDev) {
            for (double &v : values)
                v = std::fabs(v - e.value);
            e.value = medianOf(values);
        }
        break;
    }
    case Type::Mode: {
        // Values count by the text the axis shows; the first text to reach the top count wins.
        AxisValueTextOptions format;
        format.axisFormat = true;
        std::map<QString, int> counts;
        // Starting at 1 means that a text must appear twice to count as a mode, and the strict
        // comparison below keeps a later tie from replacing it. For 1, 2, 2, 3, 3 the text of 2
        // reaches two first; that of 3 only draws level.
        int best = 1;
        for (const WalkPosition &p : positions) {
            const QString text = vertical.valueText(p.y, format);
            if (++counts[text] > best) {
                best = counts[text];
                e.text = text;
            }
        }
        // No text came up twice, as with 1, 2, 3 or with a single position, so there is no mode to
        // show.
        if (best < 2)
            e.kind = StatisticValue::Error;
        break;
    }
    default:
        e.kind = StatisticValue::Error;
    }
    return e;
}

// Shown with seven significant digits: equal to that precision.
bool sameNumber(const QString &text, double expected)
{
    // Text that is not a number fails through ok. The tolerance is relative above 1 and a flat
    // 1e-6 below it, so results near zero are not held to impossible precision. An expected
    // 2.138089935 shown as 2.13809 differs by about 7e-8, well within 2.1e-6.
    bool ok = false;
    const double shown = text.toDouble(&ok);
    return ok && std::fabs(shown - expected) <= 1e-6 * std::max(1.0, std::fabs(expected));
}

// Formats a number as the value axis writes it. It serves expected results that are infinite or
// NaN: a difference between two of those is itself NaN, so sameNumber could never accept them and
// the texts are compared instead.
QString valueText(const AxisSource &vertical, double value)
{
    AxisValueTextOptions format;
    format.axisFormat = true;
    return vertical.valueText(value, format);
}

// A plot of one graph over the given times and values, markers 0 and 1 at keys a and b.
struct MarkedGraph
{
    // Places marker 0 at a and marker 1 at b; b may lie below a, which is how the reversed rows
    // are made.
    MarkedGraph(const std::vector<quint64> &times, const std::vector<float> &values, double a,
                double b)
        : f(times, values)
    {
        // The outcome is stored because a QVERIFY in here would leave only the constructor, not
        // the test. Each test checks ok before it uses the graph. The short circuit keeps markers
        // from being added when there is no graph.
        ok = f.graph && f.addMarker(0, a) && f.addMarker(1, b);
    }

    // Counts what a statistic of this type has drawn between markers 0 and 1 of this graph. The
    // key names both markers, so the lookup is for that pair alone. A graph without a manager
    // counts as having no items.
    std::size_t items(Type type) const
    {
        const PlottableStatisticItemManager *manager = PlottableStatisticItemManager::find(*f.graph);
        if (!manager)
            return 0;
        const UniquePlottableID id = f.graph->uniqueId();
        return manager->items(StatisticItemKey{type, {id, 0}, {id, 1}}).size();
    }
    // Same lookup as items(), but hands out the item pointers so that a test can look inside them.
    // The tests only read through these pointers and never delete them.
    std::vector<PlottableStatisticItem *> itemList(Type type) const
    {
        const PlottableStatisticItemManager *manager = PlottableStatisticItemManager::find(*f.graph);
        const UniquePlottableID id = f.graph->uniqueId();
        return manager ? manager->items(StatisticItemKey{type, {id, 0}, {id, 1}})
                       : std::vector<PlottableStatisticItem *>();
    }

    StatisticsFixture f;
    bool ok = false;
};

// The sample intervals of a walk by definition: the differences of consecutive keys, taken
// between whole milliseconds on a time axis.
std::vector<double> intervalsOf(const std::vector<WalkPosition> &positions)
{
    // One interval fewer than there are positions, and none for a single position. Near these
    // times neighbouring doubles lie about 2.4e-7 s apart, far less than half a millisecond, so
    // rounding to milliseconds before subtracting recovers the true times and two equal intervals
    // become the very same double.
    std::vector<double> intervals;
    for (std::size_t i = 1; i < positions.size(); ++i)
        intervals.push_back((std::round(positions[i].x * 1000.0) - std::round(positions[i - 1].x * 1000.0))
                            / 1000.0);
    return intervals;
}

// Times in ms from the epoch offset: the first at 0, then one per interval.
std::vector<quint64> timesFromIntervals(const QList<int> &intervalsMs)
{
    // Gives one sample more than there are intervals: 10, 10, 15 puts samples at 0, 10, 20 and 35
    // ms after the first.
    std::vector<quint64> times{epochMs};
    for (const int ms : intervalsMs)
        times.push_back(times.back() + quint64(ms));
    return times;
}

// The count is of intervals, so the times built from the result hold count + 1 samples.
QList<int> tenMilliseconds(int count)
{
    QList<int> intervals;
    for (int i = 0; i < count; ++i)
        intervals.append(10);
    return intervals;
}

// Marker key for a sample, moved by offsetMs. The offset is added in whole milliseconds before the
// division, so the key is the same double that walk computes for a sample at that time; adding
// 0.003 to a finished key could miss it by a bit. The signed conversion lets a negative offset
// move the marker back.
double keyOf(const std::vector<quint64> &times, std::size_t index, int offsetMs = 0)
{
    return double(qint64(times[index]) + offsetMs) / 1000.0;
}

} // namespace

// Qt Test runs each private slot as a test and calls it once for every row of the slot with the
// same name plus _data. Except in the tests of a later change, an option is set before the
// statistic is created. Expected values come from walk and the helpers above or are written out by
// hand, never from another statistic of the program.
class TestStatisticAlgorithms : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test function, so the types are registered before a
    // plot or a signal spy exists.
    void initTestCase() { registerStatisticMetaTypes(); }

    void valuesFromTheDefinition_data()
    {
        // Rows must stream their values in the order of these columns. The type travels as an int,
        // and the test casts it back to the enum.
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("populationOrSample");
        QTest::addColumn<QList<double>>("samples");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("stop");
        const QList<double> textbook{2, 4, 4, 4, 5, 5, 7, 9};
        const QList<double> skewed{1, 2, 2, 3, 9, 4, 1.5, 12};
        const QList<double> constant{3, 3, 3, 3, 3};
        const QList<double> three{1, 2, 4};
        const QList<double> two{1, 5};
        const QList<double> withZero{4, 0, 2, 5};
        const QList<double> withNegative{4, 3, -1, 2, 6};
        // The NaN is the third sample, so it lies strictly between the markers at 1 and 6 and is a
        // position of the walk.
        const QList<double> withNaN{4, 3, walkNaN, 2, 6, 3};
        const QList<double> distinct{1, 2, 3};
        const QList<double> twoModes{1, 2, 2, 3, 3};
        // Separates the robust statistics from the others: the mean is 22, while the median stays
        // 3 and the median absolute deviation 1.
        const QList<double> outlier{1, 2, 3, 4, 100};
        const Type types[] = {Type::StdDev,     Type::Variance, Type::CoeffVar,   Type::Covariance,
                              Type::Skewness,   Type::Kurtosis, Type::GeomMean,   Type::HarmMean,
                              Type::SquaredDev, Type::AvgAbsDev, Type::Median,    Type::Mode,
                              Type::MedianAbsDev};
        for (const Type type : types) {
            const QString name = Types::statisticAlgorithmEnumName(type);
            // Puts the type's name in front so that the same case stays distinguishable between
            // types, and returns the row for its values to be streamed into.
            const auto row = [&](const QString &what) -> QTestData & {
                return QTest::newRow(qPrintable(name + QLatin1String(": ") + what));
            };
            // The option is matched without regard to letter case.
            for (const QString &choice : {QStringLiteral("Population"), QStringLiteral("sample"),
                                          QStringLiteral("SAMPLE")}) {
                row(QStringLiteral("2,4,4,4,5,5,7,9, %1").arg(choice))
                        << int(type) << choice << textbook << 1.0 << 8.0;
            }
            for (const QString &choice : {QStringLiteral("Population"), QStringLiteral("Sample")}) {
                const QString c = choice;
                row(QStringLiteral("skewed, %1").arg(c)) << int(type) << c << skewed << 1.0 << 8.0;
                // Both ends lie between samples, so the first and last values are interpolated:
                // 1.5 at key 1.5 and 4.125 at key 7.25.
                row(QStringLiteral("skewed, markers between samples, %1").arg(c))
                        << int(type) << c << skewed << 1.5 << 7.25;
                // Same keys as the row above in the other order; the expected value is the same
                // because walk orders them.
                row(QStringLiteral("skewed, reversed markers, %1").arg(c))
                        << int(type) << c << skewed << 7.25 << 1.5;
                row(QStringLiteral("constant, %1").arg(c)) << int(type) << c << constant << 1.0 << 5.0;
                row(QStringLiteral("three positions, %1").arg(c)) << int(type) << c << three << 1.0 << 3.0;
                row(QStringLiteral("two positions, %1").arg(c)) << int(type) << c << two << 1.0 << 2.0;
                // A walk of one position, where n - 1, the divisor of a sample variance, is 0.
                row(QStringLiteral("one position, %1").arg(c)) << int(type) << c << skewed << 3.0 << 3.0;
            }
            const QString p = QStringLiteral("Population");
            // The zero is a sample inside the walk, where a logarithm or a reciprocal has no
            // finite value; the geometric and harmonic means must answer with a data error.
            row(QStringLiteral("a zero inside")) << int(type) << p << withZero << 1.0 << 4.0;
            row(QStringLiteral("a negative value inside")) << int(type) << p << withNegative << 1.0 << 5.0;
            // Interpolated towards the negative value: the end position itself is negative.
            row(QStringLiteral("a negative end position")) << int(type) << p << withNegative << 1.0 << 2.9;
            row(QStringLiteral("every value distinct")) << int(type) << p << distinct << 1.0 << 3.0;
            row(QStringLiteral("two values twice")) << int(type) << p << twoModes << 1.0 << 5.0;
            row(QStringLiteral("one outlier")) << int(type) << p << outlier << 1.0 << 5.0;
            // These are the types whose treatment of NaN is spelled out in expectedValue: the
            // median and its deviation leave it out, the mode counts its text like any other, and
            // the two means report a data error.
            if (type == Type::Median || type == Type::Mode || type == Type::MedianAbsDev
                || type == Type::GeomMean || type == Type::HarmMean)
                row(QStringLiteral("a NaN inside")) << int(type) << p << withNaN << 1.0 << 6.0;
        }
    }

    void valuesFromTheDefinition()
    {
        QFETCH(int, type);
        QFETCH(QString, populationOrSample);
        QFETCH(QList<double>, samples);
        QFETCH(double, start);
        QFETCH(double, stop);
        // The graph is given floats, so the definition is worked out from the same floats; both
        // sides then start from identical numbers.
        std::vector<float> values;
        for (const double v : samples)
            values.push_back(float(v));
        const std::vector<quint64> times = secondsApart(values.size());
        MarkedGraph g(times, values, start, stop);
        QVERIFY(g.ok);
        // Set before the statistic is created, so that it starts out with this choice.
        QVERIFY(g.f.project.setOption(NodeIds::StatisticPopOrSample, populationOrSample));
        const auto algorithm = makeValueStatistic(g.f.plot.get(), Type(type));
        // Makes sure that the factory built the statistic the row asks for, before its result is
        // judged.
        QCOMPARE(int(algorithm->type()), type);

        const StatisticValue value = run(*algorithm, g.f.graph->uniqueId());
        const AxisSource &vertical = *g.f.graph->verticalSource();
        // Mirrors the matching rule under test: "sample" and "SAMPLE" both choose the sample form,
        // anything else the population.
        const bool sample = populationOrSample.compare(QLatin1String("sample"), Qt::CaseInsensitive) == 0;
        const Expected expected = expectedValue(Type(type), sample, walk(times, values, start, stop), vertical);
        // The kind is checked first, since the text can only be judged once it is known whether
        // there should be a value.
        QCOMPARE(int(value.kind), int(expected.kind));
        // Without a value the text must be empty. Otherwise the mode must match its text exactly,
        // an infinite or NaN result the axis's wording, and every other number only to the shown
        // precision.
        if (expected.kind != StatisticValue::Value)
            QCOMPARE(value.text, QString());
        else if (Type(type) == Type::Mode)
            QCOMPARE(value.text, expected.text);
        else if (!std::isfinite(expected.value))
            QCOMPARE(value.text, valueText(vertical, expected.value));
        else
            QVERIFY2(sameNumber(value.text, expected.value),
                     qPrintable(QStringLiteral("shown %1, expected %2").arg(value.text).arg(expected.value, 0, 'g', 12)));
    }

    // The textbook set read directly: mean 5, σ 2, s = √(32/7), variance 4, SS 32, AAD 1.5,
    // CV 0.4, median 4.5, mode 4, MAD 0.5.
    void textbookSet_data()
    {
        // The expected numbers here are written out by hand, so these rows check the statistics
        // without relying on walk or expectedValue.
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("populationOrSample");
        QTest::addColumn<double>("expected");
        const QString p = QStringLiteral("Population");
        const QString s = QStringLiteral("Sample");
        QTest::newRow("σ") << int(Type::StdDev) << p << 2.0;
        // The squared distances from the mean 5 add up to 9 + 1 + 1 + 1 + 0 + 0 + 4 + 16 = 32. The
        // population divides by 8, giving a variance of 4; the sample divides by 7.
        QTest::newRow("s") << int(Type::StdDev) << s << std::sqrt(32.0 / 7.0);
        QTest::newRow("σ²") << int(Type::Variance) << p << 4.0;
        QTest::newRow("s²") << int(Type::Variance) << s << 32.0 / 7.0;
        QTest::newRow("σ/µ") << int(Type::CoeffVar) << p << 0.4;
        QTest::newRow("SS") << int(Type::SquaredDev) << p << 32.0;
        QTest::newRow("AAD") << int(Type::AvgAbsDev) << p << 1.5;
        QTest::newRow("median") << int(Type::Median) << p << 4.5;
        QTest::newRow("mode") << int(Type::Mode) << p << 4.0;
        QTest::newRow("MAD") << int(Type::MedianAbsDev) << p << 0.5;
    }

    void textbookSet()
    {
        QFETCH(int, type);
        QFETCH(QString, populationOrSample);
        QFETCH(double, expected);
        const std::vector<float> values{2, 4, 4, 4, 5, 5, 7, 9};
        // Markers on the first and the last sample, so the walk consists of exactly these eight
        // values.
        MarkedGraph g(secondsApart(values.size()), values, 1.0, 8.0);
        QVERIFY(g.ok);
        QVERIFY(g.f.project.setOption(NodeIds::StatisticPopOrSample, populationOrSample));
        const auto algorithm = makeValueStatistic(g.f.plot.get(), Type(type));
        const StatisticValue value = run(*algorithm, g.f.graph->uniqueId());
        // Checked before the text, so that an error shows up as a wrong kind and not as an
        // unreadable number.
        QCOMPARE(value.kind, StatisticValue::Value);
        QVERIFY2(sameNumber(value.text, expected), qPrintable(value.text));
    }

    // Changing the setting later switches titles and divisors of a standard deviation at once,
    // and kurtosis and skewness through their inner standard deviation.
    void populationOrSampleFollowsTheSetting()
    {
        const std::vector<float> values{1, 2, 2, 3, 9, 4, 1.5, 12};
        const std::vector<quint64> times = secondsApart(values.size());
        MarkedGraph g(times, values, 1.0, 8.0);
        QVERIFY(g.ok);
        // Sets a known starting point, so that the change to "sample" further down really is a
        // change.
        QVERIFY(g.f.project.setOption(NodeIds::StatisticPopOrSample, QStringLiteral("Population")));
        const auto deviation = makeValueStatistic(g.f.plot.get(), Type::StdDev);
        const auto kurtosis = makeValueStatistic(g.f.plot.get(), Type::Kurtosis);
        const auto skewness = makeValueStatistic(g.f.plot.get(), Type::Skewness);
        QCOMPARE(deviation->title(), QStringLiteral("Std. Dev. P. (σ)"));
        QCOMPARE(kurtosis->title(), QStringLiteral("Kurtosis P."));
        // The spies are created after the first setOption, so they count only what the change
        // below causes.
        QSignalSpy deviationChanged(deviation.get(), &StatisticAlgorithm::configurationChanged);
        QSignalSpy kurtosisChanged(kurtosis.get(), &StatisticAlgorithm::configurationChanged);
        QSignalSpy skewnessChanged(skewness.get(), &StatisticAlgorithm::configurationChanged);

        QVERIFY(g.f.project.setOption(NodeIds::StatisticPopOrSample, QStringLiteral("sample")));
        QCOMPARE(deviation->title(), QStringLiteral("Std. Dev. S. (s)"));
        QCOMPARE(kurtosis->title(), QStringLiteral("Kurtosis S."));
        QCOMPARE(skewness->title(), QStringLiteral("Skewness S."));
        // Exactly one signal each. Kurtosis and skewness must pass on the change of their inner
        // deviation once, without announcing it a second time themselves.
        QCOMPARE(deviationChanged.count(), 1);
        QCOMPARE(kurtosisChanged.count(), 1);
        QCOMPARE(skewnessChanged.count(), 1);
        const std::vector<WalkPosition> positions = walk(times, values, 1.0, 8.0);
        const AxisSource &vertical = *g.f.graph->verticalSource();
        // The existing objects are run again instead of new ones, which shows that the divisor
        // switched along with the title. The definition is asked for the sample form throughout.
        for (const auto &[algorithm, type] : {std::pair{deviation.get(), Type::StdDev},
                                              std::pair{kurtosis.get(), Type::Kurtosis},
                                              std::pair{skewness.get(), Type::Skewness}}) {
            const StatisticValue value = run(*algorithm, g.f.graph->uniqueId());
            QVERIFY2(sameNumber(value.text, expectedValue(type, true, positions, vertical).value),
                     qPrintable(Types::statisticAlgorithmEnumName(type) + QLatin1Char(' ') + value.text));
        }

    }

    // The deviation lines of a standard deviation, an average and a median absolute deviation:
    // two per side by default, as many as the setting says after it changed.
    void deviationLinesFollowTheSetting_data()
    {
        // A row with 0 lines leaves the setting alone and expects the default.
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("lines");
        for (const Type type : {Type::StdDev, Type::AvgAbsDev, Type::MedianAbsDev}) {
            const QString name = Types::statisticAlgorithmEnumName(type);
            QTest::newRow(qPrintable(name + QLatin1String(": default"))) << int(type) << 0;
            QTest::newRow(qPrintable(name + QLatin1String(": three"))) << int(type) << 3;
            QTest::newRow(qPrintable(name + QLatin1String(": one"))) << int(type) << 1;
        }
    }

    void deviationLinesFollowTheSetting()
    {
        QFETCH(int, type);
        QFETCH(int, lines);
        const std::vector<float> values{2, 4, 4, 4, 5, 5, 7, 9};
        MarkedGraph g(secondsApart(values.size()), values, 1.0, 8.0);
        QVERIFY(g.ok);
        const auto algorithm = makeValueStatistic(g.f.plot.get(), Type(type));
        QSignalSpy changed(algorithm.get(), &StatisticAlgorithm::configurationChanged);
        // The statistic already exists when the option changes, so this covers the reaction to a
        // later change and not the value read at creation. One change must give one announcement.
        if (lines > 0) {
            QVERIFY(g.f.project.setOption(NodeIds::StatisticNumDeviationLines, lines));
            QCOMPARE(changed.count(), 1);
        }
        const int expectedLines = lines > 0 ? lines : 2;
        // Has to come before the run, because the lines are drawn as part of the calculation.
        algorithm->setVisualizationsEnabled(true);
        QCOMPARE(run(*algorithm, g.f.graph->uniqueId()).kind, StatisticValue::Value);
        const std::vector<PlottableStatisticItem *> items = g.itemList(Type(type));
        // All lines of one statistic sit in a single compound item, so the count of lines is found
        // in its children and not in the number of items.
        QCOMPARE(items.size(), std::size_t(1));
        const auto *compound = dynamic_cast<PlottableCompoundStatisticItem *>(items.front());
        QVERIFY(compound);
        // The setting counts lines per side of the centre: 3 makes 6 children, the default of 2
        // makes 4.
        QCOMPARE(compound->children().size(), std::size_t(2 * expectedLines));
    }

    // The sample-interval family on time keys: median, mode, extremes and their positions, and
    // the median absolute deviation of the intervals, against the intervals of the walk.
    void sampleIntervalsFromTheDefinition_data()
    {
        // The offsets are in milliseconds. The start offset counts from the first sample and the
        // stop offset from the last; with a negative start offset the two trade places.
        QTest::addColumn<int>("type");
        QTest::addColumn<QList<int>>("intervalsMs");
        QTest::addColumn<int>("startOffsetMs");
        QTest::addColumn<int>("stopOffsetMs");
        QList<int> regular;
        for (int i = 0; i < 20; ++i)
            regular.append(10);
        // Median 10 ms with a median absolute deviation of 0, since five of the eight intervals
        // are 10 ms. The shortest, 5 ms, begins 45 ms after the first sample.
        const QList<int> irregular{10, 10, 15, 10, 5, 10, 40, 10};
        // In order 9, 10, 12, 12, 14, 30: the median is 12 ms. The deviations 0, 0, 2, 2, 3, 18
        // have the median 2 ms.
        const QList<int> evenSpread{10, 12, 12, 14, 9, 30};
        // Both lengths occur three times. The count of 7 ms reaches three at the fifth interval,
        // that of 20 ms only at the sixth, so the mode is 7 ms. The first longest interval begins
        // at the first sample, the first shortest one 20 ms later.
        const QList<int> twoTies{20, 7, 20, 7, 7, 20};
        for (const Type type : {Type::MedianSampleRate, Type::ModeSampleRate,
                                Type::MinSampleRate, Type::MaxSampleRate,
                                Type::MinSampleRateAt, Type::MaxSampleRateAt,
                                Type::MedianAbsoluteDeviationSampleRate}) {
            const QString name = Types::statisticAlgorithmEnumName(type);
            const auto row = [&](const char *what) -> QTestData & {
                return QTest::newRow(qPrintable(name + QLatin1String(": ") + QLatin1String(what)));
            };
            row("regular 10 ms") << int(type) << regular << 0 << 0;
            row("irregular") << int(type) << irregular << 0 << 0;
            // The markers cut the outer intervals short: 3 ms in from the first sample leaves 7 of
            // 10 ms, and 4 ms before the last leaves 6 of 10 ms. These partial intervals count
            // like the others.
            row("irregular, markers between samples") << int(type) << irregular << 3 << -4;
            row("irregular, reversed markers") << int(type) << irregular << -4 << 3;
            row("even count, spread") << int(type) << evenSpread << 0 << 0;
            row("equal extremes and tied counts") << int(type) << twoTies << 0 << 0;
        }
    }

    void sampleIntervalsFromTheDefinition()
    {
        QFETCH(int, type);
        QFETCH(QList<int>, intervalsMs);
        QFETCH(int, startOffsetMs);
        QFETCH(int, stopOffsetMs);
        const std::vector<quint64> times = timesFromIntervals(intervalsMs);
        // All values are equal because only the keys matter to this family.
        const std::vector<float> values(times.size(), 1.0f);
        // Offsets move the markers into the data from the first and the last sample; a
        // negative start offset means the markers are swapped.
        const bool reversed = startOffsetMs < 0;
        const double lower = keyOf(times, 0, reversed ? stopOffsetMs : startOffsetMs);
        const double upper = keyOf(times, times.size() - 1, reversed ? startOffsetMs : stopOffsetMs);
        // Marker 0 gets the upper key in a reversed row, while the expected walk below is built
        // from the ordered pair.
        MarkedGraph g(times, values, reversed ? upper : lower, reversed ? lower : upper);
        QVERIFY(g.ok);
        Plot *plot = g.f.plot.get();
        std::unique_ptr<StatisticAlgorithm> algorithm;
        using MM = StatisticMinMaxSampleRate;
        switch (Type(type)) {
        case Type::MedianSampleRate:
            algorithm = std::make_unique<StatisticMedianSampleRate>(plot, QString(), 0);
            break;
        case Type::ModeSampleRate:
            algorithm = std::make_unique<StatisticModeSampleRate>(plot, QString(), 0);
            break;
        case Type::MinSampleRate:
            algorithm = std::make_unique<MM>(plot, MM::Minimum, MM::Interval, QString(), 0);
            break;
        case Type::MaxSampleRate:
            algorithm = std::make_unique<MM>(plot, MM::Maximum, MM::Interval, QString(), 0);
            break;
        case Type::MinSampleRateAt:
            algorithm = std::make_unique<MM>(plot, MM::Minimum, MM::Position, QString(), 0);
            break;
        case Type::MaxSampleRateAt:
            algorithm = std::make_unique<MM>(plot, MM::Maximum, MM::Position, QString(), 0);
            break;
        // The one remaining type of the data rows is the median absolute deviation; the type
        // comparison after the switch would expose any other type that ended up here.
        default:
            algorithm = std::make_unique<StatisticMedianAbsoluteDeviationSampleRate>(plot, QString(), 0);
            break;
        }
        QCOMPARE(int(algorithm->type()), type);
        const StatisticValue value = run(*algorithm, g.f.graph->uniqueId());
        QCOMPARE(value.kind, StatisticValue::Value);

        const std::vector<WalkPosition> positions = walk(times, values, lower, upper);
        const std::vector<double> intervals = intervalsOf(positions);
        const double median = medianOf(intervals);
        std::vector<double> deviations;
        for (const double i : intervals)
            deviations.push_back(std::fabs(i - median));
        // The first interval to reach the highest count (of two or more) is the mode.
        std::map<double, int> counts;
        // Stays NaN if no interval repeats, so a missing mode cannot be mistaken for a real
        // interval.
        double mode = walkNaN;
        int best = 1;
        // Counting by double as the map key works only because intervalsOf rounds to whole
        // milliseconds; equal intervals would otherwise differ in their last bits and land in
        // separate entries.
        for (const double i : intervals)
            if (++counts[i] > best) {
                best = counts[i];
                mode = i;
            }
        // The first of equal extremes, and the key of the sample that begins it.
        const auto minimum = std::min_element(intervals.begin(), intervals.end());
        const auto maximum = std::max_element(intervals.begin(), intervals.end());
        // Interval k runs from position k to position k + 1, so its index is also that of the
        // position where it begins.
        const auto beginning = [&](std::vector<double>::const_iterator at) {
            return positions[std::size_t(at - intervals.begin())].x;
        };

        // A time axis shows intervals in whole milliseconds.
        const auto milliseconds = [](double seconds) {
            return QStringLiteral("%1ms").arg(std::round(seconds * 1000.0));
        };
        // The position statistics are compared as text, so these options must match the ones they
        // format their key with.
        AxisValueTextOptions at;
        at.axisFormat = true;
        at.adaptToSpan = true;
        const AxisSource &horizontal = *g.f.graph->horizontalSource();
        switch (Type(type)) {
        case Type::MedianSampleRate: {
            // The cast holds because the switch above created this class for the same type. The
            // accessor gives the median in seconds, unrounded, while the text shows whole
            // milliseconds; both are checked.
            const auto *m = static_cast<StatisticMedianSampleRate *>(algorithm.get());
            QVERIFY(m->median().valid);
            QCOMPARE(m->median().value, median);
            QCOMPARE(value.text, milliseconds(median));
            break;
        }
        case Type::ModeSampleRate: {
            const auto *m = static_cast<StatisticModeSampleRate *>(algorithm.get());
            QVERIFY(m->mode().valid);
            QCOMPARE(m->mode().value, mode);
            QCOMPARE(value.text, milliseconds(mode));
            break;
        }
        case Type::MinSampleRate:
            QCOMPARE(value.text, milliseconds(*minimum));
            break;
        case Type::MaxSampleRate:
            QCOMPARE(value.text, milliseconds(*maximum));
            break;
        case Type::MinSampleRateAt:
            QCOMPARE(value.text, horizontal.valueText(beginning(minimum), at));
            break;
        case Type::MaxSampleRateAt:
            QCOMPARE(value.text, horizontal.valueText(beginning(maximum), at));
            break;
        default: {
            // This statistic works out the median on the way to its deviation, so the intermediate
            // results are checked along with the final one.
            const auto *m = static_cast<StatisticMedianAbsoluteDeviationSampleRate *>(algorithm.get());
            QVERIFY(m->median().valid && m->medianAbsoluteDeviation().valid);
            QCOMPARE(m->median().value, median);
            QCOMPARE(m->medianAbsoluteDeviation().value, medianOf(deviations));
            QCOMPARE(m->largestDeviation().value, *std::max_element(deviations.begin(), deviations.end()));
            QCOMPARE(value.text, milliseconds(medianOf(deviations)));
            break;
        }
        }
    }

    // Without intervals to go by, the sample-interval family answers "range_error", the
    // average sample interval included: markers on one position leave no interval, and the
    // average has none either without a sample between the markers (it divides by the samples
    // less one).
    void sampleIntervalsWithoutIntervals_data()
    {
        // Both offsets count from the first sample here, unlike in the test before.
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("startOffsetMs");
        QTest::addColumn<int>("stopOffsetMs");
        QTest::addColumn<int>("kind");
        const int rangeError = StatisticValue::RangeError;
        // The mode sample interval answers "no value" instead: it needs two equal intervals.
        for (const Type type : {Type::SampleRate, Type::MedianSampleRate,
                                Type::MinSampleRate, Type::MaxSampleRate,
                                Type::MedianAbsoluteDeviationSampleRate}) {
            const QString name = Types::statisticAlgorithmEnumName(type);
            // Samples every 10 ms; offsets from the first sample.
            QTest::newRow(qPrintable(name + QLatin1String(": both markers on a sample")))
                    << int(type) << 10 << 10 << rangeError;
            QTest::newRow(qPrintable(name + QLatin1String(": both markers between samples")))
                    << int(type) << 13 << 13 << rangeError;
        }
        // Samples lie at 10 and 20 ms, so nothing falls between 12 and 18 ms, although the walk
        // itself still has one interval from marker to marker.
        QTest::newRow("SampleRate: no sample between the markers")
                << int(Type::SampleRate) << 12 << 18 << rangeError;
        // Only the sample at 20 ms lies inside; one sample less one makes a divisor of 0.
        QTest::newRow("SampleRate: one sample between the markers")
                << int(Type::SampleRate) << 12 << 21 << rangeError;
        // The samples at 20 and 30 ms lie inside, which leaves a divisor of 1: the smallest case
        // that has an average.
        QTest::newRow("SampleRate: two samples between the markers")
                << int(Type::SampleRate) << 12 << 31 << int(StatisticValue::Value);
    }

    void sampleIntervalsWithoutIntervals()
    {
        QFETCH(int, type);
        QFETCH(int, startOffsetMs);
        QFETCH(int, stopOffsetMs);
        QFETCH(int, kind);
        // Seven samples from 0 to 60 ms, so every offset in the rows falls inside the data.
        const std::vector<quint64> times = timesFromIntervals(tenMilliseconds(6));
        const std::vector<float> values(times.size(), 1.0f);
        MarkedGraph g(times, values, keyOf(times, 0, startOffsetMs), keyOf(times, 0, stopOffsetMs));
        QVERIFY(g.ok);
        Plot *plot = g.f.plot.get();
        using MM = StatisticMinMaxSampleRate;
        std::unique_ptr<StatisticAlgorithm> algorithm;
        switch (Type(type)) {
        case Type::SampleRate:
            algorithm = std::make_unique<StatisticAverageSampleRate>(plot, QStringLiteral("Sample Δt Avg"), 0);
            break;
        case Type::MedianSampleRate:
            algorithm = std::make_unique<StatisticMedianSampleRate>(plot, QString(), 0);
            break;
        case Type::ModeSampleRate:
            algorithm = std::make_unique<StatisticModeSampleRate>(plot, QString(), 0);
            break;
        case Type::MinSampleRate:
            algorithm = std::make_unique<MM>(plot, MM::Minimum, MM::Interval, QString(), 0);
            break;
        case Type::MaxSampleRate:
            algorithm = std::make_unique<MM>(plot, MM::Maximum, MM::Interval, QString(), 0);
            break;
        default:
            algorithm = std::make_unique<StatisticMedianAbsoluteDeviationSampleRate>(plot, QString(), 0);
            break;
        }
        QCOMPARE(int(algorithm->type()), type);
        const StatisticValue value = run(*algorithm, g.f.graph->uniqueId());
        // Only the kind is compared; the number shown for the row with an average is not looked
        // at.
        QCOMPARE(int(value.kind), kind);
    }

    // Regular 10 ms samples far from the epoch: every interval is exactly 0.01 s, so the median
    // is 0.01, the deviation 0 and the mode finds one bin holding every interval.
    void regularTenMillisecondsAreExact()
    {
        const std::vector<quint64> times = timesFromIntervals(tenMilliseconds(500));
        const std::vector<float> values(times.size(), 2.0f);
        MarkedGraph g(times, values, keyOf(times, 0), keyOf(times, times.size() - 1));
        QVERIFY(g.ok);
        // Held as doubles, the seconds of these samples are not 10 ms apart to the last bit.
        bool inexact = false;
        // Proves the premise of the test: at least one difference of neighbouring keys is not
        // 0.01. Without that, plain subtraction would pass as well and the checks below would show
        // nothing about the rounding.
        for (std::size_t i = 1; i < times.size(); ++i)
            inexact = inexact || keyOf(times, i) - keyOf(times, i - 1) != 0.01;
        QVERIFY(inexact);

        StatisticMedianAbsoluteDeviationSampleRate deviation(g.f.plot.get(), QString(), 0);
        QCOMPARE(run(deviation, g.f.graph->uniqueId()).text, QStringLiteral("0ms"));
        // Read through the accessors because the text shows whole milliseconds and would hide a
        // small error.
        QCOMPARE(deviation.median().value, 0.01);
        // QCOMPARE allows doubles a small relative difference, but against 0 that leaves no room:
        // any leftover rounding error fails here.
        QCOMPARE(deviation.medianAbsoluteDeviation().value, 0.0);
        QCOMPARE(deviation.largestDeviation().value, 0.0);
        StatisticModeSampleRate mode(g.f.plot.get(), QString(), 0);
        QCOMPARE(run(mode, g.f.graph->uniqueId()).text, QStringLiteral("10ms"));
        QCOMPARE(mode.mode().value, 0.01);
        StatisticIntervalStability stability(g.f.plot.get(), QString(), 0);
        // Every deviation is 0, and 0 is not above any threshold of 0 or more, so nothing counts
        // as unstable or as a gap.
        QCOMPARE(run(stability, g.f.graph->uniqueId()).text, QStringLiteral("0"));
        StatisticSampleRateHoles gaps(g.f.plot.get(), QString(), 0);
        QCOMPARE(run(gaps, g.f.graph->uniqueId()).text, QStringLiteral("0"));
    }

    // The stability count for sensitivities N: intervals deviating from the median by more
    // than N × MAD, or (N − 1) ms when the MAD is below 1 ms. The intervals are whole
    // milliseconds, so an interval exactly at the threshold never counts, however its seconds
    // round far from the epoch.
    void stabilityFromTheDefinition_data()
    {
        QTest::addColumn<QList<int>>("intervalsMs");
        QTest::addColumn<int>("sensitivity");
        // Median 10 ms, MAD 2 ms; deviations of 2 ms equal the MAD itself.
        const QList<int> spread{10, 10, 10, 12, 12, 12, 5, 40, 10};
        // MAD 0: the threshold is (N - 1) ms.
        const QList<int> steady{10, 10, 10, 13, 10, 10, 10, 16, 10};
        // MAD 0 with 9 and 11 ms among the 10 ms: at N = 2 they lie on the 1 ms threshold.
        QList<int> steadyWithNeighbours;
        for (int i = 0; i < 12; ++i)
            steadyWithNeighbours << 10 << 10 << 9 << 10 << 11 << 10 << 10;
        // The only intervals beyond the neighbours, each 3 ms off. At N = 1 the threshold is 0 and
        // all 26 intervals that are not 10 ms count; at N = 2 just these two; at N = 5 the
        // threshold of 4 ms leaves none.
        steadyWithNeighbours << 13 << 10 << 7;
        // Median 10 ms, MAD exactly 1 ms: at N = 2 the 12 and 8 ms intervals lie on the 2 ms
        // threshold.
        QList<int> madOne;
        for (int i = 0; i < 10; ++i)
            madOne << 10 << 11 << 9 << 10 << 12 << 8 << 11 << 9 << 10;
        // These two are 3 and 4 ms off the median. N = 1 counts them along with the twenty
        // intervals of 8 and 12 ms, N = 2 only these two, N = 3 only the 6 ms one, and N = 5 none.
        madOne << 13 << 6;
        // An even count: median 10.5 ms, MAD 0.5 ms.
        const QList<int> halfMilliseconds{10, 11, 10, 11, 12, 9, 11, 10};
        // The values cover both ends of the rule. With a MAD below 1 ms, N = 1 gives a threshold
        // of 0, so every deviation counts, as all eight do around the median 10.5 ms. N = 20 is
        // beyond every deviation in these sets.
        for (const int n : {1, 2, 3, 5, 20}) {
            QTest::newRow(qPrintable(QStringLiteral("MAD 2 ms, N %1").arg(n))) << spread << n;
            QTest::newRow(qPrintable(QStringLiteral("MAD 0, N %1").arg(n))) << steady << n;
            QTest::newRow(qPrintable(QStringLiteral("MAD 0, 9 and 11 ms, N %1").arg(n)))
                    << steadyWithNeighbours << n;
            QTest::newRow(qPrintable(QStringLiteral("MAD 1 ms, N %1").arg(n))) << madOne << n;
            QTest::newRow(qPrintable(QStringLiteral("median 10.5 ms, N %1").arg(n)))
                    << halfMilliseconds << n;
        }
    }

    void stabilityFromTheDefinition()
    {
        QFETCH(QList<int>, intervalsMs);
        QFETCH(int, sensitivity);
        const std::vector<quint64> times = timesFromIntervals(intervalsMs);
        const std::vector<float> values(times.size(), 1.0f);
        const double a = keyOf(times, 0);
        const double b = keyOf(times, times.size() - 1);
        MarkedGraph g(times, values, a, b);
        QVERIFY(g.ok);
        // Set before the statistic is created; the two comparisons after it check that the number
        // was taken over and shows in the title.
        QVERIFY(g.f.project.setOption(NodeIds::SampleIntervalStabilitySensitivity, sensitivity));
        StatisticIntervalStability stability(g.f.plot.get(), QStringLiteral("Sample Δt Stability"), 0);
        QCOMPARE(stability.sensitivity(), quint32(sensitivity));
        QCOMPARE(stability.title(), QStringLiteral("Sample Δt Stability (%1)").arg(sensitivity));

        // In milliseconds: whole numbers, their median on the half and the median of the
        // deviations on the quarter millisecond, all exact.
        std::vector<double> intervals;
        for (const double seconds : intervalsOf(walk(times, values, a, b)))
            intervals.push_back(std::round(seconds * 1000.0));
        // The markers stand on the first and last sample, so the walk must give back the row's
        // intervals one for one.
        QCOMPARE(intervals.size(), std::size_t(intervalsMs.size()));
        const double median = medianOf(intervals);
        std::vector<double> deviations;
        for (const double i : intervals)
            deviations.push_back(std::fabs(i - median));
        const double mad = medianOf(deviations);
        // The two forms meet the data like this: a MAD of 2 ms at N = 3 gives 6 ms, so of the
        // deviations 5 and 30 ms only the 30 counts; a MAD of 0 at N = 3 gives 2 ms.
        const double threshold = mad < 1.0 ? sensitivity - 1.0 : sensitivity * mad;
        const auto expected = std::count_if(deviations.begin(), deviations.end(),
                                            [&](double d) { return d > threshold; });
        const StatisticValue value = run(stability, g.f.graph->uniqueId());
        QCOMPARE(value.kind, StatisticValue::Value);
        QCOMPARE(value.text, QString::number(expected));
    }

    // Circles of the strongly deviating intervals grow from 8 pixels at the first level above
    // the threshold to the largest size setting at the largest level; a changed setting makes
    // the next calculation draw with it.
    void stabilityCirclesFollowTheLargestSize()
    {
        // Median 10 ms and MAD 0, so the levels count whole milliseconds of deviation: 20 for
        // the 30 ms interval (the largest level), 2 for the 12 ms one (the first above the
        // threshold level 1 of N = 2).
        const std::vector<quint64> times = timesFromIntervals({10, 10, 10, 10, 30, 10, 10, 12, 10});
        const std::vector<float> values(times.size(), 1.0f);
        MarkedGraph g(times, values, keyOf(times, 0), keyOf(times, times.size() - 1));
        QVERIFY(g.ok);
        StatisticIntervalStability stability(g.f.plot.get(), QString(), StatisticAlgorithm::canVisualize);
        QCOMPARE(stability.largestCircleSize(), 40);
        // Must precede the run, as the circles are drawn while calculating.
        stability.setVisualizationsEnabled(true);
        // Collects the circle sizes drawn between the markers, skipping items of another class.
        // Sorting makes the comparison independent of the order in which the items were added.
        const auto sizes = [&] {
            std::vector<int> found;
            for (PlottableStatisticItem *item : g.itemList(Type::SampleRateStability))
                if (const auto *interval = dynamic_cast<PlottableStatisticItemSampleInterval *>(item))
                    found.push_back(interval->data().extra);
            std::sort(found.begin(), found.end());
            return found;
        };
        // The 30 and 12 ms intervals deviate by 20 and 2 ms, both above the threshold of 1 ms; the
        // others deviate by 0.
        QCOMPARE(run(stability, g.f.graph->uniqueId()).text, QStringLiteral("2"));
        QCOMPARE(sizes(), (std::vector<int>{8, 40}));

        QSignalSpy changed(&stability, &StatisticAlgorithm::configurationChanged);
        QVERIFY(g.f.project.setOption(NodeIds::StatisticDeviationCircleMaxSize, 100));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(stability.largestCircleSize(), 100);
        // Running the same object again must replace its circles: the list still holds two, and
        // only the larger one has grown. The smallest size does not follow the setting.
        QCOMPARE(run(stability, g.f.graph->uniqueId()).text, QStringLiteral("2"));
        QCOMPARE(sizes(), (std::vector<int>{8, 100}));

        // Without visualisations the count stays and nothing is drawn.
        MarkedGraph other(times, values, keyOf(times, 0), keyOf(times, times.size() - 1));
        QVERIFY(other.ok);
        // It could draw, as the flag says, but visualizations are never switched on for it. It
        // gets a graph of its own so that the circles drawn above are not counted.
        StatisticIntervalStability quiet(other.f.plot.get(), QString(), StatisticAlgorithm::canVisualize);
        QCOMPARE(run(quiet, other.f.graph->uniqueId()).text, QStringLiteral("2"));
        QCOMPARE(other.items(Type::SampleRateStability), std::size_t(0));
    }

    // Gaps for thresholds t: intervals longer than (1 + t) or shorter than (1 - t) times the
    // median; intervals equal to a limit are no gaps.
    void gapsFromTheDefinition_data()
    {
        QTest::addColumn<QList<int>>("intervalsMs");
        QTest::addColumn<double>("threshold");
        // The median is 10 ms. A threshold of 0.5 allows 5 to 15 ms, so 16, 4 and 25 are gaps
        // while 5 and 15 lie on the limits. 0.2 allows 8 to 12 ms and finds five; 0.9 and 1.0 find
        // only the 25 ms interval.
        const QList<int> mixed{10, 10, 16, 10, 4, 10, 25, 5, 10, 15};
        for (const double t : {0.5, 0.2, 1.0, 0.9})
            QTest::newRow(qPrintable(QStringLiteral("t %1").arg(t))) << mixed << t;
    }

    void gapsFromTheDefinition()
    {
        QFETCH(QList<int>, intervalsMs);
        QFETCH(double, threshold);
        const std::vector<quint64> times = timesFromIntervals(intervalsMs);
        const std::vector<float> values(times.size(), 1.0f);
        const double a = keyOf(times, 0);
        const double b = keyOf(times, times.size() - 1);
        MarkedGraph g(times, values, a, b);
        QVERIFY(g.ok);
        QVERIFY(g.f.project.setOption(NodeIds::SampleIntervalGapThreshold, threshold));
        StatisticSampleRateHoles gaps(g.f.plot.get(), QStringLiteral("Sample Δt Gaps"),
                                      StatisticAlgorithm::canVisualize);
        QCOMPARE(gaps.threshold(), threshold);
        QCOMPARE(gaps.title(), QStringLiteral("Sample Δt Gaps (%1)").arg(threshold, 0, 'f', 2));
        gaps.setVisualizationsEnabled(true);

        const std::vector<double> intervals = intervalsOf(walk(times, values, a, b));
        const double median = medianOf(intervals);
        // Limits relative to the median, not to the average, so a few long gaps do not widen what
        // is allowed.
        const double upper = median * (1 + threshold);
        const double lower = median * (1 - threshold);
        const auto expected = std::count_if(intervals.begin(), intervals.end(),
                                            [&](double i) { return i > upper || i < lower; });
        // Guards the row itself: with no gap expected, the comparison of drawn items below would
        // pass without anything being drawn.
        QVERIFY(expected > 0);
        const StatisticValue value = run(gaps, g.f.graph->uniqueId());
        QCOMPARE(value.kind, StatisticValue::Value);
        QCOMPARE(value.text, QString::number(expected));
        // Each gap is drawn as an item of its own, so the items must number the same as the count
        // shown.
        QCOMPARE(g.items(Type::SampleRateHoles), std::size_t(expected));
    }

    // A changed threshold renames the column and announces itself, so that it is recalculated.
    void gapThresholdChangeIsAnnounced()
    {
        const std::vector<quint64> times = timesFromIntervals({10, 10, 16, 10});
        // Four intervals make five samples, so index 4 is the last one.
        MarkedGraph g(times, std::vector<float>(times.size(), 1.0f), keyOf(times, 0), keyOf(times, 4));
        QVERIFY(g.ok);
        StatisticSampleRateHoles gaps(g.f.plot.get(), QStringLiteral("Gaps"), 0);
        // The title without any option set shows the default threshold, always with two decimals.
        QCOMPARE(gaps.title(), QStringLiteral("Gaps (0.50)"));
        QSignalSpy changed(&gaps, &StatisticAlgorithm::configurationChanged);
        QSignalSpy global(&gaps, &StatisticAlgorithm::globalConfigurationChanged);
        QVERIFY(g.f.project.setOption(NodeIds::SampleIntervalGapThreshold, 0.25));
        QCOMPARE(gaps.title(), QStringLiteral("Gaps (0.25)"));
        QCOMPARE(changed.count(), 1);
        // The change is announced by both signals, each exactly once.
        QCOMPARE(global.count(), 1);
        // With the median 10 ms and the threshold 0.25 the upper limit is 12.5 ms; only the 16 ms
        // interval exceeds it.
        QCOMPARE(run(gaps, g.f.graph->uniqueId()).text, QStringLiteral("1"));
    }
};

// Supplies main(), which creates the application object and runs the test class. The generated
// .moc file has to be included after it because the class with Q_OBJECT is defined in a source
// file, not a header.
QTEST_MAIN(TestStatisticAlgorithms)
#include "tst_statisticalgorithms.moc"
