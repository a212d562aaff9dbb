// Keys in the panels of a loaded data view, pressed where the keyboard focus is, as a user
// without a mouse presses them: each "Focus …" command puts the keyboard into its panel's table,
// Select All and Copy stay the focused table's own keys although "Align Markers and Equalize
// Range" holds Ctrl+A in the window (which it keeps everywhere else), and Tab and Shift+Tab
// leave the row of statistic selectors above the statistics table, which Shift+Tab reaches
// from the table's first cell.

#include <qcustomplot.h>

#include "loadedprogramfixture.h"

#include "plot/dataview/axisdisplay.h"
#include "plot/dataview/datasetdisplay.h"
#include "plot/dataview/datasetsdisplay.h"
#include "plot/dataview/markerdisplay.h"
#include "plot/dataview/plotdisplay.h"
#include "plot/dataview/plottablegroupdisplay.h"
#include "plot/dataview/statisticsdisplay.h"
#include "plot/dataview/tagdisplay.h"
#include "plot/statistics/statisticselector.h"
#include "plot/statistics/statisticsmodel.h"
#include "plot/tables/axistable.h"
#include "plot/tables/datasetstable.h"
#include "plot/tables/datasettable.h"
#include "plot/tables/markertable.h"
#include "plot/tables/plottablegrouptable.h"
#include "plot/tables/statisticsheader.h"
#include "plot/tables/statisticstable.h"
#include "plot/tables/tagtable.h"
#include "plot/tables/tagtablefilterwidget.h"

#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTableView>
#include <QTreeView>

using namespace Zv::Plot;
using View = Types::DataViewViewId;

namespace {

constexpr int panelAlignMarkersId = 5262;
constexpr int panelAddStatisticId = 5295;

// The widget that should hold the keyboard after the panel's Focus command: its table or tree,
// the plot for the View panel.
QWidget *panelKeyboardTarget(const DataView &view, View panel)
{
    switch (panel) {
    case View::Datasets:
        return view.dataSetsDisplay()->table();
    case View::Tags:
        return view.tagDisplay()->table();
    case View::Data:
        return view.dataSetDisplay()->table();
    case View::View:
        return view.plot();
    case View::Plots:
        return view.plottableGroupDisplay()->table();
    case View::Axes:
        return view.axisDisplay()->table();
    case View::Markers:
        return view.markerDisplay()->table();
    case View::Statistics:
        return view.statisticsDisplay()->table();
    }
    // Reached only for a value outside the cases. panelHoldsKeyboard() takes the null as "not
    // focused", so such a panel fails the test's check rather than crashing it.
    return nullptr;
}

// True when the target itself or a widget inside it has the focus, such as a field in a selector.
// isAncestorOf() does not count the widget itself, hence the separate comparison. A null target or
// no focus at all gives false.
bool panelHoldsKeyboard(const QWidget *target)
{
    const QWidget *focused = QApplication::focusWidget();
    return target && focused && (focused == target || target->isAncestorOf(focused));
}

// Every item the view shows is selected, and there is at least one. The Markers table never
// keeps its identifier column selected.
bool everyShownPanelItemSelected(const QAbstractItemView &view)
{
    // Column 0 holds the markers' identifiers. For other views -1 matches no column, so nothing is
    // left out.
    const int unselectableColumn = qobject_cast<const MarkerTable *>(&view) ? 0 : -1;
    const QAbstractItemModel *model = view.model();
    const QItemSelectionModel *selection = view.selectionModel();
    if (!model || !selection)
        return false;
    int shown = 0;
    if (const auto *tree = qobject_cast<const QTreeView *>(&view)) {
        // indexBelow() goes down the rows as the tree displays them, into expanded branches and
        // past collapsed ones, so hidden children are not asked for. One index per row is checked.
        for (QModelIndex row = model->index(0, 0); row.isValid(); row = tree->indexBelow(row)) {
            if (!selection->isSelected(row))
                return false;
            ++shown;
        }
    } else if (const auto *table = qobject_cast<const QTableView *>(&view)) {
        for (int row = 0; row < model->rowCount(); ++row) {
            for (int column = 0; column < model->columnCount(); ++column) {
                // Hidden cells are skipped because the user cannot see whether they are selected.
                // A Markers table with 2 rows and 4 visible columns has 6 cells to check: 8 less
                // the 2 identifiers.
                if (table->isRowHidden(row) || table->isColumnHidden(column)
                    || column == unselectableColumn)
                    continue;
                if (!selection->isSelected(model->index(row, column)))
                    return false;
                ++shown;
            }
        }
    }
    // An empty view, or one that is neither a tree nor a table, counts nothing and gives false, so
    // a test cannot pass on a table without content.
    return shown > 0;
}

// Presses the key where the keyboard focus is.
void pressWhereFocused(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *focused = QApplication::focusWidget();
    // A failed check returns from this helper only. The test is marked as failed but its function
    // goes on, so the callers check the effect of the press themselves.
    QVERIFY2(focused, "no widget has the keyboard focus");
    // QTest offers the key to the shortcuts before it delivers it to the widget. This is how a
    // function key runs a window command here, and why Ctrl+A can show whether the table or the
    // window gets it.
    QTest::keyClick(focused, Qt::Key(key), modifiers);
}

} // namespace

// The tests share one program, prepared in initTestCase with its panels shown and a statistic
// added. Each test begins with startFromThePlot(), so it does not depend on where the previous one
// left the keyboard. Selections do carry over, such as the marker set by enableAlignMarkers().
class TestPanelKeys : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void focusCommandsReachThePanelsTables_data();
    void focusCommandsReachThePanelsTables();
    void selectAllStaysWithTheFocusedView_data();
    void selectAllStaysWithTheFocusedView();
    void statisticsCopiedWithoutAMouse();
    void tabMovesBetweenTheTableAndTheSelectors_data();
    void tabMovesBetweenTheTableAndTheSelectors();

private:
    // The program window active and the keyboard in the plot.
    bool startFromThePlot();
    // A marker selected, so that the window's Ctrl+A command is enabled.
    bool enableAlignMarkers();

    std::unique_ptr<LoadedProgramFixture> m_program;
    QTimer m_boxCloser;
};

void TestPanelKeys::initTestCase()
{
    // A command that fails shows a box; close it like a user who reads it.
    connect(&m_boxCloser, &QTimer::timeout, this, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            box->done(QMessageBox::Ok);
    });
    // Looks for a box every 20 ms, also from inside the box's own event loop, where a blocked test
    // could not close it. It starts before the fixture is built, so that boxes shown during
    // loading are closed too. Other modal windows are left alone.
    m_boxCloser.start(20);
    m_program = std::make_unique<LoadedProgramFixture>();
    QVERIFY(m_program->started);
    DataView *view = m_program->view();
    // Casts 0 to 7 to the panel type, so it relies on the values being consecutive from 0. The
    // panels have to be visible, because a hidden widget cannot take the keyboard. A new panel
    // needs a higher limit here and a case in panelKeyboardTarget().
    for (int panel = 0; panel < 8; ++panel)
        view->setViewVisible(View(panel), true);
    // One statistic more, so that the statistics table has cells.
    auto *model = qobject_cast<StatisticsModel *>(m_program->plot()->statisticsModel());
    QVERIFY(model);
    QAction *add = m_program->action(panelAddStatisticId);
    QVERIFY(add);
    QTRY_VERIFY(add->isEnabled());
    // Counted before the trigger, so the wait below sees exactly one new column, whatever the
    // table started with.
    const int columns = model->columnCount();
    add->trigger();
    QTRY_COMPARE(model->columnCount(), columns + 1);
    // The selector widget in the header may come later than the model's column. The Tab tests look
    // selectors up through indexWidget() and need it in place.
    QTRY_VERIFY(view->statisticsDisplay()->header()->indexWidget(
            view->statisticsDisplay()->header()->model()->index(0, 0)));
}

void TestPanelKeys::cleanupTestCase()
{
    m_program.reset();
}

// Puts the keyboard in a known place. The window has to be active before the plot is given the
// focus, since QApplication::focusWidget() reports only a widget of the active window. Each of the
// two waits gives up after 5 seconds and the result is then false, so callers wrap the call in
// QVERIFY.
bool TestPanelKeys::startFromThePlot()
{
    MainWindow *window = m_program->window.get();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    if (!QTest::qWaitFor([window] { return window->isActiveWindow(); }, 5000))
        return false;
    Plot *plot = m_program->plot();
    plot->setFocus();
    return QTest::qWaitFor([plot] { return panelHoldsKeyboard(plot); }, 5000);
}

// Selects marker 0 of the first plot found and waits for the command to become enabled. It gives
// false when the command does not exist or stays disabled for 5 seconds. It sets the selection
// without moving the focus itself, and selectAllStaysWithTheFocusedView() checks that the focus
// stayed.
bool TestPanelKeys::enableAlignMarkers()
{
    DataView *view = m_program->view();
    Plot *plot = m_program->plot();
    for (const auto &group : plot->uniquePlots()) {
        // An empty group has no first member, and dereferencing begin() on it would be undefined.
        if (group.second.empty())
            continue;
        view->setMarkerSelection(MarkerSelection{
                UniqueMarkerID{UniquePlottableID(group.first, *group.second.begin()), 0}});
        break;
    }
    Zv::Base::App::Action *align = m_program->action(panelAlignMarkersId);
    return align && QTest::qWaitFor([align] { return align->isEnabled(); }, 5000);
}

void TestPanelKeys::focusCommandsReachThePanelsTables_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("panel");

    QTest::newRow("F5 Datasets") << int(Qt::Key_F5) << int(View::Datasets);
    QTest::newRow("F6 Tags") << int(Qt::Key_F6) << int(View::Tags);
    QTest::newRow("F7 Data") << int(Qt::Key_F7) << int(View::Data);
    QTest::newRow("F9 Plots") << int(Qt::Key_F9) << int(View::Plots);
    QTest::newRow("F10 Axes") << int(Qt::Key_F10) << int(View::Axes);
    QTest::newRow("F11 Markers") << int(Qt::Key_F11) << int(View::Markers);
    QTest::newRow("F12 Statistics") << int(Qt::Key_F12) << int(View::Statistics);
    // The one row that does not begin in the plot: the test moves the keyboard to the statistics
    // table first.
    QTest::newRow("F8 View, from the statistics table") << int(Qt::Key_F8) << int(View::View);
}

void TestPanelKeys::focusCommandsReachThePanelsTables()
{
    QFETCH(int, key);
    QFETCH(int, panel);
    DataView *view = m_program->view();
    QVERIFY(startFromThePlot());
    // startFromThePlot() has already put the keyboard in the plot, so F8 would pass without doing
    // anything. Starting from the statistics table makes the key move the focus.
    if (panel == int(View::View)) {
        view->statisticsDisplay()->table()->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(panelHoldsKeyboard(view->statisticsDisplay()->table()));
    }
    pressWhereFocused(key);
    QWidget *target = panelKeyboardTarget(*view, View(panel));
    // Waits, as the focus may arrive after the key press has been handled. On failure the message
    // names the class of the widget that has the keyboard instead.
    QTRY_VERIFY2(panelHoldsKeyboard(target),
                 qPrintable(QStringLiteral("the keyboard is in %1")
                                    .arg(QApplication::focusWidget()
                                                 ? QApplication::focusWidget()->metaObject()->className()
                                                 : "nothing")));
    // The keyboard alone is not enough: the view must also take the panel as its focused one,
    // which is a separate state.
    QTRY_VERIFY(view->isViewFocused(View(panel)));
}

void TestPanelKeys::selectAllStaysWithTheFocusedView_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("panel");

    // Reached with the panel's Focus command.
    QTest::newRow("Datasets table") << int(Qt::Key_F5) << int(View::Datasets);
    QTest::newRow("Tags table") << int(Qt::Key_F6) << int(View::Tags);
    QTest::newRow("Data table") << int(Qt::Key_F7) << int(View::Data);
    QTest::newRow("Plots tree") << int(Qt::Key_F9) << int(View::Plots);
    QTest::newRow("Axes tree") << int(Qt::Key_F10) << int(View::Axes);
    QTest::newRow("Markers table") << int(Qt::Key_F11) << int(View::Markers);
    QTest::newRow("Statistics table") << int(Qt::Key_F12) << int(View::Statistics);
    // Elsewhere the window's command keeps the key.
    QTest::newRow("the plot runs Align Markers") << int(Qt::Key_F8) << int(View::View);
}

void TestPanelKeys::selectAllStaysWithTheFocusedView()
{
    QFETCH(int, key);
    QFETCH(int, panel);
    DataView *view = m_program->view();
    Zv::Base::App::Action *align = m_program->action(panelAlignMarkersId);
    QVERIFY(align);
    QVERIFY(startFromThePlot());
    pressWhereFocused(key);
    QWidget *target = panelKeyboardTarget(*view, View(panel));
    QTRY_VERIFY(panelHoldsKeyboard(target));
    // The command must be enabled before the key is pressed. A disabled one would not take Ctrl+A,
    // and the count of 0 expected for the tables would prove nothing.
    QVERIFY(enableAlignMarkers());
    // Selecting the marker must not have pulled the keyboard out of the panel, or the key would go
    // to another widget.
    QVERIFY(panelHoldsKeyboard(target));
    // Created just before the press, so it counts only what this Ctrl+A triggers.
    QSignalSpy aligned(align, &QAction::triggered);

    pressWhereFocused(Qt::Key_A, Qt::ControlModifier);

    // In the plot the window's command keeps the key and runs exactly once. There is no item view
    // to check, so the test ends here.
    if (panel == int(View::View)) {
        QCOMPARE(aligned.count(), 1);
        return;
    }
    QCOMPARE(aligned.count(), 0);
    auto *itemView = qobject_cast<QAbstractItemView *>(target);
    QVERIFY(itemView);
    // That the command did not run is only half of it: the table must have used the key to select
    // its cells.
    QTRY_VERIFY(everyShownPanelItemSelected(*itemView));
}

void TestPanelKeys::statisticsCopiedWithoutAMouse()
{
    DataView *view = m_program->view();
    StatisticsTable *table = view->statisticsDisplay()->table();
    QAbstractItemModel *model = table->model();
    QVERIFY(model);
    QCOMPARE(model->rowCount(), m_program->plotCount());
    // Holds thanks to the statistic added in initTestCase. With no columns the cell loop below
    // would check nothing.
    QVERIFY(model->columnCount() > 0);
    QVERIFY(startFromThePlot());
    // Emptied first, so that text left from before cannot end the wait for the copy.
    QApplication::clipboard()->clear();

    pressWhereFocused(Qt::Key_F12);
    QTRY_VERIFY(panelHoldsKeyboard(table));
    pressWhereFocused(Qt::Key_A, Qt::ControlModifier);
    QTRY_VERIFY(everyShownPanelItemSelected(*table));
    pressWhereFocused(Qt::Key_C, Qt::ControlModifier);

    // A line per plot after the caption line, each holding its row's cells.
    QString copied;
    // The assignment is inside the condition, which is evaluated again on every try, so copied
    // ends up with the text that ended the wait.
    QTRY_VERIFY((copied = QApplication::clipboard()->text()).size() > 0);
    // Trimming removes a line break at the end, which would otherwise split off one more, empty
    // line. With 2 plots there have to be 3 lines: the captions in lines[0] and the plots in
    // lines[1] and lines[2], hence row + 1 below.
    const QStringList lines = copied.trimmed().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), model->rowCount() + 1);
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QString cell = model->index(row, column).data().toString();
            // Checks that the cell's text occurs in its row's line, not at which position or with
            // which separator.
            QVERIFY2(lines[row + 1].contains(cell), qPrintable(copied));
        }
    }
}

void TestPanelKeys::tabMovesBetweenTheTableAndTheSelectors_data()
{
    // The texts in "from" and "to" steer the test and are not mere labels. "from" is read by its
    // beginning, "first" or not, and by its ending, "selector" or not; "to" is compared as a
    // whole. A new row has to keep to these words, as an unknown "to" is taken as "outside the
    // panel".
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<QString>("to");

    QTest::newRow("Tab from the last selector leaves the row for the table")
            << "last selector" << false << "table";
    QTest::newRow("Shift+Tab from the first selector leaves the row")
            << "first selector" << true << "outside the row";
    QTest::newRow("Shift+Tab on the table's first cell goes up into the selectors")
            << "first cell" << true << "last selector field";
    QTest::newRow("Tab on the table's last cell leaves the panel")
            << "last cell" << false << "outside the panel";
}

void TestPanelKeys::tabMovesBetweenTheTableAndTheSelectors()
{
    QFETCH(QString, from);
    QFETCH(bool, backwards);
    QFETCH(QString, to);
    DataView *view = m_program->view();
    StatisticsDisplay *panel = view->statisticsDisplay();
    StatisticsHeader *header = panel->header();
    StatisticsTable *table = panel->table();
    const int columns = header->columnCount();
    QVERIFY(columns > 0);
    // The selector sitting in the header above a column, or null when that cell has no widget or
    // one of another type.
    const auto selectorAt = [header](int column) {
        return qobject_cast<StatisticSelector *>(
                header->indexWidget(header->model()->index(0, column)));
    };
    QVERIFY(startFromThePlot());
    if (from.endsWith(QLatin1String("selector"))) {
        // "first selector" takes column 0, "last selector" the highest one: with 3 columns that is
        // column 2.
        StatisticSelector *selector
                = selectorAt(from.startsWith(QLatin1String("first")) ? 0 : columns - 1);
        QVERIFY(selector);
        // The keyboard starts in the algorithm field, so Tab may have to pass the selector's other
        // fields before it leaves the row.
        selector->algorithmComboBox()->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(panelHoldsKeyboard(selector));
    } else {
        pressWhereFocused(Qt::Key_F12);
        QTRY_VERIFY(panelHoldsKeyboard(table));
        const QAbstractItemModel &cells = *table->model();
        // "first cell" is (0, 0), "last cell" the opposite corner: (1, 2) in a table of 2 rows and
        // 3 columns. These are the cells where Tab and Shift+Tab have to leave the table instead
        // of moving on inside it.
        table->setCurrentIndex(
                from.startsWith(QLatin1String("first"))
                        ? cells.index(0, 0)
                        : cells.index(cells.rowCount() - 1, cells.columnCount() - 1));
    }

    // A selector has three fields: well before this many presses the keyboard is where it goes.
    const auto arrived = [&] {
        if (to == QLatin1String("table"))
            return panelHoldsKeyboard(table);
        // Leaving requires that some widget has the keyboard. Without this, a focus lost
        // altogether would pass for having left the row; the same goes for the panel below.
        if (to == QLatin1String("outside the row"))
            return QApplication::focusWidget() && !panelHoldsKeyboard(header);
        // The exact widget is compared here, so that going backwards enters the last selector at
        // its end and not at its first field.
        if (to == QLatin1String("last selector field"))
            return QApplication::focusWidget() == selectorAt(columns - 1)->stopComboBox();
        return QApplication::focusWidget() && !panelHoldsKeyboard(panel);
    };
    QStringList visited;
    // Stops as soon as the keyboard has arrived, since one more press would move it on, and gives
    // up after 4 presses, so a focus caught in a loop ends in a failure.
    for (int presses = 0; presses < 4 && !arrived(); ++presses) {
        // Qt reports Shift+Tab as Key_Backtab with the Shift modifier, so that is what is sent.
        pressWhereFocused(backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                          backwards ? Qt::ShiftModifier : Qt::NoModifier);
        QWidget *focused = QApplication::focusWidget();
        // Class names of the widgets passed, kept for the message when the keyboard does not
        // arrive.
        visited << (focused ? QString::fromLatin1(focused->metaObject()->className())
                            : QStringLiteral("nothing"));
    }
    QVERIFY2(arrived(),
             qPrintable(QStringLiteral("visited: ") + visited.join(QStringLiteral(", "))));
    // A field the keyboard enters is scrolled into view.
    if (panelHoldsKeyboard(header)) {
        QWidget *field = QApplication::focusWidget();
        // The field's rectangle is mapped to the viewport and has to lie inside it completely. In
        // a viewport 200 wide, a field 80 wide at x = 150 reaches to 229 and passes only after
        // scrolling by at least 30. The check waits, as the scrolling may follow the focus.
        QTRY_VERIFY(header->viewport()->rect().contains(
                QRect(field->mapTo(header->viewport(), QPoint(0, 0)), field->size())));
    }
}

QTEST_MAIN(TestPanelKeys)
#include "tst_panelkeys.moc"
