/*
 * Pairs a number with a validity flag, so that a missing number needs no reserved value.
 */
#pragma once

#include <QMetaType>

namespace Zv::Plot::Types {

// An optional number.
struct DoubleValue
{
    double value = 0.0;
    bool valid = false;

    DoubleValue() = default;
    DoubleValue(double number, bool isValid)
        : value(number)
        , valid(isValid)
    { }
};

} // namespace Zv::Plot::Types

Q_DECLARE_METATYPE(Zv::Plot::Types::DoubleValue)
