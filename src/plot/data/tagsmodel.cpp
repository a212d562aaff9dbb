#include "plot/data/tagsmodel.h"

#include "plot/data/source.h"
#include "plot/data/sourcemimetype.h"
#include "plot/data/tagdataset.h"

#include <cmath>
#include <memory>

namespace Zv::Plot {

namespace {

QString rangeText(const TagDataSet &dataSet, float value)
{
    if (dataSet.timestampCount() == 0)
        return QStringLiteral("N/A");
    if (std::isnan(value))
        return QStringLiteral("nan");
    return QString::number(double(value), 'g', 7);
}

} // namespace

TagsModel::TagsModel(TagDataSet *dataSet, QObject *parent)
    : TagModelBase(parent)
    , m_dataSet(dataSet)
{
    // The dataset creates the model in its constructor: it has no tags, and must not be asked
    // yet.
    setAnnouncedCounts(0, ColumnCount);
}

TagsModel::~TagsModel() = default;

QVariant TagsModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || !m_dataSet)
        return QVariant();
    const int row = index.row();
    if (row < 0 || quint32(row) >= m_dataSet->tagCount())
        return QVariant();
    const auto tag = Types::TagIdxType(row);
    if (!m_dataSet->tagFlag(tag))
        return QStringLiteral("Invalid");
    switch (index.column()) {
    case IdColumn:
        return row;
    case NameColumn:
        return m_dataSet->tagName(tag);
    case MinimumColumn:
        return rangeText(*m_dataSet, m_dataSet->tagMinimum(tag));
    case MaximumColumn:
        return rangeText(*m_dataSet, m_dataSet->tagMaximum(tag));
    case DescriptionColumn: {
        const QString description = m_dataSet->tagDescription(tag);
        return description.isEmpty() ? QStringLiteral("<no description>") : description;
    }
    default:
        return QVariant();
    }
}

QVariant TagsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The horizontal captions also answer Qt::UserRole: the caption a copy's header line uses.
    const bool copyCaption = role == Qt::UserRole && orientation == Qt::Horizontal;
    if (role != Qt::DisplayRole && !copyCaption)
        return QVariant();
    if (orientation == Qt::Vertical)
        return section;
    switch (section) {
    case IdColumn:
        return QStringLiteral("ID");
    case NameColumn:
        return QStringLiteral("Tag");
    case MinimumColumn:
        return QStringLiteral("Min");
    case MaximumColumn:
        return QStringLiteral("Max");
    case DescriptionColumn:
        return QStringLiteral("Description");
    default:
        return QVariant();
    }
}

Qt::ItemFlags TagsModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags result = TagModelBase::flags(index);
    if (index.isValid() && isDraggable(index.row()))
        result |= Qt::ItemIsDragEnabled;
    return result;
}

QStringList TagsModel::mimeTypes() const
{
    return {SourceMimeType::format()};
}

QMimeData *TagsModel::mimeData(const QModelIndexList &indexes) const
{
    auto payload = std::make_unique<SourceMimeType>();
    for (const QModelIndex &index : indexes) {
        if (index.isValid() && index.model() == this && isDraggable(index.row()))
            payload->addSource(Source{m_dataSet, Types::TagIdxType(index.row())});
    }
    // Rows without a draggable tag give nothing to drag.
    return payload->sources().empty() ? nullptr : payload.release();
}

Qt::DropActions TagsModel::supportedDropActions() const
{
    return Qt::IgnoreAction;
}

Qt::DropActions TagsModel::supportedDragActions() const
{
    // A tag is never taken out of its dataset: the drop target reads copy as "add beside what
    // is plotted" (one new axis per tag on the plot area) and move as "plot where it fits".
    return Qt::CopyAction | Qt::MoveAction;
}

void TagsModel::addTags(Types::DataSetIdxType, Types::TagIdxType first, Types::TagIdxType last)
{
    notifyRowsAdded(int(first), int(last));
}

void TagsModel::updateTagInfo(Types::DataSetIdxType, Types::TagIdxType first,
                              Types::TagIdxType last)
{
    notifyRowsChanged(int(first), int(last));
}

bool TagsModel::isDraggable(int row) const
{
    if (!m_dataSet || row < 0 || quint32(row) >= m_dataSet->tagCount())
        return false;
    const auto tag = Types::TagIdxType(row);
    return m_dataSet->tagFlag(tag) && !m_dataSet->isTimestampTag(tag);
}

} // namespace Zv::Plot

#include "moc_tagsmodel.cpp"
