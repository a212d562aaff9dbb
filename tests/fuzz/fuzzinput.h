#pragma once

// Helpers shared by the fuzz harnesses: the input as a file on disk, and reader runs that
// collect nothing but make the reader touch every sample, tag and error it produces.

#include "plot/reader/csvbuffertagreader.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

namespace FuzzInput {

// A private folder for files the harness writes; one per process.
inline QString scratchFile(const char *name)
{
    static const QString folder = [] {
        const QString path = QDir::tempPath()
                + QStringLiteral("/curvalo-fuzz-%1").arg(QString::number(::getpid()));
        QDir().mkpath(path);
        return path;
    }();
    return folder + QLatin1Char('/') + QLatin1String(name);
}

inline bool writeFile(const QString &path, const uint8_t *data, size_t size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size);
}

// Small blocks and chunks: an input of a few kilobytes already goes through the parallel
// parser in several chunks, with lines cut at block and chunk ends.
constexpr qint32 blockBytes = 1024;
constexpr qint64 chunkBytes = 1024;
constexpr int chunkWorkers = 3;

// Runs the buffer reader over text; aborts the process when the reader breaks its own
// contract (a timestamp it could not have produced).
inline void readBuffer(const std::string &text, Zv::Plot::CSVReaderSettings settings)
{
    using namespace Zv::Plot;
    settings.blockSize = blockBytes;
    CSVBufferReaderSettings bufferSettings(settings, text);
    CSVBufferTagReader reader(bufferSettings);
    reader.setParallelParsing(chunkWorkers, chunkBytes);
    reader.setTodayFunction([] { return QDate(2025, 6, 15); });
    const qint64 latest = reader.latestValidTimestamp();
    QObject::connect(&reader, &AbortableTagProducer::produceNewTagData,
                     [latest](const QVector<TagData> &batch) {
                         for (const TagData &d : batch) {
                             if (d.timestamp != TagData::invalidTimestamp
                                 && qint64(d.timestamp) > latest)
                                 std::abort();
                         }
                     });
    QObject::connect(&reader, &AbortableTagProducer::produceError, [](const TagError &e) {
        volatile int length = e.message.size() + e.skippedData.size();
        (void)length;
    });
    reader.produce();
}

} // namespace FuzzInput
