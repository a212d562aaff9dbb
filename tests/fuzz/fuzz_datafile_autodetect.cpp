// A whole data file through the file reader with separator detection, as a default load.

#include "fuzzinput.h"

#include "plot/reader/csvfiletagreader.h"

// Each input overwrites one scratch file that a new reader then loads; the run aborts if a
// produced timestamp, other than the invalid marker, lies past the latest one the reader itself
// calls valid.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace Zv::Plot;
    static const QString path = FuzzInput::scratchFile("input.csv");
    if (!FuzzInput::writeFile(path, data, size))
        return 0;
    CSVReaderSettings settings;
    settings.path = path;
    settings.autoDetect = true;
    settings.blockSize = FuzzInput::blockBytes;
    settings.tagDataBatchSize = FuzzInput::batchItems;
    settings.tagInfoBatchSize = FuzzInput::batchItems;
    CSVFileTagReader reader(settings);
    reader.setParallelParsing(FuzzInput::chunkWorkers, FuzzInput::chunkBytes);
    // A fixed today keeps whatever depends on the current date the same, so an input gives the
    // same result on any day.
    reader.setTodayFunction([] { return QDate(2025, 6, 15); });
    const qint64 latest = reader.latestValidTimestamp();
    // Connected before produce(), because a batch emitted with no receiver is lost and would go
    // unchecked.
    QObject::connect(&reader, &AbortableTagProducer::produceNewTagData,
                     [latest](const QVector<TagData> &batch) {
                         for (const TagData &d : batch) {
                             if (d.timestamp != TagData::invalidTimestamp
                                 && qint64(d.timestamp) > latest)
                                 std::abort();
                         }
                     });
    reader.produce();
    return 0;
}
