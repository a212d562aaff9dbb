#pragma once

#include "plotfixture.h"
#include "plot/axes/axis.h"
#include "plot/plot/combinedaxisrange.h"
#include "plot/plot/combinedaxisrangemanager.h"
#include "plot/plot/distinctcolorset.h"
#include "plot/plot/distinctscattershapeset.h"
#include "plot/plot/plot.h"
#include "plot/types/plotparts.h"

#include <memory>

// Parts that give a plot its combined-axis-range manager and forward the plot's axis changes
// to it, as the program's parts do.
class NavigationParts : public Zv::Plot::PlotParts
{
public:
    explicit NavigationParts(Zv::Plot::ProjectSubModel *settings)
        : m_settings(settings)
    { }

    void createManagers(Zv::Plot::Plot &plot) override
    {
        manager = std::make_unique<Zv::Plot::CombinedAxisRangeManager>(plot, m_settings);
    }
    void deleteCombinedAxisRangeManager() override { manager.reset(); }
    QObject *combinedAxisRangeManager() const override { return manager.get(); }
    void onAxesChanged(Zv::Plot::Types::AxisDirection direction) override
    {
        if (manager)
            manager->range(direction).onAxesChanged();
    }
    void onAxisRemoved(Zv::Plot::Types::AxisDirection direction,
                       Zv::Plot::Types::AxisID axis) override
    {
        if (manager)
            manager->range(direction).onAxisRemoved(axis);
    }
    void scheduleCombinedRangeUpdate(Zv::Plot::Types::AxisDirection direction) override
    {
        if (manager)
            manager->range(direction).scheduleUpdate();
    }
    void updateAxisInteraction() override
    {
        if (manager)
            manager->updateAxisInteraction();
    }

    std::unique_ptr<Zv::Plot::CombinedAxisRangeManager> manager;

private:
    Zv::Plot::ProjectSubModel *m_settings;
};

// A plot of data view "0" with its combined-axis-range manager.
struct NavigationPlotFixture
{
    NavigationPlotFixture()
    {
        using namespace Zv::Plot;
        PlotContext context;
        context.dataView = DataViewNodeRef(0, &project.config);
        context.colors = std::make_shared<DistinctColorSet>();
        context.shapes = std::make_shared<DistinctScatterShapeSet>();
        Plot::setPartsFactory([this](Plot &) {
            auto made = std::make_unique<NavigationParts>(&project.config.options());
            parts = made.get();
            return made;
        });
        plot = std::make_unique<Plot>(context);
        Plot::setPartsFactory({});
        plot->resize(900, 600);
    }

    Zv::Plot::CombinedAxisRangeManager &manager() { return *parts->manager; }

    // An axis showing the values of one tag of a dataset.
    Zv::Plot::Axis *addAxis(unsigned id, Zv::Plot::Types::AxisDirection direction,
                            const Zv::Plot::UniqueSourceID &source)
    {
        using namespace Zv::Plot;
        const Plot::AxisResult added =
                plot->addAxis(Types::AxisID(id), SourceType::tagValues(), direction);
        if (!added.first)
            return nullptr;
        qint32 status = -1;
        Plot::ErrorList errors;
        AxisSelection axes;
        axes[direction].insert(added.second);
        plot->addOrRemoveSources(status, {source}, axes, true, errors);
        return plot->findAxis(added.second, direction);
    }

    ProjectFixture project;
    NavigationParts *parts = nullptr;
    std::unique_ptr<Zv::Plot::Plot> plot;
};
