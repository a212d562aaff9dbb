#pragma once

#include "plot/reader/bufferedtagproducer.h"

#include <iosfwd>
#include <memory>

namespace Zv::Plot {

struct CSVReaderSettings;

// A producer that reads a byte stream block by block into a read buffer. The byte after the
// data of a block is 0xFF (the end marker), so the parsers test one byte to find the end of a
// block; 0xFF inside the data is an ordinary byte. CR LF pairs and lone CR bytes are turned into
// LF while a block is read, so that every kind of line end reads alike.
class StreamTagReader : public BufferedTagProducer
{
    Q_OBJECT

public:
    static constexpr unsigned char endMarker = 0xFF;

    explicit StreamTagReader(const CSVReaderSettings &settings, QObject *parent = nullptr);
    ~StreamTagReader() override;

    virtual void setBytesRead(ByteCountType value);
    virtual void setBytesTotal(ByteCountType value);
    virtual void setBytesSkipped(ByteCountType value);
    virtual ByteCountType bytesRead() const;
    virtual ByteCountType bytesTotal() const;
    virtual ByteCountType bytesSkipped() const;

    void reportProgress() override;
    ProgressType progressDone() const override;
    ProgressType progressTotal() const override;

    // The input; not owned. Null: no input. Does not read anything.
    void setStream(std::istream *stream);
    std::istream *stream() const { return m_stream; }

    // Reads the next block into the read buffer (only when a stream is set).
    void fillBuffer();
    // Puts bytes straight into the read buffer as the whole input, without a stream. Returns
    // false (and leaves an empty input) when they do not fit into one block.
    bool setInputBytes(const char *bytes, size_t length);

    // Turns the CR LF pairs and the lone CR bytes inside [start, start + count) into LF; returns
    // the new count. A CR at the end is left to the caller, who knows the byte after it.
    static qint64 joinLineEnds(char *start, qint64 count);
    // For the CR that joinLineEnds left at the end of [start, start + count): dropped when the
    // stream goes on with LF, else made LF. Returns the new count.
    static qint64 endLineAtLastByte(char *start, qint64 count, std::istream &stream);

    // Copies up to capacity bytes of the input from the current position into out, line ends
    // joined as the read buffer joins them, without consuming anything. Returns the count.
    qint64 peekInput(char *out, qint64 capacity);
    // The offset from the current position of the first byte equal to byte within the next
    // limit bytes of input, or -1. Consumes nothing.
    qint64 findInInput(unsigned char byte, qint64 limit);

signals:
    void bytesReadProgress(Zv::Plot::ByteCountType value);
    void bytesTotalProgress(Zv::Plot::ByteCountType value);
    void bytesSkippedProgress(Zv::Plot::ByteCountType value);

protected:
    // True at the end of the input: the end marker with no more input behind it.
    bool atEnd() const { return *m_pos == endMarker && m_pos == m_end; }
    unsigned char current() const { return *m_pos; }
    // Steps over the current byte, reading the next block when the step reaches the end of the
    // current one.
    void step()
    {
        ++m_pos;
        if (Q_UNLIKELY(*m_pos == endMarker) && m_pos == m_end && m_moreInput)
            fillBuffer();
    }
    bool moreInput() const { return m_moreInput; }
    // Parses [begin, end) in place of the read buffer, with no input after it. *end must be
    // the end marker. The stream stays set.
    void setInputView(const unsigned char *begin, const unsigned char *end)
    {
        m_pos = begin;
        m_end = end;
        m_moreInput = false;
    }

    // Level hooks of reportProgress: further progress signals, and whether the counts of this
    // report show a problem (one problems-found value per report).
    virtual void reportLevelProgress() { }
    virtual bool problemsInProgress() const;

    // Called before a refill drops the current block; lets the text level keep the token that
    // is being read.
    virtual void aboutToRefill() { }

    const unsigned char *m_pos = nullptr;
    const unsigned char *m_end = nullptr;
    unsigned char *m_buffer = nullptr;

private:
    std::istream *m_stream = nullptr;
    std::unique_ptr<unsigned char[]> m_storage;
    qint32 m_blockSize = 0;
    bool m_moreInput = false;
    ByteCountType m_lastBytesRead;
    ByteCountType m_lastBytesTotal;
    ByteCountType m_lastBytesSkipped;
};

} // namespace Zv::Plot
