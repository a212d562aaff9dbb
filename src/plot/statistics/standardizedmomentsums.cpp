#include "plot/statistics/standardizedmomentsums.h"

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

    const double n = double(count);
    if (!sample) {
        m_weight = 1.0 / n;
        m_offset = moment == Moment::Kurtosis ? -3.0 : 0.0;
    } else if (moment == Moment::Kurtosis) {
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
    if (m_moment == Moment::Kurtosis) {
        for (quint32 i = 0; i < count; ++i) {
            const double z = (values[i] - mean) / deviation;
            const double z2 = z * z;
            sum += weight * (z2 * z2);
        }
    } else {
        for (quint32 i = 0; i < count; ++i) {
            const double z = (values[i] - mean) / deviation;
            sum += weight * (z * z * z);
        }
    }
    m_sum = sum;
}

StandardizedMomentSums::Check StandardizedMomentSums::check() const
{
    if (m_moment == Moment::Kurtosis && !m_sample)
        return Check::Ok;
    const quint64 minimumCount = m_moment == Moment::Kurtosis ? 4 : 3;
    if (m_sample && m_count < minimumCount)
        return Check::RangeError;
    if (m_deviation == 0.0)
        return Check::Error;
    return Check::Ok;
}

} // namespace Zv::Plot
