#pragma once

#include "plot/plot/navigationplotparts.h"

#include <memory>

namespace Zv::Plot {

class MarkerManager;
class PlottableMarkerParts;
class ProjectSubModel;

// The parts every plot of the program has once markers exist: the navigation parts, plus the
// plot's marker manager (with its plottable-, connected- and mouse-marker managers) and real
// markers and mouse markers on every plottable. The marker manager handles each mouse
// position first and then lets the interaction manager re-derive what the mouse may do; it
// asks the plot for redraws, gives new plottables the existing lines, places the default
// markers M0 and M1 after the set of plots changed, and keeps the notes and delta markers the
// plot adds.
//
// GUI thread only.
class PlotMarkerParts : public NavigationPlotParts
{
public:
    PlotMarkerParts();
    ~PlotMarkerParts() override;

    void createManagers(Plot &plot) override;
    void deleteMarkerManagers() override;

    QObject *markerManager() const override;
    MarkerManager *manager() const { return m_manager.get(); }
    PlottableParts *plottableParts() const override;

    void setMousePos(const MousePos &pos) override;
    void plottablesAdded(Types::PlottableGroupID group, const PlottableIDSet &added) override;
    void updateDefaultMarkersLater() override;
    bool isMarkerUnderMouse() const override;
    bool isMarkerDragged() const override;

    bool isMarkerSelectionGuarded() const override;
    void setMarkerSelectionGuard(bool guarded) override;
    bool addDeltaMarker(MarkerOnPlottable &first, const UniqueMarkerID &firstId,
                        MarkerOnPlottable &second, const UniqueMarkerID &secondId,
                        Types::DeltaMarkerType type,
                        std::optional<Types::ConnectedMarkerID> id) override;
    bool addNoteMarker(MarkerOnPlottable &marker, const UniqueMarkerID &markerId,
                       const QString &text, std::optional<QPointF> labelPosition,
                       std::optional<Types::ConnectedMarkerID> id) override;
    bool editNoteMarkers(const ConnectedMarkerSelection &selection, QWidget *parent) override;

    // Makes every plot created afterwards get these parts; called by the GUI program's start-up.
    static void install();

protected:
    // What every plottable gets instead of its markers alone (the statistics layer adds its
    // items); null keeps the markers alone.
    explicit PlotMarkerParts(std::unique_ptr<PlottableMarkerParts> plottables);

private:
    ProjectSubModel *settings() const;

    Plot *m_plot = nullptr;
    std::unique_ptr<PlottableMarkerParts> m_plottables;
    std::unique_ptr<MarkerManager> m_manager;
};

} // namespace Zv::Plot
