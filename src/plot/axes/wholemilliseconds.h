#pragma once

#include <QtGlobal>

#include <cmath>
#include <limits>
#include <optional>

namespace Zv::Plot {

// A millisecond count given as a double, truncated to a whole unsigned number for the
// dataset's timestamp lookups: negative values give 0, values beyond the unsigned range the
// largest timestamp, NaN nothing.
inline std::optional<quint64> wholeMilliseconds(double milliseconds)
{
    if (std::isnan(milliseconds))
        return std::nullopt;
    if (milliseconds <= 0.0)
        return quint64(0);
    // 2^64 as a double; every double below it converts without overflow.
    constexpr double limit = 18446744073709551616.0;
    if (milliseconds >= limit)
        return std::numeric_limits<quint64>::max();
    return quint64(milliseconds);
}

} // namespace Zv::Plot
