// The program's command bases: following the current data view, its plot panel and its
// selections, and setting a plottable setting with or without asking for the value.

#include "actionfixture.h"

#include "../plot/requestfixture.h"

#include "base/app/widgets/actionenabledchecker.h"
#include "plot/actions/actiongraphinteraction.h"
#include "plot/actions/actionselecteddatainteraction.h"
#include "plot/actions/actionsetplottablesettingwithdialogint.h"
#include "plot/plot/operationerrors.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QTimer>

#include <optional>

using namespace Zv::Plot;
using Types::AxisDirection;
using Types::DataViewViewId;
using Types::PlottableGroupID;
using Types::PlottableID;
using Types::PlottableSettingId;

namespace {

// Keys for the maps in Selections that are split by axis direction.
constexpr AxisDirection H = AxisDirection::Horizontal;
constexpr AxisDirection V = AxisDirection::Vertical;

// A framework condition that can be made to fail.
class Switch : public Zv::Base::App::ActionEnabledChecker
{
public:
    // Plain read of the flag, so the answer to the framework follows set() at once, with nothing
    // cached in between.
    bool check() override { return on; }
    // Only the failing state has a text. While the switch is on the empty string adds nothing, and
    // the status tip expected in the tests is then the command's own.
    QString reason(bool enabled) override
    {
        return enabled ? QString() : QStringLiteral("Switched off");
    }
    // The flag is stored before the signal goes out, so a receiver that calls check() from a
    // directly connected slot reads the new value. The signal is sent even if the value did not
    // change.
    void set(bool value)
    {
        on = value;
        emit updateRequired();
    }
    bool on = true;
};

// One command of each base with the status text "Zoom the plot".
template<class Base>
class BaseCommand : public Base
{
public:
    // The tip is set once here, before any evaluation, and is the part in front of the brackets in
    // the expected texts. Base depends on the template argument, so the inherited setter is
    // reachable only through this->.
    BaseCommand(int id, Zv::Base::App::MainWindow *window)
        : Base(id, window, nullptr)
    {
        this->setStatusTip(QStringLiteral("Zoom the plot"));
    }
    // Splits the two cases: an enabled command answers with enabledReason, which is empty unless a
    // test fills it, while a disabled one leaves the wording to the base under test. That keeps
    // texts such as "Graph not visible" the base's own.
    QString determineEnableOrDisabledReason(bool enabled) override
    {
        if (enabled)
            return enabledReason;
        return Base::determineEnableOrDisabledReason(false);
    }
    // Counts the enabled-state evaluations; a concrete command's rule runs in each.
    bool checkEnabled() override
    {
        // Counted before delegating, so an evaluation that ends in "disabled" counts too. The
        // tests compare this number before and after a step and never against a fixed total,
        // because start-up and view changes evaluate the command as well.
        ++evaluations;
        return Base::checkEnabled();
    }

    QString enabledReason;
    int evaluations = 0;
};

using DataViewCommand = BaseCommand<ActionDataViewInteraction>;
using GraphCommand = BaseCommand<ActionGraphInteraction>;
using SelectionCommand = BaseCommand<ActionSelectedDataInteraction>;

// The commands finish their set-up after construction, so this runs the event loop until each one
// reports it. It gives false if the default wait time passes first, and true at once for an empty
// list. Callers wrap it in QVERIFY, which ends the test before a half-built command is used.
bool initialized(const std::initializer_list<Zv::Base::App::Action *> &actions)
{
    return QTest::qWaitFor([&] {
        for (const auto *action : actions)
            if (!action->isInitialized())
                return false;
        return true;
    });
}

// Answers the integer dialogs a command opens: records what they show and enters a value or
// cancels.
class IntegerDialogDriver : public QObject
{
public:
    // Create the driver before the command is triggered: the tests read its fields as soon as
    // trigger() returns, so the timer has to fire while the dialog is still open. With no answer
    // given the driver cancels.
    explicit IntegerDialogDriver(std::optional<int> answer)
        : m_answer(answer)
    {
        // Polling every 5 ms avoids having to know when the dialog opens. The driver is the
        // context object of the connection, so no tick can reach it once it is destroyed.
        connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
        m_timer.start(5);
    }

    // Stays 0 when no dialog came up, which tells a missing dialog from one that showed unexpected
    // values. The other fields keep the values of the last dialog answered.
    int shown = 0;
    QString title;
    QString label;
    int proposed = 0;
    int minimum = 0;
    int maximum = 0;

private:
    void poll()
    {
        // The cast gives null both when nothing modal is open and when the modal window is of
        // another kind, such as a message box. Such a tick does nothing and the next one looks
        // again.
        auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        ++shown;
        title = dialog->windowTitle();
        label = dialog->labelText();
        // The proposed value has to be read before the answer is entered below, since
        // setIntValue() overwrites it.
        proposed = dialog->intValue();
        minimum = dialog->intMinimum();
        maximum = dialog->intMaximum();
        // An empty optional means cancel, so every integer, 0 included, remains usable as an
        // answer. An answer should lie within the dialog's limits, because the input field
        // confines what it is given to them.
        if (m_answer) {
            dialog->setIntValue(*m_answer);
            dialog->accept();
        } else {
            dialog->reject();
        }
    }

    std::optional<int> m_answer;
    QTimer m_timer;
};

// Eleven selections, each telling one data view from another by the number n.
struct Selections
{
    // Builds one value for each selection type out of n. Numbers 1 and 2 differ in all of them: n
    // = 1 takes tag 1, the time axis type and statistic 2, while n = 2 takes tag 0, the tag-value
    // type and statistic 3.
    explicit Selections(quint32 n, TwoTagDataSet &data)
    {
        sources.insert(data.tag(n % 2));
        // The source here is tag 0 whatever n is, so two views differ only in the axis number
        // filed under it. The markers below work the same way, differing in group and marker
        // number.
        sourceAxes[data.tag(0)][V].insert(Types::AxisID(n));
        axesInGroups[PlottableGroupID(n)][H].insert(Types::AxisID(n));
        axes[V].insert(Types::AxisID(n));
        axisTypes[H].insert(n % 2 ? SourceType::time() : SourceType::tagValues());
        groups.insert(PlottableGroupID(n));
        plottables[PlottableGroupID(n)].insert(PlottableID(data.time(), data.tag(n % 2)));
        datasets.insert(int(n));
        markers.insert(UniqueMarkerID{
                UniquePlottableID(PlottableGroupID(n), PlottableID(data.time(), data.tag(0))),
                Types::MarkerID(n)});
        connectedMarkers.insert(Types::ConnectedMarkerID(n));
        // One more than n, so n = 2 gives statistic 3, the literal value that
        // selectionCopiesBelongToTheCurrentView() compares against.
        statistics.insert(int(n) + 1);
    }
    // Goes through the view's public setters one by one, as a user's selections would, instead of
    // replacing the state in one go. A new selection type needs a line here, in the constructor
    // and in sharesEverySelection(), or it goes untested.
    void applyTo(DataView &view) const
    {
        view.setSourceSelection(sources);
        view.setSourceAxisSelection(sourceAxes);
        view.setAxisInGroupSelection(axesInGroups);
        view.setAxisSelection(axes);
        view.setAxisTypeSelection(axisTypes);
        view.setGroupSelection(groups);
        view.setPlottableSelection(plottables);
        view.setDatasetSelection(datasets);
        view.setMarkerSelection(markers);
        view.setConnectedMarkerSelection(connectedMarkers);
        view.setStatisticSelection(statistics);
    }

    SourceSelection sources;
    SourceAxisSelection sourceAxes;
    AxisInGroupSelection axesInGroups;
    AxisSelection axes;
    AxisTypeSelection axisTypes;
    GroupSelection groups;
    PlottableSelection plottables;
    DatasetSelection datasets;
    MarkerSelection markers;
    ConnectedMarkerSelection connectedMarkers;
    StatisticSelection statistics;
};

// Whether every copy of the command is the view's own selection (shared, not copied).
bool sharesEverySelection(const ActionSelectedDataInteraction &command, const DataView &view)
{
    // Addresses are compared, not contents, so an equal but separate container counts as a
    // failure. This relies on the accessors of both classes returning references to what they
    // hold.
    return &command.sourceSelection() == &view.sourceSelection()
            && &command.sourceAxisSelection() == &view.sourceAxisSelection()
            && &command.axisInGroupSelection() == &view.axisInGroupSelection()
            && &command.axisSelection() == &view.axisSelection()
            && &command.axisTypeSelection() == &view.axisTypeSelection()
            && &command.groupSelection() == &view.groupSelection()
            && &command.plottableSelection() == &view.plottableSelection()
            && &command.datasetSelection() == &view.datasetSelection()
            && &command.markerSelection() == &view.markerSelection()
            && &command.connectedMarkerSelection() == &view.connectedMarkerSelection()
            && &command.statisticSelection() == &view.statisticSelection();
}

} // namespace

// Each test builds its own ProgramFixture, so no view, selection or command carries over to the
// next. The slots ending in _data supply the rows for the test of the same name.
class TestActionBases : public QObject
{
    Q_OBJECT

private slots:
    void enabledStateAndStatusTip_data();
    void enabledStateAndStatusTip();
    void followsOnlyTheCurrentDataView();
    void selectionCopiesBelongToTheCurrentView();
    void integerDialog_data();
    void integerDialog();
    void refusedSettingShowsOperationFailed();
    void metaObjects();
};

// Each row lists steps as words that the test carries out in order, followed by the state and tip
// expected at the end. Ten situations for three kinds of command make 30 rows.
void TestActionBases::enabledStateAndStatusTip_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("statusTip");

    // These show the format under test: the command's own tip, then the reason in brackets with
    // "Disabled: " in front of it.
    const QString none = QStringLiteral("Zoom the plot [Disabled: No data view selected]");
    const QString hidden = QStringLiteral("Zoom the plot [Disabled: Graph not visible]");
    const QString plain = QStringLiteral("Zoom the plot");
    for (const QString &kind :
         {QStringLiteral("data view"), QStringLiteral("graph"), QStringLiteral("selection")}) {
        // The graph command is the one kind that also needs the plot panel to be visible, so a
        // single flag is enough to vary the expectations.
        const bool graph = kind == QLatin1String("graph");
        const QByteArray name = kind.toUtf8() + ": ";
        QTest::newRow(QByteArray(name + "no data view").constData())
                << kind << QStringList() << false << none;
        // A data view opens with its plot panel shown.
        QTest::newRow(QByteArray(name + "fresh data view").constData())
                << kind << QStringList{"view"} << true << plain;
        QTest::newRow(QByteArray(name + "plot panel shown").constData())
                << kind << QStringList{"view", "show"} << true << plain;
        // The same steps split the kinds: the graph command ends disabled with "Graph not
        // visible", while the other two stay enabled with the plain tip, since hiding a panel does
        // not take their data view away.
        QTest::newRow(QByteArray(name + "plot panel shown, then hidden").constData())
                << kind << QStringList{"view", "show", "hide"} << !graph
                << (graph ? hidden : plain);
        QTest::newRow(QByteArray(name + "plot panel hidden, then shown").constData())
                << kind << QStringList{"view", "hide", "show"} << true << plain;
        // Guards against reacting to whichever panel was reported last: hiding the axes panel must
        // leave even the graph command enabled.
        QTest::newRow(QByteArray(name + "another panel hidden").constData())
                << kind << QStringList{"view", "show", "hide axes"} << true << plain;
        // With the view gone the graph command must name the missing view and not the invisible
        // graph, so the data view condition ranks before the panel condition.
        QTest::newRow(QByteArray(name + "data view closed").constData())
                << kind << QStringList{"view", "show", "close"} << false << none;
        QTest::newRow(QByteArray(name + "framework check fails first").constData())
                << kind << QStringList{"view", "show", "switch off"} << false
                << "Zoom the plot [Disabled: Switched off]";
        // Two conditions fail here, the switch and the missing data view. The tip has to name the
        // switch, which fixes the order in which reasons are picked.
        QTest::newRow(QByteArray(name + "framework check fails without a view").constData())
                << kind << QStringList{"switch off"} << false
                << "Zoom the plot [Disabled: Switched off]";
        // A reason given while enabled also goes into the brackets, but without the "Disabled: "
        // prefix.
        QTest::newRow(QByteArray(name + "enabled with a reason").constData())
                << kind << QStringList{"view", "show", "reason"} << true
                << "Zoom the plot [Two axes selected]";
    }
}

void TestActionBases::enabledStateAndStatusTip()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, steps);
    QFETCH(bool, enabled);
    QFETCH(QString, statusTip);

    ProgramFixture program;
    QVERIFY(program.started);
    std::unique_ptr<Zv::Base::App::Action> command;
    if (kind == QLatin1String("data view"))
        command = std::make_unique<DataViewCommand>(9001, program.window.get());
    else if (kind == QLatin1String("graph"))
        command = std::make_unique<GraphCommand>(9001, program.window.get());
    else
        command = std::make_unique<SelectionCommand>(9001, program.window.get());
    // The field belongs to the separate instantiations of BaseCommand and not to a shared base, so
    // the command is tried as each of the three types. The casts that do not match give null and
    // are skipped.
    auto withReason = [&](const QString &reason) {
        if (auto *c = dynamic_cast<DataViewCommand *>(command.get()))
            c->enabledReason = reason;
        if (auto *c = dynamic_cast<GraphCommand *>(command.get()))
            c->enabledReason = reason;
        if (auto *c = dynamic_cast<SelectionCommand *>(command.get()))
            c->enabledReason = reason;
    };
    // Steps taken before the deferred set-up has finished would test a command that is not yet in
    // its working state.
    QVERIFY(initialized({command.get()}));
    // The test keeps its own shared pointer to the checker, because the "switch off" step has to
    // flip it after the command has received it.
    auto framework = std::make_shared<Switch>();
    command->addEnabledChecker(framework);

    // Null until a "view" step has run. The panel and close steps dereference it without a check,
    // so a row that uses them must put "view" first, as all present rows do.
    DataView *view = nullptr;
    for (const QString &step : steps) {
        if (step == QLatin1String("view")) {
            view = program.addDataView(1);
        } else if (step == QLatin1String("show")) {
            view->setViewVisible(DataViewViewId::View, true);
        } else if (step == QLatin1String("hide")) {
            view->setViewVisible(DataViewViewId::View, false);
        } else if (step == QLatin1String("hide axes")) {
            view->setViewVisible(DataViewViewId::Axes, false);
        } else if (step == QLatin1String("close")) {
            // The view is not gone from the window the moment close() returns, so the step waits
            // until there is no current view. Comparing earlier could still find the old state.
            view->close();
            QTRY_VERIFY(!program.window->currentDataView());
        } else if (step == QLatin1String("switch off")) {
            framework->set(false);
        } else if (step == QLatin1String("reason")) {
            // Changing the text sends no signal, unlike Switch::set(). The update slot is
            // therefore called by hand so that the status tip is built again with the new reason.
            withReason(QStringLiteral("Two axes selected"));
            command->handleEnabledCheckerUpdateRequired();
        }
    }
    QCOMPARE(command->isEnabled(), enabled);
    QCOMPARE(command->statusTip(), statusTip);
}

// Uses the graph command because its state depends on the plot panel, which makes it visible whose
// panels it listens to. The two views are given opposite panel states, so following the wrong one
// would flip the result.
void TestActionBases::followsOnlyTheCurrentDataView()
{
    ProgramFixture program;
    QVERIFY(program.started);
    GraphCommand command(9002, program.window.get());
    QVERIFY(initialized({&command}));
    DataView *first = program.addDataView(1);
    DataView *second = program.addDataView(2);
    second->setViewVisible(DataViewViewId::View, false);
    first->setViewVisible(DataViewViewId::View, true);
    // The view added last is the current one. Its panel is hidden while the first view's is shown,
    // so "disabled" proves that the command looks at the second.
    QCOMPARE(command.dataView(), second);
    QVERIFY(!command.isEnabled());

    // The panels of a view that is not current do not reach the command.
    const int evaluations = command.evaluations;
    first->setViewVisible(DataViewViewId::View, false);
    first->setViewVisible(DataViewViewId::View, true);
    // The first view's panel was hidden and shown again, so the end state alone would look
    // unchanged. The count shows that neither of the two steps was even evaluated.
    QCOMPARE(command.evaluations, evaluations);

    // The switch alone must turn the command on, since the first view's panel was already visible
    // and nothing about it changes here.
    QVERIFY(program.makeCurrent(first));
    QCOMPARE(command.dataView(), first);
    QVERIFY(command.isEnabled());
    second->setViewVisible(DataViewViewId::View, true);
    // A panel report of the other view (real focus would make that view current).
    second->onViewFocusChanged(true, DataViewViewId::Tags);
    QCOMPARE(command.dataView(), first);
    QCOMPARE(command.statusTip(), QStringLiteral("Zoom the plot"));
    // Shows that the command still listens to the first view after the switch away and back, and
    // that the reports from the second did not disturb this.
    first->setViewVisible(DataViewViewId::View, false);
    QVERIFY(!command.isEnabled());
}

// Checks sharing by address and contents by value. Address equality alone would also hold if the
// view had lost its selection, and value equality alone would also hold for a stale copy with the
// same contents.
void TestActionBases::selectionCopiesBelongToTheCurrentView()
{
    ProgramFixture program;
    QVERIFY(program.started);
    TwoTagDataSet data(1, {1000, 2000}, {1, 2}, {3, 4});
    SelectionCommand command(9003, program.window.get());
    QVERIFY(initialized({&command}));
    DataView *first = program.addDataView(1);
    Selections(1, data).applyTo(*first);
    // The selections were set after the view became current, so this covers changes arriving one
    // by one. The later checks cover the other path, where a switch of views brings all of them
    // together.
    QVERIFY(sharesEverySelection(command, *first));
    DataView *second = program.addDataView(2);
    Selections(2, data).applyTo(*second);

    // Right after each switch every copy, the plottable selection included, is the new view's.
    QVERIFY(program.makeCurrent(first));
    // Checked with no waiting in between, so a copy that was only brought up to date by a later
    // event would fail here.
    QVERIFY(sharesEverySelection(command, *first));
    QVERIFY(command.plottableSelection() == Selections(1, data).plottables);
    QVERIFY(program.makeCurrent(second));
    QVERIFY(sharesEverySelection(command, *second));
    QVERIFY(command.plottableSelection() == Selections(2, data).plottables);
    // A literal cross-check that does not go through Selections on the expected side: 2 + 1 = 3.
    QCOMPARE(command.statisticSelection(), (StatisticSelection{3}));

    // A change in the view that is not current leaves the copies alone; one in the current
    // view reaches them and re-evaluates the command.
    first->setPlottableSelection({});
    QVERIFY(command.plottableSelection() == Selections(2, data).plottables);
    const int evaluations = command.evaluations;
    // One setter call must cause exactly one evaluation. Listening twice to the same view, for
    // example after switching back to it, would show up here as two.
    second->setMarkerSelection({});
    QVERIFY(command.markerSelection().empty());
    QCOMPARE(command.evaluations, evaluations + 1);

    // Without a data view the copies keep what they held. The view that is not current closes
    // first: closing the current one would make the other current.
    first->close();
    second->close();
    // Closing finishes through the event loop, so the command is examined only after the window
    // has dropped its last view.
    QTRY_VERIFY(!program.window->currentDataView());
    QVERIFY(!command.dataView());
    QVERIFY(command.plottableSelection() == Selections(2, data).plottables);
}

// The second column says whether the dialog starts from the plottable's own setting. That is
// expected for a single selected plottable only, as none or several offer no single value to start
// from.
void TestActionBases::integerDialog_data()
{
    QTest::addColumn<QList<quint32>>("selectedTags");
    QTest::addColumn<bool>("proposesOwnValue");

    QTest::newRow("none selected") << QList<quint32>{} << false;
    QTest::newRow("exactly one selected") << QList<quint32>{1} << true;
    QTest::newRow("two selected") << QList<quint32>{0, 1} << false;
}

// Triggers the command twice: once cancelled, to look at what the dialog offers, and once
// answered, to see the value arrive in the plot. The numbers 42, 100 and 77 are all different, so
// each result shows where it came from.
void TestActionBases::integerDialog()
{
    QFETCH(QList<quint32>, selectedTags);
    QFETCH(bool, proposesOwnValue);

    ProgramFixture program;
    QVERIFY(program.started);
    TwoTagDataSet data(1, {1000, 2000, 3000}, {1, 2, 3}, {1, 2, 3});
    RequestPlotFixture plot;
    Plot::ErrorList errors;
    QVERIFY(plot.plot->plotSources(Types::PlotRequestKind::PlotOnMatchingAxes,
                                   {data.tag(0), data.tag(1)}, {}, {}, errors));
    ActionSetPlottableSettingWithDialogInt command(9004, PlottableSettingId::FillAlpha,
                                                   QStringLiteral("Enter Transparency (alpha) "
                                                                  "Value"),
                                                   program.window.get());
    // The limits appear in the prompt as "[0,255]:", and the default is what the dialog proposes
    // when no single plottable supplies a value.
    command.defaultValue = 100;
    command.minimum = 0;
    command.maximum = 255;
    QVERIFY(initialized({&command}));
    DataView *view = program.addDataView(1);
    view->setPlot(plot.plot.get());

    // The plottable of tag 1 gets its own value first, so it differs from the default.
    const auto plottableOf = [&](quint32 tag) {
        // Finds the plottable by the tag on its vertical side, searching all groups, because the
        // identifiers were handed out by the plot and are not known beforehand. The first match is
        // taken, and both tags were plotted above.
        for (const auto &[groupId, group] : plot.plot->groups())
            for (const auto &entry : group->plottables())
                if (entry.first.vertical == data.tag(tag))
                    return std::pair(groupId, entry.first);
        // Reached only if the tag was not plotted. The lambda must still return the same pair
        // type, so it gives default identifiers.
        return std::pair(PlottableGroupID(), PlottableID());
    };
    PlottableSelection one;
    one[plottableOf(1).first].insert(plottableOf(1).second);
    // Tag 1 is the one chosen in the row with a single selection, which therefore expects 42. In
    // the row with both tags, one of them also has 42, yet 100 is expected.
    QVERIFY(plot.plot->setPlottablesSetting(one, PlottableSettingId::FillAlpha, QVariant(42)));
    PlottableSelection selection;
    // Indexing creates the group's entry on first use, so plottables in the same group end up
    // together in one set. With no tags the map stays empty, which the early return below relies
    // on.
    for (const quint32 tag : selectedTags)
        selection[plottableOf(tag).first].insert(plottableOf(tag).second);
    view->setPlottableSelection(selection);

    {
        // The inner block ends this driver's life before the second trigger. Were it still
        // polling, it could cancel the dialog that is meant to be answered.
        IntegerDialogDriver cancel{std::nullopt};
        command.trigger();
        QCOMPARE(cancel.shown, 1);
        QCOMPARE(cancel.title, QStringLiteral("Enter Value"));
        QCOMPARE(cancel.label, QStringLiteral("Enter Transparency (alpha) Value [0,255]:"));
        QCOMPARE(cancel.proposed, proposesOwnValue ? 42 : 100);
        QCOMPARE(cancel.minimum, 0);
        QCOMPARE(cancel.maximum, 255);
    }
    // With nothing selected there is no plottable whose setting could be compared, so only the
    // dialog's contents are checked in that row.
    if (selection.empty())
        return;
    IntegerDialogDriver enter{77};
    int boxes = 0;
    // Takes the place of the real message boxes, so a failure is counted instead of opening a
    // modal window that the integer driver would not close.
    setOperationErrorsPresenter([&boxes](QMessageBox &) { ++boxes; });
    command.trigger();
    // Reset before the comparisons: the presenter refers to the local counter, and a failing
    // QCOMPARE leaves the function at once.
    setOperationErrorsPresenter({});
    QCOMPARE(boxes, 0);
    QCOMPARE(command.value(), QVariant(77));
    // Every selected plottable has to take the value, including the one of tag 1 that held 42
    // before.
    for (const quint32 tag : selectedTags)
        QCOMPARE(plot.plot->plottableSetting(plottableOf(tag).first, plottableOf(tag).second,
                                             PlottableSettingId::FillAlpha),
                 QVariant(77));
}

// Provokes the failure in two ways, by entering the value the plottable already has and by taking
// the plot away. Both must end in the same message instead of passing silently.
void TestActionBases::refusedSettingShowsOperationFailed()
{
    ProgramFixture program;
    QVERIFY(program.started);
    TwoTagDataSet data(1, {1000, 2000, 3000}, {1, 2, 3}, {5, 6, 7});
    RequestPlotFixture plot;
    Plot::ErrorList errors;
    QVERIFY(plot.plot->plotSources(Types::PlotRequestKind::PlotOnMatchingAxes, {data.tag(0)}, {},
                                   {}, errors));
    ActionSetPlottableSettingWithDialogInt command(9005, PlottableSettingId::LineWidth,
                                                   QStringLiteral("Enter Line Width"),
                                                   program.window.get());
    command.minimum = 1;
    command.maximum = 20;
    QVERIFY(initialized({&command}));
    DataView *view = program.addDataView(1);
    view->setPlot(plot.plot.get());
    const auto &[groupId, group] = *plot.plot->groups().begin();
    const PlottableID plottable = group->plottables().begin()->first;
    view->setPlottableSelection({{groupId, {plottable}}});
    // Read from the plot and not assumed, so the first attempt really enters the present width
    // whatever the plot's default is.
    const int current
            = plot.plot->plottableSetting(groupId, plottable, PlottableSettingId::LineWidth)
                      .toInt();

    QStringList boxes;
    // Joins title, text and informative text with a bar, so that one string comparison covers the
    // whole box. Nothing is shown on screen, so no one has to close it.
    setOperationErrorsPresenter([&boxes](QMessageBox &box) {
        boxes << box.windowTitle() + QLatin1Char('|') + box.text() + QLatin1Char('|')
                        + box.informativeText();
    });
    IntegerDialogDriver same{current};
    command.trigger();
    // Without a plot in the view the setting cannot be applied either.
    view->setPlot(nullptr);
    IntegerDialogDriver other{current + 1};
    command.trigger();
    setOperationErrorsPresenter({});
    const QString failed = QStringLiteral(
            "Operation Failed|An error occured during the operation.|Unknown error");
    // The list fixes the number of boxes as well as their text: one for each trigger, no more.
    QCOMPARE(boxes, (QStringList{failed, failed}));
}

// Pins down how the command classes look to Qt's type system. A class without Q_OBJECT reports the
// name of its nearest ancestor that has it, so adding the macro to one of these bases changes the
// result below.
void TestActionBases::metaObjects()
{
    ProgramFixture program;
    QVERIFY(program.started);
    GraphCommand graph(9006, program.window.get());
    SelectionCommand selection(9007, program.window.get());
    ActionSetPlottableSettingWithDialogInt setting(9008, PlottableSettingId::FillAlpha,
                                                   QStringLiteral("Alpha"), program.window.get());
    // The bases below the data-view command have no meta-object of their own.
    for (QObject *command : std::initializer_list<QObject *>{&graph, &selection, &setting}) {
        QCOMPARE(command->metaObject()->className(), "Zv::Plot::ActionDataViewInteraction");
        // The casts go through the meta-object chain and must still reach the framework's classes
        // from a command whose own class is not part of that chain.
        QVERIFY(qobject_cast<ActionMainWindow *>(command));
        QVERIFY(qobject_cast<Zv::Base::App::MenuItem *>(command));
        QVERIFY(command->inherits("Zv::Base::App::Action"));
    }
    QCOMPARE(setting.parent(), program.window.get());
    QCOMPARE(static_cast<ActionMainWindow &>(graph).mainWindow(), program.window.get());
}

// Supplies main() with a QApplication, which widgets and dialogs need. The moc file is included
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestActionBases)
#include "tst_actionbases.moc"
