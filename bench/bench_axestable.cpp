// The Axes panel while 2,000 selected tags are plotted in one request on 20 axes (100 tags each):
//   - the request on a plot without the axis model and table, and on a plot with both (axis
//     rows, identifier widgets, source rows, the pending selection applied to the new rows, up
//     to the table's layout); the difference is what the model and table add;
//   - setSourceSelection of the 2,000 plotted sources (every row selected from none), and back
//     to none.
// Each figure is the median of the rounds, with the worst after it. Runs on the offscreen
// platform unless QT_QPA_PLATFORM says otherwise.
//
//   bench_axestable [tags] [axes] [rounds]     (default 2000 20 5)

#include "plot/data/defaulttagdatasetimpl.h"
#include "plot/data/tagstoragestatistics.h"
#include "plot/plot/distinctcolorset.h"
#include "plot/plot/distinctscattershapeset.h"
#include "plot/plot/plot.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/project/projectsubmodel.h"
#include "plot/project/xmlfile.h"
#include "plot/schema/config.h"
#include "plot/schema/projectnodedataview.h"
#include "plot/schema/projectnodedataviews.h"
#include "plot/tables/axismodel.h"
#include "plot/tables/axistable.h"
#include "plot/tables/selectiontypes.h"
#include "plot/tables/tableplotparts.h"
#include "plot/types/nodeids.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace Zv::Plot;
namespace Ids = Types::NodeIds;

namespace {

double milliseconds(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

double worst(const std::vector<double> &values)
{
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

void print(const char *name, const std::vector<double> &values)
{
    std::printf("%s ms %.2f (worst %.2f)\n", name, median(values), worst(values));
}

void fill(TagDataSet &dataSet, int tags)
{
    QVector<TagInfo> infos;
    for (int tag = 0; tag < tags; ++tag)
        infos << TagInfo(quint32(tag), QStringLiteral("Line%1.Sensor_%2").arg(1 + tag % 5).arg(tag),
                         QStringLiteral("Sensor %1").arg(tag));
    dataSet.addTagInfo(infos);
    QVector<TagData> rows;
    for (quint64 time = 0; time < 2; ++time)
        for (int tag = 0; tag < tags; ++tag)
            rows << TagData(1700000000000ull + time * 1000, quint32(tag), float(tag + time));
    dataSet.addTagData(rows);
}

// What the plot reports for one request that puts the tags on new data axes, an equal share on
// each: the axes, then the sources of each axis.
void plotRequest(Plot &plot, const std::vector<UniqueSourceID> &sources, int axes)
{
    const std::size_t share = (sources.size() + std::size_t(axes) - 1) / std::size_t(axes);
    for (int axis = 0; axis < axes; ++axis) {
        const auto added = plot.addAxis(Types::AxisID(unsigned(axis)), SourceType::tagValues(),
                                        Types::AxisDirection::Vertical);
        SourceIDSet onAxis;
        for (std::size_t i = std::size_t(axis) * share;
             i < std::min(sources.size(), std::size_t(axis + 1) * share); ++i)
            onAxis.insert(sources[i]);
        AxisSelection target;
        target[Types::AxisDirection::Vertical].insert(added.second);
        qint32 status = 0;
        Plot::ErrorList errors;
        plot.addOrRemoveSources(status, onAxis, target, true, errors);
    }
}

void settle()
{
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    registerTableSelectionMetaTypes();
    const int tagCount = argc > 1 ? std::max(1, atoi(argv[1])) : 2000;
    const int axisCount = argc > 2 ? std::max(1, atoi(argv[2])) : 20;
    const int rounds = argc > 3 ? std::max(1, atoi(argv[3])) : 5;

    QTemporaryDir folder;
    XMLFile file(folder.filePath(QStringLiteral("Curvalo.cfg")));
    Config config(file);
    config.project().setSaveDisabled(true);
    // Emptied axes stay: the rounds delete their plots whole.
    config.options().rootNode()->setValue(Ids::AutoDeleteAxes, false);
    auto *views = qobject_cast<ProjectNodeDataViews *>(
            config.project().rootNode()->findNode(Ids::DataViews, true));
    views->addChild(views->makeElement(QStringLiteral("0"), Types::ProjectNodeApplyState::Applied));

    TagStorageStatistics statistics;
    DefaultTagDataSetImpl dataSet(nullptr, 0, Types::TagProduceInfo(QStringLiteral("/data/big.csv"), 1),
                                  &statistics);
    fill(dataSet, tagCount);
    std::vector<UniqueSourceID> sources;
    SourceSelection all;
    for (int tag = 0; tag < tagCount; ++tag) {
        sources.emplace_back(&dataSet, quint32(tag));
        all.insert(sources.back());
    }

    PlotContext context;
    context.dataView = DataViewNodeRef(0, &config);
    context.colors = std::make_shared<DistinctColorSet>();
    context.shapes = std::make_shared<DistinctScatterShapeSet>();

    std::vector<double> plain;
    std::vector<double> withTable;
    std::vector<double> selectAll;
    std::vector<double> selectNone;
    std::size_t selectedRows = 0;
    for (int round = 0; round < rounds; ++round) {
        {
            Plot::setPartsFactory({});
            Plot plot(context);
            plot.resize(900, 600);
            plot.show();
            settle();
            QElapsedTimer timer;
            timer.start();
            plotRequest(plot, sources, axisCount);
            settle();
            plain.push_back(milliseconds(timer));
        }
        TablePlotParts::install();
        Plot plot(context);
        Plot::setPartsFactory({});
        plot.resize(900, 600);
        plot.show();
        DataViewTableContext tableContext;
        tableContext.subject = &plot;
        AxisTable table(tableContext);
        table.resize(420, 800);
        table.show();
        table.setSourceSelection(all); // selected in the Tags panel before they are plotted
        settle();

        QElapsedTimer timer;
        timer.start();
        plotRequest(plot, sources, axisCount);
        settle();
        withTable.push_back(milliseconds(timer));
        selectedRows = std::size_t(table.selectionModel()->selectedRows().size());

        table.setSourceSelection({});
        timer.restart();
        table.setSourceSelection(all);
        selectAll.push_back(milliseconds(timer));
        timer.restart();
        table.setSourceSelection({});
        selectNone.push_back(milliseconds(timer));
    }

    std::printf("axestable.tags %d on %d axes, %d rounds; rows selected after plotting %zu\n",
                tagCount, axisCount, rounds, selectedRows);
    print("axestable.request_without_model_and_table", plain);
    print("axestable.request_with_model_and_table", withTable);
    std::printf("axestable.added_by_model_and_table ms %.2f (limit 200)\n",
                median(withTable) - median(plain));
    print("axestable.setSourceSelection_all (limit 50)", selectAll);
    print("axestable.setSourceSelection_none", selectNone);
    return 0;
}
