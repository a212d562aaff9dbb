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
