/*
 * Carries out the view operations of ItemViewBase on a table view and its two headers. Selection
 * changes travel from Qt's selection model through two stored connections to the onView hooks.
 * Setting a model gives the view a new selection model, so the hooks must be disconnected before a
 * model change and connected again after it. Section order and sizes are read and written by
 * logical index, which keeps them with their columns when these are moved.
 */
#include "plot/tables/itemview.h"

#include <QHeaderView>
#include <QItemSelectionModel>

namespace Zv::Plot {

ItemView<CopyableTableView>::ItemView(System *system, QWidget *parent)
    : CopyableTableView(system, parent)
{ }

ItemView<CopyableTableView>::~ItemView() = default;

// Null for a value that is neither orientation; the callers then do nothing or return an empty or
// default result.
QHeaderView *ItemView<CopyableTableView>::header(Qt::Orientation orientation) const
{
    if (orientation == Qt::Horizontal)
        return horizontalHeader();
    if (orientation == Qt::Vertical)
        return verticalHeader();
    return nullptr;
}

QAbstractItemModel *ItemView<CopyableTableView>::model() const
{
    return CopyableTableView::model();
}

QItemSelectionModel *ItemView<CopyableTableView>::selectionModel() const
{
    return CopyableTableView::selectionModel();
}

void ItemView<CopyableTableView>::setViewModel(QAbstractItemModel *model)
{
    // The qualified call passes by the virtual setModel, which a derived class routes through its
    // policy.
    CopyableTableView::setModel(model);
}

// Call disconnectSelectionModel before connecting again: a second call overwrites the stored
// handles but leaves the earlier connections alive, and the hooks would run twice for each change.
void ItemView<CopyableTableView>::connectSelectionModel()
{
    QItemSelectionModel *selections = selectionModel();
    if (!selections)
        return;
    m_currentRowConnection = connect(selections, &QItemSelectionModel::currentRowChanged, this,
                                     [this](const QModelIndex &current, const QModelIndex &previous) {
                                         onViewCurrentRowChanged(current, previous);
                                     });
    m_selectionConnection = connect(selections, &QItemSelectionModel::selectionChanged, this,
                                    [this](const QItemSelection &selected,
                                           const QItemSelection &deselected) {
                                        onViewSelectionChanged(selected, deselected);
                                    });
}

void ItemView<CopyableTableView>::disconnectSelectionModel()
{
    if (QItemSelectionModel *selections = selectionModel()) {
        // Selection and current index are cleared while the connections still stand, so the hooks
        // hear of the deselection before they are cut off.
        selections->clearSelection();
        selections->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear
                                                           | QItemSelectionModel::Select);
    }
    disconnect(m_currentRowConnection);
    disconnect(m_selectionConnection);
}

void ItemView<CopyableTableView>::setSortingEnabled(bool enabled)
{
    CopyableTableView::setSortingEnabled(enabled);
}

void ItemView<CopyableTableView>::setSortIndicator(Qt::Orientation orientation,
                                                   const SortIndicator &indicator)
{
    // While sorting is enabled, Qt sorts the table by its header's indicator, so setting it here
    // can also sort the rows.
    if (QHeaderView *view = header(orientation))
        view->setSortIndicator(indicator.section, indicator.order);
}

bool ItemView<CopyableTableView>::isSortingEnabled() const
{
    return CopyableTableView::isSortingEnabled();
}

SortIndicator ItemView<CopyableTableView>::sortIndicator(Qt::Orientation orientation) const
{
    SortIndicator indicator;
    if (const QHeaderView *view = header(orientation)) {
        indicator.section = view->sortIndicatorSection();
        indicator.order = view->sortIndicatorOrder();
    }
    return indicator;
}

SectionOrder ItemView<CopyableTableView>::sectionOrder(Qt::Orientation orientation) const
{
    SectionOrder order;
    if (const QHeaderView *view = header(orientation)) {
        for (int logical = 0; logical < view->count(); ++logical) {
            const int visual = view->visualIndex(logical);
            // A section without a visual position is left out of both maps, which stay inverse to
            // each other.
            if (visual < 0)
                continue;
            order.logicalToVisual[logical] = visual;
            order.visualToLogical[visual] = logical;
        }
    }
    return order;
}

void ItemView<CopyableTableView>::setSectionOrder(Qt::Orientation orientation,
                                                  const SectionOrder &order)
{
    QHeaderView *view = header(orientation);
    if (!view)
        return;
    // Moves from today's visual position to the saved one, for the sections the order knows;
    // each swap puts one section where it belongs.
    std::map<int, int> moves;
    for (int visual = 0; visual < view->count(); ++visual) {
        const int logical = view->logicalIndex(visual);
        const auto saved = order.logicalToVisual.find(logical);
        // A saved position beyond the present section count is ignored, as when the order came
        // from a model with more columns.
        if (saved != order.logicalToVisual.end() && saved->second < view->count())
            moves[visual] = saved->second;
    }
    // Sections 0, 1, 2 with saved positions 2, 0, 1 give the moves 0 to 2, 1 to 0 and 2 to 1.
    // Swapping positions 0 and 2 puts section 0 in place and leaves 0 to 1 and 1 to 0; swapping 0
    // and 1 settles the rest.
    while (!moves.empty()) {
        const auto first = moves.begin();
        const int from = first->first;
        const int to = first->second;
        if (from == to) {
            moves.erase(first);
            continue;
        }
        const auto next = moves.find(to);
        // The swap brings the section at the target position to this one, so this entry takes over
        // that section's target. If it has none, it stays here and the entry is dropped in the
        // next round.
        first->second = next != moves.end() ? next->second : from;
        if (next != moves.end())
            moves.erase(next);
        view->swapSections(from, to);
    }
}

bool ItemView<CopyableTableView>::sectionsMovable(Qt::Orientation orientation) const
{
    const QHeaderView *view = header(orientation);
    return view && view->sectionsMovable();
}

void ItemView<CopyableTableView>::setSectionsMovable(Qt::Orientation orientation, bool movable)
{
    if (QHeaderView *view = header(orientation))
        view->setSectionsMovable(movable);
}

// Listed by logical index, with 0 for a hidden section.
QList<int> ItemView<CopyableTableView>::sectionSizes(Qt::Orientation orientation) const
{
    QList<int> sizes;
    if (const QHeaderView *view = header(orientation))
        for (int logical = 0; logical < view->count(); ++logical)
            sizes.append(view->sectionSize(logical));
    return sizes;
}

void ItemView<CopyableTableView>::setSectionSizes(Qt::Orientation orientation,
                                                  const QList<int> &sizes)
{
    QHeaderView *view = header(orientation);
    if (!view)
        return;
    // Five saved sizes on three sections resize three; sections beyond the list keep their size.
    const int count = std::min(sizes.size(), view->count());
    for (int logical = 0; logical < count; ++logical)
        view->resizeSection(logical, sizes.at(logical));
}

bool ItemView<CopyableTableView>::sectionSizesRestored(Qt::Orientation orientation) const
{
    // An orientation that was never set counts as not restored.
    const auto found = m_sectionSizesRestored.find(orientation);
    return found != m_sectionSizesRestored.end() && found->second;
}

void ItemView<CopyableTableView>::setSectionSizesRestored(Qt::Orientation orientation,
                                                          bool restored)
{
    if (orientation == Qt::Horizontal || orientation == Qt::Vertical)
        m_sectionSizesRestored[orientation] = restored;
}

} // namespace Zv::Plot
