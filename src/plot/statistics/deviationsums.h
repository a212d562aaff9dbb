#pragma once

#include <QtGlobal>

namespace Zv::Plot {

// The second pass of the dispersion statistics: sums of squared deviations of y (and, for the
// covariance, of x and of the cross products) from means found in a first pass, each term
// divided by the divisor D as it is added.
//
// The means of a first pass carry rounding errors of their own; a value of 1e9 with noise of
// 1e-3 would lose the noise entirely to a mean that is off by a few ulps. The sums therefore
// also collect the plain deviations and correct the squares by them at the end (the corrected
// two-pass formula, sum(d^2)/D - sum(d)^2/(N*D)), which removes the mean's error to first order.
// The terms then are small and of one size, and plain sums of them keep about 13 digits over
// ten million positions.
//
// A spread of zero is reported as exactly zero rather than as what is left of the rounding:
// when every value is the same (or the spread lies within the rounding of the values
// themselves, Resolution times the largest magnitude), the sums of squares are 0 and so is the
// covariance with such a variable. A sum of squares is never negative. NaN among the values
// keeps the sums NaN, and a sample of one (D = 0) keeps its 0/0 = NaN.
// Threading: a plain value, used by one thread at a time.
class DeviationSums
{
public:
    // Starts a pass over count positions around the given means with divisor d (N for a
    // population, N - 1 for a sample, 1 for a plain sum). meanX is used only when withX is set.
    void start(quint64 count, double divisor, double meanY, bool withX = false, double meanX = 0.0);

    // Adds count values (with their keys), in order, with the sums kept in registers for the
    // whole block: blocks of any size give the same sums.
    void add(const double *values, quint32 count);
    void add(const double *keys, const double *values, quint32 count);
    void add(double y) { add(&y, 1); }
    void add(double x, double y) { add(&x, &y, 1); }

    // Sum of (y - mean y)^2 / D.
    double sumOfSquaresY() const;
    // Sum of (x - mean x)^2 / D; 0 without x.
    double sumOfSquaresX() const;
    // Sum of (x - mean x)(y - mean y) / D; 0 without x.
    double sumOfCrossProducts() const;

    // The spread below which the values count as equal, relative to the largest magnitude.
    static constexpr double Resolution = 1e-15;

private:
    struct Extremes
    {
        double lowest = 0.0;
        double highest = 0.0;
        bool any = false;
    };

    double correction(double deviationsA, double deviationsB) const;
    // True when the mean square deviation `squares` (a sum divided by D) is no spread at all.
    bool noSpread(double squares, const Extremes &extremes) const;
    // squares when it is a spread; 0 (NaN for D = 0) when noSpread; never negative.
    double settled(double squares, const Extremes &extremes) const;
    static void track(Extremes &extremes, const double *values, quint32 count);

    quint64 m_count = 0;
    double m_divisor = 1.0;
    // 1 / D: a product is several times cheaper than a quotient in the walk (D = 0 gives
    // infinity, and 0 * infinity the NaN of a sample of one).
    double m_reciprocal = 1.0;
    double m_meanY = 0.0;
    double m_meanX = 0.0;
    bool m_withX = false;
    double m_deviationsY = 0.0;
    double m_deviationsX = 0.0;
    double m_squaresY = 0.0;
    double m_squaresX = 0.0;
    double m_crossProducts = 0.0;
    Extremes m_extremesY;
    Extremes m_extremesX;
};

} // namespace Zv::Plot
