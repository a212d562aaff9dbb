#pragma once

// Helpers shared by the fuzz harnesses: the input as a file on disk, and reader runs that
// collect nothing but make the reader touch every sample, tag and error it produces.

#include "base/util/log.h"
#include "plot/reader/csvbuffertagreader.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace FuzzInput {

// A private folder for files the harness writes; one per process, removed when it ends. It
// lies in memory (/dev/shm) where there is such a folder: on a disk file system, writing a
// file again over its old contents starts a write-back each run, which cost a quarter of a
// run of the file harnesses.
inline const QString &scratchFolder()
{
    // Never deleted: the exit handler that removes the folder runs after static destructors.
    static const QString *const folder = [] {
        const QString memory = QStringLiteral("/dev/shm");
        const QFileInfo memoryInfo(memory);
        const QString base = memoryInfo.isDir() && memoryInfo.isWritable() ? memory
                                                                           : QDir::tempPath();
        auto *path = new QString(base + QStringLiteral("/curvalo-fuzz-%1").arg(::getpid()));
        QDir().mkpath(*path);
        std::atexit([] { QDir(scratchFolder()).removeRecursively(); });
        return path;
    }();
    return *folder;
}

inline QString scratchFile(const char *name)
{
    return scratchFolder() + QLatin1Char('/') + QLatin1String(name);
}

// The log keeps the lines written while no log file is open, up to a limit. Filled to it once,
// it drops the lines of every run: a run leaves nothing behind, so memory is the same after
// each run, and the leak check (which runs again every run that leaves memory) stays quiet.
inline void quietLog()
{
    static const bool filled = [] {
        using Zv::Base::Util::Log;
        Log &log = Zv::Base::Util::appLog();
        for (int line = int(log.pendingLines().size()); line < Log::maxPendingLines; ++line)
            log.writeLogLine(QString());
        return true;
    }();
    (void)filled;
}

// Writes the input with plain system calls: the harness's own file is not under test, and a
// QFile costs a buffer of its own every run.
inline bool writeFile(const QString &path, const uint8_t *data, size_t size)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return false;
    size_t done = 0;
    while (done < size) {
        const ssize_t written = ::write(fd, data + done, size - done);
        if (written <= 0)
            break;
        done += size_t(written);
    }
    return ::close(fd) == 0 && done == size;
}

// Small blocks and chunks: an input of a few kilobytes already goes through the parallel
// parser in several chunks, with lines cut at block and chunk ends.
constexpr qint32 blockBytes = 1024;
constexpr qint64 chunkBytes = 1024;
constexpr int chunkWorkers = 2;
// Small batches: a batch of the default size reserves 256 KiB, which the sanitizer maps and
// unmaps again in every run; small ones also put batch ends everywhere.
constexpr qint32 batchItems = 64;

// Runs the buffer reader over text; aborts the process when the reader breaks its own
// contract (a timestamp it could not have produced).
inline void readBuffer(const std::string &text, Zv::Plot::CSVReaderSettings settings)
{
    using namespace Zv::Plot;
    settings.blockSize = blockBytes;
    settings.tagDataBatchSize = batchItems;
    settings.tagInfoBatchSize = batchItems;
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
