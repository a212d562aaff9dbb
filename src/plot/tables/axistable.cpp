/*
 * Shows the axis tree and mirrors its row selection in four collections: axes, sources, sources
 * per axis and axis types. Selection changes, whether made by the user or by a setter, arrive in
 * onSelectionChanged, which turns rows into identifiers, updates the collections and emits the
 * differences. Inserted and removed rows are only noted at first; a zero timer then opens
 * identifier editors, selects the new rows of selected sources and reveals the touched parents,
 * once per burst. The selection model comes with the tree model, so the setters do no row work
 * until a model is set.
 */
#include "plot/tables/axistable.h"

#include "plot/data/sourceandaxismimetype.h"
#include "plot/data/sourcemimetype.h"
#include "plot/plot/plot.h"
#include "plot/tables/axisiddelegate.h"
#include "plot/tables/plottreeview.h"
#include "plot/tables/rowruns.h"

#include <QDragEnterEvent>
#include <QTimer>

#include <utility>

namespace Zv::Plot {

using namespace AxisModelNode;

namespace {

// The nodes of the rows of the ranges by kind, in the order of the ranges. With row selection
// both columns of a row arrive in one range; the row counts once.
struct AxisTreeNodes
{
    std::vector<const AxisNode *> axes;
    std::vector<const SourceNode *> sources;
    std::vector<const AxisTypeNode *> types;
};

// Direction rows match none of the three kinds and drop out, so selecting "Horizontal Axes" alone
// yields three empty lists and no signal.
AxisTreeNodes axisTreeNodesOf(const QItemSelection &ranges)
{
    AxisTreeNodes nodes;
    for (const PlotModelNode::Node *node : PlotModel::rowNodesOf(ranges)) {
        if (const auto *source = dynamic_cast<const SourceNode *>(node))
            nodes.sources.push_back(source);
        else if (const auto *axis = dynamic_cast<const AxisNode *>(node))
            nodes.axes.push_back(axis);
        else if (const auto *type = dynamic_cast<const AxisTypeNode *>(node))
            nodes.types.push_back(type);
    }
    return nodes;
}

bool axisSelectionHolds(const AxisSelection &selection, Types::AxisDirection direction,
                        Types::AxisID id)
{
    const auto found = selection.find(direction);
    return found != selection.end() && found->second.count(id) != 0;
}

// Drops a direction together with its last axis, so that empty() on the whole selection means no
// axis is left: {Horizontal: {3}} without 3 becomes {}, not {Horizontal: {}}. The clean-up of
// m_sourceAxes relies on this.
void eraseAxisFrom(AxisSelection &selection, Types::AxisDirection direction, Types::AxisID id)
{
    const auto found = selection.find(direction);
    if (found == selection.end())
        return;
    found->second.erase(id);
    if (found->second.empty())
        selection.erase(found);
}

// The Rows flag widens a column 0 index to the whole row. selectedRows() reports only rows
// selected in full, so a single selected cell would not count there.
constexpr auto selectRows = QItemSelectionModel::Select | QItemSelectionModel::Rows;
constexpr auto deselectRows = QItemSelectionModel::Deselect | QItemSelectionModel::Rows;

} // namespace

AxisTable::AxisTable(const DataViewTableContext &context, QWidget *parent)
    : QTreeView(parent)
    , m_plot(context.plot())
{
    setUpPlotTreeView(*this);

    // Without a plot, or with a model of another class, the table stays empty and the methods that
    // need m_model return early.
    setAxisModel(m_plot ? dynamic_cast<AxisModel *>(m_plot->axisModel()) : nullptr);

    QPalette colors = palette();
    colors.setColor(QPalette::Base, QColor(252, 252, 252));
    setPalette(colors);
    // Opens only the rows present now, so it has to follow setAxisModel; parents of later rows are
    // expanded by onUpdateLater.
    expandAll();
}

AxisTable::~AxisTable()
{
    // The delegate goes before the view; the identifier widgets are the view's.
    m_delegate.reset();
}

void AxisTable::setAxisModel(AxisModel *model)
{
    // The first model stays for the life of the table; a second call would otherwise connect the
    // slots twice and replace the delegate in use.
    if (!model || m_model)
        return;
    m_model = model;
    // Before the view's own handling of the same signals.
    connect(model, &QAbstractItemModel::rowsInserted, this, &AxisTable::onRowsInserted);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &AxisTable::onRowsRemoved);
    m_delegate = std::make_unique<AxisIDDelegate>(model);
    setItemDelegateForColumn(1, m_delegate.get());
    setModel(model);
    // setModel gives the view a new selection model, so connecting any earlier would attach to
    // none or to the wrong one.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &AxisTable::onSelectionChanged);
    // Axes already in the model send no rowsInserted, so their editors are opened here; those of
    // later axes go through m_pendingAxisRows.
    AxisNodes axes;
    model->rootNode()->collectAxisNodes(axes);
    for (const AxisNode *axis : axes)
        openPersistentEditor(model->indexOf(axis, 1));
}

void AxisTable::onSelectionChanged(const QItemSelection &selected,
                                   const QItemSelection &deselected)
{
    const AxisTreeNodes nodesOn = axisTreeNodesOf(selected);
    const AxisTreeNodes nodesOff = axisTreeNodesOf(deselected);
    // A listener may answer the signal by calling setAxisSelection, which changes rows and
    // re-enters this slot. The flag skips the axis part then, which prevents an endless exchange;
    // m_axes stays right because the setter writes it itself.
    if (!m_inAxisChange) {
        m_inAxisChange = true;
        AxisSelection axesOn;
        AxisSelection axesOff;
        for (const AxisNode *axis : nodesOn.axes)
            axesOn[axis->direction()].insert(axis->axisId());
        for (const AxisNode *axis : nodesOff.axes)
            axesOff[axis->direction()].insert(axis->axisId());
        if (!axesOn.empty() || !axesOff.empty()) {
            for (const auto &[direction, ids] : axesOn)
                m_axes[direction].insert(ids.begin(), ids.end());
            for (const auto &[direction, ids] : axesOff)
                for (const Types::AxisID id : ids)
                    eraseAxisFrom(m_axes, direction, id);
            emit axisSelectionChanged(axesOn, axesOff);
        }
        m_inAxisChange = false;
    }

    const std::vector<const SourceNode *> &sourcesOn = nodesOn.sources;
    const std::vector<const SourceNode *> &sourcesOff = nodesOff.sources;
    if (!m_inSourceChange) {
        m_inSourceChange = true;
        SourceSelection on;
        SourceSelection off;
        for (const SourceNode *source : sourcesOn)
            on.insert(source->source());
        // A source plotted on several axes has several rows: it leaves the selection only when
        // none of them stays selected.
        if (!sourcesOff.empty()) {
            // The selection model has already taken the change when it signals, so this sees the
            // new state. With S selected on axes 1 and 2, deselecting the row on axis 2 leaves S
            // in the set, so it is not reported as off.
            const std::set<UniqueSourceID> stillSelected = sourcesWithSelectedRows();
            for (const SourceNode *source : sourcesOff)
                if (!stillSelected.count(source->source()))
                    off.insert(source->source());
        }
        if (!on.empty() || !off.empty()) {
            for (const UniqueSourceID &source : on)
                m_sources.insert(source);
            m_sources.erase(off);
            emit sourceSelectionChanged(std::move(on), std::move(off));
        }
        m_inSourceChange = false;
    }
    // This part has no re-entry guard: the setters never write m_sourceAxes, so even nested
    // changes must be recorded here. It works per row, so losing one of two selected rows of a
    // source is reported here although m_sources does not change.
    SourceAxisSelection sourceAxesOn;
    SourceAxisSelection sourceAxesOff;
    for (const SourceNode *source : sourcesOn)
        sourceAxesOn[source->source()][source->direction()].insert(source->axisId());
    for (const SourceNode *source : sourcesOff)
        sourceAxesOff[source->source()][source->direction()].insert(source->axisId());
    if (!sourceAxesOn.empty() || !sourceAxesOff.empty()) {
        for (const auto &[source, axes] : sourceAxesOn)
            for (const auto &[direction, ids] : axes)
                m_sourceAxes[source][direction].insert(ids.begin(), ids.end());
        for (const auto &[source, axes] : sourceAxesOff) {
            const auto held = m_sourceAxes.find(source);
            if (held == m_sourceAxes.end())
                continue;
            for (const auto &[direction, ids] : axes)
                for (const Types::AxisID id : ids)
                    eraseAxisFrom(held->second, direction, id);
            // A source without any selected axis must not linger as a key. From {S: {Horizontal:
            // {2}}}, removing axis 2 empties the inner map, and then S goes too.
            if (held->second.empty())
                m_sourceAxes.erase(held);
        }
        emit sourceAxisSelectionChanged(std::move(sourceAxesOn), std::move(sourceAxesOff));
    }

    AxisTypeSelection typesOn;
    AxisTypeSelection typesOff;
    for (const AxisTypeNode *type : nodesOn.types)
        typesOn[type->direction()].insert(type->sourceType());
    for (const AxisTypeNode *type : nodesOff.types)
        typesOff[type->direction()].insert(type->sourceType());
    if (typesOn.empty() && typesOff.empty())
        return;
    for (const auto &[direction, types] : typesOn)
        m_axisTypes[direction].insert(types.begin(), types.end());
    for (const auto &[direction, types] : typesOff) {
        const auto held = m_axisTypes.find(direction);
        if (held == m_axisTypes.end())
            continue;
        for (const SourceType &type : types)
            held->second.erase(type);
        if (held->second.empty())
            m_axisTypes.erase(held);
    }
    emit axisTypeSelectionChanged(typesOn, typesOff);
}

std::set<UniqueSourceID> AxisTable::sourcesWithSelectedRows() const
{
    std::set<UniqueSourceID> sources;
    // Column 0 stands for the row, so each selected row is visited once; several rows of one
    // source merge in the set.
    for (const QModelIndex &row : selectionModel()->selectedRows(0))
        if (const auto *source = dynamic_cast<const SourceNode *>(PlotModel::nodeOf(row)))
            sources.insert(source->source());
    return sources;
}

void AxisTable::setAxisSelection(AxisSelection selectedAxes)
{
    // The set is rebuilt from the rows found, so a requested axis that has no row is dropped and
    // will not be selected if it appears later.
    m_axes.clear();
    if (!m_model)
        return;
    AxisNodes axes;
    m_model->rootNode()->collectAxisNodes(axes);
    for (const AxisNode *axis : axes) {
        const QModelIndex index = m_model->indexOf(axis, 0);
        const bool selectedNow = selectionModel()->isSelected(index);
        const bool wanted = axisSelectionHolds(selectedAxes, axis->direction(), axis->axisId());
        // m_axes is brought up to date before the row changes, because select() runs
        // onSelectionChanged, and with it the listeners, before it returns.
        if (wanted)
            m_axes[axis->direction()].insert(axis->axisId());
        else
            eraseAxisFrom(m_axes, axis->direction(), axis->axisId());
        if (selectedNow != wanted)
            selectionModel()->select(index, wanted ? selectRows : deselectRows);
    }
}

void AxisTable::setSourceSelection(SourceSelection selectedSources)
{
    // Kept whole, even without a model and for sources that have no row yet: onUpdateLater
    // consults it to select their rows once they arrive.
    m_sources = std::move(selectedSources);
    if (!m_model)
        return;
    SourceNodes sources;
    const RootNode *root = m_model->rootNode();
    for (int row = 0; row < root->childCount(); ++row) {
        const auto *direction = dynamic_cast<const DirectionNode *>(root->childAt(row));
        if (!direction)
            continue;
        for (int typeRow = 0; typeRow < direction->childCount(); ++typeRow)
            if (const auto *type = dynamic_cast<const AxisTypeNode *>(direction->childAt(typeRow)))
                type->collectSourceNodes(sources);
    }
    // The differing rows are gathered first and applied in at most two calls, so listeners hear of
    // two changes at most, not one per row. Rows already in the wanted state are left out, so
    // repeating the same selection emits nothing.
    RowRuns toSelect(*m_model);
    RowRuns toDeselect(*m_model);
    for (const SourceNode *source : sources) {
        const bool selectedNow = selectionModel()->isSelected(m_model->indexOf(source, 0));
        const bool wanted = m_sources.contains(source->source());
        if (selectedNow != wanted)
            (wanted ? toSelect : toDeselect).add(source);
    }
    if (!toSelect.isEmpty())
        selectionModel()->select(toSelect.selection(), selectRows);
    if (!toDeselect.isEmpty())
        selectionModel()->select(toDeselect.selection(), deselectRows);
}

void AxisTable::updateLater()
{
    if (m_updatePending)
        return;
    m_updatePending = true;
    // Runs when control returns to the event loop. Until then further requests only add to the
    // pending lists; with the table as context, the call is dropped if the table is destroyed
    // first.
    QTimer::singleShot(0, this, &AxisTable::onUpdateLater);
}

void AxisTable::showParentLater(const QModelIndex &parent)
{
    updateLater();
    // Each parent is listed once: five single insertions under one axis cause one scroll and one
    // expand.
    for (const QPersistentModelIndex &pending : m_pendingParents)
        if (pending == parent)
            return;
    m_pendingParents.emplace_back(parent);
}

void AxisTable::onUpdateLater()
{
    // Reset before the work, so that a request raised by the steps below starts a new timer
    // instead of being lost.
    m_updatePending = false;
    // Taken into locals because the steps below can run other code that adds entries; those go to
    // the emptied members and wait for the next round.
    const std::vector<QPersistentModelIndex> sourceRows = std::move(m_pendingSourceRows);
    const std::vector<QPersistentModelIndex> parents = std::move(m_pendingParents);
    const std::vector<QPersistentModelIndex> axisRows = std::move(m_pendingAxisRows);
    m_pendingSourceRows.clear();
    m_pendingParents.clear();
    m_pendingAxisRows.clear();
    if (!m_model)
        return;
    // A persistent index follows its row when others move and turns invalid when the row is
    // removed, so axes that came and went within the burst are skipped.
    for (const QPersistentModelIndex &row : axisRows)
        if (row.isValid())
            openPersistentEditor(row);
    // The new source rows of the burst are selected in one change and deselected in another.
    RowRuns toSelect(*m_model);
    RowRuns toDeselect(*m_model);
    for (const QPersistentModelIndex &row : sourceRows) {
        const auto *source = dynamic_cast<const SourceNode *>(PlotModel::nodeOf(row));
        // If S is selected on axis 1 and then gets a row on axis 2, the new row is selected as
        // well, which keeps all rows of a source alike.
        if (source)
            (m_sources.contains(source->source()) ? toSelect : toDeselect).add(source);
    }
    if (!toSelect.selection().isEmpty())
        selectionModel()->select(toSelect.selection(), selectRows);
    if (!toDeselect.selection().isEmpty())
        selectionModel()->select(toDeselect.selection(), deselectRows);
    for (const QPersistentModelIndex &parent : parents) {
        // Invalid means that the parent row has gone meanwhile or was the invisible root, which
        // can be neither scrolled to nor expanded.
        if (!parent.isValid())
            continue;
        scrollTo(parent, QAbstractItemView::EnsureVisible);
        expand(parent);
    }
}

void AxisTable::onRowsInserted(const QModelIndex &parent, int first, int last)
{
    showParentLater(parent);
    const PlotModelNode::Node *node = PlotModel::nodeOf(parent);
    if (dynamic_cast<const AxisNode *>(node) && last >= first) {
        for (int row = first; row <= last; ++row)
            if (dynamic_cast<const SourceNode *>(node->childAt(row)))
                m_pendingSourceRows.emplace_back(m_model->index(row, 0, parent));
    } else if (dynamic_cast<const AxisTypeNode *>(node)) {
        // Column 1 is the one with the identifier delegate, so the editor has to be opened on that
        // index; source rows are noted by column 0.
        for (int row = first; row <= last; ++row)
            m_pendingAxisRows.emplace_back(m_model->index(row, 1, parent));
    }
}

void AxisTable::rowsInserted(const QModelIndex &parent, int start, int end)
{
    // Source rows only need the tree laid out again, once after a burst of insertions. The
    // base view would move the open identifier widgets at once, and that lays the whole tree
    // out (every row's text measured) for every insertion.
    if (dynamic_cast<const AxisNode *>(PlotModel::nodeOf(parent))) {
        scheduleDelayedItemsLayout();
        return;
    }
    // Other insertions, such as an axis row below a type node, take the base view's usual path.
    QTreeView::rowsInserted(parent, start, end);
}

void AxisTable::onRowsRemoved(const QModelIndex &parent, int first, int last)
{
    Q_UNUSED(first)
    Q_UNUSED(last)
    showParentLater(parent);
}

void AxisTable::startDrag(Qt::DropActions supportedActions)
{
    // The base view drags what is selected when it is called, so axis rows have to leave the
    // selection first; a mixed selection is thus dragged as sources only.
    if (!m_sources.empty())
        setAxisSelection(AxisSelection());
    QTreeView::startDrag(supportedActions);
}

void AxisTable::dragEnterEvent(QDragEnterEvent *event)
{
    const QMimeData *data = event->mimeData();
    // The payload is recognised by its C++ class, not by a format name. Incoming sources clear the
    // axis selection; an axis payload leaves it as it is.
    if (dynamic_cast<const SourceMimeType *>(data)
        || dynamic_cast<const SourceAndAxisMimeType *>(data))
        setAxisSelection(AxisSelection());
    QTreeView::dragEnterEvent(event);
}

void AxisTable::focusInEvent(QFocusEvent *event)
{
    QTreeView::focusInEvent(event);
    // Emitted after the base class has dealt with the event, so listeners find the view's own
    // focus handling done; focusOutEvent keeps the same order.
    emit focusChanged(true);
}

void AxisTable::focusOutEvent(QFocusEvent *event)
{
    QTreeView::focusOutEvent(event);
    emit focusChanged(false);
}

} // namespace Zv::Plot

#include "moc_axistable.cpp"
