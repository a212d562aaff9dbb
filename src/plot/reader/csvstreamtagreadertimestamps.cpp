#include "plot/reader/csvstreamtagreader.h"

#include "plot/reader/csvcolumnclasses.h"

#include <QDateTime>

#include <cmath>
#include <limits>

namespace Zv::Plot {

using Types::CSVColumnType;
using Types::TagColumnKind;
using namespace CsvColumnClasses;

namespace {

bool isDateTimeSeparator(unsigned char c)
{
    return c == '-' || c == '.' || c == '/' || c == ':' || c == '\\';
}

// Overflow-checked a + b; false on overflow.
bool addChecked(qint64 a, qint64 b, qint64 &out)
{
    return !__builtin_add_overflow(a, b, &out);
}

bool mulChecked(qint64 a, qint64 b, qint64 &out)
{
    return !__builtin_mul_overflow(a, b, &out);
}

bool isAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool digitsAt(const char *text, qint64 size, qint64 at, int count)
{
    if (at + count > size)
        return false;
    for (int i = 0; i < count; ++i) {
        if (!isAsciiDigit(text[at + i]))
            return false;
    }
    return true;
}

// The length of the number (sign, digits, fraction, exponent) at the start of text, or 0.
qint64 leadingNumberLength(const char *text, qint64 size, char point)
{
    qint64 at = (size > 0 && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
    const qint64 digitsStart = at;
    while (at < size && isAsciiDigit(text[at]))
        ++at;
    if (at == digitsStart)
        return 0;
    if (at < size && text[at] == point) {
        if (!digitsAt(text, size, at + 1, 1))
            return 0;
        at += 2;
        while (at < size && isAsciiDigit(text[at]))
            ++at;
    }
    if (at < size && (text[at] == 'e' || text[at] == 'E')) {
        qint64 e = at + 1;
        if (e < size && (text[e] == '+' || text[e] == '-'))
            ++e;
        if (!digitsAt(text, size, e, 1))
            return 0;
        at = e + 1;
        while (at < size && isAsciiDigit(text[at]))
            ++at;
    }
    return at;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The leading timestamp of a file without one in its header

qint64 CSVStreamTagReader::isoDateTimeLength(const char *text, qint64 size)
{
    const auto is = [&](qint64 at, char c) { return at < size && text[at] == c; };
    if (!digitsAt(text, size, 0, 4) || !is(4, '-') || !digitsAt(text, size, 5, 2) || !is(7, '-')
        || !digitsAt(text, size, 8, 2) || !(is(10, ' ') || is(10, 'T'))
        || !digitsAt(text, size, 11, 2) || !is(13, ':') || !digitsAt(text, size, 14, 2))
        return 0;
    qint64 end = 16;
    if (is(end, ':') && digitsAt(text, size, end + 1, 2)) {
        end += 3;
        if (is(end, '.') && digitsAt(text, size, end + 1, 1)) {
            end += 2;
            while (end < size && isAsciiDigit(text[end]))
                ++end;
        }
    }
    return end;
}


void CSVStreamTagReader::decideLeadingTimestamp()
{
    m_leadingTimestampPending = false;
    const CSVColumnContext &ctx = m_context;
    // A timestamp the header names, even half of one, is the header's.
    if (m_timestampFormat != Types::TimestampFormat::Auto || ctx.dateSeen || ctx.timeSeen
        || ctx.timestampComplete)
        return;
    if (ctx.declaredCount() > 0 && ctx.columnTypes[0] != CSVColumnType::SingleNumberTimestamp)
        return;

    // The leading field as the line holds it; the read position stays.
    char field[80];
    const qint64 size = peekInput(field, qint64(sizeof field));
    const bool wholeInput = size < qint64(sizeof field);
    const char separator = m_columnSeparator;
    // A field ends at blanks followed by the separator or the line end.
    const auto endsAt = [&](qint64 at) {
        while (at < size && m_dataBlank[static_cast<unsigned char>(field[at])])
            ++at;
        if (at >= size)
            return wholeInput;
        return field[at] == separator || field[at] == '\n' || field[at] == '\r';
    };
    const qint64 iso = isoDateTimeLength(field, size);
    if (iso > 0 && endsAt(iso)) {
        if (ctx.declaredCount() == 0) {
            // No header line: column 0 is the file's "Timestamp", as for a number.
            m_column = 0;
            TagInfo record(0, QStringLiteral("Timestamp"));
            declareColumn(record);
        }
        inferColumnKind(0, CSVColumnType::DateTimeYMD);
        deliverTagInfoBatch();
        onTagInfoFlush();
        return;
    }
    const qint64 number = leadingNumberLength(field, size, decimalPoint());
    if (number > 0 && endsAt(number))
        return;

    // Read as a number it would lose its meaning: the user hears how to choose the format.
    qint64 end = 0;
    while (end < size && end < keptSkippedBytes && field[end] != separator && field[end] != '\n'
           && field[end] != '\r')
        ++end;
    const QString text = decodeText(QByteArray(field, int(end)).trimmed());
    const QChar prefix = QLatin1Char(m_metaPrefix);
    m_column = 0;
    reportColumnError(
            TagErrorCode::InvalidTimestamp, 0, QByteArray(), 0,
            QStringLiteral("Timestamp '%1' is neither a number nor a date-time like "
                           "2024-05-06 08:00:00: choose the timestamp format with "
                           "--load-timestamp-fmt, in \"Load Dataset Custom...\" or with a %2 "
                           "keyword in the header (for example %2DateTime_DMY)")
                    .arg(text, prefix));
}

// ---------------------------------------------------------------------------------------------
// Timestamp columns

bool CSVStreamTagReader::readTimestampColumn(qint32 column, CSVColumnType type)
{
    bool ok = false;
    if (isNumericTimestampType(type))
        return readNumericTimestamp(column, type);
    if (isBetween(type, CSVColumnType::DateTimeYMD, CSVColumnType::DateTimeDMY))
        ok = readDateTime(type);
    else if (isBetween(type, CSVColumnType::TimeDateYMD, CSVColumnType::TimeDateDMY))
        ok = readTimeDate(type);
    else if (type == CSVColumnType::Time)
        ok = readTime();
    else if (isBetween(type, CSVColumnType::DateYMD, CSVColumnType::DateDMY))
        ok = readDate(type);
    else
        return false;
    // The field's own result decides; a failed composition has reported itself.
    if (column == m_context.lastTimestampColumn && isDateOrTimeType(type))
        composeTimestamp(column, type);
    return ok;
}

bool CSVStreamTagReader::readNumericTimestamp(qint32 column, CSVColumnType type)
{
    bool negative = false;
    quint64 magnitude = 0;
    qint64 exponent = 0;
    bool overflow = false;
    if (current() == '-') {
        step();
        negative = true;
        qint64 m = 0;
        if (!readNegativeDecimal(m, exponent, overflow))
            return false;
        magnitude = quint64(-(m + 1)) + 1;
    } else {
        if (current() == '+')
            step();
        if (!readUnsignedDecimal(magnitude, exponent, overflow))
            return false;
    }
    if (negative && magnitude == 0)
        negative = false;

    if (type == CSVColumnType::SingleNumberTimestamp) {
        const CSVColumnType decided = (negative || exponent != 0 || magnitude <= relativeSecondsLimit)
                ? CSVColumnType::RelativeSec
                : CSVColumnType::AbsoluteMs;
        inferColumnKind(column, decided);
        type = decided;
    }

    qint64 ts = -1;
    bool valid = false;
    const bool fits = magnitude <= quint64(std::numeric_limits<qint64>::max());
    const qint64 signedValue = fits ? (negative ? -qint64(magnitude) : qint64(magnitude)) : 0;
    switch (type) {
    case CSVColumnType::AbsoluteMs:
        if (!negative && exponent == 0 && fits) {
            ts = signedValue;
            valid = true;
        }
        break;
    case CSVColumnType::RelativeMs:
        if (exponent == 0 && fits)
            valid = addChecked(signedValue, m_referenceTime, ts) && ts >= 0;
        break;
    case CSVColumnType::AbsoluteSec:
    case CSVColumnType::RelativeSec: {
        const qint64 reference = type == CSVColumnType::RelativeSec ? m_referenceTime : 0;
        if (type == CSVColumnType::AbsoluteSec && negative)
            break;
        qint64 ms = 0;
        if (exponent == 0) {
            if (!fits || !mulChecked(signedValue, 1000, ms))
                break;
        } else {
            double v = scaleByPowerOfTen(double(magnitude), exponent + 3);
            if (negative)
                v = -v;
            v = std::round(v);
            if (!(std::fabs(v) < 9.2e18))
                break;
            ms = qint64(v);
        }
        valid = addChecked(ms, reference, ts) && ts >= 0;
        break;
    }
    default:
        break;
    }
    if (!valid) {
        m_lineTimestamp = -1;
        return false;
    }
    if (ts > m_latestValidMs) {
        setColumnType(column, type);
        refuseTimestamp(column, QStringLiteral("Latest valid timestamp is %1").arg(m_latestText));
        return false;
    }
    m_lineTimestamp = ts;
    setColumnType(column, type);
    float value;
    if (exponent == 0) {
        value = float(double(magnitude));
    } else {
        value = float(scaleByPowerOfTen(double(magnitude), exponent));
    }
    appendSample(m_lineTimestamp, column, negative ? -value : value);
    return true;
}

bool CSVStreamTagReader::localMilliseconds(int year, int month, int day, qint64 msOfDay,
                                           qint64 &result)
{
    if (!m_cacheValid || year != m_cacheYear || month != m_cacheMonth || day != m_cacheDay) {
        const QDate date(year, month, day);
        const QDateTime midnight(date, QTime(0, 0), Qt::LocalTime);
        const QDateTime next(date.addDays(1), QTime(0, 0), Qt::LocalTime);
        m_cacheYear = year;
        m_cacheMonth = month;
        m_cacheDay = day;
        m_cacheValid = true;
        m_cacheRegularDay = midnight.isValid() && next.isValid()
                && next.toMSecsSinceEpoch() - midnight.toMSecsSinceEpoch() == 86400000
                && midnight.time() == QTime(0, 0);
        m_cacheMidnight = midnight.isValid() ? midnight.toMSecsSinceEpoch() : 0;
        // A day with a clock change: the offset may change within it.
        if (m_cacheRegularDay) {
            const QDateTime noon(date, QTime(12, 0), Qt::LocalTime);
            m_cacheRegularDay = noon.toMSecsSinceEpoch() - m_cacheMidnight == 43200000;
        }
    }
    if (m_cacheRegularDay) {
        result = m_cacheMidnight + msOfDay;
        return true;
    }
    // A day with a clock change. The wall-clock time exists once per UTC offset in force
    // around it for which it maps back to that offset: never in a gap, twice in a fold.
    const auto offsetAt = [](qint64 utcMs) {
        return qint64(QDateTime::fromMSecsSinceEpoch(utcMs, Qt::LocalTime).offsetFromUtc())
                * 1000;
    };
    const qint64 wall = (QDate(year, month, day).toJulianDay() - 2440588) * 86400000 + msOfDay;
    qint64 found[2] = {0, 0};
    int count = 0;
    for (const qint64 probe : {wall - 86400000, wall + 86400000}) {
        const qint64 offset = offsetAt(probe);
        const qint64 utc = wall - offset;
        if (offsetAt(utc) == offset && (count == 0 || found[0] != utc))
            found[count++] = utc;
    }
    if (count == 0)
        return false;
    if (count == 2 && found[1] < found[0])
        std::swap(found[0], found[1]);
    // Which occurrence follows from the previous line, which a chunk parser may not have seen:
    // the reader reads such a line itself.
    if (count == 2)
        noteStateChange();
    // The repeated hour reads in order: a time that is not later than the previous one is its
    // second occurrence (an export writes both occurrences of the hour as the same text).
    result = (count == 2 && found[0] <= m_previousComposed) ? found[1] : found[0];
    return true;
}

bool CSVStreamTagReader::composeTimestamp(qint32 column, CSVColumnType type)
{
    using PS = CSVColumnContext::PartState;
    const CSVColumnContext &ctx = m_context;
    bool valid = ctx.dateState == PS::Valid && ctx.timeState != PS::Invalid;
    qint64 msOfDay = 0;
    // Fields are checked before any arithmetic: they may hold up to 20 digits.
    if (valid && ctx.timeState == PS::Valid) {
        valid = ctx.hours < 24 && ctx.minutes < 60 && ctx.seconds < 60 && ctx.milliseconds < 1000;
        if (valid)
            msOfDay = qint64(ctx.hours) * 3600000 + qint64(ctx.minutes) * 60000
                    + qint64(ctx.seconds) * 1000 + qint64(ctx.milliseconds);
    }
    if (valid)
        valid = ctx.year <= 9999 && ctx.month <= 12 && ctx.day <= 31
                && QDate::isValid(int(ctx.year), int(ctx.month), int(ctx.day));
    qint64 ms = 0;
    bool skippedByClockChange = false;
    if (valid) {
        valid = localMilliseconds(int(ctx.year), int(ctx.month), int(ctx.day), msOfDay, ms);
        skippedByClockChange = !valid;
    }
    if (valid && ms >= 0 && ms <= m_latestValidMs) {
        m_lineTimestamp = ms;
        m_previousComposed = ms;
        return true;
    }
    QString message;
    if (valid && ms > m_latestValidMs) {
        message = QStringLiteral("Latest valid timestamp is %1").arg(m_latestText);
    } else if (valid) {
        message = QStringLiteral("Earliest valid timestamp is %1 (Unix epoch)").arg(m_epochText);
    } else if (skippedByClockChange) {
        message = QStringLiteral("Local time %1 does not exist: the clocks were put forward")
                          .arg(QDateTime(QDate(int(ctx.year), int(ctx.month), int(ctx.day)),
                                         QTime(0, 0), Qt::UTC)
                                       .addMSecs(msOfDay)
                                       .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")));
    } else if (column == 0) {
        message = QStringLiteral("Expected Format: %1").arg(Types::csvColumnTypeName(type));
    } else {
        message = QStringLiteral("Expected Format: %1, %2")
                          .arg(Types::csvColumnTypeName(m_context.columnTypes[size_t(column - 1)]),
                               Types::csvColumnTypeName(type));
    }
    refuseTimestamp(column, message);
    return false;
}

void CSVStreamTagReader::refuseTimestamp(qint32 column, const QString &message)
{
    m_lineTimestamp = -1;
    m_restOfLineSkipped = true;
    SkippedText skipped;
    skipRestOfLine(skipped);
    addSkipped(column, skipped);
    ++m_columnErrors;
    m_lineFailed = true;
    if (!isErrorInhibited(TagErrorCode::InvalidTimestamp)) {
        TagError error(TagErrorCode::InvalidTimestamp, m_sourceName, m_lineNumber, -1, column,
                       makeError(TagErrorCode::InvalidTimestamp, column).name);
        error.message = message;
        error.setSkippedData(skipped.toByteArray(), skipped.count);
        emitError(error);
    }
}

// ---------------------------------------------------------------------------------------------
// Dates and times

bool CSVStreamTagReader::readDate(CSVColumnType type)
{
    using PS = CSVColumnContext::PartState;
    CSVColumnContext &ctx = m_context;
    ctx.dateState = PS::Invalid;
    const qint32 order
            = (static_cast<qint32>(type) - static_cast<qint32>(CSVColumnType::DateYMD)) % 6;
    quint64 v[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            if (!isDateTimeSeparator(current()))
                return false;
            step();
        }
        if (!readUnsigned(v[i]))
            return false;
    }
    // Slots of year, month and day per order.
    static const int yearAt[6] = {0, 0, 1, 2, 1, 2};
    static const int monthAt[6] = {1, 2, 0, 0, 2, 1};
    static const int dayAt[6] = {2, 1, 2, 1, 0, 0};
    ctx.year = v[yearAt[order]];
    ctx.month = v[monthAt[order]];
    ctx.day = v[dayAt[order]];
    if (!ctx.centuryDecided) {
        noteStateChange();
        ctx.centuryDecided = true;
        if (ctx.year < 100)
            ctx.centuryOffset = (qint64(ctx.year) + 2000 > ctx.today.year()) ? 1900 : 2000;
        else
            ctx.centuryOffset = 0;
    }
    ctx.year += quint64(ctx.centuryOffset);
    ctx.dateState = PS::Valid;
    return true;
}

bool CSVStreamTagReader::readTime()
{
    using PS = CSVColumnContext::PartState;
    CSVColumnContext &ctx = m_context;
    ctx.timeState = PS::Invalid;
    quint64 h = 0, m = 0, s = 0, ms = 0;
    if (!readUnsigned(h))
        return false;
    if (!isDateTimeSeparator(current()))
        return false;
    step();
    if (!readUnsigned(m))
        return false;
    if (isDateTimeSeparator(current())) {
        step();
        if (!readUnsigned(s))
            return false;
        if (isDateTimeSeparator(current())) {
            step();
            if (!currentIsDigit())
                return false;
            quint64 mantissa = 0;
            const int digits = readFractionDigits(mantissa, positiveMantissaLimit);
            const double v = scaleByPowerOfTen(double(mantissa), -qint64(digits));
            ms = quint64(double(float(v)) * 1000.0 + 0.5);
        }
    }
    ctx.hours = h;
    ctx.minutes = m;
    ctx.seconds = s;
    ctx.milliseconds = ms;
    ctx.timeState = PS::Valid;
    return true;
}

bool CSVStreamTagReader::skipToSecondPart()
{
    if (currentIsDigit() || atLineEnd())
        return false;
    while (!currentIsDigit()) {
        if (atLineEnd())
            return false;
        step();
    }
    return true;
}

bool CSVStreamTagReader::readDateTime(CSVColumnType type)
{
    return readDate(type) && skipToSecondPart() && readTime();
}

bool CSVStreamTagReader::readTimeDate(CSVColumnType type)
{
    return readTime() && skipToSecondPart() && readDate(type);
}

} // namespace Zv::Plot
