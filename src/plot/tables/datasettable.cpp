#include "plot/tables/datasettable.h"

#include "plot/data/exportrequest.h"
#include "plot/data/floattextformatter.h"
#include "plot/data/tagdataset.h"
#include "plot/data/tagdatasetmodel.h"

#include <QDateTime>
#include <QHeaderView>

#include <algorithm>
#include <cmath>

#include <limits>
#include <set>

namespace Zv::Plot {

DataSetTable::DataSetTable(const DataViewTableContext &context, QWidget *parent)
    : DataViewTable<ItemViewProxyModelPolicy_NoProxy>(context, parent)
{
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    setSectionSizesRestored(Qt::Horizontal, true);
    QHeaderView *rows = verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(rows->minimumSectionSize());
    rows->show();
    setTextElideMode(Qt::ElideRight);
    setWordWrap(false);
}

DataSetTable::~DataSetTable() = default;

void DataSetTable::modelChanged(QAbstractItemModel *model)
{
    if (!model || savedViewState(model))
        return;
    QHeaderView *columns = horizontalHeader();
    for (int column = 0; column < columns->count(); ++column)
        columns->resizeSection(column, std::max({columns->sectionSize(column),
                                                 columns->sectionSizeHint(column),
                                                 sizeHintForColumn(column)}));
}

void DataSetTable::adjustCopyOptions(CopyOptions &options)
{
    options.horizontalHeaderLineBreak = QStringLiteral(": ");
}

const QString &DataSetTable::rowDateTimeText(int row) const
{
    const TagDataSet *dataSet = currentDataSet();
    const QString &format = dataSet->dataSetModel()->dateTimeFormat();
    if (row != m_timeTextRow || dataSet != m_timeTextDataSet || format != m_timeTextFormat) {
        const quint64 time = dataSet->timestamp(Types::TimestampIdxType(row));
        m_timeText = QDateTime::fromMSecsSinceEpoch(qint64(time)).toString(format);
        m_timeTextRow = row;
        m_timeTextDataSet = dataSet;
        m_timeTextFormat = format;
    }
    return m_timeText;
}

void DataSetTable::appendCopyCellText(QString &text, const QModelIndex &index,
                                      const QString &lineBreak) const
{
    using Kind = Types::TagColumnKind;
    const TagDataSet *dataSet = currentDataSet();
    if (!dataSet || index.model() != dataSet->dataSetModel()) {
        CopyableTableView::appendCopyCellText(text, index, lineBreak);
        return;
    }
    const auto row = Types::TimestampIdxType(index.row());
    const auto column = Types::TagIdxType(index.column());
    const float value = dataSet->value(row, column);
    const Kind kind = dataSet->tagColumnType(column);
    // The two texts of nearly every cell: a data value, and the date-time of a time column's
    // empty sample. The model's other texts are asked of the model.
    if (std::isnan(value)) {
        if (kind != Kind::Data && kind != Kind::Time && kind != Kind::Date) {
            appendCopyField(text, rowDateTimeText(index.row()), lineBreak);
            return;
        }
    } else if (kind != Kind::AbsoluteMs && kind != Kind::RelativeMs && kind != Kind::RelativeSec
               && kind != Kind::AbsoluteSec && column != 0) {
        // A number has neither line feeds nor outer spaces.
        char buffer[FloatTextFormatter::BufferSize];
        const int length = FloatTextFormatter::formatG(double(value), 7, buffer);
        text.append(QLatin1String(buffer, length));
        return;
    }
    CopyableTableView::appendCopyCellText(text, index, lineBreak);
}

QString DataSetTable::copyRowCaption(int row) const
{
    const TagDataSet *dataSet = currentDataSet();
    if (!dataSet || model() != dataSet->dataSetModel() || row < 0 || row >= model()->rowCount())
        return CopyableTableView::copyRowCaption(row);
    const int largest = std::max(model()->rowCount() - 1, 1);
    const int width = QString::number(largest).size();
    return QStringLiteral("%1: %2").arg(row, width).arg(rowDateTimeText(row));
}

void DataSetTable::onSourceSelectionChanged(const QItemSelection &, const QItemSelection &)
{ }

void DataSetTable::onSourceCurrentChanged(const QModelIndex &, const QModelIndex &)
{ }

void DataSetTable::setCurrentDataSet(TagDataSet *dataSet)
{
    if (dataSet == currentDataSet())
        return;
    showHiddenTags();
    m_timeTextRow = -1;
    setModel(nullptr);
    DataViewTableBase::setCurrentDataSet(dataSet);
    if (dataSet)
        setModel(dataSet->dataSetModel());
}

bool DataSetTable::showHiddenTags()
{
    SourceSelection shown;
    SourceSelection kept;
    for (const UniqueSourceID &source : m_hiddenTags.inSelectionOrder()) {
        if (source.isTimeSource()) {
            kept.insert(source);
            continue;
        }
        if (source.dataSet == currentDataSet())
            setSourceColumnHidden(sourceColumnIndex(int(source.tag)), false);
        shown.insert(source);
    }
    if (shown.empty())
        return false;
    m_hiddenTags = kept;
    emit hiddenTagsChanged(SourceSelection(), shown);
    return true;
}

bool DataSetTable::configureExportOfSelection(ExportRequest &request) const
{
    const TagDataSet *dataSet = currentDataSet();
    if (!dataSet)
        return false;
    const quint32 rows = dataSet->timestampCount();
    const quint32 tags = dataSet->tagCount();
    uint64_t first = std::numeric_limits<uint64_t>::max();
    uint64_t last = 0;
    std::set<Types::TagIdxType> columns;
    bool result = false;
    // Timestamps rise with the row: a range's first and last valid rows bound its times.
    for (const QItemSelectionRange &range : sourceSelection()) {
        if (!range.isValid() || range.top() < 0 || quint32(range.top()) >= rows)
            continue;
        const int bottom = std::min(range.bottom(), int(rows) - 1);
        first = std::min<uint64_t>(first, dataSet->timestamp(Types::TimestampIdxType(range.top())));
        last = std::max<uint64_t>(last, dataSet->timestamp(Types::TimestampIdxType(bottom)));
        for (int column = std::max(range.left(), 0); column <= range.right(); ++column) {
            if (quint32(column) >= tags)
                break;
            columns.insert(Types::TagIdxType(column));
            result = true;
        }
    }
    request.setTimeRange(Types::DataSetIdxType(dataSet->index()), first, last);
    request.addTags(Types::DataSetIdxType(dataSet->index()), columns);
    return result;
}

} // namespace Zv::Plot
