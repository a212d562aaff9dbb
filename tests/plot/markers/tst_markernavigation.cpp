// Zooming to, centring on and aligning selected markers, and moving markers onto the place of
// one of them, with the failure texts the user sees.

#include "markermetatypes.h"
#include "markerplotfixture.h"

#include <cmath>

using namespace Zv::Plot;

namespace {

// Where x sits within the axis' visible range, 0 at the lower and 1 at the upper end.
double relativePlace(const Axis &axis, double x)
{
    const Range &r = axis.visibleRange();
    // A place outside the visible range gives a value below 0 or above 1, which the tests use for
    // a marker off screen. The range must have a width, as it is the divisor. On an axis showing 2
    // ... 8, x = 3 gives 1/6.
    return (x - r.lower) / (r.upper - r.lower);
}

// Computed ranges and positions pass through divisions, so they are compared with a tolerance. It
// is absolute, which suits the small values here (seconds up to 14, places around 0 ... 1) but not
// large time stamps.
bool near(double a, double b)
{
    return std::abs(a - b) < 1e-9;
}

// As string lists, the errors compare in one step: number, order and wording must all match, so an
// extra message fails a test as much as a wrong one.
QStringList texts(const Plot::ErrorList &errors)
{
    return QStringList(errors.begin(), errors.end());
}

} // namespace

// Qt Test runs each private slot as a test and, where a slot of the same name with _data exists,
// once per row of it. Tests build their own fixture, so ranges and markers do not carry over.
// addGroup() takes tag numbers, plottableOf() picks a plot of the group by its tag, and mark()
// places a marker by number and x and returns the id that selections are made of.
class TestMarkerNavigation : public QObject
{
    Q_OBJECT

private slots:
    // Starts from an id that is found and changes one part at a time, so a lookup that ignored the
    // group or the number would still find the marker and fail.
    void findMarkerNamesGroupPlottableAndNumber()
    {
        MarkerPlotFixture f;
        PlottableGroup *group = f.addGroup({0});
        QVERIFY(group);
        Plottable *a = f.plottableOf(*group, 0);
        const UniqueMarkerID m = f.mark(*a, 3, 4.5);
        QCOMPARE(f.plot->findMarker(m), a->findMarker(3));
        // The comparison above would also hold for two null pointers, so the marker must be shown
        // to exist as well.
        QVERIFY(f.plot->findMarker(m));
        UniqueMarkerID otherGroup = m;
        otherGroup.plottable.group = Types::PlottableGroupID(9);
        QVERIFY(!f.plot->findMarker(otherGroup));
        UniqueMarkerID otherNumber = m;
        otherNumber.markerId = 4;
        QVERIFY(!f.plot->findMarker(otherNumber));
    }

    // Markers M1 and M2 at x1 and x2 on the plots of tags A (bit 1) and B (bit 2) of one group.
    void zoomToMarkers_data()
    {
        QTest::addColumn<double>("x1");
        QTest::addColumn<double>("x2");
        // The plots are bit masks: 1 is A only, 2 is B only, 3 is both.
        QTest::addColumn<int>("m1Plots");
        QTest::addColumn<int>("m2Plots");
        QTest::addColumn<bool>("thirdMarker");
        QTest::addColumn<bool>("zoomed");
        QTest::newRow("both on both plots") << 2.5 << 7.0 << 3 << 3 << false << true;
        QTest::newRow("given in the other order") << 7.0 << 2.5 << 3 << 3 << false << true;
        // Mask 2 for both markers puts M1 and M2 on B alone; one plot carrying the pair is enough
        // to zoom.
        QTest::newRow("on one plot") << 2.5 << 7.0 << 2 << 2 << false << true;
        QTest::newRow("three markers") << 2.5 << 7.0 << 3 << 3 << true << false;
        // M1 is only on A and M2 only on B. They share the group's axis, but no plot carries both,
        // so nothing is zoomed.
        QTest::newRow("on different plots only") << 2.5 << 7.0 << 1 << 2 << false << false;
    }

    void zoomToMarkers()
    {
        QFETCH(double, x1);
        QFETCH(double, x2);
        QFETCH(int, m1Plots);
        QFETCH(int, m2Plots);
        QFETCH(bool, thirdMarker);
        QFETCH(bool, zoomed);
        MarkerPlotFixture f;
        PlottableGroup *group = f.addGroup({0, 1});
        QVERIFY(group);
        Axis *axis = group->horizontalAxis();
        // Differs from the zoomed range 2.5 ... 7 at both ends, so an axis left alone cannot pass
        // for a zoomed one.
        axis->setVisibleRange(Range(1.5, 9.5));
        // A copy, taken before the call, that keeps the old range while the axis changes. It is
        // read back from the axis, so the later comparison does not depend on the axis taking the
        // given range exactly.
        const Range before = axis->visibleRange();
        Plottable *plots[2] = {f.plottableOf(*group, 0), f.plottableOf(*group, 1)};
        MarkerSelection selection;
        for (int i = 0; i < 2; ++i) {
            // For i = 0 the mask is tested for 1 (plot A), for i = 1 for 2 (plot B). With a mask
            // of 2 the first pass places nothing and the second marks B.
            if (m1Plots & (1 << i))
                selection.insert(f.mark(*plots[i], 1, x1));
            if (m2Plots & (1 << i))
                selection.insert(f.mark(*plots[i], 2, x2));
        }
        // M3 lies at 5, between the other two, so taking the outermost markers would give a range.
        // The refusal comes from there being three marker numbers, not from where they are.
        if (thirdMarker)
            selection.insert(f.mark(*plots[0], 3, 5.0));
        QCOMPARE(f.plot->zoomToMarkers(selection), zoomed);
        const Range &after = axis->visibleRange();
        if (zoomed) {
            // The smaller x becomes the lower end whichever marker has it: M1 at 7 and M2 at 2.5
            // still give 2.5 ... 7.
            QCOMPARE(after.lower, std::min(x1, x2));
            QCOMPARE(after.upper, std::max(x1, x2));
        } else {
            QCOMPARE(after, before);
        }
    }

    void centerOnMarker_data()
    {
        QTest::addColumn<std::vector<double>>("markers");
        QTest::addColumn<bool>("centred");
        QTest::newRow("one marker") << std::vector<double>{6.0} << true;
        // M0 and M1 on one axis ask for two different centres, so the call refuses and leaves the
        // range alone.
        QTest::newRow("two markers") << std::vector<double>{6.0, 7.0} << false;
        QTest::newRow("none") << std::vector<double>{} << false;
    }

    void centerOnMarker()
    {
        QFETCH(std::vector<double>, markers);
        QFETCH(bool, centred);
        MarkerPlotFixture f;
        PlottableGroup *group = f.addGroup({0});
        QVERIFY(group);
        Axis *axis = group->horizontalAxis();
        axis->setVisibleRange(Range(2, 8));
        const Range before = axis->visibleRange();
        Plottable *a = f.plottableOf(*group, 0);
        MarkerSelection selection;
        // The index is the marker number, so two positions make two different markers, M0 and M1.
        // An empty list leaves the selection empty.
        for (std::size_t i = 0; i < markers.size(); ++i)
            selection.insert(f.mark(*a, Types::MarkerID(i), markers[i]));
        QCOMPARE(f.plot->centerOnMarker(selection), centred);
        const Range &after = axis->visibleRange();
        if (centred) {
            // Centring scrolls without zooming: 2 ... 8 is 6 wide, so a marker at 6 gives 3 ... 9.
            // Reading markers.front() below is valid because only the row with one marker expects
            // centring.
            QVERIFY(near(after.width(), before.width()));
            QVERIFY(near((after.lower + after.upper) / 2, markers.front()));
        } else {
            QCOMPARE(after, before);
        }
    }

    // Two selected ids are accepted here, unlike two markers on one axis, because they carry the
    // same number and lie on different axes. Each axis centres on its own marker and keeps its own
    // width.
    void centerOnMarkerMovesEveryGroupAxis()
    {
        MarkerPlotFixture f;
        PlottableGroup *first = f.addGroup({0});
        PlottableGroup *second = f.addGroup({1});
        QVERIFY(first && second);
        first->horizontalAxis()->setVisibleRange(Range(2, 8));
        second->horizontalAxis()->setVisibleRange(Range(1, 3));
        const double w1 = first->horizontalAxis()->visibleRange().width();
        const double w2 = second->horizontalAxis()->visibleRange().width();
        // With widths 6 and 2, the axes should end at 3 ... 9 around 6 and at 7 ... 9 around 8.
        const MarkerSelection selection{f.mark(*f.plottableOf(*first, 0), 0, 6.0),
                                        f.mark(*f.plottableOf(*second, 1), 0, 8.0)};
        QVERIFY(f.plot->centerOnMarker(selection));
        const Range &r1 = first->horizontalAxis()->visibleRange();
        const Range &r2 = second->horizontalAxis()->visibleRange();
        QVERIFY(near(r1.width(), w1) && near((r1.lower + r1.upper) / 2, 6));
        QVERIFY(near(r2.width(), w2) && near((r2.lower + r2.upper) / 2, 8));
    }

    // A marker M0 on the first group's axis (visible 2 ... 8) at 3, one on the second group's
    // axis (visible 4 ... 6) at 5: the first leads.
    void alignMarkersLinesUpTheAxes_data()
    {
        QTest::addColumn<bool>("equalize");
        QTest::newRow("keeping widths") << false;
        QTest::newRow("equalizing widths") << true;
    }

    void alignMarkersLinesUpTheAxes()
    {
        QFETCH(bool, equalize);
        MarkerPlotFixture f;
        PlottableGroup *first = f.addGroup({0});
        PlottableGroup *second = f.addGroup({1});
        QVERIFY(first && second);
        Axis *lead = first->horizontalAxis();
        Axis *other = second->horizontalAxis();
        lead->setVisibleRange(Range(2, 8));
        other->setVisibleRange(Range(4, 6));
        const Range leadBefore = lead->visibleRange();
        const double otherWidth = other->visibleRange().width();
        const UniqueMarkerID m1 = f.mark(*f.plottableOf(*first, 0), 0, 3.0);
        const UniqueMarkerID m2 = f.mark(*f.plottableOf(*second, 1), 0, 5.0);
        Plot::ErrorList errors;
        // The order in the braces matters: m1 comes first, so its axis leads and the other one
        // follows.
        QVERIFY(f.plot->alignMarkers({m1, m2}, equalize, errors));
        QVERIFY(errors.empty());
        // The markers keep their data positions; the second axis moved.
        QCOMPARE(f.markerX(m1), 3.0);
        QCOMPARE(f.markerX(m2), 5.0);
        QCOMPARE(lead->visibleRange(), leadBefore);
        // The leading marker sits at (3 - 2) / 6 = 1/6 of its axis. Keeping its width of 2, the
        // other axis must show about 4.67 ... 6.67 to have 5 at 1/6; with the width equalized to 6
        // it shows 4 ... 10.
        QVERIFY(near(relativePlace(*other, 5.0), relativePlace(*lead, 3.0)));
        QVERIFY(near(other->visibleRange().width(), equalize ? leadBefore.width() : otherWidth));
    }

    // The marker selected first leads, also when it is not the smallest of the selection:
    // aligning keeps its axis where it is, moving brings the others to its place. The
    // selections hold a marker of each of two groups in either order.
    void theFirstSelectedMarkerLeads_data()
    {
        QTest::addColumn<bool>("secondGroupFirst");
        QTest::addColumn<bool>("move");
        QTest::newRow("align, first group's marker first") << false << false;
        QTest::newRow("align, second group's marker first") << true << false;
        QTest::newRow("move, first group's marker first") << false << true;
        QTest::newRow("move, second group's marker first") << true << true;
    }

    void theFirstSelectedMarkerLeads()
    {
        QFETCH(bool, secondGroupFirst);
        QFETCH(bool, move);
        MarkerPlotFixture f;
        PlottableGroup *first = f.addGroup({0});
        PlottableGroup *second = f.addGroup({1});
        QVERIFY(first && second);
        first->horizontalAxis()->setVisibleRange(Range(2, 8));
        second->horizontalAxis()->setVisibleRange(Range(4, 6));
        // Marker 1 on the first group, marker 4 on the second: the first group's marker is the
        // smaller in marker order.
        const UniqueMarkerID a = f.mark(*f.plottableOf(*first, 0), 1, 3.0);
        const UniqueMarkerID b = f.mark(*f.plottableOf(*second, 1), 4, 5.0);
        // Filled one insert at a time, because the order of selecting is what is tested.
        MarkerSelection selection;
        selection.insert(secondGroupFirst ? b : a);
        selection.insert(secondGroupFirst ? a : b);
        // Iteration follows marker order, so it starts at a even when b was selected first. The
        // leader therefore cannot be read from begin(); the selection has to keep the first
        // selected marker apart from its sorting.
        QCOMPARE(*selection.begin(), a);
        const UniqueMarkerID leader = secondGroupFirst ? b : a;
        const UniqueMarkerID follower = secondGroupFirst ? a : b;
        Axis *leadAxis = (secondGroupFirst ? second : first)->horizontalAxis();
        Axis *followAxis = (secondGroupFirst ? first : second)->horizontalAxis();
        const Range leadBefore = leadAxis->visibleRange();
        const Range followBefore = followAxis->visibleRange();
        // Both positions are taken before the call, since moving changes the follower's.
        const double leaderX = f.markerX(leader);
        const double followerX = f.markerX(follower);

        Plot::ErrorList errors;
        if (move) {
            // Moving changes the marker and leaves both axes. With a leading at 1/6 of its axis, b
            // goes to 4 + 2/6, about 4.33; with b leading at the middle of 4 ... 6, a goes to 5,
            // the middle of 2 ... 8.
            QVERIFY(f.plot->moveMarkersToMarker(selection, errors));
            QCOMPARE(f.markerX(leader), leaderX);
            QVERIFY(near(relativePlace(*followAxis, f.markerX(follower)),
                         relativePlace(*leadAxis, leaderX)));
            QCOMPARE(followAxis->visibleRange(), followBefore);
        } else {
            // Aligning is the reverse: the follower keeps its x and its axis scrolls. With b
            // leading at the middle, the first group's axis must show 0 ... 6 to have 3 there.
            QVERIFY(f.plot->alignMarkers(selection, false, errors));
            QCOMPARE(f.markerX(follower), followerX);
            QVERIFY(near(relativePlace(*followAxis, followerX), relativePlace(*leadAxis, leaderX)));
        }
        QVERIFY(errors.empty());
        QCOMPARE(leadAxis->visibleRange(), leadBefore);
    }

    // What stops aligning, named with the markers and the axis ("%axis"), and what to select.
    void alignMarkersFailures_data()
    {
        // The setup is a key that the test turns into markers. The text keeps "%axis" as a
        // placeholder because the caption is known only once the test has made its plot.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing selected") << QStringLiteral("none")
                << QStringLiteral("Invalid marker selection. No marker selected. Please select at least two different markers on different axes.");
        QTest::newRow("M0 and M1 of one plot")
                << QStringLiteral("M0 and M1")
                << QStringLiteral(
                           "Invalid marker selection. M0 and M1 are selected at different places "
                           "on the same axis \"%axis\", which can be scrolled to line up only one "
                           "place. To align, select one marker on each axis, on two axes or more.");
        QTest::newRow("M0 of two plots at different places")
                << QStringLiteral("same axis apart")
                << QStringLiteral("Invalid marker selection. The selected M0 markers are at "
                                  "different places on the same axis \"%axis\", which can be "
                                  "scrolled to line up only one place. To align, select one marker "
                                  "on each axis, on two axes or more.");
        QTest::newRow("all on one axis at one place")
                << QStringLiteral("same axis together")
                << QStringLiteral("Invalid marker selection. Every selected marker (M0) is on the "
                                  "axis \"%axis\", and aligning scrolls other axes to line up with "
                                  "it. To align, also select a marker on another axis.");
    }

    void alignMarkersFailures()
    {
        QFETCH(QString, setup);
        QFETCH(QString, text);
        // The refusal and its text must not depend on whether widths are equalized. Each pass
        // builds a new plot, so the second starts from the same state.
        for (const bool equalize : {false, true}) {
            MarkerPlotFixture f;
            PlottableGroup *group = f.addGroup({0, 1});
            QVERIFY(group);
            Axis *axis = group->horizontalAxis();
            axis->setVisibleRange(Range(2, 8));
            const Range before = axis->visibleRange();
            Plottable *a = f.plottableOf(*group, 0);
            Plottable *b = f.plottableOf(*group, 1);
            MarkerSelection selection;
            // The key "none" matches no branch and leaves the selection empty. The others place
            // their markers on the one axis that both plots share, so no second axis can be
            // scrolled.
            if (setup == QLatin1String("M0 and M1"))
                selection = {f.mark(*a, 0, 3.0), f.mark(*a, 1, 4.0)};
            else if (setup == QLatin1String("same axis apart"))
                selection = {f.mark(*a, 0, 3.0), f.mark(*b, 0, 4.0)};
            else if (setup == QLatin1String("same axis together"))
                selection = {f.mark(*a, 0, 3.0), f.mark(*b, 0, 3.0)};
            Plot::ErrorList errors;
            QVERIFY(!f.plot->alignMarkers(selection, equalize, errors));
            // An axis without a name of its own appears in the message under its default name.
            const QString caption = axis->name().isEmpty() ? axis->defaultName() : axis->name();
            // replace() changes the string it is called on, so it works on a copy; otherwise the
            // second pass would find no "%axis" left to fill in.
            QCOMPARE(texts(errors), QStringList{QString(text).replace("%axis", caption)});
            QCOMPARE(axis->visibleRange(), before);
        }
    }

    void moveMarkersToMarkerPlacesThemLikeTheFirst()
    {
        MarkerPlotFixture f;
        PlottableGroup *first = f.addGroup({0, 1});
        PlottableGroup *second = f.addGroup({1});
        QVERIFY(first && second);
        Axis *lead = first->horizontalAxis();
        Axis *other = second->horizontalAxis();
        lead->setVisibleRange(Range(2, 8));
        // A different width from the leading axis, so that copying the x or the distance from the
        // left end would not give the same relative place.
        other->setVisibleRange(Range(2, 6));
        const Range otherBefore = other->visibleRange();
        const UniqueMarkerID destination = f.mark(*f.plottableOf(*first, 0), 0, 3.0);
        const UniqueMarkerID sameAxis = f.mark(*f.plottableOf(*first, 1), 1, 7.5);
        const UniqueMarkerID otherAxis = f.mark(*f.plottableOf(*second, 1), 1, 5.0);
        Plot::ErrorList errors;
        // The first id is the destination. It sits at 1/6 of 2 ... 8, so the marker on the other
        // axis goes to 2 + 4/6, about 2.67, while the one sharing the destination's axis goes to 3
        // itself.
        QVERIFY(f.plot->moveMarkersToMarker({destination, sameAxis, otherAxis}, errors));
        QVERIFY(errors.empty());
        QCOMPARE(f.markerX(destination), 3.0);
        QVERIFY(near(f.markerX(sameAxis), 3.0));
        QVERIFY(near(relativePlace(*other, f.markerX(otherAxis)), relativePlace(*lead, 3.0)));
        // The axes stay, and a moved marker sits on its plot's line.
        QCOMPARE(other->visibleRange(), otherBefore);
        // Looked up again after the move to read its type and y. The line falls by 10 per second,
        // so a millisecond is worth 0.01 in y, and the tolerance of 0.02 below leaves room for
        // that rounding.
        const MarkerOnPlottable *moved = f.plot->findMarker(otherAxis);
        QCOMPARE(int(moved->positionType()), int(Types::MarkerPositionType::OnInterpolatedData));
        // Time keys are looked up to the millisecond.
        QVERIFY(std::abs(moved->position().y - (100 - 10 * (moved->position().x - 1))) < 0.02);
    }

    void moveMarkersToMarkerFailures_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<bool>("someMoved");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing selected") << QStringLiteral("none") << false
                << QStringLiteral("Invalid marker selection. No marker selected. Please select at least two different markers.");
        // Two different markers are selected, but both already are at 3 on the same axis. The text
        // differs from that of an empty selection, as the user did select something.
        QTest::newRow("all at the destination") << QStringLiteral("together") << false
                << QStringLiteral("Invalid marker selection. No markers to move. Please select at least two different markers.");
        // A partial move: the call returns false and reports an error, yet the markers that could
        // move have moved.
        QTest::newRow("one would leave its data") << QStringLiteral("outside") << true
                << QStringLiteral("Not all markers could be moved because it would move them outside the data of their plots.");
    }

    void moveMarkersToMarkerFailures()
    {
        QFETCH(QString, setup);
        QFETCH(bool, someMoved);
        QFETCH(QString, text);
        MarkerPlotFixture f;
        PlottableGroup *first = f.addGroup({0, 1});
        PlottableGroup *second = f.addGroup({1});
        QVERIFY(first && second);
        first->horizontalAxis()->setVisibleRange(Range(2, 8));
        // The second axis shows beyond its data (1 ... 10 s).
        second->horizontalAxis()->setVisibleRange(Range(6, 14));
        Plottable *a = f.plottableOf(*first, 0);
        Plottable *b = f.plottableOf(*first, 1);
        MarkerSelection selection;
        // These two ids are set only in the "outside" setup, the one row with someMoved, and are
        // read only under that flag.
        UniqueMarkerID stays;
        UniqueMarkerID moves;
        if (setup == QLatin1String("together")) {
            selection = {f.mark(*a, 0, 3.0), f.mark(*b, 0, 3.0)};
        } else if (setup == QLatin1String("outside")) {
            // The destination lies beyond its axis' right end: the marker at 7 near the left
            // end of the second axis would go past the data's end.
            moves = f.mark(*b, 1, 5.0);
            // The destination at 9.5 is at (9.5 - 2) / 6 = 1.25 of its axis, which on 6 ... 14
            // means 6 + 8 * 1.25 = 16, past the last sample at 10. This marker must therefore stay
            // at 7.
            stays = f.mark(*f.plottableOf(*second, 1), 1, 7.0);
            selection = {f.mark(*a, 0, 9.5), moves, stays};
        }
        Plot::ErrorList errors;
        QVERIFY(!f.plot->moveMarkersToMarker(selection, errors));
        QCOMPARE(texts(errors), QStringList{text});
        if (someMoved) {
            QCOMPARE(f.markerX(stays), 7.0);
            // One marker that cannot move does not hold back the rest: this one shares the
            // destination's axis and reaches 9.5, which is still within the data.
            QVERIFY(near(f.markerX(moves), 9.5));
        }
    }
};

QTEST_MAIN(TestMarkerNavigation)
#include "tst_markernavigation.moc"
