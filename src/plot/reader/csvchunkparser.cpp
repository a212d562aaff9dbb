/*
 * Turns the bytes of one chunk into samples, errors and counters with the line parser of the
 * stream reader. parse clears the old results, loads the chunk's file range, takes over the
 * snapshot and then goes line by line until the end, a cancel or a line it must leave to the
 * reader. Meanwhile the base class members hold the running totals, which are handed to the chunk
 * at the end.
 */
#include "plot/reader/csvchunkparser.h"

#include "plot/reader/csvchunk.h"
#include "plot/reader/randomaccessfile.h"

#include <limits>
#include <utility>

namespace Zv::Plot {

CSVChunkParser::CSVChunkParser(const CSVReaderSettings &settings)
    : CSVStreamTagReader(settings)
{
    m_chunkMode = true;
    // Samples stay in the chunk; the reader cuts them into batches when it delivers them.
    m_tagDataBatchSize = std::numeric_limits<qint32>::max();
    m_tagData = QVector<TagData>();
    connect(this, &AbortableTagProducer::produceError, this, [this](const TagError &error) {
        // The size of m_tagData places the error between the samples before and after it. Outside
        // parse m_errors is null and an error is dropped.
        if (m_errors)
            m_errors->emplace_back(m_tagData.size(), error);
    });
}

CSVChunkParser::~CSVChunkParser() = default;

bool CSVChunkParser::isErrorInhibited(TagErrorCode code) const
{
    if (!m_snapshot || !m_snapshot->isErrorInhibited)
        return false;
    const int index = int(code);
    if (index < 0 || index >= int(m_inhibited.size()))
        return m_snapshot->isErrorInhibited(code);
    // Each cached code asks the snapshot's function once per chunk at most; codes beyond the array
    // ask it every time.
    qint8 &answer = m_inhibited[size_t(index)];
    if (answer < 0)
        answer = m_snapshot->isErrorInhibited(code) ? 1 : 0;
    return answer != 0;
}

void CSVChunkParser::applySnapshot(const CSVChunkSnapshot &snapshot)
{
    m_snapshot = &snapshot;
    m_context = snapshot.context;
    setSeparators(snapshot.columnSeparator, snapshot.headerColumnSeparator,
                  snapshot.decimalPoint);
    setReferenceTime(snapshot.referenceTime);
    setSourceName(snapshot.sourceName);
    if (snapshot.today)
        m_today = snapshot.today;
}

bool CSVChunkParser::loadRange(CSVChunk &chunk)
{
    // With the pointer cleared, parsing the same chunk again does not append the range a second
    // time.
    const RandomAccessFile *const file = std::exchange(chunk.rangeFile, nullptr);
    if (!file)
        return true;
    const size_t at = size_t(chunk.size);
    const qint64 length = chunk.rangeLength;
    // Two bytes behind the range stay free for the end markers: with 100 bytes already there and a
    // range of 1000, the vector needs 1102 and the range starts at byte 100.
    if (chunk.bytes.size() < at + size_t(length) + 2)
        chunk.bytes.resize(at + size_t(length) + 2);
    char *const start = reinterpret_cast<char *>(chunk.bytes.data() + at);
    const qint64 count = file->readAt(chunk.rangeOffset, start, length);
    // A short read gives up the bytes before the range too, so no part of the chunk is parsed.
    if (count != length) {
        chunk.size = 0;
        chunk.bytes[0] = endMarker;
        chunk.inputFailed = true;
        return false;
    }
    // A range ends after a line end, so no CR LF pair spans two ranges.
    chunk.size += joinLineEnds(start, length);
    chunk.bytes[size_t(chunk.size)] = endMarker;
    chunk.bytes[size_t(chunk.size) + 1] = endMarker;
    return true;
}

void CSVChunkParser::parse(CSVChunk &chunk, const std::atomic<bool> &cancel)
{
    chunk.clearResults();
    if (!loadRange(chunk))
        return;
    applySnapshot(*chunk.snapshot);
    m_inhibited.fill(-1);
    // Swapping lends the chunk's vector to the parser without a copy; the swap at the end gives it
    // back filled.
    std::swap(m_tagData, chunk.samples);
    m_tagData.resize(0);
    // Room for about as many samples as the last chunk gave, when the vector is a new one.
    if (m_tagData.capacity() < m_lastSampleCount)
        m_tagData.reserve(m_lastSampleCount + m_lastSampleCount / 8);
    m_errors = &chunk.errors;
    m_lineNumber = 1;
    m_linesRead = 0;
    m_columnErrors = 0;
    m_skippedBytes = 0;
    m_dataLines = 0;
    m_storedLines = 0;
    m_chunkStop = false;

    const unsigned char *const begin = chunk.bytes.data();
    setInputView(begin, begin + chunk.size);
    bool failed = false;
    // An empty chunk skips the loop and reports zero lines. Relaxed order is enough for cancel, as
    // the flag only ends the loop and publishes no other data.
    while (chunk.size > 0 && !cancel.load(std::memory_order_relaxed)) {
        // The totals before the line are kept so that a line left to the reader can be undone.
        const unsigned char *const lineStart = m_pos;
        const int samplesBefore = m_tagData.size();
        const size_t errorsBefore = chunk.errors.size();
        const qint32 columnErrorsBefore = m_columnErrors;
        const qint64 skippedBefore = m_skippedBytes;
        const qint64 dataLinesBefore = m_dataLines;
        const qint64 storedLinesBefore = m_storedLines;
        const bool failedBefore = failed;

        skipLeadingBlanks();
        const bool dataLine = atDataLine();
        if (dataLine && !readDataLine())
            failed = true;
        if (!dataLine || m_chunkStop) {
            // The reader parses this line itself; nothing of it stays here.
            m_tagData.resize(samplesBefore);
            chunk.errors.erase(chunk.errors.begin() + std::ptrdiff_t(errorsBefore),
                               chunk.errors.end());
            m_columnErrors = columnErrorsBefore;
            m_skippedBytes = skippedBefore;
            m_dataLines = dataLinesBefore;
            m_storedLines = storedLinesBefore;
            failed = failedBefore;
            // This is the offset before the blanks were skipped, so the reader gets the line
            // whole.
            chunk.stopOffset = lineStart - begin;
            break;
        }
        bool end = atEnd();
        if (!end) {
            step(); // the line end
            ++m_lineNumber;
            // A line end that closes the chunk must end the loop here, or another round would take
            // the end for one more line.
            end = atEnd();
        }
        ++m_linesRead;
        if (end)
            break;
    }

    // This counts line ends passed, not lines: two data lines that both have a line end give 2
    // here and 2 in linesRead, but 1 and 2 when the last line end is missing.
    chunk.lineAdvance = m_lineNumber - 1;
    chunk.linesRead = m_linesRead;
    chunk.columnErrors = m_columnErrors;
    chunk.skippedBytes = m_skippedBytes;
    chunk.dataLines = m_dataLines;
    chunk.storedLines = m_storedLines;
    chunk.failed = failed;
    m_lastSampleCount = m_tagData.size();
    std::swap(m_tagData, chunk.samples);
    m_errors = nullptr;
    m_snapshot = nullptr;
}

} // namespace Zv::Plot

#include "moc_csvchunkparser.cpp"
