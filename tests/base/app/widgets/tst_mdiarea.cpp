/*
 * Checks how sub-windows are numbered, titled, activated and placed. One group of tests works on a
 * live area: init() starts a main window, addWindows() fills it, and the test closes, activates or
 * resizes windows and then compares numbers, signals and geometry. The other group gives plain
 * sizes to the functions of MdiArrangement and checks the rectangles they return, with no window
 * involved. tilesFailure() serves both, so live windows and computed tiles are held to the same
 * rules. Live tests call settle() after a change before they read its result.
 */
#include "widgettesthelpers.h"

#include "base/app/widgets/mdiarrangement.h"

#include <QScrollBar>

using Zv::Base::App::MainWindow;

// Lets a test data column hold a vector of sizes. The macro specializes a Qt template, so it has
// to stand outside any namespace and before the first use of the type.
Q_DECLARE_METATYPE(std::vector<QSize>)

namespace {

// Counts the hide events a widget receives.
class MdiHideCounter : public QObject
{
public:
    int hides = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A child widget gets this event too when a visible window around it is hidden, which is
        // what the test relies on.
        if (event->type() == QEvent::Hide)
            ++hides;
        // The base version returns false, so the event still reaches the widget and closing goes
        // on undisturbed.
        return QObject::eventFilter(watched, event);
    }
};

using Sizes = std::vector<QSize>;

// What is wrong with tiles, empty when nothing: a tile smaller than its least size, tiles that
// cover each other, or room left empty.
QString tilesFailure(const Sizes &least, const std::vector<QRect> &tiles, QSize room)
{
    if (tiles.size() != least.size())
        return QStringLiteral("%1 tiles for %2 windows").arg(tiles.size()).arg(least.size());
    qint64 covered = 0;
    QRect extent;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        if (tiles[i].width() < least[i].width() || tiles[i].height() < least[i].height())
            return QStringLiteral("tile %1 is smaller than its least size").arg(i);
        // Every pair is compared once. An overlap left unnoticed could make up for a gap of the
        // same area in the sum below.
        for (std::size_t j = i + 1; j < tiles.size(); ++j)
            if (tiles[i].intersects(tiles[j]))
                return QStringLiteral("tiles %1 and %2 overlap").arg(i).arg(j);
        // Widened before multiplying, so a large area cannot overflow an int.
        covered += qint64(tiles[i].width()) * tiles[i].height();
        extent = extent.united(tiles[i]);
    }
    // The tiles start at 0, 0 and may reach beyond the room, as they do when the area scrolls, but
    // may not fall short of it.
    if (extent.topLeft() != QPoint() || extent.width() < room.width()
        || extent.height() < room.height())
        return QStringLiteral("the tiles do not fill the room");
    // Tiles that do not overlap leave no gap exactly when their areas add up to that of the
    // rectangle around them. Two tiles of 795 by 880 cover 2 * 699600 = 1399200, the same as 1590
    // by 880.
    if (covered != qint64(extent.width()) * extent.height())
        return QStringLiteral("the tiles leave room empty");
    return QString();
}

} // namespace

using Zv::Base::App::MdiArea;
using Zv::Base::App::MdiSubWindow;

class TestMdiArea : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_runtime.isValid());
        WidgetTest::useTemporaryRuntimeFolder(m_runtime);
        // Makes the pointer type known to Qt at run time, so that a signal spy can store it and a
        // test can take it out of the recorded arguments.
        qRegisterMetaType<MdiSubWindow *>();
    }
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_context = std::make_unique<WidgetTest::Context>(*m_dir, QStringList());
        m_window = WidgetTest::startedMainWindow(*m_context);
        QVERIFY(m_window);
        // The same starting size for every test, whatever size the window came up with.
        m_window->resize(1200, 900);
    }
    void cleanup()
    {
        // The window goes first and the folder last, the reverse of init(), since each is built on
        // the one before.
        m_window.reset();
        m_context.reset();
        m_dir.reset();
    }

    void numbersAreTheSmallestFree();
    void titlesCarryTheNumber_data();
    void titlesCarryTheNumber();
    void closingTheCurrentActivatesTheNeighbour_data();
    void closingTheCurrentActivatesTheNeighbour();
    void closingAnotherKeepsTheCurrent();
    void leavingTabbedViewPlacesWindowsDiagonally();
    void tabbedViewMaximisesOnlyTheCurrent();
    void unchangedValuesEmitNothing();
    void closingHidesTheContentsOnce();
    void tilesNeverCoverEachOther_data();
    void tilesNeverCoverEachOther();
    void cascadedWindowsUseTheRoom_data();
    void cascadedWindowsUseTheRoom();
    void tiledWindowsFollowTheAreaAndScroll();

private:
    MdiArea *area() const { return m_window->mdiArea(); }
    // Activates each window as it is added, so activation follows creation and the last window of
    // the list is the current one. All get the same base title and differ just by number.
    QList<MdiSubWindow *> addWindows(int count)
    {
        QList<MdiSubWindow *> list;
        for (int i = 0; i < count; ++i) {
            list << WidgetTest::addSubWindow(*m_window, QStringLiteral("Doc"));
            area()->setSubWindowActive(*list.last(), true);
        }
        WidgetTest::settle();
        return list;
    }
    static QList<int> numbers(const QList<MdiSubWindow *> &windows)
    {
        QList<int> list;
        for (const MdiSubWindow *window : windows)
            list << window->windowNumber();
        return list;
    }

    // Outlives the single tests, while the three members below are made anew for each of them.
    QTemporaryDir m_runtime;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<WidgetTest::Context> m_context;
    std::unique_ptr<MainWindow> m_window;
};

void TestMdiArea::numbersAreTheSmallestFree()
{
    QSignalSpy count(m_window.get(), &MainWindow::mdiSubWindowCountChanged);
    const QList<MdiSubWindow *> windows = addWindows(3);
    QCOMPARE(numbers(windows), (QList<int>{1, 2, 3}));
    // The qualified call reads the title that QWidget itself holds, past any function of the same
    // name in the derived class.
    QCOMPARE(windows.at(1)->QWidget::windowTitle(), QStringLiteral("Doc (#2)"));

    QSignalSpy removed(m_window.get(), &MainWindow::mdiSubWindowRemoved);
    // Frees number 2. The pointer to this window is not used again after the close.
    windows.at(1)->close();
    WidgetTest::settle();
    QCOMPARE(removed.count(), 1);
    // The count reported after a removal is the new count.
    QCOMPARE(count.last().at(0).toInt(), 2);
    QCOMPARE(m_window->mdiSubWindowCount(), 2);

    const QList<MdiSubWindow *> more = addWindows(2);
    // 1 and 3 are still taken, so the first new window fills the gap at 2 and the second gets 4.
    QCOMPARE(numbers(more), (QList<int>{2, 4}));
}

void TestMdiArea::titlesCarryTheNumber_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("title");
    QTest::newRow("numbered") << "Data" << 3 << "Data (#3)";
    // The blank in front of the number stays even when there is no base title.
    QTest::newRow("empty base") << "" << 1 << " (#1)";
    // Numbers below 1 add no suffix; -1 is also what a window reports after its number was taken
    // away.
    QTest::newRow("no number") << "Data" << -1 << "Data";
    QTest::newRow("zero") << "Data" << 0 << "Data";
}

void TestMdiArea::titlesCarryTheNumber()
{
    QFETCH(QString, base);
    QFETCH(int, number);
    QFETCH(QString, title);
    // Never added to the area, so its number comes from the call below and from nowhere else.
    MdiSubWindow window(m_window.get());
    window.setBaseWindowTitle(base);
    window.assignWindowNumber(number);
    QCOMPARE(window.QWidget::windowTitle(), title);
}

void TestMdiArea::closingTheCurrentActivatesTheNeighbour_data()
{
    QTest::addColumn<QList<int>>("open"); // numbers left open out of 1..5
    QTest::addColumn<int>("closed");
    QTest::addColumn<int>("expected"); // -1: none current
    // The neighbour is chosen by number: after 3 comes 5, although 1 is open as well.
    QTest::newRow("next higher") << QList<int>{1, 3, 5} << 3 << 5;
    // Nothing is higher than 5, so the search starts again at the lowest number, 1.
    QTest::newRow("wraps to lowest") << QList<int>{1, 5} << 5 << 1;
    QTest::newRow("last window") << QList<int>{2} << 2 << -1;
}

void TestMdiArea::closingTheCurrentActivatesTheNeighbour()
{
    QFETCH(QList<int>, open);
    QFETCH(int, closed);
    QFETCH(int, expected);
    const QList<MdiSubWindow *> windows = addWindows(5);
    // Five windows are opened each time and the unwanted ones closed, which is how gaps in the
    // numbering such as 1, 3, 5 come about.
    for (MdiSubWindow *window : windows) {
        if (!open.contains(window->windowNumber()))
            window->close();
    }
    WidgetTest::settle();
    MdiSubWindow *closing = area()->subWindowByNumber(closed);
    QVERIFY(closing);
    // Closing the others may have moved the activation, so the window under test is made current
    // explicitly.
    area()->setSubWindowActive(*closing, true);
    QCOMPARE(area()->currentSubWindow(), closing);

    // Attached after the activation above, so it records just the changes caused by the close.
    QSignalSpy changed(m_window.get(), &MainWindow::activeMdiSubWindowChanged);
    closing->close();
    WidgetTest::settle();
    // How often the signal comes is left open; what counts is that its last argument agrees with
    // the area.
    QVERIFY(!changed.isEmpty());
    MdiSubWindow *current = area()->currentSubWindow();
    // With no window left the pointer is null, and -1 stands for it.
    QCOMPARE(current ? current->windowNumber() : -1, expected);
    QCOMPARE(qvariant_cast<MdiSubWindow *>(changed.last().at(0)), current);
    if (current)
        QVERIFY(current->isActivated());
}

void TestMdiArea::closingAnotherKeepsTheCurrent()
{
    const QList<MdiSubWindow *> windows = addWindows(3);
    QCOMPARE(area()->currentSubWindow(), windows.at(2));
    windows.at(0)->close();
    WidgetTest::settle();
    // The neighbour rule applies to closing the current window; closing window 1 while 3 is
    // current must not move the activation.
    QCOMPARE(area()->currentSubWindow(), windows.at(2));
    QVERIFY(windows.at(2)->isActivated());
}

void TestMdiArea::leavingTabbedViewPlacesWindowsDiagonally()
{
    const QList<MdiSubWindow *> windows = addWindows(11);
    area()->setTabbedMode(true);
    area()->setTabbedMode(false);
    WidgetTest::settle();

    // Placing order: the others in reverse creation order, the current one (the last) at the end.
    QList<MdiSubWindow *> placed;
    // Indexes 9 down to 0 are the ten windows that are not current.
    for (int i = 9; i >= 0; --i)
        placed << windows.at(i);
    placed << windows.at(10);
    const QPoint origin = placed.first()->pos();
    // Each window is 30 further right and down than the one before, up to 240, 240 for the ninth.
    // The tenth goes back to the top but keeps x = 240, and the eleventh carries on from there at
    // 270, 30. Offsets count from the first window, so its own position is left open.
    const QList<QPoint> offsets{{0, 0},     {30, 30},   {60, 60},   {90, 90},
                                {120, 120}, {150, 150}, {180, 180}, {210, 210},
                                {240, 240}, {240, 0},   {270, 30}};
    for (int i = 0; i < placed.size(); ++i)
        QCOMPARE(placed.at(i)->pos() - origin, offsets.at(i));
    for (MdiSubWindow *window : windows)
        QVERIFY(!window->isMaximized());
    QCOMPARE(area()->currentSubWindow(), windows.at(10));
    QCOMPARE(area()->activeSubWindow(), windows.at(10));
}

void TestMdiArea::tabbedViewMaximisesOnlyTheCurrent()
{
    const QList<MdiSubWindow *> windows = addWindows(3);
    // The middle window is neither the first nor the last added, so it can be the maximized one
    // only because it is current.
    area()->setSubWindowActive(*windows.at(1), true);
    QSignalSpy tabbed(m_window.get(), &MainWindow::tabbedModeChanged);
    area()->setTabbedMode(true);
    QCOMPARE(tabbed.count(), 1);
    QVERIFY(windows.at(1)->windowState().testFlag(Qt::WindowMaximized));
    QVERIFY(!windows.at(0)->windowState().testFlag(Qt::WindowMaximized));

    // In tabbed view the window-state slots of a sub-window do nothing.
    const Qt::WindowStates before = windows.at(0)->windowState();
    windows.at(0)->showMinimized();
    windows.at(0)->showNormal();
    windows.at(0)->showFullScreen();
    QCOMPARE(windows.at(0)->windowState(), before);
}

void TestMdiArea::unchangedValuesEmitNothing()
{
    QSignalSpy tabbed(area(), &MdiArea::tabbedModeChanged);
    area()->setTabbedMode(false);
    QCOMPARE(tabbed.count(), 0);

    MdiSubWindow window(m_window.get());
    window.setBaseWindowTitle("A");
    window.assignWindowNumber(4);
    // The spies are attached after the first title and number are set, so they see the repeated
    // values alone.
    QSignalSpy title(&window, &MdiSubWindow::baseWindowTitleChanged);
    QSignalSpy number(&window, &MdiSubWindow::windowNumberChanged);
    window.setBaseWindowTitle("A");
    window.assignWindowNumber(4);
    QCOMPARE(title.count(), 0);
    QCOMPARE(number.count(), 0);
    window.unassignWindowNumber();
    // A real change is reported exactly once, which also shows that the spy was connected when it
    // counted 0 above.
    QCOMPARE(number.count(), 1);
    QCOMPARE(number.last().at(0).toInt(), -1);
}

void TestMdiArea::closingHidesTheContentsOnce()
{
    // Every widget of a closing window hears of it once: a window of thousands of widgets
    // would otherwise be walked twice.
    m_window->show();
    const QList<MdiSubWindow *> windows = addWindows(1);
    QWidget *content = windows.at(0)->contentWidget();
    QVERIFY(content);
    auto *leaf = new QWidget(content);
    // A child added to a parent that is already visible stays hidden until it is shown.
    leaf->show();
    // A widget that was never visible gets no hide event, and the count would be 0 whatever the
    // close did.
    QTRY_VERIFY(leaf->isVisible());
    MdiHideCounter counter;
    leaf->installEventFilter(&counter);
    QSignalSpy removed(m_window.get(), &MainWindow::mdiSubWindowRemoved);
    windows.at(0)->close();
    WidgetTest::settle();
    QCOMPARE(removed.count(), 1);
    QCOMPARE(counter.hides, 1);
}

void TestMdiArea::tilesNeverCoverEachOther_data()
{
    QTest::addColumn<Sizes>("least");
    QTest::addColumn<QSize>("room");
    QTest::addColumn<QSize>("extent"); // the room the tiles take
    QTest::addColumn<int>("columns");
    const QSize room(1590, 880);
    QTest::newRow("one window") << Sizes{{300, 200}} << room << room << 1;
    QTest::newRow("small windows, a square grid")
            << Sizes(4, QSize(300, 200)) << room << room << 2;
    // Two columns put two windows in the first row and one in the second, which is widened to fill
    // it.
    QTest::newRow("three, the last taking the rest of its row")
            << Sizes(3, QSize(300, 200)) << room << room << 2;
    // Two rows of the tallest do not fit: one row does.
    QTest::newRow("tall windows side by side")
            << Sizes{{390, 480}, {380, 300}, {390, 520}, {395, 560}} << room << room << 4;
    // Neither fits: the grid that needs the least room beyond the area.
    QTest::newRow("wide and tall windows scroll")
            << Sizes{{700, 480}, {600, 300}, {700, 520}, {720, 560}} << room << QSize(1590, 1040)
            << 2;
    QTest::newRow("a window larger than the room")
            << Sizes{{2000, 1000}} << room << QSize(2000, 1000) << 1;
    // With nothing to share out, the least sizes alone decide: two of 100 by 80 side by side.
    QTest::newRow("no room") << Sizes(2, QSize(100, 80)) << QSize(0, 0) << QSize(200, 80) << 2;
}

void TestMdiArea::tilesNeverCoverEachOther()
{
    QFETCH(Sizes, least);
    QFETCH(QSize, room);
    QFETCH(QSize, extent);
    QFETCH(int, columns);
    namespace Arrangement = Zv::Base::App::MdiArrangement;
    const std::vector<QRect> tiles = Arrangement::tiled(least, room);
    QCOMPARE(tilesFailure(least, tiles, room), QString());
    QCOMPARE(Arrangement::extent(tiles), QRect(QPoint(), extent));
    // Tiles do not overlap and start at 0, so those with top 0 form the first row, and their
    // number is that of the columns.
    int inFirstRow = 0;
    for (const QRect &tile : tiles)
        inFirstRow += tile.top() == 0 ? 1 : 0;
    QCOMPARE(inFirstRow, columns);
}

void TestMdiArea::cascadedWindowsUseTheRoom_data()
{
    QTest::addColumn<Sizes>("least");
    QTest::addColumn<QSize>("room");
    QTest::addColumn<QRect>("last");
    const QSize room(1590, 880);
    QTest::newRow("one window") << Sizes{{300, 200}} << room << QRect(0, 0, 1590, 880);
    // The fourth window is 3 steps of 20 from the corner and takes what is left: 1590 - 60 = 1530
    // by 880 - 60 = 820.
    QTest::newRow("four windows a title apart")
            << Sizes(4, QSize(300, 200)) << room << QRect(60, 60, 1530, 820);
    // The steps take at most half of the room.
    QTest::newRow("many windows") << Sizes(101, QSize(300, 200)) << room
                                  << QRect(700, 400, 890, 480);
    // One step leaves 1590 - 20 = 1570 in width, less than the least width of 1600, so the window
    // keeps 1600 and reaches beyond the room.
    QTest::newRow("a large least size")
            << Sizes{{300, 200}, {1600, 200}} << room << QRect(20, 20, 1600, 860);
}

void TestMdiArea::cascadedWindowsUseTheRoom()
{
    QFETCH(Sizes, least);
    QFETCH(QSize, room);
    QFETCH(QRect, last);
    const std::vector<QRect> windows
            = Zv::Base::App::MdiArrangement::cascaded(least, room, QSize(20, 20));
    QCOMPARE(windows.size(), least.size());
    QCOMPARE(windows.back(), last);
    for (std::size_t i = 0; i < windows.size(); ++i) {
        QVERIFY(windows[i].width() >= least[i].width() && windows[i].height() >= least[i].height());
        // Follows from the limit on the steps: if they use at most half of the room, the other
        // half is left for every window.
        QVERIFY(windows[i].width() >= room.width() / 2 && windows[i].height() >= room.height() / 2);
        // Each window must start strictly further right and down, even where the steps have been
        // made smaller, or it would hide the one before.
        if (i > 0)
            QVERIFY(windows[i].topLeft().x() > windows[i - 1].topLeft().x()
                    && windows[i].topLeft().y() > windows[i - 1].topLeft().y());
    }
}

void TestMdiArea::tiledWindowsFollowTheAreaAndScroll()
{
    // Windows of a large least size, tiled: the area scrolls to them; made larger, the area
    // tiles them again, all in view.
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    const QList<MdiSubWindow *> windows = addWindows(3);
    for (MdiSubWindow *window : windows)
        window->setMinimumSize(500, 400);
    // No grid of three windows of 500 by 400 fits here: two columns need 1000 in width and a
    // single column 1200 in height.
    m_window->resize(900, 700);
    WidgetTest::settle();
    area()->tileByLeastSizes();
    WidgetTest::settle();
    // Reads the geometry anew at each call, because the windows are tiled a second time further
    // down.
    const auto places = [&] {
        std::vector<QRect> rects;
        for (const MdiSubWindow *window : windows)
            rects.push_back(window->geometry());
        return rects;
    };
    const Sizes least(3, QSize(500, 400));
    QRect extent = Zv::Base::App::MdiArrangement::extent(places());
    QCOMPARE(tilesFailure(least, places(), area()->viewport()->size()), QString());
    // Either direction will do, as it depends on the grid that was chosen.
    QVERIFY(extent.width() > area()->viewport()->width()
            || extent.height() > area()->viewport()->height());
    QVERIFY(area()->horizontalScrollBar()->maximum() > 0
            || area()->verticalScrollBar()->maximum() > 0);

    m_window->resize(1800, 1200);
    // Waits until two columns of 500 and two rows of 400 have room. The new size reaches the
    // viewport through events, not at once.
    QTRY_VERIFY(area()->viewport()->width() > 1000 && area()->viewport()->height() > 800);
    // Tiling is not asked for again: the resize alone must lead to tiles that end exactly at the
    // edge of the viewport.
    QTRY_COMPARE(Zv::Base::App::MdiArrangement::extent(places()),
                 QRect(QPoint(), area()->viewport()->size()));
    QCOMPARE(tilesFailure(least, places(), area()->viewport()->size()), QString());
}

// Supplies main() and runs the private slots as tests; the rows come from the slots ending in
// _data.
QTEST_MAIN(TestMdiArea)
#include "tst_mdiarea.moc"
