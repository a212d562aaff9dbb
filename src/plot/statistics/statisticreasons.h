#pragma once

#include "plot/types/plotids.h"

#include <QString>

namespace Zv::Plot::StatisticReasons {

// Why a statistic has no value: the short texts that follow the kind's word in a statistics
// cell ("error: M1 is before the first sample"), in its copies and in the report. Each reads as
// a phrase of its own and holds no comma, so that a copied row keeps its cells unquoted.

// The column.
QString noAlgorithm();
QString noRangeMarkers(bool start, bool stop);

// The plot and its markers.
QString noPlot();
QString noMarker(Types::MarkerID marker);
QString dataGone();
QString noSamples();
QString curveHasNoValueAtKey();
QString markerBeforeData(Types::MarkerID marker);
QString markerAfterData(Types::MarkerID marker);
QString markerOffData(Types::MarkerID marker);
QString markersOffData();

// The samples between the markers.
QString noSampleBetween();
QString fewerThanTwoSamples();
QString tooFewSamples();
QString noIntervalBetween();
QString sameX();
QString sameY();

// The values.
QString allNaN();
QString markerValueNaN();
QString notAboveZero();
QString constantValues();
QString noRepeatedValue();
QString noRepeatedInterval();
QString noFittingLine();
QString outOfRange();

// The algorithm.
QString zeroSensitivity();
QString nothingComputed();

} // namespace Zv::Plot::StatisticReasons
