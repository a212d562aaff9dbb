#pragma once

// The dataset and plot groups the marker model and marker table tests share: tags A and B at
// 1 ... 10 s, A rising and B falling, plotted on a new time axis and a new value axis.

#include "../plot/plotfixture.h"

#include "plot/axes/axis.h"
#include "plot/plot/plot.h"
#include "plot/plot/plottable.h"
#include "plot/plot/plottablegroup.h"

#include <QTest>

#include <vector>

namespace MarkerPlotFixture {

inline std::vector<quint64> times()
{
    std::vector<quint64> t;
    for (quint64 s = 1; s <= 10; ++s)
        t.push_back(s * 1000);
    return t;
}

inline std::vector<float> values(int tag)
{
    std::vector<float> v;
    for (int i = 0; i < 10; ++i)
        v.push_back(tag == 0 ? float(10 * i) : float(100 - 10 * i));
    return v;
}

// A group of a new time axis and a new value axis with both tags, once its two plots are fed;
// none when the plot refuses a step.
inline std::vector<Zv::Plot::Plottable *> addGroup(Zv::Plot::Plot &plot, TwoTagDataSet &data)
{
    using namespace Zv::Plot;
    using Direction = Types::AxisDirection;
    const Plot::AxisResult h = plot.addAxis(plot.nextFreeAxisID(Direction::Horizontal),
                                            SourceType::time(), Direction::Horizontal);
    const Plot::AxisResult v = plot.addAxis(plot.nextFreeAxisID(Direction::Vertical),
                                            SourceType::tagValues(), Direction::Vertical);
    Axis *horizontal = plot.findAxis(h.second, Direction::Horizontal);
    Axis *vertical = plot.findAxis(v.second, Direction::Vertical);
    if (!h.first || !v.first || !horizontal || !vertical)
        return {};
    horizontal->addSource(data.time());
    vertical->addSource(data.tag(0));
    vertical->addSource(data.tag(1));
    PlottableGroup *group = plot.createPlottableGroup(horizontal, vertical).second;
    if (!group)
        return {};
    const bool fed = QTest::qWaitFor(
            [group] {
                for (const auto &entry : group->plottables())
                    if (!entry.second->isAttached() || entry.second->feed().pending() != 0)
                        return false;
                return true;
            },
            5000);
    std::vector<Plottable *> plots;
    for (const auto &entry : group->plottables())
        plots.push_back(entry.second.get());
    return fed ? plots : std::vector<Plottable *>{};
}

} // namespace MarkerPlotFixture
