#include "plot/axes/axissource.h"

#include "base/util/formatting.h"
#include "plot/types/nearlyequal.h"

#include <cmath>

namespace Zv::Plot {

namespace {

struct TimeUnitStep
{
    double limit;
    Base::Util::TimeUnit unit;
    const char *name;
};

// The first unit whose limit the key difference (ms) does not exceed.
const TimeUnitStep timeUnits[] = {{1000.0, Base::Util::TimeUnit::Millisecond, "ms"},
                                  {60000.0, Base::Util::TimeUnit::Second, "s"},
                                  {3600000.0, Base::Util::TimeUnit::Minute, "m"},
                                  {86400000.0, Base::Util::TimeUnit::Hour, "h"}};
const TimeUnitStep dayUnit{0.0, Base::Util::TimeUnit::Day, "d"};

const TimeUnitStep &unitFor(double milliseconds)
{
    const double size = std::fabs(milliseconds);
    for (const TimeUnitStep &step : timeUnits)
        if (size <= step.limit)
            return step;
    return dayUnit;
}

// 10 to the power of the key difference's order of magnitude.
double orderOfMagnitude(double deltaKey)
{
    const int n = int(std::floor(std::log10(std::fabs(float(deltaKey)))));
    double p = 1.0;
    for (int i = 0; i < n; ++i)
        p *= 10.0;
    for (int i = 0; i > n; --i)
        p /= 10.0;
    return p;
}

} // namespace

int AxisSource::calculateRate(const AxisSource &keySource, double value1, double value2,
                              double key1, double key2, RateResult &result) const
{
    if (isNearlyEqual(key2, key1))
        return 2;
    result.deltaValue = value2 - value1;
    result.deltaKey = std::fabs(key2 - key1);
    const Types::DoubleValue u = toRawValue(result.deltaValue);
    // The signed key difference, so that the rate keeps its sign whichever point comes first.
    const Types::DoubleValue k = keySource.toRawValue(key2 - key1);
    if (!u.valid || !k.valid)
        return 1;
    // A key difference below the key source's resolution (under half a millisecond on a time
    // axis) leaves nothing to divide by.
    if (k.value == 0.0)
        return 2;

    AxisValueTextOptions options;
    options.asDuration = true;
    if (keySource.sourceType() == SourceType::time()) {
        const TimeUnitStep &unit = unitFor(k.value);
        const Base::Util::ConvertedValue perUnit = Base::Util::convertTimeUnit(
                u.value / k.value, int(Base::Util::TimeUnit::Millisecond), int(unit.unit));
        const Types::DoubleValue rate
                = perUnit.valid ? toCoordinate(perUnit.value) : Types::DoubleValue();
        if (!rate.valid) {
            result.text = QStringLiteral("<error>");
            return 1;
        }
        result.rate = rate.value;
        result.text = QStringLiteral("%1/%2").arg(valueText(rate.value, options),
                                                  QLatin1String(unit.name));
        return 0;
    }

    const Types::DoubleValue rate = toCoordinate(u.value / k.value);
    if (!rate.valid) {
        result.text = QStringLiteral("<error>");
        return 1;
    }
    result.rate = rate.value;
    result.text = QStringLiteral("%1/%2").arg(valueText(rate.value, options),
                                              QString::number(orderOfMagnitude(result.deltaKey),
                                                              'g', 4));
    return 0;
}

} // namespace Zv::Plot
