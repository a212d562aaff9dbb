// The curve charts read their points in place from two columns of samples and behave as
// QCustomPlot's own curve holding the same points: the same pixels with selections, scatters and
// fills, the same hit tests, rectangle selections, ranges and key searches.

#include "chartlookups.h"
#include "plot/plot/curvechart.h"

#include <QTest>
#include <qcustomplot.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace Zv::Plot;

namespace {

// A curve's two columns of samples: a figure that loops, leaves the visible rectangle and comes
// back, with values that are not numbers in places.
struct CurveColumns
{
    // The chart reads these vectors in place, so they must not grow or go away while a chart made
    // by chartOn() is in use.
    std::vector<float> keys;
    std::vector<float> samples;

    // Keys stay within 170 of zero and values within 150, so the whole figure fits into axes of
    // [-200, 200]. Points 7, 218, 429 and so on have no value, which breaks the line there; their
    // keys remain ordinary numbers.
    explicit CurveColumns(int points)
    {
        for (int n = 0; n < points; ++n) {
            const double t = n * 0.01;
            keys.push_back(float(150.0 * std::sin(3.0 * t) + 20.0 * std::sin(31.0 * t)));
            samples.push_back(n % 211 == 7 ? std::numeric_limits<float>::quiet_NaN()
                                           : float(150.0 * std::cos(2.0 * t)));
        }
    }

    GraphPoints points() const
    {
        GraphPoints points;
        points.keys = CoordinateColumn::ofSamples({keys.data(), keys.size()});
        points.values = CoordinateColumn::ofSamples({samples.data(), samples.size()});
        points.count = int(keys.size());
        return points;
    }

    // The reference curve gets the same floats widened to double, with the point's index as curve
    // parameter. The indices ascend, so the data may be passed as already sorted. The plot owns
    // the curve.
    QCPCurve *plainOn(QCustomPlot &plot) const
    {
        auto *curve = new QCPCurve(plot.xAxis, plot.yAxis);
        QVector<QCPCurveData> data;
        for (std::size_t i = 0; i < keys.size(); ++i)
            data.append(QCPCurveData(double(i), double(keys[i]), double(samples[i])));
        curve->data()->set(data, true);
        return curve;
    }

    QCPCurve *chartOn(QCustomPlot &plot) const
    {
        // The function keeps a pointer to these columns, so they have to outlive the returned
        // curve.
        return createCurveChart(plot.xAxis, plot.yAxis, [this] { return points(); });
    }
};

enum class CurveLook { Line, Selected, SkippedScatters, Fill, Zoomed };

// Draws one look into an image, with either kind of curve on otherwise equal plots. Without a
// curve it gives the bare axes, against which a drawing can be told from nothing.
QImage drawnCurve(const CurveColumns &columns, bool chart, CurveLook look, bool withCurve = true)
{
    QCustomPlot plot;
    plot.resize(640, 360);
    if (withCurve) {
        QCPCurve *curve = chart ? columns.chartOn(plot) : columns.plainOn(plot);
        // Allows separate selected runs. With QCustomPlot's default of selecting whole plottables,
        // the entire curve would be drawn as selected.
        curve->setSelectable(QCP::stMultipleDataRanges);
        const int count = int(columns.keys.size());
        switch (look) {
        case CurveLook::Line:
        case CurveLook::Zoomed:
            break;
        case CurveLook::Selected: {
            QCPDataSelection selection;
            // Ends are exclusive: with 3000 points the runs are [428, 1000) and [1500, 1833). They
            // are in order and apart, so they need no simplifying.
            selection.addDataRange(QCPDataRange(count / 7, count / 3), false);
            selection.addDataRange(QCPDataRange(count / 2, count / 2 + count / 9), false);
            curve->selectionDecorator()->setPen(QPen(Qt::blue, 2));
            curve->selectionDecorator()->setScatterStyle(
                    QCPScatterStyle(QCPScatterStyle::ssPlus, QPen(Qt::black, 2), Qt::NoBrush, 4));
            // Two points are left out after each drawn one, so which points get a scatter depends
            // on where the counting starts in each run.
            curve->setScatterSkip(2);
            curve->setSelection(selection);
            break;
        }
        case CurveLook::SkippedScatters:
            // Without the line the image depends on the scatters alone, one for every fourth
            // point.
            curve->setLineStyle(QCPCurve::lsNone);
            curve->setScatterStyle(
                    QCPScatterStyle(QCPScatterStyle::ssPlus, QPen(Qt::red), Qt::NoBrush, 2));
            curve->setScatterSkip(3);
            break;
        case CurveLook::Fill:
            curve->setBrush(QColor(0, 0, 255, 50));
            break;
        }
    }
    if (look == CurveLook::Zoomed) {
        // Most of the figure outside: its segments are reduced to the border.
        plot.xAxis->setRange(-100, 20);
        plot.yAxis->setRange(40, 160);
    } else {
        plot.xAxis->setRange(-200, 200);
        plot.yAxis->setRange(-200, 200);
    }
    return plot.toPixmap(640, 360).toImage();
}

} // namespace

class TestCurveChart : public QObject
{
    Q_OBJECT

private slots:
    void drawsTheCurvesPixels_data()
    {
        QTest::addColumn<int>("look");
        QTest::newRow("line") << int(CurveLook::Line);
        QTest::newRow("selected runs") << int(CurveLook::Selected);
        QTest::newRow("skipped scatters") << int(CurveLook::SkippedScatters);
        QTest::newRow("fill") << int(CurveLook::Fill);
        QTest::newRow("mostly outside the rectangle") << int(CurveLook::Zoomed);
    }

    void drawsTheCurvesPixels()
    {
        QFETCH(int, look);
        const CurveColumns columns(3000);
        const QImage plain = drawnCurve(columns, false, CurveLook(look));
        // Two images without any curve would also be equal, so the reference must first differ
        // from the empty plot.
        QVERIFY(plain != drawnCurve(columns, false, CurveLook(look), false));
        QVERIFY(drawnCurve(columns, true, CurveLook(look)) == plain);
    }

    void curveHitTestsAndRangesAsTheCurve()
    {
        const CurveColumns columns(2000);
        QCustomPlot plot;
        plot.resize(800, 400);
        QCPCurve *plain = columns.plainOn(plot);
        // Both curves share the plot and its axes, so the same pixel means the same coordinates
        // for both.
        QCPCurve *chart = columns.chartOn(plot);
        for (QCPCurve *curve : {plain, chart})
            curve->setSelectable(QCP::stMultipleDataRanges);
        QCOMPARE(chart->dataCount(), 2000);
        // The chart counts 2000 points although QCustomPlot's own container stays empty: code that
        // goes through data() sees none of them.
        QVERIFY(chart->data()->isEmpty());
        plot.xAxis->setRange(-60, 90);
        plot.yAxis->setRange(-120, 120);
        // The replot lays out the axis rectangle for the new size, on which the conversion between
        // pixels and coordinates depends.
        plot.replot();

        ChartLookups::compareHitTestsAndRanges(*chart, *plain, 5, 30, QCPRange(0, 50));
        // A failed comparison in the helper returns from the helper alone, so the test has to stop
        // itself.
        if (QTest::currentTestFailed())
            return;
        // Searches go by curve parameter, which is the point's index from 0 to 1999: before the
        // first point, between two points, and past the last one.
        for (double t : {-2.0, 3.5, 700.2, 5000.0}) {
            for (bool expanded : {false, true}) {
                QCOMPARE(chart->interface1D()->findBegin(t, expanded),
                         plain->interface1D()->findBegin(t, expanded));
                QCOMPARE(chart->interface1D()->findEnd(t, expanded),
                         plain->interface1D()->findEnd(t, expanded));
            }
        }
        // In a curve the sort key is the parameter, here the index, while the main key is the
        // coordinate on the key axis.
        QCOMPARE(chart->interface1D()->dataSortKey(12), 12.0);
        QCOMPARE(chart->interface1D()->dataMainKey(12), plain->interface1D()->dataMainKey(12));
    }
};

// QCustomPlot is a widget, so the test needs the full application object that this macro creates.
QTEST_MAIN(TestCurveChart)
#include "tst_curvechart.moc"
