/*
 * Keeps the bars and the range box in step with the combined ranges and reports range changes made
 * on the bars. Ranges come in through setCombinedAxesRange, which stores them per direction and
 * hands them to the widgets; changes go out through the scroll and zoom handlers. Depth counters
 * in each direction's BarSet tell the two flows apart. The enabled flags live in the same BarSet
 * and are recomputed from the axis selection and the options whenever one of these changes.
 */
#include "plot/plot/plotrangemanager.h"

#include "plot/plot/plotrangebox.h"
#include "plot/plot/plotscrollbar.h"
#include "plot/plot/plotzoombar.h"
#include "plot/project/projectnode.h"
#include "plot/project/projectsubmodel.h"
#include "plot/types/nodeids.h"

namespace Zv::Plot {

namespace {

constexpr Types::AxisDirection kDirections[] = {Types::AxisDirection::Horizontal,
                                                Types::AxisDirection::Vertical};

} // namespace

PlotRangeManager::PlotRangeManager(ProjectSubModel *settings, PlotScrollBar *horizontalScroll,
                                   PlotScrollBar *verticalScroll, PlotZoomBar *horizontalZoom,
                                   PlotZoomBar *verticalZoom, PlotRangeBox *rangeBox)
    : m_settings(settings)
    , m_rangeBox(rangeBox)
{
    m_horizontal.scrollBar = horizontalScroll;
    m_horizontal.zoomBar = horizontalZoom;
    m_vertical.scrollBar = verticalScroll;
    m_vertical.zoomBar = verticalZoom;
    // A view may lack some of the bars; a null one is skipped here and again in updateBars, where
    // the weak pointer may also have been cleared since.
    for (PlotScrollBar *bar : {horizontalScroll, verticalScroll})
        if (bar)
            connect(bar, &PlotScrollBar::scrollChanged, this, &PlotRangeManager::onScrollChanged);
    for (PlotZoomBar *bar : {horizontalZoom, verticalZoom})
        if (bar)
            connect(bar, &PlotZoomBar::zoomChanged, this, &PlotRangeManager::onZoomChanged);
    if (settings)
        connect(settings, &ProjectSubModel::nodeChanged, this,
                [this](Types::ProjectNodeID id, ProjectNode &node) { onOptionChanged(id, node); });
}

PlotRangeManager::BarSet &PlotRangeManager::bars(Types::AxisDirection direction)
{
    return direction == Types::AxisDirection::Horizontal ? m_horizontal : m_vertical;
}

const PlotRangeManager::BarSet &PlotRangeManager::bars(Types::AxisDirection direction) const
{
    return direction == Types::AxisDirection::Horizontal ? m_horizontal : m_vertical;
}

bool PlotRangeManager::isScrollEnabled(Types::AxisDirection direction) const
{
    return bars(direction).scrollEnabled;
}

bool PlotRangeManager::isZoomEnabled(Types::AxisDirection direction) const
{
    return bars(direction).zoomEnabled;
}

void PlotRangeManager::onOptionChanged(Types::ProjectNodeID id, ProjectNode &node)
{
    // This is a span of identifiers, so it depends on the numeric order of the constants between
    // these two ends.
    Q_UNUSED(node)
    if (id >= Types::NodeIds::ZoomSelectedOnly && id <= Types::NodeIds::ZoomNoneSelected)
        updateEnabledState();
}

void PlotRangeManager::setCombinedAxesRange(Types::AxisDirection direction,
                                            Plot::CombinedAxes axes, Range data, Range visible,
                                            Range scroll, Range zoom)
{
    Q_UNUSED(axes)
    BarSet &set = bars(direction);
    // While the widgets are being set the depth is above 0, which keeps onScrollChanged and
    // onZoomChanged from emitting. A nested call for the same direction is ignored whole: its
    // ranges are not even stored.
    ++set.combinedDepth;
    if (set.combinedDepth == 1) {
        set.data = data;
        set.visible = visible;
        set.scroll = scroll;
        set.zoom = zoom;
        updateBars(direction);
    }
    --set.combinedDepth;
}

void PlotRangeManager::changeAxisSelection(AxisSelection selected, AxisSelection deselected)
{
    // Additions come before removals, so an axis named in both lists ends up deselected.
    for (const auto &[direction, ids] : selected)
        m_selectedAxes[direction].insert(ids.begin(), ids.end());
    for (const auto &[direction, ids] : deselected) {
        const auto it = m_selectedAxes.find(direction);
        if (it == m_selectedAxes.end())
            continue;
        for (const Types::AxisID id : ids)
            it->second.erase(id);
        if (it->second.empty())
            m_selectedAxes.erase(it);
    }
    updateEnabledState();
}

void PlotRangeManager::onScrollChanged(Types::AxisDirection direction, int value, Range range)
{
    Q_UNUSED(value)
    BarSet &set = bars(direction);
    // The depth stays raised during the emit. A zoom bar that moves in response finds it above 0
    // and stays silent, and a nested scroll of the same direction does too.
    ++set.scrollDepth;
    if (set.scrollDepth == 1 && set.combinedDepth == 0)
        emit visibleRangeChanged(direction, range);
    --set.scrollDepth;
}

void PlotRangeManager::onZoomChanged(Types::AxisDirection direction, int value, Range range)
{
    Q_UNUSED(value)
    BarSet &set = bars(direction);
    ++set.zoomDepth;
    // A zoom change arriving while a scroll is being handled is dropped, because the scroll
    // handler reports the range itself.
    if (set.zoomDepth == 1 && set.scrollDepth == 0 && set.combinedDepth == 0)
        emit visibleRangeChanged(direction, range);
    --set.zoomDepth;
}

void PlotRangeManager::updateBars(Types::AxisDirection direction)
{
    BarSet &set = bars(direction);
    if (set.scrollBar) {
        set.scrollBar->setRanges(set.visible, set.scroll);
        set.scrollBar->setEnabled(set.scrollEnabled);
    }
    if (set.zoomBar) {
        set.zoomBar->setRanges(set.visible, set.data, set.zoom);
        set.zoomBar->setEnabled(set.zoomEnabled);
    }
    if (m_rangeBox) {
        m_rangeBox->setRanges(direction, set.visible, set.data, set.scroll, set.zoom);
        m_rangeBox->update();
    }
}

void PlotRangeManager::updateEnabledState()
{
    bool zoomSelectedOnly = true;
    bool dragSelectedOnly = true;
    bool zoomNoneSelected = true;
    bool dragNoneSelected = true;
    // Without settings or a root node all four options stay true, which leaves both bars enabled.
    if (const ProjectNode *root = m_settings ? m_settings->rootNode() : nullptr) {
        // Read in this order; the first that cannot be read leaves itself and the rest at
        // their defaults.
        root->getValue(Types::NodeIds::ZoomSelectedOnly, zoomSelectedOnly)
            && root->getValue(Types::NodeIds::DragSelectedOnly, dragSelectedOnly)
            && root->getValue(Types::NodeIds::ZoomNoneSelected, zoomNoneSelected)
            && root->getValue(Types::NodeIds::DragNoneSelected, dragNoneSelected);
    }
    for (const Types::AxisDirection direction : kDirections) {
        const auto it = m_selectedAxes.find(direction);
        const bool selected = it != m_selectedAxes.end() && !it->second.empty();
        BarSet &set = bars(direction);
        // With no axis of this direction selected, dragSelectedOnly true and dragNoneSelected
        // false, the scroll bar is disabled; changing any one of the three enables it. The zoom
        // bar follows the same rule with its own two options.
        const bool scroll = selected || !dragSelectedOnly || dragNoneSelected;
        const bool zoom = selected || !zoomSelectedOnly || zoomNoneSelected;
        bool changed = false;
        if (scroll != set.scrollEnabled) {
            set.scrollEnabled = scroll;
            changed = true;
        }
        if (zoom != set.zoomEnabled) {
            set.zoomEnabled = zoom;
            changed = true;
        }
        // The flags are stored before this call because updateBars reads them from the BarSet. An
        // unchanged direction is left alone.
        if (changed)
            updateBars(direction);
    }
}

} // namespace Zv::Plot

#include "moc_plotrangemanager.cpp"
