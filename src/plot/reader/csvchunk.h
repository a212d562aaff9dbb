#pragma once

#include "plot/reader/csvcolumncontext.h"
#include "plot/reader/tagdata.h"
#include "plot/reader/tagerror.h"

#include <QDate>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Zv::Plot {

class RandomAccessFile;

// What a worker needs of the reader to parse data lines as the reader would at a given point
// of the file. Taken on the producer thread, read-only afterwards.
struct CSVChunkSnapshot
{
    CSVColumnContext context;
    char columnSeparator = ',';
    char headerColumnSeparator = ',';
    char decimalPoint = '.';
    qint64 referenceTime = 0;
    QString sourceName;
    std::function<QDate()> today;
    // Answers the error-inhibition query as the reader would; must be callable from workers.
    std::function<bool(TagErrorCode)> isErrorInhibited;
    // Increases whenever the reader's state changed between two snapshots.
    quint64 generation = 0;
};

// One piece of the input, cut at a line start, and what parsing it produced. A chunk is filled
// on the producer thread, parsed by one worker and delivered again on the producer thread; the
// pool's mutex orders these steps.
struct CSVChunk
{
    // The bytes, with line ends already joined, followed by two end-marker bytes.
    std::vector<unsigned char> bytes;
    qint64 size = 0;
    // Input offset after the chunk (for byte progress).
    qint64 inputEnd = 0;
    // A range of a file whose bytes follow the first size bytes: the worker reads it (and joins
    // its line ends) before it parses. No range when rangeFile is null; loading clears it.
    const RandomAccessFile *rangeFile = nullptr;
    qint64 rangeOffset = 0;
    qint64 rangeLength = 0;
    // The range could not be read whole (a read error, or the file has become shorter): the
    // chunk holds no results.
    bool inputFailed = false;

    std::shared_ptr<const CSVChunkSnapshot> snapshot;

    // Results.
    QVector<TagData> samples;
    // Errors with the number of samples produced before each.
    std::vector<std::pair<qint32, TagError>> errors;
    // Line numbers advanced and lines read (the first line of the chunk is line 1 of it).
    qint32 lineAdvance = 0;
    qint32 linesRead = 0;
    qint32 columnErrors = 0;
    qint64 skippedBytes = 0;
    // Data lines that were not empty, and those of them that had a time and were stored.
    qint64 dataLines = 0;
    qint64 storedLines = 0;
    bool failed = false;
    // Where the worker stopped because the line needs the reader itself (a header line, a
    // new column, a changed column kind); -1 when the whole chunk was parsed.
    qint64 stopOffset = -1;

    void clearResults()
    {
        samples.resize(0);
        errors.clear();
        lineAdvance = 0;
        linesRead = 0;
        columnErrors = 0;
        skippedBytes = 0;
        dataLines = 0;
        storedLines = 0;
        failed = false;
        stopOffset = -1;
    }
};

} // namespace Zv::Plot
