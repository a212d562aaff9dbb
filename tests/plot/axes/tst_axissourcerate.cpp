// The rate of change between two points of a value source over a key source: the unit a time
// key difference picks, the order of magnitude shown for a data key, the sign, and equal keys.

#include "plot/axes/axisdatasource.h"
#include "plot/axes/axistimesource.h"
#include "plot/data/defaulttagdatasetimpl.h"
#include "plot/data/tagstoragestatistics.h"

#include <QTest>

#include "axisfixture.h"

using namespace Zv::Plot;

class TestAxisSourceRate : public QObject
{
    Q_OBJECT

private slots:
    void rateAndText_data()
    {
        QTest::addColumn<bool>("timeKey");
        QTest::addColumn<double>("key1");
        QTest::addColumn<double>("key2");
        QTest::addColumn<double>("value1");
        QTest::addColumn<double>("value2");
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("text");

        // Time keys are seconds; the unit is the first that the difference does not exceed.
        QTest::newRow("90 s: per minute") << true << 0.0 << 90.0 << 0.0 << 3.0 << 2.0 << "2/m";
        QTest::newRow("exactly 1000 ms: per ms") << true << 10.0 << 11.0 << 0.0 << 5.0 << 0.005 << "0.005/ms";
        QTest::newRow("1.5 s: per second") << true << 0.0 << 1.5 << 0.0 << 3.0 << 2.0 << "2/s";
        QTest::newRow("exactly 60 s: per second") << true << 0.0 << 60.0 << 0.0 << 6.0 << 0.1 << "0.1/s";
        QTest::newRow("exactly 1 h: per minute") << true << 0.0 << 3600.0 << 0.0 << 60.0 << 1.0 << "1/m";
        QTest::newRow("2 h: per hour") << true << 0.0 << 7200.0 << 0.0 << 4.0 << 2.0 << "2/h";
        QTest::newRow("exactly 1 d: per hour") << true << 0.0 << 86400.0 << 0.0 << 48.0 << 2.0 << "2/h";
        QTest::newRow("2 d: per day") << true << 0.0 << 172800.0 << 0.0 << 10.0 << 5.0 << "5/d";
        // The key difference is signed: swapping the points keeps the rate.
        QTest::newRow("points swapped") << true << 90.0 << 0.0 << 3.0 << 0.0 << 2.0 << "2/m";
        QTest::newRow("falling") << true << 0.0 << 90.0 << 3.0 << 0.0 << -2.0 << "-2/m";
        // A data key: the rate is per one key unit, the text names the order of magnitude.
        QTest::newRow("data key 250") << false << 0.0 << 250.0 << 0.0 << 500.0 << 2.0 << "2/100";
        QTest::newRow("data key 0.05") << false << 1.0 << 1.05 << 0.0 << 1.0 << 20.0 << "20/0.01";
        QTest::newRow("data key 7 swapped") << false << 7.0 << 0.0 << 14.0 << 0.0 << 2.0 << "2/1";
    }

    void rateAndText()
    {
        QFETCH(bool, timeKey);
        QFETCH(double, key1);
        QFETCH(double, key2);
        QFETCH(double, value1);
        QFETCH(double, value2);
        QFETCH(double, rate);
        QFETCH(QString, text);
        AxisDataSet data({1000, 2000}, {1, 2}, {3, 4});
        AxisDataSource values(data.dataSet, 0);
        AxisTimeSource time(data.dataSet);
        AxisDataSource keys(data.dataSet, 1);
        const AxisSource &keySource = timeKey ? static_cast<AxisSource &>(time) : keys;

        RateResult result;
        QCOMPARE(values.calculateRate(keySource, value1, value2, key1, key2, result), 0);
        QVERIFY2(qAbs(result.rate - rate) < 1e-9 * qMax(1.0, qAbs(rate)),
                 qPrintable(QString::number(result.rate)));
        QCOMPARE(result.text, text);
        QCOMPARE(result.deltaValue, value2 - value1);
        QCOMPARE(result.deltaKey, qAbs(key2 - key1));
    }

    void equalKeysLeaveTheResult_data()
    {
        QTest::addColumn<bool>("timeKey");
        QTest::addColumn<double>("key1");
        QTest::addColumn<double>("key2");
        QTest::newRow("same time") << true << 5.0 << 5.0;
        QTest::newRow("same data key") << false << -3.0 << -3.0;
        // Below half a millisecond the difference converts to 0 ms.
        QTest::newRow("0.3 ms apart") << true << 5.0 << 5.0003;
    }

    void equalKeysLeaveTheResult()
    {
        QFETCH(bool, timeKey);
        QFETCH(double, key1);
        QFETCH(double, key2);
        AxisDataSet data({1000, 2000}, {1, 2}, {3, 4});
        AxisDataSource values(data.dataSet, 0);
        AxisTimeSource time(data.dataSet);
        AxisDataSource keys(data.dataSet, 1);
        const AxisSource &keySource = timeKey ? static_cast<AxisSource &>(time) : keys;

        RateResult result;
        result.rate = 42.0;
        result.text = QStringLiteral("untouched");
        QCOMPARE(values.calculateRate(keySource, 0.0, 1.0, key1, key2, result), 2);
        QCOMPARE(result.rate, 42.0);
        QCOMPARE(result.text, QStringLiteral("untouched"));
    }
};

QTEST_MAIN(TestAxisSourceRate)
#include "tst_axissourcerate.moc"
