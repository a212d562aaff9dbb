// A project's several data files loaded by the project applier, in-process over the real
// settings tree and System of a started GUI context: the files wait in the System's queue while
// the first one loads, so that each follows the last without waiting for the apply, and the
// datasets still come in the project's order with the plots on their own data.

#include "applierfixture.h"
#include "projectprogram.h"

#include "plot/data/system.h"
#include "plot/data/tagdataset.h"
#include "plot/data/tagproducerthread.h"
#include "plot/dataview/dataview.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/mainwindow/projectapplier.h"
#include "plot/plot/plottable.h"
#include "plot/plot/sourceselection.h"
#include "plot/reader/tagproduceinfo.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace Zv::Plot;
using ProjectTesting::applierPlots;
using ProjectTesting::plottedTag;
using ProjectTesting::ProjectProgram;
using ProjectTesting::writeRows;

class TestProjectDatasetLoads : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        ProjectTesting::prepareApplierProcess(m_dir);
    }

    void filesAreQueuedTogetherAndKeepTheirOrder();

private:
    QTemporaryDir m_dir;
};

// Three files of different lengths, a plot on each: when the apply starts the first load, the
// other two files already wait in the System's queue, and every file still ends before a data
// view opens. The datasets come in the project's order, complete, each plot on its own file.
void TestProjectDatasetLoads::filesAreQueuedTogetherAndKeepTheirOrder()
{
    QTemporaryDir dir;
    const QStringList files{dir.filePath("one.csv"), dir.filePath("two.csv"),
                            dir.filePath("three.csv")};
    const QList<int> rows{3000, 5, 700};
    ProjectProgram program;
    QVERIFY(program.start());
    for (int i = 0; i < files.size(); ++i) {
        QVERIFY(writeRows(files[i], rows[i]));
        QVERIFY(i == 0 ? program.loadWithView(files[i]) : program.load(files[i]));
    }
    DataView *view = program.window->dataViews().front();
    SourceSelection sources;
    for (int i = 0; i < files.size(); ++i)
        sources.insert(UniqueSourceID(program.datasets().dataSet(Types::DataSetIdxType(i)), i + 1));
    program.window->plotOnSuitable(sources);
    QTRY_COMPARE(int(applierPlots(*view).size()), 3);
    QVERIFY(program.saveAndReload(dir.filePath("p.zvp")));

    TagProducerThread *producer = program.system().producerThread();
    QVERIFY(producer);
    // The files still waiting in the queue whenever a load starts, and the data views open then.
    QList<int> waitingAtStart;
    int viewsOpenDuringLoads = 0;
    connect(&program.system(), &System::queuedProducerStarted, this,
            [&](const Types::TagProduceInfo &) {
                waitingAtStart << producer->queueSize();
                viewsOpenDuringLoads += program.window->dataViews().size();
            });
    QSignalSpy runs(&program.system(), &System::processingStarted);
    program.prompts.clear();
    QVERIFY(program.window->applyProject(MainWindow::ApplyOpenedProject));
    QVERIFY(program.applied());
    QCOMPARE(waitingAtStart, (QList<int>{2, 1, 0}));
    QCOMPARE(viewsOpenDuringLoads, 0);
    QCOMPARE(runs.count(), 1);
    QVERIFY(program.prompts.empty());

    QCOMPARE(program.datasets().size(), 3);
    for (int i = 0; i < files.size(); ++i) {
        const TagDataSet *set = program.datasets().dataSet(Types::DataSetIdxType(i));
        QVERIFY(set);
        QCOMPARE(QFileInfo(set->sourceName()).fileName(), QFileInfo(files[i]).fileName());
        QCOMPARE(int(set->timestampCount()), rows[i]);
    }
    QTRY_COMPARE(program.window->dataViews().size(), 1);
    view = program.window->dataViews().front();
    QTRY_COMPARE(int(applierPlots(*view).size()), 3);
    QStringList plotted;
    for (Plottable *plot : applierPlots(*view)) {
        const TagDataSet *set = plot->uniqueId().plottable.vertical.dataSet;
        QCOMPARE(program.datasets().dataSet(Types::DataSetIdxType(set->index())), set);
        plotted << QFileInfo(set->sourceName()).fileName() + ":" + plottedTag(*plot);
    }
    plotted.sort();
    QCOMPARE(plotted, (QStringList{"one.csv:a", "three.csv:c", "two.csv:b"}));
}

QTEST_MAIN(TestProjectDatasetLoads)
#include "tst_projectdatasetloads.moc"
