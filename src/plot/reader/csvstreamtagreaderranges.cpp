#include "plot/reader/csvstreamtagreader.h"

#include "plot/reader/csvchunk.h"
#include "plot/reader/randomaccessfile.h"

#include <cstring>
#include <istream>
#include <vector>

namespace Zv::Plot {

namespace {

// How far back from the end of the file the last line end is looked for; a longer last line
// leaves the whole rest to the stream.
constexpr qint64 lastLineSearchBytes = 1 << 20;
// A few lines: the reader reads this much at each chunk end to find the line end there.
constexpr qint64 lineEndProbeBytes = 1024;

} // namespace

void CSVStreamTagReader::startRanges(qint64 rawStart)
{
    m_rangesActive = false;
    if (!m_rangeFile || rawStart < 0)
        return;
    const qint64 size = m_rangeFile->size();
    if (size <= rawStart)
        return;
    // The ranges end after the last line end. The rest, and whatever is appended while the
    // ranges are parsed, comes through the stream.
    std::vector<char> window(size_t(qMin<qint64>(size - rawStart, 65536)));
    const qint64 searchStart = qMax(rawStart, size - lastLineSearchBytes);
    qint64 end = size;
    while (end > searchStart) {
        const qint64 begin = qMax(searchStart, end - qint64(window.size()));
        const qint64 count = end - begin;
        if (m_rangeFile->readAt(begin, window.data(), count) != count)
            return;
        if (const void *lineEnd = memrchr(window.data(), '\n', size_t(count))) {
            m_rangeEnd = begin + (static_cast<const char *>(lineEnd) - window.data()) + 1;
            m_rangeNext = rawStart;
            m_rangesActive = true;
            return;
        }
        end = begin;
    }
}

qint64 CSVStreamTagReader::rangeLineStart(qint64 offset) const
{
    // A line starts after a line end: the search starts on the byte before offset.
    char probe[lineEndProbeBytes];
    qint64 at = offset - 1;
    while (at < m_rangeEnd) {
        const qint64 count = qMin(lineEndProbeBytes, m_rangeEnd - at);
        if (m_rangeFile->readAt(at, probe, count) != count)
            return -1;
        if (const void *lineEnd = std::memchr(probe, '\n', size_t(count)))
            return at + (static_cast<const char *>(lineEnd) - probe) + 1;
        at += count;
    }
    return m_rangeEnd;
}

bool CSVStreamTagReader::fillRangeChunk(CSVChunk &chunk, std::vector<unsigned char> &carry,
                                        bool &inputDone, qint64 &inputOffset)
{
    const qint64 begin = m_rangeNext;
    const qint64 cut = begin < m_rangeEnd ? rangeLineStart(begin + m_chunkBytes) : m_rangeEnd;
    if (cut < 0 || cut == begin) {
        m_rangesActive = false;
        carry.clear();
        std::istream *const in = stream();
        if (cut < 0) {
            // The file has become shorter, or cannot be read: the input ends in a read error.
            in->setstate(std::ios::badbit);
            inputDone = true;
            return false;
        }
        // The stream reads on after the ranges.
        in->clear();
        in->seekg(std::streamoff(cut));
        inputDone = !in->good();
        inputOffset = cut;
        return false;
    }
    // The carry (what the read buffer held, line ends joined) goes first; the range follows
    // it without a gap.
    const size_t prefix = carry.size();
    if (chunk.bytes.size() < prefix + 2)
        chunk.bytes.resize(prefix + 2);
    if (prefix > 0)
        std::memcpy(chunk.bytes.data(), carry.data(), prefix);
    carry.clear();
    chunk.size = qint64(prefix);
    chunk.rangeFile = m_rangeFile;
    chunk.rangeOffset = begin;
    chunk.rangeLength = cut - begin;
    chunk.inputFailed = false;
    chunk.inputEnd = cut;
    inputOffset = cut;
    m_rangeNext = cut;
    return true;
}

} // namespace Zv::Plot
