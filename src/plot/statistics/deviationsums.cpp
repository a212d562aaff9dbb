#include "plot/statistics/deviationsums.h"

#include <algorithm>
#include <cmath>

namespace Zv::Plot {

void DeviationSums::start(quint64 count, double divisor, double meanY, bool withX, double meanX)
{
    *this = DeviationSums();
    m_count = count;
    m_divisor = divisor;
    m_reciprocal = 1.0 / divisor;
    m_meanY = meanY;
    m_withX = withX;
    m_meanX = withX ? meanX : 0.0;
}

void DeviationSums::add(const double *values, quint32 count)
{
    const double mean = m_meanY;
    const double reciprocal = m_reciprocal;
    double deviations = m_deviationsY;
    double squares = m_squaresY;
    for (quint32 i = 0; i < count; ++i) {
        const double dy = values[i] - mean;
        deviations += dy;
        squares += dy * dy * reciprocal;
    }
    m_deviationsY = deviations;
    m_squaresY = squares;
    track(m_extremesY, values, count);
}

void DeviationSums::track(Extremes &extremes, const double *values, quint32 count)
{
    if (count == 0)
        return;
    if (!extremes.any) {
        extremes.lowest = extremes.highest = values[0];
        extremes.any = true;
    }
    double lowest = extremes.lowest;
    double highest = extremes.highest;
    // NaN compares false and is passed over: it shows in the sums instead.
    for (quint32 i = 0; i < count; ++i) {
        lowest = values[i] < lowest ? values[i] : lowest;
        highest = values[i] > highest ? values[i] : highest;
    }
    extremes.lowest = lowest;
    extremes.highest = highest;
}

bool DeviationSums::noSpread(double squares, const Extremes &extremes) const
{
    if (!extremes.any || extremes.lowest == extremes.highest)
        return true;
    // The mean square deviation against the rounding of the largest value: the first-pass mean
    // alone is off by about that much, so a smaller spread is rounding, not data.
    const double magnitude = std::max(std::fabs(extremes.lowest), std::fabs(extremes.highest));
    const double rounding = Resolution * magnitude;
    const double meanSquare = squares * m_divisor / double(m_count);
    return meanSquare <= rounding * rounding;
}

double DeviationSums::settled(double squares, const Extremes &extremes) const
{
    if (std::isnan(squares))
        return squares;
    if (noSpread(squares, extremes))
        return 0.0 * m_reciprocal;
    return squares < 0.0 ? 0.0 : squares;
}

void DeviationSums::add(const double *keys, const double *values, quint32 count)
{
    add(values, count);
    if (!m_withX)
        return;
    const double meanX = m_meanX;
    const double meanY = m_meanY;
    const double reciprocal = m_reciprocal;
    double deviations = m_deviationsX;
    double squares = m_squaresX;
    double crossProducts = m_crossProducts;
    for (quint32 i = 0; i < count; ++i) {
        const double dx = keys[i] - meanX;
        const double dy = values[i] - meanY;
        deviations += dx;
        squares += dx * dx * reciprocal;
        crossProducts += dx * dy * reciprocal;
    }
    m_deviationsX = deviations;
    m_squaresX = squares;
    m_crossProducts = crossProducts;
    track(m_extremesX, keys, count);
}

double DeviationSums::correction(double deviationsA, double deviationsB) const
{
    // With exact means both deviation sums are 0 and so is the correction. A sample of one
    // (D = 0) keeps its 0/0 = NaN from the squares.
    if (deviationsA == 0.0 || deviationsB == 0.0)
        return 0.0;
    return deviationsA * deviationsB / (double(m_count) * m_divisor);
}

double DeviationSums::sumOfSquaresY() const
{
    const double deviations = m_deviationsY;
    return settled(m_squaresY - correction(deviations, deviations), m_extremesY);
}

double DeviationSums::sumOfSquaresX() const
{
    if (!m_withX)
        return 0.0;
    const double deviations = m_deviationsX;
    return settled(m_squaresX - correction(deviations, deviations), m_extremesX);
}

double DeviationSums::sumOfCrossProducts() const
{
    if (!m_withX)
        return 0.0;
    const double products = m_crossProducts - correction(m_deviationsX, m_deviationsY);
    if (std::isnan(products))
        return products;
    // Without spread in x or in y there is nothing for the two to share.
    const double deviationsY = m_deviationsY;
    const double deviationsX = m_deviationsX;
    if (noSpread(m_squaresY - correction(deviationsY, deviationsY), m_extremesY)
        || noSpread(m_squaresX - correction(deviationsX, deviationsX), m_extremesX))
        return 0.0 * m_reciprocal;
    return products;
}

} // namespace Zv::Plot
