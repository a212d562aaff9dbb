/*
 * Checks the line count estimator against generated text whose true line count is known, through
 * both its device and its file path overloads. A table of cases feeds one test that demands an
 * exact count for small or degenerate input and a bounded relative error for large input. Separate
 * tests cover sources that can't be read and a real file on disk.
 */
#include "plot/data/linecountestimate.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QtTest>

using namespace Zv::Plot;

namespace {

// count lines; line i is "i,<value>" padded with i % spread extra digits.
QByteArray textLines(int count, int spread, bool finalLineEnd = true)
{
    QByteArray text;
    // A line takes at most 18 + spread bytes: 13 digits, a comma, up to 3 digits, the padding and
    // the line end.
    text.reserve(count * (20 + spread)); // appends of concatenations would copy it every line
    for (int i = 0; i < count; ++i) {
        // The padding cycles from 0 to spread digits, so spread 3 adds 0, 1, 2, 3, 0... and spread
        // 0 makes the modulus 1 and adds none.
        text += QByteArray::number(1600000000000ll + i * 10) + ',' + QByteArray::number(i % 997)
                + QByteArray(i % (spread + 1), '7');
        if (finalLineEnd || i + 1 < count)
            text += '\n';
    }
    return text;
}

} // namespace

class TestLineCountEstimate : public QObject
{
    Q_OBJECT

private slots:
    void estimate_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<quint64>("expected");
        // 0.0 selects an exact comparison, which also keeps rows expecting 0 away from the
        // division by expected.
        QTest::addColumn<double>("tolerance"); // relative

        QTest::newRow("empty") << QByteArray() << quint64(0) << 0.0;
        QTest::newRow("one line without end") << QByteArray("a,b") << quint64(1) << 0.0;
        QTest::newRow("small, exact") << textLines(1000, 3) << quint64(1000) << 0.0;
        QTest::newRow("small, no final line end")
                << textLines(1000, 3, false) << quint64(1000) << 0.0;
        QTest::newRow("large, even lines") << textLines(200000, 0) << quint64(200000) << 0.01;
        QTest::newRow("large, mixed lines") << textLines(300000, 9) << quint64(300000) << 0.02;
        // A header of a few long lines does not throw the sampled average far off.
        QTest::newRow("large, long header")
                << QByteArray(4000, 'h') + '\n' + textLines(300000, 2) << quint64(300001) << 0.03;
        // Unlike the short "a,b" row, which counts as 1, this expects 0: no line end, no average
        // to scale up.
        QTest::newRow("no line end in the samples") << QByteArray(400000, 'x') << quint64(0) << 0.0;
    }

    void estimate()
    {
        QFETCH(QByteArray, text);
        QFETCH(quint64, expected);
        QFETCH(double, tolerance);

        QBuffer buffer(&text);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        // Starting a third of the way in shows that the estimate covers the whole text and that
        // the position is restored.
        QVERIFY(buffer.seek(text.size() / 3));
        const quint64 estimate = estimateLineCount(buffer);
        if (tolerance == 0.0) {
            QCOMPARE(estimate, expected);
        } else {
            // With 300000 expected, a tolerance of 0.02 accepts up to 6000 lines either way.
            const double error = std::abs(double(estimate) - double(expected)) / double(expected);
            QVERIFY2(error <= tolerance,
                     qPrintable(QStringLiteral("estimate %1 for %2").arg(estimate).arg(expected)));
        }
        // The reader's position stays where it was.
        QCOMPARE(buffer.pos(), qint64(text.size() / 3));
    }

    void unreadableSourcesGiveNoEstimate()
    {
        QBuffer closed;
        QCOMPARE(estimateLineCount(closed), quint64(0));

        QTemporaryDir dir;
        QCOMPARE(estimateLineCount(dir.filePath(QStringLiteral("missing.csv"))), quint64(0));
    }

    void filePathIsCounted()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("data.csv"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("$AbsoluteMs,A\n" + textLines(250000, 4));
        // Closing flushes buffered writes, so the estimator sees the full file when given its
        // path.
        file.close();
        const quint64 estimate = estimateLineCount(path);
        // The true count is 250001 with the header, so the bounds allow roughly 2% either way.
        QVERIFY2(estimate > 245000 && estimate < 255000, qPrintable(QString::number(estimate)));
    }
};

QTEST_GUILESS_MAIN(TestLineCountEstimate)
#include "tst_linecountestimate.moc"
