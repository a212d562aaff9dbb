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

// The Julian day of 1970-01-01.
constexpr qint64 unixEpochJulianDay = 2440588;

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

// The length of the zone designator (Z, +hh, +hhmm or +hh:mm, also with "-") at text + at, or 0.
qint64 zoneDesignatorLength(const char *text, qint64 size, qint64 at)
{
    if (at >= size)
        return 0;
    if (text[at] == 'Z' || text[at] == 'z')
        return 1;
    if ((text[at] != '+' && text[at] != '-') || !digitsAt(text, size, at + 1, 2))
        return 0;
    if (digitsAt(text, size, at + 3, 2))
        return 5;
    if (at + 3 < size && text[at + 3] == ':' && digitsAt(text, size, at + 4, 2))
        return 6;
    return 3;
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
    return end + zoneDesignatorLength(text, size, end);
}


void CSVStreamTagReader::decideLeadingTimestamp()
{
    const CSVColumnContext &ctx = m_context;
    // A timestamp the header names, even half of one, is the header's; so is a column a number
    // has already decided.
    if (m_timestampFormat != Types::TimestampFormat::Auto || ctx.dateSeen || ctx.timeSeen
        || ctx.timestampComplete
        || (ctx.declaredCount() > 0
            && ctx.columnTypes[0] != CSVColumnType::SingleNumberTimestamp)) {
        m_leadingTimestampPending = false;
        return;
    }

    // The leading field as the line holds it (in quotes or not); the read position stays.
    char field[80];
    const qint64 size = peekInput(field, qint64(sizeof field));
    const bool wholeInput = size < qint64(sizeof field);
    const bool quoted = size > 0 && field[0] == '"';
    const char separator = m_columnSeparator;
    // A field ends at its closing quote and blanks followed by the separator or the line end.
    const auto endsAt = [&](qint64 at) {
        if (quoted && !(at < size && field[at++] == '"'))
            return false;
        while (at < size && m_dataBlank[static_cast<unsigned char>(field[at])])
            ++at;
        if (at >= size)
            return wholeInput;
        return field[at] == separator || field[at] == '\n';
    };
    const qint64 start = quoted ? 1 : 0;
    const qint64 iso = isoDateTimeLength(field + start, size - start);
    // Read as a number, or refused with the ways to say what it is: then the next line decides
    // (readLines), until one line's time has been read.
    if (iso == 0 || !endsAt(start + iso))
        return;
    m_leadingTimestampPending = false;
    if (ctx.declaredCount() == 0) {
        // No header line: column 0 is the file's "Timestamp", as for a number.
        m_column = 0;
        TagInfo record(0, QStringLiteral("Timestamp"));
        declareColumn(record);
    }
    inferColumnKind(0, CSVColumnType::DateTimeYMD);
    deliverTagInfoBatch();
    onTagInfoFlush();
}

QString CSVStreamTagReader::timestampFormatAdvice(const QByteArray &field) const
{
    return QStringLiteral("Timestamp '%1' is neither a number nor a date-time like "
                          "2024-05-06 08:00:00: choose the timestamp format with "
                          "--load-timestamp-fmt, in \"Load Dataset Custom...\" or with a %2 "
                          "keyword in the header (for example %2DateTime_DMY)")
            .arg(decodeText(field.trimmed()), QString(QLatin1Char(m_metaPrefix)));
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
    // A field that holds more than its date or time gives no time that can be read: what
    // follows could change its meaning (a zone, a second date).
    if (ok && !atFieldEnd()) {
        ok = false;
        if (type == CSVColumnType::Time)
            m_context.timeState = CSVColumnContext::PartState::Invalid;
        else
            m_context.dateState = CSVColumnContext::PartState::Invalid;
    }
    // The field's own result decides; a failed composition has reported itself.
    if (column == m_context.lastTimestampColumn && isDateOrTimeType(type))
        composeTimestamp(column);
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
        if (!readNegativeDecimal(m, exponent, overflow)) {
            refuseNumericTimestamp(column, type);
            return false;
        }
        magnitude = quint64(-(m + 1)) + 1;
    } else {
        if (current() == '+')
            step();
        if (!readUnsignedDecimal(magnitude, exponent, overflow)) {
            refuseNumericTimestamp(column, type);
            return false;
        }
    }
    if (negative && magnitude == 0)
        negative = false;
    // A number followed by more than blanks is no number of seconds or milliseconds: the
    // field is a time in a layout the column does not read ("06.05.2024 08:00").
    if (!atFieldEnd()) {
        refuseNumericTimestamp(column, type);
        return false;
    }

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
        setColumnType(column, type);
        refuseTimestamp(column, expectedFormatMessage(column));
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
    const qint64 wall
            = (QDate(year, month, day).toJulianDay() - unixEpochJulianDay) * 86400000 + msOfDay;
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

bool CSVStreamTagReader::composeTimestamp(qint32 column)
{
    using PS = CSVColumnContext::PartState;
    CSVColumnContext &ctx = m_context;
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
    if (valid && ctx.zoneState != PS::None) {
        // A time with its zone names an instant: no local time is involved.
        valid = ctx.zoneState == PS::Valid;
        ms = (QDate(int(ctx.year), int(ctx.month), int(ctx.day)).toJulianDay() - unixEpochJulianDay)
                        * 86400000
                + msOfDay - ctx.zoneOffsetMs;
        if (valid && Q_UNLIKELY(!ctx.tagRecords.value(column).zoned))
            markTimestampColumnsZoned();
    } else if (valid) {
        valid = localMilliseconds(int(ctx.year), int(ctx.month), int(ctx.day), msOfDay, ms);
        skippedByClockChange = !valid;
    }
    if (valid && ms >= 0 && ms <= m_latestValidMs) {
        m_lineTimestamp = ms;
        m_previousComposed = ms;
        // The first date stored decides the century for the rest of the file.
        if (Q_UNLIKELY(!ctx.centuryDecided))
            ctx.centuryDecided = true;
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
    } else {
        message = expectedFormatMessage(column);
    }
    refuseTimestamp(column, message);
    return false;
}

QString CSVStreamTagReader::expectedFormatMessage(qint32 column) const
{
    const auto typeName = [this](qint32 c) {
        return Types::csvColumnTypeName(m_context.columnTypes[size_t(c)]);
    };
    if (column == 0)
        return QStringLiteral("Expected Format: %1").arg(typeName(0));
    return QStringLiteral("Expected Format: %1, %2").arg(typeName(column - 1), typeName(column));
}

void CSVStreamTagReader::refuseNumericTimestamp(qint32 column, CSVColumnType type)
{
    // While no line has told numbers of which kind the column holds, its field may be a time in
    // another layout: the user hears how to choose it.
    if (type == CSVColumnType::SingleNumberTimestamp)
        refuseTimestamp(column, QString(), true);
    else
        refuseTimestamp(column, expectedFormatMessage(column));
}

void CSVStreamTagReader::refuseTimestamp(qint32 column, const QString &message, bool adviseFormat)
{
    m_lineTimestamp = -1;
    m_restOfLineSkipped = true;
    const bool quoted = m_fieldQuoted;
    SkippedText field;
    SkippedText skipped;
    if (adviseFormat) {
        // The line as it holds the field: the skipped data begin where the field does, not
        // where the number read from its front ended.
        appendTokenText(field);
        appendTokenText(skipped);
    }
    skipRestOfLine(skipped);
    addSkipped(column, skipped);
    ++m_columnErrors;
    m_lineFailed = true;
    if (isErrorInhibited(TagErrorCode::InvalidTimestamp))
        return;
    QString text = message;
    if (adviseFormat) {
        // The field as the line holds it: what the number took and the rest of the field.
        for (int i = int(qMin<qint64>(field.count, skipped.kept)); i < skipped.kept; ++i) {
            const char b = skipped.bytes[i];
            if (b == m_columnSeparator || (quoted && b == '"'))
                break;
            field.add(b);
        }
        text = timestampFormatAdvice(field.toByteArray());
    }
    TagError error(TagErrorCode::InvalidTimestamp, m_sourceName, m_lineNumber, -1, column,
                   makeError(TagErrorCode::InvalidTimestamp, column).name);
    error.message = text;
    error.setSkippedData(skipped.toByteArray(), skipped.count);
    emitError(error);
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
        // Until a line with a date is stored, each date proposes the century; only a stored one
        // decides it (composeTimestamp), so that a line refused for its date cannot.
        noteStateChange();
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
    const unsigned char separator = current();
    if (!isDateTimeSeparator(separator))
        return false;
    step();
    if (!readUnsigned(m))
        return false;
    // In a time written with colons a minus is the sign of its zone offset (08:00:00-05:00).
    const auto partFollows = [&] {
        return isDateTimeSeparator(current()) && !(separator == ':' && current() == '-');
    };
    if (partFollows()) {
        step();
        if (!readUnsigned(s))
            return false;
        if (partFollows()) {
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
    return readZoneDesignator();
}

bool CSVStreamTagReader::readZoneDesignator()
{
    using PS = CSVColumnContext::PartState;
    CSVColumnContext &ctx = m_context;
    const unsigned char c = current();
    if (c == 'Z' || c == 'z') {
        step();
        ctx.zoneState = PS::Valid;
        ctx.zoneOffsetMs = 0;
        return true;
    }
    if (c != '+' && c != '-')
        return true;
    step();
    ctx.zoneState = PS::Invalid;
    // Two digits of hours, then two of minutes, with or without a colon between them.
    const auto twoDigits = [this](int &value) {
        value = 0;
        for (int i = 0; i < 2; ++i) {
            if (!currentIsDigit())
                return false;
            value = value * 10 + (current() - '0');
            step();
        }
        return true;
    };
    int hours = 0;
    int minutes = 0;
    if (!twoDigits(hours))
        return false;
    if (current() == ':') {
        step();
        if (!twoDigits(minutes))
            return false;
    } else if (currentIsDigit() && !twoDigits(minutes)) {
        return false;
    }
    if (hours > 23 || minutes > 59)
        return false;
    const qint64 offset = (qint64(hours) * 60 + minutes) * 60000;
    ctx.zoneOffsetMs = c == '-' ? -offset : offset;
    ctx.zoneState = PS::Valid;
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
