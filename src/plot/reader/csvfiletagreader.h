#pragma once

#include "plot/reader/csvstreamtagreader.h"
#include "plot/reader/randomaccessfile.h"

#include <fstream>

namespace Zv::Plot {

// Reads a data file. The file's last modification is the reference time of relative
// timestamps; the file is open only while detection or the run uses it.
class CSVFileTagReader : public CSVStreamTagReader
{
    Q_OBJECT

public:
    explicit CSVFileTagReader(const CSVReaderSettings &settings, QObject *parent = nullptr);
    ~CSVFileTagReader() override;

    TagProducerResult produce() override;
    Types::TagProduceInfo produceInfo() const override;
    ByteCountType bytesTotal() const override;
    bool autoDetect(qint32 budgetMs) override;
    // The progress panel of this reader, from the installed status-widget family.
    std::shared_ptr<QWidget> createStatusWidget() override;

    QString path() const { return m_path; }

private:
    bool openFile();
    void closeFile();

    QString m_path;
    bool m_keepPlace = false;
    std::ifstream m_file;
    // The same file for workers that read their chunks themselves.
    RandomAccessFile m_ranges;
    qint64 m_bytesTotal = 0;
};

} // namespace Zv::Plot
