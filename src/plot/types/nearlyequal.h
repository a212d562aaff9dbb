#pragma once

namespace Zv::Plot {

// True when b lies strictly between the next double below a and the next double above a: in
// effect exact equality with -0 equal to 0. NaN, the infinities and the largest finite
// magnitudes are never nearly equal to anything.
bool isNearlyEqual(double a, double b);

} // namespace Zv::Plot
