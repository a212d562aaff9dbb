// The data view window inside the program's main window: its layout of eight panels in five
// splitters, the stored layout it restores from its project element, the size setters and its
// default geometry.

#include "dataviewprogram.h"
#include "common/widgetfixture.h"

#include "base/app/widgets/action.h"
#include "base/app/widgets/mdiarea.h"
#include "base/app/widgets/menu.h"
#include "base/platform/programfolders.h"
#include "plot/app/widgets/guiappcontext.h"
#include "plot/data/system.h"
#include "plot/data/tagdataset.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagstorage.h"
#include "plot/dataview/datasetsdisplay.h"
#include "plot/dataview/dataview.h"
#include "plot/dataview/dataviewsplitter.h"
#include "plot/dataview/dataviewstatus.h"
#include "plot/dataview/displaylabel.h"
#include "plot/dataview/plotdisplay.h"
#include "plot/dataview/statisticsdisplay.h"
#include "plot/dataview/tagdisplay.h"
#include "plot/dialogs/maximizeupdateratemessagebox.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/plot/fpsplot.h"
#include "plot/plot/operationerrors.h"
#include "plot/plot/plot.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/schema/projectnodedataview.h"
#include "plot/schema/projectnodedataviews.h"
#include "plot/types/nodeids.h"

#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QShortcut>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace DataViewTesting;
using View = Types::DataViewViewId;

class TestDataViewLayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void initialSplitterSizes_data();
    void initialSplitterSizes();
    void freshViewBuildsTheSplitterTree();
    void panelVisibilityCollapsesSectionsAndPanes_data();
    void panelVisibilityCollapsesSectionsAndPanes();
    void storedVisibilityLeavesOnlyThePlot();
    void storedCurrentPanel_data();
    void storedCurrentPanel();

    void resizeSection_data();
    void resizeSection();
    void rootSpreadsTheMiddleWidthOverMarkersAndStatistics_data();
    void rootSpreadsTheMiddleWidthOverMarkersAndStatistics();
    void sizeSettersStoreOnlyCompleteListsAfterInitialising();

    void defaultGeometry_data();
    void defaultGeometry();
    void viewsWithoutGeometryCascade();
};

void TestDataViewLayout::initTestCase()
{
    qRegisterMetaType<QList<int>>();
    qRegisterMetaType<View>("Zv::Plot::Types::DataViewViewId");
}

// ---- layout ----

void TestDataViewLayout::initialSplitterSizes_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QString>("sizes");
    QTest::newRow("800 x 600") << QSize(800, 600)
                               << "133,567,100|300,200,100|300,300|75,525|283,284";
    QTest::newRow("odd sizes truncate") << QSize(1001, 707)
                                        << "166,710,125|356,234,117|353,354|88,619|355,355";
}

void TestDataViewLayout::initialSplitterSizes()
{
    QFETCH(QSize, window);
    QFETCH(QString, sizes);
    const DataView::InitialSizes computed = DataView::initialSplitterSizes(window);
    QStringList lists;
    for (const QList<int> &list : {computed.root, computed.middle, computed.right, computed.left,
                                   computed.middleBottom}) {
        QStringList parts;
        for (const int size : list)
            parts << QString::number(size);
        lists << parts.join(QLatin1Char(','));
    }
    QCOMPARE(lists.join(QLatin1Char('|')), sizes);
}

void TestDataViewLayout::freshViewBuildsTheSplitterTree()
{
    DataViewProgram program;
    QVERIFY(program.started);
    DataView *view = program.addDataView(1);
    QVERIFY(view);
    QCOMPARE(view->windowTitle(), QStringLiteral("Data View (#1)"));
    QVERIFY(!view->statusBarWidget());
    QVERIFY(view->statusStrip());

    // Datasets over tags; plot, markers beside statistics, data; plots over axes.
    const auto widgetsOf = [](QSplitter *splitter) {
        QList<QWidget *> widgets;
        for (int i = 0; i < splitter->count(); ++i)
            widgets << splitter->widget(i);
        return widgets;
    };
    QCOMPARE(widgetsOf(view->splitter(DataView::Root)),
             (QList<QWidget *>{view->splitter(DataView::Left), view->splitter(DataView::Middle),
                               view->splitter(DataView::Right)}));
    QCOMPARE(widgetsOf(view->splitter(DataView::Left)),
             (QList<QWidget *>{view->viewDisplay(View::Datasets), view->viewDisplay(View::Tags)}));
    QCOMPARE(widgetsOf(view->splitter(DataView::Middle)),
             (QList<QWidget *>{view->viewDisplay(View::View),
                               view->splitter(DataView::MiddleBottom),
                               view->viewDisplay(View::Data)}));
    QCOMPARE(widgetsOf(view->splitter(DataView::MiddleBottom)),
             (QList<QWidget *>{view->viewDisplay(View::Markers),
                               view->viewDisplay(View::Statistics)}));
    QCOMPARE(widgetsOf(view->splitter(DataView::Right)),
             (QList<QWidget *>{view->viewDisplay(View::Plots), view->viewDisplay(View::Axes)}));
    QVERIFY(!view->splitter(DataView::Root)->childrenCollapsible());

    // Everything but the samples (hidden by the schema's default) is shown, Datasets is
    // current, the plot is the view panel's, Auto is shown.
    QCOMPARE(view->visibleViewCount(), 7);
    QVERIFY(!view->isViewVisible(View::Data));
    QVERIFY(!view->viewDisplay(View::Data)->isVisibleTo(view));
    QCOMPARE(view->lastSizes(DataView::Middle).at(2), 0);
    QVERIFY(view->currentView() == View::Datasets);
    QVERIFY(view->viewDisplay(View::Datasets)->titleLabel()->isCurrent());
    QVERIFY(!view->viewDisplay(View::Tags)->titleLabel()->isCurrent());
    QCOMPARE(view->plot(), view->plotDisplay()->plot());
    Types::OnOffAuto mode = Types::OnOffAuto::On;
    QVERIFY(view->statusStrip()->showDataPointsMode(mode));
    QCOMPARE(int(mode), int(Types::OnOffAuto::Auto));
    for (int i = 0; i < 5; ++i)
        QVERIFY(view->splitter(DataView::SplitterId(i))->sizes().at(0) > 0);
}

void TestDataViewLayout::panelVisibilityCollapsesSectionsAndPanes_data()
{
    QTest::addColumn<bool>("withNode");
    QTest::newRow("with a project element") << true;
    QTest::newRow("without a project element") << false;
}

void TestDataViewLayout::panelVisibilityCollapsesSectionsAndPanes()
{
    QFETCH(bool, withNode);
    DataViewProgram program;
    QVERIFY(program.started);
    DataView *view = program.addDataView(1);
    QVERIFY(view);
    if (!withNode)
        program.group().takeElementByUid(QStringLiteral("1"));
    // Hidden, the splitters lay nothing out and report no sizes of their own: only the
    // visibility handling decides the sections.
    view->hide();
    QCOMPARE(view->dataViewNode() != nullptr, withNode);
    const int markersRemembered = view->viewSizeEntry(View::Markers)->rememberedSize();
    const int paneRemembered = view->paneSizeEntry(3)->rememberedSize();
    QVERIFY(markersRemembered > 0);
    QVERIFY(paneRemembered > 0);
    QSignalSpy visibility(view, &DataView::viewVisibilityChanged);

    // Markers goes: only its section collapses, statistics takes the width.
    view->setViewVisible(View::Markers, false);
    QCOMPARE(view->lastSizes(DataView::MiddleBottom).at(0), 0);
    QVERIFY(view->lastSizes(DataView::MiddleBottom).at(1) > 0);
    QVERIFY(view->lastSizes(DataView::Middle).at(1) > 0);
    QVERIFY(view->viewDisplay(View::Markers)->isHidden());
    // Statistics goes too: the pane collapses and the plot takes its height; the markers
    // section takes back the width statistics gave up.
    view->setViewVisible(View::Statistics, false);
    QCOMPARE(view->lastSizes(DataView::Middle).at(1), 0);
    QVERIFY(view->lastSizes(DataView::Middle).at(0) > 0);
    QCOMPARE(view->lastSizes(DataView::MiddleBottom).at(1), 0);
    int markersStored = 0;
    if (ProjectNodeDataView *node = view->dataViewNode()) {
        markersStored = intNode(*node, Ids::DataViewMarkersWidth);
        QCOMPARE(markersStored, view->lastSizes(DataView::MiddleBottom).at(0));
        QCOMPARE(intNode(*node, Ids::DataViewStatisticsWidth), 0);
        QCOMPARE(intNode(*node, Ids::DataViewCenterMiddleHeight), 0);
        bool markers = true;
        QVERIFY(node->getValue<bool>(Ids::DataViewMarkersVisible, markers));
        QVERIFY(!markers);
    }

    // Markers again: the pane comes back at its remembered initial size (its stored size is
    // 0), the section at its stored non-zero size, or its remembered one without a node.
    view->setViewVisible(View::Markers, true);
    QCOMPARE(view->lastSizes(DataView::Middle).at(1), paneRemembered);
    QCOMPARE(view->lastSizes(DataView::MiddleBottom).at(0),
             withNode ? markersStored : markersRemembered);
    QVERIFY(!view->viewDisplay(View::Markers)->isHidden());
    QCOMPARE(visibility.count(), 3);
    QVERIFY(visibility.last().at(0).value<View>() == View::Markers);
    QCOMPARE(visibility.last().at(1).toBool(), true);

    // Datasets and Tags: the left column collapses.
    view->setViewVisible(View::Datasets, false);
    QVERIFY(view->lastSizes(DataView::Root).at(0) > 0);
    view->setViewVisible(View::Tags, false);
    QCOMPARE(view->lastSizes(DataView::Root).at(0), 0);
    QVERIFY(view->lastSizes(DataView::Root).at(1) > 0);
}

void TestDataViewLayout::storedVisibilityLeavesOnlyThePlot()
{
    DataViewProgram program;
    QVERIFY(program.started);
    ProjectNodeDataView *node = program.prepareElement(1);
    QVERIFY(node);
    for (const Types::ProjectNodeID id :
         {Ids::DataViewDatasetsVisible, Ids::DataViewTagsVisible, Ids::DataViewDataVisible,
          Ids::DataViewPlotsVisible, Ids::DataViewAxesVisible, Ids::DataViewMarkersVisible,
          Ids::DataViewStatisticsVisible})
        QVERIFY(node->setValue<bool>(id, false));
    DataView *view = program.addDataView(1);
    QVERIFY(view);
    QCOMPARE(view->visibleViewCount(), 1);
    QVERIFY(view->isViewVisible(View::View));
    QVERIFY(view->viewDisplay(View::View)->isVisible());
    QVERIFY(!view->viewDisplay(View::Data)->isVisible());
    QCOMPARE(view->lastSizes(DataView::Root).at(0), 0);
    QCOMPARE(view->lastSizes(DataView::Root).at(2), 0);
    QCOMPARE(view->lastSizes(DataView::Middle).at(1), 0);
    QCOMPARE(view->lastSizes(DataView::Middle).at(2), 0);
    QVERIFY(view->statusStrip()->isVisible());
    // The stored layout was read, not written over while opening.
    bool data = true;
    QVERIFY(node->getValue<bool>(Ids::DataViewDataVisible, data));
    QVERIFY(!data);
}

void TestDataViewLayout::storedCurrentPanel_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<View>("current");
    QTest::newRow("label") << "Axes" << View::Axes;
    QTest::newRow("keyword") << "axes" << View::Axes;
    QTest::newRow("unknown") << "Nowhere" << View::Datasets;
}

void TestDataViewLayout::storedCurrentPanel()
{
    QFETCH(QString, stored);
    QFETCH(View, current);
    DataViewProgram program;
    QVERIFY(program.started);
    ProjectNodeDataView *node = program.prepareElement(1);
    QVERIFY(node);
    ProjectNode *active = node->findNode(Ids::ActiveSubWindow, true);
    QVERIFY(active);
    active->setValue(QVariant(stored));
    DataView *view = program.addDataView(1);
    QVERIFY(view);
    QVERIFY(view->currentView() == current);
    QVERIFY(view->viewDisplay(current)->titleLabel()->isCurrent());
}

// ---- sizes ----

void TestDataViewLayout::resizeSection_data()
{
    QTest::addColumn<QList<int>>("sizes");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("size");
    QTest::addColumn<QList<int>>("companions");
    QTest::addColumn<QList<int>>("result");
    QTest::newRow("hide the middle") << QList<int>{100, 200, 300} << 1 << 0 << QList<int>{0, 2}
                                     << QList<int>{200, 0, 400};
    QTest::newRow("show the middle") << QList<int>{200, 0, 400} << 1 << 150 << QList<int>{0, 2}
                                     << QList<int>{125, 150, 325};
    QTest::newRow("share truncates") << QList<int>{1, 1, 1} << 0 << 2 << QList<int>{1, 2}
                                     << QList<int>{2, 1, 0};
    QTest::newRow("index outside") << QList<int>{10, 20} << 2 << 5 << QList<int>{0}
                                   << QList<int>{10, 20};
    QTest::newRow("negative index") << QList<int>{10, 20} << -1 << 5 << QList<int>{0}
                                    << QList<int>{10, 20};
    QTest::newRow("no usable companions") << QList<int>{10, 20, 30} << 1 << 50
                                          << QList<int>{1, -1, 3} << QList<int>{10, 50, 30};
    QTest::newRow("donors never below 0") << QList<int>{10, 100} << 1 << 300 << QList<int>{0}
                                          << QList<int>{0, 300};
    QTest::newRow("unchanged") << QList<int>{10, 100} << 1 << 100 << QList<int>{0}
                               << QList<int>{10, 100};
}

void TestDataViewLayout::resizeSection()
{
    QFETCH(QList<int>, sizes);
    QFETCH(int, index);
    QFETCH(int, size);
    QFETCH(QList<int>, companions);
    QFETCH(QList<int>, result);
    QCOMPARE(DataView::resizeSection(sizes, index, size, companions), result);
}

void TestDataViewLayout::rootSpreadsTheMiddleWidthOverMarkersAndStatistics_data()
{
    QTest::addColumn<QList<int>>("bottom");
    QTest::addColumn<int>("fromMiddle");
    QTest::addColumn<int>("toMiddle");
    QTest::addColumn<QList<int>>("spread");
    QTest::newRow("grows by 100") << QList<int>{250, 250} << 500 << 600 << QList<int>{300, 300};
    QTest::newRow("shrinks past one entry") << QList<int>{10, 300} << 310 << 110
                                            << QList<int>{0, 110};
    QTest::newRow("grows by an odd amount") << QList<int>{100, 100} << 200 << 203
                                            << QList<int>{102, 101};
}

void TestDataViewLayout::rootSpreadsTheMiddleWidthOverMarkersAndStatistics()
{
    QFETCH(QList<int>, bottom);
    QFETCH(int, fromMiddle);
    QFETCH(int, toMiddle);
    QFETCH(QList<int>, spread);
    DataViewProgram program;
    QVERIFY(program.started);
    DataView *view = program.addDataView(1);
    QVERIFY(view);
    // Hidden, the splitters lay nothing out, so only the setters decide the lists.
    view->hide();
    view->applyRootSizes({100, fromMiddle, 100});
    view->applyMiddleBottomSizes(bottom);
    view->applyRootSizes({100, toMiddle, 100});
    QCOMPARE(view->lastSizes(DataView::MiddleBottom), spread);
    ProjectNodeDataView *node = view->dataViewNode();
    QCOMPARE(intNode(*node, Ids::DataViewMarkersWidth), spread.at(0));
    QCOMPARE(intNode(*node, Ids::DataViewStatisticsWidth), spread.at(1));
    QCOMPARE(intNode(*node, Ids::DataViewCenterWidth), toMiddle);
}

void TestDataViewLayout::sizeSettersStoreOnlyCompleteListsAfterInitialising()
{
    DataViewProgram program;
    QVERIFY(program.started);
    DataView *view = program.addDataView(1);
    QVERIFY(view);
    view->hide();
    ProjectNodeDataView *node = view->dataViewNode();
    view->applyRightSizes({120, 240});
    QCOMPARE(intNode(*node, Ids::DataViewPlotsHeight), 120);
    QCOMPARE(intNode(*node, Ids::DataViewAxesHeight), 240);
    // A list of another length reaches the splitter's record, not the nodes.
    view->applyRightSizes({50, 60, 70});
    QCOMPARE(lastSizesText(*view, DataView::Right), QStringLiteral("50,60,70"));
    QCOMPARE(intNode(*node, Ids::DataViewPlotsHeight), 120);
    // A size entry hands the splitter its list with one section changed.
    view->applyRightSizes({120, 240});
    view->viewSizeEntry(View::Axes)->applySize(99);
    QCOMPARE(intNode(*node, Ids::DataViewAxesHeight), 99);
}

// ---- geometry ----

void TestDataViewLayout::defaultGeometry_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("applying");
    QTest::addColumn<bool>("maximized");
    QTest::newRow("view 0 maximised by setting 357") << 0 << false << true;
    QTest::newRow("view 0 while a project is applied") << 0 << true << false;
    QTest::newRow("view 1 keeps its stored state") << 1 << false << false;
}

void TestDataViewLayout::defaultGeometry()
{
    QFETCH(int, id);
    QFETCH(bool, applying);
    QFETCH(bool, maximized);
    DataViewProgram program;
    QVERIFY(program.started);
    ProjectNodeDataView *node = program.prepareElement(Types::DataViewID(id));
    QVERIFY(node->setValue<int>(Ids::DataViewPosX, 20));
    QVERIFY(node->setValue<int>(Ids::DataViewPosY, 30));
    QVERIFY(node->setValue<int>(Ids::DataViewWidth, 640));
    QVERIFY(node->setValue<int>(Ids::DataViewHeight, 480));
    QVERIFY(node->setValue<QString>(Ids::DataViewWindowState, QStringLiteral("Normal")));
    program.model().setApplying(applying);
    DataView *view = program.addDataView(Types::DataViewID(id));
    program.model().setApplying(false);
    QVERIFY(view);
    QCOMPARE(view->isMaximized(), maximized);
    if (!maximized)
        QCOMPARE(view->size(), QSize(640, 480));
}

void TestDataViewLayout::viewsWithoutGeometryCascade()
{
    DataViewProgram program;
    QVERIFY(program.started);
    // A stored width of 0 is refused: each view falls back to the centred place and cascades.
    QList<QPoint> places;
    for (Types::DataViewID id = 1; id <= 5; ++id) {
        ProjectNodeDataView *node = program.prepareElement(id);
        QVERIFY(node->setValue<int>(Ids::DataViewWidth, 0));
        DataView *view = program.addDataView(id);
        QVERIFY(view);
        places << view->pos();
    }
    QList<int> offsets;
    for (const QPoint &place : qAsConst(places))
        offsets << place.x() - places.first().x();
    QCOMPARE(offsets, (QList<int>{0, 5, 10, 15, 0}));
    QCOMPARE(places.at(3).y() - places.at(0).y(), 15);
}

QTEST_MAIN(TestDataViewLayout)
#include "tst_dataviewlayout.moc"
