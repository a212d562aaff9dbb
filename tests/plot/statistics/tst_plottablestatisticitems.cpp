// Statistic visualisation items on a plottable: where the text boxes of a line hang and which of
// their anchors the arrows start from, mirrored lines, compounds lifted as a whole on a click of
// one child, and interval items that ignore clicks.

#include "../plot/plottablefixture.h"

#include "plot/statistics/plottablecompoundstatisticitem.h"
#include "plot/statistics/plottablestatisticitemlinetext.h"
#include "plot/statistics/plottablestatisticitemsampleintervalcircle.h"
#include "plot/statistics/plottablestatisticitemsampleintervaltext.h"

#include <QTest>

using namespace Zv::Plot;

namespace {

// Builds statistic items by hand on a fixture's graph and reads back the chart objects behind
// them: anchors, offsets, layer order and label text. An item is constructed first, then attached
// with attachToPlottable(), and only then asked for its lines, texts and arrows. Clicks are
// imitated by emitting the plot's itemClick signal for a chart item, so no mouse position or hit
// test is involved. The counters are read right after the emit, so clicks have to be handled
// within it.
const std::vector<quint64> itemTimes = {1000, 2000, 3000};
const std::vector<float> itemValues = {1.0f, 2.0f, 3.0f};

// The name of the text box anchor the arrow starts from.
QString anchorName(QCPItemText &text, const QCPItemAnchor *anchor)
{
    // A name instead of a pointer makes a failed comparison readable. position is listed as well,
    // because an arrow may start there when no side or edge applies.
    const std::pair<QCPItemAnchor *, const char *> anchors[] = {
            {text.position, "position"}, {text.topLeft, "topLeft"}, {text.top, "top"},
            {text.topRight, "topRight"}, {text.right, "right"}, {text.bottomRight, "bottomRight"},
            {text.bottom, "bottom"}, {text.bottomLeft, "bottomLeft"}, {text.left, "left"}};
    for (const auto &entry : anchors)
        if (entry.first == anchor)
            return QLatin1String(entry.second);
    // Also the result for a null anchor, that is, an arrow start that hangs on nothing.
    return QStringLiteral("none");
}

} // namespace

class TestPlottableStatisticItems : public QObject
{
    Q_OBJECT

private slots:
    void arrowStartsAtTheAnchorFacingTheLineEnd_data()
    {
        // The offset runs from the line end to the text, with positive y pointing down: (5, 5) is
        // right and below.
        QTest::addColumn<QPointF>("offset");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QString>("anchor");
        // Plain ints, so that combining them with | gives an int, the type of the alignment
        // column.
        const int left = Qt::AlignLeft, right = Qt::AlignRight, top = Qt::AlignTop,
                  bottom = Qt::AlignBottom, vcentre = Qt::AlignVCenter, hcentre = Qt::AlignHCenter;
        // The offset alone decides here: a text right and below faces the line end with its top
        // left corner, although its alignment says right.
        QTest::newRow("right and below") << QPointF(5, 5) << (right | top) << "topLeft";
        QTest::newRow("right and above") << QPointF(5, -5) << (left | bottom) << "bottomLeft";
        // With no vertical offset the alignment supplies the edge, here top, while the side still
        // comes from the offset.
        QTest::newRow("right, level, top") << QPointF(5, 0) << (left | top) << "topLeft";
        // Neither the offset nor the alignment names an edge, so only the side is left.
        QTest::newRow("right, level, centred") << QPointF(11, 0) << (left | vcentre) << "left";
        QTest::newRow("left, level, bottom") << QPointF(-5, 0) << (right | bottom) << "bottomRight";
        QTest::newRow("left and above") << QPointF(-5, -5) << (hcentre | top) << "bottomRight";
        QTest::newRow("below, centred") << QPointF(0, 11) << (hcentre | top) << "top";
        // The reverse case: the offset gives the bottom edge, and the alignment supplies the
        // missing side.
        QTest::newRow("above, right side") << QPointF(0, -11) << (right | bottom) << "bottomRight";
        // Without any offset both parts come from the alignment, and left wins when left and right
        // are both set.
        QTest::newRow("on the point, both sides count as left") << QPointF(0, 0) << (left | right | top) << "topLeft";
        QTest::newRow("on the point, no side, no edge") << QPointF(0, 0) << vcentre << "position";
    }

    void arrowStartsAtTheAnchorFacingTheLineEnd()
    {
        QFETCH(QPointF, offset);
        QFETCH(int, alignment);
        QFETCH(QString, anchor);
        PlottableFixture fixture(itemTimes, itemValues);
        const auto graph = fixture.graph();
        StatisticLineTextStyle style;
        // Text 1 is left out, so index 0 has no text; index 1 stands for text 2 and its arrow.
        style.textFlags = StatisticLineTextStyle::showText2;
        style.offset2 = offset;
        style.alignment2 = alignment;
        // The line runs towards higher keys, so the offset applies as given; a line towards lower
        // keys would mirror it.
        PlottableStatisticItemLineText item(style, QPointF(1.5, 2), QPointF(2.5, 2));
        item.attachToPlottable(*graph);
        QVERIFY(!item.text(0));
        QCPItemText *text = item.text(1);
        QVERIFY(text);
        QCOMPARE(anchorName(*text, item.arrow(1)->start->parentAnchor()), anchor);
        // The arrow ends on the line's end and the text hangs on the same point, so both follow
        // when the line moves.
        QCOMPARE(item.arrow(1)->end->parentAnchor(), item.line()->end);
        QCOMPARE(text->position->parentAnchor(), item.line()->end);
    }

    void lineTowardsLowerKeysMirrorsItsTexts()
    {
        PlottableFixture fixture(itemTimes, itemValues);
        const auto graph = fixture.graph();
        StatisticLineTextStyle style;
        style.textFlags = StatisticLineTextStyle::showText1 | StatisticLineTextStyle::showText2;
        PlottableStatisticItemLineText forward(style, QPointF(1.5, 2), QPointF(2.5, 2));
        // The same two points in swapped order, so any difference between the texts comes from the
        // direction alone.
        PlottableStatisticItemLineText backward(style, QPointF(2.5, 2), QPointF(1.5, 2));
        forward.attachToPlottable(*graph);
        backward.attachToPlottable(*graph);
        for (int i = 0; i < 2; ++i) {
            QCPItemText *f = forward.text(i);
            QCPItemText *b = backward.text(i);
            // The position is relative to its anchor on the line, so mirroring shows as a plain
            // change of sign.
            QCOMPARE(b->position->coords().x(), -f->position->coords().x());
            QCOMPARE(bool(b->positionAlignment() & Qt::AlignLeft),
                     bool(f->positionAlignment() & Qt::AlignRight));
            // Text 1 stays beyond the start point: left of a forward line, right of a backward one.
            QCOMPARE(b->position->parentAnchor(), i == 0 ? backward.line()->start : backward.line()->end);
        }
        // Two offsets of zero would pass the mirror comparison as well; these checks pin down the
        // actual side.
        QVERIFY(forward.text(0)->position->coords().x() < 0);
        QVERIFY(backward.text(0)->position->coords().x() > 0);
    }

    void clickOnAChildLiftsTheWholeCompound()
    {
        PlottableFixture fixture(itemTimes, itemValues);
        const auto graph = fixture.graph();
        QCPLayer *items = fixture.surface.layers.items();
        PlottableCompoundStatisticItem compound;
        auto first = std::make_unique<PlottableStatisticItemLine>(StatisticLineStyle(), QPointF(1, 1), QPointF(2, 2));
        auto second = std::make_unique<PlottableStatisticItemLine>(StatisticLineStyle(), QPointF(1, 2), QPointF(2, 1));
        // Taken before the moves below, which hand the children to the compound and leave the
        // unique pointers empty.
        PlottableStatisticItemLine *firstItem = first.get();
        PlottableStatisticItemLine *secondItem = second.get();
        compound.addChild(std::move(first));
        compound.addChild(std::move(second));
        compound.attachToPlottable(*graph);
        compound.setLayer(items);
        // Put on the layer after the compound, so it starts on top of both children. The check
        // below makes sure of that, as otherwise the later order would prove nothing.
        PlottableStatisticItemLine other(StatisticLineStyle(), QPointF(1, 3), QPointF(2, 3));
        other.attachToPlottable(*graph);
        other.setLayer(items);
        QCOMPARE(items->children().last(), other.line());

        int compoundClicked = 0;
        connect(&compound, &PlottableStatisticItem::clicked, this, [&compoundClicked](PlottableStatisticItem &) { ++compoundClicked; });
        int childClicked = 0;
        connect(firstItem, &PlottableStatisticItem::clicked, this, [&childClicked](PlottableStatisticItem &) { ++childClicked; });
        int otherClicked = 0;
        connect(&other, &PlottableStatisticItem::clicked, this, [&otherClicked](PlottableStatisticItem &) { ++otherClicked; });
        QMouseEvent event(QEvent::MouseButtonRelease, QPointF(), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        emit fixture.surface.plot.itemClick(firstItem->line(), &event);

        // One click counts once for the compound, although it has two children, and the clicked
        // child still reports its own.
        QCOMPARE(compoundClicked, 1);
        QCOMPARE(childClicked, 1);
        QCOMPARE(otherClicked, 0);
        // Both children above the other item, the clicked line on top.
        const QList<QCPLayerable *> order = items->children();
        // The second child was not clicked and is lifted only because it belongs to the same
        // compound. A later place in children() is drawn further on top.
        QVERIFY(order.indexOf(secondItem->line()) > order.indexOf(other.line()));
        QCOMPARE(order.last(), firstItem->line());
    }

    void intervalItemsIgnoreClicks()
    {
        PlottableFixture fixture(itemTimes, itemValues);
        const auto graph = fixture.graph();
        StatisticIntervalData data;
        data.extra = 5;
        // The cursors' keys are seconds: 1.0 and 2.0 are the samples at 1000 and 2000 ms, which
        // gives the 1000ms label.
        const PlottableDataCursor a(graph.get(), 1.0);
        const PlottableDataCursor b(graph.get(), 2.0);
        PlottableStatisticItemSampleIntervalCircle circle(data, a, b);
        // Changed after the circle was built. The circle must still show 5 at the end, so it may
        // not refer back to data.
        data.extra = 1;
        PlottableStatisticItemSampleIntervalText text(data, a, b);
        circle.attachToPlottable(*graph);
        text.attachToPlottable(*graph);
        QVERIFY(!circle.isClickable());
        // The circle recognises the ellipse as its own, so a missing clicked signal means that the
        // click was ignored, not that it went unrecognised.
        QVERIFY(circle.ownsItem(circle.ellipse()));
        int circleClicked = 0;
        connect(&circle, &PlottableStatisticItem::clicked, this, [&circleClicked](PlottableStatisticItem &) { ++circleClicked; });
        int textClicked = 0;
        connect(&text, &PlottableStatisticItem::clicked, this, [&textClicked](PlottableStatisticItem &) { ++textClicked; });
        QMouseEvent event(QEvent::MouseButtonRelease, QPointF(), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        emit fixture.surface.plot.itemClick(circle.ellipse(), &event);
        emit fixture.surface.plot.itemClick(text.text(), &event);
        QCOMPARE(circleClicked, 0);
        QCOMPARE(textClicked, 0);
        // One second between the samples, in whole milliseconds.
        QCOMPARE(text.text()->text(), QStringLiteral("1000ms"));
        // Both coordinates come from the extra value of 5 that the circle was built with.
        QCOMPARE(circle.ellipse()->bottomRight->coords(), QPointF(5, 5));
    }
};

QTEST_MAIN(TestPlottableStatisticItems)
#include "tst_plottablestatisticitems.moc"
