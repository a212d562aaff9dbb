// The data view window inside the program's main window: its layout of eight panels in five
// splitters, the stored layout it restores from its project element and the size setters. The
// window's place and size among the others are in tst_dataviewgeometry.

#include "common/eventturns.h"
#include "common/widgetfixture.h"
#include "dataviewprogram.h"
#include "mainwindowsession.h"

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
#include "plot/dataview/statuslabel.h"
#include "plot/dataview/statuswidget.h"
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
#include "plot/tables/datasetstable.h"
#include "plot/types/nodeids.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QShortcut>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <vector>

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
    void noPanelLeftOpensThePlot_data();
    void noPanelLeftOpensThePlot();
    void refusedVisibilityChangeRestoresTheNode_data();
    void refusedVisibilityChangeRestoresTheNode();
    void storedCurrentPanel_data();
    void storedCurrentPanel();

    void resizeSection_data();
    void resizeSection();
    void rootSpreadsTheMiddleWidthOverMarkersAndStatistics_data();
    void rootSpreadsTheMiddleWidthOverMarkersAndStatistics();
    void sizeSettersStoreOnlyCompleteListsAfterInitialising();
    void storedSizesAreBoundedAndRecordedAsShown_data();
    void storedSizesAreBoundedAndRecordedAsShown();
    void storedSizesShareTheirSplitterByWeight_data();
    void storedSizesShareTheirSplitterByWeight();
    void hideOthersThenShowAllKeepsThePlot_data();
    void hideOthersThenShowAllKeepsThePlot();
    void smallerWindowsTakeFromTheSidePanelsFirst_data();
    void smallerWindowsTakeFromTheSidePanelsFirst();
};

namespace {

// Every splitter's recorded sizes are the ones it shows; report names the first that differs.
bool recordedAsShown(const DataView &view, bool report = true)
{
    for (int i = 0; i < 5; ++i) {
        const auto id = DataView::SplitterId(i);
        if (view.lastSizes(id) != view.splitter(id)->sizes()) {
            if (report)
                qWarning() << "splitter" << i << "recorded" << view.lastSizes(id) << "shows"
                           << view.splitter(id)->sizes();
            return false;
        }
    }
    return true;
}

int sumOfSizes(const QList<int> &sizes)
{
    return std::accumulate(sizes.begin(), sizes.end(), 0);
}

// The plot's part of the root splitter (its middle column) and of the middle one (the view
// panel).
struct LayoutPlotShare
{
    double root = 0;
    double middle = 0;
};

LayoutPlotShare plotShareOf(const DataView &view)
{
    const QList<int> root = view.lastSizes(DataView::Root);
    const QList<int> middle = view.lastSizes(DataView::Middle);
    return {double(root.at(1)) / sumOfSizes(root), double(middle.at(0)) / sumOfSizes(middle)};
}

// The least size of a splitter's section in its orientation, as the splitter keeps it.
int leastSectionSize(const QSplitter &splitter, int section)
{
    const QWidget *widget = splitter.widget(section);
    const QSize least = widget->minimumSize().expandedTo(widget->minimumSizeHint());
    return splitter.orientation() == Qt::Horizontal ? least.width() : least.height();
}

// The plot section keeps size, or else every other shown section is down to its least size;
// report says which sections could give more.
bool plotKeepsSize(const DataView &view, DataView::SplitterId id, int plot, int size,
                   bool report = true)
{
    const QList<int> sizes = view.lastSizes(id);
    if (sizes.at(plot) >= size)
        return true;
    for (int i = 0; i < sizes.size(); ++i) {
        if (i != plot && sizes.at(i) > 0
            && sizes.at(i) > leastSectionSize(*view.splitter(id), i) + 1) {
            if (report)
                qWarning() << "splitter" << int(id) << sizes << "plot wants" << size;
            return false;
        }
    }
    return true;
}

// The plot keeps its share (up to half of the splitter, two pixels for rounding).
bool plotKeepsFloor(const DataView &view, DataView::SplitterId id, int plot, double share)
{
    const int floor = int(std::min(share, 0.5) * sumOfSizes(view.lastSizes(id))) - 2;
    return plotKeepsSize(view, id, plot, floor);
}

// After the window shrank the plot keeps its part up to half of each splitter, as far as the
// other sections can give.
bool keepsPlotShare(const DataView &view, const LayoutPlotShare &before)
{
    return plotKeepsFloor(view, DataView::Root, 1, before.root)
            && plotKeepsFloor(view, DataView::Middle, 0, before.middle);
}

} // namespace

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
    // Statistics goes too: the pane collapses and the plot takes its height. What is recorded
    // and stored is what the splitters show: nothing of the hidden panels.
    view->setViewVisible(View::Statistics, false);
    QCOMPARE(view->lastSizes(DataView::Middle).at(1), 0);
    QVERIFY(view->lastSizes(DataView::Middle).at(0) > 0);
    QCOMPARE(view->lastSizes(DataView::MiddleBottom), (QList<int>{0, 0}));
    if (ProjectNodeDataView *node = view->dataViewNode()) {
        QCOMPARE(intNode(*node, Ids::DataViewMarkersWidth), 0);
        QCOMPARE(intNode(*node, Ids::DataViewStatisticsWidth), 0);
        QCOMPARE(intNode(*node, Ids::DataViewCenterMiddleHeight), 0);
        bool markers = true;
        QVERIFY(node->getValue<bool>(Ids::DataViewMarkersVisible, markers));
        QVERIFY(!markers);
    }

    // Markers again: the pane comes back at its remembered initial size (its stored size is
    // 0), and the markers fill their row alone.
    view->setViewVisible(View::Markers, true);
    QCOMPARE(view->lastSizes(DataView::Middle).at(1), paneRemembered);
    QVERIFY(view->lastSizes(DataView::MiddleBottom).at(0) > 0);
    QCOMPARE(view->lastSizes(DataView::MiddleBottom).at(1), 0);
    QVERIFY(!view->viewDisplay(View::Markers)->isHidden());
    QVERIFY(recordedAsShown(*view));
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

namespace {

const Types::ProjectNodeID layoutVisibilityNodes[]
        = {Ids::DataViewDatasetsVisible, Ids::DataViewTagsVisible,      Ids::DataViewDataVisible,
           Ids::DataViewViewVisible,     Ids::DataViewPlotsVisible,     Ids::DataViewAxesVisible,
           Ids::DataViewMarkersVisible,  Ids::DataViewStatisticsVisible};

// Per panel in view-id order: 1 when its visibility node says visible, 0 when not, - unread.
QString visibilityNodesText(ProjectNode &node)
{
    QString text;
    for (const Types::ProjectNodeID id : layoutVisibilityNodes) {
        bool visible = false;
        text += node.getValue<bool>(id, visible) ? QLatin1Char(visible ? '1' : '0')
                                                 : QLatin1Char('-');
    }
    return text;
}

// Per panel in view-id order: 1 when the data view shows it, 0 when not.
QString visiblePanelsText(const DataView &view)
{
    QString text;
    for (int i = 0; i < 8; ++i)
        text += QLatin1Char(view.isViewVisible(View(i)) ? '1' : '0');
    return text;
}

} // namespace

void TestDataViewLayout::noPanelLeftOpensThePlot_data()
{
    QTest::addColumn<bool>("fromSettings");
    QTest::newRow("all eight stored false in the project") << false;
    QTest::newRow("all eight default settings false") << true;
}

// No stored visibility may open a window without panels: the plot shows and its node says so.
void TestDataViewLayout::noPanelLeftOpensThePlot()
{
    QFETCH(bool, fromSettings);
    QStringList options;
    if (fromSettings) {
        for (const char *word :
             {"datasets", "tags", "data", "view", "plots", "axes", "markers", "statistics"})
            options << QStringLiteral("--default-%1-visible=false").arg(QLatin1String(word));
    }
    DataViewProgram program(options);
    QVERIFY(program.started);
    if (!fromSettings) {
        ProjectNodeDataView *node = program.prepareElement(1);
        QVERIFY(node);
        for (const Types::ProjectNodeID id : layoutVisibilityNodes)
            QVERIFY(node->setValue<bool>(id, false));
    }
    DataView *view = program.addDataView(1);
    QVERIFY(view);
    ProjectNodeDataView *node = view->dataViewNode();
    QVERIFY(node);
    QCOMPARE(visiblePanelsText(*view), QStringLiteral("00010000"));
    QVERIFY(view->viewDisplay(View::View)->isVisible());
    QVERIFY(view->lastSizes(DataView::Root).at(1) > 0);
    QVERIFY(view->lastSizes(DataView::Middle).at(0) > 0);
    QCOMPARE(visibilityNodesText(*node), QStringLiteral("00010000"));
    // The strip's button of the only panel cannot hide it.
    QVERIFY(view->statusStrip()->viewButton(View::View)->isChecked());
    QVERIFY(!view->statusStrip()->viewButton(View::View)->isEnabled());
}

void TestDataViewLayout::refusedVisibilityChangeRestoresTheNode_data()
{
    QTest::addColumn<bool>("allNodes");
    QTest::newRow("the only panel's node set false") << false;
    QTest::newRow("every node set false in turn") << true;
}

// A node change that would hide the last panel is refused, and the node says what is shown.
void TestDataViewLayout::refusedVisibilityChangeRestoresTheNode()
{
    QFETCH(bool, allNodes);
    DataViewProgram program;
    QVERIFY(program.started);
    DataView *view = program.addDataView(1);
    QVERIFY(view);
    ProjectNodeDataView *node = view->dataViewNode();
    QVERIFY(node);
    if (allNodes) {
        for (const Types::ProjectNodeID id : layoutVisibilityNodes)
            node->setValue<bool>(id, false);
        QCOMPARE(view->visibleViewCount(), 1);
    } else {
        for (int i = 0; i < 8; ++i) {
            if (View(i) != View::View)
                view->setViewVisible(View(i), false);
        }
        QCOMPARE(visiblePanelsText(*view), QStringLiteral("00010000"));
        QSignalSpy visibility(view, &DataView::viewVisibilityChanged);
        node->setValue<bool>(Ids::DataViewViewVisible, false);
        QCOMPARE(visibility.count(), 0);
        QCOMPARE(visiblePanelsText(*view), QStringLiteral("00010000"));
    }
    QCOMPARE(visibilityNodesText(*node), visiblePanelsText(*view));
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
    QTest::addColumn<int>("change");
    QTest::newRow("grows by 100") << 100;
    QTest::newRow("shrinks by 100") << -100;
    QTest::newRow("grows by an odd amount") << 3;
}

// Markers and statistics share the middle column's new width; what they show is recorded and
// stored, never a negative width.
void TestDataViewLayout::rootSpreadsTheMiddleWidthOverMarkersAndStatistics()
{
    QFETCH(int, change);
    DataViewProgram program;
    QVERIFY(program.started);
    DataView *view = program.addDataView(1);
    QVERIFY(view);
    view->showMaximized();
    QTRY_VERIFY(view->isMaximized() && recordedAsShown(*view, false));
    const QList<int> root = view->lastSizes(DataView::Root);
    const QList<int> bottom = view->lastSizes(DataView::MiddleBottom);
    view->applyRootSizes({root.at(0) - change, root.at(1) + change, root.at(2)});
    QTRY_VERIFY(recordedAsShown(*view, false));
    QCOMPARE(view->lastSizes(DataView::Root).at(1), root.at(1) + change);
    const QList<int> spread = view->lastSizes(DataView::MiddleBottom);
    QCOMPARE(sumOfSizes(spread), sumOfSizes(bottom) + change);
    for (int i = 0; i < 2; ++i) {
        // Each takes a part of the change, none more than all of it.
        const int moved = spread.at(i) - bottom.at(i);
        QVERIFY2(moved * change >= 0 && qAbs(moved) <= qAbs(change),
                 qPrintable(QStringLiteral("%1 from %2").arg(spread.at(i)).arg(bottom.at(i))));
    }
    ProjectNodeDataView *node = view->dataViewNode();
    QCOMPARE(intNode(*node, Ids::DataViewMarkersWidth), spread.at(0));
    QCOMPARE(intNode(*node, Ids::DataViewStatisticsWidth), spread.at(1));
    QCOMPARE(intNode(*node, Ids::DataViewCenterWidth), root.at(1) + change);
}

void TestDataViewLayout::sizeSettersStoreOnlyCompleteListsAfterInitialising()
{
    DataViewProgram program;
    QVERIFY(program.started);
    DataView *view = program.addDataView(1);
    QVERIFY(view);
    QTRY_VERIFY(recordedAsShown(*view, false));
    ProjectNodeDataView *node = view->dataViewNode();
    const int total = sumOfSizes(view->lastSizes(DataView::Right));
    view->applyRightSizes({120, total - 120});
    QCOMPARE(intNode(*node, Ids::DataViewPlotsHeight), 120);
    QCOMPARE(intNode(*node, Ids::DataViewAxesHeight), total - 120);
    // A list of another length reaches the splitter, which shows its two sections; the nodes
    // keep what they had.
    view->applyRightSizes({50, 60, 70});
    QVERIFY(recordedAsShown(*view));
    QCOMPARE(view->lastSizes(DataView::Right).size(), 2);
    QCOMPARE(intNode(*node, Ids::DataViewPlotsHeight), 120);
    // A size entry hands the splitter its list with one section changed; the nodes get what
    // the splitter makes of it.
    view->applyRightSizes({120, total - 120});
    view->viewSizeEntry(View::Axes)->applySize(total - 200);
    QVERIFY(recordedAsShown(*view));
    QVERIFY(view->lastSizes(DataView::Right).at(1) < total - 120);
    QCOMPARE(intNode(*node, Ids::DataViewPlotsHeight), view->lastSizes(DataView::Right).at(0));
    QCOMPARE(intNode(*node, Ids::DataViewAxesHeight), view->lastSizes(DataView::Right).at(1));
}

void TestDataViewLayout::storedSizesAreBoundedAndRecordedAsShown_data()
{
    QTest::addColumn<int>("node");
    QTest::addColumn<int>("splitter");
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("stored");
    QTest::newRow("negative markers width")
            << int(Ids::DataViewMarkersWidth) << int(DataView::MiddleBottom) << 0 << -50;
    QTest::newRow("negative centre height")
            << int(Ids::DataViewCenterMiddleHeight) << int(DataView::Middle) << 1 << -80;
    QTest::newRow("left column wider than the window")
            << int(Ids::DataViewLeftWidth) << int(DataView::Root) << 0 << 100000;
    QTest::newRow("plots taller than the window")
            << int(Ids::DataViewPlotsHeight) << int(DataView::Right) << 0 << 100000;
}

// Sizes from a project are bounded by the window, and what is recorded and stored is what the
// splitters show.
void TestDataViewLayout::storedSizesAreBoundedAndRecordedAsShown()
{
    QFETCH(int, node);
    QFETCH(int, splitter);
    QFETCH(int, section);
    QFETCH(int, stored);
    const auto id = DataView::SplitterId(splitter);
    DataViewProgram program;
    QVERIFY(program.started);
    ProjectNodeDataView *element = program.prepareElement(1);
    QVERIFY(element->setValue<int>(Types::ProjectNodeID(node), stored));
    DataView *view = program.addDataView(1);
    QVERIFY(view);
    QVERIFY(recordedAsShown(*view));
    const QList<int> opened = view->lastSizes(id);
    QVERIFY(opened.at(section) > 0);
    QVERIFY(opened.at(section) <= sumOfSizes(opened));
    QVERIFY(view->lastSizes(DataView::Root).at(1) > 0);
    QVERIFY(view->lastSizes(DataView::Middle).at(0) > 0);

    // The same kind of value set on the open view (the project window, a later apply): the
    // node ends up with what is shown.
    QVERIFY(element->setValue<int>(Types::ProjectNodeID(node),
                                   stored < 0 ? stored - 1 : stored + 1));
    QVERIFY(recordedAsShown(*view));
    const QList<int> shown = view->lastSizes(id);
    QVERIFY(shown.at(section) > 0);
    QCOMPARE(intNode(*element, Types::ProjectNodeID(node)), shown.at(section));
}

void TestDataViewLayout::storedSizesShareTheirSplitterByWeight_data()
{
    QTest::addColumn<int>("splitter");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<bool>("rowShown");
    // 0 and 0: the defaults, computed from the main window's area for the window's outer size.
    QTest::newRow("datasets over tags, defaults") << int(DataView::Left) << 0 << 0 << false;
    QTest::newRow("datasets over tags, stored in a taller window")
            << int(DataView::Left) << 400 << 800 << true;
    QTest::newRow("datasets over tags, stored in a lower window")
            << int(DataView::Left) << 100 << 300 << false;
    QTest::newRow("plots over axes, stored in a taller window")
            << int(DataView::Right) << 600 << 900 << false;
    QTest::newRow("markers beside statistics, stored in a narrower window")
            << int(DataView::MiddleBottom) << 150 << 250 << false;
}

// The stored sizes of two sections that trade with each other share their splitter in their
// proportion (down to a section's least size), whatever window they were stored for: the
// section shown last does not take its full stored size from the other. The datasets panel
// then shows the loaded dataset's row.
void TestDataViewLayout::storedSizesShareTheirSplitterByWeight()
{
    QFETCH(int, splitter);
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(bool, rowShown);
    const auto id = DataView::SplitterId(splitter);
    const std::map<DataView::SplitterId, std::pair<Types::ProjectNodeID, Types::ProjectNodeID>>
            nodes{{DataView::Left, {Ids::DataViewDatasetsHeight, Ids::DataViewTagsHeight}},
                  {DataView::Right, {Ids::DataViewPlotsHeight, Ids::DataViewAxesHeight}},
                  {DataView::MiddleBottom,
                   {Ids::DataViewMarkersWidth, Ids::DataViewStatisticsWidth}}};
    const auto [firstNode, secondNode] = nodes.at(id);
    DataViewProgram program;
    QVERIFY(program.started);
    TagDataSet *data = program.window->system().tagStorage()->dataSets().addDataSet(
            Types::TagProduceInfo(QStringLiteral("/data/run.csv"), 1));
    data->addTagInfo({TagInfo(0, QStringLiteral("Flow"))});
    data->addTagData({TagData(1700000000000ull, 0, 1.0f)});
    ProjectNodeDataView *element = program.prepareElement(1);
    if (first > 0) {
        QVERIFY(element->setValue<int>(firstNode, first));
        QVERIFY(element->setValue<int>(secondNode, second));
    }
    first = intNode(*element, firstNode);
    second = intNode(*element, secondNode);
    QVERIFY(first > 0 && second > 0);
    DataView *view = program.addDataView(1);
    QVERIFY(view);
    QVERIFY(recordedAsShown(*view));
    const QList<int> sizes = view->lastSizes(id);
    const int length = sumOfSizes(sizes);
    QVERIFY(length != first + second);
    const QSplitter &shown = *view->splitter(id);
    const int expected = std::clamp(int(std::lround(double(first) * length / (first + second))),
                                    leastSectionSize(shown, 0),
                                    length - leastSectionSize(shown, 1));
    QVERIFY2(std::abs(sizes.at(0) - expected) <= 2,
             qPrintable(QStringLiteral("stored %1 and %2, shown %3 and %4, expected %5 first")
                                .arg(first)
                                .arg(second)
                                .arg(sizes.at(0))
                                .arg(sizes.at(1))
                                .arg(expected)));

    QTableView *table = view->dataSetsDisplay()->table();
    QCOMPARE(table->model()->rowCount(), 1);
    if (rowShown) {
        const QRect row = table->visualRect(table->model()->index(0, 0));
        QVERIFY2(table->viewport()->rect().contains(row),
                 qPrintable(QStringLiteral("row at %1..%2, viewport %3 high")
                                    .arg(row.top())
                                    .arg(row.bottom())
                                    .arg(table->viewport()->height())));
    }
}

void TestDataViewLayout::hideOthersThenShowAllKeepsThePlot_data()
{
    QTest::addColumn<bool>("samplesShown");
    QTest::newRow("samples shown before") << true;
    QTest::newRow("samples hidden before") << false;
}

// Hiding every panel but the plot and showing them all again leaves the plot at least as large
// as it was; panels that were hidden before come at the cost of the other side panels, as far
// as they can give.
void TestDataViewLayout::hideOthersThenShowAllKeepsThePlot()
{
    QFETCH(bool, samplesShown);
    DataViewProgram program;
    QVERIFY(program.started);
    DataView *view = program.addDataView(1);
    QVERIFY(view);
    view->showMaximized();
    view->setViewVisible(View::Data, samplesShown);
    QTRY_VERIFY(view->isMaximized() && recordedAsShown(*view, false));
    view->focusView(View::View);
    QTRY_VERIFY(view->isViewFocused(View::View));
    const int plotHeight = view->lastSizes(DataView::Middle).at(0);
    const int middleWidth = view->lastSizes(DataView::Root).at(1);
    QAction *hideOthers = program.window->findAction(5210);
    QAction *showAll = program.window->findAction(5211);
    QVERIFY(hideOthers && showAll);
    QVERIFY(hideOthers->isEnabled());
    hideOthers->trigger();
    QCOMPARE(visiblePanelsText(*view), QStringLiteral("00010000"));
    QTRY_VERIFY(showAll->isEnabled());
    showAll->trigger();
    QCOMPARE(visiblePanelsText(*view), QStringLiteral("11111111"));
    QTRY_VERIFY(recordedAsShown(*view, false)
                && plotKeepsSize(*view, DataView::Middle, 0, plotHeight, false)
                && plotKeepsSize(*view, DataView::Root, 1, middleWidth, false));
    // Once the turns the panels took to settle have run, the plot still has all of its part:
    // also the samples panel, hidden before, takes its room from the other side panels, which
    // give way down to their titles and a few lines.
    TestCommon::runPendingTurns();
    QVERIFY(recordedAsShown(*view));
    QVERIFY(plotKeepsSize(*view, DataView::Middle, 0, plotHeight));
    QVERIFY(plotKeepsSize(*view, DataView::Root, 1, middleWidth));
    QVERIFY2(view->lastSizes(DataView::Middle).at(0) >= plotHeight,
             qPrintable(QStringLiteral("plot %1 high, %2 before")
                                .arg(view->lastSizes(DataView::Middle).at(0))
                                .arg(plotHeight)));
    QCOMPARE(view->viewDisplay(View::View)->height(), view->lastSizes(DataView::Middle).at(0));
    MainWindowTesting::saveShot(*view,
                                QStringLiteral("dataview-after-show-all-%1").arg(samplesShown));
}

void TestDataViewLayout::smallerWindowsTakeFromTheSidePanelsFirst_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("resized to a tile") << "resize";
    QTest::newRow("tiled") << "tile";
    QTest::newRow("cascaded") << "cascade";
}

// A data view laid out large and then made smaller keeps the plot's share (up to half) of its
// splitters: the side panels give way first.
void TestDataViewLayout::smallerWindowsTakeFromTheSidePanelsFirst()
{
    QFETCH(QString, how);
    DataViewProgram program;
    QVERIFY(program.started);
    std::vector<DataView *> views;
    for (Types::DataViewID id = 1; id <= (how == "resize" ? 1u : 3u); ++id) {
        DataView *view = program.addDataView(id);
        QVERIFY(view);
        view->showMaximized();
        QTRY_VERIFY(view->isMaximized());
        // The samples panel takes a part of the middle column as well.
        view->setViewVisible(View::Data, true);
        views.push_back(view);
    }
    std::vector<LayoutPlotShare> before;
    std::vector<QSize> sizesBefore;
    for (DataView *view : views) {
        view->showMaximized();
        QTRY_VERIFY(recordedAsShown(*view, false));
        before.push_back(plotShareOf(*view));
        sizesBefore.push_back(view->size());
    }
    if (how == "resize") {
        views.front()->showNormal();
        views.front()->resize(800, 560);
    } else if (how == "tile") {
        program.window->mdiArea()->tileSubWindows();
    } else {
        program.window->mdiArea()->cascadeSubWindows();
    }
    for (std::size_t i = 0; i < views.size(); ++i) {
        DataView *view = views[i];
        QTRY_VERIFY(!view->isMaximized());
        QTRY_VERIFY(recordedAsShown(*view, false));
        QVERIFY(view->height() < sizesBefore[i].height() || view->width() < sizesBefore[i].width());
        QVERIFY(keepsPlotShare(*view, before[i]));
    }
    MainWindowTesting::saveShot(*program.window, QStringLiteral("dataviews-%1").arg(how));
}

QTEST_MAIN(TestDataViewLayout)
#include "tst_dataviewlayout.moc"
