// The colour dialog: live preview on every target of a choice, cancel puts each target's own
// colour back, accept keeps the last preview; the plot's colour choices of every kind through
// it; the plot colours as the first standard colours.

#include "modaldriver.h"
#include "requestfixture.h"
#include "sampletimes.h"

#include "plot/plot/colordialog.h"
#include "plot/plot/distinctcolorset.h"
#include "plot/plot/distinctscattershapeset.h"
#include "plot/plot/plottable.h"

#include <QApplication>
#include <QColorDialog>
#include <QPointer>
#include <QTimer>
#include <QSignalSpy>
#include <QTest>

#include <set>
#include <vector>

using namespace Zv::Plot;
using Types::AxisDirection;
using Types::AxisID;
using Types::ColorItemKind;
using Types::PlotRequestKind;

namespace {

// The last entry is the colour an accepted choice leaves in the dialog, which
// choiceWithoutColoursFromBeforeKeepsTheShownColour relies on.
const QVector<QColor> pointedAt = {QColor(Qt::red), QColor(Qt::green), QColor(10, 20, 30)};

// Points at every colour of pointedAt, then accepts or cancels.
ModalDriver::Action pointAndClose(bool accept)
{
    // The cast below is unchecked, so this action may only be used where the modal dialog is a
    // QColorDialog.
    return [accept](QDialog &dialog) {
        auto &colors = static_cast<QColorDialog &>(dialog);
        for (const QColor &color : pointedAt)
            colors.setCurrentColor(color);
        accept ? dialog.accept() : dialog.reject();
    };
}

// Kind 0 and 2/3 targets of a plot: two plottables with different colours, two axes with
// different axis and grid colours.
struct ColorTargets
{
    ColorTargets()
        : data(1, times, {1, 2, 3, 4}, {1, 2, 3, 4})
    {
        Plot::ErrorList errors;
        f.plot->plotSources(PlotRequestKind::PlotOnMatchingAxes, {data.tag(0), data.tag(1)}, {},
                            {}, errors);
        for (const auto &[group, ids] : f.plot->uniquePlots())
            for (const Types::PlottableID &id : ids)
                selection.plots.insert({group, id});
        selection.axes.insert({AxisDirection::Horizontal, AxisID(0)});
        selection.axes.insert({AxisDirection::Vertical, AxisID(0)});
        // Only the vertical axis is recoloured, so the two axes start out different. With equal
        // colours, a cancel that swapped the targets would go unnoticed.
        f.plot->setAxisColor({AxisDirection::Vertical, AxisID(0)}, QColor(Qt::darkCyan));
        f.plot->setGridColor({AxisDirection::Vertical, AxisID(0)}, QColor(Qt::darkYellow));
    }

    // The colour of every target of kind, in target order.
    QVector<QColor> colors(ColorItemKind kind) const
    {
        // Read from the plot on each call, so the same function serves for the colours before,
        // during and after a choice.
        QVector<QColor> result;
        switch (kind) {
        case ColorItemKind::Plottable:
            for (const ColorItemInfo::Plot &item : selection.plots)
                result << f.plot->findPlottable(item.group, item.plottable)->color();
            break;
        case ColorItemKind::Background:
            result << f.plot->backgroundColor();
            break;
        case ColorItemKind::Grid:
        // Both kinds use the axis targets; only the colour read from the axis differs.
        case ColorItemKind::Axis:
            for (const ColorItemInfo::Axis &item : selection.axes) {
                const Axis *axis = f.plot->findAxis(item.id, item.direction);
                result << (kind == ColorItemKind::Grid ? axis->gridColor() : axis->axisColor());
            }
            break;
        case ColorItemKind::All:
            break;
        }
        return result;
    }

    // The dataset is declared before the plot fixture and therefore outlives the plot that shows
    // its tags.
    TwoTagDataSet data;
    RequestPlotFixture f;
    ColorItemSelection selection;
};

} // namespace

// Lets the kind travel through QVariant, which addColumn and QFETCH need for the test rows.
Q_DECLARE_METATYPE(ColorItemKind)

class TestColorDialog : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test function, and so ahead of every signal spy made in this
    // class.
    void initTestCase() { registerPlotWidgetMetaTypes(); }
    void choicePreviewsOnEveryTarget_data();
    void choicePreviewsOnEveryTarget();
    void choiceWithoutColoursFromBeforeKeepsTheShownColour();
    void slotsEmitNothingBetweenChoices();
    void plotColoursAreTheFirstStandardColours();
    void plotChoiceOfEveryKind_data();
    void plotChoiceOfEveryKind();
    void plotChoiceWithoutTargetsShowsNoDialog();
    void dialogShowsThePlotColours();
    void plotClosedWhileTheDialogRuns_data();
    void plotClosedWhileTheDialogRuns();
    void plotWithoutColourOrShapeSet_data();
    void plotWithoutColourOrShapeSet();
};

// Three kinds, each accepted and cancelled, make six rows. The background is covered by
// plotChoiceOfEveryKind.
void TestColorDialog::choicePreviewsOnEveryTarget_data()
{
    QTest::addColumn<ColorItemKind>("kind");
    QTest::addColumn<bool>("accept");
    for (const ColorItemKind kind : {ColorItemKind::Plottable, ColorItemKind::Axis,
                                     ColorItemKind::Grid}) {
        QTest::addRow("kind %d accepted", int(kind)) << kind << true;
        QTest::addRow("kind %d cancelled", int(kind)) << kind << false;
    }
}

// Tests the dialog alone, without a plot: the targets are made-up keys, and a spy on the signal of
// the chosen kind records what would reach them.
void TestColorDialog::choicePreviewsOnEveryTarget()
{
    QFETCH(ColorItemKind, kind);
    QFETCH(bool, accept);
    ColorDialog dialog;
    const QColor firstBefore(Qt::blue);
    const QColor secondBefore(Qt::magenta);
    QVector<QVariant> keys;
    // Declared ahead of the driver because the driver's action captures it by reference. It is
    // filled below, before the choice starts and the action can run.
    std::unique_ptr<QSignalSpy> spy;
    {
        ModalDriver driver([&](QDialog &shown) {
            // The dialog opens with the first target's colour and previews nothing for it.
            QCOMPARE(static_cast<QColorDialog &>(shown).currentColor(), firstBefore);
            QVERIFY(spy->isEmpty());
            pointAndClose(accept)(shown);
        });
        if (kind == ColorItemKind::Plottable) {
            // The plottable identifiers are both default ones; the different groups alone keep the
            // two keys apart.
            const ColorItemInfo::Plot a{Types::PlottableGroupID(0), {}};
            const ColorItemInfo::Plot b{Types::PlottableGroupID(1), {}};
            keys = {QVariant::fromValue(a), QVariant::fromValue(b)};
            spy = std::make_unique<QSignalSpy>(&dialog, &ColorDialog::plottableColorChanged);
            dialog.choosePlottableColor({a, b}, {{a, firstBefore}, {b, secondBefore}});
        } else {
            const ColorItemInfo::Axis a{AxisDirection::Horizontal, AxisID(3)};
            const ColorItemInfo::Axis b{AxisDirection::Vertical, AxisID(0)};
            keys = {QVariant::fromValue(a), QVariant::fromValue(b)};
            spy = kind == ColorItemKind::Axis
                    ? std::make_unique<QSignalSpy>(&dialog, &ColorDialog::axisColorChanged)
                    : std::make_unique<QSignalSpy>(&dialog, &ColorDialog::gridColorChanged);
            const std::map<ColorItemInfo::Axis, QColor> before{{a, firstBefore},
                                                               {b, secondBefore}};
            kind == ColorItemKind::Axis ? dialog.chooseAxisColor({a, b}, before)
                                        : dialog.chooseGridColor({a, b}, before);
        }
        // Exactly one dialog was met. Without this check, a choice that showed none would skip the
        // checks inside the action.
        QCOMPARE(driver.seen(), 1);
    }

    // Each colour pointed at reaches both targets, in target order.
    const auto keyIndex = [&keys, kind](const QVariant &key) {
        // The variants are converted back to the key type of the kind, so that the keys are
        // compared by their own operator.
        for (int i = 0; i < keys.size(); ++i) {
            const bool same = kind == ColorItemKind::Plottable
                    ? key.value<ColorItemInfo::Plot>() == keys[i].value<ColorItemInfo::Plot>()
                    : key.value<ColorItemInfo::Axis>() == keys[i].value<ColorItemInfo::Axis>();
            if (same)
                return i;
        }
        // An unknown target gives -1, which equals no expected index, so the comparison below
        // fails on it.
        return -1;
    };
    // The expected signals as pairs of target index and colour. Three colours for two targets give
    // six: (0, red), (1, red), (0, green), (1, green) and so on. A cancel adds one for each
    // target, eight in all.
    QVector<QPair<int, QColor>> expected;
    for (const QColor &color : pointedAt)
        for (int i = 0; i < keys.size(); ++i)
            expected.append({i, color});
    if (!accept) {
        expected.append({0, firstBefore});
        expected.append({1, secondBefore});
    }
    // Compared first, so that at(i) below stays within the recorded signals.
    QCOMPARE(spy->size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(keyIndex(spy->at(i).at(0)), expected[i].first);
        QCOMPARE(spy->at(i).at(1).value<QColor>(), expected[i].second);
    }
}

// Uses one dialog for two choices. The first leaves its last colour in the dialog; the second
// passes no colours from before, so it has to open with that one and has nothing to restore on
// cancel.
void TestColorDialog::choiceWithoutColoursFromBeforeKeepsTheShownColour()
{
    ColorDialog dialog;
    const ColorItemInfo::Axis axis{AxisDirection::Vertical, AxisID(1)};
    {
        // The inner block ends this driver before the next one is made, so only one is active at a
        // time.
        ModalDriver driver(pointAndClose(true));
        dialog.chooseAxisColor({axis}, {{axis, QColor(Qt::yellow)}});
    }
    QColor shownOnOpen;
    ModalDriver driver([&](QDialog &shown) {
        shownOnOpen = static_cast<QColorDialog &>(shown).currentColor();
        shown.reject();
    });
    // Made after the first choice, so it counts only signals of the second.
    QSignalSpy spy(&dialog, &ColorDialog::gridColorChanged);
    dialog.chooseGridColor({axis}, {});
    QCOMPARE(shownOnOpen, pointedAt.last());
    // Nothing to put back.
    QVERIFY(spy.isEmpty());
}

// Runs a complete choice first, so that the checks cover a dialog that has had targets and not
// just a new one.
void TestColorDialog::slotsEmitNothingBetweenChoices()
{
    ColorDialog dialog;
    QSignalSpy plots(&dialog, &ColorDialog::plottableColorChanged);
    QSignalSpy axes(&dialog, &ColorDialog::axisColorChanged);
    QSignalSpy grids(&dialog, &ColorDialog::gridColorChanged);
    {
        ModalDriver driver(pointAndClose(false));
        dialog.choosePlottableColor({ColorItemInfo::Plot{}}, {});
    }
    // Drops the previews of the choice itself. The other two spies are not cleared: they also show
    // that a plottable choice sends nothing through the axis and grid signals.
    plots.clear();
    dialog.onPlottableColorChanged(Qt::red);
    dialog.onAxisColorChanged(Qt::red);
    dialog.onGridColorChanged(Qt::red);
    // Colours pointed at outside a choice preview nothing either.
    dialog.setCurrentColor(Qt::cyan);
    QVERIFY(plots.isEmpty());
    QVERIFY(axes.isEmpty());
    QVERIFY(grids.isEmpty());
}

void TestColorDialog::plotColoursAreTheFirstStandardColours()
{
    // The plot comes first because its creation is what the test examines; the standard colours
    // read below are static in QColorDialog and shared by the whole application.
    RequestPlotFixture f;
    const DistinctColorSet colors;
    QCOMPARE(colors.items().size(), 12);
    for (int i = 0; i < colors.items().size(); ++i)
        QCOMPARE(QColorDialog::standardColor(i), colors.items().at(i));
    // The dialog is the plot's own, reused, and non-native for its live preview.
    QVERIFY(f.plot->colorDialog());
    // As a child of the plot, the dialog is deleted with it, which plotClosedWhileTheDialogRuns
    // depends on.
    QCOMPARE(f.plot->colorDialog()->parent(), f.plot.get());
    QVERIFY(f.plot->colorDialog()->testOption(QColorDialog::DontUseNativeDialog));
    QVERIFY(f.plot->colorDialog()->testOption(QColorDialog::ShowAlphaChannel));
}

void TestColorDialog::plotChoiceOfEveryKind_data()
{
    QTest::addColumn<ColorItemKind>("kind");
    QTest::addColumn<bool>("accept");
    for (const ColorItemKind kind : {ColorItemKind::Plottable, ColorItemKind::Background,
                                     ColorItemKind::Grid, ColorItemKind::Axis}) {
        QTest::addRow("kind %d accepted", int(kind)) << kind << true;
        QTest::addRow("kind %d cancelled", int(kind)) << kind << false;
    }
}

// Follows a choice through the plot: colours are read before it, while the dialog is open and
// after it has closed. Accepting must leave the previewed colours, cancelling the ones from
// before.
void TestColorDialog::plotChoiceOfEveryKind()
{
    QFETCH(ColorItemKind, kind);
    QFETCH(bool, accept);
    ColorTargets t;
    const QVector<QColor> before = t.colors(kind);
    QVERIFY(!before.isEmpty());
    // The background has a single colour, so there is nothing to tell apart. For two targets,
    // different colours are needed to show that each gets its own back.
    if (before.size() > 1)
        QVERIFY(before[0] != before[1]);
    // The plottable choice shows the real colours: nothing stays selected.
    t.f.plot->setPlottableSelection(t.f.plot->uniquePlots());
    // Plottables and an axis are both selected beforehand, so the checks at the end can tell which
    // selection the choice cleared.
    t.f.plot->selectAxis(AxisID(0), AxisDirection::Horizontal, true);

    QVector<QColor> previewed;
    ModalDriver driver([&](QDialog &shown) {
        auto &colors = static_cast<QColorDialog &>(shown);
        colors.setCurrentColor(pointedAt[0]);
        // Read while the dialog is still open: this shows that the preview reaches the plot before
        // anything is accepted.
        previewed = t.colors(kind);
        accept ? shown.accept() : shown.reject();
    });
    t.f.plot->chooseColor(kind, t.selection);
    QCOMPARE(driver.seen(), 1);

    // Every target shows the one colour pointed at, so two plottables give {red, red} and the
    // background gives {red}.
    QCOMPARE(previewed, QVector<QColor>(before.size(), pointedAt[0]));
    QCOMPARE(t.colors(kind), accept ? previewed : before);
    if (kind == ColorItemKind::Plottable)
        QVERIFY(t.f.plot->selectedPlottables().empty());
    // Only the axis choice clears the axis selection; for the other kinds the selected axis has to
    // remain.
    QCOMPARE(t.f.plot->selectedAxes().empty(), kind == ColorItemKind::Axis);
}

void TestColorDialog::plotChoiceWithoutTargetsShowsNoDialog()
{
    ColorTargets t;
    t.f.plot->selectAxis(AxisID(0), AxisDirection::Vertical, true);
    const AxisSelection selected = t.f.plot->selectedAxes();
    // Not expected to run. If a dialog did open, this would close it, and the test would fail on
    // the count instead of waiting for input.
    ModalDriver driver([](QDialog &shown) { shown.reject(); });
    // The background is left out because it needs no targets from the selection. The cast value 9
    // stands for a kind that none of the named ones covers.
    for (const ColorItemKind kind : {ColorItemKind::Plottable, ColorItemKind::Grid,
                                     ColorItemKind::Axis, ColorItemKind::All,
                                     ColorItemKind(9)})
        t.f.plot->chooseColor(kind, ColorItemSelection());
    QCOMPARE(driver.seen(), 0);
    // Kind 3 without axes keeps the selection.
    QVERIFY(t.f.plot->selectedAxes() == selected);
}

void TestColorDialog::dialogShowsThePlotColours()
{
    ColorTargets t;
    QImage shown;
    ModalDriver driver([&](QDialog &dialog) {
        // The picture is taken only once the window is on screen, and before the dialog is
        // rejected.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        shown = dialog.grab().toImage();
        dialog.reject();
    });
    t.f.plot->chooseColor(ColorItemKind::Plottable, t.selection);
    QCOMPARE(driver.seen(), 1);
    QVERIFY(!shown.isNull());
    // Saving the picture is optional: without the environment variable the test just examines it
    // in memory.
    const QString folder = qEnvironmentVariable("CURVALO_SHOTS_DIR");
    if (!folder.isEmpty())
        QVERIFY(shown.save(folder + QStringLiteral("/p30-colordialog.png")));
    // Every plot colour is drawn in a standard colour cell.
    std::set<QRgb> drawn;
    // Alpha is set to 255 here and in the lookup below, so only red, green and blue decide. A
    // colour of (10, 20, 30) is stored and looked up as 0xFF0A141E. The match is exact, with no
    // tolerance for blended pixels.
    const QImage rgb = shown.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            drawn.insert(rgb.pixel(x, y) | 0xFF000000u);
    const DistinctColorSet colors;
    for (const QColor &color : colors.items())
        QVERIFY2(drawn.count(color.rgb() | 0xFF000000u), qPrintable(color.name()));
}

// The plot (and the dialog, its child) closes while a colour choice of any kind runs: the
// choice ends without touching either.
void TestColorDialog::plotClosedWhileTheDialogRuns_data()
{
    QTest::addColumn<ColorItemKind>("kind");
    for (const ColorItemKind kind : {ColorItemKind::Plottable, ColorItemKind::Background,
                                     ColorItemKind::Axis, ColorItemKind::Grid})
        QTest::addRow("kind %d", int(kind)) << kind;
}

void TestColorDialog::plotClosedWhileTheDialogRuns()
{
    QFETCH(ColorItemKind, kind);
    ColorTargets t;
    // A QPointer becomes null when its object is deleted, so it can be checked after the plot has
    // taken the dialog with it.
    const QPointer<ColorDialog> dialog = t.f.plot->colorDialog();
    QVERIFY(dialog);
    bool closedWhileModal = false;
    QTimer closer;
    // The choice blocks in its own event loop, so a timer does the closing from inside it. It
    // polls every 10 ms until this dialog is the active modal one, then stops itself so that the
    // plot is reset once.
    connect(&closer, &QTimer::timeout, this, [&]() {
        if (QApplication::activeModalWidget() != dialog.data())
            return;
        closer.stop();
        closedWhileModal = true;
        t.f.plot.reset();
    });
    closer.start(10);
    // The call goes through a raw pointer because the timer empties t.f.plot while chooseColor is
    // still running. The pointer must not be used after the call.
    Plot *plot = t.f.plot.get();
    plot->chooseColor(kind, t.selection);
    // Confirms that the plot was closed during the choice; the two checks after it show that plot
    // and dialog are both gone.
    QVERIFY(closedWhileModal);
    QVERIFY(!t.f.plot);
    QVERIFY(!dialog);
}

// A plot made without a colour set, a shape set or both still plots and removes its plots:
// it has nothing to hand out or give back.
void TestColorDialog::plotWithoutColourOrShapeSet_data()
{
    // Three of the four combinations; a plot with both sets is what RequestPlotFixture makes.
    QTest::addColumn<bool>("colours");
    QTest::addColumn<bool>("shapes");
    QTest::newRow("no colour set") << false << true;
    QTest::newRow("no shape set") << true << false;
    QTest::newRow("neither") << false << false;
}

void TestColorDialog::plotWithoutColourOrShapeSet()
{
    QFETCH(bool, colours);
    QFETCH(bool, shapes);
    // The plot is built by hand because RequestPlotFixture supplies both sets. Project and dataset
    // are declared before it and so outlive it.
    ProjectFixture project;
    TwoTagDataSet data(1, times, {1, 2, 3, 4}, {4, 3, 2, 1});
    PlotContext context;
    context.dataView = DataViewNodeRef(0, &project.config);
    if (colours)
        context.colors = std::make_shared<DistinctColorSet>();
    if (shapes)
        context.shapes = std::make_shared<DistinctScatterShapeSet>();
    Plot plot(context);
    plot.resize(900, 600);
    Plot::ErrorList errors;
    plot.plotSources(PlotRequestKind::PlotOnMatchingAxes, {data.tag(0), data.tag(1)}, {}, {},
                     errors);
    // Both tags share one group, so the first removal below takes one plot and leaves the group
    // with the other.
    QCOMPARE(plot.uniquePlots().size(), std::size_t(1));
    QCOMPARE(plot.uniquePlots().begin()->second.size(), std::size_t(2));
    // Removing one plot gives its colour and shape back, then the other goes as well.
    const auto [group, ids] = *plot.uniquePlots().begin();
    // The structured binding above holds copies, so group and ids stay usable while the removal
    // changes the plot's own record.
    PlottableSelection first{{group, {*ids.begin()}}};
    QVERIFY(plot.removePlottables(first, errors));
    // Plotting after a removal asks for a colour and a shape again, this time with something given
    // back in between.
    plot.plotSources(PlotRequestKind::PlotOnMatchingAxes, {data.tag(0)}, {}, {}, errors);
    const PlottableSelection all = plot.uniquePlots();
    QVERIFY(plot.removePlottables(all, errors));
    // Either outcome counts as empty: no group left, or a first group without plots.
    QVERIFY(plot.uniquePlots().empty() || plot.uniquePlots().begin()->second.empty());
}

// Supplies the main function and the application object, which must exist before any widget is
// made.
QTEST_MAIN(TestColorDialog)
#include "tst_colordialog.moc"
