// The numerical cores of the dispersion, moment, mean, sample-interval, stability and trend
// statistics (median and mode: tst_medianandmode), fed one value at a time as an algorithm's
// walk feeds them. Expected values are worked out from the textbook definitions, in long
// double (accumulatorreferences.h). The sums that the walks also feed in blocks must give the
// same bits either way.

#include "accumulatorreferences.h"

#include "plot/statistics/deviationsums.h"
#include "plot/statistics/intervalstabilitylevels.h"
#include "plot/statistics/linearfit.h"
#include "plot/statistics/medianaccumulator.h"
#include "plot/statistics/modecounter.h"
#include "plot/statistics/positivemeansum.h"
#include "plot/statistics/sampleinterval.h"
#include "plot/statistics/standardizedmomentsums.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <vector>

using namespace Zv::Plot;
using namespace AccumulatorReferences;

// Checks statistics accumulators against reference values. In most slots a first pass yields the
// mean, start() takes it with the count and the divisor or deviation, add() takes the data in a
// second pass, and the getters are read last. Qt Test runs a slot once for each row that its _data
// partner adds, so column names and types must agree between the two. The table behind
// sumsOfEveryKind() is the only state shared between slots; its order gives the row index that
// blocksGiveTheSameSums() fetches. The last slots cover key intervals, stability levels and
// circles, and the line fit built from the same deviation sums.
class tst_StatisticAccumulators : public QObject
{
    Q_OBJECT

private slots:
    void textbookDataSet();

    void deviationSums_data();
    void deviationSums();
    void covariance_data();
    void covariance();
    void largeOffsetKeepsTheNoise();
    void spreadWithinRoundingIsNone_data();
    void spreadWithinRoundingIsNone();

    void standardizedMoments_data();
    void standardizedMoments();
    void standardizedMomentChecks_data();
    void standardizedMomentChecks();

    void positiveMeans_data();
    void positiveMeans();

    void blocksGiveTheSameSums_data();
    void blocksGiveTheSameSums();

    void sampleIntervals_data();
    void sampleIntervals();
    void regularTimeIntervalsAreExact();

    void stabilityThresholdAndLevels_data();
    void stabilityThresholdAndLevels();
    void stabilityCircles_data();
    void stabilityCircles();

    void linearFitReproducesALine();
};

// The worked example of every statistics textbook: 2, 4, 4, 4, 5, 5, 7, 9.
void tst_StatisticAccumulators::textbookDataSet()
{
    // The sum is 40 over 8 values, so the mean is 5. The deviations -3, -1, -1, -1, 0, 0, 2, 4
    // have squares that add up to 32 and magnitudes that add up to 12.
    const Values values{2, 4, 4, 4, 5, 5, 7, 9};
    const double mean = walkMean(values);
    QCOMPARE(mean, 5.0);

    DeviationSums population;
    // The second argument is the divisor of the sums. With 8 the result is the population
    // variance, 32 / 8 = 4; with 1, as for the plain sums below, the undivided 32 comes back.
    population.start(values.size(), double(values.size()), mean);
    DeviationSums plain;
    plain.start(values.size(), 1.0, mean);
    double absolute = 0.0;
    ModeCounter mode;
    for (double v : values) {
        population.add(v);
        plain.add(v);
        absolute += std::fabs(v - mean) / double(values.size());
        mode.add(QString::number(v));
    }
    QCOMPARE(std::sqrt(population.sumOfSquaresY()), 2.0);
    QCOMPARE(plain.sumOfSquaresY(), 32.0);
    QCOMPARE(absolute, 1.5);
    // The coefficient of variation: the deviation 2 over the mean 5.
    QCOMPARE(std::sqrt(population.sumOfSquaresY()) / mean, 0.4);

    MedianAccumulator median;
    feedToMedian(median, values);
    QVERIFY(median.isDone());
    // With an even count the median lies halfway between the two middle values, here (4 + 5) / 2.
    QCOMPARE(median.medianValue(), 4.5);
    QCOMPARE(mode.bestText(), QStringLiteral("4"));
    QCOMPARE(mode.bestCount(), 3);

    // The median absolute deviation needs two rounds, because the deviations are taken from the
    // finished median. Around 4.5 they are 2.5, five times 0.5, 2.5 and 4.5, so the middle pair is
    // 0.5 and 0.5.
    Values absoluteDeviations;
    for (double v : values)
        absoluteDeviations.push_back(std::fabs(v - median.medianValue()));
    MedianAccumulator deviations;
    feedToMedian(deviations, absoluteDeviations);
    QCOMPARE(deviations.medianValue(), 0.5);
}

// Pairs each data set with both divisors, N and N - 1. The short rows cover the ends of the range:
// two values are the fewest with a usable sample divisor, 1, while a single value leaves 0.
void tst_StatisticAccumulators::deviationSums_data()
{
    QTest::addColumn<Values>("values");
    QTest::addColumn<bool>("sample");

    const Values textbook{2, 4, 4, 4, 5, 5, 7, 9};
    const Values mixed{-3.5, 12.25, 0, 7, -1e-3, 42};
    QTest::newRow("textbook, population") << textbook << false;
    QTest::newRow("textbook, sample") << textbook << true;
    QTest::newRow("signs and fractions, population") << mixed << false;
    QTest::newRow("signs and fractions, sample") << mixed << true;
    QTest::newRow("two values, sample") << Values{1, 2} << true;
    QTest::newRow("one value, population") << Values{7} << false;
    // A sample of one has the divisor 0: 0/0.
    QTest::newRow("one value, sample") << Values{7} << true;
    QTest::newRow("a NaN among the values") << Values{1, NaN, 3} << false;
}

void tst_StatisticAccumulators::deviationSums()
{
    QFETCH(Values, values);
    QFETCH(bool, sample);

    // The count is unsigned, so a row needs at least one value: for an empty sample n - 1 would
    // wrap round to the largest quint64 instead of going negative.
    const quint64 n = values.size();
    const double divisor = double(sample ? n - 1 : n);
    DeviationSums sums;
    sums.start(n, divisor, walkMean(values));
    for (double v : values)
        sums.add(v);

    // A zero divisor is answered here with NaN directly, so the reference is not asked to divide
    // by 0. The accumulator gets the same 0 and has to arrive at NaN by itself.
    const long double expected = divisor == 0 ? NaN : referenceCoMoment(values, values, divisor);
    QVERIFY2(nearlyRelative(sums.sumOfSquaresY(), expected, 1e-14),
             qPrintable(QString::number(sums.sumOfSquaresY(), 'g', 17)));
}

void tst_StatisticAccumulators::covariance_data()
{
    QTest::addColumn<Values>("keys");
    QTest::addColumn<Values>("values");
    QTest::addColumn<bool>("sample");

    QTest::newRow("rising, population") << Values{1, 2, 3, 4, 5} << Values{2, 4, 5, 4, 5} << false;
    QTest::newRow("rising, sample") << Values{1, 2, 3, 4, 5} << Values{2, 4, 5, 4, 5} << true;
    QTest::newRow("falling") << Values{0, 0.5, 2, 3} << Values{10, 8, 1, -4} << true;
    // Near 1.7e9 neighbouring doubles are about 2.4e-7 apart, so steps of 0.01 are stored with a
    // visible error. The reference works on the same stored keys, which keeps that error out of
    // the comparison.
    QTest::newRow("time keys") << Values{1.7e9, 1.7e9 + 0.01, 1.7e9 + 0.02, 1.7e9 + 0.04}
                               << Values{3, 1, 4, 1} << false;
}

void tst_StatisticAccumulators::covariance()
{
    QFETCH(Values, keys);
    QFETCH(Values, values);
    QFETCH(bool, sample);

    const quint64 n = values.size();
    const double divisor = double(sample ? n - 1 : n);
    DeviationSums sums;
    // The argument order differs between the calls: start() takes the mean of the values first and
    // the mean of the keys last, after the flag that turns on the key sums, while add() takes the
    // key before the value. Swapping the means would measure both deviations from the wrong
    // centre.
    sums.start(n, divisor, walkMean(values), true, walkMean(keys));
    for (std::size_t i = 0; i < n; ++i)
        sums.add(keys[i], values[i]);

    QVERIFY(nearlyRelative(sums.sumOfSquaresY(), referenceCoMoment(values, values, divisor), 1e-12));
    // The key sums get a wider tolerance than the value sums. A mean key near 1.7e9 can only be
    // held to about 1e-7, while the deviations from it are of the order of 0.01.
    QVERIFY(nearlyRelative(sums.sumOfSquaresX(), referenceCoMoment(keys, keys, divisor), 1e-9));
    QVERIFY(nearlyRelative(sums.sumOfCrossProducts(), referenceCoMoment(keys, values, divisor), 1e-9));
}

// 1e9 plus noise of a thousandth: neither the mean of the walk nor a mean that lost a few more
// digits in its first pass may swallow the noise.
void tst_StatisticAccumulators::largeOffsetKeepsTheNoise()
{
    const double offset = 1e9;
    const std::size_t n = 1000000;
    // A fixed seed makes the engine deliver the same numbers on each run, so a failure can be
    // repeated with the same library.
    std::mt19937_64 random(7);
    std::normal_distribution<double> noise(0.0, 1e-3);
    Values values(n);
    for (double &v : values)
        v = offset + noise(random);

    // The noise as stored: y - 1e9 is exact for y near 1e9.
    Values deviations(n);
    std::transform(values.begin(), values.end(), deviations.begin(),
                   [offset](double v) { return v - offset; });
    // Shifting all values by a constant leaves the spread as it is, so the reference can use the
    // small deviations and never handles the large offset. It starts from the stored values, since
    // the noise was already rounded to steps of about 1.2e-7 when 1e9 was added.
    const long double expected = std::sqrt(referenceCoMoment(deviations, deviations, n));

    // Squares taken about a mean that is off by e are too large by e * e on average. For e = 1e-5
    // that is 1e-10 on a variance of 1e-6, which would shift sigma by about 5e-5 of itself, fifty
    // times the tolerance below. The wrong means therefore pass only if the sums make up for the
    // error of the mean.
    for (const double mean : {walkMean(values), offset + 1e-5, offset - 2e-5}) {
        DeviationSums sums;
        sums.start(n, double(n), mean);
        for (double v : values)
            sums.add(v);
        const double sigma = std::sqrt(sums.sumOfSquaresY());
        QVERIFY2(std::fabs(sigma - double(expected)) <= 1e-6 * double(expected),
                 qPrintable(QStringLiteral("mean %1: %2 against %3")
                                    .arg(mean, 0, 'f', 9)
                                    .arg(sigma, 0, 'g', 17)
                                    .arg(double(expected), 0, 'g', 17)));
    }
}

void tst_StatisticAccumulators::standardizedMoments_data()
{
    QTest::addColumn<Values>("values");
    QTest::addColumn<int>("moment");
    QTest::addColumn<bool>("sample");

    const Values textbook{2, 4, 4, 4, 5, 5, 7, 9};
    const Values skewed{1, 1, 2, 2, 3, 10, 30};
    // The enum values travel through the table as int and are turned back in the test, so the enum
    // type itself need not be a column type.
    const auto skewness = int(StandardizedMomentSums::Moment::Skewness);
    const auto kurtosis = int(StandardizedMomentSums::Moment::Kurtosis);
    QTest::newRow("textbook skewness, population") << textbook << skewness << false;
    QTest::newRow("textbook skewness, sample") << textbook << skewness << true;
    QTest::newRow("textbook kurtosis, population") << textbook << kurtosis << false;
    QTest::newRow("textbook kurtosis, sample") << textbook << kurtosis << true;
    QTest::newRow("long tail skewness, sample") << skewed << skewness << true;
    QTest::newRow("long tail kurtosis, sample") << skewed << kurtosis << true;
    QTest::newRow("long tail kurtosis, population") << skewed << kurtosis << false;
}

void tst_StatisticAccumulators::standardizedMoments()
{
    QFETCH(Values, values);
    QFETCH(int, moment);
    QFETCH(bool, sample);

    const long double n = values.size();
    const long double mean = referenceMean(values);
    // The deviation comes from the inner standard deviation of the same form.
    const long double s = std::sqrt(referenceCoMoment(values, values, sample ? n - 1 : n));
    // These are means of powers, already divided by N. The textbook values give m2 = 4, m3 = 42 /
    // 8 = 5.25 and m4 = 356 / 8 = 44.5, hence a population skewness of 5.25 / 8 = 0.65625 and an
    // excess kurtosis of 44.5 / 16 - 3 = -0.21875.
    long double m2 = 0, m3 = 0, m4 = 0;
    for (double v : values) {
        const long double d = v - mean;
        m2 += d * d / n;
        m3 += d * d * d / n;
        m4 += d * d * d * d / n;
    }
    long double expected;
    const auto kind = StandardizedMomentSums::Moment(moment);
    if (kind == StandardizedMomentSums::Moment::Skewness) {
        // Population: m3 / sigma^3; sample: the adjusted Fisher-Pearson coefficient.
        expected = sample ? n * n / ((n - 1) * (n - 2)) * m3 / (s * s * s) : m3 / std::pow(m2, 1.5L);
    } else {
        // The extra factor n turns the mean m4 back into a sum. For the textbook values the first
        // term is 576 / 210 * 44.5 / 20.898, about 5.84, and the second is 3 * 49 / 30 = 4.9, so
        // the sample excess kurtosis is about 0.94.
        expected = sample ? n * n * (n + 1) / ((n - 1) * (n - 2) * (n - 3)) * m4 / (s * s * s * s)
                                    - 3 * (n - 1) * (n - 1) / ((n - 2) * (n - 3))
                          : m4 / (m2 * m2) - 3;
    }

    StandardizedMomentSums sums;
    sums.start(kind, sample, values.size(), double(mean), double(s));
    // The check needs only what start() was given, the count and the deviation, so it can be asked
    // before the first value is added.
    QCOMPARE(sums.check(), StandardizedMomentSums::Check::Ok);
    for (double v : values)
        sums.add(v);
    QVERIFY2(nearlyRelative(sums.result(), expected, 1e-12),
             qPrintable(QStringLiteral("%1 against %2").arg(sums.result(), 0, 'g', 17).arg(double(expected), 0, 'g', 17)));
}

// Equal values have no spread, however inexact the mean of the first pass: the sums of squares
// and the covariance are exactly 0 (NaN for a sample of one), never slightly negative, and a
// spread below the rounding of the values (Resolution of the largest) counts as none. A real
// spread just above that stays. The moment sums over a deviation of 0 give no value.
void tst_StatisticAccumulators::spreadWithinRoundingIsNone_data()
{
    QTest::addColumn<Values>("values");
    QTest::addColumn<bool>("sample");
    QTest::addColumn<double>("meanSquare"); // expected sum of squares / N; NaN for 0/0
    // Round brackets pick the constructor for a count and a value; braces would be read as a list
    // of two elements.
    const auto repeated = [](double value, int count) { return Values(std::size_t(count), value); };
    const double one = 1.0;
    const double nextToOne = std::nextafter(one, 2.0);
    const double apart = 1.0 + 1e-12;
    // The difference as stored, not 1e-12: near 1 doubles are 2.2e-16 apart, so 1 + 1e-12 lands
    // 4504 steps above 1 and d is about 1.00009e-12. Its square differs from 1e-24 by nearly 2e-4,
    // far more than the tolerance of the test.
    const double d = apart - one;
    for (const bool sample : {false, true}) {
        const QString kind = sample ? QStringLiteral("sample") : QStringLiteral("population");
        const auto row = [&](const char *what) -> QTestData & {
            return QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(what), kind)));
        };
        // The only row that expects NaN: one value with the divisor 1 - 1 = 0. As a population the
        // same value has the divisor 1 and a spread of 0.
        row("one 3.7") << repeated(3.7, 1) << sample << (sample ? NaN : 0.0);
        row("two 3.7") << repeated(3.7, 2) << sample << 0.0;
        row("three 3.7") << repeated(3.7, 3) << sample << 0.0;
        row("10000 times 3.7") << repeated(3.7, 10000) << sample << 0.0;
        row("10000 times 0.1") << repeated(0.1, 10000) << sample << 0.0;
        row("10000 times 1e9 + 0.1") << repeated(1e9 + 0.1, 10000) << sample << 0.0;
        row("10000 times 1e-30") << repeated(1.1e-30, 10000) << sample << 0.0;
        row("10000 times -7.3e12") << repeated(-7.3e12, 10000) << sample << 0.0;
        // The smallest possible difference at 1. The two values are not equal, yet the spread has
        // to come out as exactly 0.
        row("1 and the next double") << Values{one, nextToOne} << sample << 0.0;
        // The mean lies halfway, so both values are d / 2 away from it and the mean of the squares
        // is d * d / 4.
        row("1 and 1 + 1e-12") << Values{one, apart} << sample << d * d / 4.0;
    }
}

void tst_StatisticAccumulators::spreadWithinRoundingIsNone()
{
    QFETCH(Values, values);
    QFETCH(bool, sample);
    QFETCH(double, meanSquare);
    const double n = double(values.size());
    const double divisor = sample ? n - 1 : n;
    // The keys 0, 1, 2 and so on have a real spread as soon as there are two of them. A covariance
    // of 0 must then come from the values having no spread, not from constant keys.
    Values keys;
    for (std::size_t i = 0; i < values.size(); ++i)
        keys.push_back(double(i));
    // The mean as the walk finds it, rounding and all.
    const double mean = walkMean(values);
    DeviationSums sums;
    sums.start(values.size(), divisor, mean, true, walkMean(keys));
    // The whole set goes in as a single block, keys first. That the block form agrees with single
    // values is the matter of blocksGiveTheSameSums().
    sums.add(keys.data(), values.data(), quint32(values.size()));
    const double squares = sums.sumOfSquaresY();
    if (std::isnan(meanSquare)) {
        QVERIFY(std::isnan(squares));
        return;
    }
    // The expected mean square over N, as the sum over D.
    const double expected = meanSquare * n / divisor;
    if (meanSquare == 0.0) {
        // QCOMPARE of doubles is approximate in proportion to their size, so against 0 it accepts
        // nothing but 0. It takes -0.0 for 0.0, however, which is why the sign is looked at
        // separately.
        QCOMPARE(squares, 0.0);
        QVERIFY(!std::signbit(squares));
        QCOMPARE(sums.sumOfCrossProducts(), 0.0);
    } else {
        QVERIFY2(nearlyRelative(squares, expected, 1e-6),
                 qPrintable(QStringLiteral("%1, expected %2").arg(squares).arg(expected)));
    }

    // The moments over that deviation.
    StandardizedMomentSums kurtosis;
    // The population form is used for the sample rows too. It has no lower limit on the count and
    // accepts a deviation of 0, so the single value and the constant rows get through to a result
    // that can be examined.
    kurtosis.start(StandardizedMomentSums::Moment::Kurtosis, false, values.size(), mean,
                   std::sqrt(squares));
    kurtosis.add(values.data(), quint32(values.size()));
    if (meanSquare == 0.0) {
        QVERIFY(std::isnan(kurtosis.result()));
        StandardizedMomentSums skewness;
        // Unlike the kurtosis above, a skewness over a deviation of 0 is turned down by check(),
        // so no values are added.
        skewness.start(StandardizedMomentSums::Moment::Skewness, false, values.size(), mean, 0.0);
        QCOMPARE(skewness.check(), StandardizedMomentSums::Check::Error);
    } else if (!sample) {
        // Two values: z = -1 and 1 about the exact mean, so the excess kurtosis is 1 - 3.
        QVERIFY2(nearlyRelative(kurtosis.result(), -2.0L, 1e-6), qPrintable(QString::number(kurtosis.result())));
    }
}

// The count limits follow from the factors of the sample formulas: the kurtosis divides by (n - 2)
// * (n - 3), which is 0 at 3, and the skewness by (n - 1) * (n - 2), which is 0 at 2. One value
// more is enough in both cases. A constant population is accepted for the kurtosis but is an error
// for the skewness.
void tst_StatisticAccumulators::standardizedMomentChecks_data()
{
    QTest::addColumn<int>("moment");
    QTest::addColumn<bool>("sample");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("deviation");
    QTest::addColumn<int>("check");

    const auto skewness = int(StandardizedMomentSums::Moment::Skewness);
    const auto kurtosis = int(StandardizedMomentSums::Moment::Kurtosis);
    const auto ok = int(StandardizedMomentSums::Check::Ok);
    const auto range = int(StandardizedMomentSums::Check::RangeError);
    const auto error = int(StandardizedMomentSums::Check::Error);
    QTest::newRow("sample kurtosis of 3") << kurtosis << true << 3 << 1.0 << range;
    QTest::newRow("sample kurtosis of 4") << kurtosis << true << 4 << 1.0 << ok;
    QTest::newRow("sample kurtosis, constant") << kurtosis << true << 10 << 0.0 << error;
    QTest::newRow("population kurtosis, constant") << kurtosis << false << 10 << 0.0 << ok;
    QTest::newRow("sample skewness of 2") << skewness << true << 2 << 1.0 << range;
    QTest::newRow("sample skewness of 3") << skewness << true << 3 << 1.0 << ok;
    QTest::newRow("population skewness, constant") << skewness << false << 10 << 0.0 << error;
    QTest::newRow("population skewness of 1") << skewness << false << 1 << 1.0 << ok;
}

void tst_StatisticAccumulators::standardizedMomentChecks()
{
    QFETCH(int, moment);
    QFETCH(bool, sample);
    QFETCH(int, count);
    QFETCH(double, deviation);
    QFETCH(int, check);

    StandardizedMomentSums sums;
    sums.start(StandardizedMomentSums::Moment(moment), sample, quint64(count), 5.0, deviation);
    QCOMPARE(int(sums.check()), check);
    // Only the constant population kurtosis gets here. Every value equals the mean, so each term
    // is 0 / 0; the calculation is allowed to run, but its result has to be NaN.
    if (deviation == 0.0 && check == int(StandardizedMomentSums::Check::Ok)) {
        for (int i = 0; i < count; ++i)
            sums.add(5.0);
        QVERIFY(std::isnan(sums.result()));
    }
}

void tst_StatisticAccumulators::positiveMeans_data()
{
    QTest::addColumn<Values>("values");
    QTest::addColumn<bool>("allPositive");

    QTest::newRow("growth rates") << Values{1.05, 1.10, 0.95, 1.20} << true;
    // Equal distances at speeds of 60 and 40 average to the harmonic mean, 2 / (1/60 + 1/40) = 48;
    // the geometric mean is a little higher, the root of 2400, about 48.99.
    QTest::newRow("speeds") << Values{60, 40} << true;
    QTest::newRow("wide span") << Values{1e-200, 1e200, 3} << true;
    QTest::newRow("one value") << Values{4} << true;
    // A zero has no logarithm and no reciprocal, a negative value has no real logarithm, and NaN
    // is not above 0. Both means have to refuse all three.
    QTest::newRow("a zero") << Values{1, 0, 2} << false;
    QTest::newRow("a negative") << Values{1, 2, -2} << false;
    QTest::newRow("a NaN") << Values{1, NaN} << false;
}

void tst_StatisticAccumulators::positiveMeans()
{
    QFETCH(Values, values);
    QFETCH(bool, allPositive);

    PositiveMeanSum geometric;
    PositiveMeanSum harmonic;
    geometric.start(PositiveMeanSum::Mean::Geometric, values.size());
    harmonic.start(PositiveMeanSum::Mean::Harmonic, values.size());
    bool accepted = true;
    for (double v : values) {
        const bool g = geometric.add(v);
        // Both kinds must accept or refuse the same values, even though a harmonic mean could be
        // calculated from negative ones.
        QCOMPARE(harmonic.add(v), g);
        // A refusal sticks: later values that are accepted do not bring the flag back to true.
        accepted = accepted && g;
    }
    QCOMPARE(accepted, allPositive);
    if (!allPositive)
        return;

    long double logSum = 0, reciprocalSum = 0;
    for (double v : values) {
        // The cast selects the long double logarithm; with a plain double the result would be
        // rounded before it is added.
        logSum += std::log(static_cast<long double>(v));
        reciprocalSum += 1.0L / v;
    }
    // An absolute error in the mean of the logarithms becomes a relative error of the result. In
    // the wide span row terms of about -460.5 and 460.5 cancel, so their rounding weighs more than
    // in the sum of reciprocals, and the tolerance is ten times as wide.
    QVERIFY(nearlyRelative(geometric.result(), std::exp(logSum / values.size()), 1e-13));
    QVERIFY(nearlyRelative(harmonic.result(), values.size() / reciprocalSum, 1e-14));
}

namespace {

// The sums of one accumulator kind after adding the values one at a time, or in blocks.
struct SumsOfAKind
{
    // Points to a string literal, so it needs no owner and stays valid for the life of the table.
    const char *name;
    std::function<std::vector<double>(const Values &keys, const Values &values)> single;
    std::function<std::vector<double>(const Values &keys, const Values &values,
                                      const std::vector<std::size_t> &blocks)>
            blocked;
};

const std::vector<SumsOfAKind> &sumsOfEveryKind()
{
    // Built on first use and kept for the whole run. The order of the entries must not change in
    // between, because the data rows store only an index into this list.
    static const std::vector<SumsOfAKind> kinds = [] {
        std::vector<SumsOfAKind> all;
        // Walks the values block by block; add(first, count) adds one block.
        const auto inBlocks = [](const Values &values, const std::vector<std::size_t> &blocks,
                                 const std::function<void(std::size_t, quint32)> &add) {
            std::size_t first = 0;
            for (std::size_t block : blocks) {
                // The last block is cut to what is left, so a list of blocks that is too long
                // cannot read past the end. One that is too short is caught by the comparison
                // after the loop.
                const std::size_t count = std::min(block, values.size() - first);
                add(first, quint32(count));
                first += count;
            }
            // Inside a lambda a failed QCOMPARE records the failure and leaves only the lambda.
            // The caller carries on and still returns its sums.
            QCOMPARE(first, values.size());
        };
        // The stored functions keep inBlocks by value, since they outlive the lambda that builds
        // the table; a reference to it would dangle. The inner callbacks may capture by reference
        // because they are finished before inBlocks returns.
        all.push_back({"deviations of y",
                       [](const Values &, const Values &y) {
                           DeviationSums sums;
                           sums.start(y.size(), double(y.size() - 1), walkMean(y));
                           for (double v : y)
                               sums.add(v);
                           return std::vector<double>{sums.sumOfSquaresY()};
                       },
                       [inBlocks](const Values &, const Values &y,
                                  const std::vector<std::size_t> &blocks) {
                           DeviationSums sums;
                           sums.start(y.size(), double(y.size() - 1), walkMean(y));
                           inBlocks(y, blocks, [&](std::size_t first, quint32 count) {
                               sums.add(y.data() + first, count);
                           });
                           return std::vector<double>{sums.sumOfSquaresY()};
                       }});
        all.push_back({"deviations of x and y",
                       [](const Values &x, const Values &y) {
                           DeviationSums sums;
                           sums.start(y.size(), double(y.size()), walkMean(y), true, walkMean(x));
                           for (std::size_t i = 0; i < y.size(); ++i)
                               sums.add(x[i], y[i]);
                           return std::vector<double>{sums.sumOfSquaresY(), sums.sumOfSquaresX(),
                                                      sums.sumOfCrossProducts()};
                       },
                       [inBlocks](const Values &x, const Values &y,
                                  const std::vector<std::size_t> &blocks) {
                           DeviationSums sums;
                           sums.start(y.size(), double(y.size()), walkMean(y), true, walkMean(x));
                           inBlocks(y, blocks, [&](std::size_t first, quint32 count) {
                               sums.add(x.data() + first, y.data() + first, count);
                           });
                           return std::vector<double>{sums.sumOfSquaresY(), sums.sumOfSquaresX(),
                                                      sums.sumOfCrossProducts()};
                       }});
        for (const auto moment : {StandardizedMomentSums::Moment::Skewness,
                                  StandardizedMomentSums::Moment::Kurtosis}) {
            for (const bool sample : {false, true}) {
                const auto start = [moment, sample](StandardizedMomentSums &sums, const Values &y) {
                    // The deviation is a fixed 0.7 and not that of the data. Both ways use the
                    // same number and are compared only with each other, so it only has to be
                    // nonzero.
                    sums.start(moment, sample, y.size(), walkMean(y), 0.7);
                };
                // The functions in this entry copy start for the same reason as inBlocks: it goes
                // out of scope at the end of each turn of the loop.
                all.push_back(
                        {moment == StandardizedMomentSums::Moment::Skewness
                                 ? (sample ? "skewness, sample" : "skewness, population")
                                 : (sample ? "kurtosis, sample" : "kurtosis, population"),
                         [start](const Values &, const Values &y) {
                             StandardizedMomentSums sums;
                             start(sums, y);
                             for (double v : y)
                                 sums.add(v);
                             return std::vector<double>{sums.result()};
                         },
                         [start, inBlocks](const Values &, const Values &y,
                                           const std::vector<std::size_t> &blocks) {
                             StandardizedMomentSums sums;
                             start(sums, y);
                             inBlocks(y, blocks, [&](std::size_t first, quint32 count) {
                                 sums.add(y.data() + first, count);
                             });
                             return std::vector<double>{sums.result()};
                         }});
            }
        }
        for (const auto mean : {PositiveMeanSum::Mean::Geometric, PositiveMeanSum::Mean::Harmonic}) {
            // The accepted flag is part of the result: 1 while every value was above 0.
            all.push_back({mean == PositiveMeanSum::Mean::Geometric ? "geometric mean"
                                                                      : "harmonic mean",
                           [mean](const Values &, const Values &y) {
                               PositiveMeanSum sum;
                               sum.start(mean, y.size());
                               bool accepted = true;
                               for (double v : y) {
                                   // The assignment inside the condition is intended: it keeps the
                                   // answer for the result below and ends the walk at the first
                                   // refused value, so that nothing after it reaches the sum.
                                   if (!(accepted = sum.add(v)))
                                       break;
                               }
                               return std::vector<double>{sum.result(), double(accepted)};
                           },
                           [mean, inBlocks](const Values &, const Values &y,
                                            const std::vector<std::size_t> &blocks) {
                               PositiveMeanSum sum;
                               sum.start(mean, y.size());
                               bool accepted = true;
                               inBlocks(y, blocks, [&](std::size_t first, quint32 count) {
                                   // Once a block is refused, the short circuit keeps the
                                   // following blocks away from the sum, as the break does for
                                   // single values. The block form must also stop at the refused
                                   // value within its block, or the partial results would differ.
                                   accepted = accepted && sum.add(y.data() + first, count);
                               });
                               return std::vector<double>{sum.result(), double(accepted)};
                           }});
        }
        return all;
    }();
    return kinds;
}

} // namespace

void tst_StatisticAccumulators::blocksGiveTheSameSums_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<Values>("keys");
    QTest::addColumn<Values>("values");
    QTest::addColumn<std::vector<std::size_t>>("blocks");

    // The fixed seed repeats the data. The values stay above 0, so without the planted zero both
    // positive means accept the whole set.
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> spread(0.5, 1000.0);
    const std::size_t n = 5000;
    Values keys(n);
    Values values(n);
    for (std::size_t i = 0; i < n; ++i) {
        keys[i] = 1.7e9 + 0.01 * double(i);
        values[i] = spread(random);
    }
    Values withZero = values;
    // Index 3000 lies 944 values into a block of 2048, so the refusal comes in the middle of a
    // block, with accepted values before and after it. For the deviation and moment sums the zero
    // is an ordinary value.
    withZero[3000] = 0.0;

    const std::vector<std::size_t> oneBlock{n};
    // The sizes must add up to n: 1 + 7 + 2048 + 2048 + 896 = 5000. The first two shift the long
    // blocks to start at the indexes 8 and 2056, so block starts do not fall on multiples of 2048.
    const std::vector<std::size_t> uneven{1, 7, 2048, 2048, 896};
    for (int kind = 0; kind < int(sumsOfEveryKind().size()); ++kind) {
        const char *name = sumsOfEveryKind()[std::size_t(kind)].name;
        QTest::addRow("%s, one block", name) << kind << keys << values << oneBlock;
        QTest::addRow("%s, uneven blocks", name) << kind << keys << values << uneven;
        QTest::addRow("%s, a zero in the third block", name)
                << kind << keys << withZero << uneven;
    }
}

void tst_StatisticAccumulators::blocksGiveTheSameSums()
{
    QFETCH(int, kind);
    QFETCH(Values, keys);
    QFETCH(Values, values);
    QFETCH(std::vector<std::size_t>, blocks);

    const SumsOfAKind &sums = sumsOfEveryKind()[std::size_t(kind)];
    const std::vector<double> single = sums.single(keys, values);
    const std::vector<double> blocked = sums.blocked(keys, values, blocks);
    // Must come before the loop, which uses the length of single to index both vectors.
    QCOMPARE(blocked.size(), single.size());
    for (std::size_t i = 0; i < single.size(); ++i) {
        // Bit for bit: the same additions in the same order.
        QVERIFY2(std::memcmp(&blocked[i], &single[i], sizeof(double)) == 0,
                 qPrintable(QStringLiteral("result %1: %2 against %3")
                                    .arg(i)
                                    .arg(blocked[i], 0, 'g', 17)
                                    .arg(single[i], 0, 'g', 17)));
    }
}

void tst_StatisticAccumulators::sampleIntervals_data()
{
    QTest::addColumn<double>("previous");
    QTest::addColumn<double>("key");
    QTest::addColumn<bool>("timeKeys");
    QTest::addColumn<qint64>("milliseconds");

    // Without time keys the interval is the plain difference, so the milliseconds are not used in
    // this row.
    QTest::newRow("data keys") << 2.5 << 2.75 << false << qint64(-1);
    QTest::newRow("time keys, 250 ms") << 1.7e9 << 1.7e9 + 0.25 << true << qint64(250);
    // At 2e9 neighbouring doubles are about 2.4e-7 apart, so the plain difference of these keys
    // can miss 0.001 by more than a ten-thousandth of itself. Time intervals have to come out as
    // whole milliseconds to match.
    QTest::newRow("time keys, 1 ms at 2033")
            << 2000000000.123 << 2000000000.124 << true << qint64(1);
    QTest::newRow("time keys, one day") << 1.6e9 << 1.6e9 + 86400 << true << qint64(86400000);
}

void tst_StatisticAccumulators::sampleIntervals()
{
    QFETCH(double, previous);
    QFETCH(double, key);
    QFETCH(bool, timeKeys);
    QFETCH(qint64, milliseconds);

    const double interval = sampleIntervalBetween(previous, key, timeKeys);
    if (timeKeys)
        QCOMPARE(interval, double(milliseconds) / 1000.0);
    else
        QCOMPARE(interval, key - previous);
}

// Ten seconds of 10 ms samples at a present-day epoch: every interval is the double 0.01, so
// their median is 0.01, their spread 0 and they all share one bin.
void tst_StatisticAccumulators::regularTimeIntervalsAreExact()
{
    const qint64 startMs = 1733000000123;
    Values intervals;
    ModeCounter bins;
    double previous = double(startMs) / 1000.0;
    for (qint64 i = 1; i <= 1000; ++i) {
        // Each key is made anew from whole milliseconds. Adding 0.01 again and again would pile up
        // rounding errors that real time stamps do not have.
        const double key = double(startMs + 10 * i) / 1000.0;
        const double interval = sampleIntervalBetween(previous, key, true);
        QCOMPARE(interval, 0.01);
        intervals.push_back(interval);
        // Bins are told apart by the text of the value, here with six significant digits.
        bins.addValue(interval, [](double v) { return QString::number(v, 'g', 6); });
        previous = key;
    }
    MedianAccumulator median;
    feedToMedian(median, intervals);
    QCOMPARE(median.medianValue(), 0.01);
    QCOMPARE(bins.bestCount(), 1000);
}

// Below a MAD of 1 ms the unit is fixed at 1 ms and the threshold is (N - 1) units; from 1 ms on
// the unit is the MAD itself and the threshold N times it. For N = 3 a MAD of 0.5 ms gives 2 ms,
// and a MAD of exactly 1 ms already gives 3 ms.
void tst_StatisticAccumulators::stabilityThresholdAndLevels_data()
{
    QTest::addColumn<int>("sensitivity");
    QTest::addColumn<double>("mad");
    QTest::addColumn<double>("deviation");
    QTest::addColumn<double>("threshold");
    QTest::addColumn<double>("unit");

    // Below 1 ms the deviation is measured in milliseconds.
    QTest::newRow("MAD 0, N 2") << 2 << 0.0 << 0.0034 << (2 - 1) * 0.001 << 0.001;
    QTest::newRow("MAD 0, N 1") << 1 << 0.0 << 0.0005 << 0.0 << 0.001;
    QTest::newRow("MAD 0.5 ms, N 3") << 3 << 0.0005 << 0.01 << (3 - 1) * 0.001 << 0.001;
    QTest::newRow("MAD 1 ms, N 3") << 3 << 0.001 << 0.0025 << 3 * 0.001 << 0.001;
    QTest::newRow("MAD 4 ms, N 2") << 2 << 0.004 << 0.03 << 2 * 0.004 << 0.004;
    QTest::newRow("MAD 2, N 5") << 5 << 2.0 << 5.0 << 5 * 2.0 << 2.0;
}

void tst_StatisticAccumulators::stabilityThresholdAndLevels()
{
    QFETCH(int, sensitivity);
    QFETCH(double, mad);
    QFETCH(double, deviation);
    QFETCH(double, threshold);
    QFETCH(double, unit);

    QCOMPARE(IntervalStabilityLevels::threshold(quint32(sensitivity), mad), threshold);
    QCOMPARE(IntervalStabilityLevels::levelUnit(mad), unit);
    const double rounded = std::round(deviation / unit);
    // A level is the deviation in units, rounded to the nearest whole number but at least 1. A
    // deviation of 5 with the unit 2 gives 2.5, which std::round takes away from zero to 3; 3.4 ms
    // with the unit 1 ms gives 3.
    QCOMPARE(IntervalStabilityLevels::level(deviation, unit), quint32(std::max(1.0, rounded)));
}

void tst_StatisticAccumulators::stabilityCircles_data()
{
    QTest::addColumn<uint>("level");
    QTest::addColumn<uint>("thresholdLevel");
    QTest::addColumn<uint>("largestLevel");
    QTest::addColumn<int>("size"); // -1: no circle

    const int largest = 40;
    const int smallest = IntervalStabilityLevels::SmallestCircle;
    QTest::newRow("first level above the threshold") << 3u << 2u << 12u << smallest;
    QTest::newRow("largest level") << 12u << 2u << 12u << largest;
    QTest::newRow("in between")
            << 7u << 2u << 12u << int(double(largest - smallest) * (7 - 2 - 1) / (12 - 2 - 1) + smallest);
    // The lowest and the largest level coincide, so the step count in the formula above would be
    // 0. The circle then takes the full size.
    QTest::newRow("only one level above the threshold") << 3u << 2u << 3u << largest;
    QTest::newRow("level at the threshold") << 2u << 2u << 12u << -1;
    QTest::newRow("threshold level 0") << 3u << 0u << 12u << -1;
    QTest::newRow("above the largest level") << 13u << 2u << 12u << -1;
}

void tst_StatisticAccumulators::stabilityCircles()
{
    QFETCH(uint, level);
    QFETCH(uint, thresholdLevel);
    QFETCH(uint, largestLevel);
    QFETCH(int, size);

    const std::optional<int> circle =
            IntervalStabilityLevels::circleSize(40, level, thresholdLevel, largestLevel);
    // Whether there is a circle at all is compared first, so a missing circle cannot pass
    // unnoticed through the condition below.
    QCOMPARE(circle.has_value(), size >= 0);
    if (circle)
        QCOMPARE(*circle, size);
}

// The fit of points on a line is the line, also for keys at a present-day epoch; the levels of
// absurd deviations stay in range.
void tst_StatisticAccumulators::linearFitReproducesALine()
{
    // The offsets 0, 1, 2.5 and 4 are exact at this size, and so are the values 3, 2.75, 2.375 and
    // 2 made from them. The points therefore lie on the line without any rounding.
    const Values keys{1.7e9, 1.7e9 + 1, 1.7e9 + 2.5, 1.7e9 + 4};
    Values values;
    for (double x : keys)
        values.push_back(3.0 - 0.25 * (x - 1.7e9));

    DeviationSums sums;
    sums.start(keys.size(), double(keys.size()), walkMean(values), true, walkMean(keys));
    for (std::size_t i = 0; i < keys.size(); ++i)
        sums.add(keys[i], values[i]);
    // Both sums carry the same divisor, which cancels in their ratio. Here the covariance is
    // -0.57421875 and the variance of the keys 2.296875, and their quotient is -0.25.
    const LinearFit fit = LinearFit::fromMoments(sums.sumOfCrossProducts(), sums.sumOfSquaresX(),
                                                 walkMean(values), walkMean(keys));
    QVERIFY(std::fabs(fit.slope - -0.25) < 1e-9);
    // A good slope alone does not ensure good values: an error of 1e-9 carried over the 1.7e9 from
    // key 0 would move the line by 1.7. The values at the keys are therefore checked on their own.
    for (std::size_t i = 0; i < keys.size(); ++i)
        QVERIFY2(std::fabs(fit.valueAt(keys[i]) - values[i]) < 1e-6,
                 qPrintable(QString::number(fit.valueAt(keys[i]), 'g', 17)));

    // The quotient 1e303 fits no integer type, and converting it unchecked would be undefined
    // behaviour, so the level is expected to stop at 2147483647. A NaN deviation counts as the
    // lowest level, 1.
    QCOMPARE(IntervalStabilityLevels::level(1e300, 1e-3), quint32(std::numeric_limits<qint32>::max()));
    QCOMPARE(IntervalStabilityLevels::level(NaN, 1e-3), 1u);
}

// The main function creates a QCoreApplication only, so the tests run without a display. The moc
// output is included below because the class with Q_OBJECT is defined in a source file and not in
// a header.
QTEST_GUILESS_MAIN(tst_StatisticAccumulators)
#include "tst_statisticaccumulators.moc"
