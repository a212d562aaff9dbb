/*
 * Connects a time axis location editor to plottable markers through MarkerLocationEditorImpl. A
 * marker's change arrives by the markerChanged signal and puts its x into the editor; applying
 * goes the other way and hands the editor's value to the impl to move the markers. The comparison
 * with the target also goes to the impl.
 */
#include "plot/markers/timemarkerlocationeditor.h"

#include "plot/markers/markerlocationeditorimpl.h"
#include "plot/markers/plottablemarker.h"

namespace Zv::Plot {

TimeMarkerLocationEditor::TimeMarkerLocationEditor(Axis &axis,
                                                 const std::set<PlottableMarker *> &markers,
                                                 QWidget *parent)
    : TimeAxisLocationEditor(axis, FreeLocation, parent)
    , m_impl(std::make_unique<MarkerLocationEditorImpl>(markers))
{
    connect(m_impl.get(), &MarkerLocationEditorImpl::markerChanged, this,
            &TimeMarkerLocationEditor::onMarkerChanged);
}

// Defined here because deleting the impl needs its complete type, which the header only declares.
TimeMarkerLocationEditor::~TimeMarkerLocationEditor() = default;

int TimeMarkerLocationEditor::markersPositionType() const
{
    return m_impl->markersPositionType();
}

bool TimeMarkerLocationEditor::keepPosition() const
{
    return m_impl->keepPosition();
}

void TimeMarkerLocationEditor::setKeepPosition(bool keep)
{
    m_impl->setKeepPosition(keep);
}

void TimeMarkerLocationEditor::notifyObjectChanged()
{
    TimeAxisLocationEditor::notifyObjectChanged();
}

void TimeMarkerLocationEditor::onMarkerChanged(PlottableMarker &marker)
{
    // The location is set first, so that the notification finds the new value in place.
    setLocation(Types::DoubleValue(marker.position().x, true), TakenFromTarget);
    notifyObjectChanged();
}

void TimeMarkerLocationEditor::applyLocation(const Types::DoubleValue &location)
{
    m_impl->moveMarkers(location.value);
}

bool TimeMarkerLocationEditor::differsFromTarget(const Types::DoubleValue &location) const
{
    return m_impl->differsFromMarkers(location.value);
}

} // namespace Zv::Plot

#include "moc_timemarkerlocationeditor.cpp"
