// Data views showing what was loaded, in-process over the real settings tree and System of a
// started GUI context: an open view shows a dataset loaded after every other was unloaded, and
// a new view shows the first dataset, with their tags.

#include "datafileroadprogram.h"

#include "plot/data/tagdataset.h"
#include "plot/dataview/datasetsdisplay.h"
#include "plot/dataview/dataview.h"
#include "plot/dataview/tagdisplay.h"
#include "plot/tables/datasetstable.h"
#include "plot/tables/tagtable.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace Zv::Plot;
using DataFileRoadTesting::Program;
using DataFileRoadTesting::writeDataFile;

class TestViewsShowLoadedDatasets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        qputenv("XDG_RUNTIME_DIR", m_dir.path().toLocal8Bit());
    }

    void anOpenViewShowsALoadedDataset_data();
    void anOpenViewShowsALoadedDataset();
    void aNewViewShowsTheFirstDataset();

private:
    QTemporaryDir m_dir;
};

void TestViewsShowLoadedDatasets::anOpenViewShowsALoadedDataset_data()
{
    QTest::addColumn<bool>("unloadFirst");
    QTest::addColumn<bool>("applying");
    QTest::addColumn<int>("shownIndex");
    QTest::newRow("unload all, load another") << true << false << 0;
    QTest::newRow("a second load keeps the shown dataset") << false << false << 0;
    QTest::newRow("a project being applied restores its own") << true << true << -1;
}

// With the data view open, a load after every dataset was unloaded shows the new dataset and
// its tags, as the data view opened by the first load does; a dataset already shown stays.
void TestViewsShowLoadedDatasets::anOpenViewShowsALoadedDataset()
{
    QFETCH(bool, unloadFirst);
    QFETCH(bool, applying);
    QFETCH(int, shownIndex);
    QTemporaryDir dir;
    const QString first = dir.filePath("first.csv");
    const QString second = dir.filePath("second.csv");
    QVERIFY(writeDataFile(first, {"a", "b"}));
    QVERIFY(writeDataFile(second, {"c", "d", "e"}));
    Program program;
    QVERIFY(program.start());
    QVERIFY(program.load({first}));
    QTRY_COMPARE(program.window->dataViews().size(), 1);
    DataView *view = program.window->dataViews().front();
    DataSetsTable *datasets = view->dataSetsDisplay()->table();
    TagTable *tags = view->tagDisplay()->table();
    QTRY_COMPARE(tags->currentDataSet(), program.datasets().dataSet(0));

    if (unloadFirst) {
        program.datasets().removeDataSets({0});
        QCOMPARE(program.datasets().size(), 0);
        QVERIFY(!datasets->currentDataSet());
        QVERIFY(!tags->currentDataSet());
    }
    program.model().setApplying(applying);
    QVERIFY(program.load({second}));
    program.model().setApplying(false);
    QCOMPARE(program.window->dataViews().size(), 1);
    TagDataSet *shown = shownIndex < 0 ? nullptr
                                       : program.datasets().dataSet(Types::DataSetIdxType(shownIndex));
    QTRY_COMPARE(datasets->currentDataSet(), shown);
    QCOMPARE(tags->currentDataSet(), shown);
    // The Tags table lists the shown dataset's tags.
    if (shown) {
        QVERIFY(tags->model());
        QStringList names;
        for (int row = 0; row < tags->model()->rowCount(); ++row)
            names << tags->model()->index(row, 1).data().toString();
        const QString tag = unloadFirst ? QStringLiteral("c") : QStringLiteral("a");
        QVERIFY2(names.contains(tag), qPrintable(names.join(QLatin1Char(','))));
    }
}

// A data view opened while datasets are loaded shows the first of them, with its tags, without
// the user having to pick a row.
void TestViewsShowLoadedDatasets::aNewViewShowsTheFirstDataset()
{
    QTemporaryDir dir;
    const QString first = dir.filePath("first.csv");
    const QString second = dir.filePath("second.csv");
    QVERIFY(writeDataFile(first, {"a", "b"}));
    QVERIFY(writeDataFile(second, {"c", "d", "e"}));
    Program program;
    QVERIFY(program.start());
    QVERIFY(program.load({first, second}));
    QTRY_COMPARE(program.window->dataViews().size(), 1);
    DataView *opened = program.window->dataViews().front();
    // The first view shows the second dataset: the new view does not copy it.
    QVERIFY(opened->dataSetsDisplay()->table()->selectRow(1));

    program.window->findAction(5200)->trigger();
    QTRY_COMPARE(program.window->dataViews().size(), 2);
    DataView *view = program.window->dataViews().front();
    if (view == opened)
        view = program.window->dataViews().back();
    QVERIFY(view != opened);
    QTRY_VERIFY(view->isInitialized());
    TagDataSet *shown = program.datasets().dataSet(0);
    QTRY_COMPARE(view->dataSetsDisplay()->table()->currentDataSet(), shown);
    TagTable *tags = view->tagDisplay()->table();
    QTRY_COMPARE(tags->currentDataSet(), shown);
    QVERIFY(tags->model());
    QStringList names;
    for (int row = 0; row < tags->model()->rowCount(); ++row)
        names << tags->model()->index(row, 1).data().toString();
    QVERIFY2(names.contains(QStringLiteral("a")), qPrintable(names.join(QLatin1Char(','))));
    QCOMPARE(opened->dataSetsDisplay()->table()->currentDataSet(), program.datasets().dataSet(1));
}

QTEST_MAIN(TestViewsShowLoadedDatasets)
#include "tst_viewsshowloadeddatasets.moc"
