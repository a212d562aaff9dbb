// The data view window's place and size inside the program's main window: arranged views keep
// the main window on the screen, a narrow view cuts its status strip's texts with an ellipsis,
// and a view without a stored geometry gets the default one or cascades.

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

class TestDataViewGeometry : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qRegisterMetaType<QList<int>>();
        qRegisterMetaType<View>("Zv::Plot::Types::DataViewViewId");
    }

    void arrangingViewsKeepsTheMainWindowOnTheScreen_data();
    void arrangingViewsKeepsTheMainWindowOnTheScreen();
    void narrowStripShowsItsTextsCutWithAnEllipsis_data();
    void narrowStripShowsItsTextsCutWithAnEllipsis();

    void defaultGeometry_data();
    void defaultGeometry();
    void viewsWithoutGeometryCascade();
};

void TestDataViewGeometry::arrangingViewsKeepsTheMainWindowOnTheScreen_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("count");
    QTest::newRow("three tiled") << "tile" << 3;
    QTest::newRow("four tiled") << "tile" << 4;
    QTest::newRow("three cascaded") << "cascade" << 3;
}

// Tiling or cascading data views never enlarges the main window beyond the room its screen
// has (it stands larger than the test screen already, so it keeps its size), and a few views
// fit their tiles whole: each gets at least its least size inside the area.
void TestDataViewGeometry::arrangingViewsKeepsTheMainWindowOnTheScreen()
{
    QFETCH(QString, how);
    QFETCH(int, count);
    DataViewProgram program;
    QVERIFY(program.started);
    std::vector<DataView *> views;
    for (int id = 1; id <= count; ++id) {
        DataView *view = program.addDataView(Types::DataViewID(id));
        QVERIFY(view);
        views.push_back(view);
    }
    TestCommon::runPendingTurns(); // the views settle their layouts
    const QSize windowSize = program.window->size();
    if (how == "tile")
        program.window->tileMdiSubWindows();
    else
        program.window->cascadeMdiSubWindows();
    // A window that grows does so on a later turn as well.
    TestCommon::runPendingTurns();
    QCOMPARE(program.window->size(), windowSize);
    const QRect area = program.window->mdiArea()->viewport()->rect();
    for (DataView *view : views) {
        QVERIFY2(area.contains(view->geometry()),
                 qPrintable(QStringLiteral("view at %1,%2 %3x%4 in an area of %5x%6")
                                    .arg(view->x()).arg(view->y()).arg(view->width())
                                    .arg(view->height()).arg(area.width()).arg(area.height())));
        if (how == "tile") {
            const QSize least = view->minimumSizeHint();
            QVERIFY2(view->width() >= least.width() && view->height() >= least.height(),
                     qPrintable(QStringLiteral("view %1x%2, least %3x%4")
                                        .arg(view->width()).arg(view->height())
                                        .arg(least.width()).arg(least.height())));
        }
    }
    // The main window itself asks for no more than the screen.
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    QVERIFY(program.window->minimumSizeHint().width() <= screen.width());
    QVERIFY(program.window->minimumSizeHint().height() <= screen.height());
    MainWindowTesting::saveShot(*program.window, QStringLiteral("dataviews-%1-%2").arg(how).arg(count));
}

void TestDataViewGeometry::narrowStripShowsItsTextsCutWithAnEllipsis_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("wide view") << 1180;
    QTest::newRow("two views side by side") << 640;
}

// Long values in a strip too narrow for them are cut at their end with an ellipsis, never
// clipped at an edge, and every panel button stays whole inside the strip.
void TestDataViewGeometry::narrowStripShowsItsTextsCutWithAnEllipsis()
{
    QFETCH(int, width);
    DataViewProgram program;
    QVERIFY(program.started);
    DataView *view = program.addDataView(1);
    QVERIFY(view);
    const std::vector<View> others{View::Datasets, View::Tags, View::Data, View::Plots,
                                   View::Axes,     View::Markers, View::Statistics};
    for (const View other : others)
        view->setViewVisible(other, false);
    view->showNormal();
    view->resize(width, 500);
    auto *strip = view->findChild<DataViewStatus *>();
    QVERIFY(strip);
    const QStringList texts{QStringLiteral("a-rather-long-recording-file-name.csv"),
                            QStringLiteral("2024-May-06 08:11:20.000, 61.6"),
                            QStringLiteral("Time [0], Humidity [0.3] (0)"),
                            QStringLiteral("1h,5m,49s"),
                            QStringLiteral("2h,10m,0s"),
                            QStringLiteral("Auto"),
                            QStringLiteral("60(30!,< 1),25")};
    for (int i = 0; i < DataViewStatus::itemCount; ++i)
        strip->item(DataViewStatus::Item(i))->valueLabel()->setValueText(texts.at(i));
    QTRY_COMPARE(view->width(), width);
    QTRY_VERIFY2(strip->width() <= view->width(),
                 qPrintable(QStringLiteral("strip %1 wide (least %2) in a view %3 wide")
                                    .arg(strip->width())
                                    .arg(strip->minimumWidth())
                                    .arg(view->width())));
    // The strip lays its rows out on later turns; what it shows once they have run. Empty when
    // every text is whole or cut at its end and fits its label, and every button is whole.
    const auto problem = [&]() -> QString {
        const QRect stripRect = strip->rect();
        for (int i = 0; i < DataViewStatus::itemCount; ++i) {
            const StatusLabel *label = strip->item(DataViewStatus::Item(i))->valueLabel();
            const QString shown = label->shownText();
            const QString full = texts.at(i);
            if (shown != full
                && !(shown.endsWith(QChar(0x2026)) && full.startsWith(shown.chopped(1))))
                return QStringLiteral("'%1' shown as '%2'").arg(full, shown);
            const int advance = label->fontMetrics().horizontalAdvance(shown);
            if (advance > label->contentsRect().width())
                return QStringLiteral("'%1' is %2 wide in %3")
                        .arg(shown)
                        .arg(advance)
                        .arg(label->contentsRect().width());
        }
        for (int i = 0; i < DataViewStatus::viewButtonCount; ++i) {
            const QToolButton *button = strip->viewButton(View(i));
            const QRect place(button->mapTo(strip, QPoint(0, 0)), button->size());
            if (!stripRect.contains(place) || button->width() < button->sizeHint().width())
                return QStringLiteral("button %1 cut").arg(button->text());
        }
        return QString();
    };
    QTRY_COMPARE(problem(), QString());
    MainWindowTesting::saveShot(*view, QStringLiteral("dataview-strip-%1").arg(width));
}

// ---- geometry ----

void TestDataViewGeometry::defaultGeometry_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("applying");
    QTest::addColumn<bool>("maximized");
    QTest::newRow("view 0 maximised by setting 357") << 0 << false << true;
    QTest::newRow("view 0 while a project is applied") << 0 << true << false;
    QTest::newRow("view 1 keeps its stored state") << 1 << false << false;
}

void TestDataViewGeometry::defaultGeometry()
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

void TestDataViewGeometry::viewsWithoutGeometryCascade()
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

QTEST_MAIN(TestDataViewGeometry)
#include "tst_dataviewgeometry.moc"
