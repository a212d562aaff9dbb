#pragma once

#include "tablesfixture.h"

#include "plot/data/sortfilterproxymodel.h"
#include "plot/data/tagdataset.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagstoragestatistics.h"
#include "plot/schema/projectnodetagsettings.h"
#include "plot/schema/projectnodetagsettingsgroup.h"
#include "plot/tables/selectiontypes.h"
#include "plot/tables/tagtable.h"

#include <QAbstractItemModel>
#include <QStringList>

// Data view "0" with a tag table and two datasets. The first ("/data/a.csv") holds
//   0 "10.Flow"     min 10   "Main flow"
//   1 "2.Level"     min 2    "Tank level"
//   2 "Pressure"    min -1   "Inlet pressure"
//   3 "Temp*Out"    min 100  "Outlet temperature, X side"
//   4 "Speed"       min 0.5  "Pump speed x"
// the second ("/data/b.csv") the tags "Other" and "More". Until the data view applies stored tag
// settings, each test adds the elements it needs (addTagSettings).
struct TagTableFixture
{
    TagTableFixture()
        : dataSets(nullptr, &statistics)
        , table(tables.context())
    {
        using namespace Zv::Plot;
        data = dataSets.addDataSet(Types::TagProduceInfo(QStringLiteral("/data/a.csv"), 1));
        data->addTagInfo({TagInfo(0, QStringLiteral("10.Flow"), QStringLiteral("Main flow")),
                          TagInfo(1, QStringLiteral("2.Level"), QStringLiteral("Tank level")),
                          TagInfo(2, QStringLiteral("Pressure"), QStringLiteral("Inlet pressure")),
                          TagInfo(3, QStringLiteral("Temp*Out"),
                                  QStringLiteral("Outlet temperature, X side")),
                          TagInfo(4, QStringLiteral("Speed"), QStringLiteral("Pump speed x"))});
        data->addTagData({TagData(1000, 0, 10.f), TagData(1000, 1, 2.f), TagData(1000, 2, -1.f),
                          TagData(1000, 3, 100.f), TagData(1000, 4, 0.5f)});
        other = dataSets.addDataSet(Types::TagProduceInfo(QStringLiteral("/data/b.csv"), 1));
        other->addTagInfo({TagInfo(0, QStringLiteral("Other")), TagInfo(1, QStringLiteral("More"))});
        other->addTagData({TagData(1000, 0, 1.f), TagData(1000, 1, 2.f)});
    }

    // The dataset's tag settings element in the data view's node, made when missing.
    Zv::Plot::ProjectNodeTagSettings *addTagSettings(Zv::Plot::TagDataSet *dataSet)
    {
        using namespace Zv::Plot;
        auto *group = qobject_cast<ProjectNodeTagSettingsGroup *>(
                tables.project.dataView->findNode(Types::NodeIds::DataViewTagsWindow, true));
        if (!group)
            return nullptr;
        const QString uid = QString::number(dataSet->index());
        if (auto *held = qobject_cast<ProjectNodeTagSettings *>(group->elementByUid(uid)))
            return held;
        return qobject_cast<ProjectNodeTagSettings *>(
                group->addChild(group->makeElement(uid, Types::ProjectNodeApplyState::Applied)));
    }

    // The names in the order the table shows them.
    QStringList shownNames() const
    {
        QStringList names;
        const QAbstractItemModel *shown = table.model();
        for (int row = 0; shown && row < shown->rowCount(); ++row)
            names << shown->index(row, 1).data().toString();
        return names;
    }

    Zv::Plot::SortFilterProxyModel *proxy() const { return table.proxyModel(); }
    Zv::Plot::ProjectModel &projectModel() { return tables.project.config.project(); }

    TablesFixture tables;
    Zv::Plot::TagStorageStatistics statistics;
    Zv::Plot::TagDataSets dataSets;
    Zv::Plot::TagDataSet *data = nullptr;
    Zv::Plot::TagDataSet *other = nullptr;
    Zv::Plot::TagTable table;
};
