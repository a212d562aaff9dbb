/*
 * Feeds parsers from a stream through one reusable block that ends in a marker byte. After
 * setStream, fillBuffer loads the first block; from then on step refills whenever the position
 * reaches the end and more input is known to follow. Line ends are normalised in place during the
 * refill, so a block may hold fewer bytes than were read. Peeking and searching look past the
 * block by reading ahead and seeking back, which needs a seekable stream. Progress is derived from
 * the stream's own position.
 */
#include "plot/reader/streamtagreader.h"

#include "plot/reader/csvreadersettings.h"

#include <cstring>
#include <istream>
#include <vector>

namespace Zv::Plot {

StreamTagReader::StreamTagReader(const CSVReaderSettings &settings, QObject *parent)
    : BufferedTagProducer(settings, parent)
    , m_blockSize(qMax(settings.blockSize, 1))
{
    // Room past the block lets the marker follow a full one: with m_blockSize bytes of data it
    // lands at index m_blockSize.
    m_storage.reset(new unsigned char[size_t(m_blockSize) + 2]);
    m_buffer = m_storage.get();
    m_buffer[0] = endMarker;
    m_buffer[m_blockSize] = endMarker;
    m_buffer[m_blockSize + 1] = endMarker;
    m_pos = m_buffer;
    m_end = m_buffer;
}

StreamTagReader::~StreamTagReader() = default;

void StreamTagReader::setStream(std::istream *stream)
{
    m_stream = stream;
    m_pos = m_buffer;
    m_end = m_buffer;
    m_buffer[0] = endMarker;
    // Until fillBuffer is called the reader counts as being at its end, and step does not refill.
    m_moreInput = false;
}

bool StreamTagReader::setInputBytes(const char *bytes, size_t length)
{
    m_stream = nullptr;
    m_moreInput = false;
    m_pos = m_buffer;
    if (length > size_t(m_blockSize)) {
        m_end = m_buffer;
        m_buffer[0] = endMarker;
        return false;
    }
    // memcpy must not be given a null pointer, even for zero bytes.
    if (length > 0)
        std::memcpy(m_buffer, bytes, length);
    m_end = m_buffer + length;
    m_buffer[length] = endMarker;
    return true;
}

void StreamTagReader::fillBuffer()
{
    if (!m_stream)
        return;
    // Must come before the read, which overwrites the bytes a pending token may still point at.
    aboutToRefill();
    char *const start = reinterpret_cast<char *>(m_buffer);
    qint64 count = 0;
    // A block can shrink to nothing: with a block size of 1, the CR of a CR LF is read alone and
    // dropped. Without another turn the empty block would look like the end of the input.
    do {
        m_stream->read(start, m_blockSize);
        count = m_stream->gcount();
        // CR LF and a lone CR become LF. A CR at the end of the block looks at the next byte.
        count = joinLineEnds(start, count);
        count = endLineAtLastByte(start, count, *m_stream);
        // Peeking tells now whether this block is the last, even when it ends exactly where the
        // input does, so atEnd needs no further read.
        m_moreInput = m_stream->good() && m_stream->peek() != std::char_traits<char>::eof();
    } while (count == 0 && m_moreInput);
    m_pos = m_buffer;
    m_end = m_buffer + count;
    m_buffer[count] = endMarker;
}

qint64 StreamTagReader::joinLineEnds(char *start, qint64 count)
{
    // With count 0 nothing is found, so the code below can rely on a last byte existing.
    char *cr = static_cast<char *>(std::memchr(start, '\r', size_t(count)));
    if (!cr)
        return count;
    // Compacts in place; out never overtakes in. The six bytes a CR LF b CR c become the five
    // bytes a LF b LF c.
    char *out = cr;
    const char *in = cr;
    const char *const last = start + count - 1;
    while (in < last) {
        if (*in == '\r') {
            // CR LF is one line end; a lone CR ends a line by itself (old Mac text).
            if (in[1] != '\n')
                *out++ = '\n';
            ++in;
            continue;
        }
        *out++ = *in++;
    }
    // The last byte stays, a CR too.
    *out++ = *last;
    return out - start;
}

qint64 StreamTagReader::endLineAtLastByte(char *start, qint64 count, std::istream &stream)
{
    if (count == 0 || start[count - 1] != '\r')
        return count;
    // The LF stays in the stream and becomes the first byte of the next block, so the pair still
    // gives one line end.
    if (stream.peek() == '\n')
        return count - 1;
    start[count - 1] = '\n';
    return count;
}

qint64 StreamTagReader::peekInput(char *out, qint64 capacity)
{
    const qint64 inBlock = qMin<qint64>(m_end - m_pos, qMax<qint64>(capacity, 0));
    if (inBlock > 0)
        std::memcpy(out, m_pos, size_t(inBlock));
    if (inBlock == capacity || !m_moreInput || !m_stream)
        return inBlock;
    // The rest comes from the stream, which goes back to where it was.
    const std::istream::pos_type at = m_stream->tellg();
    // The stream cannot report its position and so could not be put back: only the bytes in the
    // block are given.
    if (at == std::istream::pos_type(-1))
        return inBlock;
    m_stream->read(out + inBlock, std::streamsize(capacity - inBlock));
    qint64 count = joinLineEnds(out + inBlock, m_stream->gcount());
    // Reading up to the end sets the fail bit, and seekg does nothing while that is set.
    m_stream->clear();
    m_stream->seekg(at);
    // A CR at the end may belong to a CR LF beyond what was asked for: it is left out.
    if (count > 0 && out[inBlock + count - 1] == '\r')
        --count;
    return inBlock + count;
}

qint64 StreamTagReader::findInInput(unsigned char byte, qint64 limit)
{
    const qint64 inBlock = qMin<qint64>(m_end - m_pos, qMax<qint64>(limit, 0));
    if (const void *found = inBlock > 0 ? std::memchr(m_pos, byte, size_t(inBlock)) : nullptr)
        return static_cast<const unsigned char *>(found) - m_pos;
    if (inBlock == limit || !m_moreInput || !m_stream)
        return -1;
    const std::istream::pos_type at = m_stream->tellg();
    if (at == std::istream::pos_type(-1))
        return -1;
    // Joined line ends only remove CR bytes, so offsets past the block count raw bytes. The
    // stream buffers its reads itself: a small piece does, and costs little on a small input.
    std::vector<char> piece(size_t(qMin<qint64>(limit - inBlock, 4096)));
    qint64 offset = inBlock;
    qint64 found = -1;
    while (found < 0 && offset < limit) {
        m_stream->read(piece.data(),
                       std::streamsize(qMin<qint64>(limit - offset, qint64(piece.size()))));
        const qint64 count = m_stream->gcount();
        if (count <= 0)
            break;
        // With 10 bytes left in the block and a limit of 5000, the pieces are 4096 and 894 bytes;
        // a hit at index 3 of the second gives 10 + 4096 + 3 = 4109.
        if (const void *hit = std::memchr(piece.data(), byte, size_t(count)))
            found = offset + (static_cast<const char *>(hit) - piece.data());
        offset += count;
    }
    m_stream->clear();
    m_stream->seekg(at);
    return found;
}

void StreamTagReader::setBytesRead(ByteCountType value)
{
    if (value == m_lastBytesRead)
        return;
    // Stored before the signal goes out, so a slot that calls back in finds the new value. The
    // stored value starts out invalid, so a first invalid value emits nothing.
    m_lastBytesRead = value;
    emit bytesReadProgress(value);
}

void StreamTagReader::setBytesTotal(ByteCountType value)
{
    if (value == m_lastBytesTotal)
        return;
    m_lastBytesTotal = value;
    emit bytesTotalProgress(value);
}

void StreamTagReader::setBytesSkipped(ByteCountType value)
{
    if (value == m_lastBytesSkipped)
        return;
    m_lastBytesSkipped = value;
    emit bytesSkippedProgress(value);
}

ByteCountType StreamTagReader::bytesRead() const
{
    if (!m_stream)
        return {};
    if (m_stream->good()) {
        // This is the position behind the loaded block, so bytes not yet parsed count as read.
        const auto pos = m_stream->tellg();
        if (pos >= 0)
            return ByteCountType::of(qint64(pos));
        return m_lastBytesRead;
    }
    // The peek in fillBuffer sets the eof bit once the last block is loaded; from then on the
    // total stands in for the position.
    if (m_stream->eof())
        return bytesTotal();
    return m_lastBytesRead;
}

ByteCountType StreamTagReader::bytesTotal() const
{
    return {};
}

ByteCountType StreamTagReader::bytesSkipped() const
{
    return {};
}

ProgressType StreamTagReader::progressDone() const
{
    const ByteCountType read = bytesRead();
    // A negative count becomes 0, as the conversion to unsigned would turn -1 into a huge number.
    return ProgressType(read.valid, read.valid ? quint64(qMax<qint64>(read.count, 0)) : 0);
}

ProgressType StreamTagReader::progressTotal() const
{
    const ByteCountType total = bytesTotal();
    return ProgressType(total.valid, total.valid ? quint64(qMax<qint64>(total.count, 0)) : 0);
}

void StreamTagReader::reportProgress()
{
    notifyProduceProgress(progressDone(), progressTotal());
    setBytesRead(bytesRead());
    setBytesTotal(bytesTotal());
    setBytesSkipped(bytesSkipped());
    reportLevelProgress();
    setProblemsFound(problemsInProgress());
}

bool StreamTagReader::problemsInProgress() const
{
    const ByteCountType skipped = bytesSkipped();
    return skipped.valid && skipped.count != 0;
}

} // namespace Zv::Plot

#include "moc_streamtagreader.cpp"
