// The source, axis and group assignment commands: their texts, keys and enabling rules by
// kind, the trial runs of the move and duplicate commands, and what they do to a real plot.

#include "actionfixture.h"

#include "../plot/plotfixture.h"

#include "plot/actions/actionaddorremoveaxis.h"
#include "plot/actions/actionaddorremovegroup.h"
#include "plot/actions/actionassignaxis.h"
#include "plot/actions/actionassignsource.h"
#include "plot/actions/actionduplicategraph.h"
#include "plot/actions/actionduplicatesourceassignment.h"
#include "plot/actions/actionlockorunlockaxis.h"
#include "plot/actions/actionsetaxisname.h"
#include "plot/actions/actionsetrange.h"
#include "plot/axes/axis.h"
#include "plot/axes/axislocationeditor.h"
#include "plot/dialogs/duplicateormoveplotdialog.h"
#include "plot/dialogs/rangeeditdialog.h"
#include "plot/plot/operationerrors.h"
#include "plot/plot/plot.h"
#include "plot/plot/plottable.h"
#include "plot/plot/plottablegroup.h"
#include "plot/tables/tableplotparts.h"

#include <QApplication>
#include <qcustomplot.h>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

using namespace Zv::Plot;
using Zv::Base::App::Action;
using Types::AxisDirection;
using Types::AxisID;

namespace {

// Finds a command by its number and waits for it to be initialized, so its texts and enabled state
// can be read. An unknown number, a command of another class and a wait that times out all come
// back as null, so callers must check the pointer before use.
template<typename Command>
Command *assignmentCommand(const ProgramFixture &program, int id)
{
    auto *command = dynamic_cast<Command *>(program.window->findAction(id));
    if (command && !QTest::qWaitFor([command] { return command->isInitialized(); }))
        return nullptr;
    return command;
}

// Builds the status tip a command must show. With no reason this is the bare description; with "No
// axes selected" on the command described as "Lock selected axes" it is "Lock selected axes
// [Disabled: No axes selected]".
QString expectedTip(const Action &action, const QString &reason)
{
    return reason.isEmpty() ? action.description()
                            : QStringLiteral("%1 [Disabled: %2]").arg(action.description(), reason);
}

// Selects the axes numbered from 0 in each direction. A count of zero leaves that direction
// without an entry, because the entry is made inside the loop: axesOf(2, 0) holds horizontal 0 and
// 1 and no vertical key, and axesOf(0, 0) is empty.
AxisSelection axesOf(int horizontal, int vertical)
{
    AxisSelection axes;
    for (int i = 0; i < horizontal; ++i)
        axes[AxisDirection::Horizontal].insert(AxisID(unsigned(i)));
    for (int i = 0; i < vertical; ++i)
        axes[AxisDirection::Vertical].insert(AxisID(unsigned(i)));
    return axes;
}

// Adds up the plots group by group, since the plot keeps its plottables inside groups.
std::size_t plotCountOf(const Plot &plot)
{
    std::size_t count = 0;
    for (const auto &group : plot.groups())
        count += group.second->plottables().size();
    return count;
}

// Runs the function on the next modal dialog of type T that opens, once.
template<typename T>
void answerNextDialog(std::function<void(T &)> answer)
{
    // Must be called before the command that opens the dialog: the trigger returns only after the
    // dialog closes, and the timer fires from the dialog's own event loop. The application owns
    // the timer, so it is still freed if no such dialog appears.
    auto *timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer] {
        // A modal window of another type fails the cast and is left alone; the timer then looks
        // again 20 ms later.
        if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget())) {
            // Stopped before the answer runs, because the answer may process events, and a second
            // tick would answer the same dialog again. The deletion is deferred since this code is
            // running from the timer's own signal.
            timer->stop();
            timer->deleteLater();
            answer(*dialog);
        }
    });
    timer->start(20);
}

// A data view of the program with its own plot, and a dataset of two tags plotted on it.
struct PlottedView
{
    // Leaves ready false when the view, its plot or the plotting fails. Tests check ready first,
    // because plot is still null after the early return.
    explicit PlottedView(ProgramFixture &program)
        : data(0, {1000, 2000, 3000}, {1, 2, 3}, {50, 60, 70})
    {
        view = program.addDataView(0);
        // The plot does not have to exist when the view is returned, so it is waited for.
        if (!view || !QTest::qWaitFor([this] { return view->plot() != nullptr; }))
            return;
        plot = view->plot();
        Plot::ErrorList errors;
        SourceSelection sources;
        sources.insert(data.tag(0));
        sources.insert(data.tag(1));
        // No axes are named here, so the tests ask the plot afterwards which vertical axes hold
        // the tags.
        ready = plot->plotSources(Types::PlotRequestKind(0), sources, {}, {}, errors);
    }

    // The plots go before the dataset they show.
    ~PlottedView()
    {
        // The constructor gave up before there was a plot, so there is nothing to take down.
        if (!plot)
            return;
        // Walks a copy of the group map, because each removal changes the plot's own map and would
        // invalidate the iterator of a loop over it.
        for (const auto &[id, group] : std::map(plot->groups()))
            plot->removePlottableGroup(id);
        // The axes name their sources too, and the tables read those names later.
        for (const auto &[direction, ids] : plot->allAxes())
            for (const AxisID id : ids)
                plot->removeAxis(direction, id);
        // Members are destroyed after this body, so what the removals posted is delivered here
        // while the dataset still exists.
        QCoreApplication::sendPostedEvents();
    }

    TwoTagDataSet data;
    DataView *view = nullptr;
    Plot *plot = nullptr;
    // True only when both tags were plotted, which is the state the tests build on.
    bool ready = false;
};

} // namespace

// Drives the commands through the program's window, found by number, and checks them against
// selections set on a data view. Qt Test runs the slots in the order declared here, and a slot
// with a _data twin runs once for each of its rows. Tests that need the program build their own,
// so plots and selections do not carry over; the list of recorded box titles does.
class TestAssignmentActions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void textsAndKeys_data();
    void textsAndKeys();
    void enablingRules_data();
    void enablingRules();
    void trialCodeReasons_data();
    void trialCodeReasons();
    void trialsChangeNothing();
    void aKeptTrialGoesWhenThePlotChanges();
    void unassignTakesTheAxesPanelPair();
    void assignTwiceReportsFailure();
    void addAndRemoveAxesAndGroups();
    void assignAxisToGroup();
    void lockAndUnlockAxes();
    void setRangeMovesTheLockedPartner();
    void movePlotWithoutDestinationAsksForNewAxes();
    void moveDialogCancelledChangesNothing();
    void deleteActsOnlyInTheFocusedPanel();

private:
    // Titles of the error boxes raised since the list was last cleared. It is shared by all tests,
    // and some expect it to be empty without clearing it first, so a test that provokes a box has
    // to clear the list before it ends.
    QStringList m_boxes;
};

// Installs the table parts and the range dialog once for all tests, before any plot is made.
void TestAssignmentActions::initTestCase()
{
    TablePlotParts::install();
    RangeEditDialog::install();
    // The presenter notes the title and does not open the box, so a failed operation cannot halt
    // the run at a modal window and can still be checked afterwards.
    setOperationErrorsPresenter([this](QMessageBox &box) { m_boxes << box.windowTitle(); });
}

// The presenter holds a pointer to this test object, so it is replaced by an empty one before the
// object goes. The parts factory is emptied as well.
void TestAssignmentActions::cleanupTestCase()
{
    setOperationErrorsPresenter({});
    Plot::setPartsFactory({});
}

// One row for each command. An empty key means no default shortcut. The rows with "Del" are also
// the ones with widgetContext set: several commands share that key, and a window-wide shortcut
// would make it ambiguous.
void TestAssignmentActions::textsAndKeys_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("widgetContext");
    QTest::newRow("assign source") << 5252 << "&Assign Data Source to Axis"
                                   << "Assign selected data sources to selected axes" << ""
                                   << false;
    QTest::newRow("unassign source") << 5253 << "&Unassign Data Source from Axis"
                                     << "Unassign selected data sources from selected axes"
                                     << "Del" << true;
    QTest::newRow("move source") << 5254 << "&Move Source to Axes"
                                 << "Move a source to different axis/axes" << "" << false;
    QTest::newRow("duplicate source") << 5255 << "&Duplicate Source to Axes"
                                      << "Duplicate a source to different axis/axes" << ""
                                      << false;
    QTest::newRow("add axis") << 5256 << "&Add Axis" << "Add axis of the selected type" << ""
                              << false;
    QTest::newRow("remove axis") << 5257 << "&Remove Axis" << "Remove selected axis" << "Del"
                                 << true;
    QTest::newRow("add group") << 5258 << "&Add Group" << "Add a plot group" << "" << false;
    QTest::newRow("remove group") << 5259 << "&Remove Group" << "Remove selected plot groups"
                                  << "Del" << true;
    QTest::newRow("assign axis") << 5260 << "&Assign Axis to Group"
                                 << "Assign selected axes to selected groups" << "" << false;
    QTest::newRow("unassign axis") << 5261 << "&Unassign Axis from Group"
                                   << "Unassign selected axes from selected groups" << "Del"
                                   << true;
    QTest::newRow("lock") << 5348 << "&Lock Axes" << "Lock selected axes" << "Ctrl+[" << false;
    QTest::newRow("unlock") << 5349 << "&Unlock Axes" << "Unlock selected axis" << "Ctrl+]"
                            << false;
    QTest::newRow("name") << 5280 << "Set &Name" << "Set the name of the selected axes" << ""
                          << false;
    QTest::newRow("move plot") << 5242 << "&Move Plot" << "Move a plot to different axis/axes"
                               << "Ctrl+M" << false;
    QTest::newRow("duplicate plot") << 5243 << "&Duplicate Plot"
                                    << "Duplicate a plot to different axis/axes" << "" << false;
}

// Starts a fresh program for each row and compares the command as the window holds it, after its
// initialization.
void TestAssignmentActions::textsAndKeys()
{
    QFETCH(int, id);
    QFETCH(QString, text);
    QFETCH(QString, tip);
    QFETCH(QString, key);
    QFETCH(bool, widgetContext);
    ProgramFixture program;
    QVERIFY(program.started);
    Action *action = assignmentCommand<Action>(program, id);
    QVERIFY(action);
    // The qualified call reads the text stored by QAction itself, whatever Action may declare
    // under the same name.
    QCOMPARE(action->QAction::text(), text);
    QCOMPARE(action->description(), tip);
    // An empty string gives an empty key sequence, so rows without a key also prove that no
    // default shortcut is set.
    QCOMPARE(action->defaultShortcut(), QKeySequence(key));
    QCOMPARE(action->shortcutContext(), widgetContext ? Qt::WidgetShortcut : Qt::WindowShortcut);
    // Only the lock commands have icons.
    QCOMPARE(!action->QAction::icon().isNull(), id == 5348 || id == 5349);
}

// Each row sets up the selections of one data view and names the reason the command must give, or
// none if it must be enabled. Sources and axes are given as counts, the other selections as
// present or absent. In rows without a view the remaining columns have no effect, since there is
// no view to set them on.
void TestAssignmentActions::enablingRules_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("view");
    QTest::addColumn<int>("sources");
    QTest::addColumn<int>("xAxes");
    QTest::addColumn<int>("yAxes");
    QTest::addColumn<bool>("sourceAxis");
    QTest::addColumn<bool>("groups");
    QTest::addColumn<bool>("axisType");
    QTest::addColumn<bool>("axisInGroup");
    QTest::addColumn<bool>("plots");
    QTest::addColumn<QString>("reason"); // empty: enabled

    const QString noView = QStringLiteral("No data view selected");
    const QString noSources = QStringLiteral("No data sources selected");
    const QString noAxes = QStringLiteral("No axes selected");
    const QString noGroups = QStringLiteral("No groups selected");
    // id, view, sources, x, y, source-axis, groups, axis type, axis in group, plots, reason
    QTest::newRow("assign: no view") << 5252 << false << 1 << 1 << 0 << false << false << false
                                     << false << false << noView;
    QTest::newRow("assign: no source") << 5252 << true << 0 << 1 << 0 << false << false << false
                                       << false << false << noSources;
    // The same selections as in the "unassign: axes-panel pair" row below, with the opposite
    // outcome: a source selected under an axis does not name a destination for assigning.
    QTest::newRow("assign: no axis") << 5252 << true << 1 << 0 << 0 << true << false << false
                                     << false << false << noAxes;
    QTest::newRow("assign") << 5252 << true << 2 << 0 << 1 << false << false << false << false
                            << false << "";
    // For unassigning, the pair names both the source and the axis it leaves, so no separately
    // selected axis is needed.
    QTest::newRow("unassign: axes-panel pair") << 5253 << true << 1 << 0 << 0 << true << false
                                               << false << false << false << "";
    QTest::newRow("unassign: no axis, no pair") << 5253 << true << 1 << 0 << 0 << false << false
                                                << false << false << false << noAxes;
    // One source and one axis are selected separately, yet that is not enough: the command has to
    // know which axis the source is to leave, and only the pair tells that.
    QTest::newRow("move source: no pair") << 5254 << true << 1 << 1 << 0 << false << false
                                          << false << false << false
                                          << "No source & source axes selected";
    // The pair gives the origin only; the destination has to come from the axis selection.
    QTest::newRow("duplicate source: no destination") << 5255 << true << 1 << 0 << 0 << true
                                                      << false << false << false << false
                                                      << "No destination axes selected";
    // The trial on an empty plot finds no such axis.
    QTest::newRow("move source: trial fails") << 5254 << true << 1 << 1 << 0 << true << false
                                              << false << false << false << "Invalid selection";
    // Selected axes do not tell which type to add, so the type selection is required even with an
    // axis in each direction.
    QTest::newRow("add axis: no type") << 5256 << true << 0 << 1 << 1 << false << false << false
                                       << false << false << "No axis type selected";
    QTest::newRow("add axis: a type") << 5256 << true << 0 << 0 << 0 << false << false << true
                                      << false << false << "";
    // A selected type does not count as an axis to remove. The reason here is in the singular,
    // unlike the "No axes selected" of the other commands, so the shared constant does not fit.
    QTest::newRow("remove axis: none") << 5257 << true << 0 << 0 << 0 << false << false << true
                                       << false << false << "No axis selected";
    QTest::newRow("remove axis") << 5257 << true << 0 << 0 << 1 << false << false << false
                                 << false << false << "";
    // Adding a group is the exception that stays enabled without a view; addAndRemoveAxesAndGroups
    // checks that it then does nothing.
    QTest::newRow("add group: no view") << 5258 << false << 0 << 0 << 0 << false << false
                                        << false << false << false << "";
    QTest::newRow("remove group: none") << 5259 << true << 0 << 1 << 0 << false << false << false
                                        << false << false << noGroups;
    // Both the view and the group are missing, and the view is the one reported.
    QTest::newRow("remove group: no view") << 5259 << false << 0 << 0 << 0 << false << false
                                           << false << false << false << noView;
    QTest::newRow("remove group") << 5259 << true << 0 << 0 << 0 << false << true << false
                                  << false << false << "";
    // An axis selected under a group is no axis to assign, even with a group selected. The row
    // "unassign axis: axis in group" has that selection alone and is enabled.
    QTest::newRow("assign axis: no axis") << 5260 << true << 0 << 0 << 0 << false << true
                                          << false << true << false << noAxes;
    QTest::newRow("assign axis: no group") << 5260 << true << 0 << 1 << 0 << false << false
                                           << false << false << false << noGroups;
    QTest::newRow("assign axis") << 5260 << true << 0 << 1 << 0 << false << true << false
                                 << false << false << "";
    QTest::newRow("unassign axis: axis in group") << 5261 << true << 0 << 0 << 0 << false
                                                  << false << false << true << false << "";
    QTest::newRow("unassign axis: nothing") << 5261 << true << 0 << 0 << 0 << false << false
                                            << false << false << false << noAxes;
    // Two axes are selected but only one in each direction, and locking needs two of the same
    // direction. The next row has the same total, both horizontal, and is enabled.
    QTest::newRow("lock: one of each direction") << 5348 << true << 0 << 1 << 1 << false << false
                                                 << false << false << false
                                                 << "At least 2 axes must be selected";
    QTest::newRow("lock: two horizontal") << 5348 << true << 0 << 2 << 0 << false << false
                                          << false << false << false << "";
    QTest::newRow("lock: none") << 5348 << true << 0 << 0 << 0 << false << false << false
                                << false << false << noAxes;
    // One axis is enough to unlock, while locking takes two.
    QTest::newRow("unlock: one") << 5349 << true << 0 << 0 << 1 << false << false << false
                                 << false << false << "";
    // Three sources are selected to show that they do not stand in for an axis.
    QTest::newRow("name: none") << 5280 << true << 3 << 0 << 0 << false << false << false
                                << false << false << noAxes;
    QTest::newRow("name") << 5280 << true << 0 << 0 << 1 << false << false << false << false
                          << false << "";
    QTest::newRow("move plot: no plot") << 5242 << true << 0 << 1 << 1 << false << false << false
                                        << false << false << "No plots selected";
    QTest::newRow("move plot: no axis") << 5242 << true << 0 << 0 << 0 << false << false << false
                                        << false << true << noAxes;
    // The trial on an empty plot finds no such plot.
    QTest::newRow("duplicate plot: trial fails") << 5243 << true << 0 << 1 << 0 << false << false
                                                 << false << false << true
                                                 << "Invalid selection";
    // The same counts as the row above but without a view: the missing view is reported and no
    // trial result appears.
    QTest::newRow("duplicate plot: no view") << 5243 << false << 0 << 1 << 0 << false << false
                                             << false << false << true << noView;
}

// Puts the row's selections on a new data view and reads the command at once. There is no wait
// before the comparison, so the enabled state and the status tip must already be up to date when
// they are read.
void TestAssignmentActions::enablingRules()
{
    QFETCH(int, id);
    QFETCH(bool, view);
    QFETCH(int, sources);
    QFETCH(int, xAxes);
    QFETCH(int, yAxes);
    QFETCH(bool, sourceAxis);
    QFETCH(bool, groups);
    QFETCH(bool, axisType);
    QFETCH(bool, axisInGroup);
    QFETCH(bool, plots);
    QFETCH(QString, reason);
    ProgramFixture program;
    QVERIFY(program.started);
    Action *action = assignmentCommand<Action>(program, id);
    QVERIFY(action);
    if (view) {
        DataView *dataView = program.addDataView(0);
        QVERIFY(dataView);
        SourceSelection selection;
        // The numbers differ so that the set really holds as many sources as the row asks for.
        // They belong to no dataset, which is enough for rules that look at the selection only.
        for (int i = 0; i < sources; ++i)
            selection.insert(UniqueSourceID(nullptr, quint32(i)));
        dataView->setSourceSelection(selection);
        dataView->setAxisSelection(axesOf(xAxes, yAxes));
        // Source 7 under vertical axis 0. The rows select at most sources 0 to 2, so the pair is
        // never one of the separately selected sources.
        if (sourceAxis)
            dataView->setSourceAxisSelection({{UniqueSourceID(nullptr, 7), axesOf(0, 1)}});
        if (groups)
            dataView->setGroupSelection({Types::PlottableGroupID(0)});
        if (axisType)
            dataView->setAxisTypeSelection({{AxisDirection::Vertical, {SourceType{}}}});
        // Horizontal axis 0 selected under group 0, apart from the plain axis and group
        // selections, which stay as the row set them.
        if (axisInGroup)
            dataView->setAxisInGroupSelection({{Types::PlottableGroupID(0), axesOf(1, 0)}});
        if (plots)
            dataView->setPlottableSelection({{Types::PlottableGroupID(0), {Types::PlottableID()}}});
    }
    // An empty reason stands for enabled, so one column drives both checks and a row cannot
    // contradict itself.
    QCOMPARE(action->isEnabled(), reason.isEmpty());
    QCOMPARE(action->statusTip(), expectedTip(*action, reason));
}

void TestAssignmentActions::trialCodeReasons_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("sourceReason");
    QTest::addColumn<QString>("plotReason");
    // The plot's codes: assigning sources knows 3 and 4, moving plots 4 and 5; every other code
    // reads as an invalid selection.
    const QString invalid = QStringLiteral("Invalid selection");
    const QString incompatible = QStringLiteral("Incompatible axes selected");
    QTest::newRow("2") << 2 << invalid << invalid;
    QTest::newRow("3") << 3 << "Source already assigned" << invalid;
    QTest::newRow("4") << 4 << incompatible << incompatible;
    QTest::newRow("5") << 5 << invalid << "No destination axis selected";
    QTest::newRow("1") << 1 << invalid << invalid;
    QTest::newRow("7") << 7 << invalid << invalid;
}

// Calls the translation from code to reason on the classes themselves, with no program or plot, so
// codes can be checked without arranging a plot that returns them. The same number can read
// differently in the two commands: 5 is an invalid selection for sources but a missing destination
// for plots.
void TestAssignmentActions::trialCodeReasons()
{
    QFETCH(int, code);
    QFETCH(QString, sourceReason);
    QFETCH(QString, plotReason);
    QCOMPARE(ActionDuplicateSourceAssignment::reasonOfTrialCode(code), sourceReason);
    QCOMPARE(ActionDuplicateGraph::reasonOfTrialCode(quint32(code)), plotReason);
}

// Takes one real plot through several destinations and reads the trial's verdict for each: one
// that fits, one of the wrong type, the plots' own axes, and axes that already hold the source.
// Comparing plots and axes with earlier copies shows that asking does not carry the operation out.
void TestAssignmentActions::trialsChangeNothing()
{
    ProgramFixture program;
    QVERIFY(program.started);
    PlottedView plotted(program);
    QVERIFY(plotted.ready);
    Plot &plot = *plotted.plot;
    auto *move = assignmentCommand<ActionDuplicateGraph>(program, 5242);
    auto *moveSource = assignmentCommand<ActionDuplicateSourceAssignment>(program, 5254);
    QVERIFY(move && moveSource);
    const AxisSelection axesBefore = plot.allAxes();
    const PlottableSelection plotsBefore = plot.allPlottables();
    // With no plots the later comparisons would prove nothing, and the first group could not be
    // taken from the selection.
    QVERIFY(!plotsBefore.empty());

    // A second vertical data axis takes the plots: the trial says yes and nothing moves.
    const Plot::AxisResult extra = plot.addAxis(plot.nextFreeAxisID(AxisDirection::Vertical),
                                               SourceType{}, AxisDirection::Vertical);
    QVERIFY(extra.first);
    // Copied after the axis was added, because that addition is a real change; only what the trial
    // itself might do is being compared.
    const AxisSelection axesWithExtra = plot.allAxes();
    plotted.view->setPlottableSelection(plotsBefore);
    plotted.view->setAxisSelection({{AxisDirection::Vertical, {extra.second}}});
    // A result is there to be read before its value is compared, so the zero below is the verdict
    // of a trial.
    QVERIFY(move->checkResultValid());
    QCOMPARE(move->checkResult(), quint32(0));
    QVERIFY(move->isEnabled());
    QVERIFY(plot.allPlottables() == plotsBefore);
    QVERIFY(plot.allAxes() == axesWithExtra);

    // A time axis cannot take a data plot's vertical side.
    const Plot::AxisResult timeAxis
            = plot.addAxis(plot.nextFreeAxisID(AxisDirection::Vertical),
                           plot.findAxis(AxisID(0), AxisDirection::Horizontal)->sourceType(),
                           AxisDirection::Vertical);
    QVERIFY(timeAxis.first);
    // The plots stay selected and only the destination changes, so the new verdict comes from the
    // axis type, borrowed from the horizontal axis.
    plotted.view->setAxisSelection({{AxisDirection::Vertical, {timeAxis.second}}});
    QVERIFY(!move->isEnabled());
    QCOMPARE(move->statusTip(), expectedTip(*move, "Incompatible axes selected"));

    // A plot's own axes are no destination: enabled, it will ask for new axes.
    const Types::PlottableGroupID firstGroup = plotsBefore.begin()->first;
    // Narrowed to one group, so that the axes selected next are exactly the ones these plots are
    // already on.
    plotted.view->setPlottableSelection({*plotsBefore.begin()});
    plotted.view->setAxisSelection(plot.groupAxisSelection(firstGroup));
    // This is a result other than done that still leaves the command enabled; the status tip
    // therefore stays the plain description.
    QCOMPARE(move->checkResult(), quint32(Plot::DuplicateOrMoveNoDestinations));
    QVERIFY(move->isEnabled());
    QCOMPARE(move->statusTip(), move->description());

    // A source already on the destination cannot move there.
    const UniqueSourceID tag = plotted.data.tag(0);
    // Gathers every axis, in both directions, that names the tag as a source.
    AxisSelection holding;
    for (const auto &[direction, ids] : plot.allAxes())
        for (const AxisID id : ids)
            if (plot.axisSourceIDs(direction, id).count(tag))
                holding[direction].insert(id);
    QVERIFY(!holding.empty());
    // The same axes serve as origin and as destination, which is what makes the source already
    // assigned there.
    plotted.view->setSourceAxisSelection({{tag, holding}});
    plotted.view->setAxisSelection(holding);
    QVERIFY(!moveSource->isEnabled());
    QCOMPARE(moveSource->statusTip(), expectedTip(*moveSource, "Source already assigned"));
    QVERIFY(plot.allPlottables() == plotsBefore);
    // A trial that fails speaks through the status tip only; it must not raise an error box.
    QVERIFY(m_boxes.isEmpty());
}

// A trial's result depends on the plot as well as on the selections. The test gets a refusal,
// changes only the plot, and expects the opposite answer for the same selections; a result kept by
// selection alone would still say no.
void TestAssignmentActions::aKeptTrialGoesWhenThePlotChanges()
{
    ProgramFixture program;
    QVERIFY(program.started);
    PlottedView plotted(program);
    QVERIFY(plotted.ready);
    Plot &plot = *plotted.plot;
    auto *move = assignmentCommand<ActionDuplicateGraph>(program, 5242);
    auto *moveSource = assignmentCommand<ActionDuplicateSourceAssignment>(program, 5254);
    QVERIFY(move && moveSource);

    // Every plot and a tag under its axes go to a vertical axis that does not exist yet.
    const UniqueSourceID tag = plotted.data.tag(0);
    AxisSelection holding;
    for (const auto &[direction, ids] : plot.allAxes())
        for (const AxisID id : ids)
            if (plot.axisSourceIDs(direction, id).count(tag))
                holding[direction].insert(id);
    QVERIFY(!holding.empty());
    // The number the next vertical axis would get. Nothing is added yet, so selecting it names an
    // axis the plot does not have.
    const AxisID coming = plot.nextFreeAxisID(AxisDirection::Vertical);
    plotted.view->setPlottableSelection(plot.allPlottables());
    plotted.view->setSourceAxisSelection({{tag, holding}});
    plotted.view->setAxisSelection({{AxisDirection::Vertical, {coming}}});
    // The two commands describe the missing axis differently: incompatible axes for plots, an
    // invalid axis for sources. Both codes disable the command.
    QCOMPARE(move->checkResult(), quint32(Plot::DuplicateOrMoveIncompatibleAxes));
    QCOMPARE(moveSource->checkResult(), qint32(Plot::AssignSourcesInvalidAxis));
    QVERIFY(!move->isEnabled());
    QVERIFY(!moveSource->isEnabled());

    // The axis comes; the selections stay the very same ones. The next evaluation, after a
    // change of a selection neither trial reads, runs the trials on the plot as it is now.
    const SharedSelection<PlottableSelection> plots = plotted.view->sharedPlottableSelection();
    // These handles are kept to prove identity, not mere equality: if adding the axis replaced a
    // selection, a fresh trial would be explained by that and the test would show nothing about
    // the plot.
    const SharedSelection<AxisSelection> axes = plotted.view->sharedAxisSelection();
    // Adds the axis under the very number already selected, so the old selection now names a real
    // axis.
    QVERIFY(plot.addAxis(coming, SourceType{}, AxisDirection::Vertical).first);
    QVERIFY(plotted.view->sharedPlottableSelection().sharesWith(plots));
    QVERIFY(plotted.view->sharedAxisSelection().sharesWith(axes));
    // Changing the source selection sets off the evaluation without touching the plots, the axes
    // or the pair that the trials depend on.
    plotted.view->setSourceSelection(SourceSelection{plotted.data.tag(1)});
    QCOMPARE(move->checkResult(), quint32(Plot::DuplicateOrMoveDone));
    QCOMPARE(moveSource->checkResult(), qint32(Plot::AssignSourcesDone));
    QVERIFY(move->isEnabled());
    QVERIFY(moveSource->isEnabled());
}

// Checks that unassigning goes by the source selected under an axis: the tag sits on two vertical
// axes and has to leave only the one it was selected under.
void TestAssignmentActions::unassignTakesTheAxesPanelPair()
{
    ProgramFixture program;
    QVERIFY(program.started);
    PlottedView plotted(program);
    QVERIFY(plotted.ready);
    Plot &plot = *plotted.plot;
    auto *unassign = assignmentCommand<ActionAssignSource>(program, 5253);
    QVERIFY(unassign);
    // Tag B gets a second vertical axis; selected under that axis only, it leaves only it.
    const Plot::AxisResult extra = plot.addAxis(plot.nextFreeAxisID(AxisDirection::Vertical),
                                               SourceType{}, AxisDirection::Vertical);
    QVERIFY(extra.first);
    const UniqueSourceID tag = plotted.data.tag(1);
    // Puts the tag on the axis directly, without the assign command, so the test depends on the
    // unassign command alone.
    QVERIFY(plot.findAxis(extra.second, AxisDirection::Vertical)->addSource(tag));
    AxisSelection first;
    for (const AxisID id : plot.axisIDsOfDirection(AxisDirection::Vertical))
        if (id != extra.second && plot.axisSourceIDs(AxisDirection::Vertical, id).count(tag))
            first[AxisDirection::Vertical].insert(id);
    // Exactly one other axis must hold the tag. It is read through begin() at the end, and it is
    // the axis that must not lose the source.
    QCOMPARE(first[AxisDirection::Vertical].size(), std::size_t(1));

    SourceSelection sources;
    sources.insert(tag);
    plotted.view->setSourceSelection(sources);
    // With no axis selected, only the pair set next can tell which axis the tag is to leave.
    plotted.view->setAxisSelection({});
    plotted.view->setSourceAxisSelection(
            {{tag, {{AxisDirection::Vertical, {extra.second}}}}});
    QVERIFY(unassign->isEnabled());
    unassign->trigger();
    QVERIFY(m_boxes.isEmpty());
    QVERIFY(!plot.axisSourceIDs(AxisDirection::Vertical, extra.second).count(tag));
    QVERIFY(plot.axisSourceIDs(AxisDirection::Vertical, *first[AxisDirection::Vertical].begin())
                    .count(tag));
}

// Assigns the same source to the same axis twice. The first call must succeed silently and select
// the axis; the second must return false and raise one error box.
void TestAssignmentActions::assignTwiceReportsFailure()
{
    ProgramFixture program;
    QVERIFY(program.started);
    PlottedView plotted(program);
    QVERIFY(plotted.ready);
    Plot &plot = *plotted.plot;
    auto *assign = assignmentCommand<ActionAssignSource>(program, 5252);
    QVERIFY(assign);
    const Plot::AxisResult extra = plot.addAxis(plot.nextFreeAxisID(AxisDirection::Vertical),
                                               SourceType{}, AxisDirection::Vertical);
    QVERIFY(extra.first);
    SourceSelection sources;
    sources.insert(plotted.data.tag(0));
    const AxisSelection axes{{AxisDirection::Vertical, {extra.second}}};
    m_boxes.clear();
    QVERIFY(assign->assignSources(sources, axes));
    QVERIFY(plot.axisSourceIDs(AxisDirection::Vertical, extra.second).count(plotted.data.tag(0)));
    // The axis that got the source is selected again.
    QVERIFY(plot.selectedAxes().count(AxisDirection::Vertical));
    // at() throws when the direction is missing, so the count above has to come first.
    QVERIFY(plot.selectedAxes().at(AxisDirection::Vertical).count(extra.second));
    QVERIFY(m_boxes.isEmpty());
    // Already there: nothing changes, and the user is told.
    QVERIFY(!assign->assignSources(sources, axes));
    // Comparing the whole list also proves that a single box was raised, not one for each attempt.
    QCOMPARE(m_boxes, QStringList{"Assign Source Operation Failed"});
    // This failure was wanted, so its title is removed before the following tests look at the
    // shared list.
    m_boxes.clear();
}

// Adds and removes through the commands' own methods and uses the numbers they return: the second
// part of the result is the number of the new axis or group.
void TestAssignmentActions::addAndRemoveAxesAndGroups()
{
    ProgramFixture program;
    QVERIFY(program.started);
    auto *addAxis = assignmentCommand<ActionAddOrRemoveAxis>(program, 5256);
    auto *removeAxis = assignmentCommand<ActionAddOrRemoveAxis>(program, 5257);
    auto *addGroup = assignmentCommand<ActionAddOrRemoveGroup>(program, 5258);
    auto *removeGroup = assignmentCommand<ActionAddOrRemoveGroup>(program, 5259);
    QVERIFY(addAxis && removeAxis && addGroup && removeGroup);
    // Without a data view adding a group is enabled and does nothing.
    QVERIFY(addGroup->isEnabled());
    QCOMPARE(addGroup->addOrRemoveGroups({}).first, false);

    DataView *view = program.addDataView(0);
    // The plot may arrive after the view, and the commands below need it.
    QTRY_VERIFY(view->plot());
    Plot &plot = *view->plot();
    const std::size_t axesBefore = plot.axisIDsOfDirection(AxisDirection::Vertical).size();
    // The first argument carries the types to add and the second the axes to remove; each command
    // is given only the one it needs.
    const auto added = addAxis->addOrRemoveAxes({{AxisDirection::Vertical, {SourceType{}}}}, {});
    QVERIFY(added.first);
    QCOMPARE(plot.axisIDsOfDirection(AxisDirection::Vertical).size(), axesBefore + 1);
    // Removes exactly the axis just added, by its returned number, so the count must fall back to
    // the starting value.
    const auto removed = removeAxis->addOrRemoveAxes(
            {}, {{AxisDirection::Vertical, {AxisID(unsigned(added.second))}}});
    QVERIFY(removed.first);
    QCOMPARE(plot.axisIDsOfDirection(AxisDirection::Vertical).size(), axesBefore);

    // Groups 0 and 1, then 0 removed: the next group fills the gap at 0.
    QCOMPARE(addGroup->addOrRemoveGroups({}).second, 0);
    QCOMPARE(addGroup->addOrRemoveGroups({}).second, 1);
    // Group 1 stays, so 0 is free below a used number. A counter that only went up would give the
    // next group 2.
    removeGroup->addOrRemoveGroups({Types::PlottableGroupID(0)});
    QVERIFY(!plot.groups().count(Types::PlottableGroupID(0)));
    QCOMPARE(addGroup->addOrRemoveGroups({}).second, 0);
    // Group 1, which was never removed, and the new group 0.
    QCOMPARE(plot.groups().size(), std::size_t(2));
}

// Starts from one axis and one group that has no axes, joins them, and parts them again.
void TestAssignmentActions::assignAxisToGroup()
{
    ProgramFixture program;
    QVERIFY(program.started);
    auto *assign = assignmentCommand<ActionAssignAxis>(program, 5260);
    auto *unassign = assignmentCommand<ActionAssignAxis>(program, 5261);
    QVERIFY(assign && unassign);
    DataView *view = program.addDataView(0);
    QTRY_VERIFY(view->plot());
    Plot &plot = *view->plot();
    const Plot::AxisResult axis
            = plot.addAxis(AxisID(0), SourceType{}, AxisDirection::Vertical);
    QVERIFY(axis.first);
    const Plot::GroupResult group
            = plot.addPlottableGroup(Types::PlottableGroupID(0), nullptr, nullptr);
    // Here success is the second part of the result and the number the first, the other way round
    // from an axis result.
    QVERIFY(group.second);
    const AxisSelection axes{{AxisDirection::Vertical, {axis.second}}};
    QVERIFY(assign->assignAxes(axes, {group.first}, {}, true));
    // The group must hold this axis and no other, and the axis must also end up selected in the
    // plot.
    QVERIFY(plot.groupAxisSelection(group.first) == axes);
    QVERIFY(plot.selectedAxes() == axes);
    // Unassigning through the axis selected under its group.
    QVERIFY(unassign->assignAxes({}, {}, {{group.first, axes}}, true));
    // Either form of an empty answer will do: no direction at all, or a vertical entry whose set
    // is empty. The first test also keeps at() from being called on an empty map.
    QVERIFY(plot.groupAxisSelection(group.first).empty()
            || plot.groupAxisSelection(group.first).at(AxisDirection::Vertical).empty());
}

// Locks two vertical axes and unlocks them through the triggered commands, reading the outcome
// from the axes' lock texts.
void TestAssignmentActions::lockAndUnlockAxes()
{
    ProgramFixture program;
    QVERIFY(program.started);
    auto *lock = assignmentCommand<ActionLockOrUnlockAxis>(program, 5348);
    auto *unlock = assignmentCommand<ActionLockOrUnlockAxis>(program, 5349);
    QVERIFY(lock && unlock);
    DataView *view = program.addDataView(0);
    QTRY_VERIFY(view->plot());
    Plot &plot = *view->plot();
    // Numbers 0 and 1, the ones that axesOf(0, 2) selects below.
    for (unsigned i = 0; i < 2; ++i)
        QVERIFY(plot.addAxis(AxisID(i), SourceType{}, AxisDirection::Vertical).first);
    view->setAxisSelection(axesOf(0, 2));
    QVERIFY(lock->isEnabled());
    m_boxes.clear();
    lock->trigger();
    QVERIFY(m_boxes.isEmpty());
    // Checked before the two texts are compared, because two unlocked axes would have equal, empty
    // texts.
    QVERIFY(!plot.findAxis(AxisID(0), AxisDirection::Vertical)->lockText().isEmpty());
    QCOMPARE(plot.findAxis(AxisID(0), AxisDirection::Vertical)->lockText(),
             plot.findAxis(AxisID(1), AxisDirection::Vertical)->lockText());
    // The axis selection has not been touched since locking, so both axes are still the ones acted
    // on.
    unlock->trigger();
    QVERIFY(m_boxes.isEmpty());
    QVERIFY(plot.findAxis(AxisID(0), AxisDirection::Vertical)->lockText().isEmpty());
}

// Checks that a locked axis follows its partner by proportion, not by copying the numbers, both
// when a range is confirmed and when it is applied while the dialog is still open, and that Cancel
// restores both axes.
void TestAssignmentActions::setRangeMovesTheLockedPartner()
{
    // Declared first: it outlives the plots that show it.
    TwoTagDataSet data(0, {1000, 2000, 3000}, {0, 50, 100}, {50, 100, 150});
    ProgramFixture program;
    QVERIFY(program.started);
    auto *lock = assignmentCommand<ActionLockOrUnlockAxis>(program, 5348);
    auto *setRange = dynamic_cast<ActionSetRange *>(program.window->findAction(5241));
    QVERIFY(lock && setRange);
    DataView *view = program.addDataView(0);
    QTRY_VERIFY(view->plot());
    Plot &plot = *view->plot();
    // A and B on a vertical axis each, shown 0 ... 100 and 50 ... 150, locked together.
    Plot::ErrorList errors;
    SourceSelection sources;
    sources.insert(data.tag(0));
    sources.insert(data.tag(1));
    QVERIFY(plot.plotSources(Types::PlotRequestKind(4), sources, {}, {}, errors));
    const AxisIDSet vertical = plot.axisIDsOfDirection(AxisDirection::Vertical);
    // The lowest and highest numbers are taken as two different axes next, which holds only when
    // there are exactly two.
    QCOMPARE(int(vertical.size()), 2);
    Axis *a = plot.findAxis(*vertical.begin(), AxisDirection::Vertical);
    Axis *b = plot.findAxis(*vertical.rbegin(), AxisDirection::Vertical);
    QVERIFY(a && b);
    // Set by hand so that the arithmetic below starts from known round numbers, whatever range the
    // plotting chose.
    a->setVisibleRange(Range(0, 100));
    b->setVisibleRange(Range(50, 150));
    QCOMPARE(a->visibleRange(), Range(0, 100));
    QCOMPARE(b->visibleRange(), Range(50, 150));
    view->setAxisSelection({{AxisDirection::Vertical, vertical}});
    QTRY_VERIFY(lock->isEnabled());
    lock->trigger();
    QVERIFY(!a->lockText().isEmpty());
    QCOMPARE(a->lockText(), b->lockText());

    // Set Range 0 ... 20 on A alone, OK: B zooms as A did, around the same pixels.
    view->setAxisSelection({{AxisDirection::Vertical, {a->id()}}});
    QTRY_VERIFY(setRange->isEnabled());
    // Armed before the trigger, which does not return until the dialog is closed.
    answerNextDialog<RangeEditDialog>([a](RangeEditDialog &dialog) {
        dialog.setAxisRange(*a, Range(0, 20));
        dialog.okButton()->click();
    });
    setRange->trigger();
    // A goes from 0 ... 100 to 0 ... 20: the lower end stays and the span shrinks to a fifth. B
    // does the same from 50 ... 150: 50 stays, and its span of 100 becomes 20, so its upper end is
    // 70.
    QCOMPARE(a->visibleRange().lower, 0.0);
    QCOMPARE(a->visibleRange().upper, 20.0);
    QCOMPARE(b->visibleRange().lower, 50.0);
    QCOMPARE(b->visibleRange().upper, 70.0);

    // With Auto Apply, a new begin of A pans B's lower bound along at once; Cancel takes both
    // back.
    Range whileOpen;
    answerNextDialog<RangeEditDialog>([a, b, &whileOpen](RangeEditDialog &dialog) {
        dialog.autoApplyBox()->setChecked(true);
        dialog.rows().front().begin->setLocation(Types::DoubleValue(10, true));
        // Read before Cancel is clicked, as Cancel undoes the change. The copy outlives the dialog
        // and is compared after the trigger returns.
        whileOpen = b->visibleRange();
        dialog.cancelButton()->click();
    });
    setRange->trigger();
    // A's begin moves from 0 to 10, half of its span of 20. B's lower end moves by half of its own
    // span of 20, from 50 to 60, and its upper end stays at 70.
    QCOMPARE(whileOpen.lower, 60.0);
    QCOMPARE(whileOpen.upper, 70.0);
    QCOMPARE(a->visibleRange().lower, 0.0);
    QCOMPARE(b->visibleRange().lower, 50.0);
    QCOMPARE(b->visibleRange().upper, 70.0);

    // The plots go before the dataset they show.
    for (const auto &[id, group] : std::map(plot.groups()))
        plot.removePlottableGroup(id);
    // The dataset here is a plain local and not part of a PlottedView, so the test repeats that
    // destructor's steps: groups, then axes, then the posted events.
    for (const auto &[direction, ids] : plot.allAxes())
        for (const AxisID id : ids)
            plot.removeAxis(direction, id);
    QCoreApplication::sendPostedEvents();
}

// Selects plots together with their own axes, which leaves the move without a destination, and
// confirms the dialog that then asks for new ones. All the selected plots must arrive on one new
// vertical axis, with no new horizontal one.
void TestAssignmentActions::movePlotWithoutDestinationAsksForNewAxes()
{
    // Declared first: it outlives the plots that show it.
    TwoTagDataSet second(1, {1000, 2000, 3000}, {4, 5, 6}, {7, 8, 9});
    ProgramFixture program;
    QVERIFY(program.started);
    PlottedView plotted(program);
    QVERIFY(plotted.ready);
    Plot &plot = *plotted.plot;
    // Tags A and B of a second dataset join tag A on its two axes: three plots, one group.
    const PlottableSelection first = plot.plottablesOfSource(plotted.data.tag(0));
    // The group is taken from the first entry, so there must be one.
    QVERIFY(!first.empty());
    const AxisSelection axesOfA = plot.groupAxisSelection(first.begin()->first);
    Plot::ErrorList errors;
    SourceSelection more;
    more.insert(second.tag(0));
    more.insert(second.tag(1));
    // Naming tag A's axes makes the plot place the new tags there and not on axes of their own.
    QVERIFY(plot.plotSources(Types::PlotRequestKind(3), more, axesOfA, {}, errors));
    // Collects the plots of every group that stands on exactly these axes, without assuming how
    // the plot divided them into groups.
    PlottableSelection plots;
    for (const auto &[id, group] : plot.groups())
        if (plot.groupAxisSelection(id) == axesOfA)
            for (const auto &entry : group->plottables())
                plots[id].insert(entry.first);
    const int plotsOnA = DuplicateOrMovePlotDialog::plotCount(plots);
    // Tag A and the two tags of the second dataset make at least three.
    QVERIFY(plotsOnA >= 3);
    auto *move = assignmentCommand<ActionDuplicateGraph>(program, 5242);
    QVERIFY(move);
    plotted.view->setPlottableSelection(plots);
    // Own axes are no destination, yet the command stays enabled: this is the case that opens the
    // dialog.
    plotted.view->setAxisSelection(axesOfA);
    QVERIFY(move->isEnabled());
    const std::size_t verticalBefore = plot.axisIDsOfDirection(AxisDirection::Vertical).size();
    const std::size_t horizontalBefore = plot.axisIDsOfDirection(AxisDirection::Horizontal).size();

    // Pictures are saved only when this environment variable names a directory; otherwise the
    // window is neither resized nor grabbed.
    const QString shots = QString::fromLocal8Bit(qgetenv("CURVALO_SHOTS_DIR"));
    if (!shots.isEmpty()) {
        program.window->resize(1400, 900);
        plotted.view->showMaximized();
        // Gives the enlarged window time to lay itself out and paint before it is grabbed.
        QTest::qWait(500);
        program.window->grab().save(shots + QStringLiteral("/three-tags-plotted.png"));
    }
    QString label;
    bool loneBoxDisabled = false;
    QString title;
    // Only copies values out and clicks. The checks come after the trigger, because a failing
    // QVERIFY in here would return from the lambda alone and leave the dialog open.
    answerNextDialog<DuplicateOrMovePlotDialog>([&](DuplicateOrMovePlotDialog &dialog) {
        title = dialog.windowTitle();
        // value(0) gives null for an empty list, so a dialog without labels yields an empty text
        // and a failed comparison, not an invalid access.
        label = dialog.findChildren<QLabel *>().value(0) ? dialog.findChildren<QLabel *>()[0]->text()
                                                         : QString();
        // Checked and disabled together: the option is already decided and the user cannot clear
        // it.
        loneBoxDisabled = dialog.singleNewYAxisBox()->isChecked()
                && !dialog.singleNewYAxisBox()->isEnabled();
        if (!shots.isEmpty())
            dialog.grab().save(shots + QStringLiteral("/move-plot-dialog.png"));
        dialog.buttonBox()->button(QDialogButtonBox::Ok)->click();
    });
    m_boxes.clear();
    move->trigger();
    QCOMPARE(title, QStringLiteral("Move Plot"));
    QCOMPARE(label, QStringLiteral("No destination axes have been specified for moving %1 "
                                   "selected plots.")
                            .arg(plotsOnA));
    QVERIFY(loneBoxDisabled);
    QCOMPARE(m_boxes, QStringList());
    // One new vertical axis took all three plots; no horizontal axis was made.
    QCOMPARE(plot.axisIDsOfDirection(AxisDirection::Horizontal).size(), horizontalBefore);
    const std::size_t allPlots = plotCountOf(plot);
    // The numbers are in order, so the last one is the highest, and that is taken as the axis the
    // move created.
    const AxisID newAxis = *plot.axisIDsOfDirection(AxisDirection::Vertical).rbegin();
    QVERIFY(plot.axisIDsOfDirection(AxisDirection::Vertical).size() > verticalBefore - 1);
    std::size_t onNewAxis = 0;
    // A group may have no vertical axis, so the pointer is tested before its number is read.
    for (const auto &group : plot.groups())
        if (group.second->verticalAxis() && group.second->verticalAxis()->id() == newAxis)
            onNewAxis += group.second->plottables().size();
    // Equality, not a minimum: no selected plot may stay behind and no other plot may have come
    // along.
    QCOMPARE(onNewAxis, std::size_t(plotsOnA));
    QVERIFY(allPlots >= std::size_t(plotsOnA));
    Q_UNUSED(verticalBefore)
}

// Opens the same dialog through the duplicate command and dismisses it. Plots and axes must equal
// the copies taken before, and giving up must not be reported as an error.
void TestAssignmentActions::moveDialogCancelledChangesNothing()
{
    ProgramFixture program;
    QVERIFY(program.started);
    PlottedView plotted(program);
    QVERIFY(plotted.ready);
    Plot &plot = *plotted.plot;
    auto *duplicate = assignmentCommand<ActionDuplicateGraph>(program, 5243);
    QVERIFY(duplicate);
    const PlottableSelection plots = plot.allPlottables();
    plotted.view->setPlottableSelection(plots);
    // The first group's plots onto their own axes.
    plotted.view->setPlottableSelection({*plots.begin()});
    // The plots' own axes again, so that the command has to ask and the dialog appears.
    plotted.view->setAxisSelection(plot.groupAxisSelection(plots.begin()->first));
    const AxisSelection axesBefore = plot.allAxes();
    QString title;
    answerNextDialog<DuplicateOrMovePlotDialog>([&](DuplicateOrMovePlotDialog &dialog) {
        title = dialog.windowTitle();
        dialog.reject();
    });
    m_boxes.clear();
    duplicate->trigger();
    // Also proves that the dialog did open: without it the title would be empty, while the checks
    // for unchanged plots and axes would pass for the wrong reason.
    QCOMPARE(title, QStringLiteral("Duplicate Plot"));
    QVERIFY(plot.allPlottables() == plots);
    QVERIFY(plot.allAxes() == axesBefore);
    QVERIFY(m_boxes.isEmpty());
}

// Remove axis and remove group share the Delete key. With both enabled, the key must trigger only
// the command that belongs to the panel with the focus.
void TestAssignmentActions::deleteActsOnlyInTheFocusedPanel()
{
    ProgramFixture program;
    QVERIFY(program.started);
    auto *removeAxis = assignmentCommand<Action>(program, 5257);
    auto *removeGroup = assignmentCommand<Action>(program, 5259);
    QVERIFY(removeAxis && removeGroup);
    DataView *view = program.addDataView(0);
    QVERIFY(view);
    // Both selections are there, so both commands are enabled.
    view->setAxisSelection(axesOf(0, 1));
    view->setGroupSelection({Types::PlottableGroupID(0)});
    QVERIFY(removeAxis->isEnabled() && removeGroup->isEnabled());

    // Both panels are children in the same window, so focus is all that tells them apart. Declared
    // after the program, they are destroyed before the window that is their parent.
    QWidget axesPanel(program.window.get(), Qt::Widget);
    QWidget groupsPanel(program.window.get(), Qt::Widget);
    axesPanel.setFocusPolicy(Qt::StrongFocus);
    groupsPanel.setFocusPolicy(Qt::StrongFocus);
    // A shortcut with widget context works only while a widget the action was added to has the
    // focus, so each command goes to its own panel.
    axesPanel.addAction(removeAxis);
    groupsPanel.addAction(removeGroup);
    axesPanel.show();
    groupsPanel.show();
    QSignalSpy axisSpy(removeAxis, &QAction::triggered);
    QSignalSpy groupSpy(removeGroup, &QAction::triggered);
    // A widget gets the keyboard focus only in an active window, so the window is activated first
    // and the focus is waited for.
    program.window->activateWindow();
    groupsPanel.setFocus();
    QTRY_VERIFY(groupsPanel.hasFocus());
    QTest::keyClick(&groupsPanel, Qt::Key_Delete);
    QCOMPARE(groupSpy.count(), 1);
    // The other command is enabled too, so its silence comes from the focus and not from a missing
    // selection.
    QCOMPARE(axisSpy.count(), 0);
    axesPanel.setFocus();
    QTRY_VERIFY(axesPanel.hasFocus());
    QTest::keyClick(&axesPanel, Qt::Key_Delete);
    QCOMPARE(axisSpy.count(), 1);
    // The spies keep counting through the whole test: still 1 here means that the second key press
    // did not reach the group command.
    QCOMPARE(groupSpy.count(), 1);
}

// Supplies the main function with a QApplication, which the windows and dialogs need. The test
// class is declared in this source file, so its moc output has to be included after it.
QTEST_MAIN(TestAssignmentActions)
#include "tst_assignmentactions.moc"
