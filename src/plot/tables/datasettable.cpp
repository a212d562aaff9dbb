/*
 * Shows one dataset's samples straight from its own model and turns the selected cells into an
 * export's time range and tags. setCurrentDataSet detaches the old model before it attaches the
 * new one. modelChanged then sets the measuring mark m_measuredColumns, from which scroll and
 * resize events carry on fitting columns. The mark only grows while a model stays, so a column is
 * fitted once and later changes of its width by hand are kept.
 */
#include "plot/tables/datasettable.h"

#include "plot/data/exportrequest.h"
#include "plot/data/tagdataset.h"
#include "plot/data/tagdatasetmodel.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScreen>

#include <algorithm>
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
    // Rows share one fixed height because rowsOnShowAtMost divides the screen's height by the
    // default section size.
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(rows->minimumSectionSize());
    rows->show();
    setTextElideMode(Qt::ElideRight);
    setWordWrap(false);
}

DataSetTable::~DataSetTable() = default;

// The largest int as the mark makes measureColumnsComingIntoView return at once, so restored
// widths are not overwritten. Without a saved state the mark goes back to 0 and the first columns
// are fitted here.
void DataSetTable::modelChanged(QAbstractItemModel *model)
{
    // A dataset shown before keeps the widths it had.
    m_measuredColumns = std::numeric_limits<int>::max();
    if (!model || savedViewState(model))
        return;
    m_measuredColumns = 0;
    measureColumnsComingIntoView();
}

void DataSetTable::measureColumnsComingIntoView()
{
    QHeaderView *columns = horizontalHeader();
    const int count = columns->count();
    if (m_measuredColumns >= count)
        return;
    const QScreen *shownOn = screen();
    const int screenWidth = shownOn ? shownOn->availableGeometry().width() : 0;
    // With offset 0, a viewport of 800 and a screen of 1920 the reach is 2720. If each column is
    // fitted to 150, columns 0 to 18 are measured, the last starting at 2700. Without a screen the
    // margin is 1000.
    const int reach = columns->offset() + std::max(viewport()->width(), 0)
            + std::max(screenWidth, 1000);
    // The rows measured are those a table as tall as the screen shows from the top, where a
    // new dataset starts; Qt would measure up to 1,000 rows of every column, each cell
    // formatted. Fitting a column to its contents by hand measures as Qt does.
    const int savedPrecision = columns->resizeContentsPrecision();
    columns->setResizeContentsPrecision(rowsOnShowAtMost());
    // The position is read anew in each round, since fitting a column moves those after it to the
    // right.
    while (m_measuredColumns < count && columns->sectionPosition(m_measuredColumns) <= reach) {
        const int column = m_measuredColumns++;
        // The present width is one of the candidates, so fitting can widen a column but not narrow
        // it.
        columns->resizeSection(column, std::max({columns->sectionSize(column),
                                                 columns->sectionSizeHint(column),
                                                 sizeHintForColumn(column)}));
    }
    columns->setResizeContentsPrecision(savedPrecision);
}

void DataSetTable::scrollContentsBy(int dx, int dy)
{
    // The base goes first because it moves the header's offset, from which the reach is computed.
    // A purely vertical scroll brings no new columns.
    DataViewTable<ItemViewProxyModelPolicy_NoProxy>::scrollContentsBy(dx, dy);
    if (dx != 0)
        measureColumnsComingIntoView();
}

void DataSetTable::resizeEvent(QResizeEvent *event)
{
    DataViewTable<ItemViewProxyModelPolicy_NoProxy>::resizeEvent(event);
    measureColumnsComingIntoView();
}

// A height of 1080 with rows of 20 gives 55, the extra row standing for one that is partly
// visible. The viewport counts too, for a table taller than its screen or without one, and the
// lower bound of 1 prevents a division by zero.
int DataSetTable::rowsOnShowAtMost() const
{
    const QScreen *shownOn = screen();
    const int height = std::max(shownOn ? shownOn->availableGeometry().height() : 0,
                                viewport()->height());
    const int rowHeight = std::max(verticalHeader()->defaultSectionSize(), 1);
    return height / rowHeight + 1;
}

void DataSetTable::adjustCopyOptions(CopyOptions &options)
{
    options.horizontalHeaderLineBreak = QStringLiteral(": ");
}

void DataSetTable::onSourceSelectionChanged(const QItemSelection &, const QItemSelection &)
{
    emit cellSelectionChanged();
}

bool DataSetTable::hasSelectedCells() const
{
    const QItemSelectionModel *selections = selectionModel();
    return currentDataSet() && selections && selections->hasSelection();
}

void DataSetTable::onSourceCurrentChanged(const QModelIndex &, const QModelIndex &)
{ }

void DataSetTable::setCurrentDataSet(TagDataSet *dataSet)
{
    if (dataSet == currentDataSet())
        return;
    // This must run while the old dataset is still current, because showHiddenTags unhides columns
    // only for sources of the current dataset.
    showHiddenTags();
    setModel(nullptr);
    // The base emits currentDataSetChanged here, when no model is set. cellSelectionChanged
    // follows once the new model is in place, so its receivers can query the new selection.
    DataViewTableBase::setCurrentDataSet(dataSet);
    if (dataSet)
        setModel(dataSet->dataSetModel());
    emit cellSelectionChanged();
}

// Time sources stay hidden: of a time source and two tags the tags are shown, the time source is
// kept and the result is true. With time sources alone nothing changes and the result is false.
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
    // Stored before the signal, so that a slot reading hiddenTagCount gets the new number.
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
    // The limits start crossed, so the first valid range replaces both.
    uint64_t first = std::numeric_limits<uint64_t>::max();
    uint64_t last = 0;
    std::set<Types::TagIdxType> columns;
    bool result = false;
    // Timestamps rise with the row: a range's first and last valid rows bound its times.
    for (const QItemSelectionRange &range : sourceSelection()) {
        if (!range.isValid() || range.top() < 0 || quint32(range.top()) >= rows)
            continue;
        // Ranges are clipped to the dataset: with 30 rows and 5 tags, rows 10 to 40 and columns 2
        // to 8 give the times of rows 10 and 29 and the tags 2, 3 and 4. Overlapping ranges add a
        // tag once, as the columns form a set.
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

#include "moc_datasettable.cpp"
