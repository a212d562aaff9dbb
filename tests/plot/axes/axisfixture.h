/*
 * Sets up what the axis tests run on: a sized plot with its configuration, which makes axes on
 * request, and a small dataset in memory whose tags serve as their sources. A test declares the
 * surface first and its axes after it, since an axis is made from the surface's configuration,
 * axis rect and layers. A tag id handed to an axis is built from the address of the dataset inside
 * the fixture, so the fixture must stay in place while the id is in use.
 */
#pragma once

#include "plot/axes/dataaxis.h"
#include "plot/axes/timeaxis.h"
#include "plot/data/defaulttagdatasetimpl.h"
#include "plot/data/tagstoragestatistics.h"
#include "plot/plot/fpsplot.h"
#include "plot/plot/plotlayers.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/project/projectsubmodel.h"
#include "plot/project/xmlfile.h"
#include "plot/schema/config.h"

#include <QTemporaryDir>

#include <memory>
#include <vector>

// A drawing surface of 800 x 600 pixels over the default settings (never saved), laid out so
// that its axis rect has its size.
struct AxisSurface
{
    AxisSurface()
        : file(dir.filePath(QStringLiteral("Curvalo.cfg")))
        , config(file)
        , plot(&config)
        , layers(plot)
    {
        config.project().setSaveDisabled(true);
        plot.setLayers(&layers);
        plot.resize(800, 600);
        // The replot lays out the axis rect for the new size before an axis is made from it.
        plot.replotNow();
    }

    template<typename T>
    bool setOption(Zv::Plot::Types::ProjectNodeID id, const T &value)
    {
        return config.options().rootNode()->setValue(id, value);
    }

    std::unique_ptr<Zv::Plot::DataAxis> dataAxis(unsigned id = 1,
                                                 Zv::Plot::Types::AxisDirection direction
                                                 = Zv::Plot::Types::AxisDirection::Vertical)
    {
        return std::make_unique<Zv::Plot::DataAxis>(config, plot.axisRect(), &layers,
                                                    Zv::Plot::Types::AxisID(id),
                                                    Zv::Plot::SourceType::tagValues(), direction);
    }

    std::unique_ptr<Zv::Plot::TimeAxis> timeAxis(unsigned id = 1,
                                                 Zv::Plot::Types::AxisDirection direction
                                                 = Zv::Plot::Types::AxisDirection::Horizontal)
    {
        return std::make_unique<Zv::Plot::TimeAxis>(config, plot.axisRect(), &layers,
                                                    Zv::Plot::Types::AxisID(id), direction,
                                                    QStringLiteral("HH:mm:ss.zzz\nyyyy-MMM-dd"));
    }

    // The order counts: each member after the first is built from the one above it, and they are
    // destroyed in the opposite order.
    QTemporaryDir dir;
    Zv::Plot::XMLFile file;
    Zv::Plot::Config config;
    Zv::Plot::FPSPlot plot;
    Zv::Plot::PlotLayers layers;
};

// A dataset of three tags: "A" (0) and "B" (1) are declared, tag 2 only has values (so the
// dataset does not offer it for plotting). Each column of values goes to its tag, one row per
// time in milliseconds.
struct AxisDataSet
{
    AxisDataSet(const std::vector<quint64> &times, const std::vector<float> &a,
                const std::vector<float> &b = {}, const std::vector<float> &c = {})
        : dataSet(nullptr, 1, Zv::Plot::Types::TagProduceInfo("/data/run.csv", 1), &statistics)
    {
        using namespace Zv::Plot;
        dataSet.addTagInfo({TagInfo(0, QStringLiteral("A")), TagInfo(1, QStringLiteral("B"))});
        QVector<TagData> rows;
        // A column may be shorter than the times; its tag then has no value at the later ones.
        // Times 1000 and 2000 with a = {1, 5} and b = {2} give the rows (1000, 0, 1), (1000, 1, 2)
        // and (2000, 0, 5).
        for (std::size_t i = 0; i < times.size(); ++i) {
            if (i < a.size())
                rows.append(TagData(times[i], 0, a[i]));
            if (i < b.size())
                rows.append(TagData(times[i], 1, b[i]));
            if (i < c.size())
                rows.append(TagData(times[i], 2, c[i]));
        }
        if (!rows.isEmpty())
            dataSet.addTagData(rows);
    }

    Zv::Plot::UniqueSourceID tag(Zv::Plot::Types::TagIdxType index)
    {
        return Zv::Plot::UniqueSourceID(&dataSet, index);
    }

    // Declared before the dataset, which is given its address on construction.
    Zv::Plot::TagStorageStatistics statistics;
    Zv::Plot::DefaultTagDataSetImpl dataSet;
};
