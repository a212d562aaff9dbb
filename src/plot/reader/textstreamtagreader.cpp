/*
 * Turns digits in the read buffer into floats, or into a mantissa and a decimal exponent, in
 * tiers: whole words for short numbers, a byte loop for up to 18 digits inside the block, and a
 * stepping parser for the rest. The fast tiers move m_pos only on success, so the next tier starts
 * at the same byte, while the stepping parser may consume text and still fail. Digits beyond the
 * mantissa limit are skipped, counted and passed to virtual report hooks. Token tracking keeps
 * consumed text across block refills, and a timed abort check can cut long digit runs short.
 */
#include "plot/reader/textstreamtagreader.h"

#include "plot/reader/csvreadersettings.h"

#include <QtAlgorithms>
#include <QtEndian>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace Zv::Plot {

namespace {

constexpr std::array<int, 256> makeDigitTable()
{
    std::array<int, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[size_t(i)] = (i >= '0' && i <= '9') ? i - '0' : -1;
    return table;
}

// Holds 10^0 to 10^18, which a double also represents exactly. The last multiplication leaves
// 10^19 in p, which still fits 64 bits.
constexpr std::array<quint64, 19> makeIntegerPowers()
{
    std::array<quint64, 19> powers{};
    quint64 p = 1;
    for (size_t i = 0; i < powers.size(); ++i) {
        powers[i] = p;
        p *= 10;
    }
    return powers;
}

// Entry k is entry k-1 times 10.0 in double arithmetic, as the file format defines it.
std::array<double, 1024> makeDoublePowers()
{
    std::array<double, 1024> powers{};
    volatile double p = 1.0; // keep the repeated multiplication as written
    // Entries from 309 on are infinite, so dividing by one gives 0 and multiplying a non-zero
    // value by one gives infinity.
    for (size_t i = 0; i < powers.size(); ++i) {
        powers[i] = p;
        p = p * 10.0;
    }
    return powers;
}

constexpr std::array<quint64, 19> integerPowers = makeIntegerPowers();
// Filled at program start, so static initialisers in other files must not rely on
// scaleByPowerOfTen.
const std::array<double, 1024> doublePowers = makeDoublePowers();

constexpr float quietNaN()
{
    return std::numeric_limits<float>::quiet_NaN();
}

inline unsigned char lower(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
}

// Eight bytes as one word, the first byte lowest.
inline quint64 loadWord(const unsigned char *p)
{
    quint64 word;
    // Copied rather than dereferenced because p may have any alignment; the caller makes sure that
    // eight bytes are readable.
    std::memcpy(&word, p, sizeof word);
    return qFromLittleEndian(word);
}

// The count of leading digit bytes of a word, 8 when all are digits. A byte is a digit when it
// is 0x30 to 0x39 after the xor: both nibble tests are clear for 0x00 to 0x09 only. Adding 6 to
// a byte above 0xF9 carries into the next byte, which does not matter: such a byte is no digit
// and ends the run before the byte it touches.
inline int leadingDigits(quint64 word)
{
    const quint64 x = word ^ 0x3030303030303030ULL;
    const quint64 notDigit = (x | (x + 0x0606060606060606ULL)) & 0xF0F0F0F0F0F0F0F0ULL;
    // The lowest set bit lies in the first byte that is no digit. For "12.5" that is bit 20, from
    // the point in byte 2, and 20 >> 3 gives 2 digits.
    return notDigit == 0 ? 8 : qCountTrailingZeroBits(notDigit) >> 3;
}

// The value of the first count digits of a word (1 to 8 of them): shifted to the top of the
// word, the digits have zeros in front of them, and three multiplications add up pairs, fours
// and eights of digits.
inline quint64 leadingDigitsValue(quint64 word, int count)
{
    // A count of 0 would shift by 64 bits, which is undefined, so callers rule it out first. The
    // shift also drops the bytes after the digits: for "12," with count 2 only 1 and 2 remain, in
    // the top two bytes.
    quint64 v = (word & 0x0F0F0F0F0F0F0F0FULL) << (64 - 8 * count);
    v = (v * 10) + (v >> 8);
    v = (((v & 0x000000FF000000FFULL) * (100 + (1000000ULL << 32)))
         + (((v >> 16) & 0x000000FF000000FFULL) * (1 + (10000ULL << 32))))
            >> 32;
    return v;
}

} // namespace

const std::array<int, 256> TextStreamTagReader::s_digits = makeDigitTable();

TextStreamTagReader::TextStreamTagReader(const CSVReaderSettings &settings, QObject *parent)
    : StreamTagReader(settings, parent)
    , m_decimalPoint(settings.decimalPoint)
    , m_infToNan(settings.infToNan)
{
    // The timer must run before refreshAbortIfDue first asks for the elapsed time.
    m_abortTimer.start();
}

TextStreamTagReader::~TextStreamTagReader() = default;

double TextStreamTagReader::scaleByPowerOfTen(double x, qint64 e)
{
    // Without this, 0 times an infinite table entry would give NaN for a large exponent.
    if (x == 0.0)
        return 0.0;
    // Negative exponents divide by the positive power, since 0.1 and its powers have no exact
    // double: 125 with exponent -1 gives 125 / 10 = 12.5.
    if (e >= -18 && e <= -1)
        return x / double(integerPowers[size_t(-e)]);
    if (e >= -1023 && e <= -19)
        return x / doublePowers[size_t(-e)];
    if (e < -1023)
        return 0.0;
    if (e >= 0 && e <= 18)
        return x * double(integerPowers[size_t(e)]);
    if (e <= 1023)
        return x * doublePowers[size_t(e)];
    return x > 0 ? std::numeric_limits<double>::infinity()
                 : -std::numeric_limits<double>::infinity();
}

void TextStreamTagReader::skipDigits(SkippedText &skipped)
{
    int n = 0;
    while (currentIsDigit()) {
        skipped.add(char(current()));
        step();
        // The abort is looked at once per 4096 digits to keep the loop cheap. On an abort the rest
        // of the run stays unread, so the number built from it is incomplete.
        if ((++n & 0xFFF) == 0) {
            refreshAbortIfDue();
            if (m_abortPending)
                return;
        }
    }
}

void TextStreamTagReader::flushSkipped(const SkippedText &skipped)
{
    if (skipped.count > 0)
        reportSkippedDigits(skipped.toByteArray(), skipped.count);
}

// Appends digits to m until it reaches limit, then rounds by the first digit left over and skips
// the rest. With m = 3 and the text "25", m becomes 325 and the result is 2, the power of ten to
// divide by.
int TextStreamTagReader::readFractionDigits(quint64 &m, quint64 limit)
{
    int taken = 0;
    int d;
    while ((d = s_digits[current()]) >= 0 && m < limit) {
        m = m * 10 + quint64(d);
        ++taken;
        step();
    }
    if (d >= 0) {
        if (d >= 5)
            ++m;
        SkippedText skipped;
        skipDigits(skipped);
        flushSkipped(skipped);
    }
    return taken;
}

// Collects the digits as an integer m and tracks in k how far the decimal point moved: "12.5"
// gives m = 125 and k = -1. The outputs are set fully only when 0 is returned. Skipped digits of
// the integer part, fraction and exponent go into one report, which is also sent when the text
// turns out to be no number.
int TextStreamTagReader::readMantissaAndExponent(bool negative, quint64 &magnitude,
                                                 qint64 &exponent, bool &exponentOverflow,
                                                 bool allowWords)
{
    // Each limit is a tenth of the type's maximum, rounded down. As a digit is added only while m
    // is below it, neither m * 10 + d nor the later rounding step can overflow.
    const quint64 limit = negative ? negativeMantissaLimit : positiveMantissaLimit;
    SkippedText skipped;
    quint64 m = 0;
    qint64 k = 0;
    bool saturated = false;
    int d;
    // Integer part: the caller saw a digit.
    while ((d = s_digits[current()]) >= 0 && m < limit) {
        m = m * 10 + quint64(d);
        step();
    }
    if (d >= 0) {
        // Surplus integer digits round the mantissa and raise the exponent.
        saturated = true;
        // The digit in d is still unread, so it both decides the rounding and is counted by
        // skipDigits. For 18446744073709551615 the loop stops at 1844674407370955161, the last 5
        // rounds that up to ...162, and k becomes 1.
        if (d >= 5)
            ++m;
        const qint64 before = skipped.count;
        skipDigits(skipped);
        k += skipped.count - before;
    }
    // Fraction.
    if (current() == static_cast<unsigned char>(m_decimalPoint)) {
        step();
        if (!currentIsDigit()) {
            flushSkipped(skipped);
            return allowWords ? 1 : 2;
        }
        // Once the integer part has filled the mantissa, fraction digits are too small to matter,
        // and k must not change for them.
        if (saturated) {
            skipDigits(skipped);
        } else {
            while ((d = s_digits[current()]) >= 0 && m < limit) {
                m = m * 10 + quint64(d);
                --k;
                step();
            }
            if (d >= 0) {
                if (d >= 5)
                    ++m;
                skipDigits(skipped);
            }
        }
    }
    // Exponent.
    exponentOverflow = false;
    qint64 e = 0;
    const unsigned char c = current();
    if (c == 'e' || c == 'E') {
        step();
        bool expNegative = false;
        if (current() == '-') {
            expNegative = true;
            step();
        } else if (current() == '+') {
            step();
        }
        if (!currentIsDigit()) {
            flushSkipped(skipped);
            return allowWords ? 1 : 2;
        }
        if (expNegative) {
            // The bound includes k so that the sum k + e is what gets limited. For "1e-5000" e
            // runs through -5, -50 and -500 to -5000, and scaleByPowerOfTen turns that into 0.
            const qint64 bound = -exponentSpanBelow - k;
            while ((d = s_digits[current()]) >= 0 && e > bound) {
                e = e * 10 - d;
                step();
            }
        } else {
            const qint64 bound = exponentSpanAbove - k;
            while ((d = s_digits[current()]) >= 0 && e < bound) {
                e = e * 10 + d;
                step();
            }
            // For "1e5000" e ends at 5000, above the bound of 1023. An e equal to the bound counts
            // as overflow only if another digit follows, which is checked below.
            if (e > bound)
                exponentOverflow = true;
        }
        if (currentIsDigit()) {
            skipDigits(skipped);
            if (!expNegative)
                exponentOverflow = true;
        }
    }
    flushSkipped(skipped);
    magnitude = m;
    exponent = k + e;
    return 0;
}

// Matches inf or nan in either case and stops after the third letter, so whatever follows is left
// for the caller to judge. On a mismatch the letters already matched stay consumed.
bool TextStreamTagReader::readWord(bool negative, float &value)
{
    const unsigned char c = lower(current());
    if (c == 'i') {
        step();
        if (lower(current()) != 'n')
            return false;
        step();
        if (lower(current()) != 'f')
            return false;
        step();
        // A written INF is reported only when it is replaced, and the replacement loses its sign.
        if (m_infToNan) {
            reportInfinityReplaced();
            value = quietNaN();
        } else {
            value = negative ? -std::numeric_limits<float>::infinity()
                             : std::numeric_limits<float>::infinity();
        }
        return true;
    }
    if (c == 'n') {
        step();
        if (lower(current()) != 'a')
            return false;
        step();
        if (lower(current()) != 'n')
            return false;
        step();
        value = quietNaN();
        return true;
    }
    return false;
}

bool TextStreamTagReader::readShortFloat(float &value)
{
    // Far enough from the end of the block that every word read below lies inside it, so that
    // the number also ends inside it.
    const unsigned char *const start = m_pos;
    // The second word starts at most 9 bytes in, after a sign, 7 digits and the point, so it ends
    // at byte 17, inside the 24 bytes required here.
    if (m_end - start < shortFloatReach)
        return false;
    const unsigned char sign = *start;
    const bool negative = sign == '-';
    const unsigned char *const integerStart = start + int(negative || sign == '+');
    const quint64 integerWord = loadWord(integerStart);
    const int integerDigits = leadingDigits(integerWord);
    // With 8 digits the run may continue beyond the word, so the length is unknown and the byte
    // loop has to take over.
    if (integerDigits == 0 || integerDigits == 8)
        return false;
    quint64 m = leadingDigitsValue(integerWord, integerDigits);
    const unsigned char *end = integerStart + integerDigits;
    int fraction = 0;
    if (*end == static_cast<unsigned char>(m_decimalPoint)) {
        const quint64 fractionWord = loadWord(end + 1);
        fraction = leadingDigits(fractionWord);
        if (fraction == 0 || fraction == 8)
            return false;
        // For "12.5" this is 12 * 10 + 5 = 125 with fraction 1. At most 14 digits come together,
        // so a double holds m exactly and the division below rounds just once.
        m = m * integerPowers[size_t(fraction)] + leadingDigitsValue(fractionWord, fraction);
        end += 1 + fraction;
    }
    if (*end == 'e' || *end == 'E')
        return false;
    m_pos = end;
    // The same arithmetic as readPlainFloat's (integerPowers[0] is 1). Rounding to float is
    // symmetric, so the sign goes on afterwards, without a branch on it; zero stays positive.
    const float magnitude = float(double(m) / double(integerPowers[size_t(fraction)]));
    quint32 bits;
    std::memcpy(&bits, &magnitude, sizeof bits);
    bits |= quint32(negative && m != 0) << 31;
    std::memcpy(&value, &bits, sizeof value);
    return true;
}

bool TextStreamTagReader::readShortInteger(quint64 &value)
{
    const unsigned char *const start = m_pos;
    if (m_end - start < shortFloatReach)
        return false;
    const quint64 high = loadWord(start);
    const int highDigits = leadingDigits(high);
    if (highDigits == 0)
        return false;
    quint64 m;
    const unsigned char *end;
    if (highDigits < 8) {
        m = leadingDigitsValue(high, highDigits);
        end = start + highDigits;
    } else {
        const quint64 low = loadWord(start + 8);
        const int lowDigits = leadingDigits(low);
        // Eight more digits could be followed by others, so 16 or more are left to the stepping
        // parser. "123456789," passes with 12345678 * 10 + 9.
        if (lowDigits == 8)
            return false;
        m = leadingDigitsValue(high, 8);
        if (lowDigits > 0)
            m = m * integerPowers[size_t(lowDigits)] + leadingDigitsValue(low, lowDigits);
        end = start + 8 + lowDigits;
    }
    // A point or exponent means the digits are only the start of a number, and m_pos has not moved
    // yet.
    if (*end == static_cast<unsigned char>(m_decimalPoint) || *end == 'e' || *end == 'E')
        return false;
    m_pos = end;
    value = m;
    return true;
}

bool TextStreamTagReader::readPlainFloat(float &value)
{
    if (Q_LIKELY(readShortFloat(value)))
        return true;
    const unsigned char *p = m_pos;
    bool negative = false;
    if (*p == '-') {
        negative = true;
        ++p;
    } else if (*p == '+') {
        ++p;
    }
    // A byte less '0' as unsigned is above 9 for every byte that is no digit.
    const unsigned char *const integerStart = p;
    quint64 m = 0;
    // The loop has no bounds check and relies on the byte at m_end being no digit. m may wrap
    // around on a long run, which is harmless because more than 18 digits are refused below.
    for (unsigned d = unsigned(*p) - '0'; d <= 9; d = unsigned(*++p) - '0')
        m = m * 10 + d;
    if (p == integerStart)
        return false;
    int digits = int(p - integerStart);
    int fraction = 0;
    if (*p == static_cast<unsigned char>(m_decimalPoint)) {
        const unsigned char *const fractionStart = ++p;
        for (unsigned d = unsigned(*p) - '0'; d <= 9; d = unsigned(*++p) - '0')
            m = m * 10 + d;
        fraction = int(p - fractionStart);
        if (fraction == 0)
            return false;
        digits += fraction;
    }
    // A number that touches the end of the block may go on in the next one, so it is left to the
    // parser that steps across refills. An endMarker byte before m_end is ordinary input and
    // simply ends the number.
    if (digits > 18 || *p == 'e' || *p == 'E' || (*p == endMarker && p == m_end && moreInput()))
        return false;
    m_pos = p;
    if (m == 0) {
        value = 0.0f;
        return true;
    }
    double x = double(m);
    if (fraction > 0)
        x /= double(integerPowers[size_t(fraction)]);
    value = float(negative ? -x : x);
    return true;
}

bool TextStreamTagReader::readFullFloat(float &value)
{
    bool negative = false;
    if (current() == '-') {
        negative = true;
        step();
    } else if (current() == '+') {
        step();
    }
    if (!currentIsDigit())
        return readWord(negative, value);

    quint64 m;
    qint64 e;
    bool exponentOverflow;
    // On failure the position is behind the point or the exponent mark, and the word check runs
    // from there.
    if (readMantissaAndExponent(negative, m, e, exponentOverflow, true) != 0)
        return readWord(negative, value);

    // Zero is settled before the overflow test, so "0e9999" is a plain 0 without a report, and
    // "-0" loses its sign.
    if (m == 0) {
        value = 0.0f;
        return true;
    }
    if (exponentOverflow)
        reportInfinity(TagErrorCode::PosInfinityProbablyGenerated);
    double x = scaleByPowerOfTen(double(m), e);
    if (negative)
        x = -x;
    float f = float(x);
    // A value can fit a double and still exceed a float, as 1e39 does. An exponent overflow was
    // already reported above, so the second report is held back.
    if (Q_UNLIKELY(std::isinf(f))) {
        if (!exponentOverflow)
            reportInfinity(negative ? TagErrorCode::NegInfinityGenerated
                                    : TagErrorCode::PosInfinityGenerated);
        if (m_infToNan) {
            reportInfinityReplaced();
            f = quietNaN();
        }
    }
    value = f;
    return true;
}

// Expects a digit at the position, the sign having been consumed; negative only selects the
// mantissa limit. A false result with overflow set means a number that is too large, and without
// it text that is no number.
bool TextStreamTagReader::readDecimalMagnitude(bool negative, quint64 &magnitude, qint64 &exponent,
                                               bool &overflow)
{
    overflow = false;
    if (!currentIsDigit())
        return false;
    if (readShortInteger(magnitude)) {
        exponent = 0;
        return true;
    }
    quint64 m;
    qint64 e;
    bool exponentOverflow;
    if (readMantissaAndExponent(negative, m, e, exponentOverflow, false) != 0)
        return false;
    if (exponentOverflow && m != 0) {
        reportInfinity(TagErrorCode::PosInfinityProbablyGenerated);
        overflow = true;
        return false;
    }
    magnitude = m;
    exponent = m == 0 ? 0 : e;
    return true;
}

bool TextStreamTagReader::readUnsignedDecimal(quint64 &mantissa, qint64 &exponent, bool &overflow)
{
    return readDecimalMagnitude(false, mantissa, exponent, overflow);
}

bool TextStreamTagReader::readNegativeDecimal(qint64 &mantissa, qint64 &exponent, bool &overflow)
{
    quint64 magnitude;
    if (!readDecimalMagnitude(true, magnitude, exponent, overflow))
        return false;
    // The negative limit keeps the magnitude at or below 9223372036854775800, so the conversion to
    // qint64 cannot overflow.
    mantissa = -qint64(magnitude);
    return true;
}

bool TextStreamTagReader::readUnsigned(quint64 &value)
{
    int d = s_digits[current()];
    if (d < 0)
        return false;
    quint64 m = 0;
    while ((d = s_digits[current()]) >= 0 && m < positiveMantissaLimit) {
        m = m * 10 + quint64(d);
        step();
    }
    // The largest value accepted is positiveMantissaLimit itself. Anything above it is consumed to
    // its last digit and reported, whereas text without a digit fails with the position unmoved.
    if (d >= 0 || m > positiveMantissaLimit) {
        SkippedText skipped;
        skipDigits(skipped);
        flushSkipped(skipped);
        reportInfinity(TagErrorCode::PosInfinityGenerated);
        return false;
    }
    value = m;
    return true;
}

// The count can exceed the size of the array: for 100 skipped digits the array holds the first 64.
// The hooks run in the middle of parsing, so an override must leave the read position alone.
void TextStreamTagReader::reportSkippedDigits(const QByteArray &, qint64)
{ }

void TextStreamTagReader::reportInfinity(TagErrorCode)
{ }

void TextStreamTagReader::reportInfinityReplaced()
{ }

void TextStreamTagReader::completeError(TagError &error) const
{
    error.decimalPoint = m_decimalPoint;
}

void TextStreamTagReader::reportLevelProgress()
{
    emit linesReadProgress(LineCountType::of(m_linesRead));
    emit linesSkippedProgress(LineCountType::of(m_linesSkipped));
}

bool TextStreamTagReader::problemsInProgress() const
{
    // A skipped line counts as a problem even if the base class has found none.
    return StreamTagReader::problemsInProgress() || m_linesSkipped > 0;
}

void TextStreamTagReader::aboutToRefill()
{
    if (!m_tokenStart)
        return;
    // Must run while m_pos still points into the old block. If 100 bytes were consumed there, 64
    // are copied and 100 counted; a later refill finds no room and only adds to the count.
    const qint64 n = m_pos - m_tokenStart;
    const int room = keptSkippedBytes - m_tokenCarryKept;
    const int copy = int(qMin<qint64>(n, room));
    if (copy > 0) {
        std::memcpy(m_tokenCarry + m_tokenCarryKept, m_tokenStart, size_t(copy));
        m_tokenCarryKept += copy;
    }
    m_tokenCarryCount += n;
    m_tokenStart = m_buffer; // the refill restarts the position at the buffer's start
}

void TextStreamTagReader::appendTokenText(SkippedText &text) const
{
    if (!m_tokenStart)
        return;
    for (int i = 0; i < m_tokenCarryKept; ++i)
        text.add(m_tokenCarry[i]);
    // Bytes are missing from the carry only once it holds 64, and by then text is full as well, so
    // the bytes added below extend the count without leaving a gap in the kept text.
    text.count += m_tokenCarryCount - m_tokenCarryKept;
    for (const unsigned char *p = m_tokenStart; p < m_pos; ++p)
        text.add(char(*p));
}

} // namespace Zv::Plot

#include "moc_textstreamtagreader.cpp"
