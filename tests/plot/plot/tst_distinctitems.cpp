// Colours and scatter shapes handed out to the plottables of one plot: the order of the pools,
// least-used selection, releases, queued items and refused additions.

#include "plot/plot/distinctcolorset.h"
#include "plot/plot/distinctscattershapeset.h"

#include <QTest>

using namespace Zv::Plot;

namespace {

// Turns colours into readable names for comparing. The set leads from colour to position and from
// number to name, so the number is found by searching the map for the position. A colour outside
// the pool appears as its hex name.
QStringList colorNames(const DistinctColorSet &set, const QList<QColor> &colors)
{
    QStringList names;
    for (const QColor &color : colors) {
        const auto position = set.positionOf(color);
        if (!position) {
            names.append(color.name());
            continue;
        }
        for (const auto &[number, index] : set.positionByNumber()) {
            if (index == *position)
                names.append(set.names().at(number));
        }
    }
    return names;
}

// Acquiring raises the use counts, so each call changes what the selector gives next.
QStringList acquireColors(DistinctColorSelector &selector, int count)
{
    QList<QColor> colors;
    for (int i = 0; i < count; ++i)
        colors.append(selector.acquire());
    return colorNames(*selector.set(), colors);
}

// The index in this list is the position in the pool; the release test relies on that to turn a
// name into an item.
const QStringList allColors = {"Blue", "Red",   "Green",  "Orange", "Purple", "Cyan",
                               "Magenta", "Teal", "Brown", "Maroon", "Olive", "Navy"};

} // namespace

class TestDistinctItems : public QObject
{
    Q_OBJECT

private slots:
    void colorPoolHoldsTheTwelveColoursInOrder()
    {
        const DistinctColorSet set;
        QCOMPARE(set.items().size(), 12);
        QCOMPARE(colorNames(set, set.items().toList()), allColors);
        // Numbers skip 3, 8, 9, 11, 13, 15 and 17; positions do not.
        QCOMPARE(set.positionByNumber().at(4), 3);
        // The numbers 0 to 18 without the seven gaps leave twelve, so the last number, 18, stands
        // at position 11.
        QCOMPARE(set.positionByNumber().at(18), 11);
        QVERIFY(set.positionByNumber().count(3) == 0);
        QCOMPARE(set.items().at(1).rgba(), 0xFFE6194Bu);
        QCOMPARE(set.items().at(11).rgba(), 0xFF000075u);
    }

    void freshSelectorsWalkThePoolsInOrderAndStartAgain()
    {
        DistinctColorSelector colors(std::make_shared<DistinctColorSet>());
        // After twelve colours every count is 1, and the tie goes to the earliest position, so the
        // thirteenth is Blue again.
        QCOMPARE(acquireColors(colors, 13), allColors + QStringList{"Blue"});

        DistinctScatterShapeSelector shapes(std::make_shared<DistinctScatterShapeSet>());
        QList<QCPScatterStyle::ScatterShape> handed;
        // One more than the eight shapes, to see the start over.
        for (int i = 0; i < 9; ++i)
            handed.append(shapes.acquire());
        const QList<QCPScatterStyle::ScatterShape> expected
                = {QCPScatterStyle::ssCircle,   QCPScatterStyle::ssSquare,
                   QCPScatterStyle::ssCross,    QCPScatterStyle::ssDiamond,
                   QCPScatterStyle::ssTriangle, QCPScatterStyle::ssPlus,
                   QCPScatterStyle::ssTriangleInverted, QCPScatterStyle::ssStar,
                   QCPScatterStyle::ssCircle};
        QCOMPARE(handed, expected);
    }

    void countsBelongToOnePlot()
    {
        const auto set = std::make_shared<DistinctColorSet>();
        // Both selectors share the set but keep their own counts, so three colours taken from the
        // first do not move the second away from Blue.
        DistinctColorSelector first(set);
        DistinctColorSelector second(set);
        acquireColors(first, 3);
        QCOMPARE(acquireColors(second, 1), QStringList{"Blue"});
    }

    void releasedColoursComeBackByLowestCountThenPosition_data()
    {
        QTest::addColumn<QStringList>("released");
        QTest::addColumn<QStringList>("next");
        // All rows start with every count at 1. A released colour drops to 0 and comes first; once
        // it is taken again all are equal and Blue follows.
        QTest::newRow("nothing released starts again") << QStringList{} << QStringList{"Blue", "Red"};
        QTest::newRow("red") << QStringList{"Red"} << QStringList{"Red", "Blue"};
        // Red is released first, yet Blue comes first: position breaks the tie, not the order of
        // release.
        QTest::newRow("red and blue: earliest wins")
                << QStringList{"Red", "Blue"} << QStringList{"Blue", "Red", "Blue"};
        // A count of -1 would hand out Navy twice in a row; held at 0, it comes once and Blue
        // follows.
        QTest::newRow("navy twice: count stays at 0")
                << QStringList{"Navy", "Navy"} << QStringList{"Navy", "Blue"};
        QTest::newRow("colour outside the pool is ignored")
                << QStringList{"#123456"} << QStringList{"Blue"};
    }

    void releasedColoursComeBackByLowestCountThenPosition()
    {
        QFETCH(QStringList, released);
        QFETCH(QStringList, next);
        const auto set = std::make_shared<DistinctColorSet>();
        DistinctColorSelector selector(set);
        acquireColors(selector, 12);
        for (const QString &name : released) {
            const int position = allColors.indexOf(name);
            // A name that is not in the list is read as a colour value, which gives an item the
            // selector does not know.
            selector.release(position >= 0 ? set->items().at(position) : QColor(name));
        }
        QCOMPARE(acquireColors(selector, next.size()), next);
    }

    void countsNeverGoBelowZero()
    {
        const auto set = std::make_shared<DistinctColorSet>();
        DistinctColorSelector selector(set);
        QVERIFY(!selector.changeUse(0, false));
        QCOMPARE(selector.useCount(0), 0);
        // Position 12 is one past the end. The change is refused, and the count of an unknown
        // position reads as -1, apart from 0 for an unused item.
        QVERIFY(!selector.changeUse(12, true));
        QCOMPARE(selector.useCount(12), -1);
        selector.release(set->items().at(0));
        QCOMPARE(selector.useCount(0), 0);
        // Counts position 5, Cyan, as used without handing it out, so the next six colours pass
        // from Purple straight to Magenta.
        QVERIFY(selector.changeUse(5, true));
        QCOMPARE(acquireColors(selector, 6),
                 QStringList({"Blue", "Red", "Green", "Orange", "Purple", "Magenta"}));
    }

    void queuedItemsComeFirstInQueueOrder()
    {
        const auto set = std::make_shared<DistinctColorSet>();
        DistinctColorSelector selector(set);
        const QColor picked(0x12, 0x34, 0x56);
        // Queues Green, from the pool, before a colour that the pool does not contain.
        selector.preferNext(set->items().at(2));
        selector.preferNext(picked);
        QCOMPARE(selector.acquire(), set->items().at(2));
        QCOMPARE(selector.acquire(), picked);
        // The queued pool colour is counted, the user's own colour is not.
        QCOMPARE(selector.useCount(2), 1);
        // Green already has a count of 1 from the queue, so the walk goes from Red to Orange.
        QCOMPARE(acquireColors(selector, 3), QStringList({"Blue", "Red", "Orange"}));

        selector.preferNext(picked);
        // The cleared colour must not come out any more; the walk goes on with the next unused
        // position, Purple.
        selector.clearPreferred();
        QCOMPARE(acquireColors(selector, 1), QStringList{"Purple"});
    }

    void coloursAreComparedByTheirArgbValue()
    {
        const DistinctColorSet set;
        const QColor blue = QColor::fromRgba(0xFF4363D8);
        // The same colour held as HSV. QColor's own comparison also looks at the colour model and
        // would call the two different, so the set has to compare the ARGB values.
        const QColor hsvBlue = QColor::fromHsv(blue.hsvHue(), blue.hsvSaturation(), blue.value());
        QCOMPARE(hsvBlue.spec(), QColor::Hsv);
        QCOMPARE(hsvBlue.rgba(), blue.rgba());
        QCOMPARE(set.positionOf(hsvBlue), std::optional<int>(0));
        // Alpha is part of the value: the same blue at half opacity is not in the pool.
        QCOMPARE(set.positionOf(QColor::fromRgba(0x804363D8)), std::optional<int>());
    }

    void addRefusesTakenItemsAndNumbers_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QColor>("color");
        // Each row breaks one rule alone: 30 is a free number with a taken colour, 4 a taken
        // number with a new colour.
        QTest::newRow("colour in the pool") << 30 << QColor::fromRgba(0xFF3CB44B);
        QTest::newRow("number in use") << 4 << QColor(1, 2, 3);
    }

    void addRefusesTakenItemsAndNumbers()
    {
        QFETCH(int, number);
        QFETCH(QColor, color);
        DistinctColorSet set;
        // Copies taken before the call, to show that a refused addition changes none of the set's
        // containers.
        const auto items = set.items();
        const auto numbers = set.positionByNumber();
        const auto names = set.names();
        QVERIFY(!set.add(number, QStringLiteral("Extra"), color));
        QCOMPARE(set.items(), items);
        QVERIFY(set.positionByNumber() == numbers);
        QVERIFY(set.names() == names);
        QCOMPARE(set.positions().size(), std::size_t(12));
        QCOMPARE(set.positionOf(QColor(1, 2, 3)), std::optional<int>());

        // Number 3 is one of the gaps and therefore free. The new item goes to the end at position
        // 12, not between numbers 2 and 4, so existing positions stay valid.
        QVERIFY(set.add(3, QStringLiteral("Extra"), QColor(1, 2, 3)));
        QCOMPARE(set.positionOf(QColor(1, 2, 3)), std::optional<int>(12));
    }

    void emptyPoolsHaveNothingToGive()
    {
        // With no item to choose from, the selector must still return something: an invalid colour
        // here, and the shape that draws nothing below.
        auto emptyColors = std::make_shared<DistinctItemSet<QColor, ColorCompare>>();
        DistinctItemSelector<DistinctItemSet<QColor, ColorCompare>> none(emptyColors);
        QVERIFY(!none.acquire().isValid());

        auto emptyShapes
                = std::make_shared<DistinctItemSet<QCPScatterStyle::ScatterShape, ScatterShapeCompare>>();
        DistinctItemSelector<decltype(emptyShapes)::element_type> noShapes(emptyShapes);
        QCOMPARE(noShapes.acquire(), QCPScatterStyle::ssNone);
    }
};

// Colours and shapes need no window, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestDistinctItems)
#include "tst_distinctitems.moc"
