#pragma once

namespace Zv::Plot {

// Writes numbers exactly as QString::number(value, 'g', digits) does, but into a caller's buffer
// and without allocating. Used by the exporter for every value it writes.
class FloatTextFormatter
{
public:
    // Large enough for any text formatG writes with up to 17 significant digits.
    static constexpr int BufferSize = 32;

    // Writes the text of value with the given number of significant digits (1 to 17) into out
    // (at least BufferSize bytes, not terminated) and returns its length. NaN is written "nan"
    // whatever its sign, infinities "inf" and "-inf".
    static int formatG(double value, int digits, char *out);
    // The same for a float, with a fast exact path for one to nine digits.
    static int formatFloat(float value, int digits, char *out);
};

} // namespace Zv::Plot
