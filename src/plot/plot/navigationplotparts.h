#pragma once

#include "plot/types/plotparts.h"

#include <memory>

namespace Zv::Plot {

class CombinedAxisRangeManager;
class InteractionManager;

// The parts every plot of the program has for moving through its data: the combined axis
// ranges of both directions (with the locked axes and the rule of which axes the mouse may
// drag and zoom) and the interaction manager that picks what a drag does and the cursor. It
// forwards the plot's axis changes, selection changes and mouse positions to them. The parts
// of the marker and statistics layers derive from it and add their managers and models.
//
// Without a marker manager, every mouse position re-derives the interaction state; a derived
// class with markers lets its marker manager handle the position first. GUI thread only.
class NavigationPlotParts : public PlotParts
{
public:
    NavigationPlotParts();
    ~NavigationPlotParts() override;

    void createManagers(Plot &plot) override;
    void deleteMarkerManagers() override;
    void deleteCombinedAxisRangeManager() override;

    QObject *interactionManager() const override;
    QObject *combinedAxisRangeManager() const override;
    CombinedAxisRangeManager *rangeManager() const { return m_rangeManager.get(); }
    InteractionManager *interaction() const { return m_interaction.get(); }

    void setMousePos(const MousePos &pos) override;
    void updateInteractionState() override;
    void onAxesChanged(Types::AxisDirection direction) override;
    void onAxisRemoved(Types::AxisDirection direction, Types::AxisID axis) override;
    void scheduleCombinedRangeUpdate(Types::AxisDirection direction) override;
    void updateAxisInteraction() override;

    // Makes every plot created afterwards get these parts; called by the GUI program's start-up.
    static void install();

private:
    std::unique_ptr<CombinedAxisRangeManager> m_rangeManager;
    std::unique_ptr<InteractionManager> m_interaction;
};

} // namespace Zv::Plot
