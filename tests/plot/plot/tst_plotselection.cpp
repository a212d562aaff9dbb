// Selection and visibility of axes, visible-range resets, and the visibility, highlight and
// integer settings of plots with the texts of their failures.

#include "axisdirections.h"
#include "requestfixture.h"

#include "plot/axes/axis.h"
#include "plot/data/source.h"
#include "plot/plot/fpsplot.h"
#include "plot/plot/plotlayers.h"
#include "plot/plot/plottable.h"
#include "plot/plot/plottablegroup.h"

#include <qcustomplot.h>

#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <list>
#include <vector>

using namespace Zv::Plot;
using Types::AxisDirection;
using Types::AxisID;
using Types::PlottableGroupID;
using Types::PlottableHighlightState;
using Types::PlottableSettingId;

namespace {

// The fixture's plots land in group 0, so lookups, visibility calls and the expected "Group: 0"
// texts all go through this identifier.
const PlottableGroupID group0(0);

// "H0 V1" and the like: direction letter and identifier of every axis, in order.
AxisSelection axesOf(const QString &text)
{
    // A direction gets an entry only when a word names it, so an empty text gives an empty
    // selection, not two empty directions.
    AxisSelection selection;
    // "H0 V1" becomes H with {0} and V with {1}. Nothing is validated: a word without a leading H
    // counts as vertical, and toUInt turns a non-number into 0, so a typo in a row quietly names
    // axis 0.
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        selection[word.startsWith(QLatin1Char('H')) ? H : V].insert(AxisID(word.mid(1).toUInt()));
    return selection;
}

// Reverses axesOf, so selections can be compared as readable text. The words follow the
// selection's own iteration order, and rows such as "H0 H1 V0 V1" must be written in that order. A
// direction without identifiers adds no word and reads the same as a missing one.
QString textOf(const AxisSelection &selection)
{
    QStringList words;
    for (const auto &[direction, ids] : selection)
        for (const AxisID id : ids)
            words << (direction == H ? QStringLiteral("H") : QStringLiteral("V"))
                            + QString::number(id.value());
    return words.join(QLatin1Char(' '));
}

// Joins with a comma and no blank, the form in which the rows of plotHighlight_data write their
// states. No highlight gives an empty text.
QString highlightText(const PlottableHighlightStates &states)
{
    QStringList words;
    for (const PlottableHighlightState state : states)
        words << Types::toString(state);
    return words.join(QLatin1Char(','));
}

// Pixels inside rect that are not the plot's background.
int paintedPixels(const QImage &image, const QRect &rect, const QColor &background)
{
    // Clipping to the image keeps pixelColor within valid coordinates when rect reaches past the
    // edge.
    const QRect inside = rect.intersected(image.rect());
    int painted = 0;
    // The outermost row and column on each side are left out. QRect::bottom() and right() are the
    // last pixels inside, so a 10 by 10 picture is scanned from 1 to 8 and counts at most 64.
    // QColor comparison includes alpha, so background has to be opaque to match.
    for (int y = inside.top() + 1; y < inside.bottom(); ++y)
        for (int x = inside.left() + 1; x < inside.right(); ++x)
            painted += image.pixelColor(x, y) != background;
    return painted;
}

// With CURVALO_SHOT_DIR set, the pictures are saved there, one below the other, for a look.
void saveShot(const QString &name, const std::vector<QImage> &pictures)
{
    // An unset variable and an empty one both come back empty, so in a normal run nothing is
    // written.
    const QByteArray shotDir = qgetenv("CURVALO_SHOT_DIR");
    if (shotDir.isEmpty() || pictures.empty())
        return;
    // The sheet takes its size from the first picture: three of 400 by 300 give 400 by 900, drawn
    // at heights 0, 300 and 600. The pictures should therefore share one size; a wider one is cut
    // off, and a smaller one leaves uninitialised pixels beside it.
    QImage all(pictures.front().width(), pictures.front().height() * int(pictures.size()),
               QImage::Format_RGB32);
    QPainter painter(&all);
    for (std::size_t i = 0; i < pictures.size(); ++i)
        painter.drawImage(0, int(i) * pictures.front().height(), pictures[i]);
    // Painting must be finished before the image is read for saving.
    painter.end();
    // The directory has to exist already, since QImage::save does not create it. A failed QVERIFY
    // here records the failure but returns only from this helper; the calling test runs on.
    QVERIFY(all.save(QStringLiteral("%1/%2.png").arg(QString::fromLocal8Bit(shotDir), name)));
}

// Tags A and B of one dataset plotted over time in group 0; then axes H1 and V1 without plots.
struct SelectionFixture
{
    // A constructor cannot stop a test with QVERIFY, so the outcome is kept in plotted, which each
    // test checks before it uses the plot.
    SelectionFixture()
        : data(1, {1000, 2000, 3000, 4000}, {1, 2, 3, 4}, {2, 4, 6, 8})
    {
        Plot::ErrorList errors;
        SourceSelection sources;
        sources.insert(data.tag(0));
        sources.insert(data.tag(1));
        // The chain stops at the first failure: if plotting fails, no axis is added and plotted
        // stays false. Axes H0 and V0 come from plotting, H1 and V1 from the two addAxis calls,
        // which makes the four axes the rows refer to.
        plotted = f.plot->plotSources(Types::PlotRequestKind::PlotOnMatchingAxes, sources, {}, {},
                                      errors)
                && f.plot->addAxis(AxisID(1), SourceType::time(), H).first
                && f.plot->addAxis(AxisID(1), SourceType::tagValues(), V).first;
        // Tests start with no axis selected, whatever the calls above left behind.
        f.plot->setAxisSelection({});
    }

    // A plot is identified by its X source and then its Y source; both plots share the time source
    // and differ only in the tag.
    Types::PlottableID plotA() { return {data.time(), data.tag(0)}; }
    Types::PlottableID plotB() { return {data.time(), data.tag(1)}; }
    // The plot is looked up afresh on each call and only in group 0. The pointer belongs to the
    // plot widget's side, so callers must not delete it.
    Plottable *plottable(const Types::PlottableID &id) { return f.plot->findPlottable(group0, id); }

    // How the failure texts name the plot of tag.
    QString plotText(quint32 tag)
    {
        // The name is produced by Source itself, so the expected text follows any change of the
        // display format.
        const auto name = [](const UniqueSourceID &s) {
            return Source{s.dataSet, s.tag}.displayName();
        };
        // The two-argument form of arg fills both places in one pass, so a percent sign within a
        // source name is not taken for a place marker.
        return QStringLiteral("Group: 0, X: %1, Y: %2").arg(name(data.time()), name(data.tag(tag)));
    }

    // Declared before f so that it is destroyed after it: the plot goes while the data set still
    // exists.
    TwoTagDataSet data;
    RequestPlotFixture f;
    bool plotted = false;
};

} // namespace

// Each test builds its own SelectionFixture, so no state passes from one test or row to the next.
// The usual pattern is to bring the plot into its starting state, attach a signal spy, make the
// one call under test, and then compare the return value, the stored state, the signals and the
// error texts. Slots ending in _data supply the rows for the slot of the same name, so columns and
// QFETCH names must agree.
class TestPlotSelection : public QObject
{
    Q_OBJECT

private slots:
    // Runs before the first test. QSignalSpy can only record arguments whose types the meta-type
    // system knows, and the tests read selections and identifiers back out of the recorded
    // signals.
    void initTestCase() { registerPlotWidgetMetaTypes(); }

    void axisSelection_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("wanted");
        // One entry per report in order of arrival, "+" for selected and "-" for deselected.
        QTest::addColumn<QStringList>("reports");
        QTest::newRow("one axis from none") << ""
                                            << "H0" << QStringList{"+H0"};
        QTest::newRow("the current selection again") << "H0 V1"
                                                     << "H0 V1" << QStringList{};
        QTest::newRow("swap within a direction") << "H0"
                                                 << "H1" << QStringList{"-H0", "+H1"};
        // The order goes by axis, not by kind of change: "-V0" stands between "+H1" and "+V1".
        // Deselections are not collected to the front.
        QTest::newRow("both directions, in direction then identifier order")
                << "V0"
                << "H0 H1 V1" << QStringList{"+H0", "+H1", "-V0", "+V1"};
        QTest::newRow("an unknown axis is left out") << ""
                                                     << "H7 V0" << QStringList{"+V0"};
        QTest::newRow("nothing deselects all") << "H1 V0"
                                               << "" << QStringList{"-H1", "-V0"};
    }

    void axisSelection()
    {
        QFETCH(QString, before);
        QFETCH(QString, wanted);
        QFETCH(QStringList, reports);
        // Outlives the plot, which reports the deselection of its axes when it goes.
        QStringList seen;
        SelectionFixture s;
        QVERIFY(s.plotted);
        // Set before the signal is connected, so the starting selection does not turn up in seen.
        s.f.plot->setAxisSelection(axesOf(before));
        QCOMPARE(textOf(s.f.plot->selectedAxes()), before);

        // A report carrying two axes would be written as "+H0 H1" and fail the comparison with the
        // row, which is how the one-axis rule is enforced.
        connect(s.f.plot.get(), &Plot::axisSelectionChanged, this,
                [&seen](const AxisSelection &selected, const AxisSelection &deselected) {
                    // Each report names one axis.
                    if (!selected.empty())
                        seen << QStringLiteral("+") + textOf(selected);
                    if (!deselected.empty())
                        seen << QStringLiteral("-") + textOf(deselected);
                });
        s.f.plot->setAxisSelection(axesOf(wanted));
        QCOMPARE(seen, reports);
        // QString::remove changes wanted itself, so this must come after the call that passes H7
        // to the plot. "H7 V0" becomes " V0", and the leading blank does no harm because axesOf
        // skips empty words.
        const AxisSelection expected = axesOf(wanted.remove(QStringLiteral("H7")));
        QCOMPARE(textOf(s.f.plot->selectedAxes()), textOf(expected));
        // The chart shows the selection of every axis.
        for (const auto &[direction, axes] : s.f.plot->axes())
            for (const auto &[id, axis] : axes) {
                // count comes first because at throws for a direction that has no entry.
                const bool selected = expected.count(direction) && expected.at(direction).count(id);
                QCOMPARE(axis->isSelected(), selected);
                // Compares our axis state with that of the QCustomPlot axis. Only "some part
                // selected" is required, not which parts.
                QCOMPARE(axis->impl()->selectedParts() != QCPAxis::spNone, selected);
            }
    }

    void axesVisibility_data()
    {
        QTest::addColumn<QString>("hiddenBefore");
        QTest::addColumn<QString>("selection");
        QTest::addColumn<bool>("visible");
        // With invert set, the request applies to the axes that are not named.
        QTest::addColumn<bool>("invert");
        // True when at least one axis changed; asking for what is already so gives false and no
        // signal.
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("reportedHidden");
        QTest::addColumn<QString>("reportedShown");
        QTest::addColumn<QString>("hiddenAfter");
        QTest::newRow("hide two") << ""
                                  << "H1 V0" << false << false << true << "H1 V0"
                                  << ""
                                  << "H1 V0";
        QTest::newRow("hide an already hidden axis") << "V1"
                                                     << "V1" << false << false << false << ""
                                                     << ""
                                                     << "V1";
        QTest::newRow("show one of two hidden") << "H0 V1"
                                                << "V1" << true << false << true << ""
                                                << "V1"
                                                << "H0";
        // An empty selection inverted stands for all four axes of the fixture.
        QTest::newRow("invert with nothing named hides every axis")
                << ""
                << "" << false << true << true << "H0 H1 V0 V1"
                << ""
                << "H0 H1 V0 V1";
        QTest::newRow("invert: hide all but one") << ""
                                                  << "V0" << false << true << true << "H0 H1 V1"
                                                  << ""
                                                  << "H0 H1 V1";
        QTest::newRow("unknown axis") << ""
                                      << "H9" << false << false << false << ""
                                      << ""
                                      << "";
    }

    void axesVisibility()
    {
        QFETCH(QString, hiddenBefore);
        QFETCH(QString, selection);
        QFETCH(bool, visible);
        QFETCH(bool, invert);
        QFETCH(bool, result);
        QFETCH(QString, reportedHidden);
        QFETCH(QString, reportedShown);
        QFETCH(QString, hiddenAfter);
        SelectionFixture s;
        QVERIFY(s.plotted);
        // Rows without hidden axes skip the call, since it would have nothing to change and the
        // check demands success.
        if (!hiddenBefore.isEmpty())
            QVERIFY(s.f.plot->setAxesVisibility(axesOf(hiddenBefore), false, false));
        QSignalSpy spy(s.f.plot.get(), &Plot::axisVisibilityChanged);
        QCOMPARE(s.f.plot->setAxesVisibility(axesOf(selection), visible, invert), result);
        // One signal covers the whole change, however many axes it touches, unlike
        // axisSelectionChanged with its one report per axis.
        QCOMPARE(spy.count(), result ? 1 : 0);
        // Without a signal there is no first entry, and reading at(0) would be out of range.
        if (result) {
            QCOMPARE(textOf(spy.at(0).at(0).value<AxisSelection>()), reportedHidden);
            QCOMPARE(textOf(spy.at(0).at(1).value<AxisSelection>()), reportedShown);
        }
        QCOMPARE(textOf(s.f.plot->hiddenAxes()), hiddenAfter);
        const AxisSelection hidden = axesOf(hiddenAfter);
        // The record of hidden axes and the chart must agree, so every chart axis is checked,
        // including those that should have stayed visible.
        for (const auto &[direction, axes] : s.f.plot->axes())
            for (const auto &[id, axis] : axes)
                QCOMPARE(axis->impl()->visible(),
                         !(hidden.count(direction) && hidden.at(direction).count(id)));
    }

    void resetVisibleRangeFitsTheNamedAxesOrAll()
    {
        SelectionFixture s;
        QVERIFY(s.plotted);
        Axis *time = s.f.plot->findAxis(AxisID(0), H);
        Axis *values = s.f.plot->findAxis(AxisID(0), V);
        QVERIFY(time && values);
        // Misses the tag values, which run from 1 to 8, so an axis set to it cannot pass
        // showsItsData by accident.
        const Range farAway(10, 20);
        // Asks that the data fit inside the view, not that the ranges be equal, so a margin around
        // the data is allowed. Invalid ranges count as not showing the data.
        const auto showsItsData = [](const Axis *axis) {
            const Range visible = axis->visibleRange();
            const Range data = axis->dataRange();
            return visible.valid && data.valid && visible.lower <= data.lower
                    && visible.upper >= data.upper;
        };

        // Named: only that axis is fitted again.
        time->setVisibleRange(farAway);
        values->setVisibleRange(farAway);
        // Read back from the axis instead of reusing farAway, so the later comparison holds even
        // if the axis adjusts what it is given.
        const Range timeBefore = time->visibleRange();
        s.f.plot->resetVisibleRange(axesOf("V0"), nullptr);
        QVERIFY(showsItsData(values));
        QCOMPARE(time->visibleRange(), timeBefore);
        QVERIFY(!showsItsData(time));

        // Empty: every axis of both directions.
        values->setVisibleRange(farAway);
        // The time axis still has the far-away range from the first half, so both axes are out of
        // place before this call.
        s.f.plot->resetVisibleRange({}, nullptr);
        QVERIFY(showsItsData(time));
        QVERIFY(showsItsData(values));
    }

    void plotVisibility_data()
    {
        QTest::addColumn<bool>("startHidden");
        // As the rows use it: 0 hides, 1 shows, 2 toggles, and 3 is not a known request.
        QTest::addColumn<int>("request");
        QTest::addColumn<bool>("result");
        // %1 takes the plot's name in the test body. An empty text means that no error may be
        // added, which does not imply success: the unknown request fails silently.
        QTest::addColumn<QString>("failure");
        QTest::addColumn<bool>("visibleAfter");
        QTest::newRow("hide a shown plot") << false << 0 << true << "" << false;
        QTest::newRow("hide a hidden plot")
                << true << 0 << false << "Failed to hide plot: %1. Plot is already hidden."
                << false;
        QTest::newRow("show a hidden plot") << true << 1 << true << "" << true;
        QTest::newRow("show a shown plot")
                << false << 1 << false << "Failed to show plot: %1. Plot is already shown." << true;
        QTest::newRow("toggle a shown plot") << false << 2 << true << "" << false;
        QTest::newRow("toggle a hidden plot") << true << 2 << true << "" << true;
        QTest::newRow("unknown request") << false << 3 << false << "" << true;
    }

    void plotVisibility()
    {
        QFETCH(bool, startHidden);
        QFETCH(int, request);
        QFETCH(bool, result);
        QFETCH(QString, failure);
        QFETCH(bool, visibleAfter);
        SelectionFixture s;
        QVERIFY(s.plotted);
        Plot::ErrorList errors;
        if (startHidden)
            QVERIFY(s.f.plot->setPlottableVisibility(group0, s.plotA(), 0, errors));
        // Attached after the optional hiding, so that change is not counted.
        QSignalSpy spy(s.f.plot.get(), &Plot::plottableVisibilityChanged);
        QCOMPARE(s.f.plot->setPlottableVisibility(group0, s.plotA(), request, errors), result);
        QCOMPARE(s.plottable(s.plotA())->isVisible(), visibleAfter);
        QCOMPARE(spy.count(), result ? 1 : 0);
        if (failure.isEmpty()) {
            QVERIFY(errors.empty());
        } else {
            // The size is checked first because front() on an empty list is undefined.
            QCOMPARE(errors.size(), std::size_t(1));
            QCOMPARE(errors.front(), failure.arg(s.plotText(0)));
        }
        // The other plot is untouched.
        QVERIFY(s.plottable(s.plotB())->isVisible());
    }

    // A call for several plots changes those it can and returns true only if every one of them
    // changed. A false result therefore does not mean that nothing happened.
    void plotsVisibilityNeedsEveryPlotToChange()
    {
        SelectionFixture s;
        QVERIFY(s.plotted);
        Plot::ErrorList errors;
        // Nothing selected, and a plot that does not exist: false without a text.
        QVERIFY(!s.f.plot->setPlottablesVisibility({}, 0, errors));
        PlottableSelection missing;
        // The plot identifier is a real one, but from group 0; only the group is wrong.
        missing[PlottableGroupID(4)].insert(s.plotA());
        QVERIFY(!s.f.plot->setPlottablesVisibility(missing, 0, errors));
        QVERIFY(errors.empty());

        // One of two already hidden: the other is still hidden, and the call reports failure.
        QVERIFY(s.f.plot->setPlottableVisibility(group0, s.plotB(), 0, errors));
        // uniquePlots() names both plots here. B is hidden already and supplies the one error,
        // while A is hidden by this same call.
        QVERIFY(!s.f.plot->setPlottablesVisibility(s.f.plot->uniquePlots(), 0, errors));
        QVERIFY(!s.plottable(s.plotA())->isVisible());
        QCOMPARE(errors.size(), std::size_t(1));
        QVERIFY(errors.front().startsWith("Failed to hide plot: " + s.plotText(1)));

        // The plot appends to the list it is given, so the old text has to go before the list is
        // expected to stay empty.
        errors.clear();
        QVERIFY(s.f.plot->setPlottablesVisibility(s.f.plot->uniquePlots(), 1, errors));
        QVERIFY(s.plottable(s.plotA())->isVisible() && s.plottable(s.plotB())->isVisible());
        QVERIFY(errors.empty());
    }

    void plotHighlight_data()
    {
        QTest::addColumn<QString>("before");
        // Cast to PlottableHighlightState: in these rows 0 is None, 1 Fill, 2 Line and 3 Samples.
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("on");
        QTest::addColumn<bool>("toggle");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("after");
        // Filled in two stages. already.arg("%1", "Line") puts "Line" in for %2 and the marker
        // "%1" back in its own place, so the test body can insert the plot's name later. The
        // two-argument form is needed because it replaces both at once.
        const QString already
                = "Failed to change highlight state to %2. Plot: %1. Plot already has this "
                  "highlight state.";
        QTest::newRow("line on") << "" << 2 << true << false << true << ""
                                 << "Line";
        QTest::newRow("line on again")
                << "Line" << 2 << true << false << false << already.arg("%1", "Line") << "Line";
        QTest::newRow("fill off when it is off")
                << "Line" << 1 << false << false << false << already.arg("%1", "Fill") << "Line";
        QTest::newRow("none on clears") << "Fill,Samples" << 0 << true << false << true << ""
                                        << "";
        QTest::newRow("none on without highlight")
                << "" << 0 << true << false << false << already.arg("%1", "None") << "";
        QTest::newRow("toggled samples on") << "Fill" << 3 << true << true << true << ""
                                            << "Fill,Samples";
        // The argument for on is true, yet Fill goes off: with toggle set, the present state
        // decides.
        QTest::newRow("toggled fill off") << "Fill,Line" << 1 << true << true << true << ""
                                          << "Line";
        // The test body first switches Line off through None, so the toggle starts from no
        // highlight and restores Line.
        QTest::newRow("toggled none brings the last back")
                << "Line" << 0 << false << true << true << ""
                << "Line";
    }

    void plotHighlight()
    {
        QFETCH(QString, before);
        QFETCH(int, state);
        QFETCH(bool, on);
        QFETCH(bool, toggle);
        QFETCH(bool, result);
        QFETCH(QString, failure);
        QFETCH(QString, after);
        SelectionFixture s;
        QVERIFY(s.plotted);
        Plot::ErrorList errors;
        Plottable *plot = s.plottable(s.plotA());
        QVERIFY(plot);
        // Highlights are switched on one by one and add up, so "Fill,Samples" takes two calls.
        for (const QString &word : before.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            PlottableHighlightState wanted = PlottableHighlightState::None;
            QVERIFY(Types::fromString(word, wanted));
            QVERIFY(s.f.plot->setPlottableHighlightState(group0, s.plotA(), wanted, true, false,
                                                         errors));
        }
        // "toggled none" finds its last highlight from the switch-off before it.
        if (QByteArray(QTest::currentDataTag()).startsWith("toggled none"))
            QVERIFY(s.f.plot->setPlottableHighlightState(
                    group0, s.plotA(), PlottableHighlightState::None, true, false, errors));
        // A text left over from the preparation would spoil the count of errors below.
        QVERIFY(errors.empty());

        QSignalSpy spy(s.f.plot.get(), &Plot::plottableHighlightChanged);
        QCOMPARE(s.f.plot->setPlottableHighlightState(
                         group0, s.plotA(), PlottableHighlightState(state), on, toggle, errors),
                 result);
        QCOMPARE(highlightText(plot->highlightStates()), after);
        QCOMPARE(spy.count(), result ? 1 : 0);
        if (failure.isEmpty()) {
            QVERIFY(errors.empty());
        } else {
            QCOMPARE(errors.size(), std::size_t(1));
            QCOMPARE(errors.front(), failure.arg(s.plotText(0)));
        }
        // The change must stay with plot A; B never had a highlight.
        QCOMPARE(highlightText(s.plottable(s.plotB())->highlightStates()), QString());
    }

    void plottableSettings_data()
    {
        // 0 is the fill alpha and 1 the line width in these rows; 2 names no setting.
        QTest::addColumn<int>("id");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("line width from text") << 1 << QVariant("5") << true << QVariant(5);
        QTest::newRow("fill alpha") << 0 << QVariant(200) << true << QVariant(200);
        QTest::newRow("fill alpha from a double") << 0 << QVariant(120.0) << true << QVariant(120);
        QTest::newRow("text that is no number") << 1 << QVariant("wide") << false << QVariant();
        QTest::newRow("invalid value") << 0 << QVariant() << false << QVariant();
        QTest::newRow("unknown setting") << 2 << QVariant(4) << false << QVariant();
    }

    void plottableSettings()
    {
        QFETCH(int, id);
        QFETCH(QVariant, value);
        QFETCH(bool, result);
        QFETCH(QVariant, stored);
        SelectionFixture s;
        QVERIFY(s.plotted);
        const auto setting = PlottableSettingId(id);
        const QVariant before = s.f.plot->plottableSetting(group0, s.plotA(), setting);
        // Reading an unknown setting gives an invalid QVariant instead of some default.
        QCOMPARE(before.isValid(), id == 0 || id == 1);

        QSignalSpy spy(s.f.plot.get(), &Plot::plottableSettingChanged);
        QCOMPARE(s.f.plot->setPlottableSetting(group0, s.plotA(), setting, value), result);
        const QVariant now = s.f.plot->plottableSetting(group0, s.plotA(), setting);
        // A refused value leaves the old one in place. For the unknown setting both readings are
        // invalid and so compare equal.
        QCOMPARE(now, result ? stored : before);
        QCOMPARE(spy.count(), result ? 1 : 0);
        if (result) {
            QVERIFY(spy.at(0).at(0).value<PlottableGroupID>() == group0);
            QVERIFY(spy.at(0).at(1).value<Types::PlottableID>() == s.plotA());
            QVERIFY(spy.at(0).at(2).value<PlottableSettingId>() == setting);
            QCOMPARE(spy.at(0).at(3).toInt(), stored.toInt());
            // The current value again changes nothing and says nothing.
            QVERIFY(!s.f.plot->setPlottableSetting(group0, s.plotA(), setting, stored));
            QCOMPARE(spy.count(), 1);
        }
        // A plot that does not exist has no settings.
        QVERIFY(!s.f.plot->plottableSetting(PlottableGroupID(3), s.plotA(), setting).isValid());
        // The setter refuses as well; the signal spy is not consulted again here.
        QVERIFY(!s.f.plot->setPlottableSetting(PlottableGroupID(3), s.plotA(), setting, 9));
    }

    void settingsReachTheDrawing()
    {
        SelectionFixture s;
        QVERIFY(s.plotted);
        Plot::ErrorList errors;
        // Fill and Line are both switched on first, so the brush and pen below are read from
        // highlighted plots.
        QVERIFY(s.f.plot->setPlottablesHighlightState(
                s.f.plot->uniquePlots(), PlottableHighlightState::Fill, true, false, errors));
        QVERIFY(s.f.plot->setPlottablesHighlightState(
                s.f.plot->uniquePlots(), PlottableHighlightState::Line, true, false, errors));
        QVERIFY(s.f.plot->setPlottablesSetting(s.f.plot->uniquePlots(),
                                               PlottableSettingId::FillAlpha, 77));
        QVERIFY(s.f.plot->setPlottablesSetting(s.f.plot->uniquePlots(),
                                               PlottableSettingId::LineWidth, 6));
        for (const auto &id : {s.plotA(), s.plotB()}) {
            const Plottable *plot = s.plottable(id);
            QCOMPARE(plot->brush().color().alpha(), 77);
            QCOMPARE(plot->pen().width(), 6);
        }
        // Setting a selection where one plot already has the value reports failure.
        QVERIFY(s.f.plot->setPlottableSetting(group0, s.plotA(), PlottableSettingId::LineWidth, 2));
        // A already has width 2, which makes the result false, but B still goes from 6 to 2.
        QVERIFY(!s.f.plot->setPlottablesSetting(s.f.plot->uniquePlots(),
                                                PlottableSettingId::LineWidth, 2));
        QCOMPARE(s.plottable(s.plotB())->pen().width(), 2);
        QVERIFY(!s.f.plot->setPlottablesSetting({}, PlottableSettingId::LineWidth, 4));
    }

    // Hiding a plot takes it out of the picture; a wider highlighted line covers more of it.
    void visibilityAndLineWidthShowInThePicture()
    {
        SelectionFixture s;
        QVERIFY(s.plotted);
        // Samples arrive through the event loop, so the test waits until each plot has all four. A
        // picture taken earlier could lack part of a line.
        QTRY_VERIFY(s.plottable(s.plotA())->feed().fedCount() == 4
                    && s.plottable(s.plotB())->feed().fedCount() == 4);
        FPSPlot &surface = *s.f.plot->surface();
        // The explicit replot makes the picture reflect the settings just made instead of waiting
        // for the next scheduled one. RGB32 makes each pixel opaque, as the comparison with the
        // background colour needs.
        const auto picture = [&surface]() {
            surface.replotNow();
            return surface.grab().toImage().convertToFormat(QImage::Format_RGB32);
        };
        // The result is dropped on purpose; grabbing settles pending layout and resizing, so the
        // pictures that follow are taken at a settled size.
        s.f.plot->grab();
        const QColor background = s.f.plot->backgroundColor();
        const QImage both = picture();

        Plot::ErrorList errors;
        QVERIFY(s.f.plot->setPlottableVisibility(group0, s.plotB(), Plot::HideRequest, errors));
        const QImage oneHidden = picture();
        QVERIFY(s.f.plot->setPlottableHighlightState(
                group0, s.plotA(), PlottableHighlightState::Line, true, false, errors));
        QVERIFY(s.f.plot->setPlottableSetting(group0, s.plotA(), PlottableSettingId::LineWidth, 9));
        const QImage wide = picture();
        saveShot(QStringLiteral("core-visibility-then-wide-line"), {both, oneHidden, wide});

        // The whole picture is counted, axes and labels included, so a single count says little;
        // only the differences between the three do.
        const int bothPixels = paintedPixels(both, both.rect(), background);
        const int oneHiddenPixels = paintedPixels(oneHidden, oneHidden.rect(), background);
        const int widePixels = paintedPixels(wide, wide.rect(), background);
        // Shown when a check fails, in the order both, one hidden, wide.
        const QString counts
                = QStringLiteral("%1 %2 %3").arg(bothPixels).arg(oneHiddenPixels).arg(widePixels);
        // Both bounds matter: above zero rules out an empty picture, and below bothPixels shows
        // that hiding B removed something.
        QVERIFY2(oneHiddenPixels > 0 && oneHiddenPixels < bothPixels, qPrintable(counts));
        // The nine-pixel line adds more than the thin line of the hidden plot took away.
        QVERIFY2(widePixels - oneHiddenPixels > bothPixels - oneHiddenPixels, qPrintable(counts));
    }

    void plottableSelectionFollowsTheGroups()
    {
        SelectionFixture s;
        QVERIFY(s.plotted);
        QSignalSpy spy(s.f.plot.get(), &Plot::plottableSelectionChanged);
        PlottableSelection wanted;
        wanted[group0].insert(s.plotB());
        s.f.plot->setPlottableSelection(wanted);
        QVERIFY(s.f.plot->selectedPlottables() == wanted);
        QVERIFY(s.plottable(s.plotB())->isSelected());
        QVERIFY(!s.plottable(s.plotA())->isSelected());
        QCOMPARE(spy.count(), 1);
        // The first argument holds the plots newly selected, the second those newly deselected.
        QVERIFY(spy.at(0).at(0).value<PlottableSelection>() == wanted);
        QVERIFY(spy.at(0).at(1).value<PlottableSelection>().empty());

        // An empty selection deselects; the same selection again says nothing.
        s.f.plot->setPlottableSelection({});
        QVERIFY(s.f.plot->selectedPlottables().empty());
        QCOMPARE(spy.count(), 2);
        // The spy has not been cleared, so the second signal is entry 1.
        QVERIFY(spy.at(1).at(1).value<PlottableSelection>() == wanted);
        s.f.plot->setPlottableSelection({});
        QCOMPARE(spy.count(), 2);

        // A change of several plots is reported once, as a whole: one plot for the other, then
        // both, then none.
        PlottableSelection onlyA;
        onlyA[group0].insert(s.plotA());
        PlottableSelection both = wanted;
        both[group0].insert(s.plotA());
        // Each step starts from the selection the previous one left, so the order is part of the
        // test. Going from {B} to {A} reports A selected and B deselected; going on to {A, B}
        // reports only B, because A was selected already; the empty set then reports both as
        // deselected.
        const struct
        {
            PlottableSelection set;
            PlottableSelection selected;
            PlottableSelection deselected;
        } steps[] = {{wanted, wanted, {}}, {onlyA, onlyA, wanted}, {both, wanted, {}},
                     {{}, {}, both}};
        for (const auto &step : steps) {
            // Clearing lets every step read its own signal as entry 0.
            spy.clear();
            s.f.plot->setPlottableSelection(step.set);
            QVERIFY(s.f.plot->selectedPlottables() == step.set);
            QCOMPARE(spy.count(), 1);
            QVERIFY(spy.at(0).at(0).value<PlottableSelection>() == step.selected);
            QVERIFY(spy.at(0).at(1).value<PlottableSelection>() == step.deselected);
        }
    }

    // The plots a selection adds are drawn above the others, the last of them on top, in the
    // surface and in the plot's record of the layers.
    void selectedPlotsAreDrawnAboveTheOthers()
    {
        SelectionFixture s;
        QVERIFY(s.plotted);
        // A plot gets its layer with its first samples.
        QTRY_VERIFY(s.plottable(s.plotA())->isAttached() && s.plottable(s.plotB())->isAttached());
        // Fetched only after the wait above, since an unattached plot has no layer yet.
        QCPLayer *a = s.plottable(s.plotA())->plotLayer();
        QCPLayer *b = s.plottable(s.plotB())->plotLayer();
        QVERIFY(a && b && a != b);
        // Checks two records at once. In QCustomPlot a layer with a higher index is drawn later
        // and so lies on top, whereas plottableLayerOrder() lists the topmost layer first.
        const auto recordShows = [plot = s.f.plot.get()](QCPLayer *top, QCPLayer *below) {
            return top->index() > below->index()
                    && plot->layers().plottableLayerOrder()
                    == std::list<QCPLayer *>{top, below};
        };
        // Before any selection B, the second tag, lies above A, so selecting A next has to change
        // the order to be noticed.
        QVERIFY(recordShows(b, a));

        PlottableSelection onlyA;
        onlyA[group0].insert(s.plotA());
        s.f.plot->setPlottableSelection(onlyA);
        QVERIFY(recordShows(a, b));
        // Deselecting moves nothing; both selected at once put B, the selection's last, on top.
        s.f.plot->setPlottableSelection({});
        QVERIFY(recordShows(a, b));
        // The selection is empty at this point, so both plots count as added and both are raised,
        // A first and then B.
        s.f.plot->setPlottableSelection(s.f.plot->uniquePlots());
        QVERIFY(recordShows(b, a));
    }
};

// Supplies main with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestPlotSelection)
#include "tst_plotselection.moc"
