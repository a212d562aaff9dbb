#pragma once

#include <QtGlobal>

namespace Zv::Plot {

// The geometric or harmonic mean of N positive values, accumulated one value at a time with
// every term divided by N as it is added: the mean of the logarithms (whose exponential is the
// geometric mean, free of the overflow a running product would meet) or the mean of the
// reciprocals (whose reciprocal is the harmonic mean).
// Threading: a plain value, used by one thread at a time.
class PositiveMeanSum
{
public:
    enum class Mean { Geometric, Harmonic };

    void start(Mean mean, quint64 count);

    // Adds count values in order; false at the first value for which y > 0 does not hold
    // (zero, negative or NaN), which is not added (the values before it are). Blocks of any
    // size give the same sum.
    bool add(const double *values, quint32 count);
    bool add(double y) { return add(&y, 1); }

    double result() const;

private:
    Mean m_mean = Mean::Geometric;
    double m_count = 0.0;
    double m_sum = 0.0;
};

} // namespace Zv::Plot
