/*
 * Owns the two navigation managers of a plot and passes the plot's notices on to them. The plot
 * calls createManagers once its surface exists and later deletes the managers through the two
 * delete methods. The forwarding methods check their pointer, so a notice without a manager does
 * nothing.
 */
#include "plot/plot/navigationplotparts.h"

#include "plot/plot/combinedaxisrange.h"
#include "plot/plot/combinedaxisrangemanager.h"
#include "plot/plot/fpsplot.h"
#include "plot/plot/interactionmanager.h"
#include "plot/plot/plot.h"
#include "plot/schema/config.h"

namespace Zv::Plot {

NavigationPlotParts::NavigationPlotParts() = default;

NavigationPlotParts::~NavigationPlotParts()
{
    // The plot deletes its parts in its own order; a part left over goes in the same order.
    m_interaction.reset();
    m_rangeManager.reset();
}

void NavigationPlotParts::createManagers(Plot &plot)
{
    Config *config = plot.configuration();
    // The configuration may be null; the range manager then gets null options. The interaction
    // manager needs a surface by reference, so without one it is not created and interaction()
    // returns null.
    m_rangeManager = std::make_unique<CombinedAxisRangeManager>(
            plot, config ? &config->options() : nullptr);
    if (FPSPlot *surface = plot.surface())
        m_interaction = std::make_unique<InteractionManager>(plot, *surface, config);
}

void NavigationPlotParts::deleteMarkerManagers()
{
    m_interaction.reset();
}

void NavigationPlotParts::deleteCombinedAxisRangeManager()
{
    m_rangeManager.reset();
}

QObject *NavigationPlotParts::interactionManager() const
{
    return m_interaction.get();
}

QObject *NavigationPlotParts::combinedAxisRangeManager() const
{
    return m_rangeManager.get();
}

void NavigationPlotParts::setMousePos(const MousePos &pos)
{
    // The position itself is not needed here; its arrival is only the occasion to derive the state
    // again.
    Q_UNUSED(pos)
    updateInteractionState();
}

void NavigationPlotParts::updateInteractionState()
{
    if (m_interaction)
        m_interaction->updateInteractionState();
}

void NavigationPlotParts::onAxesChanged(Types::AxisDirection direction)
{
    if (m_rangeManager)
        m_rangeManager->range(direction).onAxesChanged();
}

void NavigationPlotParts::onAxisRemoved(Types::AxisDirection direction, Types::AxisID axis)
{
    if (m_rangeManager)
        m_rangeManager->range(direction).onAxisRemoved(axis);
}

void NavigationPlotParts::scheduleCombinedRangeUpdate(Types::AxisDirection direction)
{
    if (m_rangeManager)
        m_rangeManager->range(direction).scheduleUpdate();
}

void NavigationPlotParts::updateAxisInteraction()
{
    if (m_rangeManager)
        m_rangeManager->updateAxisInteraction();
}

void NavigationPlotParts::install()
{
    // The factory makes a new object on each call, so no two plots share managers. It replaces a
    // factory installed before.
    Plot::setPartsFactory([](Plot &) -> std::unique_ptr<PlotParts> {
        return std::make_unique<NavigationPlotParts>();
    });
}

} // namespace Zv::Plot
