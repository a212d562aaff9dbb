#include "widgettesthelpers.h"

using Zv::Base::App::MainWindow;

namespace {

// Counts the hide events a widget receives.
class MdiHideCounter : public QObject
{
public:
    int hides = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide)
            ++hides;
        return QObject::eventFilter(watched, event);
    }
};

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
        qRegisterMetaType<MdiSubWindow *>();
    }
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_context = std::make_unique<WidgetTest::Context>(*m_dir, QStringList());
        m_window = WidgetTest::startedMainWindow(*m_context);
        QVERIFY(m_window);
        m_window->resize(1200, 900);
    }
    void cleanup()
    {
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

private:
    MdiArea *area() const { return m_window->mdiArea(); }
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
    QCOMPARE(windows.at(1)->QWidget::windowTitle(), QStringLiteral("Doc (#2)"));

    QSignalSpy removed(m_window.get(), &MainWindow::mdiSubWindowRemoved);
    windows.at(1)->close();
    WidgetTest::settle();
    QCOMPARE(removed.count(), 1);
    // The count reported after a removal is the new count.
    QCOMPARE(count.last().at(0).toInt(), 2);
    QCOMPARE(m_window->mdiSubWindowCount(), 2);

    const QList<MdiSubWindow *> more = addWindows(2);
    QCOMPARE(numbers(more), (QList<int>{2, 4}));
}

void TestMdiArea::titlesCarryTheNumber_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("title");
    QTest::newRow("numbered") << "Data" << 3 << "Data (#3)";
    QTest::newRow("empty base") << "" << 1 << " (#1)";
    QTest::newRow("no number") << "Data" << -1 << "Data";
    QTest::newRow("zero") << "Data" << 0 << "Data";
}

void TestMdiArea::titlesCarryTheNumber()
{
    QFETCH(QString, base);
    QFETCH(int, number);
    QFETCH(QString, title);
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
    QTest::newRow("next higher") << QList<int>{1, 3, 5} << 3 << 5;
    QTest::newRow("wraps to lowest") << QList<int>{1, 5} << 5 << 1;
    QTest::newRow("last window") << QList<int>{2} << 2 << -1;
}

void TestMdiArea::closingTheCurrentActivatesTheNeighbour()
{
    QFETCH(QList<int>, open);
    QFETCH(int, closed);
    QFETCH(int, expected);
    const QList<MdiSubWindow *> windows = addWindows(5);
    for (MdiSubWindow *window : windows) {
        if (!open.contains(window->windowNumber()))
            window->close();
    }
    WidgetTest::settle();
    MdiSubWindow *closing = area()->subWindowByNumber(closed);
    QVERIFY(closing);
    area()->setSubWindowActive(*closing, true);
    QCOMPARE(area()->currentSubWindow(), closing);

    QSignalSpy changed(m_window.get(), &MainWindow::activeMdiSubWindowChanged);
    closing->close();
    WidgetTest::settle();
    QVERIFY(!changed.isEmpty());
    MdiSubWindow *current = area()->currentSubWindow();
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
    for (int i = 9; i >= 0; --i)
        placed << windows.at(i);
    placed << windows.at(10);
    const QPoint origin = placed.first()->pos();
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
    QSignalSpy title(&window, &MdiSubWindow::baseWindowTitleChanged);
    QSignalSpy number(&window, &MdiSubWindow::windowNumberChanged);
    window.setBaseWindowTitle("A");
    window.assignWindowNumber(4);
    QCOMPARE(title.count(), 0);
    QCOMPARE(number.count(), 0);
    window.unassignWindowNumber();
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
    leaf->show();
    QTRY_VERIFY(leaf->isVisible());
    MdiHideCounter counter;
    leaf->installEventFilter(&counter);
    QSignalSpy removed(m_window.get(), &MainWindow::mdiSubWindowRemoved);
    windows.at(0)->close();
    WidgetTest::settle();
    QCOMPARE(removed.count(), 1);
    QCOMPARE(counter.hides, 1);
}

QTEST_MAIN(TestMdiArea)
#include "tst_mdiarea.moc"
