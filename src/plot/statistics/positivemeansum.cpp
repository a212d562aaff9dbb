#include "plot/statistics/positivemeansum.h"

#include <cmath>

namespace Zv::Plot {

void PositiveMeanSum::start(Mean mean, quint64 count)
{
    m_mean = mean;
    m_count = double(count);
    m_sum = 0.0;
}

bool PositiveMeanSum::add(double y)
{
    if (!(y > 0.0))
        return false;
    m_sum += (m_mean == Mean::Geometric ? std::log(y) : 1.0 / y) / m_count;
    return true;
}

double PositiveMeanSum::result() const
{
    return m_mean == Mean::Geometric ? std::exp(m_sum) : 1.0 / m_sum;
}

} // namespace Zv::Plot
