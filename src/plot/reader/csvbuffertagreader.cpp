/*
 * Feeds text held in memory through the stream reader. The bytes are kept in m_buffer and wrapped
 * in a string stream, which is set back to its start for detection and again for the run. An empty
 * buffer is neither detected nor parsed, and its run returns FatalError.
 */
#include "plot/reader/csvbuffertagreader.h"

#include <stdexcept>

namespace Zv::Plot {

CSVBufferTagReader::CSVBufferTagReader(const CSVBufferReaderSettings &settings, QObject *parent)
    : CSVStreamTagReader(settings, parent)
    , m_buffer(settings.buffer)
{
    setSourceName(QStringLiteral("Memory Buffer"));
    setInputPath(QStringLiteral("Memory Buffer"));
}

CSVBufferTagReader::~CSVBufferTagReader() = default;

void CSVBufferTagReader::setBuffer(const std::string &bytes)
{
    // autoDetect and produce pass m_buffer itself, which needs no copy.
    if (&bytes != &m_buffer)
        m_buffer = bytes;
    m_stream.str(m_buffer);
    // Replacing the string does not reset the eof and fail bits an earlier pass left.
    m_stream.clear();
    setStream(&m_stream);
    fillBuffer();
}

bool CSVBufferTagReader::autoDetect(qint32 budgetMs)
{
    if (m_buffer.empty())
        return false;
    setBuffer(m_buffer);
    return CSVStreamTagReader::autoDetect(budgetMs);
}

TagProducerResult CSVBufferTagReader::produce()
{
    if (m_autoDetect && !autoDetect(m_autoDetectBudgetMs) && !m_buffer.empty())
        throw std::runtime_error("Failed to auto detect buffer format");
    TagProducerResult result = TagProducerResult::FatalError;
    if (!m_buffer.empty()) {
        // Detection has used up the stream, so the run starts over at the first byte.
        setBuffer(m_buffer);
        m_bytesTotal = qint64(m_buffer.size());
        result = CSVStreamTagReader::produce();
    }
    setLastResult(result);
    return result;
}

Types::TagProduceInfo CSVBufferTagReader::produceInfo() const
{
    return Types::TagProduceInfo(QStringLiteral("Memory Buffer"), 0, TagProducerResult::Success);
}

ByteCountType CSVBufferTagReader::bytesTotal() const
{
    return ByteCountType::of(m_bytesTotal);
}

} // namespace Zv::Plot

#include "moc_csvbuffertagreader.cpp"
