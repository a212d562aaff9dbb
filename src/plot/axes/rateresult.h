#pragma once

#include <QString>

namespace Zv::Plot {

// The rate of change between two points, as AxisSource::calculateRate fills it.
struct RateResult
{
    // value2 - value1, in the value source's plot coordinates.
    double deltaValue = 0.0;
    // |key2 - key1|, in the key source's plot coordinates.
    double deltaKey = 0.0;
    // The rate in the value source's plot coordinates: per the unit named in `text` for a time
    // key source, per one key unit otherwise.
    double rate = 0.0;
    // The rate as text, or "<error>".
    QString text;
};

} // namespace Zv::Plot
