/*
 * Builds the phrases that tell why a statistic has no value. The functions keep no state and
 * return constant texts, apart from those that choose by their arguments or put a marker's number
 * into the phrase.
 */
#include "plot/statistics/statisticreasons.h"

namespace Zv::Plot::StatisticReasons {

QString noAlgorithm()
{
    return QStringLiteral("no algorithm chosen");
}

// A flag is true when that marker is set, so start = true with stop = false gives "no stop
// marker". Two set markers would give the same text, so call this only when at least one is
// missing.
QString noRangeMarkers(bool start, bool stop)
{
    if (!start && !stop)
        return QStringLiteral("no markers");
    return start ? QStringLiteral("no stop marker") : QStringLiteral("no start marker");
}

QString noPlot()
{
    return QStringLiteral("the plot is gone");
}

// The number follows the letter directly: marker 2 gives "no marker M2 on this plot".
QString noMarker(Types::MarkerID marker)
{
    return QStringLiteral("no marker M%1 on this plot").arg(marker);
}

QString dataGone()
{
    return QStringLiteral("the plot's data are gone");
}

QString noSamples()
{
    return QStringLiteral("the plot has no samples");
}

QString curveHasNoValueAtKey()
{
    return QStringLiteral("a curve has no value at a marker");
}

QString markerBeforeData(Types::MarkerID marker)
{
    return QStringLiteral("M%1 is before the first sample").arg(marker);
}

QString markerAfterData(Types::MarkerID marker)
{
    return QStringLiteral("M%1 is after the last sample").arg(marker);
}

QString markerOffData(Types::MarkerID marker)
{
    return QStringLiteral("M%1 is not on the data").arg(marker);
}

QString markersOffData()
{
    return QStringLiteral("the markers are not on the data");
}

QString noSampleBetween()
{
    return QStringLiteral("no sample between the markers");
}

// Names the limit of two in its text; tooFewSamples is the wording that leaves the required number
// open.
QString fewerThanTwoSamples()
{
    return QStringLiteral("fewer than two samples between the markers");
}

QString tooFewSamples()
{
    return QStringLiteral("too few samples between the markers");
}

// Speaks of intervals, not samples: an interval needs two positions, so a walk can have a position
// and still no interval.
QString noIntervalBetween()
{
    return QStringLiteral("no sample interval between the markers");
}

QString sameX()
{
    return QStringLiteral("the markers have the same X");
}

QString sameY()
{
    return QStringLiteral("the markers have the same Y");
}

QString allNaN()
{
    return QStringLiteral("every value is NaN");
}

QString markerValueNaN()
{
    return QStringLiteral("a marker's value is NaN");
}

// StatisticPositiveMean returns this as a DataError as soon as its sum refuses a block.
QString notAboveZero()
{
    return QStringLiteral("a value is not above 0");
}

QString constantValues()
{
    return QStringLiteral("the values do not vary");
}

QString noRepeatedValue()
{
    return QStringLiteral("no value occurs twice");
}

QString noRepeatedInterval()
{
    return QStringLiteral("no interval occurs twice");
}

QString noFittingLine()
{
    return QStringLiteral("no line fits the samples");
}

QString outOfRange()
{
    return QStringLiteral("the result is out of range");
}

QString zeroSensitivity()
{
    return QStringLiteral("the sensitivity is 0");
}

QString nothingComputed()
{
    return QStringLiteral("the algorithm computes nothing");
}

} // namespace Zv::Plot::StatisticReasons
