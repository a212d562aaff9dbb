/*
 * Keeps a cross marker on one plottable in step with the mouse. setMouseInfo turns the pressed
 * modifiers into a set of flags, picks the point to show and hands it to setPos. canBeValid later
 * tests the same flags against the stored mouse info, so the flags and the mouse info must always
 * belong together. canBeVisible only adds the hiding from pictures on top of that. The label text
 * comes from the axis sources in layoutItems, and the handle places are read from the settings
 * whenever they are asked for.
 */
#include "plot/markers/mousemarker.h"

#include "plot/axes/axissource.h"
#include "plot/markers/axismarker.h"
#include "plot/markers/handlesettings.h"
#include "plot/markers/pointmarker.h"
#include "plot/plot/plottable.h"
#include "plot/types/nodeids.h"

namespace Zv::Plot {

namespace Ids = Types::NodeIds;
using Direction = Types::AxisDirection;

namespace {

const AxisMarkerConfig mouseHorizontalConfig{true, true, true, true, true, true};
const AxisMarkerConfig mouseVerticalConfig{true, true, true, false, false, true};

} // namespace

// Both axes are dereferenced before the base class is built, so neither may be null. The two
// sources may be null; layoutItems checks them before each use.
MouseMarker::MouseMarker(ProjectSubModel *settings, PlotLayers &layers, Plottable &plottable)
    : CrossMarker(settings, layers, *plottable.horizontalAxis(), *plottable.verticalAxis(),
                  mouseHorizontalConfig, mouseVerticalConfig)
    , m_plottable(plottable)
    , m_horizontalSource(plottable.horizontalSource())
    , m_verticalSource(plottable.verticalSource())
{
}

void MouseMarker::enable(bool enabled)
{
    setEnabled(enabled);
    updateValidity();
}

void MouseMarker::setHiddenFromPictures(bool hidden)
{
    if (hidden == m_hiddenFromPictures)
        return;
    m_hiddenFromPictures = hidden;
    // Only the drawing follows: the marker stays valid where it is, so that nothing that
    // follows the mouse marker (tables, commands) sees a change.
    MarkerRedrawRequest redraw;
    updateVisibility(MarkerUpdateContext{}, redraw);
}

// The fallback serves twice: it is the result when the setting cannot be read, and otherwise it is
// passed on to the keyword lookup.
int MouseMarker::placeFromSetting(Types::ProjectNodeID id, Direction direction,
                                  int fallback) const
{
    QString keyword;
    if (!readSetting(id, keyword))
        return fallback;
    return handlePlaceFromKeyword(keyword, direction, fallback);
}

int MouseMarker::defaultHandlePlace(int state, Direction direction) const
{
    Q_UNUSED(state)
    if (direction == Direction::Horizontal)
        return placeFromSetting(Ids::MouseMarkerXDefaultPos, direction, 3);
    if (direction == Direction::Vertical)
        return placeFromSetting(Ids::MouseMarkerYDefaultPos, direction, 3);
    return 3;
}

int MouseMarker::alternativeHandlePlace(int state, Direction direction) const
{
    Q_UNUSED(state)
    if (direction == Direction::Horizontal)
        return placeFromSetting(Ids::MouseMarkerXAltPos, direction, 3);
    if (direction == Direction::Vertical)
        return placeFromSetting(Ids::MouseMarkerYAltPos, direction, 3);
    return 1;
}

void MouseMarker::setMouseInfo(MouseInfo mouseInfo)
{
    m_mouseInfo = mouseInfo;
    const int modifiers = m_mouseInfo.mousePos().modifiers;
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool alt = modifiers & Qt::AltModifier;
    // The three modifiers together are a case of their own, so the Ctrl and Alt rules below
    // exclude it. Ctrl+Shift gives interpolated with no limit on the plottable, Ctrl+Alt gives
    // interpolated on selected plottables only, and Shift alone gives the closest sample with no
    // limit at all.
    m_anywhere = shift && ctrl && alt;
    m_interpolated = ctrl && !(shift && alt);
    const bool plain = !shift && !ctrl && !alt;
    const bool ctrlOnly = ctrl && !shift && !alt;
    // The three limits are nested: nearSampleOnly implies nearCurveOnly, which implies
    // closestOnly. With no modifier all three hold; with Ctrl alone the sample limit falls away,
    // since the point may then lie between samples.
    m_closestOnly = plain || ctrlOnly || m_anywhere;
    m_nearCurveOnly = plain || ctrlOnly;
    m_nearSampleOnly = plain;
    m_selectedOnly = alt && !m_anywhere;

    Types::PointF chosen = m_mouseInfo.closestPoint();
    Types::MarkerPositionType type = Types::MarkerPositionType::OnData;
    if (m_anywhere) {
        chosen = m_mouseInfo.mouseCoordinates();
        type = Types::MarkerPositionType::Anywhere;
    } else if (m_interpolated) {
        chosen = m_mouseInfo.keyValue();
        type = Types::MarkerPositionType::OnInterpolatedData;
    }
    MarkerRedrawRequest redraw;
    // Forced, because the flags can change while the point does not: pressing Shift with the mouse
    // at rest lifts the limits but leaves closestPoint the same. The flags are set before this
    // call because canBeValid reads them.
    setPos(chosen, MarkerUpdateContext{true, 0, true}, redraw);
    setPositionType(type);
}

// Decides from the stored mouse info and flags whether the marker has anything to show. The
// general conditions come first, then the limits the modifiers set; a limit whose flag is off is
// skipped. A drag with the left button makes the marker invalid whatever the modifiers are.
bool MouseMarker::canBeValid() const
{
    if (parentMarker() && !parentMarker()->isValid())
        return false;
    const MousePos &mouse = m_mouseInfo.mousePos();
    if (!position().valid || !mouse.valid || !m_mouseInfo.plottable() || mouse.leftDrag)
        return false;
    if (!m_plottable.isVisible()) {
        // A setting that cannot be read counts as true, so on a hidden plottable the marker is
        // valid only when the setting is readable and false.
        bool disabled = true;
        if (!readSetting(Ids::DisableMouseMarkersWhenPlotHidden, disabled) || disabled)
            return false;
    }
    if (m_selectedOnly && !m_plottable.isSelected())
        return false;
    if (m_closestOnly && !m_mouseInfo.isClosestInPlot())
        return false;
    if (m_nearCurveOnly && !m_mouseInfo.isNearLine())
        return false;
    if (m_nearSampleOnly && !m_mouseInfo.isNearPoint())
        return false;
    return true;
}

bool MouseMarker::canBeVisible() const
{
    return !m_hiddenFromPictures && CrossMarker::canBeVisible();
}

bool MouseMarker::shouldBeFocused() const
{
    // A hit on the horizontal marker is enough by itself. The point and the vertical marker count
    // only on the plottable closest to the mouse.
    const MousePos &mouse = m_mouseInfo.mousePos();
    if (horizontalMarkerHitAt(mouse.x, mouse.y))
        return true;
    return m_mouseInfo.isClosestInPlot()
            && (pointMarkerHitAt(mouse.x, mouse.y) || verticalMarkerHitAt(mouse.x, mouse.y));
}

void MouseMarker::layoutItems(MarkerUpdateContext ctx, MarkerRedrawRequest &redraw)
{
    Q_UNUSED(ctx)
    Q_UNUSED(redraw)
    const AxisValueTextOptions options;
    // The sources are held in QPointers, which turn null when a source is deleted; the text then
    // stays as it was. The two-argument arg() fills both places in one pass, so a display name
    // that itself contains "%2" is kept as it is.
    if (m_horizontalSource)
        setHText(QStringLiteral("%1\n%2").arg(m_horizontalSource->displayName(),
                                              m_horizontalSource->valueText(position().x, options)));
    if (verticalMarker() && m_verticalSource)
        setVText(QStringLiteral("%1\n%2").arg(m_verticalSource->displayName(),
                                              m_verticalSource->valueText(position().y, options)));
}

void MouseMarker::onHandlePositionChanged(Direction axisDirection, MarkerHandlePosition position,
                                          MarkerHandlePositionCommands changeCommands)
{
    emit handlePositionChanged(axisDirection, position, changeCommands, *this);
}

void MouseMarker::onOptionChanged(Types::ProjectNodeID optionId, ProjectNode &node)
{
    // The base class handles the option first. A change to either the default or the alternative
    // place then applies the handle settings of that direction anew, and the plot-hidden option
    // needs a new validity check because canBeValid reads it.
    CrossMarker::onOptionChanged(optionId, node);
    if (optionId == Ids::DisableMouseMarkersWhenPlotHidden)
        updateValidity();
    else if (optionId == Ids::MouseMarkerXDefaultPos || optionId == Ids::MouseMarkerXAltPos) {
        applyHandleSettings(Direction::Horizontal);
        enableHorizontalMarker();
    } else if (optionId == Ids::MouseMarkerYDefaultPos || optionId == Ids::MouseMarkerYAltPos) {
        applyHandleSettings(Direction::Vertical);
        enableVerticalMarker();
    }
}

} // namespace Zv::Plot

#include "moc_mousemarker.cpp"
