// Drag and drop onto the plot: tags, sources with their axes and plots dropped on an axis are
// added to it (or moved onto it); sources dropped on the plot area are plotted as new plots.
// While a drag moves over the plot, the label of the axis under the mouse is highlighted.
// Axis and plottable identifiers name things of one plot only: plots dragged from another data
// view are refused, and sources dragged from another data view's axes are taken as plain
// sources (added, never moved off axes this plot does not have).

#include "plot/plot/plot.h"

#include "plot/axes/axis.h"
#include "plot/data/plottablemimetype.h"
#include "plot/data/sourceandaxismimetype.h"
#include "plot/data/sourcemimetype.h"
#include "plot/plot/fpsplot.h"
#include "plot/plot/operationerrors.h"

#include <qcustomplot.h>

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>

namespace Zv::Plot {

namespace {

using Direction = Types::AxisDirection;

constexpr Direction dropDirections[] = {Direction::Horizontal, Direction::Vertical};

const QString operationFailed = QStringLiteral("Operation Failed");

SourceSelection selectionOf(const SourceMimeType &payload)
{
    SourceSelection selection;
    for (const Source &source : payload.sources())
        selection.insert(UniqueSourceID(source.dataSet, source.tagIdx));
    return selection;
}

// The sources of the selection without their axes, in source order.
SourceSelection sourcesOf(const SourceAxisSelection &selection)
{
    SourceSelection sources;
    for (const auto &entry : selection)
        sources.insert(entry.first);
    return sources;
}

} // namespace

void Plot::dragEnterEvent(QDragEnterEvent *event)
{
    // Only the format is tested here; the position and the plot of origin are tested on each move.
    const QMimeData *data = event->mimeData();
    if (data
        && (data->hasFormat(SourceAndAxisMimeType::format())
            || data->hasFormat(SourceMimeType::format())
            || data->hasFormat(PlottableMimeType::format())))
        event->acceptProposedAction();
}

void Plot::dragMoveEvent(QDragMoveEvent *event)
{
    // The target must be current before the tests below, and dropEvent later uses the one stored
    // here.
    updateDropTarget(event->answerRect().center());
    // The cast gives null for other payloads and for missing data, so the origin test concerns
    // dragged plots alone; it comes before the target tests.
    const auto *plottables = dynamic_cast<const PlottableMimeType *>(event->mimeData());
    if (plottables && !plottables->isFrom(this)) {
        event->ignore();
    } else if (m_dropTarget.onAxis) {
        event->acceptProposedAction();
    } else if (m_dropTarget.inPlotArea) {
        // Plots need an axis to land on, whereas other accepted payloads may also land in the plot
        // area.
        const QMimeData *data = event->mimeData();
        if (data && data->hasFormat(PlottableMimeType::format()))
            event->ignore();
        else
            event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void Plot::dragLeaveEvent(QDragLeaveEvent *event)
{
    Q_UNUSED(event)
    setDropTarget(DropTarget());
}

// Finds the axis under the point by testing the visible axes. One hit names it; a horizontal and a
// vertical hit cancel each other; two horizontal hits cancel, yet a single vertical hit after them
// is still taken.
void Plot::updateDropTarget(const QPoint &point)
{
    DropTarget target;
    // Axis parts and the axis rectangle are in the coordinates of the surface, not of this widget.
    const QPointF at = m_surface ? QPointF(m_surface->mapFrom(this, point)) : QPointF(point);
    bool areaTest = true;
    for (const Direction direction : dropDirections) {
        for (const auto &[id, axis] : m_axes[direction]) {
            const QCPAxis *impl = axis ? axis->impl() : nullptr;
            if (!impl || !impl->visible() || impl->getPartAt(at) == QCPAxis::spNone)
                continue;
            // The search goes on after the first hit, since only a second one shows that the place
            // is ambiguous.
            if (!target.onAxis) {
                target.direction = direction;
                target.axis = id;
                target.onAxis = true;
                continue;
            }
            // Two axes under the mouse: neither is meant. The next direction may still name one.
            target = DropTarget();
            // Doubtful hits also rule out the plot area, so with no single axis left the drop goes
            // unhandled.
            areaTest = false;
            break;
        }
    }
    // Both onAxis and inPlotArea may end up set; the drag and drop handlers test onAxis first.
    if (areaTest && m_surface && m_surface->axisRect())
        target.inPlotArea = m_surface->axisRect()->rect().contains(at.toPoint());
    setDropTarget(target);
}

// Keeps at most one label highlighted: the old axis is reset before the new target is stored. Both
// are looked up by identifier, so an axis removed during the drag is passed over.
void Plot::setDropTarget(const DropTarget &target)
{
    if (target == m_dropTarget)
        return;
    if (m_dropTarget.onAxis
        && (!target.onAxis || target.direction != m_dropTarget.direction
            || target.axis != m_dropTarget.axis)) {
        if (Axis *axis = findAxis(m_dropTarget.axis, m_dropTarget.direction))
            axis->setLabelHighlighted(false);
    }
    m_dropTarget = target;
    if (m_dropTarget.onAxis)
        if (Axis *axis = findAxis(m_dropTarget.axis, m_dropTarget.direction))
            axis->setLabelHighlighted(true);
}

void Plot::dropEvent(QDropEvent *event)
{
    // A copy of what the last move found; the position of the drop event itself is not examined
    // again.
    const DropTarget target = m_dropTarget;
    if (!target.onAxis && !target.inPlotArea) {
        setDropTarget(DropTarget());
        emit dropEventUnhandled(event);
        return;
    }
    AxisSelection destinations;
    if (target.onAxis)
        destinations[target.direction].insert(target.axis);
    // Any action other than copy counts as a move for drops on an axis.
    const bool copy = event->proposedAction() == Qt::CopyAction;
    const QMimeData *data = event->mimeData();
    // Stays true for a known payload type that is empty or refused, so the signal at the end
    // concerns unknown types only.
    bool handled = true;
    if (const auto *sources = dynamic_cast<const SourceMimeType *>(data)) {
        if (sources->hasSources()) {
            const SourceSelection selection = selectionOf(*sources);
            if (target.onAxis) {
                onAddSourceRequest(selection, destinations);
                event->acceptProposedAction();
            } else {
                dropSourcesOnPlotArea(event, selection);
            }
        }
    } else if (const auto *sourceAxes = dynamic_cast<const SourceAndAxisMimeType *>(data)) {
        if (sourceAxes->hasSourcesAndAxes()) {
            const SourceAxisSelection &selection = sourceAxes->selection();
            // Off an axis the origin does not matter, because only the sources of the selection
            // are used.
            if (!target.onAxis)
                dropSourcesOnPlotArea(event, sourcesOf(selection));
            else if (sourceAxes->isFrom(this))
                onAddOrMoveSourceRequest(selection, destinations, copy);
            else
                onAddSourceRequest(sourcesOf(selection), destinations);
            event->acceptProposedAction();
        }
    } else if (const auto *plottables = dynamic_cast<const PlottableMimeType *>(data)) {
        if (plottables->hasPlottables() && plottables->isFrom(this)) {
            const PlottableSelection &selection = plottables->selection();
            if (target.onAxis)
                onAddOrMovePlottableRequest(selection, destinations, copy);
            else
                showOperationErrors(this, operationFailed,
                                    {QStringLiteral("Operation not allowed")});
            event->acceptProposedAction();
        }
    } else {
        handled = false;
    }
    // Reset after the handling, which also takes the highlight off the axis.
    setDropTarget(DropTarget());
    if (!handled)
        emit dropEventUnhandled(event);
}

void Plot::dropSourcesOnPlotArea(QDropEvent *event, const SourceSelection &sources)
{
    if (sources.empty())
        return;
    // Move plots the sources by plain matching, which can reuse fitting axes. Copy sets
    // newAxisPerSource for the horizontal direction, so planning offers no existing horizontal
    // axis while the vertical side may still reuse one.
    PlotAssignmentOptions options(PlotAssignmentOptions::Matching);
    options.selectAxes = true;
    ErrorList errors;
    bool plotted = true;
    switch (event->proposedAction()) {
    case Qt::MoveAction:
        plotted = plotSourceList(sources, {}, options, errors);
        break;
    case Qt::CopyAction:
        options.newAxisPerSource[Direction::Horizontal] = true;
        options.keepZeroCostPlans = false;
        plotted = plotSourceList(sources, {}, options, errors);
        break;
    // Other actions plot nothing; plotted stays true, so no error is shown.
    default:
        break;
    }
    if (!plotted)
        showOperationErrors(this, operationFailed, errors);
    event->acceptProposedAction();
}

} // namespace Zv::Plot
