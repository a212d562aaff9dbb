/*
 * Turns a header line into the column types, unique names and tag records of m_context, and
 * adjusts them later when data lines tell more. readHeaderLine drives the work: for each entry
 * readHeaderEntry splits name and description, then declareColumn settles the name, derives the
 * type from a meta keyword and stores it through setColumnType. After the last entry, default
 * timestamp columns fill in for a timestamp the header did not complete. The quote and escape
 * state and m_column live in members, which readHeaderLine has to reset before the first entry.
 */
#include "plot/reader/csvstreamtagreader.h"

#include "base/util/formatting.h"
#include "plot/reader/csvcolumnclasses.h"
#include "plot/reader/textencoding.h"
#include "plot/types/csvoptiontexts.h"

#include <algorithm>

namespace Zv::Plot {

using Types::CSVColumnType;
using Types::TagColumnKind;
using namespace CsvColumnClasses;

namespace {

CSVColumnType dateTypeOf(Types::CSVDateColumnKind kind, qint32 order)
{
    return Types::csvColumnTypeOf(order, kind);
}

bool isTrailingWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

void trimTrailing(QByteArray &text)
{
    int n = text.size();
    while (n > 0 && isTrailingWhiteSpace(text.at(n - 1)))
        --n;
    text.truncate(n);
}

// Holds the first bytes of a cut text up to a limit, while count goes on for the rest: 100 bytes
// added with a limit of 64 leave 64 in bytes and 100 in count.
struct KeptBytes
{
    QByteArray bytes;
    qint64 count = 0;
    void add(char c, int limit)
    {
        if (bytes.size() < limit)
            bytes.append(c);
        ++count;
    }
};

} // namespace

// The position in the result is the column number: DateTime2Column gives the date to column 0 and
// the time to column 1, the other formats fill column 0 alone. The order does not matter for
// ISO8601, which is year, month, day. The fallback type stays open until readNumericTimestamp has
// read a number and decides between seconds and milliseconds.
QVector<qint32> defaultTimestampColumns(Types::TimestampFormat format, qint32 order)
{
    const auto typeValue = [](CSVColumnType t) { return static_cast<qint32>(t); };
    const qint32 date = typeValue(dateTypeOf(Types::CSVDateColumnKind::Date, order));
    const qint32 dateTime = typeValue(dateTypeOf(Types::CSVDateColumnKind::DateTime, order));
    const qint32 timeDate = typeValue(dateTypeOf(Types::CSVDateColumnKind::TimeDate, order));
    switch (format) {
    case Types::TimestampFormat::DateTime2Column:
        return {date, typeValue(CSVColumnType::Time)};
    case Types::TimestampFormat::DateTime1Column:
        return {dateTime};
    case Types::TimestampFormat::TimeDate1Column:
        return {timeDate};
    case Types::TimestampFormat::AbsoluteMs:
        return {typeValue(CSVColumnType::AbsoluteMs)};
    case Types::TimestampFormat::RelativeMs:
        return {typeValue(CSVColumnType::RelativeMs)};
    case Types::TimestampFormat::AbsoluteSec:
        return {typeValue(CSVColumnType::AbsoluteSec)};
    case Types::TimestampFormat::RelativeSec:
        return {typeValue(CSVColumnType::RelativeSec)};
    case Types::TimestampFormat::ISO8601:
        return {typeValue(CSVColumnType::DateTimeYMD)};
    default:
        return {typeValue(CSVColumnType::SingleNumberTimestamp)};
    }
}

// ---------------------------------------------------------------------------------------------
// Header lines

void CSVStreamTagReader::setColumnType(qint32 column, CSVColumnType type)
{
    CSVColumnContext &ctx = m_context;
    // Raised only for a new column or a different type, so setting the same type again on each
    // data line, as readNumericTimestamp does, is no state change.
    if (column >= ctx.declaredCount() || ctx.columnTypes[size_t(column)] != type)
        noteStateChange();
    if (column >= ctx.declaredCount()) {
        // The three arrays grow together so that one column index fits them all. Columns jumped
        // over become Unknown and unnamed: with two columns declared, setting column 3 also
        // creates column 2.
        ctx.columnTypes.resize(size_t(column) + 1, CSVColumnType::Unknown);
        ctx.named.resize(size_t(column) + 1, 0);
        ctx.tagRecords.resize(column + 1);
    }
    ctx.columnTypes[size_t(column)] = type;
    // Only ever moves to the right here. readTimestampColumn composes date and time when it
    // reaches this column, so it has to be the last one that holds a part of the timestamp.
    if (isTimestampType(type) && column > ctx.lastTimestampColumn)
        ctx.lastTimestampColumn = column;
}

QString CSVStreamTagReader::decodeText(const QByteArray &bytes) const
{
    return Zv::Plot::decodeText(bytes, m_textEncoding);
}

// Returns true when the byte is markup and must not enter the text. m_quoteDepth is -1 outside
// quotes and an index into m_quoteStack inside them, so at most two quotes are open at a time. In
// "'a'" the double quote gives depth 0 and the single quote depth 1, then each is closed by its
// own kind.
bool CSVStreamTagReader::handleQuote(unsigned char byte)
{
    // The byte after a backslash is plain text, so a doubled backslash gives one backslash.
    // readHeaderEntry clears m_escape once it has handled that byte.
    if (m_escape)
        return false;
    if (byte == '\\') {
        m_escape = true;
        return true;
    }
    if (byte != '\'' && byte != '"')
        return false;
    // Closing is tested before opening: a quote of the same kind as the innermost open one ends it
    // and can never nest directly in it.
    if (m_quoteDepth >= 0 && m_quoteStack[m_quoteDepth] == byte) {
        --m_quoteDepth;
        return true;
    }
    // Once the description has begun, a new quote is plain text, so an apostrophe within it opens
    // nothing. Quotes that are already open can still be closed there by the test above.
    if ((!m_namePhase && !m_description.isEmpty()) || m_quoteDepth >= 1)
        return false;
    m_quoteStack[++m_quoteDepth] = byte;
    return true;
}

// Reads up to the header column separator or the line end and leaves either unread for
// readHeaderLine. Name and description are collected as raw bytes and decoded only at the end, so
// the length limits count bytes. Returns false when the entry has no name.
bool CSVStreamTagReader::readHeaderEntry(TagInfo &record)
{
    m_name.clear();
    m_description.clear();
    m_namePhase = true;
    int separatorCount = 0;
    KeptBytes skippedName;
    KeptBytes skippedDescription;
    const unsigned char hdrSep = static_cast<unsigned char>(m_headerColumnSeparator);
    const unsigned char ndSep = static_cast<unsigned char>(m_nameDescriptionSeparator);
    // A name that holds the header column separator right inside double quotes is a caption
    // as spreadsheets quote it ("Temp, outside"): its blanks are part of it. The files of this
    // program never write one, they quote such a name once more.
    bool caption = false;
    qint64 n = 0;
    while (!atLineEnd()) {
        const unsigned char b = current();
        if (handleQuote(b)) {
            step();
            continue;
        }
        bool text = false;
        if (m_namePhase) {
            if (b == hdrSep) {
                ++separatorCount;
                // When one character separates both columns and descriptions, quotes tell the two
                // uses apart. With a blank for both, "Temp outside" in quotes gives the name Temp
                // and the description outside, while the blank after the closing quote ends the
                // entry.
                if (hdrSep == ndSep && separatorCount == 1 && m_quoteDepth >= 0 && !m_escape) {
                    trimTrailing(m_name);
                    m_namePhase = false;
                } else if (!m_escape && m_quoteDepth < 0) {
                    break;
                } else {
                    text = true;
                    caption = caption
                            || (!m_escape && m_quoteDepth == 0 && m_quoteStack[0] == '"');
                }
            } else if (b == ndSep) {
                ++separatorCount;
                // A second level of quotes protects the separator within a name. With a blank as
                // separator, "'Temp outside' deg" reads as the name Temp outside, because its
                // blank lies at depth 1, and the description deg, because the next blank lies at
                // depth 0.
                if (m_escape || m_quoteDepth >= 1 || (caption && m_quoteDepth == 0))
                    text = true;
                else if (m_name.isEmpty() && (b == ' ' || b == '\t'))
                    ; // a leading blank
                else {
                    trimTrailing(m_name);
                    m_namePhase = false;
                }
            } else if (m_headerBlank[b] && m_name.isEmpty()) {
                ; // leading blank
            } else {
                text = true;
            }
        } else {
            // An unquoted header separator ends the description just as it ends a name; a quoted
            // or escaped one is part of the text.
            if (b == hdrSep && !m_escape && m_quoteDepth < 0)
                break;
            if (!(m_headerBlank[b] && m_description.isEmpty()))
                text = true;
        }
        if (text) {
            if (m_namePhase) {
                // Bytes over the limit are still read, so that the entry ends at its real
                // separator and the error can give the full count of what was cut.
                if (m_name.size() < m_maxNameLength)
                    m_name.append(char(b));
                else
                    skippedName.add(char(b), keptSkippedBytes);
            } else {
                if (m_description.size() < m_maxDescriptionLength)
                    m_description.append(char(b));
                else
                    skippedDescription.add(char(b), keptSkippedBytes);
            }
        }
        // The escape holds for a single byte. The backslash itself never gets here, since the loop
        // continues right after handleQuote has taken it.
        m_escape = false;
        // Looks for an abort once in 4096 bytes, so a very long entry can be stopped without the
        // cost of a check on each byte.
        if ((++n & 0xFFF) == 0) {
            refreshAbortIfDue();
            if (abortPending())
                break;
        }
        step();
    }
    // Bytes the encoding cannot read (another encoding than the chosen one) are shown as
    // replacement characters; the user hears of it once.
    m_entryTextValid = isValidText(m_name, m_textEncoding, skippedName.count > 0)
            && isValidText(m_description, m_textEncoding, skippedDescription.count > 0);
    // Text ends at a NUL byte (decoding stops there); trimming comes after, so that a name
    // reads back the same from an export.
    for (QByteArray *text : {&m_name, &m_description}) {
        const int nul = text->indexOf('\0');
        if (nul >= 0)
            text->truncate(nul);
    }
    trimTrailing(m_name);
    trimTrailing(m_description);
    // Taken before the options below drop or move the description: declareColumn still looks for a
    // date order ending in it when descriptions are not kept.
    m_entryDescription = decodeText(m_description);
    if (!m_keepDescriptions) {
        m_description.clear();
    } else if (m_combineNameAndDescription && !m_description.isEmpty()) {
        // Temp with the description outside becomes the name Temp outside. The length limits were
        // applied to each part while reading, not to the joined name.
        m_name = m_name + ' ' + m_description;
        m_description.clear();
    }
    // Reported only now because the error carries the name in its final form, trimmed and possibly
    // joined with the description.
    if (skippedName.count > 0) {
        TagError error(TagErrorCode::TagNameTooLong, m_sourceName, m_lineNumber, -1, m_column,
                       decodeText(m_name));
        error.setSkippedData(skippedName.bytes, skippedName.count);
        error.message = QStringLiteral("Skipping additional characters");
        emitError(error);
    }
    if (skippedDescription.count > 0) {
        TagError error(TagErrorCode::TagDescriptionTooLong, m_sourceName, m_lineNumber, -1,
                       m_column, decodeText(m_name));
        error.setSkippedData(skippedDescription.bytes, skippedDescription.count);
        error.message = QStringLiteral("Skipping additional characters");
        emitError(error);
    }
    m_skippedBytes += skippedName.count + skippedDescription.count;
    record.name = decodeText(m_name);
    record.description = decodeText(m_description);
    return !m_name.isEmpty();
}

Types::CSVColumnDateFormat CSVStreamTagReader::dateOrderOfMetaTag(const QString &name,
                                                                  const QString &description) const
{
    // The position in this list is cast to the enumerator, so the two have to keep the same
    // sequence. It also matches the slot tables in readDate: _dmy is index 5, where the day is
    // slot 0, the month slot 1 and the year slot 2.
    static const char *const endings[6] = {"_ymd", "_ydm", "_myd", "_mdy", "_dym", "_dmy"};
    // The ending of the name wins over that of the description; without either, the configured
    // order applies.
    for (const QString &text : {name, description}) {
        for (int i = 0; i < 6; ++i) {
            if (text.endsWith(QLatin1String(endings[i]), Qt::CaseInsensitive))
                return static_cast<Types::CSVColumnDateFormat>(i);
        }
    }
    return static_cast<Types::CSVColumnDateFormat>(m_dateOrder);
}

// Gives the entry at m_column its final name and type and stores it in the context. Two ways out
// declare nothing: a pending abort, and an unknown meta tag in column 0, which resets the context
// and leaves the line read to its end.
void CSVStreamTagReader::declareColumn(TagInfo &record)
{
    refreshAbortIfDue();
    if (abortPending())
        return;
    CSVColumnContext &ctx = m_context;
    const qint32 c = m_column;

    // Unique names: a taken name gets ".n" after it.
    QString name = record.name;
    // Three columns named Temp become Temp, Temp.2 and Temp.3, as the entry of the first counts
    // its duplicates. The loop tests each new name again: if the header already has its own
    // Temp.2, the second Temp ends up as Temp.2.2.
    for (auto it = ctx.nameMap.find(name); it != ctx.nameMap.end(); it = ctx.nameMap.find(name)) {
        ++it->duplicates;
        // One substitution pass: a name may itself hold "%1".
        name = QStringLiteral("%1.%2").arg(name, QString::number(it->duplicates + 1));
    }
    ctx.nameMap.insert(name, CSVColumnContext::NameEntry{c, 0});
    record.name = name;
    record.tagIndex = quint32(c);

    CSVColumnType type = CSVColumnType::Data;
    if (!name.isEmpty() && name.at(0) == QLatin1Char(m_metaPrefix)) {
        const QString lower = name.toLower();
        int match = -1;
        for (int i = 0; i < 8; ++i) {
            // The name is in lower case here, so the keywords have to be as well. The first match
            // wins: a keyword that begins with another one must stand before it in m_metaKeywords,
            // and its index has to agree with the cases below.
            if (lower.startsWith(m_metaKeywords[size_t(i)])) {
                match = i;
                break;
            }
        }
        const qint32 order = static_cast<qint32>(dateOrderOfMetaTag(name, m_entryDescription));
        TagColumnKind kind = TagColumnKind::Data;
        switch (match) {
        case 0:
            kind = TagColumnKind::DateTime;
            type = dateTypeOf(Types::CSVDateColumnKind::DateTime, order);
            break;
        case 1:
            kind = TagColumnKind::TimeDate;
            type = dateTypeOf(Types::CSVDateColumnKind::TimeDate, order);
            break;
        case 2:
            kind = TagColumnKind::Date;
            type = dateTypeOf(Types::CSVDateColumnKind::Date, order);
            ctx.dateSeen = true;
            // A date alone is half a timestamp. Whichever of date and time comes second in the
            // header finds the other one seen and completes the definition; if none follows,
            // readHeaderLine reports it as invalid.
            ctx.timestampComplete = ctx.timestampDefinitionValid = ctx.timeSeen;
            break;
        case 3:
            kind = TagColumnKind::Time;
            type = CSVColumnType::Time;
            ctx.timeSeen = true;
            ctx.timestampComplete = ctx.timestampDefinitionValid = ctx.dateSeen;
            break;
        case 4:
            kind = TagColumnKind::AbsoluteMs;
            type = CSVColumnType::AbsoluteMs;
            break;
        case 5:
            kind = TagColumnKind::RelativeMs;
            type = CSVColumnType::RelativeMs;
            break;
        case 6:
            kind = TagColumnKind::AbsoluteSec;
            type = CSVColumnType::AbsoluteSec;
            break;
        case 7:
            kind = TagColumnKind::RelativeSec;
            type = CSVColumnType::RelativeSec;
            break;
        default:
            break;
        }
        // These kinds hold the whole timestamp in one column, so both halves count as seen.
        if (match == 0 || match == 1 || match >= 4)
            ctx.dateSeen = ctx.timeSeen = ctx.timestampComplete = ctx.timestampDefinitionValid
                    = true;
        if (match >= 0) {
            record.columnKind = kind;
            record.description = Types::tagColumnKindDescription(kind, false);
        } else if (c > 0) {
            record.description.clear();
        } else {
            // An unknown meta tag in the first column discards the line.
            SkippedText skipped;
            skipRestOfLine(skipped);
            addSkipped(c, skipped);
            // A name that is the bare prefix marks a comment and raises no error. With '#' as
            // prefix and a blank before descriptions, "# note" is dropped quietly while "#note" is
            // reported.
            if (name != QString(QLatin1Char(m_metaPrefix))) {
                TagError error(TagErrorCode::UnknownMetaTag, m_sourceName, m_lineNumber, -1, 0,
                               name.left(m_maxNameLength));
                error.setSkippedData(skipped.toByteArray(), skipped.count);
                error.message
                        = QStringLiteral("Invalid meta tag in 1st column. (Insert space after %1 "
                                         "to make comment)")
                                  .arg(QLatin1Char(m_metaPrefix));
                emitError(error);
            }
            // Leaves no column declared, which is how readHeaderLine knows that this line was no
            // header.
            resetContext();
            record.name.clear();
            return;
        }
    }
    // Has to come first: it grows tagRecords and named, which the next lines index with c.
    setColumnType(c, type);
    ctx.tagRecords[c] = record;
    ctx.tagRecords[c].spareCount = 0;
    ctx.named[size_t(c)] = !record.name.isEmpty();
    if (!record.name.isEmpty())
        appendTagInfo(record);
}

// Changes the type of a declared column after its entry was read; for a column that does not exist
// it does nothing. The type is stored in any case, but a tag record goes out again only if the
// column has a name and its kind really changed, so repeated calls send nothing new.
void CSVStreamTagReader::inferColumnKind(qint32 column, CSVColumnType type)
{
    CSVColumnContext &ctx = m_context;
    if (column >= ctx.declaredCount())
        return;
    setColumnType(column, type);
    if (!ctx.named[size_t(column)])
        return;
    const TagColumnKind kind = Types::tagColumnKindOf(static_cast<qint32>(type));
    TagInfo &record = ctx.tagRecords[column];
    if (record.columnKind == kind)
        return;
    record.columnKind = kind;
    record.description = Types::tagColumnKindDescription(kind, true);
    appendTagInfo(record);
    deliverTagInfoBatch();
    onTagInfoFlush();
}

// composeTimestamp calls this when a line gives a valid zone and its column is not yet marked. All
// date and time columns are marked together, so a date column beside the zoned time is included.
// Unnamed columns get the mark too, but no record is sent for them.
void CSVStreamTagReader::markTimestampColumnsZoned()
{
    CSVColumnContext &ctx = m_context;
    bool changed = false;
    for (qint32 column = 0; column < ctx.declaredCount() && column < ctx.tagRecords.size();
         ++column) {
        if (!isDateOrTimeType(ctx.columnTypes[size_t(column)]))
            continue;
        TagInfo &record = ctx.tagRecords[column];
        if (record.zoned)
            continue;
        record.zoned = true;
        if (ctx.named[size_t(column)]) {
            appendTagInfo(record);
            changed = true;
        }
    }
    // One delivery after the loop covers all records appended in it.
    if (changed) {
        deliverTagInfoBatch();
        onTagInfoFlush();
    }
}

void CSVStreamTagReader::warnOfUndecodableText()
{
    // Set before the inhibit check, so an inhibited warning also counts as given and later header
    // lines do not repeat it.
    m_encodingWarned = true;
    ++m_columnErrors;
    if (isErrorInhibited(TagErrorCode::InvalidData))
        return;
    TagError error(TagErrorCode::InvalidData, m_sourceName, m_lineNumber, -1, -1, QString());
    error.warning = true;
    error.message = QStringLiteral("Line %1 holds bytes that are not %2 text, shown as \"%3\" "
                                   "(choose the file's text encoding with --load-text-enc or in "
                                   "\"Load Dataset Custom...\")")
                            .arg(QString::number(m_lineNumber),
                                 Types::textEncodingToText(m_textEncoding), QChar(0xFFFD));
    emitError(error);
}

// Handles both the header itself and later lines that look like one. Returns false if an entry, a
// quote or the timestamp definition was faulty, although the columns declared so far stay in the
// context; a comment line returns true and declares nothing.
bool CSVStreamTagReader::readHeaderLine()
{
    m_column = 0;
    if (m_context.declaredCount() > 0) {
        // Must be read before skipRestOfLine moves on from the first byte.
        const bool comment = current() == static_cast<unsigned char>(m_metaPrefix);
        SkippedText skipped;
        skipRestOfLine(skipped);
        addSkipped(-1, skipped);
        // A line after the header that begins with a letter (a time such as "Mon 08:00") is a
        // data line whose time cannot be read: a file of only such lines is refused.
        if (!comment)
            ++m_dataLines;
        if (!comment && !isErrorInhibited(TagErrorCode::InvalidData)) {
            TagError error(TagErrorCode::InvalidData, m_sourceName, m_lineNumber, -1, -1,
                           QString());
            error.message = QStringLiteral("Skipped invalid line: %1").arg(m_lineNumber);
            error.setSkippedData(skipped.toByteArray(), skipped.count);
            emitError(error);
        }
        return true;
    }

    resetContext();
    m_escape = false;
    m_quoteDepth = -1;
    bool ok = true;
    bool textValid = true;
    const unsigned char hdrSep = static_cast<unsigned char>(m_headerColumnSeparator);
    while (!atLineEnd()) {
        refreshAbortIfDue();
        if (abortPending())
            break;
        TagInfo record(0, QString(), QString(), TagColumnKind::Data);
        if (m_column >= maxColumns) {
            // Entries beyond the column limit declare nothing.
            SkippedText skipped;
            // Quotes have no meaning here: the raw bytes are skipped up to the next separator, and
            // the loop goes on to report each further entry.
            while (!atLineEnd() && current() != hdrSep) {
                skipped.add(char(current()));
                step();
            }
            addSkipped(m_column, skipped);
            reportColumnError(TagErrorCode::SuperfluousData, m_column, skipped);
            ok = false;
        } else if (readHeaderEntry(record)) {
            // Collected over the whole line, so that several unreadable entries give one warning.
            textValid = textValid && m_entryTextValid;
            declareColumn(record);
            if (m_context.declaredCount() == 0 && atLineEnd())
                break; // comment line or discarded line
        } else {
            const CSVColumnType type = m_column < m_context.declaredCount()
                    ? m_context.columnTypes[size_t(m_column)]
                    : CSVColumnType::Unknown;
            // An entry without a name still takes its place, or the names after it would move to
            // the wrong data. In "a;;b" with ';' as separator, b stays column 2. A separator at
            // the very end of the line adds no column.
            if (m_column >= m_context.declaredCount())
                setColumnType(m_column, CSVColumnType::Unknown);
            if (isTimestampType(type))
                reportColumnError(TagErrorCode::InvalidData, m_column, QByteArray(), 0);
            else
                reportColumnError(TagErrorCode::InvalidColumn, m_column, QByteArray(), 0);
            ok = false;
        }
        skipHeaderBlanks();
        if (current() == hdrSep) {
            step();
            skipHeaderBlanks();
        } else if (!atLineEnd() && !abortPending()) {
            reportColumnError(
                    TagErrorCode::MissingSeparator, m_column, QByteArray(), 0,
                    QStringLiteral("Header Column Separator: %1")
                            .arg(Base::Util::quotedTextFromChar(m_headerColumnSeparator)));
            ok = false;
            // Steps over the unexpected byte so that the loop always moves forward.
            step();
        }
        ++m_column;
        reportProgressIfDue(false);
    }
    // A comment, a discarded line or an early abort leaves no columns, so the checks below have
    // nothing to work on.
    if (m_context.declaredCount() == 0)
        return ok;
    if (!textValid && !m_encodingWarned)
        warnOfUndecodableText();
    // A quote opens a section up to its closing quote; one left open took the rest of the line
    // into its entry, which the user should hear about.
    if (m_quoteDepth >= 0 && !abortPending()) {
        // Counted even when the message is inhibited, as for the other column errors.
        ++m_columnErrors;
        if (!isErrorInhibited(TagErrorCode::InvalidColumn)) {
            TagError error(TagErrorCode::InvalidColumn, m_sourceName, m_lineNumber, -1, -1,
                           QString());
            error.message = QStringLiteral("Header line %1: quote not closed").arg(m_lineNumber);
            emitError(error);
        }
        ok = false;
    }
    if (!m_context.timestampComplete) {
        // The defaults go to the columns from 0 on and replace the types read from the header
        // there. With DateTime2Column, column 0 becomes the date and column 1 the time;
        // inferColumnKind ignores a default whose column the header lacks.
        const QVector<qint32> defaults = defaultTimestampColumns(m_timestampFormat, m_dateOrder);
        for (int i = 0; i < defaults.size(); ++i)
            inferColumnKind(i, static_cast<CSVColumnType>(defaults.at(i)));
    }
    if (!m_context.timestampDefinitionValid) {
        ++m_columnErrors;
        if (!isErrorInhibited(TagErrorCode::InvalidTimestampDefinition)) {
            TagError error(TagErrorCode::InvalidTimestampDefinition, m_sourceName, m_lineNumber, -1,
                           -1, QString());
            emitError(error);
        }
        ok = false;
    }
    return ok;
}

} // namespace Zv::Plot
