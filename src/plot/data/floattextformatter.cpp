#include "plot/data/floattextformatter.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace Zv::Plot {

namespace {

int copyText(char *out, const char *text)
{
    const int length = int(std::strlen(text));
    std::memcpy(out, text, size_t(length));
    return length;
}

// Compares the exact decimal expansion of magnitude beyond its first `digits` significant
// digits with one half of the last kept digit: -1 below, 0 exactly half, +1 above. Only called
// when seventeen digits cannot tell.
int compareTailWithHalf(double magnitude, int digits)
{
    // 120 digits hold the exact expansion of every float.
    char exact[160];
    const auto result = std::to_chars(exact, exact + sizeof exact, magnitude,
                                      std::chars_format::scientific, 120);
    int index = 0;
    for (const char *p = exact; p < result.ptr && *p != 'e'; ++p) {
        if (*p == '.')
            continue;
        if (index == digits) {
            if (*p != '5')
                return *p < '5' ? -1 : 1;
        } else if (index > digits && *p != '0') {
            return 1;
        }
        ++index;
    }
    return 0;
}

// Writes the digits d.ddd x 10^exponent (trailing zeros already removed) in the layout of Qt's
// 'g' format with the given precision.
int layoutDigits(bool negative, const char *mantissa, int count, int exponent, int digits,
                 char *out)
{
    int length = 0;
    if (negative)
        out[length++] = '-';
    if (exponent < -4 || exponent >= digits) {
        out[length++] = mantissa[0];
        if (count > 1) {
            out[length++] = '.';
            std::memcpy(out + length, mantissa + 1, size_t(count - 1));
            length += count - 1;
        }
        out[length++] = 'e';
        out[length++] = exponent < 0 ? '-' : '+';
        const int absExponent = exponent < 0 ? -exponent : exponent;
        if (absExponent < 10)
            out[length++] = '0';
        const auto e
                = std::to_chars(out + length, out + FloatTextFormatter::BufferSize, absExponent);
        length = int(e.ptr - out);
    } else if (exponent < 0) {
        out[length++] = '0';
        out[length++] = '.';
        for (int i = -1; i > exponent; --i)
            out[length++] = '0';
        std::memcpy(out + length, mantissa, size_t(count));
        length += count;
    } else {
        for (int i = 0; i <= exponent; ++i)
            out[length++] = i < count ? mantissa[i] : '0';
        if (count > exponent + 1) {
            out[length++] = '.';
            std::memcpy(out + length, mantissa + exponent + 1, size_t(count - exponent - 1));
            length += count - exponent - 1;
        }
    }
    return length;
}

using uint128 = unsigned __int128;

uint128 powerOf(uint64_t base, int exponent)
{
    uint128 result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= base;
    return result;
}

struct PowerTables
{
    uint128 five[45];
    uint128 ten[31];
    PowerTables()
    {
        for (int i = 0; i < 45; ++i)
            five[i] = powerOf(5, i);
        for (int i = 0; i < 31; ++i)
            ten[i] = powerOf(10, i);
    }
};

const PowerTables powers;

enum class DigitsResult { Done, ExponentTooLow, OutOfRange };

// The first `count` (1 to 9) significant digits of m * 2^e for the decimal exponent guess,
// rounded half away from zero. The numbers near the ends of the float range are left to the
// general path.
DigitsResult leadingDigits(uint64_t m, int e, int decimalExponent, int count, uint64_t &digits)
{
    const uint128 digitsMin = powers.ten[count - 1];
    const uint128 digitsEnd = powers.ten[count];
    const int k = count - 1 - decimalExponent; // scale by 10^k
    uint128 quotient = 0;
    bool roundUp = false;
    if (k >= 0 && k <= 17) {
        // The same in 64 bits: m * 5^k stays below 2^64 (m < 2^24, 5^17 < 2^40), and the
        // quotient below 10^10.
        const uint64_t scaled = m * uint64_t(powers.five[k]);
        const int shift = e + k;
        if (shift >= 0) {
            if (shift >= 40)
                return DigitsResult::OutOfRange;
            quotient = scaled << shift;
        } else {
            const int s = -shift;
            if (s >= 64)
                return DigitsResult::OutOfRange;
            const uint64_t whole = scaled >> s;
            quotient = whole;
            roundUp = scaled - (whole << s) >= (uint64_t(1) << (s - 1));
        }
    } else if (k >= 0) {
        if (k >= 45)
            return DigitsResult::OutOfRange;
        const uint128 scaled = uint128(m) * powers.five[k]; // m * 5^k, below 2^127
        const int shift = e + k;
        if (shift >= 0) {
            if (shift >= 40)
                return DigitsResult::OutOfRange;
            quotient = scaled << shift;
        } else {
            const int s = -shift;
            if (s >= 127)
                return DigitsResult::OutOfRange;
            quotient = scaled >> s;
            const uint128 remainder = scaled - (quotient << s);
            roundUp = remainder >= (uint128(1) << (s - 1));
        }
    } else {
        if (-k >= 31 || e < 0 || e > 104)
            return DigitsResult::OutOfRange;
        const uint128 whole = uint128(m) << e;
        const uint128 divisor = powers.ten[-k];
        quotient = whole / divisor;
        const uint128 remainder = whole - quotient * divisor;
        roundUp = remainder >= divisor - remainder;
    }
    if (quotient >= digitsEnd)
        return DigitsResult::ExponentTooLow;
    if (quotient < digitsMin)
        return DigitsResult::OutOfRange;
    digits = uint64_t(quotient) + (roundUp ? 1 : 0);
    return DigitsResult::Done;
}

} // namespace

int FloatTextFormatter::formatFloat(float value, int digits, char *out)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const uint32_t biased = (bits >> 23) & 0xFF;
    const uint32_t fraction = bits & 0x7FFFFF;
    if (digits < 1 || digits > 9 || biased == 0xFF || (biased == 0 && fraction == 0))
        return formatG(double(value), digits, out);

    const bool negative = (bits >> 31) != 0;
    const uint64_t m = biased == 0 ? fraction : (fraction | 0x800000);
    const int e = biased == 0 ? -149 : int(biased) - 150;
    // 2^p <= |value| < 2^(p + 1); the decimal exponent is floor(p * log10(2)) or one more.
    const int p = e + 63 - __builtin_clzll(m);
    int decimalExponent = (p * 78913) >> 18; // floor(p * log10(2)) for |p| < 1700
    uint64_t n = 0;
    DigitsResult result = leadingDigits(m, e, decimalExponent, digits, n);
    if (result == DigitsResult::ExponentTooLow)
        result = leadingDigits(m, e, ++decimalExponent, digits, n);
    if (result != DigitsResult::Done)
        return formatG(double(value), digits, out);
    if (n == uint64_t(powers.ten[digits])) { // rounded up to the next power of ten
        n = uint64_t(powers.ten[digits - 1]);
        ++decimalExponent;
    }
    char mantissa[9];
    auto rest = uint32_t(n); // below 10^9
    for (int i = digits - 1; i >= 0; --i) {
        mantissa[i] = char('0' + rest % 10);
        rest /= 10;
    }
    int count = digits;
    while (count > 1 && mantissa[count - 1] == '0')
        --count;
    return layoutDigits(negative, mantissa, count, decimalExponent, digits, out);
}

int FloatTextFormatter::formatG(double value, int digits, char *out)
{
    if (std::isnan(value))
        return copyText(out, "nan");
    if (std::isinf(value))
        return copyText(out, value < 0 ? "-inf" : "inf");
    if (digits < 1)
        digits = 1;
    if (digits > 17)
        digits = 17;

    if (value == 0) // Qt writes negative zero without its sign
        return copyText(out, "0");

    const bool negative = value < 0;
    const double magnitude = std::fabs(value);

    // Seventeen significant digits in scientific form, then rounded to `digits` here: ties are
    // rounded away from zero, as Qt does, where the C library would round them to even.
    char sci[40];
    const auto result
            = std::to_chars(sci, sci + sizeof sci, magnitude, std::chars_format::scientific, 16);
    char mantissa[18];
    int count = 0;
    const char *p = sci;
    for (; p < result.ptr && *p != 'e'; ++p) {
        if (*p != '.')
            mantissa[count++] = *p;
    }
    int exponent = 0;
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), result.ptr, exponent);

    if (digits < count) {
        bool roundUp = mantissa[digits] >= '5';
        if (mantissa[digits] == '5') {
            bool restZero = true;
            for (int i = digits + 1; i < count; ++i)
                restZero = restZero && mantissa[i] == '0';
            if (restZero)
                roundUp = compareTailWithHalf(magnitude, digits) >= 0;
        }
        count = digits;
        if (roundUp) {
            int i = count - 1;
            while (i >= 0 && mantissa[i] == '9') {
                mantissa[i] = '0';
                --i;
            }
            if (i >= 0) {
                ++mantissa[i];
            } else {
                mantissa[0] = '1';
                for (int k = 1; k < count; ++k)
                    mantissa[k] = '0';
                ++exponent;
            }
        }
    }
    // Trailing zeros go, as with printf's %g.
    while (count > 1 && mantissa[count - 1] == '0')
        --count;

    return layoutDigits(negative, mantissa, count, exponent, digits, out);
}

} // namespace Zv::Plot
