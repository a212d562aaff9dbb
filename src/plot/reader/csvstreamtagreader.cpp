#include "plot/reader/csvstreamtagreader.h"

#include "base/platform/processorcores.h"
#include "plot/reader/textencoding.h"
#include "plot/types/csvoptiontexts.h"

#include "plot/reader/csvbatchassembler.h"
#include "plot/reader/csvchunk.h"
#include "plot/reader/csvchunkpool.h"
#include "plot/reader/csvcolumnclasses.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <istream>
#include <limits>
#include <utility>
#include <vector>

namespace Zv::Plot {

using Types::CSVColumnType;
using Types::TagColumnKind;
using namespace CsvColumnClasses;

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

// ---------------------------------------------------------------------------------------------
// Batches

void CSVStreamTagReader::deliverTagDataBatch()
{
    if (m_tagData.isEmpty())
        return;
    handOnTagDataBatch(m_tagData);
    m_tagData = m_tagDataBatches.take();
    m_lineFirstSample = -1;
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

QString CSVStreamTagReader::notTextReason()
{
    // Every encoding the reader decodes is a single-byte one or UTF-8: text holds no NUL.
    if (findInInput(0, textProbeBytes) >= 0)
        return QStringLiteral("The file is not text: it holds NUL bytes (binary data, or text in "
                              "UTF-16)");
    // A few bytes of another encoding (a Latin-1 "°C" in a UTF-8 file) are read and shown as
    // replacement characters; an input made mostly of such bytes is binary data.
    qint64 probed = 0;
    qint64 notText = 0;
    if (m_end - m_pos >= textShareProbeBytes || !moreInput()) {
        probed = qMin<qint64>(m_end - m_pos, textShareProbeBytes);
        notText = countNonTextBytes(reinterpret_cast<const char *>(m_pos), probed, m_textEncoding);
    } else {
        std::vector<char> probe(static_cast<size_t>(textShareProbeBytes), '\0');
        probed = peekInput(probe.data(), textShareProbeBytes);
        notText = countNonTextBytes(probe.data(), probed, m_textEncoding);
    }
    if (notText * 10 <= probed || notText <= fewNonTextBytes)
        return QString();
    return QStringLiteral("The file is not text: %1% of its first bytes are not %2 text "
                          "(choose the file's text encoding with --load-text-enc or in \"Load "
                          "Dataset Custom...\")")
            .arg(QString::number(notText * 100 / probed),
                 Types::textEncodingToText(m_textEncoding));
}

TagProducerResult CSVStreamTagReader::produce()
{
    setInhibitAllErrors(false);
    m_finishNotified = false;
    m_previousComposed = -1;
    m_skippedBytes = 0;
    m_columnErrors = 0;
    m_dataLines = 0;
    m_storedLines = 0;
    m_encodingWarned = false;
    restartAbortTimer();
    m_pacingTimer.start();
    m_columnPacingTimer.start();
    notifyProduceStarted();
    reportProgressIfDue(false);

    const bool open = stream() != nullptr;
    bool failed = false;
    bool readError = false;
    bool noLineStored = false;
    bool noDataLine = false;
    m_notTextReason.clear();
    m_leadingTimestampPending = m_timestampFormat == Types::TimestampFormat::Auto;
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
        m_notTextReason = notTextReason();
        if (m_notTextReason.isEmpty()) {
            skipByteOrderMark();
            if (!atEnd()) {
                LineLoopExit exit = readLines(failed, m_parallelWorkers > 1);
                if (exit == LineLoopExit::Parallel)
                    exit = readChunked(failed);
            }
        }
        deliverTagDataBatch();
        deliverTagInfoBatch();
        onTagInfoFlush();
        onTagDataFlush();
        // Nothing more is delivered: the memory kept for later batches goes back.
        m_tagDataBatches.release();
        if (!m_notTextReason.isEmpty()) {
            // Nothing of it has been delivered: what a parse made of it would be garbage.
            TagError error(TagErrorCode::FatalError, m_sourceName);
            error.message = m_notTextReason;
            emitError(error);
        } else if (stream()->bad() && !abortPending()) {
            // A read error ends the input early: the data read so far is not the whole file.
            readError = true;
            TagError error(TagErrorCode::FatalError, m_sourceName);
            error.message = QStringLiteral("Read error: the input could not be read to its end");
            emitError(error);
        } else if (m_dataLines > 0 && m_storedLines == 0 && !abortPending()) {
            // Every line was skipped for its time (each error says why): the file gives no
            // dataset, rather than an empty one that looks loaded.
            noLineStored = true;
            TagError error(TagErrorCode::FatalError, m_sourceName);
            error.message = QStringLiteral("No line of the file can be stored: not one of its "
                                           "data lines has a time that can be read");
            emitError(error);
        } else if (m_dataLines == 0 && declaresDataTag() && !abortPending()) {
            // A header that names tags, without a single data line: there is nothing to show,
            // and an empty dataset would look loaded. (Without a tag beyond the time the file
            // names none, which the load's verdict says.)
            noDataLine = true;
            TagError error(TagErrorCode::FatalError, m_sourceName);
            error.message = QStringLiteral("No line of the file holds data: it has a header "
                                           "line but no data line");
            emitError(error);
        }
    }

    reportProgressIfDue(true);
    refreshAbortIfDue();
    TagProducerResult result;
    if (!open)
        result = TagProducerResult::FileNotFound;
    else if (readError || noLineStored || noDataLine || !m_notTextReason.isEmpty())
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

bool CSVStreamTagReader::declaresDataTag() const
{
    for (qint32 c = m_context.lastTimestampColumn + 1; c < m_context.declaredCount(); ++c) {
        if (m_context.named[size_t(c)])
            return true;
    }
    return false;
}

CSVStreamTagReader::LineLoopExit CSVStreamTagReader::readLines(bool &failed, bool mayGoParallel)
{
    qint64 countdown = 0;
    for (;;) {
        skipLeadingBlanks();
        const bool dataLine = atDataLine();
        if (dataLine) {
            const bool deciding = Q_UNLIKELY(m_leadingTimestampPending) && !atLineEnd();
            if (deciding)
                decideLeadingTimestamp();
            if (!readDataLine()) {
                failed = true;
                refreshAbortIfDue();
                if (abortPending())
                    return LineLoopExit::Aborted;
            }
            // A line whose time was read as a number has decided the leading column; one whose
            // time could not be read leaves the decision to the next line.
            if (deciding && m_lineTimestamp >= 0)
                m_leadingTimestampPending = false;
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
        // After a data line the columns are known; a larger rest goes to the workers, once the
        // first line has decided the leading timestamp column for the whole file.
        if (mayGoParallel && dataLine && !m_leadingTimestampPending && moreInput() && stream())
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
    if (m_rangesActive && fillRangeChunk(chunk, carry, inputDone, inputOffset))
        return true;
    chunk.rangeFile = nullptr;
    chunk.inputFailed = false;
    std::vector<unsigned char> &bytes = chunk.bytes;
    size_t length = carry.size();
    if (bytes.size() < length + 2)
        bytes.resize(length + 2);
    if (length > 0)
        std::memcpy(bytes.data(), carry.data(), length);
    carry.clear();
    size_t cut = length;
    for (;;) {
        // The bytes before have no line end: the carry follows the last one.
        const size_t searched = length;
        if (!inputDone) {
            std::istream *in = stream();
            const size_t want = size_t(m_chunkBytes);
            if (bytes.size() < length + want + 2)
                bytes.resize(length + want + 2);
            char *const start = reinterpret_cast<char *>(bytes.data() + length);
            in->read(start, std::streamsize(want));
            qint64 count = in->gcount();
            inputOffset += count;
            // The same joining of line ends as the read buffer does.
            count = joinLineEnds(start, count);
            count = endLineAtLastByte(start, count, *in);
            length += size_t(count);
            inputDone = !(in->good() && in->peek() != std::char_traits<char>::eof());
        }
        if (inputDone) {
            cut = length;
            break;
        }
        const void *lastLineEnd = length > searched
                ? memrchr(bytes.data() + searched, '\n', length - searched)
                : nullptr;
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
    m_dataLines += chunk.dataLines;
    m_storedLines += chunk.storedLines;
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
    if (position.valid)
        startRanges(inputOffset);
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
        m_rangesActive = false;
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
            if (chunk.inputFailed) {
                // The file no longer holds what it held a moment ago: the input ends in a
                // read error.
                stream()->setstate(std::ios::badbit);
                return stop(LineLoopExit::End);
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

bool CSVStreamTagReader::atDataLine()
{
    const unsigned char c = current();
    if ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '\n' || atEnd())
        return true;
    if (c != '"')
        return false;
    // A quoted number or time begins a data line; a quoted name a header line.
    char start[2];
    if (peekInput(start, 2) < 2)
        return false;
    return (start[1] >= '0' && start[1] <= '9') || start[1] == '+' || start[1] == '-';
}

bool CSVStreamTagReader::readDataLine()
{
    m_lineTimestamp = -1;
    m_lineFailed = false;
    m_fieldQuoted = false;
    m_context.dateState = CSVColumnContext::PartState::None;
    m_context.timeState = CSVColumnContext::PartState::None;
    m_context.zoneState = CSVColumnContext::PartState::None;
    if (atLineEnd())
        return true; // an empty line
    ++m_dataLines;
    m_lineFirstSample = m_tagData.size();
    const unsigned char sep = static_cast<unsigned char>(m_columnSeparator);
    qint32 c = 0;
    qint64 countdown = m_columnCheckInterval;
    bool afterSeparator = false;
    while (!atLineEnd()) {
        m_column = c;
        const qint32 declared = m_context.declaredCount();
        if (c < declared) {
            if (!m_context.named[size_t(c)]) {
                openQuotedField();
                reportColumnData(c);
                m_lineFailed = true;
            } else if (c <= m_context.lastTimestampColumn) {
                const CSVColumnType type = m_context.columnTypes[size_t(c)];
                openQuotedField();
                beginToken();
                m_restOfLineSkipped = false;
                if (!readTimestampColumn(c, type)) {
                    // A refused timestamp has already reported the rest of the line.
                    if (m_restOfLineSkipped)
                        m_lineFailed = true;
                    else if (isTimestampType(type) ? reportColumnData(c)
                                                   : (reportInvalidColumn(c), true))
                        m_lineFailed = true;
                }
                endToken();
            } else if (!readDataRun(c, countdown)) {
                openQuotedField();
                beginToken();
                float value;
                if (Q_LIKELY(readFloat(value)) && numberFillsQuotes()) {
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
            openQuotedField();
            beginToken();
            m_restOfLineSkipped = false;
            if (!readUndeclaredColumn(c)) {
                if (m_restOfLineSkipped) {
                    m_lineFailed = true;
                } else {
                    appendSample(m_lineTimestamp, c, std::numeric_limits<float>::quiet_NaN());
                    if (reportColumnData(c))
                        m_lineFailed = true;
                }
            }
            endToken();
        }

        if (Q_UNLIKELY(m_fieldQuoted))
            closeQuotedField();
        skipDataBlanks();
        if (current() != sep && !atLineEnd()) {
            reportMissingSeparator(c);
            m_lineFailed = true;
        }
        afterSeparator = current() == sep;
        if (afterSeparator) {
            step();
            skipDataBlanks();
        }
        ++c;
        if (Q_UNLIKELY(--countdown <= 0)) {
            const qint64 t = qMax<qint64>(m_columnPacingTimer.restart(), 1);
            m_columnCheckInterval
                    = qint64(qBound(1.0, 100.0 / double(t) * double(m_columnCheckInterval), 1e9));
            countdown = m_columnCheckInterval;
            reportProgressIfDue(false);
            refreshAbortIfDue();
            if (abortPending() && mayStopInLine(c))
                return false;
        }
    }

    const qint32 declared = m_context.declaredCount();
    // A line that ends right after a separator ends with an empty field, which holds no value
    // like an empty field anywhere else.
    if (afterSeparator && c < declared && c > m_context.lastTimestampColumn) {
        if (m_context.named[size_t(c)] && m_lineTimestamp >= 0)
            appendSample(m_lineTimestamp, c, std::numeric_limits<float>::quiet_NaN());
        ++c;
    }
    if (c <= m_context.lastTimestampColumn && !m_restOfLineSkipped) {
        // The line ends before its time is complete.
        m_column = c;
        refuseTimestamp(c, expectedFormatMessage(c));
    }
    if (c < declared && m_lineTimestamp >= 0) {
        // The line's empty values follow, also after an abort: it is a row like any other.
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
    if (m_lineTimestamp >= 0)
        ++m_storedLines;
    // An abort seen inside the line, read on to its end, ends the reading here.
    return !m_lineFailed && !abortPending();
}

bool CSVStreamTagReader::mayStopInLine(qint32 column)
{
    if (m_lineFirstSample >= 0) {
        m_tagData.resize(m_lineFirstSample);
        return true;
    }
    // From the last column a line may declare on, its fields give no sample.
    return column >= maxColumns;
}

bool CSVStreamTagReader::readDataRun(qint32 &column, qint64 &countdown)
{
    float value;
    if (!readShortFloat(value))
        return false;
    appendSample(m_lineTimestamp, column, value);
    const unsigned char sep = static_cast<unsigned char>(m_columnSeparator);
    const qint32 declared = m_context.declaredCount();
    // A short number ends well before the end of the block: stepping over the separator needs
    // no refill. A blank after the separator is no short number and goes back to the caller.
    while (*m_pos == sep && countdown > 1 && column + 1 < declared
           && m_context.named[size_t(column + 1)]) {
        const unsigned char *const separator = m_pos;
        ++m_pos;
        if (!readShortFloat(value)) {
            m_pos = separator;
            break;
        }
        --countdown;
        ++column;
        m_column = column;
        appendSample(m_lineTimestamp, column, value);
    }
    return true;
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
        if (!readFloat(value) || !numberFillsQuotes())
            return false;
        appendSample(m_lineTimestamp, column, value);
        return true;
    }
    setColumnType(0, CSVColumnType::SingleNumberTimestamp);
    return readNumericTimestamp(0, CSVColumnType::SingleNumberTimestamp);
}

} // namespace Zv::Plot

#include "moc_csvstreamtagreader.cpp"
