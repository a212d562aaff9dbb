#pragma once

#include "plot/reader/csvstreamtagreader.h"

#include <atomic>

namespace Zv::Plot {

struct CSVChunk;

// Parses the data lines of one chunk for the parallel reader, on a worker thread. It is a
// CSV reader of its own, set up from a snapshot of the reader's state, that keeps its samples
// and errors instead of delivering them, and stops before any line that would change the
// reader's state (the reader parses that line itself, in order).
//
// Threading: created, used and destroyed on one worker thread.
class CSVChunkParser : public CSVStreamTagReader
{
    Q_OBJECT

public:
    explicit CSVChunkParser(const CSVReaderSettings &settings);
    ~CSVChunkParser() override;

    bool isErrorInhibited(TagErrorCode code) const override;

    // Reads the chunk's file range, if it has one, and parses the chunk with its snapshot into
    // the chunk's results. Stops early (leaving the results incomplete) when cancel is set.
    void parse(CSVChunk &chunk, const std::atomic<bool> &cancel);

private:
    // Reads the chunk's file range behind its bytes; false when it could not be read whole.
    static bool loadRange(CSVChunk &chunk);
    void applySnapshot(const CSVChunkSnapshot &snapshot);

    const CSVChunkSnapshot *m_snapshot = nullptr;
    // Samples the last chunk gave: the room a new sample vector starts with.
    int m_lastSampleCount = 0;
    std::vector<std::pair<qint32, TagError>> *m_errors = nullptr;
    // Per chunk: the answers of the inhibition query (-1 not asked yet).
    mutable std::array<qint8, 32> m_inhibited{};
};

} // namespace Zv::Plot
