// The Tags panel over a dataset of 10,000 tags named like "Plant3.Line2.Sensor_1234", sorted by
// Min (numbers compared as numbers), with the dataset's tag settings in the project:
//   - per keystroke while a 9-character pattern is typed into the filter bar and deleted again:
//     key event, filter, node writes, the "Filter active" notice and the repaint of the panel;
//     median and worst (the deletions bring every row back, sorted);
//   - making the dataset current with its stored sort and filter (what the data view applies),
//     up to the repaint;
//   - Ctrl+A in the table and setTagSelection of every tag, each up to the repaint;
//   - building the drag payload of every tag from the table's selection.
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
//
//   bench_tagtable [tags] [rounds]     (default 10000 5)

#include "plot/data/sortfilterproxymodel.h"
#include "plot/data/sourcemimetype.h"
#include "plot/data/system.h"
#include "plot/data/tagdataset.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagstoragestatistics.h"
#include "plot/dataview/tagdisplay.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/project/xmlfile.h"
#include "plot/schema/config.h"
#include "plot/schema/projectnodedataview.h"
#include "plot/schema/projectnodedataviews.h"
#include "plot/schema/projectnodetagsettings.h"
#include "plot/schema/projectnodetagsettingsgroup.h"
#include "plot/tables/tagtable.h"
#include "plot/tables/tagtablefilterwidget.h"
#include "plot/types/nodeids.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace Zv::Plot;
namespace Ids = Types::NodeIds;

namespace {

// Reads the running timer without stopping it. Dividing nanoseconds keeps the fractions of a
// millisecond that elapsed() would drop.
double milliseconds(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// Takes the samples by value because sorting reorders them, and the caller's vector stays as
// measured. An even count gives the upper of the two middle values, so 4 samples give the third
// smallest; no samples give 0.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The empty case is split off because max_element would return end(), which must not be
// dereferenced.
double worst(const std::vector<double> &values)
{
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

// Registers the tags first, then adds two samples for each. The name parts cycle with different
// periods, so tag 1234 becomes "Plant3.Line5.Sensor_1234" and tag 12 becomes
// "Plant6.Line3.Sensor_0012". Four digits is a minimum width, so tag 10000 gets five.
void fill(TagDataSet &dataSet, int tags)
{
    QVector<TagInfo> infos;
    for (int tag = 0; tag < tags; ++tag)
        infos << TagInfo(quint32(tag),
                         QStringLiteral("Plant%1.Line%2.Sensor_%3")
                                 .arg(1 + tag % 7)
                                 .arg(1 + tag % 5)
                                 .arg(tag, 4, 10, QLatin1Char('0')),
                         QStringLiteral("Sensor %1 of the line").arg(tag));
    dataSet.addTagInfo(infos);
    // The fixed seed gives the same values on every run, so sorting has the same work to do each
    // time. Values run from -500 up to just under 99500, which puts negative numbers into the
    // sorted column too.
    QRandomGenerator random(42);
    QVector<TagData> rows;
    // Time is the outer loop, so timestamps never step back within the batch: all tags at
    // 1700000000000, then all tags at 1700000001000.
    for (quint64 time = 0; time < 2; ++time)
        for (int tag = 0; tag < tags; ++tag)
            rows << TagData(1700000000000ull + time * 1000, quint32(tag),
                            float(random.bounded(100000.0) - 500.0));
    dataSet.addTagData(rows);
}

// What the data view does when the dataset becomes current: the stored sort and filter.
void applyStoredTagSettings(TagTable &table, ProjectNodeTagSettings &settings)
{
    // Each local starts with a usable value, so it is defined even where getValue leaves it
    // untouched.
    int sortColumn = 0;
    bool ascending = true;
    settings.getValue(Ids::TagSortColumn, sortColumn);
    settings.getValue(Ids::TagSortAscending, ascending);
    table.setSortIndicator(Qt::Horizontal,
                           SortIndicator{sortColumn, ascending ? Qt::AscendingOrder
                                                               : Qt::DescendingOrder});
    QString pattern;
    int column = -1;
    auto syntax = Types::FilterPatternSyntax::Wildcard;
    bool caseSensitive = false;
    bool enabled = false;
    settings.getValue(Ids::TagFilterPattern, pattern);
    settings.getValue(Ids::TagFilterColumn, column);
    settings.getValue(Ids::TagFilterSyntax, syntax);
    settings.getValue(Ids::TagFilterCaseSensitive, caseSensitive);
    settings.getValue(Ids::TagFilterEnabled, enabled);
    // Three stored settings go into one expression: the text, its case rule and its syntax. The
    // enabled flag and the column travel beside it to the proxy.
    const QRegExp expression(pattern, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive,
                             Types::toRegExpPatternSyntax(syntax));
    if (SortFilterProxyModel *proxy = table.proxyModel())
        proxy->setFilter(enabled, expression, column);
}

// The unit comes before the value, so 1.234 prints as "name ms 1.23".
void print(const char *name, double value, const char *unit)
{
    std::printf("%s %s %.2f\n", name, unit, value);
}

} // namespace

int main(int argc, char **argv)
{
    // Has to happen before QApplication is constructed, since that is when Qt picks its platform
    // plugin.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // atoi gives 0 for text that is not a number, and max lifts that to 1. An argument of "abc"
    // therefore means one tag, not the default 10000.
    const int tagCount = argc > 1 ? std::max(1, atoi(argv[1])) : 10000;
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 5;

    // Declared before everything that uses the folder, so it is destroyed, and the folder removed,
    // after them.
    QTemporaryDir folder;
    XMLFile file(folder.filePath(QStringLiteral("Curvalo.cfg")));
    Config config(file);
    config.project().setSaveDisabled(true);
    auto *views = qobject_cast<ProjectNodeDataViews *>(
            config.project().rootNode()->findNode(Ids::DataViews, true));
    auto *view = qobject_cast<ProjectNodeDataView *>(views->addChild(
            views->makeElement(QStringLiteral("0"), Types::ProjectNodeApplyState::Applied)));
    System system(nullptr, &config, &config.project(), false);

    // The datasets get a pointer to this object, so it is declared first and outlives them.
    TagStorageStatistics statistics;
    TagDataSets dataSets(nullptr, &statistics);
    TagDataSet *big = dataSets.addDataSet(Types::TagProduceInfo(QStringLiteral("/data/big.csv"), 1));
    TagDataSet *small = dataSets.addDataSet(Types::TagProduceInfo(QStringLiteral("/data/small.csv"), 1));
    fill(*big, tagCount);
    fill(*small, 10);

    // The settings element is named after the big dataset's index, so that dataset must exist by
    // now. The small one gets no settings element here.
    auto *group = qobject_cast<ProjectNodeTagSettingsGroup *>(
            view->findNode(Ids::DataViewTagsWindow, true));
    auto *settings = qobject_cast<ProjectNodeTagSettings *>(group->addChild(
            group->makeElement(QString::number(big->index()), Types::ProjectNodeApplyState::Applied)));
    // These are the values applyStoredTagSettings reads back in each round. The filter starts
    // disabled and empty, so the first measurement shows every tag.
    settings->setValue(Ids::TagSortColumn, 2);
    settings->setValue(Ids::TagSortAscending, true);
    settings->setValue(Ids::TagFilterEnabled, false);
    settings->setValue(Ids::TagFilterPattern, QString());

    DataViewTableContext context;
    // The same number as the element "0" added under the data views above, whose child holds the
    // settings.
    context.dataViewId = 0;
    context.system = &system;
    TagDisplay panel(context);
    panel.resize(420, 700);
    panel.show();
    // The timings include painting, so the window must be exposed before the first one. The
    // message goes to stderr, apart from the figures on stdout.
    if (!QTest::qWaitForWindowExposed(&panel)) {
        std::fprintf(stderr, "the panel was not shown\n");
        return 1;
    }
    TagTable &table = *panel.table();
    QLineEdit &pattern = *panel.filterBar()->patternEdit();

    // Making the dataset current: from the small one to the big one, each time with the stored
    // sort and filter applied and the panel painted.
    std::vector<double> current;
    for (int round = 0; round < rounds; ++round) {
        // Going back to the small dataset happens before the timer starts, so every timed switch
        // is a real change of dataset. The repaint finishes that painting outside the measurement.
        panel.setCurrentDataSet(small);
        panel.repaint();
        QElapsedTimer timer;
        timer.start();
        panel.setCurrentDataSet(big);
        applyStoredTagSettings(table, *settings);
        panel.repaint();
        current.push_back(milliseconds(timer));
    }
    std::printf("tagtable.tags %d\n", table.model()->rowCount());
    print("tagtable.current_dataset.median", median(current), "ms");
    print("tagtable.current_dataset.worst", worst(current), "ms");

    // Typing "sensor_12" and deleting it again, one repaint per key.
    const QString typed = QStringLiteral("sensor_12");
    std::vector<double> keys;
    // Starts at the full row count and is only lowered while typing. With 10000 tags, the names
    // containing "sensor_12" in any case are Sensor_1200 to Sensor_1299, so 100 of them.
    int fewestRows = table.model()->rowCount();
    pattern.setFocus();
    for (int round = 0; round < rounds; ++round) {
        for (const QChar letter : typed) {
            QElapsedTimer timer;
            timer.start();
            QTest::keyClicks(&pattern, QString(letter));
            // repaint() paints at once instead of queuing an update, which keeps the painting
            // inside this key's time.
            panel.repaint();
            keys.push_back(milliseconds(timer));
            fewestRows = std::min(fewestRows, table.model()->rowCount());
        }
        // One backspace per typed letter empties the field again, so the next round starts from
        // the same state. Each round adds 18 samples, 90 in five rounds, and the median covers
        // typing and deleting together.
        for (int i = 0; i < typed.size(); ++i) {
            QElapsedTimer timer;
            timer.start();
            QTest::keyClick(&pattern, Qt::Key_Backspace);
            panel.repaint();
            keys.push_back(milliseconds(timer));
        }
    }
    std::printf("tagtable.keystroke.count %d\n", int(keys.size()));
    std::printf("tagtable.keystroke.fewest_rows %d\n", fewestRows);
    std::printf("tagtable.keystroke.rows_after %d\n", table.model()->rowCount());
    print("tagtable.keystroke.median", median(keys), "ms");
    print("tagtable.keystroke.worst", worst(keys), "ms");
    QString storedPattern;
    // Read after the last backspace, so it shows what the filter bar's edits left in the node. The
    // quotes make an empty pattern visible in the output.
    settings->getValue(Ids::TagFilterPattern, storedPattern);
    std::printf("tagtable.keystroke.node_pattern \"%s\"\n", qPrintable(storedPattern));

    // Ctrl+A and setTagSelection of every tag.
    std::vector<double> selectAll;
    std::vector<double> setSelection;
    std::vector<double> payload;
    // Built once, before any timer runs, so only applying the selection is measured.
    SourceSelection everyTag;
    for (int tag = 0; tag < tagCount; ++tag)
        everyTag.insert(UniqueSourceID(big, quint32(tag)));
    for (int round = 0; round < rounds; ++round) {
        table.clearSelection();
        table.setFocus();
        panel.repaint();
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(&table, Qt::Key_A, Qt::ControlModifier);
        panel.repaint();
        selectAll.push_back(milliseconds(timer));

        // Uses the selection Ctrl+A has just made, so this step must stay before the clearing
        // below. The time includes collecting the selected indexes. The caller owns what mimeData
        // returns, hence the unique_ptr.
        timer.start();
        const std::unique_ptr<QMimeData> drag(table.model()->mimeData(table.selectionModel()->selectedIndexes()));
        payload.push_back(milliseconds(timer));
        // The selection has an index for each selected cell, while the payload is expected to hold
        // each tag once, so its size is compared with the tag count.
        const auto *sources = dynamic_cast<const SourceMimeType *>(drag.get());
        if (!sources || int(sources->sources().size()) != tagCount)
            std::fprintf(stderr, "the drag payload holds the wrong tags\n");

        // Without clearing, every tag would still be selected from Ctrl+A and setTagSelection
        // would have nothing to change.
        table.clearSelection();
        panel.repaint();
        timer.start();
        table.setTagSelection(everyTag);
        panel.repaint();
        setSelection.push_back(milliseconds(timer));
    }
    // Counts what the last round's setTagSelection left selected, which equals the tag count when
    // every tag was taken.
    std::printf("tagtable.selected %d\n", int(table.tagSelection().size()));
    print("tagtable.select_all.median", median(selectAll), "ms");
    print("tagtable.select_all.worst", worst(selectAll), "ms");
    print("tagtable.set_tag_selection.median", median(setSelection), "ms");
    print("tagtable.set_tag_selection.worst", worst(setSelection), "ms");
    print("tagtable.drag_payload.median", median(payload), "ms");
    print("tagtable.drag_payload.worst", worst(payload), "ms");
    return 0;
}
