/*
 * Gives a marker on a plottable its texts, handle places, visibility and drag rules on top of
 * CrossMarker. Signals of the Marker base, which do not say which marker sent them, arrive in the
 * on... slots and go out again with the marker's number or the marker itself. Dragging moves
 * nothing here: dragTo sends a request, and the position changes when moveTo is called. Handle
 * places come from the project settings by display state, with built-in fallbacks, and are applied
 * again when one of those settings changes.
 */
#include "plot/markers/plottablemarker.h"

#include "plot/axes/axissource.h"
#include "plot/markers/axismarker.h"
#include "plot/markers/handlesettings.h"
#include "plot/plot/plottable.h"
#include "plot/types/nodeids.h"

namespace Zv::Plot {

namespace Ids = Types::NodeIds;
using Direction = Types::AxisDirection;

namespace {

// The configurations of the two axes differ in the fourth flag alone.
const AxisMarkerConfig plottableHorizontalConfig{true, true, true, true, false, true};
const AxisMarkerConfig plottableVerticalConfig{true, true, true, false, false, true};

struct HandleSetting
{
    // The setting that holds the place as a keyword, which handlePlaceFromKeyword turns into a
    // number.
    Types::ProjectNodeID id;
    int fallback;
};

// Per display state: default and alternative place of each axis, with the place used when the
// setting cannot be read.
const HandleSetting horizontalDefaults[4] = {{Ids::MarkerHandleDefaultPos, 3},
                                             {Ids::MarkerHandleDefaultPosFocused, 3},
                                             {Ids::MarkerHandleDefaultPosSelected, 3},
                                             {Ids::MarkerHandleDefaultPosFocusSelected, 3}};
const HandleSetting horizontalAlternatives[4] = {{Ids::MarkerHandleAltPos, 1},
                                                 {Ids::MarkerHandleAltPosFocused, 1},
                                                 {Ids::MarkerHandleAltPosSelected, 1},
                                                 {Ids::MarkerHandlePosFocusSelected, 1}};
// Here the fallback depends on the state: 0, 3, 1, 1 for states 0 to 3, against 0, 1, 3, 3 in the
// alternatives below. A focused marker (state 1) thus falls back to place 3 with 1 as its
// alternative, a selected one (state 2) to 1 with 3.
const HandleSetting verticalDefaults[4] = {{Ids::MarkerValueDefaultPos, 0},
                                           {Ids::MarkerValueDefaultPosFocused, 3},
                                           {Ids::MarkerValueDefaultPosSelected, 1},
                                           {Ids::MarkerValueDefaultPosFocusSelected, 1}};
const HandleSetting verticalAlternatives[4] = {{Ids::MarkerValueAltPos, 0},
                                               {Ids::MarkerValueAltPosFocused, 1},
                                               {Ids::MarkerValueAltPosSelected, 3},
                                               {Ids::MarkerValueAltPosFocusSelected, 3}};

} // namespace

// The base is built from both dereferenced axes, so neither may be null. Visibility is read once
// here, because the signal connected below reports later changes.
PlottableMarker::PlottableMarker(ProjectSubModel *settings, PlotLayers &layers,
                                 Types::MarkerID markerId, Plottable &plottable)
    : CrossMarker(settings, layers, *plottable.horizontalAxis(), *plottable.verticalAxis(),
                  plottableHorizontalConfig, plottableVerticalConfig)
    , m_markerId(markerId)
    , m_plottable(plottable)
    , m_plottableVisible(plottable.isVisible())
    , m_horizontalSource(plottable.horizontalSource())
    , m_verticalSource(plottable.verticalSource())
{
    // This class declares signals named interactionChanged and posChanged too, which hide the
    // inherited ones. The Marker:: qualifier together with qOverload picks the base signal with a
    // single argument.
    connect(this, qOverload<MarkerInteraction>(&Marker::interactionChanged), this,
            &PlottableMarker::onInteractionChanged);
    connect(this, qOverload<Types::PointF>(&Marker::posChanged), this,
            &PlottableMarker::onPosChanged);
    connect(&plottable, &Plottable::visibilityChanged, this,
            &PlottableMarker::onPlottableVisibilityChanged);
}

Plottable *PlottableMarker::plottable() const
{
    return &m_plottable;
}

int PlottableMarker::defaultHandlePlace(int state, Direction direction) const
{
    // The state indexes a table of four entries, so anything outside 0 to 3 gets a fixed place
    // before the lookup.
    if (state < 0 || state > 3)
        return 3;
    const HandleSetting &s = direction == Direction::Horizontal ? horizontalDefaults[state]
                                                                : verticalDefaults[state];
    QString keyword;
    if (!readSetting(s.id, keyword))
        return s.fallback;
    // The fallback goes along here as well, for a setting that was read but whose keyword gives no
    // place.
    return handlePlaceFromKeyword(keyword, direction, s.fallback);
}

int PlottableMarker::alternativeHandlePlace(int state, Direction direction) const
{
    if (state < 0 || state > 3)
        return 1;
    const HandleSetting &s = direction == Direction::Horizontal ? horizontalAlternatives[state]
                                                                : verticalAlternatives[state];
    QString keyword;
    if (!readSetting(s.id, keyword))
        return s.fallback;
    return handlePlaceFromKeyword(keyword, direction, s.fallback);
}

// A hidden plottable hides the marker parts just when the setting can be read and is true; an
// unreadable setting leaves them shown.
bool PlottableMarker::shownForPlottable() const
{
    bool hide = false;
    return m_plottableVisible || !(readSetting(Ids::HidePointMarkersWhenPlotHidden, hide) && hide);
}

// The answer depends on the display state as well, so a change of focus or selection can switch
// the y label on or off when the handle is off in one state.
bool PlottableMarker::verticalMarkerEnabled() const
{
    return isEnabled() && !verticalMarker()->isHandleOff(displayState()) && shownForPlottable();
}

bool PlottableMarker::pointMarkerEnabled() const
{
    return isEnabled() && shownForPlottable();
}

QString PlottableMarker::handleText() const
{
    return QStringLiteral("M%1").arg(m_markerId);
}

void PlottableMarker::layoutItems(MarkerUpdateContext ctx, MarkerRedrawRequest &redraw)
{
    Q_UNUSED(ctx)
    Q_UNUSED(redraw)
    setHText(handleText());
    // The source pointer turns null when the source is destroyed; the y text is then not renewed.
    // The text has two lines, the source's name above the value at the marker's y.
    if (verticalMarker() && m_verticalSource)
        setVText(QStringLiteral("%1\n%2").arg(
                m_verticalSource->displayName(),
                m_verticalSource->valueText(position().y, AxisValueTextOptions())));
}

bool PlottableMarker::shouldBeFocused() const
{
    return interaction().isHit();
}

// Sends the base signal, which the constructor connected to onInteractionChanged, so listeners get
// it with the marker's number. The report goes out before the focus follows the hit.
void PlottableMarker::onHitChanged(bool hit)
{
    Q_UNUSED(hit)
    emit Marker::interactionChanged(interaction());
    updateFocus();
}

void PlottableMarker::notifySelectedChanged(bool s)
{
    CrossMarker::notifySelectedChanged(s);
    emit selectedChanged(m_markerId, s);
}

void PlottableMarker::notifyFocusedChanged(bool f)
{
    CrossMarker::notifyFocusedChanged(f);
    setHText(handleText());
}

// A point marker can be dragged from wherever it was pressed. A line marker needs the mouse on its
// x part, so a press on its y label starts no drag.
bool PlottableMarker::startDrag(const Types::Point &pressPoint)
{
    Q_UNUSED(pressPoint)
    if (m_groupType == Types::MarkerGroupType::Point)
        return true;
    return horizontalMarker()->interaction().isHit();
}

void PlottableMarker::dragTo(const Types::Point &pressPoint, const MousePos &pos)
{
    emit dragRequest(*this, pressPoint, pos);
}

void PlottableMarker::onInteractionChanged(MarkerInteraction interaction)
{
    emit interactionChanged(m_markerId, interaction);
}

void PlottableMarker::onPosChanged(Types::PointF position)
{
    emit posChanged(*this, position);
}

void PlottableMarker::onPlottableVisibilityChanged(Plottable &plottable, bool visible)
{
    Q_UNUSED(plottable)
    if (visible == m_plottableVisible)
        return;
    // Stored before enableChildren, because verticalMarkerEnabled and pointMarkerEnabled read this
    // flag through shownForPlottable.
    m_plottableVisible = visible;
    enableChildren();
}

void PlottableMarker::onHandlePositionChanged(Direction axisDirection,
                                              MarkerHandlePosition position,
                                              MarkerHandlePositionCommands changeCommands)
{
    emit handlePositionChanged(axisDirection, position, changeCommands, *this);
}

// Returns false when the marker has no part on that axis, otherwise what the axis marker answers.
bool PlottableMarker::setAxisMarkerHandle(Direction direction, const MarkerHandlePosition &position,
                                          MarkerHandlePositionCommands commands)
{
    AxisMarker *axis = direction == Direction::Vertical ? verticalMarker() : horizontalMarker();
    return axis && axis->setHandlePosition(position, commands);
}

void PlottableMarker::onOptionChanged(Types::ProjectNodeID optionId, ProjectNode &node)
{
    CrossMarker::onOptionChanged(optionId, node);
    // The comparison relies on the ids of each axis lying in one unbroken range, from its first
    // default place to its last alternative place. An id added outside these bounds would not be
    // noticed here.
    if (optionId >= Ids::MarkerHandleDefaultPos && optionId <= Ids::MarkerHandlePosFocusSelected) {
        applyHandleSettings(Direction::Horizontal);
        // A new place can also switch the handle off or on, so the axis part is enabled anew after
        // the places are applied.
        enableHorizontalMarker();
    } else if (optionId >= Ids::MarkerValueDefaultPos
               && optionId <= Ids::MarkerValueAltPosFocusSelected) {
        applyHandleSettings(Direction::Vertical);
        enableVerticalMarker();
    }
}

} // namespace Zv::Plot

#include "moc_plottablemarker.cpp"
