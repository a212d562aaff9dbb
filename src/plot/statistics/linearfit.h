#pragma once

namespace Zv::Plot {

// The least-squares line through data given by their covariance, the variance of their keys
// and the two means. The divisors of covariance and variance cancel, so population and sample
// forms give the same line. Values on the line are taken relative to the mean key, which keeps
// their precision for keys far from 0 (time keys are about 1.7e9 seconds).
struct LinearFit
{
    double slope = 0.0;
    double meanX = 0.0;
    double meanY = 0.0;

    static LinearFit fromMoments(double covariance, double varianceX, double meanY, double meanX)
    {
        return LinearFit{covariance / varianceX, meanX, meanY};
    }

    double intercept() const { return meanY - slope * meanX; }
    double valueAt(double x) const { return meanY + slope * (x - meanX); }
};

} // namespace Zv::Plot
