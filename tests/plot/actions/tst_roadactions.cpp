// The two commands a data-file load triggers: "New &Data View", which picks the data view's
// identifier, and the plot commands with their enabling rules and the plot request itself.

#include "actionfixture.h"

#include "../plot/requestfixture.h"

#include "plot/actions/actionnewdataview.h"
#include "plot/actions/actionplot.h"
#include "plot/plot/operationerrors.h"

#include <QMessageBox>

using namespace Zv::Plot;
using Types::AxisDirection;
using Types::AxisID;

// Checks the command that opens a data view under a free identifier, and the plot commands,
// against a running main window. Rows of data feed two tests, one for the choice of identifier and
// one for the enabling rule; the others walk through one scenario each. A test that needs the
// program starts its own and looks commands up by number. Selections set on the data view decide
// whether a plot command is enabled, while the plot request itself takes its sources from the
// caller.
Q_DECLARE_METATYPE(QVariant)

namespace {

bool initializedAll(const std::initializer_list<Zv::Base::App::Action *> &actions)
{
    // Waiting runs the event loop, so set-up left for later turns can go on. False means that a
    // command was not ready in time.
    return QTest::qWaitFor([&] {
        for (const auto *action : actions) {
            if (!action->isInitialized())
                return false;
        }
        return true;
    });
}

// The window's own command of that identifier, as its menus made it.
template<typename Command>
Command *registeredRoadCommand(const ProgramFixture &program, int id)
{
    // Null when there is no such command or it has another type, so callers check the result
    // first.
    return dynamic_cast<Command *>(program.window->findAction(id));
}

} // namespace

class TestRoadActions : public QObject
{
    Q_OBJECT

private slots:
    void newDataViewIdentifier_data();
    void newDataViewIdentifier();
    void newDataViewOpensAView();
    void plotEnablingRule_data();
    void plotEnablingRule();
    void plotKeySequences();
    void plotSelectionPlotsOrReportsFailure();
};

// A request counts only as a list of exactly two values, a whole number from 0 up and a text. If
// that number is free it is taken; in every other row the answer is 2, the smallest number missing
// from 0, 1 and 3.
void TestRoadActions::newDataViewIdentifier_data()
{
    QTest::addColumn<QVariant>("argument");
    QTest::addColumn<unsigned>("expected");
    // Data views 0, 1 and 3 are open.
    QTest::newRow("no argument: smallest free") << QVariant() << 2u;
    QTest::newRow("requested and taken") << QVariant(QVariantList{1, "View"}) << 2u;
    QTest::newRow("requested and free") << QVariant(QVariantList{5, "View"}) << 5u;
    QTest::newRow("requested as text") << QVariant(QVariantList{"4", "View"}) << 4u;
    QTest::newRow("negative counts as none") << QVariant(QVariantList{-1, "View"}) << 2u;
    // 4 is free, so an answer of 4 would mean that the fraction had been cut off instead of
    // refused.
    QTest::newRow("fraction counts as none") << QVariant(QVariantList{4.5, "View"}) << 2u;
    QTest::newRow("no number counts as none") << QVariant(QVariantList{"x", "View"}) << 2u;
    QTest::newRow("one value is no request") << QVariant(QVariantList{5}) << 2u;
    QTest::newRow("three values are no request") << QVariant(QVariantList{5, "View", 1}) << 2u;
    QTest::newRow("a list is no text")
            << QVariant(QVariantList{5, QVariant(QVariantList{1})}) << 2u;
    // One more than 4294967295, the largest 32-bit unsigned value: a whole number, but no
    // identifier, so the smallest free one is chosen.
    QTest::newRow("beyond the identifier range")
            << QVariant(QVariantList{"4294967296", "View"}) << 2u;
}

void TestRoadActions::newDataViewIdentifier()
{
    QFETCH(QVariant, argument);
    QFETCH(unsigned, expected);
    // The choice rests on the keys alone, so the views can be null and no program has to be
    // started.
    const std::map<Types::DataViewID, DataView *> open{{0, nullptr}, {1, nullptr}, {3, nullptr}};
    QCOMPARE(ActionNewDataView::chooseId(open, argument), Types::DataViewID(expected));
}

// Follows the identifiers through four openings. With view 0 present, a request for the taken 0
// gives 1, a trigger without a request gives 2, no request gives 3, and a request for 3, taken a
// moment before, gives 4.
void TestRoadActions::newDataViewOpensAView()
{
    ProgramFixture program;
    QVERIFY(program.started);
    auto *action = registeredRoadCommand<ActionNewDataView>(program, 5200);
    QVERIFY(action);
    QVERIFY(initializedAll({action}));
    QCOMPARE(action->id(), 5200);
    QCOMPARE(action->QAction::text(), QStringLiteral("New &Data View"));
    QCOMPARE(action->statusTip(), QStringLiteral("Opens a new data view"));
    QCOMPARE(action->shortcut(), QKeySequence(QStringLiteral("Ctrl+V")));
    QVERIFY(!action->QAction::icon().isNull());
    QCOMPARE(action->parent(), program.window.get());
    QVERIFY(action->isEnabled());

    program.addDataView(0);
    auto *second = qobject_cast<DataView *>(action->openSubWindow(QVariant(QVariantList{0, "x"})));
    QVERIFY(second);
    QCOMPARE(second->id(), Types::DataViewID(1));
    QCOMPARE(second->parentWidget() != nullptr, true);
    // Asks for the key 1, not for a number of views. The view may enter the registry after
    // openSubWindow has returned.
    QTRY_COMPARE(program.window->dataViewRegistry().count(1), std::size_t(1));
    action->trigger();
    QTRY_COMPARE(program.window->dataViewRegistry().count(2), std::size_t(1));
    QCOMPARE(program.window->dataViews().size(), 3);

    // Two views opened before either has finished its set-up (a key held down, a project
    // applied) still take different identifiers: each keeps its own element in the project.
    auto *fourth = qobject_cast<DataView *>(action->openSubWindow(QVariant()));
    auto *fifth = qobject_cast<DataView *>(action->openSubWindow(QVariant(QVariantList{3, "x"})));
    QVERIFY(fourth && fifth);
    QCOMPARE(fourth->id(), Types::DataViewID(3));
    QCOMPARE(fifth->id(), Types::DataViewID(4));
    QTRY_COMPARE(program.window->dataViewRegistry().size(), std::size_t(5));
}

// Each row gives a kind of command, what is selected and the expected reason. xAxes and yAxes
// stand for one horizontal and one vertical axis.
void TestRoadActions::plotEnablingRule_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("view");
    QTest::addColumn<int>("sources");
    QTest::addColumn<bool>("xAxes");
    QTest::addColumn<bool>("yAxes");
    QTest::addColumn<bool>("plots");
    QTest::addColumn<QString>("reason"); // empty: enabled

    const QString noSources = QStringLiteral("No data sources selected");
    const QString axes = QStringLiteral("Incorrect axis selection");
    const QString two = QStringLiteral("Exactly 2 data sources must be selected");
    // The test applies selections only to an existing view, so the one source has no effect here
    // and the missing view is the reason.
    QTest::newRow("matching, no data view")
            << 0 << false << 1 << false << false << false << "No data view selected";
    QTest::newRow("matching, nothing selected") << 0 << true << 0 << false << false << false
                                                << noSources;
    QTest::newRow("matching, a source") << 0 << true << 1 << false << false << false << "";
    QTest::newRow("new axes, a source") << 7 << true << 1 << false << false << false << "";
    // The axis selected is horizontal, but this kind wants a vertical one, so two sources are not
    // enough.
    QTest::newRow("selected Y, no axis") << 1 << true << 2 << true << false << false << axes;
    QTest::newRow("selected Y") << 1 << true << 2 << false << true << false << "";
    QTest::newRow("selected X, only Y") << 2 << true << 1 << false << true << false << axes;
    QTest::newRow("selected X and Y, only X") << 3 << true << 1 << true << false << false << axes;
    QTest::newRow("selected X and Y") << 3 << true << 1 << true << true << false << "";
    QTest::newRow("selected X and Y, no source")
            << 3 << true << 0 << true << true << false << noSources;
    // With nothing selected this scatter kind gives the general reason; the demand for exactly two
    // appears with one or three sources.
    QTest::newRow("scatter, none") << 10 << true << 0 << false << false << false << noSources;
    QTest::newRow("scatter, one") << 10 << true << 1 << false << false << false << two;
    QTest::newRow("scatter, two") << 10 << true << 2 << false << false << false << "";
    QTest::newRow("scatter, three") << 10 << true << 3 << false << false << false << two;
    QTest::newRow("scatter on selected, two without axes")
            << 11 << true << 2 << true << false << false << axes;
    QTest::newRow("scatter on selected, three with axes")
            << 11 << true << 3 << true << true << false << two;
    QTest::newRow("scatter on selected") << 11 << true << 2 << true << true << false << "";
    QTest::newRow("empty plot needs nothing") << 15 << true << 0 << false << false << false << "";
    QTest::newRow("empty plot needs a view")
            << 12 << false << 0 << false << false << false << "No data view selected";
    // Sources and axes do not help this kind: it works on selected plots, as kind 24 does in the
    // next row with nothing else selected.
    QTest::newRow("remove, no plot") << 16 << true << 3 << true << true << false
                                     << "No plots selected";
    QTest::newRow("highlight, a plot") << 24 << true << 0 << false << false << true << "";
}

void TestRoadActions::plotEnablingRule()
{
    QFETCH(int, kind);
    QFETCH(bool, view);
    QFETCH(int, sources);
    QFETCH(bool, xAxes);
    QFETCH(bool, yAxes);
    QFETCH(bool, plots);
    QFETCH(QString, reason);
    ProgramFixture program;
    QVERIFY(program.started);
    auto *action = registeredRoadCommand<ActionPlot>(program, ActionPlot::idOfKind(kind));
    QVERIFY(action);
    QCOMPARE(action->kind, kind);
    QVERIFY(initializedAll({action}));
    if (view) {
        DataView *dataView = program.addDataView(0);
        QVERIFY(dataView);
        // Only counted: the selection's sources are never looked at here.
        SourceSelection selection;
        // The running number keeps the identifiers apart, so that three insertions make three
        // sources and not one repeated.
        for (int i = 0; i < sources; ++i)
            selection.insert(UniqueSourceID(nullptr, quint32(i)));
        dataView->setSourceSelection(selection);
        AxisSelection axisSelection;
        if (xAxes)
            axisSelection[AxisDirection::Horizontal].insert(AxisID(0));
        if (yAxes)
            axisSelection[AxisDirection::Vertical].insert(AxisID(0));
        dataView->setAxisSelection(axisSelection);
        if (plots)
            dataView->setPlottableSelection({{Types::PlottableGroupID(0), {Types::PlottableID()}}});
    }
    // Read without a wait: the command must have followed the last change of selection by now.
    QCOMPARE(action->isEnabled(), reason.isEmpty());
    if (reason.isEmpty())
        QCOMPARE(action->statusTip(), action->description());
    else
        QCOMPARE(action->statusTip(),
                 QStringLiteral("%1 [Disabled: %2]").arg(action->description(), reason));
}

void TestRoadActions::plotKeySequences()
{
    ProgramFixture program;
    QVERIFY(program.started);
    const std::pair<int, const char *> expected[]
            = {{0, ""}, {16, "Del"}, {19, "Ctrl+T"}, {21, "Ctrl+H"}, {24, ""}};
    for (const auto &[kind, sequence] : expected) {
        const auto *action = registeredRoadCommand<ActionPlot>(program, ActionPlot::idOfKind(kind));
        QVERIFY(action);
        QCOMPARE(action->defaultShortcut(), QKeySequence(QString::fromLatin1(sequence)));
    }
    // The highlight toggle shares the unhighlight command's status text.
    const auto *unhighlight = registeredRoadCommand<ActionPlot>(program, ActionPlot::idOfKind(20));
    const auto *toggle = registeredRoadCommand<ActionPlot>(program, ActionPlot::idOfKind(21));
    QVERIFY(unhighlight && toggle);
    QCOMPARE(toggle->description(), unhighlight->description());
    // Kinds and command numbers do not run in step: 0 and 10 have the neighbours 5312 and 5313.
    // Tests therefore go through idOfKind and add no offset. Kind 25 gives 0.
    QCOMPARE(ActionPlot::idOfKind(0), 5312);
    QCOMPARE(ActionPlot::idOfKind(10), 5313);
    QCOMPARE(ActionPlot::idOfKind(25), 0);
}

void TestRoadActions::plotSelectionPlotsOrReportsFailure()
{
    ProgramFixture program;
    QVERIFY(program.started);
    TwoTagDataSet data(0, {1000, 2000, 3000}, {1, 2, 3}, {5, 6, 7});
    RequestPlotFixture plot;
    auto *action = registeredRoadCommand<ActionPlot>(program, ActionPlot::idOfKind(0));
    QVERIFY(action);
    QVERIFY(initializedAll({action}));
    QStringList boxes;
    // Notes the title of each error box in the local list; the presenter is taken away again at
    // the end because it refers to that list.
    setOperationErrorsPresenter([&boxes](QMessageBox &box) { boxes << box.windowTitle(); });

    // Without a data view nothing can be plotted.
    QVERIFY(!action->plotSelection({data.tag(0)}));
    QCOMPARE(boxes, QStringList{"Plot Operation Failed"});

    DataView *view = program.addDataView(0);
    view->setPlot(plot.plot.get());
    // The sources come from the argument, not from the view's selection, which is still empty;
    // that is why the command is disabled further down although this request succeeds.
    QVERIFY(action->plotSelection({data.tag(0), data.tag(1)}));
    QCOMPARE(boxes.size(), 1);
    std::size_t plottables = 0;
    for (const auto &group : plot.plot->groups())
        plottables += group.second->plottables().size();
    QCOMPARE(plottables, std::size_t(2));
    // Without selected sources the command is disabled: triggering it does nothing.
    QVERIFY(!action->isEnabled());
    action->trigger();
    QCOMPARE(boxes.size(), 1);
    // The plot fixture is declared after the program and is destroyed before it, so the view lets
    // go of the plot first.
    view->setPlot(nullptr);
    setOperationErrorsPresenter({});
}

QTEST_MAIN(TestRoadActions)
#include "tst_roadactions.moc"
