#include "plot/statistics/deviationsums.h"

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
    return m_squaresY - correction(deviations, deviations);
}

double DeviationSums::sumOfSquaresX() const
{
    const double deviations = m_deviationsX;
    return m_squaresX - correction(deviations, deviations);
}

double DeviationSums::sumOfCrossProducts() const
{
    return m_crossProducts - correction(m_deviationsX, m_deviationsY);
}

} // namespace Zv::Plot
