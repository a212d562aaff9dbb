#pragma once

// Compares what a chart answers to the plot's look-ups (hit tests at points and in rectangles,
// the key and value ranges) with what QCustomPlot's own plottable of the same points answers.

#include "qcustomplot.h"

#include <QtTest>

#include <random>

namespace ChartLookups {

// Hit tests at `tries` random places of an 800 × 400 plot (the rectangle's size random too),
// then the key range and the value range, in all and within `keys`, for every sign domain.
// On a difference the current test fails here; the caller checks QTest::currentTestFailed().
inline void compareHitTestsAndRanges(const QCPAbstractPlottable &chart,
                                     const QCPAbstractPlottable &plain, unsigned seed, int tries,
                                     const QCPRange &keys)
{
    const auto &chart1D = dynamic_cast<const QCPPlottableInterface1D &>(chart);
    const auto &plain1D = dynamic_cast<const QCPPlottableInterface1D &>(plain);
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> x(0, 800);
    std::uniform_real_distribution<double> y(0, 400);
    for (int i = 0; i < tries; ++i) {
        const QPointF pos(x(random), y(random));
        QVariant plainDetails;
        QVariant chartDetails;
        QCOMPARE(chart.selectTest(pos, true, &chartDetails),
                 plain.selectTest(pos, true, &plainDetails));
        QCOMPARE(chartDetails.value<QCPDataSelection>(), plainDetails.value<QCPDataSelection>());
        const QRectF rect(pos, QSizeF(x(random) / 4, y(random) / 2));
        QCOMPARE(chart1D.selectTestRect(rect, true), plain1D.selectTestRect(rect, true));
    }
    for (QCP::SignDomain domain : {QCP::sdBoth, QCP::sdNegative, QCP::sdPositive}) {
        bool plainFound = false;
        bool chartFound = false;
        QCOMPARE(chart.getKeyRange(chartFound, domain), plain.getKeyRange(plainFound, domain));
        QCOMPARE(chartFound, plainFound);
        for (const QCPRange &window : {QCPRange(), keys}) {
            QCOMPARE(chart.getValueRange(chartFound, domain, window),
                     plain.getValueRange(plainFound, domain, window));
            QCOMPARE(chartFound, plainFound);
        }
    }
}

} // namespace ChartLookups
