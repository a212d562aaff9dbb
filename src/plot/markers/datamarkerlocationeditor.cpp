/*
 * Connects a location editor for a data axis with a set of plottable markers. The marker work is
 * delegated to m_impl: an edited location goes down to it as a plain number, and its markerChanged
 * signal brings a marker's x back up into the editor.
 */
#include "plot/markers/datamarkerlocationeditor.h"

#include "plot/markers/markerlocationeditorimpl.h"
#include "plot/markers/plottablemarker.h"

namespace Zv::Plot {

DataMarkerLocationEditor::DataMarkerLocationEditor(Axis &axis,
                                                 const std::set<PlottableMarker *> &markers,
                                                 QWidget *parent)
    : DataAxisLocationEditor(axis, FreeLocation, parent)
    , m_impl(std::make_unique<MarkerLocationEditorImpl>(markers))
{
    connect(m_impl.get(), &MarkerLocationEditorImpl::markerChanged, this,
            &DataMarkerLocationEditor::onMarkerChanged);
}

// Defaulted here, where MarkerLocationEditorImpl is a complete type, as deleting m_impl requires.
DataMarkerLocationEditor::~DataMarkerLocationEditor() = default;

int DataMarkerLocationEditor::markersPositionType() const
{
    return m_impl->markersPositionType();
}

bool DataMarkerLocationEditor::keepPosition() const
{
    return m_impl->keepPosition();
}

void DataMarkerLocationEditor::setKeepPosition(bool keep)
{
    m_impl->setKeepPosition(keep);
}

void DataMarkerLocationEditor::notifyObjectChanged()
{
    DataAxisLocationEditor::notifyObjectChanged();
}

void DataMarkerLocationEditor::onMarkerChanged(PlottableMarker &marker)
{
    // Only x is taken, since the location lies along one axis. It is set before notifying, so that
    // listeners read the new value.
    setLocation(Types::DoubleValue(marker.position().x, true), TakenFromTarget);
    notifyObjectChanged();
}

void DataMarkerLocationEditor::applyLocation(const Types::DoubleValue &location)
{
    // Only the number is passed on; the valid flag is not read here.
    m_impl->moveMarkers(location.value);
}

bool DataMarkerLocationEditor::differsFromTarget(const Types::DoubleValue &location) const
{
    return m_impl->differsFromMarkers(location.value);
}

} // namespace Zv::Plot

#include "moc_datamarkerlocationeditor.cpp"
