/*
 * Holds one combined range per direction, relays their signals to the plot and switches mouse
 * dragging and zooming for each axis. Four option flags and the plot's selection decide: one pass
 * applies the rule to each axis of a direction, and a second adds axes whose locking group may
 * move. Both passes run again when an option, the axes or the locking groups change, while a
 * change of selection comes in through the public updateAxisInteraction.
 */
#include "plot/plot/combinedaxisrangemanager.h"

#include "plot/axes/axis.h"
#include "plot/plot/combinedaxisrange.h"
#include "plot/plot/lockedaxesmanager.h"
#include "plot/project/projectnode.h"
#include "plot/project/projectsubmodel.h"
#include "plot/types/nodeids.h"

namespace Zv::Plot {

namespace Ids = Types::NodeIds;

CombinedAxisRangeManager::CombinedAxisRangeManager(Plot &plot, ProjectSubModel *settings)
    : m_plot(plot)
    , m_horizontalRange(std::make_unique<CombinedAxisRange>(plot, Types::AxisDirection::Horizontal))
    , m_verticalRange(std::make_unique<CombinedAxisRange>(plot, Types::AxisDirection::Vertical))
{
    // Both ranges share the same receivers, which tell them apart by the direction carried in the
    // signal.
    for (CombinedAxisRange *range : {m_horizontalRange.get(), m_verticalRange.get()}) {
        connect(range, &CombinedAxisRange::combinedAxesRangeChanged, this,
                &CombinedAxisRangeManager::combinedAxesRangeChanged);
        connect(range, &CombinedAxisRange::lockedAxesChanged, this,
                &CombinedAxisRangeManager::onLockedAxesChanged);
    }
    connect(this, &CombinedAxisRangeManager::combinedAxesRangeChanged, &plot,
            &Plot::combinedAxesRangeChanged);
    // A new or removed axis of a direction gets what the mouse may do with it.
    connect(&plot, &Plot::axesChanged, this, [this](Types::AxisDirection direction) {
        onLockedAxesChanged(direction);
    });
    // Without settings the flags keep their defaults and no option changes are followed.
    if (settings) {
        if (const ProjectNode *root = settings->rootNode()) {
            // The first setting that cannot be read leaves itself and the rest at defaults.
            root->getValue(Ids::DragNoneSelected, m_dragNoneSelected)
                && root->getValue(Ids::ZoomNoneSelected, m_zoomNoneSelected)
                && root->getValue(Ids::DragSelectedOnly, m_dragSelectedOnly)
                && root->getValue(Ids::ZoomSelectedOnly, m_zoomSelectedOnly);
        }
        connect(settings, &ProjectSubModel::nodeChanged, this,
                [this](Types::ProjectNodeID id, ProjectNode &node) { onOptionChanged(id, node); });
    }
}

CombinedAxisRangeManager::~CombinedAxisRangeManager()
{
    // Destroys the ranges while this object is still a complete CombinedAxisRangeManager.
    m_verticalRange.reset();
    m_horizontalRange.reset();
}

CombinedAxisRange &CombinedAxisRangeManager::range(Types::AxisDirection direction) const
{
    return direction == Types::AxisDirection::Horizontal ? *m_horizontalRange : *m_verticalRange;
}

void CombinedAxisRangeManager::onOptionChanged(Types::ProjectNodeID id, ProjectNode &node)
{
    // Picks the member that belongs to the changed setting; any other id returns early, so
    // unrelated settings never touch the axes.
    bool *flag = nullptr;
    switch (id) {
    case Ids::ZoomSelectedOnly:
        flag = &m_zoomSelectedOnly;
        break;
    case Ids::DragSelectedOnly:
        flag = &m_dragSelectedOnly;
        break;
    case Ids::DragNoneSelected:
        flag = &m_dragNoneSelected;
        break;
    case Ids::ZoomNoneSelected:
        flag = &m_zoomNoneSelected;
        break;
    default:
        return;
    }
    const QVariant value = node.value();
    // A missing or unconvertible value keeps the flag as it was.
    if (!value.isValid() || !value.canConvert<bool>())
        return;
    *flag = value.toBool();
    updateAxisInteraction();
}

void CombinedAxisRangeManager::updateAxisInteraction()
{
    // Both directions are redone because a selection in one also affects the rule in the other.
    updateAxisInteraction(Types::AxisDirection::Horizontal);
    updateAxisInteraction(Types::AxisDirection::Vertical);
}

void CombinedAxisRangeManager::onLockedAxesChanged(Types::AxisDirection direction)
{
    updateAxisInteraction(direction);
}

void CombinedAxisRangeManager::updateAxisInteraction(Types::AxisDirection direction)
{
    const AxisSelection &selection = m_plot.selectedAxes();
    // Counts selections in both directions. With the default flags, one selected vertical axis
    // therefore stops the dragging of all horizontal axes, unless they are locked to one that may
    // move.
    bool anySelected = false;
    for (const auto &entry : selection)
        anySelected = anySelected || !entry.second.empty();
    const auto ownSelection = selection.find(direction);
    const auto all = m_plot.axes().find(direction);
    if (all == m_plot.axes().end())
        return;

    CombinedAxisRange &combined = range(direction);
    for (const auto &[id, axis] : all->second) {
        if (!axis)
            continue;
        const bool selected =
                ownSelection != selection.end() && ownSelection->second.count(id) > 0;
        // With m_dragSelectedOnly off every axis may be dragged. With it on, only selected axes
        // may, or all of them when nothing is selected and m_dragNoneSelected is set. Zooming
        // follows the same pattern.
        const bool drag = (!anySelected && m_dragNoneSelected)
                || (m_dragSelectedOnly ? selected : true);
        const bool zoom = (!anySelected && m_zoomNoneSelected)
                || (m_zoomSelectedOnly ? selected : true);
        // This also takes back what an earlier second pass granted, so an axis whose locked
        // partner lost its permission loses it too.
        if (drag != axis->isRangeDragEnabled() || zoom != axis->isRangeZoomEnabled()) {
            axis->setRangeDragEnabled(drag);
            axis->setRangeZoomEnabled(zoom);
            combined.scheduleUpdate();
        }
    }
    // An axis locked to one the mouse may move moves with it.
    for (const auto &[id, axis] : all->second) {
        Q_UNUSED(id)
        if (!axis || (axis->isRangeDragEnabled() && axis->isRangeZoomEnabled()))
            continue;
        // Both start as false and are only used to switch something on, so this pass never
        // withdraws a permission. It follows the first loop so that the rule has already been
        // applied to every axis when the groups are asked.
        bool drag = false;
        bool zoom = false;
        combined.lockedAxes().groupInteractionState(*axis, drag, zoom);
        if (drag)
            axis->setRangeDragEnabled(true);
        if (zoom)
            axis->setRangeZoomEnabled(true);
    }
}

} // namespace Zv::Plot

#include "moc_combinedaxisrangemanager.cpp"
