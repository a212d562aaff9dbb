#pragma once

#include <QtGlobal>

namespace Zv::Plot {

// The second pass of skewness and excess kurtosis: sums of the standardised deviations
// z = (y - mean) / s raised to the third or fourth power, each term weighted as it is added,
// for a population or (with the usual bias corrections) for a sample.
//
// The mean of the first pass carries a rounding error of its own, which on data of little
// spread is not small against the deviation s. The weighted sums of z and z^2 are kept as well,
// and the result is the sum of the powers of z - e, where e (the mean of z) is the standardised
// error of that mean; with an exact mean e is 0 and the result is the plain sum.
// Threading: a plain value, used by one thread at a time.
class StandardizedMomentSums
{
public:
    enum class Moment { Skewness, Kurtosis };
    enum class Check { Ok, RangeError, Error };

    void start(Moment moment, bool sample, quint64 count, double mean, double deviation);

    // Whether the pass can give a value at all: a sample needs more than 2 (skewness) or
    // 3 (kurtosis) positions, and every form except the population kurtosis needs a deviation
    // other than 0. The population kurtosis of constant data (s = 0) is NaN instead.
    Check check() const;

    // Adds count values, in order: blocks of any size give the same sum.
    void add(const double *values, quint32 count);
    void add(double y) { add(&y, 1); }

    double result() const;

private:
    Moment m_moment = Moment::Skewness;
    bool m_sample = false;
    quint64 m_count = 0;
    double m_mean = 0.0;
    double m_deviation = 0.0;
    double m_weight = 0.0;
    double m_offset = 0.0;
    double m_sum = 0.0;
    double m_sumOfZ = 0.0;
    double m_sumOfZ2 = 0.0;
    double m_sumOfZ3 = 0.0;
};

} // namespace Zv::Plot
