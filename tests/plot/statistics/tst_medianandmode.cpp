// The median and mode cores of the statistics, fed one value at a time as an algorithm's walk
// feeds them: the median against a sort, over as many passes as the search needs, and the mode
// by the text a value shows.

#include "accumulatorreferences.h"

#include "plot/statistics/medianaccumulator.h"
#include "plot/statistics/modecounter.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

using namespace Zv::Plot;
using namespace AccumulatorReferences;

class tst_MedianAndMode : public QObject
{
    Q_OBJECT

private slots:
    void median_data();
    void median();
    void medianOfLargeSets_data();
    void medianOfLargeSets();
    void medianOfRandomSets_data();
    void medianOfRandomSets();
    void medianWithoutValues();

    void mode_data();
    void mode();
    void modeOfFormattedValues();
};

void tst_MedianAndMode::median_data()
{
    QTest::addColumn<Values>("values");

    QTest::newRow("even count") << Values{1, 3, 2, 8};
    QTest::newRow("odd count") << Values{5, 1, 3};
    QTest::newRow("one value") << Values{7};
    QTest::newRow("two values") << Values{-1, 4};
    QTest::newRow("equal middle values") << Values{2, 2, 2, 9, 2, 1};
    QTest::newRow("NaN values are left out") << Values{NaN, 5, 1, NaN, 3};
    QTest::newRow("infinite values") << Values{-INFINITY, 1, 2, INFINITY, INFINITY};
}

void tst_MedianAndMode::median()
{
    QFETCH(Values, values);

    MedianAccumulator accumulator;
    Values kept;
    std::copy_if(values.begin(), values.end(), std::back_inserter(kept),
                 [](double v) { return !std::isnan(v); });
    feedToMedian(accumulator, values);
    QVERIFY(accumulator.isDone());
    QCOMPARE(accumulator.count(), quint64(kept.size()));
    QCOMPARE(accumulator.medianValue(), sortedMedian(kept));
}

void tst_MedianAndMode::medianOfLargeSets_data()
{
    QTest::addColumn<Values>("values");

    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> uniform(-1e3, 1e3);
    Values randomOdd(100001);
    for (double &v : randomOdd)
        v = uniform(random);
    Values randomEven(randomOdd.begin(), randomOdd.end() - 1);
    Values ascending(50000);
    for (std::size_t i = 0; i < ascending.size(); ++i)
        ascending[i] = double(i);
    Values descending(ascending.rbegin(), ascending.rend());
    // Regular sample intervals with a few outliers: almost every value equal.
    Values intervals(80000, 0.01);
    for (std::size_t i = 0; i < intervals.size(); i += 997)
        intervals[i] = 0.5;
    Values fewDistinct(60000);
    for (std::size_t i = 0; i < fewDistinct.size(); ++i)
        fewDistinct[i] = double((i * 7919) % 5);

    QTest::newRow("random, odd count") << randomOdd;
    QTest::newRow("random, even count") << randomEven;
    QTest::newRow("ascending") << ascending;
    QTest::newRow("descending") << descending;
    QTest::newRow("regular intervals with outliers") << intervals;
    QTest::newRow("five distinct values") << fewDistinct;

    // The two middle values far apart, each repeated more often than one pass collects.
    Values halves(40000, -1.0);
    halves.insert(halves.end(), 40000, 1e300);
    QTest::newRow("two far apart halves") << halves;
    Values aroundZero(30000);
    for (double &v : aroundZero)
        v = uniform(random) * 1e-3;
    aroundZero[0] = -0.0;
    aroundZero[1] = 0.0;
    QTest::newRow("both signs") << aroundZero;
    // All values share their top bits: the search has to settle them pass by pass.
    Values offset(50001);
    for (double &v : offset)
        v = 1e9 + uniform(random) * 1e-9;
    QTest::newRow("large offset, tiny spread") << offset;
}

void tst_MedianAndMode::medianOfLargeSets()
{
    QFETCH(Values, values);

    MedianAccumulator accumulator;
    const int passes = feedToMedian(accumulator, values);
    QVERIFY(accumulator.isDone());
    QCOMPARE(accumulator.medianValue(), sortedMedian(values));
    // 16 bits of the 64 are settled per pass, and one more pass collects or finds the value
    // above.
    QVERIFY2(passes <= 5, qPrintable(QString::number(passes)));
}

// Many random sets of random sizes, against a sort: values spread over many magnitudes and
// both signs, sets with heavy repetition (rounded values, a few distinct ones), and sets just
// above and below the size at which the search stops counting and collects a bucket.
void tst_MedianAndMode::medianOfRandomSets_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<quint64>("seed");
    const char *kinds[] = {"uniform", "magnitudes", "rounded", "few distinct", "mostly equal"};
    for (int kind = 0; kind < 5; ++kind)
        for (quint64 seed = 1; seed <= 40; ++seed)
            QTest::newRow(qPrintable(QStringLiteral("%1, seed %2").arg(QLatin1String(kinds[kind])).arg(seed)))
                    << kind << seed;
}

void tst_MedianAndMode::medianOfRandomSets()
{
    QFETCH(int, kind);
    QFETCH(quint64, seed);
    std::mt19937_64 random(seed);
    // Sizes from 1 up to about a hundred thousand, most of them small.
    std::uniform_int_distribution<int> digits(0, 4);
    std::uniform_int_distribution<int> leading(1, 9);
    const std::size_t size = std::size_t(leading(random)) * std::size_t(std::pow(10, digits(random)))
            + std::size_t(random() % 7);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(-300, 300);
    std::normal_distribution<double> normal(50.0, 20.0);
    Values values(size);
    for (double &v : values) {
        switch (kind) {
        case 0:
            v = uniform(random) * 1e6;
            break;
        case 1:
            v = uniform(random) * std::pow(10.0, exponent(random));
            break;
        case 2:
            v = std::round(normal(random));
            break;
        case 3:
            v = double(random() % 3) - 1.0;
            break;
        default:
            v = random() % 1000 == 0 ? uniform(random) : 0.01;
            break;
        }
    }
    MedianAccumulator accumulator;
    feedToMedian(accumulator, values);
    QVERIFY(accumulator.isDone());
    QCOMPARE(accumulator.count(), quint64(values.size()));
    const double expected = sortedMedian(values);
    QVERIFY2(accumulator.medianValue() == expected,
             qPrintable(QStringLiteral("%1 values: %2, by sorting %3")
                                .arg(values.size())
                                .arg(accumulator.medianValue(), 0, 'g', 17)
                                .arg(expected, 0, 'g', 17)));
}

void tst_MedianAndMode::medianWithoutValues()
{
    MedianAccumulator accumulator;
    accumulator.insert(NaN);
    QCOMPARE(accumulator.finishPass(), MedianAccumulator::PassResult::Done);
    QCOMPARE(accumulator.count(), quint64(0));

    accumulator.clear();
    QVERIFY(!accumulator.isDone());
    feedToMedian(accumulator, Values{3});
    QCOMPARE(accumulator.count(), quint64(1));
    QCOMPARE(accumulator.medianValue(), 3.0);
}

void tst_MedianAndMode::mode_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("best");
    QTest::addColumn<int>("bestCount");

    QTest::newRow("first to reach the top count") << QStringList{"1", "2", "2", "3", "3"} << "2" << 2;
    QTest::newRow("all different") << QStringList{"1", "2", "3"} << "" << 0;
    QTest::newRow("later value overtakes")
            << QStringList{"a", "a", "b", "b", "b", "a"} << "b" << 3;
    QTest::newRow("third occurrence decides")
            << QStringList{"x", "y", "y", "x", "y", "x", "x"} << "x" << 4;
    QTest::newRow("nothing") << QStringList{} << "" << 0;
}

void tst_MedianAndMode::mode()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, best);
    QFETCH(int, bestCount);

    ModeCounter counter;
    for (const QString &text : texts)
        counter.add(text);
    QCOMPARE(counter.bestText(), best);
    QCOMPARE(counter.bestCount(), bestCount);

    counter.reset();
    QCOMPARE(counter.bestCount(), 0);
    QVERIFY(counter.bestText().isEmpty());
    QVERIFY(!counter.isFinished());
}

// Values count by their six-significant-digit text, however often each was formatted.
void tst_MedianAndMode::modeOfFormattedValues()
{
    int formatted = 0;
    const auto format = [&formatted](double v) {
        ++formatted;
        return QStringLiteral("%1").arg(v, 0, 'g', -1);
    };

    ModeCounter counter;
    for (double v : {0.0101, 0.0100000001, 0.01, 0.0101, 0.01, NaN, NaN, NaN})
        counter.addValue(v, format);
    QCOMPARE(counter.bestText(), QStringLiteral("0.01"));
    QCOMPARE(counter.bestCount(), 3);
    QCOMPARE(formatted, 3);

    // A format that shows 0 and -0 differently has them counted apart.
    const auto signedFormat = [](double v) {
        return std::signbit(v) ? QStringLiteral("-0") : QStringLiteral("0");
    };
    ModeCounter zeros;
    for (double v : {0.0, -0.0, -0.0})
        zeros.addValue(v, signedFormat);
    QCOMPARE(zeros.bestText(), QStringLiteral("-0"));

    // More distinct values than the counter remembers: counts stay right.
    ModeCounter many;
    for (int i = 0; i < 70000; ++i) {
        many.addValue(double(i), format);
        if (i % 1000 == 0)
            many.addValue(12345.0, format);
    }
    QCOMPARE(many.bestText(), QStringLiteral("12345"));
    QCOMPARE(many.bestCount(), 71);
}

QTEST_GUILESS_MAIN(tst_MedianAndMode)
#include "tst_medianandmode.moc"
