// Data views arranged as a user arranges them, step by step: a seeded random sequence of Tile,
// Cascade, Maximize, Hide Other Windows, Show All Windows, New Data View and closing a view, in a
// main window of the size a screen of 1600 x 1000 and one of 1280 x 800 gives it. Every view
// plots four tags on four axes of their own (the widest room axes take). After every step:
// - every view window is at least its least size, and while it is, its plot keeps a usable data
//   area: the plot's axis rect (inside the axes and their labels) is at least
//   FPSPlot::minimumDataWidth x FPSPlot::minimumDataHeight pixels;
// - a maximised view gives its panels back the sizes they had when it was last maximised, as
//   long as no panel was hidden or shown in between.
// Each screen runs three fixed seeds; a failure prints the seed and the steps, and
// CURVALO_MODEL_SEED=<seed> runs that sequence instead (any seed, to explore more),
// CURVALO_MODEL_STEPS=<n> sets its length and CURVALO_MODEL_VERBOSE=1 prints the steps of a
// sequence that passes too; with CURVALO_SHOTS_DIR set, the main window after each step is saved
// as a picture there.
//
// Then four views of 2, 1, 3 and 4 plots in a main window of 1600 x 1000 and of 1280 x 780:
// - after Tile no view covers another, each is at least its least size, and together they fill
//   the area (what does not fit, the area scrolls to);
// - after Cascade each view is at least its least size and half the area, and the views reach
//   from the area's top left to its bottom right;
// - Hide Other Windows and Show All Windows in each view give its panels back their sizes.

#include <qcustomplot.h>

#include "dataviewprogram.h"
#include "seededmodelrun.h"

#include "base/app/widgets/action.h"
#include "plot/data/tagdataset.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagstorage.h"
#include "plot/plot/fpsplot.h"
#include "plot/plot/fpsplottiming.h"
#include "plot/plot/plot.h"
#include "plot/plot/plottablegroup.h"
#include "plot/tables/tableplotparts.h"

#include <QFile>
#include <QPointer>
#include <QMdiArea>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <array>
#include <cstdlib>
#include <map>
#include <optional>

using namespace DataViewTesting;

namespace {

using View = Types::DataViewViewId;

constexpr int arrangeMaximizeId = 3;
constexpr int arrangeTileId = 4;
constexpr int arrangeCascadeId = 5;
constexpr int arrangeCloseId = 14;
constexpr int arrangeNewViewId = 5200;
constexpr int arrangeHideOthersId = 5210;
constexpr int arrangeShowAllId = 5211;
constexpr int arrangeMostViews = 4;

// The five splitters' sections of a view.
using ArrangedSizes = std::array<QList<int>, 5>;

ArrangedSizes arrangedSizesOf(const DataView &view)
{
    ArrangedSizes sizes;
    for (int i = 0; i < 5; ++i)
        sizes[std::size_t(i)] = view.lastSizes(DataView::SplitterId(i));
    return sizes;
}

QString arrangedSizesText(const ArrangedSizes &sizes)
{
    const char *names[] = {"root", "left", "middle", "middle-bottom", "right"};
    QStringList parts;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        QStringList entries;
        for (const int size : sizes[i])
            entries << QString::number(size);
        parts << QStringLiteral("%1 %2").arg(QLatin1String(names[i]), entries.join(QLatin1Char(',')));
    }
    return parts.join(QStringLiteral("; "));
}

// Every section but the plot's (the root's middle column, the middle column's view panel)
// within two pixels of the expected one.
bool panelsAsBefore(const ArrangedSizes &expected, const ArrangedSizes &shown)
{
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (expected[i].size() != shown[i].size())
            return false;
        for (int section = 0; section < expected[i].size(); ++section) {
            const bool plot = (i == DataView::Root && section == 1)
                    || (i == DataView::Middle && section == 0);
            if (!plot && std::abs(expected[i].at(section) - shown[i].at(section)) > 2)
                return false;
        }
    }
    return true;
}

// The data file: a time and four tags of different ranges.
QString rectText(const QRect &rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

QString scrollFailure(const QMdiArea &area, const QRect &extent);

bool writeArrangementData(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray text("$DateTime_YMD,Flow [m3/h],Pressure [hPa],Speed [rpm],Level [mm]\n");
    for (int i = 0; i < 600; ++i)
        text += QStringLiteral("2024-05-06 %1:%2:%3.000,%4,%5,%6,%7\n")
                        .arg(8 + i / 3600, 2, 10, QLatin1Char('0'))
                        .arg((i / 60) % 60, 2, 10, QLatin1Char('0'))
                        .arg(i % 60, 2, 10, QLatin1Char('0'))
                        .arg(12.5 + (i % 17) * 0.25)
                        .arg(1013.25 - (i % 23) * 0.5)
                        .arg(1450 + (i % 31) * 12)
                        .arg(-250.125 + (i % 13))
                        .toLatin1();
    return file.write(text) == text.size() && file.flush();
}

// The main window under test, its views and what the sequence expects of them.
class ArrangementModel
{
public:
    ArrangementModel(quint32 seed, QSize mainWindow)
        : m_random(seed)
        , m_mainWindow(mainWindow)
    { }

    // The data loaded and a new view per entry, plotting that many tags.
    bool start(const QList<int> &views = {4, 4})
    {
        if (!m_program.started || !m_dir.isValid())
            return false;
        m_program.window->resize(m_mainWindow);
        const QString data = m_dir.filePath(QStringLiteral("arrangement.csv"));
        QSignalSpy finished(&m_program.window->system(), &System::processingFinished);
        if (!writeArrangementData(data) || !m_program.window->system().queueFile(data)
            || !finished.wait(60000))
            return false;
        for (const int plots : views)
            if (!newView(plots).isEmpty())
                return false;
        return true;
    }

    MainWindow &window() { return *m_program.window; }

    // Runs one random step; its description.
    QString step()
    {
        for (;;) {
            const int views = m_program.window->dataViews().size();
            switch (m_random.bounded(7)) {
            case 0:
                return trigger(arrangeTileId, QStringLiteral("tile"));
            case 1:
                return trigger(arrangeCascadeId, QStringLiteral("cascade"));
            case 2:
                return trigger(arrangeMaximizeId, QStringLiteral("maximize"));
            case 3:
                forgetMaximizedSizes();
                return trigger(arrangeHideOthersId, QStringLiteral("hide other windows"));
            case 4:
                forgetMaximizedSizes();
                return trigger(arrangeShowAllId, QStringLiteral("show all windows"));
            case 5:
                if (views < arrangeMostViews) {
                    const QString failure = newView();
                    return failure.isEmpty() ? QStringLiteral("new data view") : failure;
                }
                break;
            default:
                if (views > 1)
                    return trigger(arrangeCloseId, QStringLiteral("close view"));
                break;
            }
        }
    }

    // Waits until every view has settled (sizes, layout of its plot); what is wrong then, empty
    // when nothing is.
    QString check()
    {
        const QString unsettled = settle();
        if (!unsettled.isEmpty())
            return unsettled;
        for (DataView *view : m_program.window->dataViews()) {
            const QString failure = checkView(*view);
            if (!failure.isEmpty())
                return QStringLiteral("view %1: %2").arg(view->id()).arg(failure);
        }
        return QString();
    }

    // Waits until every view has settled; what is wrong then, empty when nothing is. With
    // CURVALO_SHOTS_DIR set, the window is saved as a picture there.
    QString settle()
    {
        QString previous;
        QString current;
        int same = 0;
        const bool settled = QTest::qWaitFor(
                [&] {
                    current = layoutState();
                    same = current == previous ? same + 1 : 0;
                    previous = current;
                    return same >= 3 && !current.contains(QLatin1String("pending"));
                },
                10000);
        if (!settled)
            return QStringLiteral("the views did not settle: %1").arg(current);
        const QString shots = qEnvironmentVariable("CURVALO_SHOTS_DIR");
        if (!shots.isEmpty())
            m_program.window->grab().save(QStringLiteral("%1/arrangement-%2x%3-%4.png")
                                                  .arg(shots)
                                                  .arg(m_mainWindow.width())
                                                  .arg(m_mainWindow.height())
                                                  .arg(++m_shot, 3, 10, QLatin1Char('0')));
        return QString();
    }

    QString trigger(int id, const QString &what)
    {
        Zv::Base::App::Action *action = m_program.window->findAction(id);
        if (!action)
            return what + QStringLiteral(": no such command");
        DataView *current = m_program.window->currentDataView();
        const bool wasMaximized = current && current->isMaximized();
        if (!action->isEnabled())
            return what + QStringLiteral(" (disabled)");
        if (id == arrangeCloseId)
            m_maximizedSizes.erase(current);
        action->trigger();
        if (id == arrangeMaximizeId && current && !wasMaximized)
            m_maximizing = current;
        return what + (current ? QStringLiteral(" (view %1)").arg(current->id()) : QString());
    }

private:
    void forgetMaximizedSizes()
    {
        if (DataView *current = m_program.window->currentDataView())
            m_maximizedSizes.erase(current);
    }

    // A view made through the menu command, plotting the first `plots` tags on as many new
    // axes.
    QString newView(int plots = 4)
    {
        const QList<DataView *> before = m_program.window->dataViews();
        Zv::Base::App::Action *action = m_program.window->findAction(arrangeNewViewId);
        if (!action || !action->isEnabled())
            return QStringLiteral("new data view: not possible");
        action->trigger();
        DataView *made = nullptr;
        const bool opened = QTest::qWaitFor([&] {
            for (DataView *view : m_program.window->dataViews())
                if (!before.contains(view) && !view->isInitialising() && view->plot())
                    made = view;
            return made != nullptr;
        });
        if (!opened)
            return QStringLiteral("new data view: none opened");
        return plotInto(*made, plots);
    }

public:
    // Plots the first `plots` tags on as many new axes.
    QString plotInto(DataView &made, int plots)
    {
        if (!made.plot())
            return QStringLiteral("no plot");
        TagDataSets &store = m_program.window->system().tagStorage()->dataSets();
        TagDataSet *dataset = store.dataSet(0);
        SourceSelection sources;
        for (Types::TagIdxType tag = 0; tag < dataset->tagCount() && int(sources.size()) < plots;
             ++tag)
            if (!dataset->isTimestampTag(tag))
                sources.insert(UniqueSourceID(dataset, tag));
        Plot::ErrorList errors;
        made.plot()->plotSources(Types::PlotRequestKind::PlotOnMultipleNewYAxes, sources, {}, {},
                                 errors);
        int plotted = 0;
        for (const auto &group : made.plot()->groups())
            plotted += int(group.second->plottables().size());
        return plotted == plots ? QString()
                                : QStringLiteral("new data view: %1 plots").arg(plotted);
    }

private:

    // What may still move: sizes, window states and the plots' laid-out data areas; "pending"
    // while a plot has a redraw to come.
    QString layoutState()
    {
        QStringList state;
        for (DataView *view : m_program.window->dataViews()) {
            state << QStringLiteral("%1:%2x%3:%4:%5")
                             .arg(view->id())
                             .arg(view->width())
                             .arg(view->height())
                             .arg(int(view->windowState()))
                             .arg(arrangedSizesText(arrangedSizesOf(*view)));
            if (FPSPlot *surface = view->plot() ? view->plot()->surface() : nullptr) {
                const QRect area = surface->axisRect()->rect();
                state << QStringLiteral("%1x%2").arg(area.width()).arg(area.height());
                if (surface->replotTiming().isPending() || surface->resizeTiming().isPending()
                    || surface->axisRect()->outerRect() != surface->rect())
                    state << QStringLiteral("pending");
            }
        }
        return state.join(QLatin1Char('|'));
    }

public:
    QString checkView(DataView &view)
    {
        if (view.isMinimized() || !view.isVisible())
            return QString();
        const QSize least = view.minimumSizeHint();
        if (view.width() < least.width() || view.height() < least.height())
            return QStringLiteral("%1x%2, smaller than its least size %3x%4")
                    .arg(view.width())
                    .arg(view.height())
                    .arg(least.width())
                    .arg(least.height());
        FPSPlot *surface = view.plot() ? view.plot()->surface() : nullptr;
        if (!surface)
            return QStringLiteral("no plot");
        const QRect area = surface->axisRect()->rect();
        if (view.isViewVisible(View::View)
            && (area.width() < FPSPlot::minimumDataWidth
                || area.height() < FPSPlot::minimumDataHeight))
            return QStringLiteral("the plot's data area is %1x%2 in a window of %3x%4")
                    .arg(area.width())
                    .arg(area.height())
                    .arg(view.width())
                    .arg(view.height());
        if (!view.isMaximized())
            return QString();
        const ArrangedSizes shown = arrangedSizesOf(view);
        const auto expected = m_maximizedSizes.find(&view);
        if (expected == m_maximizedSizes.end()) {
            m_maximizedSizes.emplace(&view, shown);
            m_maximizing.clear();
            return QString();
        }
        if (m_maximizing == &view && !panelsAsBefore(expected->second, shown))
            return QStringLiteral("maximized again with %1, maximized before with %2")
                    .arg(arrangedSizesText(shown), arrangedSizesText(expected->second));
        m_maximizing.clear();
        return QString();
    }

private:
    QTemporaryDir m_dir;
    DataViewProgram m_program;
    QRandomGenerator m_random;
    QSize m_mainWindow;
    // Per view, its sections when it was maximised last, until a panel is hidden or shown.
    std::map<const DataView *, ArrangedSizes> m_maximizedSizes;
    // The view the last step maximised.
    QPointer<DataView> m_maximizing;
    int m_shot = 0;
};

// What the user sees wrong in the views' places after Tile, empty when nothing: views that cover
// each other, room of the area left empty, or windows the area does not scroll to.
QString tiledFailure(const QMdiArea &area, const QList<DataView *> &views)
{
    QRect extent;
    qint64 covered = 0;
    for (int i = 0; i < views.size(); ++i) {
        const QRect place = views[i]->geometry();
        extent = extent.united(place);
        covered += qint64(place.width()) * place.height();
        for (int j = i + 1; j < views.size(); ++j)
            if (place.intersects(views[j]->geometry()))
                return QStringLiteral("view %1 at %2 covers view %3 at %4")
                        .arg(views[i]->id())
                        .arg(rectText(place))
                        .arg(views[j]->id())
                        .arg(rectText(views[j]->geometry()));
    }
    const QRect shown = area.viewport()->rect();
    if (!extent.contains(shown))
        return QStringLiteral("the views reach %1 of an area of %2")
                .arg(rectText(extent), rectText(shown));
    if (covered < qint64(extent.width()) * extent.height())
        return QStringLiteral("the views leave room empty in %1").arg(rectText(extent));
    return scrollFailure(area, extent);
}

// The views' extent beyond what the area shows, where its scroll bars cannot reach it.
QString scrollFailure(const QMdiArea &area, const QRect &extent)
{
    const QRect shown = area.viewport()->rect();
    const QScrollBar &across = *area.horizontalScrollBar();
    const QScrollBar &down = *area.verticalScrollBar();
    if (extent.right() > shown.right()
        && (!across.isVisible() || across.maximum() < extent.right() - shown.right()))
        return QStringLiteral("the views reach %1, the area scrolls across to %2")
                .arg(rectText(extent))
                .arg(across.isVisible() ? across.maximum() : 0);
    if (extent.bottom() > shown.bottom()
        && (!down.isVisible() || down.maximum() < extent.bottom() - shown.bottom()))
        return QStringLiteral("the views reach %1, the area scrolls down to %2")
                .arg(rectText(extent))
                .arg(down.isVisible() ? down.maximum() : 0);
    return QString();
}

// After Cascade: each view at least half the area in each direction, and together reaching
// from the area's top left to its bottom right.
QString cascadedFailure(const QMdiArea &area, const QList<DataView *> &views)
{
    const QRect shown = area.viewport()->rect();
    QRect extent;
    for (const DataView *view : views) {
        extent = extent.united(view->geometry());
        if (view->width() < shown.width() / 2 || view->height() < shown.height() / 2)
            return QStringLiteral("view %1 is %2 in an area of %3")
                    .arg(view->id())
                    .arg(rectText(view->geometry()), rectText(shown));
    }
    if (!extent.contains(shown))
        return QStringLiteral("the views reach %1 of an area of %2")
                .arg(rectText(extent), rectText(shown));
    return scrollFailure(area, extent);
}

} // namespace

class TestDataViewArrangements : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qputenv("TZ", "UTC");
        qputenv("LANG", "C.UTF-8");
        TablePlotParts::install();
    }

    void arrangementsKeepThePlotsDataArea_data()
    {
        QTest::addColumn<QSize>("mainWindow");
        QTest::addColumn<quint32>("seed");
        for (const QSize screen : {QSize(1600, 1000), QSize(1280, 800)}) {
            for (const quint32 seed : {1u, 2u, 3u})
                QTest::addRow("%d x %d screen, seed %u", screen.width(), screen.height(), seed)
                        << screen << seed;
        }
    }

    void viewsOfManyPlotsUseTheArea_data();
    void viewsOfManyPlotsUseTheArea();

    void arrangementsKeepThePlotsDataArea()
    {
        QFETCH(QSize, mainWindow);
        QFETCH(quint32, seed);
        if (qEnvironmentVariableIsSet("CURVALO_MODEL_SEED"))
            seed = quint32(qEnvironmentVariable("CURVALO_MODEL_SEED").toUInt());
        ArrangementModel model(seed, mainWindow);
        QVERIFY(model.start());
        SeededModelRun::run(model, seed, SeededModelRun::steps(30),
                            [](ArrangementModel &arranged) { return arranged.check(); });
    }
};

void TestDataViewArrangements::viewsOfManyPlotsUseTheArea_data()
{
    QTest::addColumn<QSize>("mainWindow");
    QTest::newRow("1600 x 1000") << QSize(1600, 1000);
    QTest::newRow("1280 x 780") << QSize(1280, 780);
}

void TestDataViewArrangements::viewsOfManyPlotsUseTheArea()
{
    QFETCH(QSize, mainWindow);
    ArrangementModel model(0, mainWindow);
    // The view the program opens at its start, and three more.
    QVERIFY(model.start({1, 3, 4}));
    MainWindow &window = model.window();
    const QMdiArea &area = *window.mdiArea();
    const QList<DataView *> views = window.dataViews();
    QCOMPARE(views.size(), 4);
    QCOMPARE(model.plotInto(*views.front(), 2), QString());
    QCOMPARE(model.settle(), QString());
    const auto checkEach = [&] {
        for (DataView *view : views)
            QVERIFY2(model.checkView(*view).isEmpty(),
                     qPrintable(QStringLiteral("view %1: %2").arg(view->id()).arg(model.checkView(*view))));
    };

    // Every panel of every view shown.
    for (DataView *view : views) {
        window.mdiArea()->setSubWindowActive(*view, true);
        QTRY_COMPARE(window.currentDataView(), view);
        model.trigger(arrangeShowAllId, QStringLiteral("show all windows"));
    }
    QCOMPARE(model.settle(), QString());

    model.trigger(arrangeTileId, QStringLiteral("tile"));
    QCOMPARE(model.settle(), QString());
    checkEach();
    QCOMPARE(tiledFailure(area, views), QString());

    // Hide Other Windows with the plot focused, then Show All Windows: each view's panels come
    // back as they were, and the tiles stay as they are.
    for (DataView *view : views) {
        window.mdiArea()->setSubWindowActive(*view, true);
        QTRY_COMPARE(window.currentDataView(), view);
        const ArrangedSizes before = arrangedSizesOf(*view);
        view->focusView(View::View);
        QTRY_VERIFY(view->isViewFocused(View::View));
        model.trigger(arrangeHideOthersId, QStringLiteral("hide other windows"));
        QCOMPARE(model.settle(), QString());
        QVERIFY(!view->isViewVisible(View::Tags) && !view->isViewVisible(View::Markers));
        model.trigger(arrangeShowAllId, QStringLiteral("show all windows"));
        QCOMPARE(model.settle(), QString());
        const ArrangedSizes after = arrangedSizesOf(*view);
        QVERIFY2(panelsAsBefore(before, after),
                 qPrintable(QStringLiteral("view %1: %2 before, %3 after")
                                    .arg(view->id())
                                    .arg(arrangedSizesText(before), arrangedSizesText(after))));
    }
    QCOMPARE(tiledFailure(area, views), QString());

    model.trigger(arrangeCascadeId, QStringLiteral("cascade"));
    QCOMPARE(model.settle(), QString());
    checkEach();
    QCOMPARE(cascadedFailure(area, views), QString());
}

QTEST_MAIN(TestDataViewArrangements)
#include "tst_dataviewarrangements.moc"
