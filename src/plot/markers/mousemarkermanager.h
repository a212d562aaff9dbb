#pragma once

#include "plot/types/markerhandleposition.h"
#include "plot/plot/currentmousemarkers.h"
#include "plot/types/axisdirection.h"
#include "plot/types/id1.h"
#include "plot/types/plottableid.h"

#include <QObject>

namespace Zv::Plot {

class Plot;

// Collects the mouse-marker positions of all plottables of a plot into one map, and keeps the
// handles of all mouse markers together when one of them moves its handle out of the way.
// GUI thread only.
class MouseMarkerManager : public QObject
{
    Q_OBJECT

public:
    explicit MouseMarkerManager(Plot &plot, QObject *parent = nullptr);

    const Types::CurrentMouseMarkers &mouseMarkers() const { return m_mouseMarkers; }

signals:
    void mouseMarkerChanged(Zv::Plot::Types::CurrentMouseMarkers markers);

public slots:
    void processMouseMarkerChanged(Zv::Plot::Types::PlottableGroupID groupID,
                                   Zv::Plot::Types::PlottableID plottableID,
                                   Zv::Plot::MouseMarkerPosition pos);
    void processMouseMarkerHandlePositionChanged(
            Zv::Plot::Types::AxisDirection axisDirection, Zv::Plot::MarkerHandlePosition position,
            Zv::Plot::MarkerHandlePositionCommands changeCommands,
            Zv::Plot::UniquePlottableID plottableId);

private:
    Plot &m_plot;
    Types::CurrentMouseMarkers m_mouseMarkers;
};

} // namespace Zv::Plot
