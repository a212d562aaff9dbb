/*
 * Shows the tags of one dataset behind a sort and filter proxy and keeps selection, sorting and
 * filter in step with the rest of the program. Selection changes arrive as view rows, are mapped
 * to source rows, merged into m_tagSelection and reported as tags. Sorting and filter travel both
 * ways: the change slots write them into the dataset's tag settings, and onProjectNodeChanged
 * brings foreign changes back through followTagSetting. setCurrentDataSet ties this together, and
 * its order matters: connections and old model go first, then the old selection is reported as
 * gone, and only then do the new dataset and its model come in.
 */
#include "plot/tables/tagtable.h"

#include "plot/data/system.h"
#include "plot/data/tagdataset.h"
#include "plot/data/tagsmodel.h"
#include "plot/data/tagssortfilterproxymodel.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/schema/projectnodedataview.h"
#include "plot/schema/projectnodetagsettings.h"
#include "plot/schema/projectnodetagsettingsgroup.h"
#include "plot/tables/setfilterdialog.h"
#include "plot/types/nodeids.h"

#include <QHeaderView>

#include <algorithm>
#include <utility>

namespace Zv::Plot {

namespace {

namespace Ids = Types::NodeIds;

// A new proxy filters nothing and starts from the defaults of a dataset's tag settings
// (wildcards, any case, all columns) until those are applied. With the proxy's own defaults
// (a case-sensitive regular expression on the first column) a pattern typed into the filter bar
// before would be looked for in the tag numbers only.
std::unique_ptr<SortFilterProxyModel> makeTagsProxy()
{
    std::unique_ptr<SortFilterProxyModel> proxy = TagsSortFilterProxyModel::create();
    // The enabled state is passed through unchanged; -1 as key column makes the filter look at all
    // columns.
    proxy->setFilter(proxy->isFilterEnabled(),
                     QRegExp(QString(), Qt::CaseInsensitive, QRegExp::Wildcard), -1);
    return proxy;
}

// The tags of the rows of the ranges, as sources of the dataset.
SourceSelection tagsOfRows(TagDataSet *dataSet, const QItemSelection &rows)
{
    // The row number is used directly as the tag index, so row 3 becomes tag 3. The ranges must
    // therefore hold source rows, not rows of the sorted and filtered view.
    SourceSelection tags;
    for (const QItemSelectionRange &range : rows)
        if (range.isValid())
            for (int row = range.top(); row <= range.bottom(); ++row)
                tags.insert(UniqueSourceID(dataSet, quint32(row)));
    return tags;
}

// The rows as ranges of consecutive rows in column 0 of the model; the rows come in any order
// and may repeat.
QItemSelection rowRunsOf(const QAbstractItemModel &model, std::vector<int> &rows)
{
    // Sorts the caller's vector in place. Rows 7, 3, 4, 3 become 3, 4, 7 and give the runs 3 to 4
    // and 7 to 7. Duplicates have to go first, because a repeated row is not its predecessor plus
    // one and would break a run.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    QItemSelection runs;
    for (std::size_t first = 0; first < rows.size();) {
        std::size_t last = first;
        while (last + 1 < rows.size() && rows[last + 1] == rows[last] + 1)
            ++last;
        runs.append(QItemSelectionRange(model.index(rows[first], 0), model.index(rows[last], 0)));
        first = last + 1;
    }
    return runs;
}

// The tag settings element that holds a node of the settings: its parent, or for the filter
// settings its parent's parent.
ProjectNodeTagSettings *tagSettingsHolding(ProjectNode &node)
{
    ProjectNode *parent = node.parent();
    if (!parent)
        return nullptr;
    if (auto *settings = qobject_cast<ProjectNodeTagSettings *>(parent))
        return settings;
    // The cast of a null grandparent yields null, so a node near the top of the tree needs no
    // check of its own.
    return qobject_cast<ProjectNodeTagSettings *>(parent->parent());
}

} // namespace

TagTable::TagTable(const DataViewTableContext &context, QWidget *parent)
    : DataViewTable<ItemViewProxyModelPolicy_Proxy>(context, parent, &makeTagsProxy)
{
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setDragEnabled(true);
    // Tags can be dragged out of the table, but nothing can be dropped on it.
    setDragDropMode(QAbstractItemView::DragOnly);
    setDefaultDropAction(Qt::MoveAction);
    setDropIndicatorShown(true);
    setAcceptDrops(false);
    QHeaderView *columns = horizontalHeader();
    columns->setMinimumSectionSize(headerMinimumSectionSize(*this));
    columns->setSectionResizeMode(QHeaderView::Interactive);
    columns->setStretchLastSection(true);
    // Sorted by ID until the dataset's tag settings say otherwise.
    columns->setSortIndicator(TagsModel::IdColumn, Qt::AscendingOrder);
    // Widths, sort state and filter come from the dataset's tag settings, not from what the
    // policy would remember per model.
    setSectionSizesRestored(Qt::Horizontal, false);
    setRememberSort(false);
    setRememberFilter(false);
    QHeaderView *rows = verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(rows->minimumSectionSize());
    rows->hide();
    setTextElideMode(Qt::ElideRight);
    setWordWrap(false);
}

TagTable::~TagTable() = default;

void TagTable::adjustCopyOptions(CopyOptions &options)
{
    options.includeVerticalHeader = false;
}

void TagTable::setCurrentDataSet(TagDataSet *dataSet)
{
    // Setting the same dataset again keeps the model, the selection and the connections as they
    // are.
    if (dataSet == currentDataSet())
        return;
    if (currentDataSet()) {
        // Disconnected while the old dataset is still current: a filter signal raised during the
        // switch would otherwise be written into that dataset's tag settings.
        disconnect(m_doubleClicks);
        for (const QMetaObject::Connection &connection : m_proxyConnections)
            disconnect(connection);
        m_proxyConnections.clear();
    }
    // The policy keeps the old dataset's selected rows for its return; the table reports them
    // as deselected, still as tags of the old dataset, once the model is gone.
    m_leavingModel = true;
    setModel(nullptr);
    m_leavingModel = false;
    if (!m_tagSelection.empty()) {
        // Copied and cleared before the signal, so a slot that asks for tagSelection() already
        // finds it empty.
        const SourceSelection deselected = m_tagSelection;
        m_tagSelection.clear();
        emit tagSelectionChanged(SourceSelection(), deselected);
    }
    DataViewTableBase::setCurrentDataSet(dataSet);
    if (!dataSet)
        return;
    // The dataset must be current before the model change: the policy selects the rows kept
    // from the dataset's last visit again, and those are reported as its tags.
    setModel(dataSet->tagsModel());
    if (SortFilterProxyModel *proxy = proxyModel()) {
        // Connected only after setModel, so filter signals raised while the model is being
        // installed are not written to the settings. The handles are kept because the proxy can
        // outlive its model and must be disconnected by hand at the next switch.
        m_proxyConnections = {
            connect(proxy, &SortFilterProxyModel::filterRegExpChanged, this,
                    &TagTable::onFilterRegExpChanged),
            connect(proxy, &SortFilterProxyModel::filterKeyColumnChanged, this,
                    &TagTable::onFilterKeyColumnChanged),
            connect(proxy, &SortFilterProxyModel::filterEnabledChanged, this,
                    &TagTable::onFilterEnabledChanged),
            connect(proxy, &SortFilterProxyModel::filteredSourceRowsUpdated, this,
                    &TagTable::filteredSourceRowsUpdated)};
    }
    m_doubleClicks = connect(this, &QAbstractItemView::doubleClicked, this,
                             &TagTable::onDoubleClicked);
}

void TagTable::onSourceSelectionChanged(const QItemSelection &selected,
                                        const QItemSelection &deselected)
{
    TagDataSet *dataSet = currentDataSet();
    // While the model is being dropped the view's deselection is ignored here; setCurrentDataSet
    // reports it itself, in one signal.
    if (!dataSet || m_leavingModel)
        return;
    SourceSelection added = tagsOfRows(dataSet, selected);
    SourceSelection removed = tagsOfRows(dataSet, deselected);
    bool changed = false;
    // The insert stands left of the || so that it runs for each tag; the other way round, the
    // first new tag would stop the rest from being stored. The erase below is written likewise.
    // The signal carries the full lists: with tags 2 and 3 selected, a report of 3 and 4 stores 4
    // but names both.
    for (const UniqueSourceID &tag : added)
        changed = m_tagSelection.insert(tag) || changed;
    changed = m_tagSelection.erase(removed) != 0 || changed;
    if (changed)
        emit tagSelectionChanged(std::move(added), std::move(removed));
}

void TagTable::onViewSelectionChanged(const QItemSelection &selected,
                                      const QItemSelection &deselected)
{
    onSourceSelectionChanged(sourceRowsOf(selected), sourceRowsOf(deselected));
}

QItemSelection TagTable::sourceRowsOf(const QItemSelection &viewSelection) const
{
    QItemSelection rows;
    const SortFilterProxyModel *proxy = proxyModel();
    // Without a source model there is nothing to map to, and the selection counts as empty.
    const QAbstractItemModel *source = proxy ? proxy->sourceModel() : nullptr;
    if (!source)
        return rows;
    std::vector<int> sourceRows;
    std::size_t rowCount = 0;
    for (const QItemSelectionRange &range : viewSelection)
        rowCount += std::size_t(std::max(range.height(), 0));
    sourceRows.reserve(rowCount);
    for (const QItemSelectionRange &range : viewSelection) {
        // mapToSource accepts only indexes of its own proxy, so ranges of another model are
        // skipped.
        if (!range.isValid() || range.model() != proxy)
            continue;
        for (int row = range.top(); row <= range.bottom(); ++row) {
            const QModelIndex index = proxy->mapToSource(proxy->index(row, 0, range.parent()));
            if (index.isValid())
                sourceRows.push_back(index.row());
        }
    }
    // Neighbours in the view need not be neighbours in the source: view rows 0, 1, 2 showing
    // source rows 5, 2, 6 come out as the ranges 2 to 2 and 5 to 6.
    return rowRunsOf(*source, sourceRows);
}

void TagTable::setTagSelection(SourceSelection selection)
{
    TagDataSet *dataSet = currentDataSet();
    if (!dataSet)
        return;
    // Clearing and selecting are separate changes, so listeners can get two reports, first the old
    // tags leaving and then the new ones. The argument is taken by value and survives the clearing
    // even if the caller passed tagSelection().
    clearSelection();
    QItemSelectionModel *selections = selectionModel();
    const QAbstractItemModel *shown = model();
    if (!selections || !shown)
        return;
    // A negative count must become 0 before the conversion: -1 would turn into 4294967295 and let
    // practically any tag index through. Because the count comes from an int, a tag below it also
    // fits the int cast further down.
    const quint32 rowCount = quint32(std::max(sourceRowCount(), 0));
    std::vector<int> rows;
    rows.reserve(selection.size());
    for (const UniqueSourceID &tag : selection) {
        if (tag.dataSet != dataSet || tag.tag >= rowCount)
            continue;
        // Rows the filter hides have no view row and stay unselected.
        const QModelIndex row = viewIndexOfSourceRow(int(tag.tag));
        if (row.isValid())
            rows.push_back(row.row());
    }
    // These are view rows, hence the ranges are built on the shown model. The Rows flag widens
    // column 0 to whole rows, and a single call keeps it to one selection change.
    if (!rows.empty())
        selections->select(rowRunsOf(*shown, rows),
                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void TagTable::onDoubleClicked(const QModelIndex &index)
{
    TagDataSet *dataSet = currentDataSet();
    if (!dataSet)
        return;
    // The clicked index belongs to the sorted view, where the first row may well be tag 12, so it
    // is mapped before its row is used as a tag index.
    const QModelIndex source = mapToSource(index);
    if (!source.isValid() || quint32(source.row()) >= dataSet->tagCount())
        return;
    emit plotRequested(UniqueSourceID(dataSet, quint32(source.row())));
}

ProjectNodeTagSettings *TagTable::tagSettingsNode()
{
    TagDataSet *dataSet = currentDataSet();
    if (!dataSet)
        return nullptr;
    ProjectNodeDataView *view = dataView().projectNode();
    if (!view)
        return nullptr;
    auto *group = qobject_cast<ProjectNodeTagSettingsGroup *>(
            view->findNode(Ids::DataViewTagsWindow, true));
    if (!group)
        return nullptr;
    // Elements are found by the dataset's index as decimal text: the dataset with index 2 has its
    // settings under "2". onProjectNodeChanged reads the same text back as a number.
    return qobject_cast<ProjectNodeTagSettings *>(
            group->elementByUid(QString::number(dataSet->index())));
}

ProjectNodeTagSettings *TagTable::writableTagSettings()
{
    // While a project is being applied, sort and filter changes that its settings cause in the
    // table must not be written back, or they could overwrite values still waiting to be applied.
    // Without a project model nothing counts as being applied.
    const ProjectModel *project = context().system ? context().system->projectModel() : nullptr;
    if (project && project->isApplying())
        return nullptr;
    return tagSettingsNode();
}

void TagTable::onSortIndicatorChanged(int column, Qt::SortOrder order)
{
    // Without writable settings the table still sorts; the new order is just not kept.
    if (ProjectNodeTagSettings *settings = writableTagSettings()) {
        settings->setValue(Ids::TagSortColumn, column);
        settings->setValue(Ids::TagSortAscending, order == Qt::AscendingOrder);
    }
}

void TagTable::onFilterRegExpChanged(const QRegExp &expression)
{
    if (ProjectNodeTagSettings *settings = writableTagSettings()) {
        settings->setValue(Ids::TagFilterPattern, expression.pattern());
        // The syntax is stored as text, which followTagSetting parses again, so the two
        // conversions have to stay a matching pair.
        settings->setValue(Ids::TagFilterSyntax,
                           Types::filterPatternSyntaxToText(
                                   Types::fromRegExpPatternSyntax(expression.patternSyntax())));
        settings->setValue(Ids::TagFilterCaseSensitive,
                           expression.caseSensitivity() == Qt::CaseSensitive);
    }
    // Relayed even when nothing was written, so the filter bar also follows while a project is
    // being applied.
    emit filterRegExpChanged(expression);
}

void TagTable::onFilterKeyColumnChanged(int column)
{
    if (ProjectNodeTagSettings *settings = writableTagSettings())
        settings->setValue(Ids::TagFilterColumn, column);
    emit filterKeyColumnChanged(column);
}

void TagTable::onFilterEnabledChanged(bool enabled)
{
    if (ProjectNodeTagSettings *settings = writableTagSettings())
        settings->setValue(Ids::TagFilterEnabled, enabled);
    emit filterEnabledChanged(enabled);
}

void TagTable::onProjectNodeChanged(Types::ProjectNodeID id, ProjectNode &node)
{
    // A cheap test before walking the tree. It relies on the IDs of the tag settings lying between
    // these two; a setting numbered outside them would never reach followTagSetting.
    if (id < Ids::TagsCol0Width || id > Ids::TagFilterCaseSensitive || !currentDataSet())
        return;
    ProjectNodeDataView *view = dataView().projectNode();
    // Other data views have tag settings with the same IDs, so the node must lie below this view's
    // own node.
    if (!view || !node.isDescendantOf(view, false))
        return;
    const ProjectNodeTagSettings *settings = tagSettingsHolding(node);
    if (!settings)
        return;
    bool isNumber = false;
    const uint dataSetIndex = settings->uniqueId().toUInt(&isNumber);
    // The negative check comes before the conversion, since an index of -1 would become 4294967295
    // and could match an element of that number.
    if (!isNumber || currentDataSet()->index() < 0
        || dataSetIndex != uint(currentDataSet()->index()))
        return;
    const QVariant value = node.value();
    // A node without a value leaves the table as it is.
    if (value.isValid())
        followTagSetting(id, value);
}

void TagTable::followTagSetting(Types::ProjectNodeID id, const QVariant &value)
{
    // Column and direction arrive as separate settings, so the other half is taken from the
    // header: with column 2 descending, a new column 0 gives column 0 descending.
    const SortIndicator sort = sortIndicator(Qt::Horizontal);
    if (id == Ids::TagSortColumn) {
        if (value.canConvert<int>())
            setSortIndicator(Qt::Horizontal, SortIndicator{value.toInt(), sort.order});
        return;
    }
    if (id == Ids::TagSortAscending) {
        if (value.canConvert<bool>())
            setSortIndicator(Qt::Horizontal,
                             SortIndicator{sort.section, value.toBool() ? Qt::AscendingOrder
                                                                        : Qt::DescendingOrder});
        return;
    }
    SortFilterProxyModel *proxy = proxyModel();
    if (!proxy)
        return;
    // The filter is read as a whole, one part is replaced, and all of it goes back in a single
    // setFilter call. A value of the wrong type returns before that call and leaves the filter
    // untouched.
    bool enabled = proxy->isFilterEnabled();
    QRegExp expression = proxy->filterExpression();
    int column = proxy->filterKeyColumn();
    switch (id) {
    case Ids::TagFilterPattern:
        if (!value.canConvert<QString>())
            return;
        expression.setPattern(value.toString());
        break;
    case Ids::TagFilterEnabled:
        if (!value.canConvert<bool>())
            return;
        enabled = value.toBool();
        break;
    case Ids::TagFilterColumn:
        if (!value.canConvert<int>())
            return;
        column = value.toInt();
        break;
    case Ids::TagFilterSyntax: {
        Types::FilterPatternSyntax syntax = Types::FilterPatternSyntax::Wildcard;
        // A text that names no known syntax is dropped, and the previous syntax stays.
        if (!value.canConvert<QString>() || !Types::parseFilterPatternSyntax(value.toString(), syntax))
            return;
        expression.setPatternSyntax(Types::toRegExpPatternSyntax(syntax));
        break;
    }
    case Ids::TagFilterCaseSensitive:
        if (!value.canConvert<bool>())
            return;
        expression.setCaseSensitivity(value.toBool() ? Qt::CaseSensitive : Qt::CaseInsensitive);
        break;
    default:
        return; // column widths are the data view's
    }
    proxy->setFilter(enabled, expression, column);
}

std::unique_ptr<SetFilterDialog> TagTable::createSetFilterDialog(QWidget *parent,
                                                                const QString &title)
{
    // The policy keeps the last proxy after its model is gone; it is no filter of this table.
    if (!currentDataSet())
        return nullptr;
    return ItemViewProxyModelPolicy_Proxy::createSetFilterDialog(parent, title);
}

void TagTable::setTagFilter(bool enabled, const QString &pattern, int keyColumn,
                            Types::FilterPatternSyntax syntax, bool caseSensitive)
{
    // The dataset is checked as well as the proxy, because a proxy can still be there after its
    // model has gone.
    SortFilterProxyModel *proxy = currentDataSet() ? proxyModel() : nullptr;
    if (!proxy)
        return;
    // Starting from the present expression keeps what the arguments do not cover, such as minimal
    // matching. The settings are not written here; that happens in the slots connected to the
    // proxy's signals.
    QRegExp expression = proxy->filterExpression();
    expression.setPattern(pattern);
    expression.setPatternSyntax(Types::toRegExpPatternSyntax(syntax));
    expression.setCaseSensitivity(caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
    proxy->setFilter(enabled, expression, keyColumn);
}

} // namespace Zv::Plot

#include "moc_tagtable.cpp"
