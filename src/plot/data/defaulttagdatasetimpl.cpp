/*
 * Stores a dataset in memory as one column of timestamps and one float column per tag, all indexed
 * by row. addTagInfo() makes the tag records; addTagData() then appends batches of samples, in
 * blocks of whole rows where it can and value by value otherwise, and finishBatch() sends the
 * signals and updates the counts. A sample column may be shorter than the timestamps but not
 * longer, and rows past its end read as NaN. The searches go through lowerBound(), which counts on
 * strictly rising timestamps. postProcessStep() trims spare room one sample column per call.
 */
#include "plot/data/defaulttagdatasetimpl.h"

#include "plot/data/tagnotifier.h"
#include "plot/data/tagstoragestatistics.h"

#include <QFileInfo>
#include <QRegExp>

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace Zv::Plot {

namespace {

constexpr float nan = std::numeric_limits<float>::quiet_NaN();
// Smallest capacity a growing sample vector takes.
constexpr std::size_t minimumSampleCapacity = 1024;
// Rows of a dense block: a cache line of every sample column.
constexpr std::size_t denseBlockRows = 64 / sizeof(float);

// tagName() returns a reference, so an unknown tag needs a string that outlives the call.
const QString &emptyString()
{
    static const QString empty;
    return empty;
}

} // namespace

// The range starts inverted, so the first ordinary value replaces both bounds: 3 is below
// +infinity and above -infinity, which gives 3 to 3. While minimum > maximum the tag has no range,
// and tagMinimum() and tagMaximum() test for that.
DefaultTagDataSetImpl::TagRecord::TagRecord()
    : minimum(std::numeric_limits<float>::infinity())
    , maximum(-std::numeric_limits<float>::infinity())
    , notifier(std::make_unique<TagNotifier>())
{ }

// Moving a record hands over its notifier without moving the notifier object, so a pointer from
// tagNotifier() outlasts a move of the record.
DefaultTagDataSetImpl::TagRecord::TagRecord(TagRecord &&) noexcept = default;
DefaultTagDataSetImpl::TagRecord &
DefaultTagDataSetImpl::TagRecord::operator=(TagRecord &&) noexcept = default;
DefaultTagDataSetImpl::TagRecord::~TagRecord() = default;

// Takes over the description of the column only; samples, range and notifier stay, so a record
// that already holds data can be assigned again.
void DefaultTagDataSetImpl::TagRecord::assign(const TagInfo &info)
{
    name = info.name;
    description = info.description;
    columnKind = info.columnKind;
    zoned = info.zoned;
    named = !info.name.isEmpty();
}

DefaultTagDataSetImpl::DefaultTagDataSetImpl(ProjectModel *projectModel, int index,
                                             const Types::TagProduceInfo &info,
                                             TagStorageStatistics *statistics)
    : TagDataSet(projectModel, index, info, statistics)
{ }

DefaultTagDataSetImpl::~DefaultTagDataSetImpl() = default;

quint32 DefaultTagDataSetImpl::timestampCount() const
{
    return quint32(m_timestamps.size());
}

quint32 DefaultTagDataSetImpl::tagCount() const
{
    return quint32(m_tags.size());
}

void DefaultTagDataSetImpl::reserveTimestamps(quint32 expectedCount)
{
    // Only a hint: when the room is not to be had, the vectors grow as they go.
    try {
        // One pause spans the reservations of all columns. Columns reserved before a failure keep
        // their room.
        const ColumnMemory::PrefaultPause pause;
        m_timestamps.reserve(expectedCount);
        for (TagRecord &record : m_tags)
            record.samples.reserve(std::max<std::size_t>(expectedCount, record.samples.size()));
    } catch (const std::bad_alloc &) { }
}

quint64 DefaultTagDataSetImpl::storageBytes() const
{
    // Counts the room taken, not the values stored, so the result falls when columns are trimmed.
    // Room for 1000 rows and two tags gives 8000 + 2 * 4000 = 16000 bytes.
    quint64 bytes = quint64(m_timestamps.capacity()) * sizeof(quint64);
    for (const TagRecord &record : m_tags)
        bytes += quint64(record.samples.capacity()) * sizeof(float);
    return bytes;
}

// Adding tags

bool DefaultTagDataSetImpl::fillRecord(Types::TagIdxType index, const TagInfo &info)
{
    // The result tells whether the record existed before: the caller sends tagInfoChanged for such
    // a record, while addTagInfo() announces new ones together. An index past the end also creates
    // the records in between: with 2 records, index 4 makes 5, and 2 and 3 keep their defaults
    // until entries for them come.
    if (index >= m_tags.size()) {
        m_tags.resize(std::size_t(index) + 1);
        m_tags[index].assign(info);
        return false;
    }
    m_tags[index].assign(info);
    return true;
}

void DefaultTagDataSetImpl::addTagInfoEntry(const TagInfo &info)
{
    const Types::DataSetIdxType dataSetId = Types::DataSetIdxType(index());
    // Three cases follow: a name not seen yet, a known name at another index, and a known name at
    // its own index, which only refreshes the record.
    const auto known = m_tagIndexByName.find(info.name);
    if (known == m_tagIndexByName.end()) {
        m_tagIndexByName.emplace(info.name, info.tagIndex);
        if (fillRecord(info.tagIndex, info))
            emit tagInfoChanged(dataSetId, info.tagIndex, info.tagIndex);
        return;
    }
    const Types::TagIdxType k = known->second;
    if (k >= m_tags.size())
        return;
    if (info.tagIndex != k) {
        // A second column of the same name keeps a record of its own; the name still finds
        // the first one.
        if (fillRecord(info.tagIndex, info))
            emit tagInfoChanged(dataSetId, info.tagIndex, info.tagIndex);
        return;
    }
    TagRecord &record = m_tags[k];
    record.description = info.description;
    record.columnKind = info.columnKind;
    record.zoned = info.zoned;
    emit tagInfoChanged(dataSetId, k, k);
}

void DefaultTagDataSetImpl::addTagInfo(const QVector<TagInfo> &info)
{
    // New tags are found by comparing the counts, so one tagsAdded covers the whole call. With 3
    // tags before and 5 after, it reports 3 to 4, both inclusive. It is sent after the samples
    // have had their chance of room.
    const quint32 before = tagCount();
    for (const TagInfo &entry : info)
        addTagInfoEntry(entry);
    const quint32 after = tagCount();
    if (after > before) {
        reserveSamples(before, after);
        if (TagStorageStatistics *stats = statistics())
            stats->tags.add(qint32(after - before));
        emit tagsAdded(Types::DataSetIdxType(index()), before, after - 1);
    }
}

// The range excludes last. Timestamps without spare capacity mean that nothing was reserved; the
// columns then grow through growColumn(), as they do after a failed reservation here.
void DefaultTagDataSetImpl::reserveSamples(quint32 first, quint32 last)
{
    // New columns of a load with reserved timestamps take their room now, all together, so
    // that their memory is mapped in before their first samples come.
    if (m_timestamps.capacity() <= m_timestamps.size())
        return;
    try {
        const ColumnMemory::PrefaultPause pause;
        for (quint32 tag = first; tag < last; ++tag)
            m_tags[tag].samples.reserve(m_timestamps.capacity());
    } catch (const std::bad_alloc &) { }
}

// Adding samples

// The hot path of a load: called for every value, so it stays inline and leaves the rare growth
// of the column and widening of the range to calls of their own.
inline void DefaultTagDataSetImpl::appendSample(Types::TagIdxType tag, TagRecord &record,
                                                float value)
{
    ColumnVector<float> &samples = record.samples;
    // Growing here, before push_back() finds the column full, keeps the column on the sizes
    // growColumn() picks instead of push_back()'s own doubling.
    if (Q_UNLIKELY(samples.size() == samples.capacity()))
        growColumn(samples);
    samples.push_back(value);
    // Once a column's range is known, nearly every value lies inside it: one test for both
    // bounds keeps the common case short.
    if (Q_UNLIKELY(value < record.minimum || value > record.maximum))
        widenRange(tag, record, value);
}

// The largest of three sizes wins: an empty column beside 16 reserved timestamps takes 1024, and a
// full one of 1024 beside room for 4096 timestamps takes 4096 at once. Doubling makes sure that a
// full column gains room even when the timestamps have no more than it has.
Q_NEVER_INLINE void DefaultTagDataSetImpl::growColumn(ColumnVector<float> &samples)
{
    // Columns grow in step with the timestamps, so a load reallocates each column only as often
    // as the timestamp vector.
    samples.reserve(std::max({m_timestamps.capacity(), samples.size() * 2, minimumSampleCapacity}));
}

Q_NEVER_INLINE void DefaultTagDataSetImpl::widenRange(Types::TagIdxType tag, TagRecord &record,
                                                      float value)
{
    record.minimum = std::min(record.minimum, value);
    record.maximum = std::max(record.maximum, value);
    // The flag keeps a tag in the list once, however often its range widens in a batch;
    // announceRangeChanges() clears flag and list together.
    if (!record.rangeChanged) {
        record.rangeChanged = true;
        m_rangeChangedTags.push_back(tag);
    }
}

void DefaultTagDataSetImpl::reportError(TagErrorCode code, Types::TagIdxType tag,
                                        const QString &name, const QString &message,
                                        quint64 timestamp)
{
    // Tested first, so an inhibited code costs no building of the error when a file repeats it for
    // many samples.
    if (isErrorInhibited(code))
        return;
    TagError error(code, QFileInfo(sourceName()).fileName());
    error.column = qint32(tag);
    error.name = name;
    error.message = message;
    error.timestamp = qint64(timestamp);
    emit consumeError(error);
}

bool DefaultTagDataSetImpl::isDenseBlock(const TagData *items) const
{
    // The caller makes sure that denseBlockRows * tags items can be read. The row count must be a
    // multiple of 16, which puts the next free place of each column a multiple of 64 bytes from
    // its start, and each column must be filled up to the last timestamp, since a block has no way
    // to fill gaps.
    const std::size_t rows = m_timestamps.size();
    if (rows % denseBlockRows != 0)
        return false;
    for (const TagRecord &record : m_tags) {
        if (record.samples.size() != rows)
            return false;
    }
    const std::size_t tags = m_tags.size();
    // An empty dataset has no timestamp to compare with, so its first row may carry any valid one,
    // 0 included.
    bool first = rows == 0;
    quint64 previous = first ? 0 : m_timestamps.back();
    const TagData *item = items;
    for (std::size_t row = 0; row < denseBlockRows; ++row) {
        const quint64 timestamp = item->timestamp;
        // Timestamps must rise strictly. A repeated, older or invalid one sends the items to the
        // slower path, which sorts out and reports such cases.
        if ((!first && timestamp <= previous) || timestamp == TagData::invalidTimestamp)
            return false;
        for (std::size_t tag = 0; tag < tags; ++tag, ++item) {
            // Items must lie row by row with the tags in order 0, 1, 2 and so on, all of a row
            // with the same timestamp; storeDenseBlock() finds them by position alone.
            if (item->tagIndex != tag || item->timestamp != timestamp)
                return false;
        }
        previous = timestamp;
        first = false;
    }
    return true;
}

void DefaultTagDataSetImpl::storeDenseBlock(const TagData *items)
{
    // Room first: a column that cannot grow leaves the dataset as it was.
    const std::size_t rows = m_timestamps.size();
    // The subtractions of rows cannot wrap: isDenseBlock() has made sure that each column holds
    // exactly rows values.
    if (m_timestamps.capacity() - rows < denseBlockRows)
        m_timestamps.reserve(std::max(rows + denseBlockRows, m_timestamps.capacity() * 2));
    // The timestamps had to grow first: growColumn() takes at least their capacity, which by now
    // has room for the block.
    for (TagRecord &record : m_tags) {
        if (record.samples.capacity() - rows < denseBlockRows)
            growColumn(record.samples);
    }

    const std::size_t tags = m_tags.size();
    alignas(64) quint64 timestamps[denseBlockRows];
    // The first item of a row speaks for the whole row. Sixteen timestamps of 8 bytes fill two
    // cache lines, sixteen floats one.
    for (std::size_t row = 0; row < denseBlockRows; ++row)
        timestamps[row] = items[row * tags].timestamp;
    m_timestamps.appendLines(timestamps, denseBlockRows);

    alignas(64) float values[denseBlockRows];
    for (std::size_t tag = 0; tag < tags; ++tag) {
        TagRecord &record = m_tags[tag];
        const TagData *item = items + tag;
        // Turns rows into a column by stepping over a whole row each time: with 3 tags, tag 1
        // reads items 1, 4, 7 and so on up to 46.
        for (std::size_t row = 0; row < denseBlockRows; ++row, item += tags) {
            const float value = item->value;
            values[row] = value;
            if (Q_UNLIKELY(value < record.minimum || value > record.maximum))
                widenRange(Types::TagIdxType(tag), record, value);
        }
        record.samples.appendLines(values, denseBlockRows);
    }
}

void DefaultTagDataSetImpl::addTagData(const QVector<TagData> &data)
{
    // While fastPath is set, currentTimestamp has been accepted and e is its row, so further
    // samples of that row skip the timestamp checks. The tag count is taken once, as this function
    // adds no tags.
    const std::size_t timestampsBefore = m_timestamps.size();
    const std::size_t tags = m_tags.size();
    const std::size_t denseBlockItems = denseBlockRows * tags;
    bool fastPath = false;
    bool streamed = false;
    quint64 currentTimestamp = TagData::invalidTimestamp;
    std::size_t e = 0;
    qint64 stored = 0;

    const TagData *next = data.constData();
    const TagData *const end = next + data.size();
    while (next != end) {
        // Whole rows of every tag, as a file without gaps gives them, go in a cache line of
        // each column at a time: the columns' memory is written without being read first.
        if (next->tagIndex == 0 && denseBlockItems > 0
            && std::size_t(end - next) >= denseBlockItems && isDenseBlock(next)) {
            storeDenseBlock(next);
            next += denseBlockItems;
            stored += qint64(denseBlockItems);
            streamed = true;
            // The block has moved the end of the timestamps and left e behind, so the next single
            // sample must look up its row again.
            fastPath = false;
            currentTimestamp = m_timestamps.back();
            continue;
        }
        const TagData &item = *next++;
        if (Q_UNLIKELY(item.tagIndex >= tags)) {
            reportError(TagErrorCode::UnknownTag, item.tagIndex, QString(), QString(),
                        currentTimestamp);
            // The row under way stays valid: a sample of an unknown tag says nothing against the
            // others at that timestamp.
            continue;
        }
        if (!fastPath || item.timestamp != currentTimestamp) {
            currentTimestamp = item.timestamp;
            if (Q_UNLIKELY(item.timestamp == TagData::invalidTimestamp)) {
                // The line had no valid timestamp (the reader reported why); the sample has no
                // place in the time order and is dropped.
                fastPath = false;
                continue;
            }
            // A later timestamp opens a new row, and its index is the old size. No column can
            // reach that row yet, so the sample that opened it is sure to be stored.
            if (m_timestamps.empty() || item.timestamp > m_timestamps.back()) {
                e = m_timestamps.size();
                m_timestamps.push_back(item.timestamp);
            } else if (item.timestamp == m_timestamps.back()) {
                // The last row may still be open, also from an earlier batch, so tags of one row
                // can come in separate calls.
                e = m_timestamps.size() - 1;
            } else {
                // Rows are not inserted later, because that would shift every column; the sample
                // is dropped.
                fastPath = false;
                reportError(TagErrorCode::NonConsecutiveTimestamp, item.tagIndex,
                            m_tags[item.tagIndex].name, QStringLiteral("Timestamp in the past"),
                            item.timestamp);
                continue;
            }
            fastPath = true;
        }
        TagRecord &record = m_tags[item.tagIndex];
        const std::size_t n = record.samples.size();
        if (Q_UNLIKELY(n != e)) {
            // The column's size is the row its next value goes to. With e = 5, a size of 6 means
            // the tag already has a value there, and the first one stays.
            if (n > e) {
                fastPath = false;
                reportError(TagErrorCode::NonConsecutiveTimestamp, item.tagIndex, record.name,
                            QStringLiteral("Data already added for this timestamp"),
                            item.timestamp);
                continue;
            }
            // The tag missed earlier timestamps: they read as no value, and the tag goes on.
            reportError(TagErrorCode::NonConsecutiveTimestamp, item.tagIndex, record.name,
                        QStringLiteral("Missing data for older timestamp"), item.timestamp);
            // Room for the gap and the new value is taken in one go; otherwise resize() would
            // reserve exactly e values and appendSample() would have to grow the column again.
            if (record.samples.capacity() < e + 1)
                record.samples.reserve(std::max(m_timestamps.capacity(), e + 1));
            // With e = 5 and 3 samples stored, rows 3 and 4 become NaN and the value then lands in
            // row 5.
            record.samples.resize(e, nan);
        }
        appendSample(item.tagIndex, record, item.value);
        ++stored;
    }
    // The fence comes before the signals of finishBatch(), so that threads they lead to the new
    // rows find the streamed lines there.
    if (streamed)
        ColumnMemory::streamFence();
    finishBatch(timestampsBefore, stored, data.size());
}

// processed counts the samples handed in, stored only those kept; the difference is what was
// dropped.
void DefaultTagDataSetImpl::finishBatch(std::size_t timestampsBefore, qint64 stored,
                                        qint64 processed)
{
    announceRangeChanges();

    const std::size_t timestampsAfter = m_timestamps.size();
    TagStorageStatistics *stats = statistics();
    // A batch that only completes the last row adds no timestamp and sends no timestampsAdded. The
    // indexes are inclusive: growing from 100 to 116 rows reports 100 to 115.
    if (timestampsAfter > timestampsBefore) {
        if (stats)
            stats->timestamps.add(qint32(timestampsAfter - timestampsBefore));
        emit timestampsAdded(Types::DataSetIdxType(index()),
                             Types::TimestampIdxType(timestampsBefore),
                             Types::TimestampIdxType(timestampsAfter - 1));
    }
    addStoredValues(stored);
    if (stats) {
        stats->dataPoints.add(stored);
        stats->processedDataPoints.add(processed);
    }
}

void DefaultTagDataSetImpl::announceRangeChanges()
{
    if (m_rangeChangedTags.empty())
        return;
    // Tags were noted in the order their ranges widened; sorting puts neighbours side by side for
    // the runs below.
    std::sort(m_rangeChangedTags.begin(), m_rangeChangedTags.end());
    for (const Types::TagIdxType tag : m_rangeChangedTags) {
        TagRecord &record = m_tags[tag];
        record.rangeChanged = false;
        emit record.notifier->dataRangeChanged(record.minimum, record.maximum);
    }
    // One tagInfoChanged per run of neighbouring tags.
    const Types::DataSetIdxType dataSetId = Types::DataSetIdxType(index());
    std::size_t first = 0;
    // Runs one step past the end to close the last run: tags 2, 3, 4 and 7 give one signal for 2
    // to 4 and one for 7 alone.
    for (std::size_t i = 1; i <= m_rangeChangedTags.size(); ++i) {
        if (i == m_rangeChangedTags.size()
            || m_rangeChangedTags[i] != m_rangeChangedTags[i - 1] + 1) {
            emit tagInfoChanged(dataSetId, m_rangeChangedTags[first], m_rangeChangedTags[i - 1]);
            first = i;
        }
    }
    m_rangeChangedTags.clear();
}

// Queries

bool DefaultTagDataSetImpl::isValidIndex(Types::TimestampIdxType timestamp,
                                         Types::TagIdxType tag) const
{
    // Says only that row and tag exist; the sample there may still be missing and read as NaN.
    return timestamp < m_timestamps.size() && tag < m_tags.size();
}

float DefaultTagDataSetImpl::sampleValue(Types::TimestampIdxType timestamp,
                                         Types::TagIdxType tag) const
{
    if (tag >= m_tags.size())
        return nan;
    const ColumnVector<float> &samples = m_tags[tag].samples;
    return timestamp < samples.size() ? samples[timestamp] : nan;
}

quint64 DefaultTagDataSetImpl::timestamp(Types::TimestampIdxType index) const
{
    // An index past the end gives 0, which a caller cannot tell from a stored timestamp of 0.
    return index < m_timestamps.size() ? m_timestamps[index] : 0;
}

namespace {

// Copies count values of column from index first on into out; past its end: missing.
template<typename T>
void copyColumn(const ColumnVector<T> &column, std::size_t first, std::size_t count, T *out,
                T missing)
{
    // The test of first keeps the subtraction from wrapping. For 10 values, first 8 and count 5,
    // two are copied and three become missing.
    const std::size_t stored = first < column.size() ? std::min(count, column.size() - first) : 0;
    if (stored > 0)
        std::memcpy(out, column.data() + first, stored * sizeof(T));
    std::fill(out + stored, out + count, missing);
}

} // namespace

void DefaultTagDataSetImpl::copyTimestamps(Types::TimestampIdxType first, quint32 count,
                                           quint64 *out) const
{
    copyColumn(m_timestamps, first, count, out, quint64(0));
}

void DefaultTagDataSetImpl::copySamples(Types::TagIdxType tag, Types::TimestampIdxType first,
                                        quint32 count, float *out) const
{
    // out is filled even for an unknown tag, so the caller never reads uninitialised values.
    if (tag >= m_tags.size()) {
        std::fill(out, out + count, nan);
        return;
    }
    copyColumn(m_tags[tag].samples, first, count, out, nan);
}

ColumnSpan<quint64> DefaultTagDataSetImpl::timestampColumn() const
{
    // Points straight into the column. Growing or trimming the column can move its values, so the
    // span must not be kept across either.
    return {m_timestamps.data(), m_timestamps.size()};
}

ColumnSpan<float> DefaultTagDataSetImpl::sampleColumn(Types::TagIdxType tag) const
{
    if (tag >= m_tags.size())
        return {};
    // The span ends with the tag's last stored sample and may be shorter than timestampColumn();
    // check its size before using a row index.
    const ColumnVector<float> &samples = m_tags[tag].samples;
    return {samples.data(), samples.size()};
}

quint64 DefaultTagDataSetImpl::firstTimestamp() const
{
    return m_timestamps.empty() ? 0 : m_timestamps.front();
}

quint64 DefaultTagDataSetImpl::lastTimestamp() const
{
    return m_timestamps.empty() ? 0 : m_timestamps.back();
}

const QString &DefaultTagDataSetImpl::tagName(Types::TagIdxType tag) const
{
    return tag < m_tags.size() ? m_tags[tag].name : emptyString();
}

QString DefaultTagDataSetImpl::tagDescription(Types::TagIdxType tag) const
{
    return tag < m_tags.size() ? m_tags[tag].description : QString();
}

Types::TagColumnKind DefaultTagDataSetImpl::tagColumnType(Types::TagIdxType tag) const
{
    return tag < m_tags.size() ? m_tags[tag].columnKind : Types::TagColumnKind::Unknown;
}

bool DefaultTagDataSetImpl::tagFlag(Types::TagIdxType tag) const
{
    return tag < m_tags.size() && m_tags[tag].named;
}

TagNotifier *DefaultTagDataSetImpl::tagNotifier(Types::TagIdxType tag) const
{
    return tag < m_tags.size() ? m_tags[tag].notifier.get() : nullptr;
}

bool DefaultTagDataSetImpl::isTimestampTag(Types::TagIdxType tag) const
{
    // Depends on the order of the enum: Time and the kinds after it count as timestamps.
    // firstDataTag() uses the same border from the other side.
    return qint32(tagColumnType(tag)) >= qint32(Types::TagColumnKind::Time);
}

bool DefaultTagDataSetImpl::timestampsAreInstants() const
{
    using Kind = Types::TagColumnKind;
    // One date or time column without a zone decides the answer at once; otherwise at least one
    // timestamp column is needed, so a dataset with only data columns gives false.
    bool timestamps = false;
    for (const TagRecord &record : m_tags) {
        switch (record.columnKind) {
        case Kind::AbsoluteMs:
        case Kind::AbsoluteSec:
        // Counted from the file's modification time, itself an instant.
        case Kind::RelativeMs:
        case Kind::RelativeSec:
            timestamps = true;
            break;
        case Kind::Time:
        case Kind::Date:
        case Kind::DateTime:
        case Kind::TimeDate:
            if (!record.zoned)
                return false;
            timestamps = true;
            break;
        case Kind::Unknown:
        case Kind::Data:
            break;
        }
    }
    return timestamps;
}

Types::OptionalTagIdx DefaultTagDataSetImpl::firstDataTag() const
{
    for (std::size_t i = 0; i < m_tags.size(); ++i) {
        if (qint32(m_tags[i].columnKind) < qint32(Types::TagColumnKind::Time))
            return {Types::TagIdxType(i), true};
    }
    return {};
}

float DefaultTagDataSetImpl::tagMinimum(Types::TagIdxType tag) const
{
    // The negated test catches the inverted starting range of a tag without values, or with
    // nothing but NaN.
    if (tag >= m_tags.size() || !(m_tags[tag].minimum <= m_tags[tag].maximum))
        return nan;
    return m_tags[tag].minimum;
}

float DefaultTagDataSetImpl::tagMaximum(Types::TagIdxType tag) const
{
    if (tag >= m_tags.size() || !(m_tags[tag].minimum <= m_tags[tag].maximum))
        return nan;
    return m_tags[tag].maximum;
}

bool DefaultTagDataSetImpl::findTag(const QString &name, Types::TagIdxType &tag) const
{
    const auto it = m_tagIndexByName.find(name);
    if (it == m_tagIndexByName.end())
        return false;
    tag = it->second;
    return true;
}

bool DefaultTagDataSetImpl::findTags(const QRegExp &pattern, bool firstOnly,
                                     std::vector<Types::TagIdxType> &tags) const
{
    // Cleared before the pattern is checked, so an invalid pattern leaves no old results behind.
    tags.clear();
    if (!pattern.isValid())
        return false;
    // Results follow the order of the name map, not the tag indexes, and firstOnly stops at the
    // first match in that order. Columns sharing a name yield one index, that of the first.
    for (const auto &[name, tag] : m_tagIndexByName) {
        if (pattern.exactMatch(name)) {
            tags.push_back(tag);
            if (firstOnly)
                break;
        }
    }
    return !tags.empty();
}

// Timestamp searches

std::size_t DefaultTagDataSetImpl::lowerBound(quint64 time) const
{
    // Most searches ask for the end of the data; answer those without a search.
    if (m_timestamps.empty() || time > m_timestamps.back())
        return m_timestamps.size();
    if (time == m_timestamps.back())
        return m_timestamps.size() - 1;
    const quint64 first = m_timestamps.front();
    // From here on first < time < last timestamp holds, so the divisor below is not zero and the
    // two ends already bracket the time.
    if (time <= first)
        return 0;
    // Recorded data is mostly sampled at a steady rate: start where a steady rate puts the time,
    // widen around that guess until it brackets the time (ts[lo] < time <= ts[hi]), then search
    // the bracket. Steady data takes a few probes instead of a cache miss per halving; any
    // spacing still takes O(log n).
    const std::size_t last = m_timestamps.size() - 1;
    // For timestamps 0, 10, 20 up to 1000, time 250 gives 0.25 of last = 100, so the guess is row
    // 25, which is the answer.
    const double fraction = double(time - first) / double(m_timestamps.back() - first);
    const std::size_t guess = std::min(last, std::size_t(fraction * double(last)));
    std::size_t lo = 0;
    std::size_t hi = last;
    std::size_t step = 1;
    if (m_timestamps[guess] < time) {
        lo = guess;
        hi = std::min(last, lo + step);
        // Moves right in doubling steps: from guess 25, hi goes to 26, 28, 32. Reaching last ends
        // the loop without a probe, as that timestamp is known to be later than time.
        while (hi < last && m_timestamps[hi] < time) {
            lo = hi;
            step *= 2;
            hi = std::min(last, lo + step);
        }
    } else {
        hi = guess;
        lo = hi > step ? hi - step : 0;
        // The same to the left; row 0 needs no probe, being known to lie before time.
        while (lo > 0 && m_timestamps[lo] >= time) {
            hi = lo;
            step *= 2;
            lo = hi > step ? hi - step : 0;
        }
    }
    const auto begin = m_timestamps.begin();
    // lo is known to be too early and is left out. hi is known to fit and is left out too: when
    // nothing before it fits, the search returns its end, which is hi.
    return std::size_t(std::lower_bound(begin + std::ptrdiff_t(lo) + 1,
                                        begin + std::ptrdiff_t(hi), time)
                       - begin);
}

TimestampRef DefaultTagDataSetImpl::findTimestampAtOrAfter(quint64 time) const
{
    const std::size_t i = lowerBound(time);
    return i < m_timestamps.size() ? ref(i) : TimestampRef();
}

TimestampRef DefaultTagDataSetImpl::findTimestampAfter(quint64 time) const
{
    std::size_t i = lowerBound(time);
    // Timestamps do not repeat, so one step past an exact hit is enough. In 10, 20, 30, time 20
    // finds 30, 15 finds 20 and 30 finds nothing.
    if (i < m_timestamps.size() && m_timestamps[i] == time)
        ++i;
    return i < m_timestamps.size() ? ref(i) : TimestampRef();
}

TimestampRef DefaultTagDataSetImpl::findTimestampBefore(quint64 time) const
{
    const std::size_t i = lowerBound(time);
    // Besides a time at or before the first timestamp, one past the last also gives an empty
    // result: in 10, 20, 30, time 25 finds 20, while 40 finds nothing.
    if (i >= m_timestamps.size() || i == 0)
        return {};
    return ref(i - 1);
}

TimestampRef DefaultTagDataSetImpl::findTimestampAtOrBefore(quint64 time) const
{
    const std::size_t i = lowerBound(time);
    if (i >= m_timestamps.size())
        return {};
    if (m_timestamps[i] == time)
        return ref(i);
    if (i == 0)
        return {};
    return ref(i - 1);
}

bool DefaultTagDataSetImpl::interpolate(quint64 time, Types::TagIdxType tag,
                                        InterpolatedValue &out) const
{
    const std::size_t i = lowerBound(time);
    if (i >= m_timestamps.size())
        return false;
    // An exact hit needs no neighbours: the earlier and later fields of out are left as they were,
    // and timestampIndex is set only here.
    if (m_timestamps[i] == time) {
        out.timestamp = time;
        out.value = value(Types::TimestampIdxType(i), tag);
        out.interpolated = false;
        out.timestampIndex = Types::TimestampIdxType(i);
        return true;
    }
    // Nothing is extrapolated: a time outside the recorded span gives false and leaves out
    // untouched.
    if (i == 0)
        return false;
    const quint64 t0 = m_timestamps[i - 1];
    const quint64 t1 = m_timestamps[i];
    const float y0 = value(Types::TimestampIdxType(i - 1), tag);
    const float y1 = value(Types::TimestampIdxType(i), tag);
    out.earlierTimestamp = t0;
    out.earlierValue = y0;
    out.laterTimestamp = t1;
    out.laterValue = y1;
    out.timestamp = time;
    out.interpolated = true;
    const double d = double(y1 - y0);
    // Between 1 at time 10 and 3 at time 20, time 15 gives 2 / 10 * 5 + 1 = 2. If either neighbour
    // is NaN the value is NaN, yet the call still returns true.
    out.value = float(d / double(t1 - t0) * (double(time) - double(t0)) + double(y0));
    return true;
}

// Post-processing

void DefaultTagDataSetImpl::resetPostProcessing()
{
    m_postProcessPosition = 0;
}

bool DefaultTagDataSetImpl::postProcessStep(qulonglong &done, qulonglong &total)
{
    // The first call trims the timestamps along with the first sample column. Call until the
    // result is true: with 3 tags, done goes 1, 2, 3 and the third call returns true.
    if (m_postProcessPosition == 0)
        m_timestamps.shrinkToFit();
    if (m_tags.empty()) {
        done = 0;
        total = 0;
    } else if (m_postProcessPosition < m_tags.size()) {
        m_tags[m_postProcessPosition].samples.shrinkToFit();
        ++m_postProcessPosition;
        done = m_postProcessPosition;
        total = m_tags.size();
    }
    if (m_postProcessPosition >= m_tags.size()) {
        // Back to the start, so the next call begins a new pass over all columns. Without tags the
        // first call already ends here, with done and total 0.
        m_postProcessPosition = 0;
        return true;
    }
    return false;
}

} // namespace Zv::Plot

#include "moc_defaulttagdatasetimpl.cpp"
