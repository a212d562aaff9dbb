#pragma once

#include "../axes/axisfixture.h"

#include "plot/plot/curve.h"
#include "plot/plot/graph.h"
#include "plot/plot/plottablecontext.h"
#include "plot/project/projectnodedynamicgroupelement.h"
#include "plot/schema/projectnodedataviews.h"
#include "plot/types/nodeids.h"

#include <qcustomplot.h>

#include <memory>
#include <vector>

// A surface with a time axis, a data axis and a second data axis (for curves), a dataset on
// them and a data view in the project, ready to build graphs and curves of group 0.
struct PlottableFixture
{
    explicit PlottableFixture(const std::vector<quint64> &times, const std::vector<float> &a,
                              const std::vector<float> &b = {})
        : data(times, a, b)
    {
        time = surface.timeAxis(1);
        horizontalData = surface.dataAxis(2, Zv::Plot::Types::AxisDirection::Horizontal);
        value = surface.dataAxis(1);
        time->addSource(timeId());
        value->addSource(data.tag(0));
        horizontalData->addSource(data.tag(1));
        auto *views = dynamic_cast<Zv::Plot::ProjectNodeDataViews *>(
                surface.config.project().rootNode()->findNode(Zv::Plot::Types::NodeIds::DataViews,
                                                              true));
        if (views)
            dataView = views->addChild(std::unique_ptr<Zv::Plot::ProjectNode>(
                    views->createElement(Zv::Plot::Types::ProjectNodeApplyState::ApplyNotRequired)
                            .release()));
    }

    Zv::Plot::UniqueSourceID timeId() { return data.tag(Zv::Plot::Types::timestampsTagIndex); }

    Zv::Plot::PlottableContext context(unsigned group = 0, bool withDataView = true)
    {
        return Zv::Plot::PlottableContext{&surface.config, withDataView ? dataView : nullptr,
                                          Zv::Plot::Types::PlottableGroupID(group)};
    }

    // The graph of tag 0 over the time stamps.
    std::unique_ptr<Zv::Plot::Graph> graph(unsigned group = 0, bool withDataView = true)
    {
        return std::make_unique<Zv::Plot::Graph>(
                context(group, withDataView), Zv::Plot::Types::PlottableID(timeId(), data.tag(0)),
                nullptr, time.get(), timeId(), value.get(), data.tag(0), &surface.layers);
    }

    // The curve of tag 0 over tag 1.
    std::unique_ptr<Zv::Plot::Curve> curve(unsigned group = 0)
    {
        return std::make_unique<Zv::Plot::Curve>(
                context(group), Zv::Plot::Types::PlottableID(data.tag(1), data.tag(0)), nullptr,
                horizontalData.get(), data.tag(1), value.get(), data.tag(0), &surface.layers);
    }

    // Lays the surface out and shows the ranges given on the time (or horizontal data) and
    // value axes.
    void show(Zv::Plot::Axis &horizontal, const Zv::Plot::Range &h, const Zv::Plot::Range &v)
    {
        horizontal.setVisibleRange(h);
        value->setVisibleRange(v);
        surface.plot.replotNow();
    }

    QPoint pixel(const Zv::Plot::Axis &horizontal, double key, double y) const
    {
        return QPoint(int(horizontal.impl()->coordToPixel(key)),
                      int(value->impl()->coordToPixel(y)));
    }

    AxisSurface surface;
    AxisDataSet data;
    std::unique_ptr<Zv::Plot::TimeAxis> time;
    std::unique_ptr<Zv::Plot::DataAxis> horizontalData;
    std::unique_ptr<Zv::Plot::DataAxis> value;
    Zv::Plot::ProjectNode *dataView = nullptr;
};
