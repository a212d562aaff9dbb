/*
 * Builds a whole plot whose plottables carry real markers, fills it with known samples and gives
 * tests short ways to place a marker and read it back. The constructor installs a parts factory
 * just for the time it takes to make the plot. addGroup then creates an axis pair, attaches
 * sources of the dataset and waits until the samples have been taken in. After that, mark turns a
 * key into a marker identifier, which markerX looks up again through the plot. The project and the
 * dataset back everything in the plot, so they have to outlive it.
 */
#pragma once

#include "../plot/plotfixture.h"

#include "plot/axes/axis.h"
#include "plot/markers/marker.h"
#include "plot/markers/plottablemarkerparts.h"
#include "plot/plot/distinctcolorset.h"
#include "plot/plot/distinctscattershapeset.h"
#include "plot/plot/markeronplottable.h"
#include "plot/plot/plot.h"
#include "plot/plot/plottable.h"
#include "plot/plot/plottablegroup.h"
#include "plot/types/plotparts.h"

#include <QTest>

#include <memory>

// Plot parts that give every plottable real markers and a mouse marker.
class MarkerPlotParts : public Zv::Plot::PlotParts
{
public:
    Zv::Plot::PlottableParts *plottableParts() const override { return &markers; }

    // Mutable because plottableParts() is const but hands out a non-const pointer to it; that
    // pointer is good for as long as this object lives.
    mutable Zv::Plot::PlottableMarkerParts markers;
};

// A plot of data view "0" whose plottables carry markers, over one dataset with samples at
// 1 ... 10 s: tag A rises 0, 10, ..., 90 and tag B falls 100, 90, ..., 10.
struct MarkerPlotFixture
{
    MarkerPlotFixture()
        : data(1, times(), rising(), falling())
    {
        using namespace Zv::Plot;
        registerMarkerMetaTypes();
        PlotContext context;
        context.dataView = DataViewNodeRef(0, &project.config);
        context.colors = std::make_shared<DistinctColorSet>();
        context.shapes = std::make_shared<DistinctScatterShapeSet>();
        // The factory is static and so shared by all plots; it must be in place before the Plot
        // constructor runs.
        Plot::setPartsFactory([](Plot &) { return std::make_unique<MarkerPlotParts>(); });
        plot = std::make_unique<Plot>(context);
        // Taken away at once, so that plots made later in the same process do not get marker parts
        // by accident.
        Plot::setPartsFactory({});
        plot->resize(900, 600);
    }

    static std::vector<quint64> times()
    {
        std::vector<quint64> t;
        // In milliseconds: s = 1 gives 1000 and s = 10 gives 10000, ten times for the ten values
        // of each tag.
        for (quint64 s = 1; s <= 10; ++s)
            t.push_back(s * 1000);
        return t;
    }
    static std::vector<float> rising()
    {
        std::vector<float> v;
        for (int i = 0; i < 10; ++i)
            v.push_back(float(10 * i));
        return v;
    }
    static std::vector<float> falling()
    {
        std::vector<float> v;
        for (int i = 0; i < 10; ++i)
            v.push_back(float(100 - 10 * i));
        return v;
    }

    // A group of a new time axis and a new value axis with the given tags, its plottables fed.
    Zv::Plot::PlottableGroup *addGroup(const std::vector<quint32> &tags)
    {
        using namespace Zv::Plot;
        using Direction = Types::AxisDirection;
        const Plot::AxisResult h =
                plot->addAxis(plot->nextFreeAxisID(Direction::Horizontal),
                              SourceType::time(), Direction::Horizontal);
        const Plot::AxisResult v = plot->addAxis(plot->nextFreeAxisID(Direction::Vertical),
                                                 SourceType::tagValues(), Direction::Vertical);
        if (!h.first || !v.first)
            return nullptr;
        Axis *horizontal = plot->findAxis(h.second, Direction::Horizontal);
        Axis *vertical = plot->findAxis(v.second, Direction::Vertical);
        horizontal->addSource(data.time());
        for (const quint32 tag : tags)
            vertical->addSource(data.tag(tag));
        PlottableGroup *group = plot->createPlottableGroup(horizontal, vertical).second;
        // One plottable per tag is expected, so a group with fewer or more counts as a failure
        // here.
        if (!group || group->plottables().size() != tags.size())
            return nullptr;
        // Samples arrive through the event loop, so it is kept running for up to 5 s; a timeout
        // gives null instead of a half-filled group.
        const bool fed = QTest::qWaitFor(
                [group] {
                    for (const auto &entry : group->plottables())
                        if (!entry.second->isAttached() || entry.second->feed().pending() != 0)
                            return false;
                    return true;
                },
                5000);
        return fed ? group : nullptr;
    }

    Zv::Plot::Plottable *plottableOf(Zv::Plot::PlottableGroup &group, quint32 tag)
    {
        return group.findPlottable(Zv::Plot::Types::PlottableID(data.time(), data.tag(tag)));
    }

    // Marker `number` at key x on the plottable (on its line); its identifier, or a marker
    // identifier with an empty plottable when it failed.
    Zv::Plot::UniqueMarkerID mark(Zv::Plot::Plottable &plottable, Zv::Plot::Types::MarkerID number,
                                  double x)
    {
        using namespace Zv::Plot;
        // The y value is passed as not valid, which leaves the key alone to decide the position.
        const Plottable::MarkerPosition position = plottable.resolveMarkerPosition(
                Types::DoubleValue(x, true), Types::DoubleValue(0, false));
        UniqueMarkerID created;
        if (!plottable.addMarker(number, position, Types::MarkerGroupType::Line, created))
            return UniqueMarkerID{};
        return created;
    }

    double markerX(const Zv::Plot::UniqueMarkerID &id) const
    {
        const Zv::Plot::MarkerOnPlottable *marker = plot->findMarker(id);
        // NaN differs from all numbers, so a missing marker cannot be mistaken for one at key 0.
        return marker ? marker->position().x : qQNaN();
    }

    // Members are destroyed in reverse order: the plot goes first, then the dataset and the
    // project configuration its context points to.
    ProjectFixture project;
    TwoTagDataSet data;
    std::unique_ptr<Zv::Plot::Plot> plot;
};
