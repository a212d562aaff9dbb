#pragma once

#include "plot/reader/streamtagreader.h"
#include "plot/reader/tagerror.h"

#include <QElapsedTimer>

#include <array>

namespace Zv::Plot {

// A stream reader of text lines: counts lines, caches the abort answer and parses numbers
// straight out of the read buffer, without building strings.
class TextStreamTagReader : public StreamTagReader
{
    Q_OBJECT

public:
    static constexpr quint64 positiveMantissaLimit = 1844674407370955161ULL; // 0x1999999999999999
    static constexpr quint64 negativeMantissaLimit = 922337203685477580ULL; // magnitude
    static constexpr qint64 exponentSpanBelow = 1022;
    static constexpr qint64 exponentSpanAbove = 1023;
    static constexpr int keptSkippedBytes = 64;
    static constexpr qint64 abortRefreshIntervalMs = 500;

    explicit TextStreamTagReader(const CSVReaderSettings &settings, QObject *parent = nullptr);
    ~TextStreamTagReader() override;

    // A number, INF or NAN at the current position. False when the text is no number (the
    // position may have moved over part of it).
    bool readFloat(float &value) { return Q_LIKELY(readPlainFloat(value)) || readFullFloat(value); }
    // A number without sign and without words: mantissa and decimal exponent, unconverted.
    bool readUnsignedDecimal(quint64 &mantissa, qint64 &exponent, bool &overflow);
    // The same for a number whose minus sign the caller has consumed.
    bool readNegativeDecimal(qint64 &mantissa, qint64 &exponent, bool &overflow);
    // A run of digits.
    bool readUnsigned(quint64 &value);

    virtual void reportSkippedDigits(const QByteArray &skipped, qint64 count);
    virtual void reportInfinity(TagErrorCode code);
    virtual void reportInfinityReplaced();
    virtual void completeError(TagError &error) const;

    char decimalPoint() const { return m_decimalPoint; }
    void setDecimalPoint(char decimalPoint) { m_decimalPoint = decimalPoint; }
    bool infToNan() const { return m_infToNan; }
    qint32 lineNumber() const { return m_lineNumber; }
    qint32 linesRead() const { return m_linesRead; }
    qint32 linesSkipped() const { return m_linesSkipped; }
    // How often the abort is asked for at most (abortRefreshIntervalMs unless set; 0: at every
    // check, which lets a test place an abort).
    void setAbortRefreshInterval(qint64 ms) { m_abortRefreshMs = ms; }

    // m x 10^E in double arithmetic with the parser's power tables; 0 for a zero mantissa.
    static double scaleByPowerOfTen(double mantissa, qint64 exponent);

signals:
    void linesReadProgress(Zv::Plot::LineCountType value);
    void linesSkippedProgress(Zv::Plot::LineCountType value);

protected:
    void reportLevelProgress() override;
    bool problemsInProgress() const override;
    void aboutToRefill() override;

    // Stores isAbortRequested() in the cached flag when the refresh interval has passed.
    void refreshAbortIfDue()
    {
        if (m_abortTimer.elapsed() >= m_abortRefreshMs) {
            m_abortTimer.restart();
            m_abortPending = isAbortRequested();
        }
    }
    bool abortPending() const { return m_abortPending; }
    void restartAbortTimer() { m_abortTimer.restart(); }

    // Token tracking: what a parser consumed since beginToken, across block refills.
    void beginToken()
    {
        m_tokenStart = m_pos;
        m_tokenCarryKept = 0;
        m_tokenCarryCount = 0;
    }
    void endToken() { m_tokenStart = nullptr; }
    // The first bytes of skipped text (at most keptSkippedBytes) and the count of all of them.
    struct SkippedText
    {
        char bytes[keptSkippedBytes];
        int kept = 0;
        qint64 count = 0;
        void add(char byte)
        {
            if (kept < keptSkippedBytes)
                bytes[kept++] = byte;
            ++count;
        }
        QByteArray toByteArray() const { return QByteArray(bytes, kept); }
    };
    // Adds what the token consumed to text.
    void appendTokenText(SkippedText &text) const;

    bool currentIsDigit() const { return s_digits[*m_pos] >= 0; }

    // Reads digits of a fraction into the mantissa (same limit and rounding as readFloat).
    // Returns the number of digits kept in the mantissa.
    int readFractionDigits(quint64 &magnitude, quint64 limit);

    // readPlainFloat for numbers of at most 7 integer and 7 fraction digits that lie at least
    // shortFloatReach bytes before the end of the block: the digits are told and added up eight
    // bytes at once, without a branch per digit. False leaves the position unchanged; true
    // leaves it on the byte after the number, still shortFloatReach - 16 bytes or more before
    // the end of the block, and reports nothing.
    bool readShortFloat(float &value);
    static constexpr qint64 shortFloatReach = 24;

    char m_decimalPoint = '.';
    bool m_infToNan = true;
    qint32 m_lineNumber = 1;
    qint32 m_linesRead = 0;
    qint32 m_linesSkipped = 0;

private:
    static const std::array<int, 256> s_digits;

    // Steps 3 to 5 of the float parser. Returns 0 on success, 1 when the text is no number
    // and the word check is to run at the position, 2 when it is no number for the decimal
    // readers.
    int readMantissaAndExponent(bool negative, quint64 &magnitude, qint64 &exponent,
                                bool &exponentOverflow, bool allowWords);
    // readDecimalMagnitude for a number of at most 15 digits without fraction or exponent that
    // lies at least shortFloatReach bytes before the end of the block, eight digits at once.
    // False leaves the position unchanged.
    bool readShortInteger(quint64 &value);
    // The digits of readUnsignedDecimal and readNegativeDecimal: the magnitude without sign.
    bool readDecimalMagnitude(bool negative, quint64 &magnitude, qint64 &exponent, bool &overflow);
    void skipDigits(SkippedText &skipped);
    bool readWord(bool negative, float &value);
    // Plain numbers of at most 18 digits inside the current block; false leaves the position
    // unchanged for the full parser.
    bool readPlainFloat(float &value);

    // readFloat for the text readPlainFloat leaves.
    bool readFullFloat(float &value);
    void flushSkipped(const SkippedText &skipped);

    QElapsedTimer m_abortTimer;
    qint64 m_abortRefreshMs = abortRefreshIntervalMs;
    bool m_abortPending = false;

    const unsigned char *m_tokenStart = nullptr;
    char m_tokenCarry[keptSkippedBytes];
    int m_tokenCarryKept = 0;
    qint64 m_tokenCarryCount = 0;
};

} // namespace Zv::Plot
