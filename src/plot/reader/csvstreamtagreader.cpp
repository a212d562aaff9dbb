#include "plot/reader/csvstreamtagreader.h"

#include "base/platform/processorcores.h"
#include "base/util/formatting.h"
#include "plot/reader/textencoding.h"

#include "plot/reader/csvbatchassembler.h"
#include "plot/reader/csvchunk.h"
#include "plot/reader/csvchunkpool.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <istream>
#include <limits>
#include <utility>

namespace Zv::Plot {

using Types::CSVColumnType;
using Types::TagColumnKind;

namespace {

bool isDateTimeSeparator(unsigned char c)
{
    return c == '-' || c == '.' || c == '/' || c == ':' || c == '\\';
}

bool isBetween(CSVColumnType t, CSVColumnType first, CSVColumnType last)
{
    return t >= first && t <= last;
}

// Every type but Unknown and Data is part of the timestamp.
bool isTimestampType(CSVColumnType t)
{
    return t > CSVColumnType::Data;
}

bool isNumericTimestampType(CSVColumnType t)
{
    return t == CSVColumnType::SingleNumberTimestamp
            || isBetween(t, CSVColumnType::AbsoluteMs, CSVColumnType::RelativeSec);
}

bool isDateOrTimeType(CSVColumnType t)
{
    return isBetween(t, CSVColumnType::DateYMD, CSVColumnType::TimeDateDMY)
            || t == CSVColumnType::Time;
}

CSVColumnType dateTypeOf(Types::CSVDateColumnKind kind, qint32 order)
{
    return Types::csvColumnTypeOf(order, kind);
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

CSVStreamTagReader::CSVStreamTagReader(const CSVReaderSettings &settings, QObject *parent)
    : TextStreamTagReader(settings, parent)
    , m_columnSeparator(settings.columnSeparator)
    , m_headerColumnSeparator(settings.headerColumnSeparator)
    , m_nameDescriptionSeparator(settings.nameDescriptionSeparator)
    , m_keepDescriptions(settings.keepDescriptions)
    , m_combineNameAndDescription(settings.combineNameAndDescription)
    , m_metaPrefix(settings.metaPrefix)
    , m_autoDetect(settings.autoDetect)
    , m_autoDetectBudgetMs(settings.autoDetectBudgetMs)
    , m_dateOrder(static_cast<qint32>(settings.dateOrder))
    , m_timestampFormat(settings.timestampFormat)
    , m_textEncoding(settings.textEncoding)
    , m_maxNameLength(qMax(settings.maxNameLength, 0))
    , m_maxDescriptionLength(qMax(settings.maxDescriptionLength, 0))
    , m_tagInfoBatchSize(qMax(settings.tagInfoBatchSize, 1))
    , m_tagDataBatchSize(qMax(settings.tagDataBatchSize, 1))
    , m_sourceName(QStringLiteral("Memory Buffer"))
    , m_today([] { return QDate::currentDate(); })
    , m_tagDataBatches(m_tagDataBatchSize)
    , m_settings(settings)
    , m_parallelWorkers(Base::Platform::ProcessorCores::usable())
{
    static const char *const keywords[8]
            = {"DateTime",   "TimeDate",   "Date",        "Time",
               "AbsoluteMs", "RelativeMs", "AbsoluteSec", "RelativeSec"};
    const QString prefix = QString(QLatin1Char(m_metaPrefix));
    for (int i = 0; i < 8; ++i)
        m_metaKeywords[size_t(i)]
                = QStringLiteral("%1%2").arg(prefix, QLatin1String(keywords[i])).toLower();
    m_tagData.reserve(m_tagDataBatchSize);
    m_tagInfo.reserve(qMin(m_tagInfoBatchSize, 1024));
    m_epochText = QDateTime::fromMSecsSinceEpoch(0, Qt::LocalTime).toString(Qt::ISODate);
    // Nothing after the last millisecond of year 9999 can be shown or written back: in local
    // time (which the exporter writes) nor in UTC.
    constexpr qint64 latestUtc = 253402300799999;
    const QDateTime latestLocal(QDate(9999, 12, 31), QTime(23, 59, 59, 999), Qt::LocalTime);
    m_latestValidMs = latestLocal.isValid() ? qMin(latestUtc, latestLocal.toMSecsSinceEpoch())
                                            : latestUtc;
    m_latestText = QDateTime::fromMSecsSinceEpoch(m_latestValidMs, Qt::LocalTime)
                           .toString(Qt::ISODateWithMs);
    updateBlankTables();
    resetContext();
}

CSVStreamTagReader::~CSVStreamTagReader() = default;

void CSVStreamTagReader::updateBlankTables()
{
    m_dataBlank.fill(false);
    m_headerBlank.fill(false);
    for (const unsigned char b :
         {static_cast<unsigned char>(' '), static_cast<unsigned char>('\t')}) {
        m_dataBlank[b] = b != static_cast<unsigned char>(m_columnSeparator);
        m_headerBlank[b] = b != static_cast<unsigned char>(m_headerColumnSeparator);
    }
}

void CSVStreamTagReader::setSeparators(char columnSeparator, char headerColumnSeparator,
                                       char decimalPoint)
{
    m_columnSeparator = columnSeparator;
    m_headerColumnSeparator = headerColumnSeparator;
    setDecimalPoint(decimalPoint);
    updateBlankTables();
}

void CSVStreamTagReader::resetContext()
{
    m_context.reset(m_today ? m_today() : QDate::currentDate());
}

// ---------------------------------------------------------------------------------------------
// Errors and progress

ByteCountType CSVStreamTagReader::bytesSkipped() const
{
    return ByteCountType::of(m_skippedBytes);
}

void CSVStreamTagReader::addSkippedBytes(qint32, qint32, const char *, int, qint64 count)
{
    m_skippedBytes += count;
}

void CSVStreamTagReader::reportLevelProgress()
{
    TextStreamTagReader::reportLevelProgress();
    emit columnsCountedProgress(ColumnCountType::of(m_context.declaredCount()));
    emit columnErrorsProgress(ColumnCountType::of(m_columnErrors));
}

bool CSVStreamTagReader::problemsInProgress() const
{
    return TextStreamTagReader::problemsInProgress() || m_columnErrors > 0;
}

void CSVStreamTagReader::completeError(TagError &error) const
{
    TextStreamTagReader::completeError(error);
    error.columnSeparator = m_columnSeparator;
}

TagError CSVStreamTagReader::makeError(TagErrorCode code, qint32 column) const
{
    QString name = QStringLiteral("<unknown>");
    if (column >= 0 && column < m_context.tagRecords.size()
        && !m_context.tagRecords.at(column).name.isEmpty())
        name = m_context.tagRecords.at(column).name;
    const qint64 ts = (m_context.timestampDefinitionValid && column > 0) ? m_lineTimestamp : -1;
    return TagError(code, m_sourceName, m_lineNumber, ts, column, name);
}

void CSVStreamTagReader::emitError(TagError &error)
{
    completeError(error);
    emit produceError(error);
}

void CSVStreamTagReader::reportColumnError(TagErrorCode code, qint32 column,
                                           const QByteArray &skipped, qint64 skippedCount,
                                           const QString &message)
{
    ++m_columnErrors;
    if (isErrorInhibited(code))
        return;
    emitColumnError(code, column, skipped, skippedCount, message);
}

void CSVStreamTagReader::emitColumnError(TagErrorCode code, qint32 column,
                                         const QByteArray &skipped, qint64 skippedCount,
                                         const QString &message)
{
    TagError error = makeError(code, column);
    if (skippedCount > 0 || !skipped.isEmpty())
        error.setSkippedData(skipped, skippedCount);
    error.message = message;
    emitError(error);
}

void CSVStreamTagReader::reportSkippedDigits(const QByteArray &skipped, qint64 count)
{
    reportColumnError(TagErrorCode::TooManyDigits, m_column, skipped, count,
                      QStringLiteral("Skipping additional digits"));
}

void CSVStreamTagReader::reportInfinity(TagErrorCode code)
{
    QString message;
    switch (code) {
    case TagErrorCode::PosInfinityGenerated:
        message = QStringLiteral("Data will be stored as positive infinity");
        break;
    case TagErrorCode::NegInfinityGenerated:
        message = QStringLiteral("Data will be stored as negative infinity");
        break;
    default:
        code = TagErrorCode::PosInfinityProbablyGenerated;
        message = QStringLiteral("Data will probably be stored as positive infinity");
        break;
    }
    reportColumnError(code, m_column, QByteArray(), 0, message);
}

void CSVStreamTagReader::reportInfinityReplaced()
{
    reportColumnError(TagErrorCode::InfinityReplacedByNan, m_column, QByteArray(), 0,
                      QStringLiteral("Infinite values are replaced by NaNs. See settings."));
}

void CSVStreamTagReader::skipRestOfField(SkippedText &skipped)
{
    appendTokenText(skipped);
    const unsigned char sep = static_cast<unsigned char>(m_columnSeparator);
    while (!atLineEnd() && current() != sep) {
        skipped.add(char(current()));
        step();
    }
}

void CSVStreamTagReader::skipRestOfLine(SkippedText &skipped)
{
    while (!atLineEnd()) {
        skipped.add(char(current()));
        step();
    }
}

void CSVStreamTagReader::addSkipped(qint32 column, const SkippedText &skipped)
{
    if (skipped.count > 0)
        addSkippedBytes(m_lineNumber, column, skipped.bytes, skipped.kept, skipped.count);
}

void CSVStreamTagReader::reportColumnError(TagErrorCode code, qint32 column,
                                           const SkippedText &skipped, const QString &message)
{
    ++m_columnErrors;
    if (isErrorInhibited(code))
        return;
    emitColumnError(code, column, skipped.toByteArray(), skipped.count, message);
}

bool CSVStreamTagReader::reportColumnData(qint32 column)
{
    SkippedText skipped;
    skipRestOfField(skipped);
    addSkipped(column, skipped);
    const bool named = column < m_context.declaredCount() && m_context.named[size_t(column)];
    if (named && skipped.count == 0)
        return false;
    reportColumnError(named ? TagErrorCode::InvalidData : TagErrorCode::SuperfluousData, column,
                      skipped);
    return true;
}

void CSVStreamTagReader::reportInvalidColumn(qint32 column)
{
    SkippedText skipped;
    skipRestOfField(skipped);
    addSkipped(column, skipped);
    reportColumnError(TagErrorCode::InvalidColumn, column, skipped);
}

void CSVStreamTagReader::reportMissingSeparator(qint32 column)
{
    SkippedText skipped;
    const unsigned char sep = static_cast<unsigned char>(m_columnSeparator);
    while (!atLineEnd() && current() != sep) {
        skipped.add(char(current()));
        step();
    }
    addSkipped(column, skipped);
    reportColumnError(skipped.count > 0 ? TagErrorCode::ExtraDataSkipped
                                        : TagErrorCode::MissingSeparator,
                      column, skipped,
                      QStringLiteral("Column Separator: %1")
                              .arg(Base::Util::quotedTextFromChar(m_columnSeparator)));
    if (current() == sep) {
        step();
        skipDataBlanks();
    }
}

// ---------------------------------------------------------------------------------------------
// Batches

void CSVStreamTagReader::deliverTagDataBatch()
{
    if (m_tagData.isEmpty())
        return;
    handOnTagDataBatch(m_tagData);
    m_tagData = m_tagDataBatches.take();
}

void CSVStreamTagReader::handOnTagDataBatch(const QVector<TagData> &batch)
{
    deliverTagData(batch);
    m_tagDataBatches.delivered(batch);
}

void CSVStreamTagReader::deliverTagInfoBatch()
{
    if (m_tagInfo.isEmpty())
        return;
    deliverTagInfo(m_tagInfo);
    m_tagInfo = QVector<TagInfo>();
}

void CSVStreamTagReader::appendTagInfo(const TagInfo &record)
{
    noteStateChange();
    if (m_tagInfo.size() >= m_tagInfoBatchSize)
        deliverTagInfoBatch();
    TagInfo copy = record;
    copy.spareCount = 0;
    m_tagInfo.append(copy);
}

// ---------------------------------------------------------------------------------------------
// produce

void CSVStreamTagReader::skipByteOrderMark()
{
    if (current() != 0xEF || atEnd())
        return;
    step();
    if (current() != 0xBB)
        return;
    step();
    if (current() != 0xBF)
        return;
    step();
}

TagProducerResult CSVStreamTagReader::produce()
{
    setInhibitAllErrors(false);
    m_finishNotified = false;
    m_previousComposed = -1;
    m_skippedBytes = 0;
    m_columnErrors = 0;
    restartAbortTimer();
    m_pacingTimer.start();
    m_columnPacingTimer.start();
    notifyProduceStarted();
    reportProgressIfDue(false);

    const bool open = stream() != nullptr;
    bool failed = false;
    bool readError = false;
    if (!open) {
        QString path = m_inputPath;
        if (path.size() > 110)
            path = QStringLiteral("...") + path.right(107);
        TagError error(TagErrorCode::StreamNotOpen, m_sourceName);
        error.message = QStringLiteral("Failed to open: %1").arg(path);
        if (!m_openFailureReason.isEmpty())
            error.message += QStringLiteral(" (%1)").arg(m_openFailureReason);
        if (!isErrorInhibited(TagErrorCode::StreamNotOpen))
            emitError(error);
    } else {
        skipByteOrderMark();
        if (!atEnd()) {
            LineLoopExit exit = readLines(failed, m_parallelWorkers > 1);
            if (exit == LineLoopExit::Parallel)
                exit = readChunked(failed);
        }
        deliverTagDataBatch();
        deliverTagInfoBatch();
        onTagInfoFlush();
        onTagDataFlush();
        // Nothing more is delivered: the memory kept for later batches goes back.
        m_tagDataBatches.release();
        // A read error ends the input early: the data read so far is not the whole file.
        if (stream()->bad() && !abortPending()) {
            readError = true;
            TagError error(TagErrorCode::FatalError, m_sourceName);
            error.message = QStringLiteral("Read error: the input could not be read to its end");
            emitError(error);
        }
    }

    reportProgressIfDue(true);
    refreshAbortIfDue();
    TagProducerResult result;
    if (!open)
        result = TagProducerResult::FileNotFound;
    else if (readError)
        result = TagProducerResult::FatalError;
    else if (abortPending())
        result = TagProducerResult::Aborted;
    else
        result = failed ? TagProducerResult::ParseError : TagProducerResult::Success;
    m_finishNotified = true;
    notifyProduceFinished(result);
    setLastResult(result);
    return result;
}

CSVStreamTagReader::LineLoopExit CSVStreamTagReader::readLines(bool &failed, bool mayGoParallel)
{
    qint64 countdown = 0;
    for (;;) {
        skipLeadingBlanks();
        const unsigned char c = current();
        const bool dataLine
                = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '\n' || atEnd();
        if (dataLine) {
            if (!readDataLine()) {
                failed = true;
                refreshAbortIfDue();
                if (abortPending())
                    return LineLoopExit::Aborted;
            }
        } else {
            if (!readHeaderLine()) {
                failed = true;
                refreshAbortIfDue();
                if (abortPending())
                    return LineLoopExit::Aborted;
            }
            deliverTagInfoBatch();
            onTagInfoFlush();
        }
        bool end = atEnd();
        if (!end) {
            step(); // the line end
            ++m_lineNumber;
            end = atEnd();
        }
        ++m_linesRead;
        if (--countdown <= 0) {
            const qint64 t = qMax<qint64>(m_pacingTimer.restart(), 1);
            m_lineCheckInterval
                    = qint64(qBound(1.0, 100.0 / double(t) * double(m_lineCheckInterval), 1e9));
            countdown = m_lineCheckInterval;
            reportProgressIfDue(false);
            refreshAbortIfDue();
            if (abortPending())
                return LineLoopExit::Aborted;
        }
        if (end)
            return LineLoopExit::End;
        // After a data line the columns are known; a larger rest goes to the workers.
        if (mayGoParallel && dataLine && moreInput() && stream())
            return LineLoopExit::Parallel;
    }
}

void CSVStreamTagReader::setParallelParsing(int workerCount, qint64 chunkBytes)
{
    m_parallelWorkers = qMax(1, workerCount);
    m_chunkBytes = qMax<qint64>(1, chunkBytes);
}

ByteCountType CSVStreamTagReader::bytesRead() const
{
    if (m_parallelActive)
        return ByteCountType::of(m_parallelBytesDone);
    return TextStreamTagReader::bytesRead();
}

std::shared_ptr<const CSVChunkSnapshot> CSVStreamTagReader::takeSnapshot() const
{
    auto snapshot = std::make_shared<CSVChunkSnapshot>();
    snapshot->context = m_context;
    snapshot->columnSeparator = m_columnSeparator;
    snapshot->headerColumnSeparator = m_headerColumnSeparator;
    snapshot->decimalPoint = decimalPoint();
    snapshot->referenceTime = m_referenceTime;
    snapshot->sourceName = m_sourceName;
    snapshot->today = m_today;
    // Asked from the workers: the producer's answer comes from thread-safe state.
    snapshot->isErrorInhibited = [this](TagErrorCode code) { return isErrorInhibited(code); };
    snapshot->generation = m_stateGeneration;
    return snapshot;
}

bool CSVStreamTagReader::fillChunk(CSVChunk &chunk, std::vector<unsigned char> &carry,
                                   bool &inputDone, qint64 &inputOffset)
{
    std::vector<unsigned char> &bytes = chunk.bytes;
    size_t length = carry.size();
    if (bytes.size() < length + 2)
        bytes.resize(length + 2);
    if (length > 0)
        std::memcpy(bytes.data(), carry.data(), length);
    carry.clear();
    size_t cut = length;
    for (;;) {
        if (!inputDone) {
            std::istream *in = stream();
            const size_t want = size_t(m_chunkBytes);
            if (bytes.size() < length + want + 2)
                bytes.resize(length + want + 2);
            char *const start = reinterpret_cast<char *>(bytes.data() + length);
            in->read(start, std::streamsize(want));
            qint64 count = in->gcount();
            inputOffset += count;
            // The same joining of CR LF as the read buffer does.
            count = joinLineEnds(start, count);
            if (count > 0 && start[count - 1] == '\r' && in->peek() == '\n')
                --count;
            length += size_t(count);
            inputDone = !(in->good() && in->peek() != std::char_traits<char>::eof());
        }
        if (inputDone) {
            cut = length;
            break;
        }
        const void *lastLineEnd = length > 0 ? memrchr(bytes.data(), '\n', length) : nullptr;
        if (lastLineEnd) {
            cut = size_t(static_cast<const unsigned char *>(lastLineEnd) - bytes.data()) + 1;
            break;
        }
        // A line longer than a chunk: read on.
    }
    carry.assign(bytes.begin() + std::ptrdiff_t(cut), bytes.begin() + std::ptrdiff_t(length));
    chunk.size = qint64(cut);
    bytes[cut] = endMarker;
    bytes[cut + 1] = endMarker;
    chunk.inputEnd = inputOffset - qint64(carry.size());
    return cut > 0;
}

void CSVStreamTagReader::appendSamples(const TagData *samples, qint32 count)
{
    while (count > 0) {
        if (m_tagData.size() >= m_tagDataBatchSize)
            deliverTagDataBatch();
        const qint32 take = qMin(count, m_tagDataBatchSize - m_tagData.size());
        // Into the batch's reserved room in one copy.
        const qint32 at = m_tagData.size();
        m_tagData.resize(at + take);
        std::memcpy(m_tagData.data() + at, samples, size_t(take) * sizeof(TagData));
        samples += take;
        count -= take;
    }
}

void CSVStreamTagReader::deliverChunk(CSVChunk &chunk, bool &failed,
                                      CSVBatchAssembler &assembler)
{
    const auto handOn = [this](const QVector<TagData> &batch) { handOnTagDataBatch(batch); };
    if (!chunk.samples.isEmpty())
        m_previousComposed = qint64(chunk.samples.constLast().timestamp);
    if (chunk.errors.empty()) {
        // The workers make the batches. The reader's unfinished batch comes first. The chunk
        // lets its samples go: a parser writing into a vector the assembler still reads would
        // copy it first.
        if (!m_tagData.isEmpty())
            assembler.add(std::exchange(m_tagData, m_tagDataBatches.take()), handOn);
        assembler.add(std::exchange(chunk.samples, QVector<TagData>()), handOn);
    } else {
        // Errors go between the samples: the reader appends them itself.
        assembler.settle(handOn, m_tagData);
        appendChunkSamples(chunk);
    }
    m_lineNumber += chunk.lineAdvance;
    m_linesRead += chunk.linesRead;
    m_columnErrors += chunk.columnErrors;
    m_skippedBytes += chunk.skippedBytes;
    failed = failed || chunk.failed;
}

void CSVStreamTagReader::appendChunkSamples(CSVChunk &chunk)
{
    const qint32 lineBase = m_lineNumber - 1;
    qint32 done = 0;
    for (auto &entry : chunk.errors) {
        appendSamples(chunk.samples.constData() + done, entry.first - done);
        done = entry.first;
        TagError &error = entry.second;
        if (error.line > 0)
            error.line += lineBase;
        emit produceError(error);
    }
    appendSamples(chunk.samples.constData() + done, chunk.samples.size() - done);
}

CSVStreamTagReader::LineLoopExit CSVStreamTagReader::readChunked(bool &failed)
{
    const int workers = m_parallelWorkers;
    // Every chunk in the ring holds its input and the samples parsed from it (16 bytes per
    // value, more than the text took): two chunks beyond one per worker keep the workers busy
    // while the oldest is delivered, without holding much memory.
    CSVChunkPool pool(m_settings, workers, workers + 2);
    // Made after the pool, so it goes first: it waits for the batches the workers still make.
    CSVBatchAssembler assembler(pool, m_tagDataBatches, m_tagDataBatchSize);
    const auto handOn = [this](const QVector<TagData> &batch) { handOnTagDataBatch(batch); };
    // The rest of the current block starts the first chunk; its line ends are joined already.
    std::vector<unsigned char> carry(m_pos, m_end);
    const ByteCountType position = TextStreamTagReader::bytesRead();
    qint64 inputOffset = position.valid ? position.count : 0;
    m_parallelBytesDone = qMax<qint64>(0, inputOffset - qint64(carry.size()));
    m_parallelActive = true;
    bool inputDone = false;
    std::shared_ptr<const CSVChunkSnapshot> snapshot = takeSnapshot();

    const int ringSize = pool.chunkCount();
    int head = 0;
    int inFlight = 0;
    auto refill = [&] {
        while (inFlight < ringSize && (!inputDone || !carry.empty())) {
            const int index = (head + inFlight) % ringSize;
            CSVChunk &chunk = pool.chunk(index);
            if (!fillChunk(chunk, carry, inputDone, inputOffset))
                break;
            chunk.snapshot = snapshot;
            pool.submit(index);
            ++inFlight;
        }
    };
    auto leave = [&] {
        pool.cancel();
        m_parallelActive = false;
        // The chunks go with the pool; nothing may point into them.
        m_buffer[0] = endMarker;
        setInputView(m_buffer, m_buffer);
    };
    auto stop = [&](LineLoopExit exit) {
        // Every sample of the chunks delivered so far is the reader's again, as if it had
        // appended them itself.
        assembler.settle(handOn, m_tagData);
        leave();
        return exit;
    };

    try {
        refill();
        while (inFlight > 0) {
            CSVChunk &chunk = pool.chunk(head);
            while (!pool.waitDone(head, 20)) {
                reportProgressIfDue(false);
                refreshAbortIfDue();
                if (abortPending())
                    return stop(LineLoopExit::Aborted);
            }
            if (chunk.snapshot->generation != m_stateGeneration) {
                // Parsed before the reader learnt something new: parse it again.
                chunk.snapshot = snapshot;
                pool.submit(head);
                continue;
            }
            deliverChunk(chunk, failed, assembler);
            if (chunk.stopOffset >= 0) {
                // The rest of this chunk starts with a line only the reader can read.
                assembler.settle(handOn, m_tagData);
                setInputView(chunk.bytes.data() + chunk.stopOffset,
                             chunk.bytes.data() + chunk.size);
                const LineLoopExit exit = readLines(failed, false);
                ++m_stateGeneration;
                snapshot = takeSnapshot();
                if (exit == LineLoopExit::Aborted)
                    return stop(exit);
            }
            m_parallelBytesDone = chunk.inputEnd;
            chunk.snapshot.reset();
            head = (head + 1) % ringSize;
            --inFlight;
            refill();
            reportProgressIfDue(false);
            refreshAbortIfDue();
            if (abortPending())
                return stop(LineLoopExit::Aborted);
        }
    } catch (...) {
        leave();
        throw;
    }
    return stop(LineLoopExit::End);
}

// ---------------------------------------------------------------------------------------------
// Data lines

bool CSVStreamTagReader::readDataLine()
{
    m_lineTimestamp = -1;
    m_lineFailed = false;
    m_context.dateState = CSVColumnContext::PartState::None;
    m_context.timeState = CSVColumnContext::PartState::None;
    const unsigned char sep = static_cast<unsigned char>(m_columnSeparator);
    qint32 c = 0;
    qint64 countdown = m_columnCheckInterval;
    while (!atLineEnd()) {
        m_column = c;
        const qint32 declared = m_context.declaredCount();
        if (c < declared) {
            if (!m_context.named[size_t(c)]) {
                reportColumnData(c);
                m_lineFailed = true;
            } else if (c <= m_context.lastTimestampColumn) {
                const CSVColumnType type = m_context.columnTypes[size_t(c)];
                beginToken();
                m_restOfLineSkipped = false;
                if (!readTimestampColumn(c, type)) {
                    // A failed composition has already reported the rest of the line.
                    if (m_restOfLineSkipped)
                        m_lineFailed = true;
                    else if (isTimestampType(type) ? reportColumnData(c)
                                                   : (reportInvalidColumn(c), true))
                        m_lineFailed = true;
                }
                endToken();
            } else {
                beginToken();
                float value;
                if (Q_LIKELY(readFloat(value))) {
                    appendSample(m_lineTimestamp, c, value);
                } else {
                    appendSample(m_lineTimestamp, c, std::numeric_limits<float>::quiet_NaN());
                    if (reportColumnData(c))
                        m_lineFailed = true;
                }
                endToken();
            }
        } else if (c >= maxColumns) {
            SkippedText skipped;
            skipRestOfField(skipped);
            addSkipped(c, skipped);
            reportColumnError(TagErrorCode::SuperfluousData, c, skipped);
            m_lineFailed = true;
        } else {
            beginToken();
            if (!readUndeclaredColumn(c)) {
                appendSample(m_lineTimestamp, c, std::numeric_limits<float>::quiet_NaN());
                if (reportColumnData(c))
                    m_lineFailed = true;
            }
            endToken();
        }

        skipDataBlanks();
        if (current() == sep) {
            step();
            skipDataBlanks();
        } else if (!atLineEnd()) {
            reportMissingSeparator(c);
            m_lineFailed = true;
        }
        ++c;
        if (Q_UNLIKELY(--countdown <= 0)) {
            const qint64 t = qMax<qint64>(m_columnPacingTimer.restart(), 1);
            m_columnCheckInterval
                    = qint64(qBound(1.0, 100.0 / double(t) * double(m_columnCheckInterval), 1e9));
            countdown = m_columnCheckInterval;
            reportProgressIfDue(false);
            refreshAbortIfDue();
            if (abortPending())
                return false;
        }
    }

    const qint32 declared = m_context.declaredCount();
    if (c < declared && m_lineTimestamp >= 0) {
        refreshAbortIfDue();
        if (abortPending())
            return false;
        reportColumnError(TagErrorCode::MissingData, c, QByteArray(), 0,
                          QStringLiteral("Last Column: %1").arg(declared - 1));
        m_lineFailed = true;
        for (qint32 missing = c; missing < declared; ++missing) {
            if (missing <= m_context.lastTimestampColumn || !m_context.named[size_t(missing)])
                continue;
            appendSample(m_lineTimestamp, missing, std::numeric_limits<float>::quiet_NaN());
        }
    } else if (c == declared && m_lineTimestamp >= 0 && declared > 0
               && m_context.lastTimestampColumn == declared - 1) {
        // A file of timestamps only. A numeric timestamp field is a sample of its own; a date
        // or time field gives none, so the line keeps its time as a sample without a value in
        // the last timestamp column. Otherwise every such line would be lost.
        const qint32 last = m_context.lastTimestampColumn;
        if (m_context.named[size_t(last)] && isDateOrTimeType(m_context.columnTypes[size_t(last)]))
            appendSample(m_lineTimestamp, last, std::numeric_limits<float>::quiet_NaN());
    }
    return !m_lineFailed;
}

bool CSVStreamTagReader::readUndeclaredColumn(qint32 column)
{
    TagInfo record(0,
                   column == 0 ? QStringLiteral("Timestamp") : QStringLiteral("Tag%1").arg(column));
    declareColumn(record);
    deliverTagInfoBatch();
    onTagInfoFlush();
    if (column > 0) {
        setColumnType(column, CSVColumnType::Data);
        float value;
        if (!readFloat(value))
            return false;
        appendSample(m_lineTimestamp, column, value);
        return true;
    }
    setColumnType(0, CSVColumnType::SingleNumberTimestamp);
    return readNumericTimestamp(0, CSVColumnType::SingleNumberTimestamp);
}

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

// ---------------------------------------------------------------------------------------------
// Header lines

void CSVStreamTagReader::setColumnType(qint32 column, CSVColumnType type)
{
    CSVColumnContext &ctx = m_context;
    if (column >= ctx.declaredCount() || ctx.columnTypes[size_t(column)] != type)
        noteStateChange();
    if (column >= ctx.declaredCount()) {
        ctx.columnTypes.resize(size_t(column) + 1, CSVColumnType::Unknown);
        ctx.named.resize(size_t(column) + 1, 0);
        ctx.tagRecords.resize(column + 1);
    }
    ctx.columnTypes[size_t(column)] = type;
    if (isTimestampType(type) && column > ctx.lastTimestampColumn)
        ctx.lastTimestampColumn = column;
}

QString CSVStreamTagReader::decodeText(const QByteArray &bytes) const
{
    return Zv::Plot::decodeText(bytes, m_textEncoding);
}

bool CSVStreamTagReader::handleQuote(unsigned char byte)
{
    if (m_escape)
        return false;
    if (byte == '\\') {
        m_escape = true;
        return true;
    }
    if (byte != '\'' && byte != '"')
        return false;
    if (m_quoteDepth >= 0 && m_quoteStack[m_quoteDepth] == byte) {
        --m_quoteDepth;
        return true;
    }
    if ((!m_namePhase && !m_description.isEmpty()) || m_quoteDepth >= 1)
        return false;
    m_quoteStack[++m_quoteDepth] = byte;
    return true;
}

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
                if (hdrSep == ndSep && separatorCount == 1 && m_quoteDepth >= 0 && !m_escape) {
                    trimTrailing(m_name);
                    m_namePhase = false;
                } else if (!m_escape && m_quoteDepth < 0) {
                    break;
                } else {
                    text = true;
                }
            } else if (b == ndSep) {
                ++separatorCount;
                if (m_escape || m_quoteDepth >= 1)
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
            if (b == hdrSep && !m_escape && m_quoteDepth < 0)
                break;
            if (!(m_headerBlank[b] && m_description.isEmpty()))
                text = true;
        }
        if (text) {
            if (m_namePhase) {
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
        m_escape = false;
        if ((++n & 0xFFF) == 0) {
            refreshAbortIfDue();
            if (abortPending())
                break;
        }
        step();
    }
    // Text ends at a NUL byte (decoding stops there); trimming comes after, so that a name
    // reads back the same from an export.
    for (QByteArray *text : {&m_name, &m_description}) {
        const int nul = text->indexOf('\0');
        if (nul >= 0)
            text->truncate(nul);
    }
    trimTrailing(m_name);
    trimTrailing(m_description);
    m_entryDescription = decodeText(m_description);
    if (!m_keepDescriptions) {
        m_description.clear();
    } else if (m_combineNameAndDescription && !m_description.isEmpty()) {
        m_name = m_name + ' ' + m_description;
        m_description.clear();
    }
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
    static const char *const endings[6] = {"_ymd", "_ydm", "_myd", "_mdy", "_dym", "_dmy"};
    for (const QString &text : {name, description}) {
        for (int i = 0; i < 6; ++i) {
            if (text.endsWith(QLatin1String(endings[i]), Qt::CaseInsensitive))
                return static_cast<Types::CSVColumnDateFormat>(i);
        }
    }
    return static_cast<Types::CSVColumnDateFormat>(m_dateOrder);
}

void CSVStreamTagReader::declareColumn(TagInfo &record)
{
    refreshAbortIfDue();
    if (abortPending())
        return;
    CSVColumnContext &ctx = m_context;
    const qint32 c = m_column;

    // Unique names: a taken name gets ".n" after it.
    QString name = record.name;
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
            resetContext();
            record.name.clear();
            return;
        }
    }
    setColumnType(c, type);
    ctx.tagRecords[c] = record;
    ctx.tagRecords[c].spareCount = 0;
    ctx.named[size_t(c)] = !record.name.isEmpty();
    if (!record.name.isEmpty())
        appendTagInfo(record);
}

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

bool CSVStreamTagReader::readHeaderLine()
{
    m_column = 0;
    if (m_context.declaredCount() > 0) {
        const bool comment = current() == static_cast<unsigned char>(m_metaPrefix);
        SkippedText skipped;
        skipRestOfLine(skipped);
        addSkipped(-1, skipped);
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
    const unsigned char hdrSep = static_cast<unsigned char>(m_headerColumnSeparator);
    while (!atLineEnd()) {
        refreshAbortIfDue();
        if (abortPending())
            break;
        TagInfo record(0, QString(), QString(), TagColumnKind::Data);
        if (m_column >= maxColumns) {
            // Entries beyond the column limit declare nothing.
            SkippedText skipped;
            while (!atLineEnd() && current() != hdrSep) {
                skipped.add(char(current()));
                step();
            }
            addSkipped(m_column, skipped);
            reportColumnError(TagErrorCode::SuperfluousData, m_column, skipped);
            ok = false;
        } else if (readHeaderEntry(record)) {
            declareColumn(record);
            if (m_context.declaredCount() == 0 && atLineEnd())
                break; // comment line or discarded line
        } else {
            const CSVColumnType type = m_column < m_context.declaredCount()
                    ? m_context.columnTypes[size_t(m_column)]
                    : CSVColumnType::Unknown;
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
            step();
        }
        ++m_column;
        reportProgressIfDue(false);
    }
    if (m_context.declaredCount() == 0)
        return ok;
    // A quote opens a section up to its closing quote; one left open took the rest of the line
    // into its entry, which the user should hear about.
    if (m_quoteDepth >= 0 && !abortPending()) {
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

// ---------------------------------------------------------------------------------------------
// Separator detection

bool CSVStreamTagReader::autoDetect(qint32 budgetMs)
{
    setInhibitAllErrors(true);
    QElapsedTimer budget;
    budget.start();
    skipByteOrderMark();

    std::string separators = ",; \t";
    std::string decimals = ".,";
    const auto contains = [](const std::string &set, unsigned char c) {
        return set.find(char(c)) != std::string::npos;
    };
    const auto remove = [](std::string &set, unsigned char c) {
        const auto pos = set.find(char(c));
        if (pos != std::string::npos)
            set.erase(pos, 1);
    };
    unsigned char firstDecimal = 0xFF;
    unsigned char lastSeparator = static_cast<unsigned char>(m_columnSeparator);
    unsigned char lastDecimal = static_cast<unsigned char>(m_decimalPoint);
    unsigned char headerSeparator = 0;
    bool headerSeparatorFound = false;
    bool previousNumber = true;
    const auto isBlank = [](unsigned char c) { return c == ' ' || c == '\t'; };
    const auto isDigit = [](unsigned char c) { return c >= '0' && c <= '9'; };
    // Whether a blank may separate fields as far as the header lines tell: they named no
    // separator, or this one.
    const auto headerAllowsBlank = [&](unsigned char blank) {
        return !headerSeparatorFound || blank == headerSeparator;
    };
    // Skips an exponent (e or E, an optional sign, digits) when one follows; true when it did.
    const auto skipExponent = [&]() {
        if (current() != 'e' && current() != 'E')
            return false;
        step();
        if (current() == '+' || current() == '-')
            step();
        while (currentIsDigit())
            step();
        return true;
    };
    // Skips blanks; the first of them, or 0 when there was none.
    const auto skipBlanks = [&]() -> unsigned char {
        unsigned char first = 0;
        while (isBlank(current())) {
            if (first == 0)
                first = current();
            step();
        }
        return first;
    };
    const auto expired = [&]() {
        refreshAbortIfDue();
        return abortPending() || budget.elapsed() >= budgetMs;
    };

    // A field that holds no number ("nan", "-inf", text or nothing), reached after a number
    // and its separator: it says nothing about the characters, so it is skipped up to the next
    // separator candidate, and the number after it still narrows.
    const auto skipTextField = [&]() {
        int n = 0;
        while (!atLineEnd() && !contains(separators, current())) {
            step();
            if ((++n & 0xFF) == 0 && expired())
                return;
        }
        if (!atLineEnd())
            step();
    };

    enum class Token { Failed, Number, Text };
    // One number token; narrowing only while the previous token was a number.
    const auto analyse = [&]() -> Token {
        const bool narrowing = previousNumber;
        const bool signedToken = current() == '+' || current() == '-';
        if (signedToken)
            step();
        // "-nan" or "+inf" after a separator is a field without a number.
        if (signedToken && narrowing && !currentIsDigit() && !atLineEnd())
            return Token::Text;
        quint64 value = 0;
        if (!readUnsigned(value))
            return Token::Failed;
        const unsigned char b = current();
        if (!contains(decimals, b) || atEnd()) {
            skipExponent();
            const unsigned char firstBlank = skipBlanks();
            const bool blanks = firstBlank != 0;
            const unsigned char ch = current();
            if (!atEnd() && contains(separators, ch)) {
                step();
                if (narrowing) {
                    separators = std::string(1, char(ch));
                    remove(decimals, ch);
                }
                lastSeparator = ch;
                return Token::Number;
            }
            // Blanks before the next field: the first blank separates the fields when it is a
            // candidate and either this token began a field or the header did not name another
            // separator (after a failed token, a date and time may have a blank between them).
            if (blanks && !atLineEnd() && contains(separators, firstBlank)
                && (narrowing || headerAllowsBlank(firstBlank))) {
                if (narrowing) {
                    separators = std::string(1, char(firstBlank));
                    remove(decimals, firstBlank);
                }
                lastSeparator = firstBlank;
                return Token::Number;
            }
            return atLineEnd() ? Token::Number : Token::Failed;
        }
        step();
        if (narrowing && firstDecimal == 0xFF) {
            firstDecimal = b;
            if (separators.size() == 1 && static_cast<unsigned char>(separators[0]) != b)
                decimals = std::string(1, char(b));
        }
        const auto decide = [&](unsigned char sep) {
            if (!narrowing)
                return;
            separators = std::string(1, char(sep));
            if (b == sep)
                remove(decimals, sep);
            else
                decimals = std::string(1, char(b));
        };
        if (currentIsDigit()) {
            readUnsigned(value);
            // "1000,1e-3" under a comma-separated header is two fields, not 1000.1e-3.
            if (skipExponent() && narrowing && !(headerSeparatorFound && b == headerSeparator))
                decimals = std::string(1, char(b));
            const unsigned char firstBlank = skipBlanks();
            const bool blanks = firstBlank != 0;
            const unsigned char ch = current();
            if (!atEnd() && contains(separators, ch)) {
                step();
                decide(ch);
                lastSeparator = ch;
            } else if (blanks && !atLineEnd() && contains(separators, firstBlank)
                       && (narrowing || headerAllowsBlank(firstBlank))) {
                decide(firstBlank);
                lastSeparator = firstBlank;
            } else if (!atLineEnd()) {
                return Token::Failed;
            }
        } else {
            while (isBlank(current()))
                step();
            if (!currentIsDigit() || !contains(separators, b))
                return Token::Failed;
            if (narrowing)
                separators = std::string(1, char(b));
        }
        // A fraction inside a date or a time (the milliseconds) says nothing about the
        // decimal point of the values.
        if (narrowing && contains(decimals, b))
            lastDecimal = b;
        return Token::Number;
    };

    // Whether the position is at the start of a line: text there is a header line, text after a
    // number is a field.
    bool lineStart = true;
    while (!expired() && !atEnd()) {
        while (isBlank(current()))
            step();
        const unsigned char c = current();
        if (c == '\n' || atEnd()) {
            if (!atEnd())
                step();
            lineStart = true;
        } else if (!lineStart && previousNumber && !isDigit(c) && c != '+' && c != '-') {
            skipTextField();
        } else if (!isDigit(c) && c != '+' && c != '-') {
            int counts[3] = {0, 0, 0};
            int maximum = 0;
            unsigned char leader = ',';
            int n = 0;
            bool stop = false;
            while (!atLineEnd()) {
                const unsigned char b = current();
                const int i = b == ',' ? 0 : b == ';' ? 1 : b == '\t' ? 2 : -1;
                if (i >= 0 && ++counts[i] > maximum) {
                    maximum = counts[i];
                    leader = b;
                }
                step();
                if ((++n & 0xFF) == 0 && expired()) {
                    stop = true;
                    break;
                }
            }
            if (maximum > 0) {
                headerSeparator = leader;
                headerSeparatorFound = true;
            }
            if (stop)
                break;
        } else {
            lineStart = false;
            const Token token = analyse();
            if (token == Token::Text) {
                skipTextField();
            } else if (token == Token::Number) {
                previousNumber = true;
            } else {
                previousNumber = false;
                int n = 0;
                while (!atEnd() && !currentIsDigit()) {
                    step();
                    if ((++n & 0xFF) == 0 && expired())
                        break;
                }
            }
        }
        if (decimals.size() == 1)
            remove(separators, static_cast<unsigned char>(decimals[0]));
        if (separators.size() == 1)
            remove(decimals, static_cast<unsigned char>(separators[0]));
        if (separators.size() == 1 && decimals.size() == 1)
            break;
    }

    if (!(separators.size() == 1 && decimals.size() == 1)) {
        // What the data left open never contradicts the header: its separator wins while the
        // data still allows it.
        if (separators.size() == 1)
            ;
        else if (headerSeparatorFound && contains(separators, headerSeparator))
            separators = std::string(1, char(headerSeparator));
        else if (decimals == ",")
            separators = ";";
        else
            separators = std::string(1, char(lastSeparator));
        const unsigned char sep = static_cast<unsigned char>(separators[0]);
        if (sep == ';')
            decimals = std::string(1, lastDecimal == ';' ? ',' : char(lastDecimal));
        else if (sep == lastDecimal)
            decimals = ".";
        else
            decimals = std::string(1, char(lastDecimal));
    }
    const char columnSeparator = separators[0];
    setSeparators(columnSeparator, headerSeparatorFound ? char(headerSeparator) : columnSeparator,
                  decimals[0]);
    return true;
}

} // namespace Zv::Plot
