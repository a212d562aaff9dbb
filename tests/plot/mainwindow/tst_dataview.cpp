// The data view window inside the program's main window: its layout of eight panels in five
// splitters, the stored layout it restores from its project element, its commands (panel
// visibility and focus, settings, legend, plot requests, maximum update rate), the size
// setters and the order of its destruction.

#include "common/argv.h"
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

#include <memory>

using namespace Zv::Plot;
namespace Ids = Types::NodeIds;
using View = Types::DataViewViewId;

Q_DECLARE_METATYPE(QList<int>)
Q_DECLARE_METATYPE(Zv::Plot::Types::DataViewViewId)

// The context-sensitive delete command is built above the data view's library; the data view
// knows it by its class name. This stand-in carries that name and counts its triggers.
namespace Zv::Plot {
class ActionContextSensitiveDelete : public Base::App::Action
{
    Q_OBJECT

public:
    ActionContextSensitiveDelete(int id, QObject *parent)
        : Base::App::Action(id, QIcon(), QStringLiteral("Delete"), parent)
    { }
};
} // namespace Zv::Plot

namespace {

class OtherDeleteCommand : public Zv::Base::App::Action
{
public:
    OtherDeleteCommand(int id, QObject *parent)
        : Zv::Base::App::Action(id, QIcon(), QStringLiteral("Delete"), parent)
    { }
};

// The GUI program's context and main window over settings in a temporary folder; data views on
// request, each with an optional project element prepared before it opens.
class DataViewProgram
{
public:
    DataViewProgram()
        : m_argv(QStringList{m_dir.filePath(QStringLiteral("Curvalo"))})
    {
        qputenv("XDG_RUNTIME_DIR", m_dir.path().toLocal8Bit());
        QFile marker(m_dir.filePath(QStringLiteral("Curvalo.nosplash")));
        marker.open(QIODevice::WriteOnly);
        m_context.setProgramFolders(Zv::Base::Platform::ProgramFolders(
                m_dir.path(), QStringLiteral("Curvalo"), m_dir.filePath(QStringLiteral("config")),
                m_dir.filePath(QStringLiteral("data"))));
        m_context.init(m_argv.argc(), m_argv.argv());
        if (!m_context.isInitialized())
            return;
        window = std::make_unique<MainWindow>(m_context);
        started = QTest::qWaitFor([this] { return window->isInitialized(); }, 10000);
        window->resize(1200, 900);
        window->show();
        started = started && QTest::qWaitForWindowExposed(window.get());
        window->activateWindow();
        DataView::resetCascadeOffset();
    }
    ~DataViewProgram()
    {
        window.reset();
        m_context.deinit(0);
    }

    ProjectModel &model() { return *window->system().projectModel(); }
    ProjectNodeDataViews &group()
    {
        return *qobject_cast<ProjectNodeDataViews *>(
                model().rootNode()->findNode(Ids::DataViews, true));
    }
    // The project element a data view of the identifier will find when it opens.
    ProjectNodeDataView *prepareElement(Types::DataViewID id)
    {
        const QString uid = QString::number(id);
        group().insertElementByUid(
                uid, group().makeElement(uid, Types::ProjectNodeApplyState::Applied), false);
        return qobject_cast<ProjectNodeDataView *>(group().elementByUid(uid));
    }

    // A new data view, past its initialisation and made current.
    DataView *addDataView(Types::DataViewID id)
    {
        DataViewContext context{window->colorSet(), window->scatterShapeSet(), &window->system()};
        auto view = std::make_unique<DataView>(id, context, window.get());
        DataView *raw = view.get();
        window->mdiArea()->addSubWindow(std::move(view));
        if (!QTest::qWaitFor([&] { return !raw->isInitialising(); }, 5000))
            return nullptr;
        window->mdiArea()->setSubWindowActive(*raw, true);
        return raw;
    }

    std::unique_ptr<MainWindow> window;
    bool started = false;

private:
    QTemporaryDir m_dir;
    TestCommon::Argv m_argv;
    GUIAppContext m_context;
};

int intNode(ProjectNode &node, Types::ProjectNodeID id)
{
    int value = -12345;
    node.getValue<int>(id, value);
    return value;
}

// The section sizes of the last list a size setter recorded, as text.
QString lastSizesText(const DataView &view, DataView::SplitterId id)
{
    QStringList parts;
    for (const int size : view.lastSizes(id))
        parts << QString::number(size);
    return parts.join(QLatin1Char(','));
}

} // namespace

class TestDataView : public QObject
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

    void clickInAnInactiveWindowMarksThePanelAtOnce();
    void focusAndModeAreWrittenOnlyAfterInitialising();
    void focusNextViewSkipsHiddenPanels_data();
    void focusNextViewSkipsHiddenPanels();
    void panelMenus_data();
    void panelMenus();
    void deleteKeyStaysInsideItsWindow_data();
    void deleteKeyStaysInsideItsWindow();

    void lastVisiblePanelIsRefusedSilently();
    void forcedApplyEmitsAgain();
    void settingsAndLegendReportOnlyChanges();
    void failedPlotRequestShowsOperationFailed();
    void maximumUpdateRateBox();

    void closingTellsTheMainWindowAfterThePanels();
    void deletingWithQueuedPlotWorkIsSafe();

    void shots();
};

void TestDataView::initTestCase()
{
    qRegisterMetaType<QList<int>>();
    qRegisterMetaType<View>("Zv::Plot::Types::DataViewViewId");
}

// ---- layout ----

void TestDataView::initialSplitterSizes_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QString>("sizes");
    QTest::newRow("800 x 600") << QSize(800, 600)
                               << "133,567,100|300,200,100|300,300|75,525|283,284";
    QTest::newRow("odd sizes truncate") << QSize(1001, 707)
                                        << "166,710,125|356,234,117|353,354|88,619|355,355";
}

void TestDataView::initialSplitterSizes()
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

void TestDataView::freshViewBuildsTheSplitterTree()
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

void TestDataView::panelVisibilityCollapsesSectionsAndPanes_data()
{
    QTest::addColumn<bool>("withNode");
    QTest::newRow("with a project element") << true;
    QTest::newRow("without a project element") << false;
}

void TestDataView::panelVisibilityCollapsesSectionsAndPanes()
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

void TestDataView::storedVisibilityLeavesOnlyThePlot()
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

void TestDataView::storedCurrentPanel_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<View>("current");
    QTest::newRow("label") << "Axes" << View::Axes;
    QTest::newRow("keyword") << "axes" << View::Axes;
    QTest::newRow("unknown") << "Nowhere" << View::Datasets;
}

void TestDataView::storedCurrentPanel()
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

void TestDataView::resizeSection_data()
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

void TestDataView::resizeSection()
{
    QFETCH(QList<int>, sizes);
    QFETCH(int, index);
    QFETCH(int, size);
    QFETCH(QList<int>, companions);
    QFETCH(QList<int>, result);
    QCOMPARE(DataView::resizeSection(sizes, index, size, companions), result);
}

void TestDataView::rootSpreadsTheMiddleWidthOverMarkersAndStatistics_data()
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

void TestDataView::rootSpreadsTheMiddleWidthOverMarkersAndStatistics()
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

void TestDataView::sizeSettersStoreOnlyCompleteListsAfterInitialising()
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

void TestDataView::defaultGeometry_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("applying");
    QTest::addColumn<bool>("maximized");
    QTest::newRow("view 0 maximised by setting 357") << 0 << false << true;
    QTest::newRow("view 0 while a project is applied") << 0 << true << false;
    QTest::newRow("view 1 keeps its stored state") << 1 << false << false;
}

void TestDataView::defaultGeometry()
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

void TestDataView::viewsWithoutGeometryCascade()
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

// ---- focus ----

void TestDataView::clickInAnInactiveWindowMarksThePanelAtOnce()
{
    DataViewProgram program;
    QVERIFY(program.started);
    DataView *first = program.addDataView(1);
    DataView *second = program.addDataView(2);
    QVERIFY(first && second);
    QTRY_VERIFY(second->isActivated());
    QVERIFY(!first->isActivated());

    // The panel of the inactive window reports focus: it is current at once, the focus waits.
    QSignalSpy focus(first, &DataView::viewFocusChanged);
    first->viewDisplay(View::Plots)->onFocusChanged(true);
    QVERIFY(first->currentView() == View::Plots);
    QVERIFY(first->viewDisplay(View::Plots)->titleLabel()->isCurrent());
    QVERIFY(!first->viewDisplay(View::Datasets)->titleLabel()->isCurrent());
    QVERIFY(first->pendingFocus() == View::Plots);
    // The panel hands the focus on to its table, which may report it once more.
    QVERIFY(focus.count() >= 1);
    QVERIFY(focus.first().at(0).value<View>() == View::Plots);
    QVERIFY(focus.first().at(1).toBool());

    // A second report on the current panel re-styles nothing.
    QSignalSpy restyled(first->viewDisplay(View::Plots)->titleLabel(),
                        &DisplayLabel::isCurrentChanged);
    first->viewDisplay(View::Plots)->onFocusChanged(true);
    QCOMPARE(restyled.count(), 0);

    program.window->mdiArea()->setSubWindowActive(*first, true);
    QTRY_VERIFY(first->isActivated());
    QTRY_VERIFY(first->viewDisplay(View::Plots)->isAncestorOf(QApplication::focusWidget())
                || QApplication::focusWidget() == first->viewDisplay(View::Plots));
}

void TestDataView::focusAndModeAreWrittenOnlyAfterInitialising()
{
    DataViewProgram program;
    QVERIFY(program.started);
    ProjectNodeDataView *node = program.prepareElement(1);
    QVERIFY(node->setValue<QString>(Ids::ActiveSubWindow, QStringLiteral("Axes")));
    QVERIFY(node->setValue<QString>(Ids::DataViewShowDataPoints, QStringLiteral("On")));
    QSignalSpy changes(&program.model(), &ProjectModel::nodeChanged);
    DataView *view = program.addDataView(1);
    QVERIFY(view);
    // Neither the restored current panel nor the restored data-point mode is written back.
    for (const QList<QVariant> &change : qAsConst(changes)) {
        QVERIFY(change.at(0).toInt() != Ids::ActiveSubWindow);
        QVERIFY(change.at(0).toInt() != Ids::DataViewShowDataPoints);
    }
    QVERIFY(view->currentView() == View::Axes);
    Types::OnOffAuto mode = Types::OnOffAuto::Auto;
    QVERIFY(view->statusStrip()->showDataPointsMode(mode));
    QCOMPARE(int(mode), int(Types::OnOffAuto::On));

    view->onPlottableGroupFocusChanged(true);
    QString stored;
    QVERIFY(node->getValue<QString>(Ids::ActiveSubWindow, stored));
    QCOMPARE(stored, QStringLiteral("Plots"));
}

void TestDataView::focusNextViewSkipsHiddenPanels_data()
{
    QTest::addColumn<QList<View>>("hidden");
    QTest::addColumn<View>("focused");
    QTest::addColumn<View>("next");
    // The samples panel is hidden by default.
    QTest::newRow("next in order") << QList<View>{} << View::Datasets << View::Tags;
    QTest::newRow("skips hidden panels") << QList<View>{View::View} << View::Tags << View::Plots;
    QTest::newRow("wraps to the start") << QList<View>{} << View::Statistics << View::Datasets;
    QTest::newRow("wraps past hidden panels") << QList<View>{View::Datasets} << View::Statistics
                                              << View::Tags;
    QTest::newRow("only visible panel keeps it")
            << QList<View>{View::Datasets, View::Tags, View::View, View::Plots, View::Axes,
                           View::Markers}
            << View::Statistics << View::Statistics;
}

void TestDataView::focusNextViewSkipsHiddenPanels()
{
    QFETCH(QList<View>, hidden);
    QFETCH(View, focused);
    QFETCH(View, next);
    DataViewProgram program;
    QVERIFY(program.started);
    DataView *view = program.addDataView(1);
    QVERIFY(view);
    QTRY_VERIFY(view->isActivated());
    for (const View id : hidden)
        view->setViewVisible(id, false);

    // Without a focused panel nothing moves.
    QTRY_VERIFY(QApplication::focusWidget());
    QApplication::focusWidget()->clearFocus();
    QTRY_COMPARE(view->isViewFocused(View::Datasets), false);
    QVERIFY(!view->focusNextView());

    view->focusView(focused);
    QTRY_VERIFY(view->isViewFocused(focused));
    QVERIFY(!view->focusNextView());
    QTRY_VERIFY(view->isViewFocused(next));
    QVERIFY(view->currentView() == next);
}

void TestDataView::panelMenus_data()
{
    QTest::addColumn<View>("panel");
    QTest::addColumn<int>("menuId");
    QTest::addColumn<bool>("registered");
    QTest::newRow("Datasets") << View::Datasets << 7 << true;
    QTest::newRow("Tags") << View::Tags << 8 << true;
    QTest::newRow("Data") << View::Data << 9 << true;
    QTest::newRow("View") << View::View << 10 << true;
    QTest::newRow("Plots") << View::Plots << 11 << true;
    QTest::newRow("Axes") << View::Axes << 12 << true;
    QTest::newRow("Markers") << View::Markers << 13 << true;
    QTest::newRow("Statistics") << View::Statistics << 14 << true;
    QTest::newRow("menu not registered") << View::Axes << 12 << false;
}

void TestDataView::panelMenus()
{
    QFETCH(View, panel);
    QFETCH(int, menuId);
    QFETCH(bool, registered);
    DataViewProgram program;
    QVERIFY(program.started);
    if (registered)
        QVERIFY(program.window->registerMenu(std::make_unique<Zv::Base::App::Menu>(
                menuId, QStringLiteral("Menu %1").arg(menuId), program.window.get())));
    DataView *view = program.addDataView(1);
    QVERIFY(view);
    // The menu runs modally at the requested point; the first turn of its loop closes it.
    QString shown;
    QPoint where;
    QTimer::singleShot(0, [&shown, &where] {
        if (auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            shown = popup->title();
            where = popup->pos();
            popup->close();
        }
    });
    const QPoint point(120, 140);
    QVERIFY(QMetaObject::invokeMethod(view->viewDisplay(panel), "contextMenuRequested",
                                      Q_ARG(QPoint, point)));
    QCOMPARE(shown, registered ? QStringLiteral("Menu %1").arg(menuId) : QString());
    if (registered)
        QCOMPARE(where, point);
}

void TestDataView::deleteKeyStaysInsideItsWindow_data()
{
    QTest::addColumn<bool>("deleteCommand");
    QTest::newRow("the delete command") << true;
    QTest::newRow("another command under its identifier") << false;
}

void TestDataView::deleteKeyStaysInsideItsWindow()
{
    QFETCH(bool, deleteCommand);
    DataViewProgram program;
    QVERIFY(program.started);
    Zv::Base::App::Action *command = nullptr;
    if (deleteCommand)
        command = program.window->registerAction(
                std::make_unique<ActionContextSensitiveDelete>(5344, program.window.get()));
    else
        command = program.window->registerAction(
                std::make_unique<OtherDeleteCommand>(5344, program.window.get()));
    QVERIFY(command);
    QTRY_VERIFY(command->isInitialized());
    command->setEnabled(true);
    QSignalSpy triggered(command, &QAction::triggered);
    DataView *first = program.addDataView(1);
    DataView *second = program.addDataView(2);
    QVERIFY(first && second);
    QShortcut *firstDelete = first->findChild<QShortcut *>();
    QShortcut *secondDelete = second->findChild<QShortcut *>();
    QVERIFY(firstDelete && secondDelete);
    QCOMPARE(firstDelete->key(), QKeySequence(Qt::Key_Delete));
    QSignalSpy firstFired(firstDelete, &QShortcut::activated);
    QSignalSpy secondFired(secondDelete, &QShortcut::activated);

    program.window->mdiArea()->setSubWindowActive(*second, true);
    QTRY_VERIFY(second->isActivated());
    second->focusView(View::Tags);
    QTRY_VERIFY(second->isViewFocused(View::Tags));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    QCOMPARE(secondFired.count(), 1);
    QCOMPARE(firstFired.count(), 0);
    QCOMPARE(triggered.count(), deleteCommand ? 1 : 0);
}

// ---- commands ----

void TestDataView::lastVisiblePanelIsRefusedSilently()
{
    DataViewProgram program;
    QVERIFY(program.started);
    DataView *view = program.addDataView(1);
    QVERIFY(view);
    for (const View id : {View::Datasets, View::Tags, View::Data, View::Plots, View::Axes,
                          View::Markers, View::Statistics})
        view->setViewVisible(id, false);
    QCOMPARE(view->visibleViewCount(), 1);
    const QList<int> middle = view->lastSizes(DataView::Middle);
    QSignalSpy visibility(view, &DataView::viewVisibilityChanged);
    QVERIFY(!view->canSetViewVisible(View::View, false));
    view->setViewVisible(View::View, false);
    QVERIFY(view->isViewVisible(View::View));
    QVERIFY(view->viewDisplay(View::View)->isVisibleTo(view));
    QCOMPARE(view->lastSizes(DataView::Middle), middle);
    QCOMPARE(visibility.count(), 0);
    // Hiding a hidden panel and showing a shown one are refused alike.
    QVERIFY(!view->canSetViewVisible(View::Data, false));
    QVERIFY(!view->canSetViewVisible(View::View, true));
    // Showing a hidden one is a change, stored and reported once.
    view->setViewVisible(View::Data, true);
    QCOMPARE(visibility.count(), 1);
    bool stored = false;
    QVERIFY(view->dataViewNode()->getValue<bool>(Ids::DataViewDataVisible, stored));
    QVERIFY(stored);
}

void TestDataView::forcedApplyEmitsAgain()
{
    DataViewProgram program;
    QVERIFY(program.started);
    DataView *view = program.addDataView(1);
    QVERIFY(view);
    QSignalSpy visibility(view, &DataView::viewVisibilityChanged);
    view->applyViewVisible(View::Axes, true, false);
    QCOMPARE(visibility.count(), 0);
    view->applyViewVisible(View::Axes, true, true);
    QCOMPARE(visibility.count(), 1);
}

void TestDataView::settingsAndLegendReportOnlyChanges()
{
    DataViewProgram program;
    QVERIFY(program.started);
    DataView *view = program.addDataView(1);
    QVERIFY(view);
    Plot *plot = view->plot();
    QSignalSpy plotSetting(plot, &Plot::dataViewSettingChanged);
    QSignalSpy viewSetting(view, &DataView::dataViewSettingChanged);
    QSignalSpy legend(plot, &Plot::legendVisibilityChanged);
    QSignalSpy redraws(plot->surface(), &QCustomPlot::beforeReplot);

    // The restored Auto mode is held already: no change anywhere.
    QVERIFY(!view->setDataViewSetting(0, QVariant(int(Types::OnOffAuto::Auto))));
    QCOMPARE(plotSetting.count(), 0);
    QCOMPARE(viewSetting.count(), 0);

    // A new mode is stored in node 88 and shown by the strip.
    view->setDataViewSetting(0, QVariant(int(Types::OnOffAuto::On)));
    QCOMPARE(plotSetting.count(), 1);
    QCOMPARE(viewSetting.count(), 1);
    QString stored;
    QVERIFY(view->dataViewNode()->getValue<QString>(Ids::DataViewShowDataPoints, stored));
    QCOMPARE(stored, QStringLiteral("On"));
    Types::OnOffAuto shown = Types::OnOffAuto::Auto;
    QVERIFY(view->statusStrip()->showDataPointsMode(shown));
    QCOMPARE(int(shown), int(Types::OnOffAuto::On));

    // The legend starts hidden; hiding it again neither reports nor redraws.
    QTest::qWait(50);
    redraws.clear();
    view->setLegendVisible(false);
    QTest::qWait(100);
    QCOMPARE(legend.count(), 0);
    QCOMPARE(redraws.count(), 0);
    view->setLegendVisible(true);
    QCOMPARE(legend.count(), 1);
    bool legendStored = false;
    QVERIFY(view->dataViewNode()->getValue<bool>(Ids::DataViewLegendVisible, legendStored));
    QVERIFY(legendStored);
}

void TestDataView::failedPlotRequestShowsOperationFailed()
{
    DataViewProgram program;
    QVERIFY(program.started);
    DataView *view = program.addDataView(1);
    QVERIFY(view);
    QStringList boxes;
    setOperationErrorsPresenter(
            [&boxes](QMessageBox &box) { boxes << box.windowTitle() + '|' + box.text(); });
    // A source of no dataset cannot be plotted.
    view->onPlotRequested(UniqueSourceID());
    setOperationErrorsPresenter({});
    QCOMPARE(boxes.size(), 1);
    QVERIFY(boxes.first().startsWith(QStringLiteral("Operation Failed|")));
    QVERIFY(view->plot()->groups().empty());
}

void TestDataView::maximumUpdateRateBox()
{
    DataViewProgram program;
    QVERIFY(program.started);
    DataView *view = program.addDataView(1);
    QVERIFY(view);
    FPSPlot *surface = view->plot()->surface();
    QSignalSpy reported(view, &DataView::maximizeUpdateRateModeEnabledChanged);

    surface->setMaximizeUpdateRateModeEnabled(true);
    QTRY_COMPARE(reported.count(), 1);
    QVERIFY(view->isMaximizeUpdateRateModeEnabled());
    QPointer<MaximizeUpdateRateMessageBox> enabled = view->maximizeUpdateRateBox();
    QVERIFY(enabled);
    QCOMPARE(enabled->windowTitle(),
             QStringLiteral("Data View (#1): Maximize Update Rate Mode Enabled"));
    QVERIFY(enabled->isVisible());

    // The same state again opens nothing.
    FPSInfo same;
    same.maximizeMode = true;
    view->onMaximizeUpdateRateModeEnabledChangedFromPlot(same, MaximizeUpdateRateState());
    QCOMPARE(view->maximizeUpdateRateBox(), enabled.data());
    QCOMPARE(reported.count(), 1);

    // "Undo" asks the surface for the inverse of the last report; its report replaces the box,
    // which goes later, not from inside its own emission.
    enabled->done(QMessageBox::Reset);
    QTRY_COMPARE(reported.count(), 2);
    QVERIFY(!surface->isMaximizeUpdateRateModeEnabled());
    QPointer<MaximizeUpdateRateMessageBox> disabled = view->maximizeUpdateRateBox();
    QVERIFY(disabled && disabled != enabled);
    QCOMPARE(disabled->windowTitle(),
             QStringLiteral("Data View (#1): Maximize Update Rate Mode Disabled"));
    QTRY_VERIFY(!enabled);

    // The status strip's icon also inverts the last report; Ok releases the box.
    emit view->statusStrip()->fpsIconClicked();
    QTRY_COMPARE(reported.count(), 3);
    QVERIFY(surface->isMaximizeUpdateRateModeEnabled());
    QPointer<MaximizeUpdateRateMessageBox> last = view->maximizeUpdateRateBox();
    QTRY_VERIFY(!disabled);
    last->done(QMessageBox::Ok);
    QVERIFY(!view->maximizeUpdateRateBox());
    QTRY_VERIFY(!last);
}

// ---- closing ----

void TestDataView::closingTellsTheMainWindowAfterThePanels()
{
    DataViewProgram program;
    QVERIFY(program.started);
    DataView *view = program.addDataView(1);
    QVERIFY(view);
    QStringList order;
    MainWindow *window = program.window.get();
    for (const View id : {View::View, View::Datasets}) {
        QObject::connect(view->viewDisplay(id), &QObject::destroyed, [&order, window, id] {
            order << QStringLiteral("%1 %2").arg(Types::dataViewViewIdToText(id),
                                                 window->dataViewRegistry().count(1)
                                                         ? QStringLiteral("registered")
                                                         : QStringLiteral("gone"));
        });
    }
    view->close();
    QTRY_VERIFY(window->dataViewRegistry().empty());
    QCOMPARE(order, (QStringList{"Datasets registered", "View registered"}));
    QVERIFY(!program.group().elementByUid(QStringLiteral("1")));
}

void TestDataView::deletingWithQueuedPlotWorkIsSafe()
{
    DataViewProgram program;
    QVERIFY(program.started);
    DataView *view = program.addDataView(1);
    QVERIFY(view);
    QPointer<Plot> plot = view->plot();
    // A redraw and a rate report are still pending when the window goes.
    plot->requestRedraw();
    plot->surface()->setMaximizeUpdateRateModeEnabled(true);
    QPointer<MaximizeUpdateRateMessageBox> box = view->maximizeUpdateRateBox();
    view->close();
    QTRY_VERIFY(!plot);
    QTRY_VERIFY(!box);
    QTest::qWait(50);
    QVERIFY(program.window->dataViewRegistry().empty());
}

// ---- pictures ----

void TestDataView::shots()
{
    const QString folder = qEnvironmentVariable("CURVALO_SHOTS_DIR");
    if (folder.isEmpty())
        QSKIP("CURVALO_SHOTS_DIR is not set");
    // On a real display the first start tells about the new settings file in a box.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            box->accept();
    });
    answer.start(50);
    DataViewProgram program;
    answer.stop();
    QVERIFY(program.started);
    // A dataset with three tags, two of them plotted.
    TagDataSets &sets = program.window->system().tagStorage()->dataSets();
    TagDataSet *data = sets.addDataSet(Types::TagProduceInfo(QStringLiteral("/data/run.csv"), 1));
    data->addTagInfo({TagInfo(0, QStringLiteral("Pressure")), TagInfo(1, QStringLiteral("Flow")),
                      TagInfo(2, QStringLiteral("Level"))});
    QVector<TagData> rows;
    for (int i = 0; i < 60; ++i) {
        const quint64 time = 1700000000000ull + quint64(i) * 1000;
        rows << TagData(time, 0, float(10 + (i % 7))) << TagData(time, 1, float(i % 13))
             << TagData(time, 2, float(50 - (i % 5)));
    }
    data->addTagData(rows);
    // Taken once the plot of the view shows its axes across its width: the surface draws new
    // plots and new sizes through its throttle.
    const auto save = [&folder](QWidget &widget, DataView &view, const QString &name) {
        QWidget *plot = view.plot();
        const bool drawn = QTest::qWaitFor([plot] {
            const QImage picture = plot->grab().toImage();
            int right = -1;
            for (int y = 0; y < picture.height(); y += 2)
                for (int x = 0; x < picture.width(); x += 2) {
                    const QColor colour = picture.pixelColor(x, y);
                    if (colour.blue() > 150 && colour.red() < 80 && colour.green() < 80)
                        right = std::max(right, x);
                }
            return right > picture.width() * 85 / 100;
        });
        return drawn
                && widget.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    };

    program.window->resize(1100, 800);
    DataView *view = program.addDataView(1);
    QVERIFY(view);
    view->showNormal();
    view->resize(1000, 700);
    Plot::ErrorList errors;
    view->plot()->plotSources(Types::PlotRequestKind::PlotOnMatchingAxes,
                              {UniqueSourceID(data, 0), UniqueSourceID(data, 1)}, {}, {}, errors);
    QVERIFY(save(*program.window, *view, QStringLiteral("fresh-view")));

    for (const View id : {View::Datasets, View::Tags, View::Data, View::Plots, View::Axes,
                          View::Markers, View::Statistics})
        view->setViewVisible(id, false);
    QVERIFY(save(*program.window, *view, QStringLiteral("only-the-plot")));
    for (const View id : {View::Datasets, View::Tags, View::Data, View::Plots, View::Axes,
                          View::Markers, View::Statistics})
        view->setViewVisible(id, true);

    program.window->resize(1920, 1080);
    view->showMaximized();
    QVERIFY(save(*program.window, *view, QStringLiteral("maximised-1920x1080")));

    DataView *second = program.addDataView(2);
    QVERIFY(second);
    second->plot()->plotSources(Types::PlotRequestKind::PlotOnMatchingAxes,
                                {UniqueSourceID(data, 2)}, {}, {}, errors);
    program.window->setTabbedMode(true);
    QVERIFY(save(*program.window, *second, QStringLiteral("two-tabbed")));
}

QTEST_MAIN(TestDataView)
#include "tst_dataview.moc"
