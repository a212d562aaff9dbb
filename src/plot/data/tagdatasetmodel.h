#pragma once

#include "plot/data/tagdatatypes.h"
#include "plot/data/tagmodelbase.h"
#include "plot/types/projectnodeid.h"

#include <QString>

namespace Zv::Plot {

class ProjectModel;
class ProjectNode;
class TagDataSet;

// The samples of one dataset: one row per timestamp, one column per tag. Every cell is computed
// from the dataset on request, so a dataset of millions of rows costs the model nothing. The
// timestamp texts follow the three data-window date and time settings. Created and owned by its
// dataset.
//
// Threading: GUI thread only.
class TagDataSetModel : public TagModelBase
{
    Q_OBJECT

public:
    // The project model may be null: the formats then stay empty.
    TagDataSetModel(TagDataSet *dataSet, ProjectModel *projectModel, QObject *parent = nullptr);
    ~TagDataSetModel() override;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    const QString &dateTimeFormat() const { return m_dateTimeFormat; }
    const QString &dateFormat() const { return m_dateFormat; }
    const QString &timeFormat() const { return m_timeFormat; }

public slots:
    void addTags(Zv::Plot::Types::DataSetIdxType dataSetId, Zv::Plot::Types::TagIdxType first,
                 Zv::Plot::Types::TagIdxType last);
    void addTimestamps(Zv::Plot::Types::DataSetIdxType dataSetId,
                       Zv::Plot::Types::TimestampIdxType first,
                       Zv::Plot::Types::TimestampIdxType last);
    // Re-reads the formats and resets the model when one of the three format settings changed.
    void onProjectNodeChanged(Zv::Plot::Types::ProjectNodeID id, Zv::Plot::ProjectNode &node);

private:
    void readFormats();

    TagDataSet *m_dataSet;
    ProjectModel *m_projectModel;
    QString m_dateTimeFormat;
    QString m_dateFormat;
    QString m_timeFormat;
};

} // namespace Zv::Plot
