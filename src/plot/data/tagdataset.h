#pragma once

#include "base/util/instance.h"
#include "plot/data/columnspan.h"
#include "plot/data/interpolatedvalue.h"
#include "plot/data/tagdatatypes.h"
#include "plot/data/timestampref.h"
#include "plot/reader/tagdata.h"
#include "plot/reader/tagerror.h"
#include "plot/reader/taginfo.h"
#include "plot/reader/tagproduceinfo.h"

#include <QObject>
#include <QVector>

#include <memory>
#include <set>
#include <vector>

class QRegExp;

namespace Zv::Plot {

class ProjectModel;
class TagDataSetModel;
class TagNotifier;
class TagsModel;
class TagStorageStatistics;

// Everything loaded from one data file: tags, ordered timestamps and one sample per tag and
// timestamp. Filled append-only on the GUI thread; whatever breaks the order rules is dropped
// and reported through consumeError. Queries out of range answer with neutral values.
class TagDataSet : public QObject, public Base::Util::InstanceOf<TagDataSet>
{
    Q_OBJECT

public:
    TagDataSet(ProjectModel *projectModel, int index, const Types::TagProduceInfo &info,
               TagStorageStatistics *statistics);
    ~TagDataSet() override;

    virtual quint32 timestampCount() const = 0;
    virtual quint32 tagCount() const = 0;
    virtual void addTagData(const QVector<TagData> &data) = 0;
    // Adds the batches in their order, with the same result and the same signals, batch by
    // batch, as addTagData called for each. Throws std::bad_alloc as addTagData does, with the
    // batches before the one that could not be stored kept.
    virtual void addTagDataBatches(const std::vector<QVector<TagData>> &batches);
    virtual void addTagInfo(const QVector<TagInfo> &info) = 0;
    virtual bool interpolate(quint64 time, Types::TagIdxType tag, InterpolatedValue &out) const = 0;
    virtual void resetPostProcessing() = 0;
    // Compacts one tag's storage; true once every tag is done (the position then restarts).
    virtual bool postProcessStep(qulonglong &done, qulonglong &total) = 0;
    virtual bool isValidIndex(Types::TimestampIdxType timestamp, Types::TagIdxType tag) const = 0;
    virtual TimestampRef findTimestampAtOrAfter(quint64 time) const = 0;
    virtual TimestampRef findTimestampAfter(quint64 time) const = 0;
    virtual TimestampRef findTimestampBefore(quint64 time) const = 0;
    virtual TimestampRef findTimestampAtOrBefore(quint64 time) const = 0;
    virtual const QString &tagName(Types::TagIdxType tag) const = 0;
    virtual bool findTag(const QString &name, Types::TagIdxType &tag) const = 0;
    virtual bool findTags(const QRegExp &pattern, bool firstOnly,
                          std::vector<Types::TagIdxType> &tags) const = 0;
    virtual bool tagFlag(Types::TagIdxType tag) const = 0;
    virtual QString tagDescription(Types::TagIdxType tag) const = 0;
    virtual quint64 timestamp(Types::TimestampIdxType index) const = 0;
    virtual quint64 firstTimestamp() const = 0;
    virtual quint64 lastTimestamp() const = 0;
    virtual Types::TagColumnKind tagColumnType(Types::TagIdxType tag) const = 0;
    virtual bool isTimestampTag(Types::TagIdxType tag) const = 0;
    // Whether the timestamps are instants: epoch numbers (absolute, or relative to the file's
    // time) or date-times that name their zone. Date-times without a zone are read in the local
    // time zone, so the same file gives other instants under another zone; false also while no
    // timestamp column is known.
    virtual bool timestampsAreInstants() const = 0;
    virtual Types::OptionalTagIdx firstDataTag() const = 0;
    virtual float tagMinimum(Types::TagIdxType tag) const = 0;
    virtual float tagMaximum(Types::TagIdxType tag) const = 0;
    virtual TagNotifier *tagNotifier(Types::TagIdxType tag) const = 0;
    virtual float sampleValue(Types::TimestampIdxType timestamp, Types::TagIdxType tag) const = 0;
    // A hint before loading: room for about this many timestamps (and as many samples per tag),
    // so that the storage is not copied while it grows. Does nothing by default.
    virtual void reserveTimestamps(quint32 /*expectedCount*/) { }

    // The sample at (timestamp index, tag); NaN when absent.
    float value(Types::TimestampIdxType timestamp, Types::TagIdxType tag) const
    {
        return sampleValue(timestamp, tag);
    }

    // Block reads for loops over many samples: count timestamps (or one tag's samples) from
    // index first on, into out, exactly as timestamp() and sampleValue() give them (0 and NaN
    // past the end). The defaults ask for each one; a storage with contiguous columns copies.
    virtual void copyTimestamps(Types::TimestampIdxType first, quint32 count, quint64 *out) const;
    virtual void copySamples(Types::TagIdxType tag, Types::TimestampIdxType first, quint32 count,
                             float *out) const;
    // The stored time stamps and one tag's stored samples, read in place (see ColumnSpan): for
    // readers that go over the same samples again and again without a copy of them. A tag's
    // column may hold fewer values than there are time stamps while its file loads; what lies
    // past it reads as missing (NaN), as in sampleValue().
    virtual ColumnSpan<quint64> timestampColumn() const = 0;
    virtual ColumnSpan<float> sampleColumn(Types::TagIdxType tag) const = 0;

    int index() const { return m_index; }
    // Sets the position in the dataset list and emits indexChanged when it changed.
    void setIndex(int index);
    const Types::TagProduceInfo &produceInfo() const { return m_produceInfo; }
    // Its load was aborted: it holds the first rows of its file only.
    bool wasLoadAborted() const { return m_produceInfo.result == TagProducerResult::Aborted; }
    void setProduceInfo(const Types::TagProduceInfo &info) { m_produceInfo = info; }
    // The path of the data file.
    const QString &sourceName() const { return m_produceInfo.sourceName; }
    bool isBeingProcessed() const { return m_beingProcessed; }
    // Emits beingProcessedChanged when the mark changes.
    void setBeingProcessed(bool beingProcessed);
    ProjectModel *projectModel() const { return m_projectModel; }
    TagStorageStatistics *statistics() const { return m_statistics; }
    // The samples stored so far (as counted in the statistics' data points).
    qint64 storedValueCount() const { return m_storedValues; }
    // The item models of the tags and of the samples; they live as long as the dataset.
    TagsModel *tagsModel() const { return m_tagsModel.get(); }
    TagDataSetModel *dataSetModel() const { return m_dataSetModel.get(); }
    bool inhibitAllErrors() const { return m_inhibitAllErrors; }
    bool isErrorInhibited(TagErrorCode code) const;

public slots:
    void setInhibitErrors(bool inhibit);
    void setInhibitErrorsForType(Zv::Plot::TagErrorCode errorCode, bool inhibit);

protected:
    // Counts samples just stored.
    void addStoredValues(qint64 count) { m_storedValues += count; }

signals:
    void aboutToBeDeleted();
    void indexChanged(int index, int oldIndex);
    void tagsAdded(Zv::Plot::Types::DataSetIdxType dataSetId, Zv::Plot::Types::TagIdxType first,
                   Zv::Plot::Types::TagIdxType last);
    void tagInfoChanged(Zv::Plot::Types::DataSetIdxType dataSetId,
                        Zv::Plot::Types::TagIdxType first, Zv::Plot::Types::TagIdxType last);
    void timestampsAdded(Zv::Plot::Types::DataSetIdxType dataSetId,
                         Zv::Plot::Types::TimestampIdxType first,
                         Zv::Plot::Types::TimestampIdxType last);
    void beingProcessedChanged(Zv::Plot::Types::DataSetIdxType dataSetId, bool beingProcessed);
    void consumeError(const Zv::Plot::TagError &error);

private:
    int m_index;
    TagStorageStatistics *m_statistics;
    qint64 m_storedValues = 0;
    Types::TagProduceInfo m_produceInfo;
    ProjectModel *m_projectModel;
    bool m_beingProcessed = false;
    bool m_inhibitAllErrors = false;
    std::set<TagErrorCode> m_inhibitedErrorCodes;
    std::unique_ptr<TagDataSetModel> m_dataSetModel;
    std::unique_ptr<TagsModel> m_tagsModel;
};

} // namespace Zv::Plot
