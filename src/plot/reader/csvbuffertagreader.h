#pragma once

#include "plot/reader/csvstreamtagreader.h"

#include <sstream>
#include <string>

namespace Zv::Plot {

// Reads data file text held in memory.
class CSVBufferTagReader : public CSVStreamTagReader
{
    Q_OBJECT

public:
    explicit CSVBufferTagReader(const CSVBufferReaderSettings &settings, QObject *parent = nullptr);
    ~CSVBufferTagReader() override;

    // Makes the bytes the reader's input, from their start.
    void setBuffer(const std::string &bytes);
    const std::string &buffer() const { return m_buffer; }

    TagProducerResult produce() override;
    Types::TagProduceInfo produceInfo() const override;
    ByteCountType bytesTotal() const override;
    bool autoDetect(qint32 budgetMs) override;

private:
    std::string m_buffer;
    qint64 m_bytesTotal = 0;
    std::istringstream m_stream;
};

} // namespace Zv::Plot
