#pragma once

#include "plot/axes/pointf.h"
#include "plot/types/markerpositiontype.h"

#include <QObject>
#include <QPointer>

#include <set>
#include <vector>

namespace Zv::Plot {

class PlottableMarker;

// The marker work of a marker location editor: it watches the first marker (the first of the
// set), tells whether every marker sits at a location, and moves the markers there through
// their plottables.
//
// The markers are not owned. They are held weakly: a marker deleted while the editor lives is
// dropped, and the first remaining one is then the first marker. GUI thread only.
class MarkerLocationEditorImpl : public QObject
{
    Q_OBJECT

public:
    explicit MarkerLocationEditorImpl(const std::set<PlottableMarker *> &markers,
                                      QObject *parent = nullptr);
    ~MarkerLocationEditorImpl() override;

    // The markers that still exist, in set order.
    std::vector<PlottableMarker *> markers() const;
    PlottableMarker *firstMarker() const;
    bool keepPosition() const { return m_keepPosition; }
    void setKeepPosition(bool keep);
    int markersPositionType() const;

    // True when some marker has no valid position or does not sit at x.
    virtual bool differsFromMarkers(double x) const;
    // Every marker to the horizontal coordinate x, keeping its vertical coordinate until its
    // plottable places it.
    virtual void moveMarkers(double x);

signals:
    void markerChanged(Zv::Plot::PlottableMarker &marker);

public slots:
    void onMarkerPosChanged(Zv::Plot::PlottableMarker &marker, Zv::Plot::Types::PointF position);
    void onMarkerPosTypeChanged(Zv::Plot::Types::MarkerPositionType type);

private:
    std::vector<QPointer<PlottableMarker>> m_markers;
    bool m_keepPosition = false;
};

} // namespace Zv::Plot
