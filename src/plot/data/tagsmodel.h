#pragma once

#include "plot/data/tagdatatypes.h"
#include "plot/data/tagmodelbase.h"

namespace Zv::Plot {

class TagDataSet;

// One row per tag of a dataset: index, name, minimum, maximum and description. Rows of data
// tags can be dragged as sources ("curvalo/source"). Created and owned by its dataset.
//
// Threading: GUI thread only.
class TagsModel : public TagModelBase
{
    Q_OBJECT

public:
    enum Column {
        IdColumn = 0,
        NameColumn = 1,
        MinimumColumn = 2,
        MaximumColumn = 3,
        DescriptionColumn = 4
    };
    static constexpr int ColumnCount = 5;

    explicit TagsModel(TagDataSet *dataSet, QObject *parent = nullptr);
    ~TagsModel() override;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QStringList mimeTypes() const override;
    // A SourceMimeType with each draggable tag of the indexes once, none when the indexes hold
    // no draggable tag; the caller owns it.
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    Qt::DropActions supportedDropActions() const override;
    Qt::DropActions supportedDragActions() const override;

public slots:
    void addTags(Zv::Plot::Types::DataSetIdxType dataSetId, Zv::Plot::Types::TagIdxType first,
                 Zv::Plot::Types::TagIdxType last);
    void updateTagInfo(Zv::Plot::Types::DataSetIdxType dataSetId, Zv::Plot::Types::TagIdxType first,
                       Zv::Plot::Types::TagIdxType last);

private:
    // A named tag that is no time column.
    bool isDraggable(int row) const;

    TagDataSet *m_dataSet;
};

} // namespace Zv::Plot
