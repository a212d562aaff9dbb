/*
 * Accumulates weighted powers of standardised deviations and turns them into skewness or excess
 * kurtosis. start fixes the weight and offset for the chosen form and clears the sums, add may
 * then be called repeatedly, and result corrects the sums for the error of the mean before adding
 * the offset. check depends only on what start was given, so it can be asked before any value is
 * added.
 */
#include "plot/statistics/standardizedmomentsums.h"

#include <limits>

namespace Zv::Plot {

void StandardizedMomentSums::start(Moment moment, bool sample, quint64 count, double mean,
                                   double deviation)
{
    m_moment = moment;
    m_sample = sample;
    m_count = count;
    m_mean = mean;
    m_deviation = deviation;
    m_sum = 0.0;
    m_sumOfZ = 0.0;
    m_sumOfZ2 = 0.0;
    m_sumOfZ3 = 0.0;

    const double n = double(count);
    if (!sample) {
        m_weight = 1.0 / n;
        m_offset = moment == Moment::Kurtosis ? -3.0 : 0.0;
    } else if (moment == Moment::Kurtosis) {
        // For a sample of 5 the weight is 30 / 24 = 1.25 and the offset is -48 / 6 = -8.
        m_weight = n * (n + 1.0) / ((n - 1.0) * (n - 2.0) * (n - 3.0));
        m_offset = -3.0 * (n - 1.0) * (n - 1.0) / ((n - 2.0) * (n - 3.0));
    } else {
        m_weight = n / ((n - 1.0) * (n - 2.0));
        m_offset = 0.0;
    }
}

void StandardizedMomentSums::add(const double *values, quint32 count)
{
    const double mean = m_mean;
    const double deviation = m_deviation;
    const double weight = m_weight;
    double sum = m_sum;
    double sumOfZ = m_sumOfZ;
    double sumOfZ2 = m_sumOfZ2;
    double sumOfZ3 = m_sumOfZ3;
    if (m_moment == Moment::Kurtosis) {
        for (quint32 i = 0; i < count; ++i) {
            const double z = (values[i] - mean) / deviation;
            const double z2 = z * z;
            sum += weight * (z2 * z2);
            sumOfZ += weight * z;
            sumOfZ2 += weight * z2;
            sumOfZ3 += weight * (z2 * z);
        }
    } else {
        // The sum of weighted cubes is the main sum here, so m_sumOfZ3 stays 0 and result does not
        // read it for skewness.
        for (quint32 i = 0; i < count; ++i) {
            const double z = (values[i] - mean) / deviation;
            const double z2 = z * z;
            sum += weight * (z2 * z);
            sumOfZ += weight * z;
            sumOfZ2 += weight * z2;
        }
    }
    m_sum = sum;
    m_sumOfZ = sumOfZ;
    m_sumOfZ2 = sumOfZ2;
    m_sumOfZ3 = sumOfZ3;
}

double StandardizedMomentSums::result() const
{
    if (m_deviation == 0.0)
        return std::numeric_limits<double>::quiet_NaN();
    // Sum of w (z - e)^k with W = w n the sum of the weights and e = (sum of w z) / W.
    const double weights = m_weight * double(m_count);
    const double e = m_sumOfZ / weights;
    if (e == 0.0)
        return m_sum + m_offset;
    const double e2 = e * e;
    // These are the binomial expansions of (z - e)^4 and (z - e)^3. As the sum of w z equals e W,
    // the last two terms merge: -4 + 1 gives -3 for the fourth power, 3 - 1 gives 2 for the third.
    const double centred = m_moment == Moment::Kurtosis
            ? m_sum - 4.0 * e * m_sumOfZ3 + 6.0 * e2 * m_sumOfZ2 - 3.0 * e2 * e2 * weights
            : m_sum - 3.0 * e * m_sumOfZ2 + 2.0 * e2 * e * weights;
    return centred + m_offset;
}

StandardizedMomentSums::Check StandardizedMomentSums::check() const
{
    // Must come before the deviation test, which would otherwise report an error for constant
    // data.
    if (m_moment == Moment::Kurtosis && !m_sample)
        return Check::Ok;
    // Below these counts a factor in the divisor of the sample weight can be 0, such as n - 3 for
    // 3 values.
    const quint64 minimumCount = m_moment == Moment::Kurtosis ? 4 : 3;
    if (m_sample && m_count < minimumCount)
        return Check::RangeError;
    if (m_deviation == 0.0)
        return Check::Error;
    return Check::Ok;
}

} // namespace Zv::Plot
