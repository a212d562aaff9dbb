/*
 * Builds a point marker and two axis markers, passes their updates on, and keeps each axis handle
 * clear of the data point. A change in a child or a collision setting ends in placeHandle, which
 * gives the axis marker a display state, the point's pixel and a clearance; the axis marker then
 * picks the place. Enabling runs separately: enableChildren switches children on or off from the
 * current state, while reenableHandles, run after selection, focus and item notifications, only
 * switches axis markers back on. Both paths use the display state and the place tables set by
 * applyHandleSettings.
 */
#include "plot/markers/crossmarker.h"

#include "plot/markers/axismarker.h"
#include "plot/markers/pointmarker.h"
#include "plot/types/nodeids.h"

#include <qcustomplot.h>

#include <map>

namespace Zv::Plot {

namespace Ids = Types::NodeIds;
using Direction = Types::AxisDirection;

CrossMarker::CrossMarker(ProjectSubModel *settings, PlotLayers &layers, Axis &horizontalAxis,
                         Axis &verticalAxis, const AxisMarkerConfig &horizontalConfig,
                         const AxisMarkerConfig &verticalConfig)
    : CompoundMarker(settings, layers)
    , m_horizontalConfig(horizontalConfig)
    , m_verticalConfig(verticalConfig)
    , m_horizontalAxis(horizontalAxis)
    , m_verticalAxis(verticalAxis)
{
    // Read before the children are made and connected, so the first handle placement a child
    // triggers already uses the configured margins.
    readSetting(Ids::MarkerCollisionX, m_collisionX);
    readSetting(Ids::MarkerCollisionY, m_collisionY);

    // Forwards a child's item updates as this marker's own. The call is qualified because the
    // notifyItemsUpdated() override here hides the base overload that takes a marker, so a child's
    // update doesn't run reenableHandles.
    const auto relay = [this](Marker *child) {
        connect(child, &Marker::itemsUpdated, this,
                [this](Marker &updated) { Marker::notifyItemsUpdated(updated); });
        adoptChild(child);
    };
    m_pointMarker = new PointMarker(settings, layers, horizontalAxis, verticalAxis);
    relay(m_pointMarker);
    m_verticalMarker = new AxisMarker(settings, layers, verticalAxis, verticalConfig);
    relay(m_verticalMarker);
    m_horizontalMarker = new AxisMarker(settings, layers, horizontalAxis, horizontalConfig);
    relay(m_horizontalMarker);

    // Runs after all three children exist, since each pass connects the point marker as well as
    // one axis marker. A radius change therefore places both handles again, each with the point
    // marker's display state rather than the axis marker's.
    for (AxisMarker *axisMarker : {m_verticalMarker, m_horizontalMarker}) {
        const Direction direction
                = axisMarker == m_verticalMarker ? Direction::Vertical : Direction::Horizontal;
        // As onVAxisMarkerUpdated and onHAxisMarkerUpdated, with the sender bound here: finding
        // it with sender() at every update costs a walk over this marker's connections.
        const auto from = [this, direction](Marker *sender) {
            return [this, direction, sender] { placeHandle(direction, sender->displayState()); };
        };
        connect(axisMarker, &Marker::itemsUpdated, this, from(axisMarker));
        connect(axisMarker, &Marker::focusedChanged, this, from(axisMarker));
        connect(axisMarker, &Marker::selectedChanged, this, from(axisMarker));
        connect(m_pointMarker, &PointMarker::radiusInPixelsChanged, this, from(m_pointMarker));
        // Connected through a virtual method, so a subclass override receives the signal too.
        connect(axisMarker, &AxisMarker::handlePositionChanged, this,
                &CrossMarker::onHandlePositionChanged);
    }
}

QCPItemAnchor *CrossMarker::connectionAnchor() const
{
    // Null until the constructor has made the point marker, so callers must accept a null anchor.
    return m_pointMarker ? m_pointMarker->connectionAnchor() : nullptr;
}

QCPItemPosition *CrossMarker::positionAnchor() const
{
    return m_pointMarker ? m_pointMarker->positionAnchor() : nullptr;
}

Axis *CrossMarker::axis(Direction direction) const
{
    return direction == Direction::Vertical ? &m_verticalAxis : &m_horizontalAxis;
}

void CrossMarker::reapplyChildStates()
{
    // The axis markers get their place tables again but their enabled flags are not derived here;
    // enableChildren does that.
    enablePointMarker();
    applyHandleSettings(Direction::Horizontal);
    applyHandleSettings(Direction::Vertical);
}

bool CrossMarker::horizontalMarkerHitAt(int x, int y) const
{
    return m_horizontalMarker->hitTestAt(x, y);
}

bool CrossMarker::verticalMarkerHitAt(int x, int y) const
{
    return m_verticalMarker->hitTestAt(x, y);
}

bool CrossMarker::pointMarkerHitAt(int x, int y) const
{
    return m_pointMarker->hitTestAt(x, y);
}

int CrossMarker::defaultHandlePlace(int state, Direction direction) const
{
    // The same place for every state and direction; a subclass can override this to vary it. The 3
    // matches the fallback in chooseHandle.
    Q_UNUSED(state)
    Q_UNUSED(direction)
    return 3;
}

int CrossMarker::alternativeHandlePlace(int state, Direction direction) const
{
    Q_UNUSED(state)
    Q_UNUSED(direction)
    return 1;
}

int CrossMarker::pointRadius() const
{
    return m_pointMarker ? m_pointMarker->radius() : 0;
}

std::pair<int, int> CrossMarker::chooseHandle(int state, Direction direction) const
{
    const bool vertical = direction == Direction::Vertical;
    AxisMarker *marker = vertical ? m_verticalMarker : m_horizontalMarker;
    // The margins cross over: the handle on the vertical axis uses the X margin, the one on the
    // horizontal axis the Y margin. With m_collisionX at 10 and a point radius of 4, the vertical
    // direction gets a clearance of 14.
    const int margin = vertical ? m_collisionX : m_collisionY;
    if (!m_pointMarker || !marker)
        return {3, 0};
    // Only asks for the place, with no commands set. reenableHandles relies on this to test a
    // state before it enables anything.
    return marker->chooseHandle(state, m_pointMarker->anchorPixel(), margin + pointRadius(), {});
}

void CrossMarker::placeHandle(Direction direction, int state)
{
    const bool vertical = direction == Direction::Vertical;
    // With automatic placing off, updates, margin changes and new tables leave the handle where it
    // is. refreshHandle skips this check, so an explicit request still gets through.
    const AxisMarkerConfig &config = vertical ? m_verticalConfig : m_horizontalConfig;
    if (!config.autoPlaceHandle)
        return;
    AxisMarker *marker = vertical ? m_verticalMarker : m_horizontalMarker;
    if (!m_pointMarker || !marker)
        return;
    const int margin = vertical ? m_collisionX : m_collisionY;
    marker->placeHandle(state, m_pointMarker->anchorPixel(), margin + pointRadius(), {});
}

void CrossMarker::refreshHandle(Direction direction, MarkerHandlePositionCommands flags)
{
    const bool vertical = direction == Direction::Vertical;
    AxisMarker *marker = vertical ? m_verticalMarker : m_horizontalMarker;
    if (!m_pointMarker || !marker)
        return;
    const int margin = vertical ? m_collisionX : m_collisionY;
    // Uses this marker's own display state, whereas the update handlers pass the state of the
    // child that sent the signal.
    marker->placeHandle(displayState(), m_pointMarker->anchorPixel(), margin + pointRadius(),
                        flags);
}

void CrossMarker::applyHandleSettings(Direction direction)
{
    // One entry for each display state from 0 to 3, holding the default and the alternative place.
    // Without overrides each entry is {3, 1}.
    std::map<int, std::pair<int, int>> tables;
    for (int state = 0; state < 4; ++state)
        tables[state] = {defaultHandlePlace(state, direction),
                         alternativeHandlePlace(state, direction)};
    AxisMarker *marker = direction == Direction::Vertical ? m_verticalMarker : m_horizontalMarker;
    // The handle is placed again only when setHandleTables returns true, and then still subject to
    // autoPlaceHandle.
    if (marker && marker->setHandleTables(tables))
        placeHandle(direction, displayState());
}

bool CrossMarker::horizontalMarkerEnabled() const
{
    // An axis marker follows this marker's enabled flag, but is also disabled in a display state
    // where its handle is off. The point marker has no such condition.
    return isEnabled() && !m_horizontalMarker->isHandleOff(displayState());
}

bool CrossMarker::verticalMarkerEnabled() const
{
    return isEnabled() && !m_verticalMarker->isHandleOff(displayState());
}

bool CrossMarker::pointMarkerEnabled() const
{
    return isEnabled();
}

void CrossMarker::enableChild(Marker *child, bool enabled)
{
    // Returning early on an unchanged flag avoids a needless validity update.
    if (!child || child->isEnabled() == enabled)
        return;
    child->setEnabled(enabled);
    child->updateValidity();
}

void CrossMarker::enableChildren()
{
    enablePointMarker();
    enableVerticalMarker();
    enableHorizontalMarker();
}

void CrossMarker::enableHorizontalMarker()
{
    enableChild(m_horizontalMarker, horizontalMarkerEnabled());
}

void CrossMarker::enableVerticalMarker()
{
    enableChild(m_verticalMarker, verticalMarkerEnabled());
}

void CrossMarker::enablePointMarker()
{
    enableChild(m_pointMarker, pointMarkerEnabled());
}

void CrossMarker::setHText(const QString &text)
{
    m_horizontalMarker->setText(text);
}

void CrossMarker::setVText(const QString &text)
{
    if (m_verticalMarker)
        m_verticalMarker->setText(text);
}

void CrossMarker::onHandlePositionChanged(Direction axisDirection, MarkerHandlePosition position,
                                          MarkerHandlePositionCommands changeCommands)
{
    emit handlePositionChanged(axisDirection, position, changeCommands);
}

void CrossMarker::onItemsSelfUpdated()
{
    notifyItemsUpdated();
}

void CrossMarker::onVAxisMarkerUpdated()
{
    // sender() is null when this is called directly instead of by a signal, and then nothing is
    // placed.
    if (auto *marker = qobject_cast<Marker *>(sender()))
        placeHandle(Direction::Vertical, marker->displayState());
}

void CrossMarker::onHAxisMarkerUpdated()
{
    if (auto *marker = qobject_cast<Marker *>(sender()))
        placeHandle(Direction::Horizontal, marker->displayState());
}

void CrossMarker::onOptionChanged(Types::ProjectNodeID optionId, ProjectNode &node)
{
    bool ok = false;
    // Affects which children are enabled, not where handles go, so no handle is placed directly
    // here.
    if (optionId == Ids::HidePointMarkersWhenPlotHidden)
        enableChildren();
    else if (optionId == Ids::MarkerCollisionX) {
        const int value = node.value().toInt(&ok);
        // A value that doesn't convert to an integer keeps the previous margin and leaves the
        // handle alone.
        if (ok) {
            m_collisionX = value;
            placeHandle(Direction::Vertical, displayState());
        }
    } else if (optionId == Ids::MarkerCollisionY) {
        const int value = node.value().toInt(&ok);
        if (ok) {
            m_collisionY = value;
            placeHandle(Direction::Horizontal, displayState());
        }
    }
}

void CrossMarker::reenableHandles()
{
    // Only ever turns axis markers on. One that is already enabled is skipped, even if its handle
    // has no place in the new state.
    for (AxisMarker *marker : {m_horizontalMarker, m_verticalMarker}) {
        if (!marker || marker->isEnabled())
            continue;
        const Direction direction = marker == m_verticalMarker ? Direction::Vertical
                                                               : Direction::Horizontal;
        // Place 0 counts as no handle, so the marker stays disabled. For example, {3, 0} enables
        // it and {0, 1} doesn't.
        if (chooseHandle(displayState(), direction).first != 0) {
            marker->setEnabled(true);
            marker->updateValidity();
        }
    }
}

void CrossMarker::notifySelectedChanged(bool s)
{
    // The base runs first, so the handles are judged after it has handled the change.
    Marker::notifySelectedChanged(s);
    reenableHandles();
}

void CrossMarker::notifyFocusedChanged(bool f)
{
    Marker::notifyFocusedChanged(f);
    reenableHandles();
}

void CrossMarker::notifyItemsUpdated()
{
    Marker::notifyItemsUpdated();
    reenableHandles();
}

} // namespace Zv::Plot

#include "moc_crossmarker.cpp"
