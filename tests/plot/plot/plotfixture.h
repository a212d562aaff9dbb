/*
 * Supplies what a plot test needs before there is a plot: a configuration in a temporary directory
 * with one data view, and small datasets with two tags. ProjectFixture creates the data view in
 * its constructor, and addPlotGroupNode later hangs group elements below it. TwoTagDataSet turns
 * parallel vectors into rows and hands out the source identifiers by which plots refer to them.
 */
#pragma once

#include "plot/data/defaulttagdatasetimpl.h"
#include "plot/data/tagstoragestatistics.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/project/projectsubmodel.h"
#include "plot/project/xmlfile.h"
#include "plot/schema/config.h"
#include "plot/schema/projectnodedataview.h"
#include "plot/schema/projectnodedataviews.h"
#include "plot/schema/projectnodeplotgroup.h"
#include "plot/schema/projectnodeplotgroups.h"
#include "plot/types/nodeids.h"
#include "plot/types/uniquesourceid.h"

#include <QTemporaryDir>

#include <vector>

// The default settings (never saved) with one data view in the project, "0".
struct ProjectFixture
{
    ProjectFixture()
        : file(dir.filePath(QStringLiteral("Curvalo.cfg")))
        , config(file)
    {
        using namespace Zv::Plot;
        // Set before the project is touched, so the changes below are not saved.
        config.project().setSaveDisabled(true);
        auto *views = qobject_cast<ProjectNodeDataViews *>(
                config.project().rootNode()->findNode(Types::NodeIds::DataViews, true));
        // If the node of the data views is not found, dataView stays null and addPlotGroupNode
        // returns null too.
        if (views)
            dataView = qobject_cast<ProjectNodeDataView *>(views->addChild(views->makeElement(
                    QStringLiteral("0"), Types::ProjectNodeApplyState::Applied)));
    }

    // Adds the plot group element of a group identifier to the data view; null on failure.
    Zv::Plot::ProjectNode *addPlotGroupNode(unsigned id)
    {
        using namespace Zv::Plot;
        auto *groups = dataView ? qobject_cast<ProjectNodePlotGroups *>(
                               dataView->findNode(Types::NodeIds::DataViewPlotGroups, true))
                                : nullptr;
        if (!groups)
            return nullptr;
        return groups->addChild(
                groups->makeElement(QString::number(id), Types::ProjectNodeApplyState::Applied));
    }

    template<typename T>
    bool setOption(Zv::Plot::Types::ProjectNodeID id, const T &value)
    {
        return config.options().rootNode()->setValue(id, value);
    }

    // The order matters: file takes its path from dir and config takes file. Destruction runs
    // backwards, so the directory goes last.
    QTemporaryDir dir;
    Zv::Plot::XMLFile file;
    Zv::Plot::Config config;
    Zv::Plot::ProjectNodeDataView *dataView = nullptr;
};

// A dataset of two declared tags, "A" (0) and "B" (1), one row per time in milliseconds.
// Datasets of one test need distinct indices: the project keys plots by them.
struct TwoTagDataSet
{
    TwoTagDataSet(quint32 index, const std::vector<quint64> &times, const std::vector<float> &a,
                  const std::vector<float> &b)
        : dataSet(nullptr, index, Zv::Plot::Types::TagProduceInfo("/data/run.csv", 1), &statistics)
    {
        using namespace Zv::Plot;
        dataSet.addTagInfo({TagInfo(0, QStringLiteral("A")), TagInfo(1, QStringLiteral("B"))});
        QVector<TagData> rows;
        // The value vectors may be shorter than times, which leaves gaps; values beyond the last
        // time are ignored. Times {1000, 2000} with a = {5} and b = {1, 2} give the rows (1000, A,
        // 5), (1000, B, 1) and (2000, B, 2).
        for (std::size_t i = 0; i < times.size(); ++i) {
            if (i < a.size())
                rows.append(TagData(times[i], 0, a[i]));
            if (i < b.size())
                rows.append(TagData(times[i], 1, b[i]));
        }
        if (!rows.isEmpty())
            dataSet.addTagData(rows);
    }

    Zv::Plot::UniqueSourceID tag(quint32 index)
    {
        return Zv::Plot::UniqueSourceID(&dataSet, index);
    }
    Zv::Plot::UniqueSourceID time()
    {
        return Zv::Plot::UniqueSourceID(&dataSet, Zv::Plot::Types::timestampsTagIndex);
    }

    // Must stay above dataSet, which receives its address on construction and is destroyed first.
    Zv::Plot::TagStorageStatistics statistics;
    Zv::Plot::DefaultTagDataSetImpl dataSet;
};
