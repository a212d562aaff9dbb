#pragma once

#include "plot/data/tagdatatypes.h"
#include "plot/data/tagmodelbase.h"

namespace Zv::Plot {

class TagDataSets;

// One row per loaded dataset: its index, tag count, sample count and file name. Created and
// owned by the dataset list, which connects the change slots to its own and its datasets'
// signals.
//
// Threading: GUI thread only.
class TagDataSetsModel : public TagModelBase
{
    Q_OBJECT

public:
    enum Column { IdColumn = 0, TagCountColumn = 1, SampleCountColumn = 2, DescriptionColumn = 3 };
    static constexpr int ColumnCount = 4;

    explicit TagDataSetsModel(const TagDataSets *dataSets, QObject *parent = nullptr);
    ~TagDataSetsModel() override;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    // The dataset list the rows stand for; may be null.
    const TagDataSets *dataSets() const { return m_dataSets; }

public slots:
    void beginRemoveDataSets(Zv::Plot::Types::DataSetIdxType first,
                             Zv::Plot::Types::DataSetIdxType last);
    void endRemoveDataSets();
    void addDataSets(Zv::Plot::Types::DataSetIdxType first, Zv::Plot::Types::DataSetIdxType last);
    void addTags(Zv::Plot::Types::DataSetIdxType dataSetId, Zv::Plot::Types::TagIdxType first,
                 Zv::Plot::Types::TagIdxType last);
    void addTimestamps(Zv::Plot::Types::DataSetIdxType dataSetId,
                       Zv::Plot::Types::TimestampIdxType first,
                       Zv::Plot::Types::TimestampIdxType last);

private:
    const TagDataSets *m_dataSets;
};

} // namespace Zv::Plot
