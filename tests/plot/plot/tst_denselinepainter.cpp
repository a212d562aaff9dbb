// Which pieces of a dense line are filled as spans of whole pixels and which keep their
// antialiasing. A line with an antialiased run is painted before the spans held from other lines
// can be written together, so a run where none is needed costs every plot drawn after it.

#include "plot/plot/denselinepainter.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <vector>

using namespace Zv::Plot;

namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

// Whether a point lies within the span of its pixel column (its row, with keys on a vertical
// axis).
bool liesInASpan(const DenseLine &line, const QPointF &point)
{
    const double key = line.verticalKey ? point.y() : point.x();
    const double value = line.verticalKey ? point.x() : point.y();
    for (const DenseLine::Span &span : line.spans)
        if (span.key == int(std::floor(key)) && span.low <= int(std::floor(value))
            && int(std::floor(value)) <= span.high)
            return true;
    return false;
}

} // namespace

Q_DECLARE_METATYPE(std::vector<int>)

class TestDenseLinePainter : public QObject
{
    Q_OBJECT

private slots:
    // Points in pixels, keys ascending, and the numbers of points of the runs that keep their
    // antialiasing. A piece is steep when it reaches at most a pixel along the keys and at least
    // two along the values.
    void fillsSteepPiecesAndWhatJoinsThem_data()
    {
        QTest::addColumn<QVector<QPointF>>("points");
        QTest::addColumn<bool>("verticalKey");
        QTest::addColumn<std::vector<int>>("runs");
        const auto row = [](const char *name, QVector<QPointF> points, std::vector<int> runs) {
            QTest::newRow(name) << points << false << runs;
            QVector<QPointF> turned;
            for (const QPointF &point : points)
                turned.append({point.y(), point.x()});
            QTest::newRow(qPrintable(QStringLiteral("%1, keys on a vertical axis").arg(name)))
                    << turned << true << runs;
        };
        row("steep pieces", {{10.25, 10}, {10.75, 60}, {11.25, 15}, {11.75, 70}}, {});
        row("a short piece between two steep ones",
            {{10.25, 10}, {10.75, 60}, {11.25, 61.5}, {11.75, 15}, {12.25, 70}}, {});
        row("a piece under a pixel after a steep one",
            {{10.25, 10}, {10.75, 60}, {11.25, 60.5}, {11.75, 60.8}}, {});
        row("two short pieces between steep ones",
            {{10.25, 10}, {10.75, 60}, {11.25, 61.5}, {11.75, 63}, {12.25, 10}}, {3});
        row("a short piece at the end", {{10.25, 10}, {10.75, 60}, {11.25, 61.5}}, {2});
        row("a short piece before a gap",
            {{10.25, 10}, {10.75, 60}, {11.25, 61.5}, {notANumber, notANumber}, {12.25, 10}, {12.75, 70}},
            {2});
        row("a piece wider than a pixel between steep ones",
            {{10.25, 10}, {10.75, 60}, {12.25, 61}, {12.75, 10}}, {2});
        row("a flat line", {{10.25, 50}, {11.25, 50.5}, {12.25, 51}, {13.25, 50}}, {4});
    }

    void fillsSteepPiecesAndWhatJoinsThem()
    {
        QFETCH(QVector<QPointF>, points);
        QFETCH(bool, verticalKey);
        QFETCH(std::vector<int>, runs);
        DenseLinePainter painter;
        DenseLine line;
        painter.build(points, verticalKey, QRect(0, 0, 100, 100), line);
        QCOMPARE(line.runSizes, runs);
        QCOMPARE(line.verticalKey, verticalKey);
        // Where nothing keeps its antialiasing, the spans pass through every point.
        if (runs.empty()) {
            for (const QPointF &point : points)
                QVERIFY2(liesInASpan(line, point),
                         qPrintable(QStringLiteral("(%1, %2)").arg(point.x()).arg(point.y())));
        }
    }
};

QTEST_MAIN(TestDenseLinePainter)
#include "tst_denselinepainter.moc"
