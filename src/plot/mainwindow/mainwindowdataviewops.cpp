// What the main window does to one open data view named by its identifier, for the project
// applier: a source onto an axis, a marker onto a plot, the selection of a note or delta marker.
// Each goes the way the matching user command goes.

#include "plot/mainwindow/mainwindow.h"

#include "plot/axes/axis.h"
#include "plot/data/source.h"
#include "plot/dataview/dataview.h"
#include "plot/markers/connectedmarker.h"
#include "plot/markers/connectedmarkermanager.h"
#include "plot/markers/markermanager.h"
#include "plot/markers/plottablemarkermanager.h"
#include "plot/plot/plot.h"
#include "plot/types/uniqueplottableid.h"

namespace Zv::Plot {

namespace {

// An identifier that is not in the map and an entry with a null view both give null, so callers
// need only one check.
Plot *plotOfView(const std::map<Types::DataViewID, DataView *> &views, Types::DataViewID id)
{
    const auto entry = views.find(id);
    return entry == views.end() || !entry->second ? nullptr : entry->second->plot();
}

// A missing plot and a marker manager part of another type both end as null here, because
// qobject_cast returns null on a mismatch.
MarkerManager *markerManagerOfView(const std::map<Types::DataViewID, DataView *> &views,
                                   Types::DataViewID id)
{
    Plot *plot = plotOfView(views, id);
    return plot ? qobject_cast<MarkerManager *>(plot->parts().markerManager()) : nullptr;
}

} // namespace

// The outcome is the returned Plot status; the texts for the user are appended to reasons, which
// is not cleared first. A view that is not open returns the same status as a missing axis, so only
// the text tells the two apart.
qint32 MainWindow::assignSourceToAxis(Types::DataViewID view, const Source &source,
                                      Types::AxisDirection direction, Types::AxisID axis,
                                      QStringList &reasons)
{
    Plot *plot = plotOfView(m_dataViews, view);
    if (!plot) {
        reasons << tr("The data view %1 is not open.").arg(view);
        return Plot::SourceAxisMissingOrRefuses;
    }
    if (!source.dataSet) {
        reasons << tr("The source's dataset is not loaded.");
        return Plot::SourceAddFailed;
    }
    Plot::ErrorList errors;
    // Starting from failure means that a call which leaves the status untouched is reported by the
    // default branch below and not taken as done.
    qint32 status = Plot::SourceAddFailed;
    plot->addOrRemoveSources(status, SourceIDSet{UniqueSourceID(source.dataSet, source.tagIdx)},
                             AxisSelection{{direction, AxisIDSet{axis}}}, true, errors);
    // The plot's own errors go in before the general sentence and whatever the status is. One
    // failure can therefore give several reasons, and a caller must judge success by the status,
    // not by an empty list.
    for (const QString &error : errors)
        reasons << error;
    switch (status) {
    case Plot::SourceDone:
        break;
    case Plot::SourceAlreadyOnAxis:
        reasons << tr("The source is on the axis already.");
        break;
    case Plot::SourceAxisMissingOrRefuses:
        reasons << tr("The axis %1 does not exist or does not take the source.")
                           .arg(axis.value());
        break;
    default:
        reasons << tr("The source could not be added to the axis.");
        break;
    }
    return status;
}

// False comes back either when the view has no marker manager to offer or when createMarkers
// itself reports it.
bool MainWindow::createMarkerOnPlottable(Types::DataViewID view,
                                         const UniquePlottableID &plottable,
                                         Types::MarkerGroupType type, const Types::PointF &position,
                                         Types::MarkerID number,
                                         Types::MarkerPositionType positionType)
{
    MarkerManager *markers = markerManagerOfView(m_dataViews, view);
    if (!markers)
        return false;
    // The caller's point is const, so a copy is marked valid: a position handed in with valid
    // unset is still used as the given point.
    Types::PointF place = position;
    place.valid = true;
    return markers->plottableMarkers().createMarkers(
            PlottableSelection{{plottable.group, {plottable.plottable}}}, type,
            PlottableMarkerManager::GivenPoint, place, number, positionType);
}

// True means that the marker was found, also when it already had the wanted selection state.
bool MainWindow::setConnectedMarkerSelected(Types::DataViewID view,
                                            Types::ConnectedMarkerID marker, bool selected)
{
    MarkerManager *markers = markerManagerOfView(m_dataViews, view);
    ConnectedMarker *found = markers ? markers->connectedMarkers().connectedMarker(marker) : nullptr;
    if (!found)
        return false;
    found->setSelected(selected);
    return true;
}

} // namespace Zv::Plot
