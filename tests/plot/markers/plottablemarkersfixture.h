#pragma once

#include "markerfixture.h"

#include "plot/markers/plottablemarkerparts.h"
#include "plot/plot/markeronplottable.h"
#include "plot/schema/projectnodemarkers.h"

#include <optional>

// A graph with samples at 1 ... 4 s (values 0, 100, 0, 100) shown over 0 ... 5 s and
// -10 ... 110 that carries real markers and a mouse marker, and a curve beside it.
struct PlottableMarkersFixture : MarkerFixture
{
    PlottableMarkersFixture()
    {
        // Replaces the fixture's graph by one made with the marker layer.
        plottable.reset();
        plottable = makeGraph();
    }

    Zv::Plot::PlottableContext markerContext(unsigned group = 0)
    {
        Zv::Plot::PlottableContext c = context(group);
        c.parts = &parts;
        return c;
    }

    std::unique_ptr<Zv::Plot::Graph> makeGraph(unsigned group = 0)
    {
        return std::make_unique<Zv::Plot::Graph>(
                markerContext(group), Zv::Plot::Types::PlottableID(timeId(), data.tag(0)), nullptr,
                time.get(), timeId(), value.get(), data.tag(0), &surface.layers);
    }

    std::unique_ptr<Zv::Plot::Curve> makeCurve()
    {
        return std::make_unique<Zv::Plot::Curve>(
                markerContext(), Zv::Plot::Types::PlottableID(data.tag(1), data.tag(0)), nullptr,
                horizontalData.get(), data.tag(1), value.get(), data.tag(0), &surface.layers);
    }

    // Adds marker `number` at (x, y) of the type; null when it failed.
    Zv::Plot::MarkerOnPlottable *
    add(Zv::Plot::Types::MarkerID number, double x, double y,
        Zv::Plot::Types::MarkerPositionType type = Zv::Plot::Types::MarkerPositionType::OnData)
    {
        Zv::Plot::Plottable::MarkerPosition position;
        position.position = Zv::Plot::Types::PointF(x, y, true);
        position.type = type;
        position.valid = true;
        Zv::Plot::UniqueMarkerID created;
        if (!plottable->addMarker(number, position, Zv::Plot::Types::MarkerGroupType::Line,
                                  created))
            return nullptr;
        return plottable->findMarker(number);
    }

    Zv::Plot::UniqueMarkerID uid(Zv::Plot::Types::MarkerID number) const
    {
        return plottable->uniqueMarkerId(number);
    }

    Zv::Plot::ProjectNodeMarkers *markersNode()
    {
        Zv::Plot::ProjectNode *plot = plottable->plotNode();
        return plot ? qobject_cast<Zv::Plot::ProjectNodeMarkers *>(
                              plot->findNode(Zv::Plot::Types::NodeIds::PlotMarkers, false))
                    : nullptr;
    }

    // The marker element of the number; null when there is none.
    Zv::Plot::ProjectNode *markerNode(Zv::Plot::Types::MarkerID number)
    {
        Zv::Plot::ProjectNodeMarkers *markers = markersNode();
        return markers ? markers->elementByUid(QString::number(number)) : nullptr;
    }

    // Mouse pixel of the data point, with modifiers.
    Zv::Plot::MousePos mouseAtPoint(double x, double y, int modifiers = 0) const
    {
        return mouseAt(pointPixel(x, y), modifiers);
    }

    Zv::Plot::PlottableMarkerParts parts;
};
