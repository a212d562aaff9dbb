#pragma once

#include "plot/data/columnvector.h"
#include "plot/data/tagdataset.h"

#include <QString>

#include <map>
#include <memory>
#include <vector>

namespace Zv::Plot {

// The dataset implementation: one contiguous float vector per tag, indexed by timestamp index,
// and one sorted vector of timestamps. At rest (after post-processing) a dataset costs 4 bytes
// per value and 8 bytes per timestamp plus a record per tag.
class DefaultTagDataSetImpl : public TagDataSet
{
    Q_OBJECT

public:
    struct TagRecord
    {
        TagRecord();
        TagRecord(TagRecord &&) noexcept;
        TagRecord &operator=(TagRecord &&) noexcept;
        ~TagRecord();

        // Copies name, description and kind; named when the name is not empty.
        void assign(const TagInfo &info);

        Types::TagColumnKind columnKind = Types::TagColumnKind::Unknown;
        bool zoned = false;
        QString name;
        QString description;
        ColumnVector<float> samples;
        float minimum;
        float maximum;
        bool named = false;
        std::unique_ptr<TagNotifier> notifier;
        // Set while a batch changed the range; the change is announced once after the batch.
        bool rangeChanged = false;
    };

    DefaultTagDataSetImpl(ProjectModel *projectModel, int index, const Types::TagProduceInfo &info,
                          TagStorageStatistics *statistics);
    ~DefaultTagDataSetImpl() override;

    quint32 timestampCount() const override;
    quint32 tagCount() const override;
    void addTagData(const QVector<TagData> &data) override;
    // Batches of whole rows, as a file without gaps gives them, are checked and stored by
    // several threads at once, a batch each, straight into their rows of the columns; the
    // signals follow batch by batch afterwards. A row holds a sample of every tag but the
    // file's timestamp columns that hold none (a file's time column is declared as a tag of its
    // own and gives no samples). From the first batch that breaks the rows on, the batches go
    // through addTagData.
    void addTagDataBatches(const std::vector<QVector<TagData>> &batches) override;
    void addTagInfo(const QVector<TagInfo> &info) override;
    bool interpolate(quint64 time, Types::TagIdxType tag, InterpolatedValue &out) const override;
    void resetPostProcessing() override;
    bool postProcessStep(qulonglong &done, qulonglong &total) override;
    bool isValidIndex(Types::TimestampIdxType timestamp, Types::TagIdxType tag) const override;
    TimestampRef findTimestampAtOrAfter(quint64 time) const override;
    TimestampRef findTimestampAfter(quint64 time) const override;
    TimestampRef findTimestampBefore(quint64 time) const override;
    TimestampRef findTimestampAtOrBefore(quint64 time) const override;
    const QString &tagName(Types::TagIdxType tag) const override;
    bool findTag(const QString &name, Types::TagIdxType &tag) const override;
    bool findTags(const QRegExp &pattern, bool firstOnly,
                  std::vector<Types::TagIdxType> &tags) const override;
    bool tagFlag(Types::TagIdxType tag) const override;
    QString tagDescription(Types::TagIdxType tag) const override;
    quint64 timestamp(Types::TimestampIdxType index) const override;
    quint64 firstTimestamp() const override;
    quint64 lastTimestamp() const override;
    Types::TagColumnKind tagColumnType(Types::TagIdxType tag) const override;
    bool isTimestampTag(Types::TagIdxType tag) const override;
    bool timestampsAreInstants() const override;
    Types::OptionalTagIdx firstDataTag() const override;
    float tagMinimum(Types::TagIdxType tag) const override;
    float tagMaximum(Types::TagIdxType tag) const override;
    TagNotifier *tagNotifier(Types::TagIdxType tag) const override;
    float sampleValue(Types::TimestampIdxType timestamp, Types::TagIdxType tag) const override;
    void copyTimestamps(Types::TimestampIdxType first, quint32 count, quint64 *out) const override;
    void copySamples(Types::TagIdxType tag, Types::TimestampIdxType first, quint32 count,
                     float *out) const override;
    ColumnSpan<quint64> timestampColumn() const override;
    ColumnSpan<float> sampleColumn(Types::TagIdxType tag) const override;

    // Reserves room for an expected number of timestamps; each tag column takes the same room
    // with its first sample. Post-processing trims what a load left unused.
    void reserveTimestamps(quint32 expectedCount) override;
    // Bytes held by the timestamp and sample vectors (their capacity).
    quint64 storageBytes() const;

private:
    // A batch of addTagDataBatches and where its samples go when it holds rows only.
    struct RowBatch
    {
        const TagData *items = nullptr;
        std::size_t count = 0;
        // The place in the row (an index into m_rowTags) of the first sample, the row it
        // belongs to, and the rows begun once the batch is stored.
        std::size_t firstTag = 0;
        std::size_t firstRow = 0;
        std::size_t rowsAfter = 0;
        // Results of fillRowBatch: whether the samples follow the rows, and the timestamps of
        // the first and the last sample.
        bool rows = false;
        quint64 firstTimestamp = 0;
        quint64 lastTimestamp = 0;
    };

    // The tags a row holds, in order (m_rowTags): every tag but the timestamp columns without
    // samples.
    void findRowTags();
    // The place in the row (an index into m_rowTags) the next sample must have to go on the
    // rows stored so far: every row column as long as the timestamps, or the row columns from
    // it on one shorter (the last row still open), and the columns left out empty; -1 when the
    // columns are not so.
    int nextRowTag() const;
    // Plans the batches from first on while they continue the rows (m_rowBatches); the count.
    std::size_t planRowBatches(const std::vector<QVector<TagData>> &batches, std::size_t first);
    // Writes the planned batches into the columns' reserved room, on helper threads too.
    void fillRowBatches();
    // Takes a filled batch into the columns; false when it does not continue the rows stored.
    bool commitRowBatch(std::size_t index);
    // The end of a batch: range and growth announcements and the counters.
    void finishBatch(std::size_t timestampsBefore, qint64 stored, qint64 processed);

    void addTagInfoEntry(const TagInfo &info);
    // Gives the columns of tags [first, last) the room of the timestamps, when it is reserved.
    void reserveSamples(quint32 first, quint32 last);
    // Fills record index from info, growing the tag vector when needed; true when an existing
    // record changed.
    bool fillRecord(Types::TagIdxType index, const TagInfo &info);
    // Appends the value to the tag's column and widens its range; a tag whose range changed
    // is noted for the announcement after the batch.
    void appendSample(Types::TagIdxType tag, TagRecord &record, float value);
    void growColumn(ColumnVector<float> &samples);
    void widenRange(Types::TagIdxType tag, TagRecord &record, float value);
    // Whether items begins with a dense block: a cache line of rows for every column, each row
    // every tag once in tag order with one timestamp, rising from after the last one stored,
    // and every column as long as the timestamps.
    bool isDenseBlock(const TagData *items) const;
    // Stores a dense block column by column, as the sample-by-sample path would.
    void storeDenseBlock(const TagData *items);
    void reportError(TagErrorCode code, Types::TagIdxType tag, const QString &name,
                     const QString &message, quint64 timestamp);
    void announceRangeChanges();
    // Index of the first timestamp not below time; timestampCount() when there is none.
    std::size_t lowerBound(quint64 time) const;
    TimestampRef ref(std::size_t index) const
    {
        return TimestampRef(this, true, Types::TimestampIdxType(index));
    }

    std::map<QString, Types::TagIdxType> m_tagIndexByName;
    std::vector<TagRecord> m_tags;
    ColumnVector<quint64> m_timestamps;
    quint32 m_postProcessPosition = 0;
    // Tags whose range changed in the current batch (reused between batches).
    std::vector<Types::TagIdxType> m_rangeChangedTags;
    // The planned batches of addTagDataBatches, the tags of their rows, and their ranges: per
    // batch the minimum and the maximum of every tag of the row (reused between calls).
    std::vector<RowBatch> m_rowBatches;
    std::vector<Types::TagIdxType> m_rowTags;
    std::vector<float> m_rowBatchRanges;
    std::vector<float *> m_columnData;
};

} // namespace Zv::Plot
