// The plot's colours, grid show modes and axis names: what each operation changes and reports,
// resets of every kind, and the axis name dialog with its proposals and warnings.

#include "modaldriver.h"
#include "requestfixture.h"
#include "sampletimes.h"

#include "plot/data/source.h"
#include "plot/plot/plottable.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <vector>

using namespace Zv::Plot;
using Types::AxisDirection;
using Types::AxisGridShowMode;
using Types::AxisID;
using Types::ColorItemKind;
using Types::PlotRequestKind;

namespace {

// Runs the colour, grid mode and axis name operations on a real Plot and checks two things after
// each: the state the plot and its axes hold, and the signals caught by a QSignalSpy. Every test
// builds its own plot, so nothing carries over between tests, but within a test the steps build on
// each other: signal counts add up and colours set earlier are checked later. The name dialog is
// modal, so a ModalDriver callback reads, fills and closes it while editAxisName() is still
// running.
const QColor defaultBackground = QColor::fromRgba(0xFFFAFAFA);

// A plot of tags A and B of one dataset on one time axis and one data axis.
struct PlottedTags
{
    PlottedTags()
        : data(1, times, {1, 2, 3, 4}, {1, 2, 3, 4})
    {
        Plot::ErrorList errors;
        // Both tags go into one request and end up sharing vertical axis 0, so the plot has two
        // axes and two plottables. The signal counts of 2 in the tests rest on this.
        f.plot->plotSources(PlotRequestKind::PlotOnMatchingAxes, {data.tag(0), data.tag(1)}, {},
                            {}, errors);
    }

    // Dereferences the result of findAxis() directly, so it may be used only for the axes with id
    // 0 that the constructor's request creates.
    Axis &axis(AxisDirection direction) const { return *f.plot->findAxis(AxisID(0), direction); }
    std::vector<Plottable *> plottables() const
    {
        std::vector<Plottable *> result;
        // Flattens the groups into one list in the order uniquePlots() yields them. The pointers
        // are good only while the plot keeps those plottables.
        for (const auto &[group, ids] : f.plot->uniquePlots())
            for (const Types::PlottableID &id : ids)
                result.push_back(f.plot->findPlottable(group, id));
        return result;
    }

    // Declared before f, so it is built first and destroyed last: the plot goes away before the
    // dataset whose tags it shows.
    TwoTagDataSet data;
    RequestPlotFixture f;
};

} // namespace

class TestPlotColors : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all tests. QSignalSpy keeps signal arguments as QVariant, so their types
    // must be registered before the first spy is created.
    void initTestCase() { registerPlotWidgetMetaTypes(); }
    void colourSettersReportOnlyChanges();
    void backgroundStartsAsDefaultAndResetsToIt();
    void resetOfEveryColour();
    void gridShowModeOfExistingAxes();
    void axisNamesAreCutTo64Characters_data();
    void axisNamesAreCutTo64Characters();
    void axisNameDialog_data();
    void axisNameDialog();
};

void TestPlotColors::colourSettersReportOnlyChanges()
{
    PlottedTags t;
    Axis &vertical = t.axis(AxisDirection::Vertical);
    const ColorItemInfo::Axis target{AxisDirection::Vertical, AxisID(0)};
    QSignalSpy axisColors(t.f.plot.get(), &Plot::axisColorChanged);
    QSignalSpy gridColors(t.f.plot.get(), &Plot::axisGridColorChanged);

    // Sets the colours the axis already has, which must not count as a change.
    t.f.plot->setAxisColor(target, vertical.axisColor());
    t.f.plot->setGridColor(target, vertical.gridColor());
    // Missing axes are skipped without a word.
    t.f.plot->setAxisColor({AxisDirection::Vertical, AxisID(7)}, Qt::red);
    t.f.plot->setGridColor({AxisDirection::Horizontal, AxisID(7)}, Qt::red);
    // Checked before the first real change, so the counts of 1 below can come only from the red
    // and green calls.
    QVERIFY(axisColors.isEmpty());
    QVERIFY(gridColors.isEmpty());

    t.f.plot->setAxisColor(target, Qt::red);
    t.f.plot->setGridColor(target, Qt::green);
    QCOMPARE(axisColors.size(), 1);
    // Argument 3 of the signal carries the new colour. Qt::red is wrapped in QColor because
    // QCOMPARE needs the same type on both sides.
    QCOMPARE(axisColors.at(0).at(3).value<QColor>(), QColor(Qt::red));
    QCOMPARE(gridColors.size(), 1);
    QCOMPARE(vertical.axisColor(), QColor(Qt::red));
    QCOMPARE(vertical.gridColor(), QColor(Qt::green));

    // A plottable that does not exist is skipped.
    t.f.plot->setPlottableColor({Types::PlottableGroupID(9), {}}, Qt::red);
    Plottable *plottable = t.plottables().front();
    t.f.plot->setPlottableColor({plottable->groupId(), plottable->id()}, Qt::blue);
    QCOMPARE(plottable->color(), QColor(Qt::blue));
}

void TestPlotColors::backgroundStartsAsDefaultAndResetsToIt()
{
    // Must outlive the plot, because the context points into its config; declaring it first
    // ensures that.
    ProjectFixture project;
    PlotContext context;
    context.dataView = DataViewNodeRef(0, &project.config);
    context.colors = std::make_shared<DistinctColorSet>();
    context.shapes = std::make_shared<DistinctScatterShapeSet>();
    Plot plot(context);
    QCOMPARE(plot.backgroundColor(), defaultBackground);
    QCOMPARE(plot.defaultBackgroundColor(), defaultBackground);

    QSignalSpy changes(&plot, &Plot::backgroundColorChanged);
    plot.setBackgroundColor(defaultBackground);
    QVERIFY(changes.isEmpty());
    plot.setBackgroundColor(Qt::black);
    QCOMPARE(changes.size(), 1);
    // The background needs no targets, so the selection is empty. Going from black back to the
    // default is a real change and raises the count from 1 to 2.
    plot.resetColor(ColorItemKind::Background, {});
    QCOMPARE(changes.size(), 2);
    QCOMPARE(plot.backgroundColor(), defaultBackground);
    QCOMPARE(changes.last().at(0).value<QColor>(), defaultBackground);
}

void TestPlotColors::resetOfEveryColour()
{
    PlottedTags t;
    Axis &horizontal = t.axis(AxisDirection::Horizontal);
    Axis &vertical = t.axis(AxisDirection::Vertical);
    const std::vector<Plottable *> plottables = t.plottables();
    QCOMPARE(plottables.size(), std::size_t(2));
    // With different defaults, a reset that gave both plottables the same colour would fail the
    // comparisons at the end.
    QVERIFY(plottables[0]->defaultColor() != plottables[1]->defaultColor());
    QCOMPARE(t.f.plot->defaultAxisColor(AxisDirection::Vertical, AxisID(0)),
             vertical.defaultAxisColor());
    // An axis that does not exist yields an invalid colour.
    QVERIFY(!t.f.plot->defaultGridColor(AxisDirection::Vertical, AxisID(4)).isValid());

    // Paints everything black as a marker: an item that is still black after a reset was left
    // alone by it.
    const auto spoil = [&] {
        for (Plottable *plottable : plottables)
            t.f.plot->setPlottableColor({plottable->groupId(), plottable->id()}, Qt::black);
        for (Axis *axis : {&horizontal, &vertical}) {
            t.f.plot->setAxisColor({axis->direction(), axis->id()}, Qt::black);
            t.f.plot->setGridColor({axis->direction(), axis->id()}, Qt::black);
        }
        t.f.plot->setBackgroundColor(Qt::black);
    };

    // Kind 3 on one axis: only its axis colour, and no axis stays selected.
    spoil();
    // Selected beforehand, so that the empty selection checked after the reset shows the reset
    // cleared it.
    t.f.plot->selectAxis(horizontal, true);
    ColorItemSelection one;
    one.axes.insert({AxisDirection::Vertical, AxisID(0)});
    t.f.plot->resetColor(ColorItemKind::Axis, one);
    QCOMPARE(vertical.axisColor(), vertical.defaultAxisColor());
    QCOMPARE(horizontal.axisColor(), QColor(Qt::black));
    QCOMPARE(vertical.gridColor(), QColor(Qt::black));
    QVERIFY(t.f.plot->selectedAxes().empty());

    // Kind 2 on the same axis: its grid colour.
    t.f.plot->resetColor(ColorItemKind::Grid, one);
    // No new spoil() was needed: the axis reset left this grid black, as checked above, so only
    // the grid reset can have restored it.
    QCOMPARE(vertical.gridColor(), vertical.defaultGridColor());
    QCOMPARE(horizontal.gridColor(), QColor(Qt::black));

    // Kind 0: the plottable's first colour.
    ColorItemSelection first;
    first.plots.insert({plottables[0]->groupId(), plottables[0]->id()});
    t.f.plot->resetColor(ColorItemKind::Plottable, first);
    QCOMPARE(plottables[0]->color(), plottables[0]->defaultColor());
    QCOMPARE(plottables[1]->color(), QColor(Qt::black));

    // Kind 4 ignores the targets: everything, with every axis selected and no plot selected.
    spoil();
    // Selects all plots first, so that the empty plottable selection at the end is the work of the
    // reset.
    t.f.plot->setPlottableSelection(t.f.plot->uniquePlots());
    t.f.plot->resetColor(ColorItemKind::All, {});
    for (const Axis *axis : {&horizontal, &vertical}) {
        QCOMPARE(axis->axisColor(), axis->defaultAxisColor());
        QCOMPARE(axis->gridColor(), axis->defaultGridColor());
    }
    for (const Plottable *plottable : plottables)
        QCOMPARE(plottable->color(), plottable->defaultColor());
    QCOMPARE(t.f.plot->backgroundColor(), defaultBackground);
    QVERIFY(t.f.plot->selectedAxes() == t.f.plot->allAxes());
    QVERIFY(t.f.plot->selectedPlottables().empty());
}

void TestPlotColors::gridShowModeOfExistingAxes()
{
    PlottedTags t;
    QSignalSpy modes(t.f.plot.get(), &Plot::axisGridShowModeChanged);
    AxisSelection both = t.f.plot->allAxes();
    // There is no vertical axis 5. The count of 2 below shows that it is skipped while the two
    // real axes are still changed.
    both[AxisDirection::Vertical].insert(AxisID(5));
    t.f.plot->setAxisGridShowMode(both, AxisGridShowMode::ShowAlways);
    QCOMPARE(modes.size(), 2);
    QVERIFY(t.axis(AxisDirection::Horizontal).gridShowMode() == AxisGridShowMode::ShowAlways);
    QVERIFY(t.axis(AxisDirection::Vertical).gridShowMode() == AxisGridShowMode::ShowAlways);
    // Axes that have the mode already report nothing.
    t.f.plot->setAxisGridShowMode(both, AxisGridShowMode::ShowAlways);
    QCOMPARE(modes.size(), 2);
}

void TestPlotColors::axisNamesAreCutTo64Characters_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("stored");
    // Counting digits show which end is cut: the first 64 of the 70 characters end in "0123",
    // whereas the last 64 would start with "6".
    const QString seventy = QStringLiteral("0123456789").repeated(7);
    QTest::newRow("70 characters keep 64") << seventy << seventy.left(64);
    QTest::newRow("64 characters stay") << seventy.left(64) << seventy.left(64);
    QTest::newRow("short name") << QStringLiteral("Pressure") << QStringLiteral("Pressure");
}

void TestPlotColors::axisNamesAreCutTo64Characters()
{
    QFETCH(QString, name);
    QFETCH(QString, stored);
    PlottedTags t;
    QSignalSpy names(t.f.plot.get(), &Plot::axisNameChanged);
    t.f.plot->setAxesName(t.f.plot->allAxes(), name);
    QCOMPARE(names.size(), 2);
    for (const QList<QVariant> &call : names) {
        // One call arrives per axis. Argument 3 is the name after cutting, and argument 4 is
        // false, in step with nameIsDefault() below.
        QCOMPARE(call.at(3).toString(), stored);
        QCOMPARE(call.at(4).toBool(), false);
    }
    QCOMPARE(t.axis(AxisDirection::Vertical).name(), stored);
    QVERIFY(!t.axis(AxisDirection::Vertical).nameIsDefault());

    // The current name again changes nothing.
    t.f.plot->setAxisName(AxisDirection::Vertical, AxisID(0), name);
    // In the 70 character row the name passed is longer than the stored one, so the count stays at
    // 2 only if the cut name is what gets compared.
    QCOMPARE(names.size(), 2);
}

void TestPlotColors::axisNameDialog_data()
{
    // Axes are written as a direction letter and an id, separated by blanks: "h0 v0" is horizontal
    // 0 and vertical 0. The start text is a prefix of the proposal, and an empty one means no
    // proposal.
    QTest::addColumn<QString>("axes");
    QTest::addColumn<QString>("startText");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("accept");
    QTest::newRow("time axis proposes the file name")
            << "h0" << "run.csv" << "Name:" << true;
    QTest::newRow("data axis of two tags proposes nothing")
            << "v0" << "" << "Name:" << true;
    QTest::newRow("data axis of one tag proposes name and description")
            << "v1" << "B: " << "Name:" << true;
    // These are also multiple axes, but only the warning about directions is expected.
    QTest::newRow("two axes of different directions")
            << "h0 v0" << "" << "WARNING: Axes in multiple directions selected.\n\nName:" << true;
    // The one row that cancels the dialog, so no axis may be renamed.
    QTest::newRow("two vertical axes")
            << "v0 v1" << "" << "WARNING: Multiple axes selected.\n\nName:" << false;
}

void TestPlotColors::axisNameDialog()
{
    QFETCH(QString, axes);
    QFETCH(QString, startText);
    QFETCH(QString, label);
    QFETCH(bool, accept);
    PlottedTags t;
    // Tag B on a new vertical axis of its own.
    QVERIFY(t.f.plot->addAxis(AxisID(1), SourceType::tagValues(), AxisDirection::Vertical).first);
    // Tag B is added here while vertical axis 0 keeps both tags, which the "v0" row relies on.
    QVERIFY(t.f.plot->findAxis(AxisID(1), AxisDirection::Vertical)->addSource(t.data.tag(1)));
    AxisSelection selection;
    // For "v0 v1" this gives one Vertical entry holding the ids 0 and 1.
    for (const QString &axis : axes.split(QLatin1Char(' ')))
        selection[axis.startsWith(QLatin1Char('h')) ? AxisDirection::Horizontal
                                                     : AxisDirection::Vertical]
                .insert(AxisID(axis.mid(1).toUInt()));

    QString shownTitle;
    QString shownText;
    QString shownLabel;
    QString cutText;
    const QString typed = QStringLiteral("x").repeated(70);
    // Has to exist before editAxisName() is called, since that call does not return until the
    // callback closes the dialog. The callback copies what it sees into the strings above for
    // checking afterwards.
    ModalDriver driver([&](QDialog &dialog) {
        auto &input = static_cast<QInputDialog &>(dialog);
        shownTitle = input.windowTitle();
        shownText = input.textValue();
        shownLabel = input.labelText();
        auto *edit = input.findChild<QLineEdit *>();
        QVERIFY(edit);
        edit->setText(typed);
        cutText = input.textValue();
        accept ? input.accept() : input.reject();
    });
    QSignalSpy names(t.f.plot.get(), &Plot::axisNameChanged);
    QCOMPARE(t.f.plot->editAxisName(selection), accept);
    QCOMPARE(driver.seen(), 1);
    QCOMPARE(shownTitle, QStringLiteral("Set Name"));
    // Every string starts with an empty one, so startsWith() would accept any proposal here; the
    // empty case needs its own check.
    if (startText.isEmpty())
        QVERIFY2(shownText.isEmpty(), qPrintable(shownText));
    else
        QVERIFY2(shownText.startsWith(startText), qPrintable(shownText));
    QCOMPARE(shownLabel, label);
    // Typing is cut at 64 characters at once.
    QCOMPARE(cutText, typed.left(64));
    // One signal is expected per selected axis over both directions: "h0 v0" gives 1 + 1 = 2, and
    // a cancelled dialog gives 0.
    int named = 0;
    for (const auto &entry : selection)
        named += int(entry.second.size());
    QCOMPARE(names.size(), accept ? named : 0);
    // After a cancelled dialog the spy is empty and last() must not be called.
    if (accept)
        QCOMPARE(names.last().at(3).toString(), typed.left(64));

    // Nothing selected: no dialog.
    QVERIFY(!t.f.plot->editAxisName({}));
    // Still the one dialog from before, so the empty selection opened none.
    QCOMPARE(driver.seen(), 1);
}

QTEST_MAIN(TestPlotColors)
#include "tst_plotcolors.moc"
