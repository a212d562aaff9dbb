/*
 * Sums logarithms or reciprocals, each divided by the count given to start, and turns the sum back
 * in result. For 1 and 4 the geometric sum is about 0.693, giving 2; the harmonic sum is 0.625,
 * giving 1.6.
 */
#include "plot/statistics/positivemeansum.h"

#include <cmath>

namespace Zv::Plot {

void PositiveMeanSum::start(Mean mean, quint64 count)
{
    m_mean = mean;
    m_count = double(count);
    m_sum = 0.0;
}

bool PositiveMeanSum::add(const double *values, quint32 count)
{
    const bool geometric = m_mean == Mean::Geometric;
    const double n = m_count;
    double sum = m_sum;
    bool positive = true;
    for (quint32 i = 0; i < count; ++i) {
        const double y = values[i];
        // Written as a negation so that NaN, which fails every comparison, is caught too.
        if (!(y > 0.0)) {
            positive = false;
            break;
        }
        sum += (geometric ? std::log(y) : 1.0 / y) / n;
    }
    m_sum = sum;
    return positive;
}

double PositiveMeanSum::result() const
{
    return m_mean == Mean::Geometric ? std::exp(m_sum) : 1.0 / m_sum;
}

} // namespace Zv::Plot
