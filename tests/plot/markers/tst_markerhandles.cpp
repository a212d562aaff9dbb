// Where the handles of a marker go: the places read from the settings and their fallbacks,
// the move to the alternative place when a handle would cover its own data point, places the
// user chose, labels pinned to the plot's edge with an arrow, and the point radius.

#include "markerfixture.h"

#include "plot/markers/handlesettings.h"

#include <QSignalSpy>

#include <limits>

using namespace Zv::Plot;
namespace Ids = Zv::Plot::Types::NodeIds;
using Direction = Zv::Plot::Types::AxisDirection;

namespace {

QStringList handlesTestMessages;

void recordHandlesTestMessage(QtMsgType, const QMessageLogContext &, const QString &text)
{
    handlesTestMessages << text;
}

} // namespace

class TestMarkerHandles : public QObject
{
    Q_OBJECT

private slots:
    void keywordsMapToPlaces_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<Direction>("direction");
        QTest::addColumn<int>("place");
        QTest::newRow("h off") << "off" << Direction::Horizontal << 0;
        QTest::newRow("h above, any case") << "BottomAboveAxis" << Direction::Horizontal << 3;
        QTest::newRow("h below") << "BOTTOMBELOWAXIS" << Direction::Horizontal << 2;
        QTest::newRow("h top") << "top" << Direction::Horizontal << 1;
        QTest::newRow("h unknown keeps fallback") << "left" << Direction::Horizontal << 7;
        QTest::newRow("v off") << "Off" << Direction::Vertical << 0;
        QTest::newRow("v left") << "left" << Direction::Vertical << 3;
        QTest::newRow("v right") << "Right" << Direction::Vertical << 1;
        QTest::newRow("v unknown keeps fallback") << "top" << Direction::Vertical << 7;
    }

    void keywordsMapToPlaces()
    {
        QFETCH(QString, keyword);
        QFETCH(Direction, direction);
        QFETCH(int, place);
        QCOMPARE(handlePlaceFromKeyword(keyword, direction, 7), place);
    }

    void placesFollowTheSettings_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("value");
        QTest::addColumn<Direction>("direction");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("alternative");
        QTest::addColumn<int>("place");
        QTest::newRow("x default, normal")
                << int(Ids::MarkerHandleDefaultPos) << "Top" << Direction::Horizontal << 0 << false << 1;
        QTest::newRow("x alternative, focused selected")
                << int(Ids::MarkerHandlePosFocusSelected) << "BottomBelowAxis"
                << Direction::Horizontal << 3 << true << 2;
        QTest::newRow("y default, focused")
                << int(Ids::MarkerValueDefaultPosFocused) << "Right" << Direction::Vertical << 1
                << false << 1;
        QTest::newRow("y alternative, selected off")
                << int(Ids::MarkerValueAltPosSelected) << "Off" << Direction::Vertical << 2
                << true << 0;
    }

    void placesFollowTheSettings()
    {
        QFETCH(int, option);
        QFETCH(QString, value);
        QFETCH(Direction, direction);
        QFETCH(int, state);
        QFETCH(bool, alternative);
        QFETCH(int, place);
        MarkerFixture f;
        QVERIFY(f.settle());
        auto m = f.marker(2, 50);
        QVERIFY(f.surface.setOption(Types::ProjectNodeID(option), value));
        const AxisMarker *axisMarker = direction == Direction::Horizontal ? m->horizontalMarker()
                                                                          : m->verticalMarker();
        const MarkerHandlePosition &handle = axisMarker->handle();
        QCOMPARE(alternative ? handle.alternativePlace(state) : handle.defaultPlace(state), place);
        QCOMPARE(alternative ? m->alternativeHandlePlace(state, direction)
                             : m->defaultHandlePlace(state, direction),
                 place);
    }

    void defaultSettingsGivePlacesPerState()
    {
        MarkerFixture f;
        QVERIFY(f.settle());
        auto m = f.marker(2, 50);
        // The y value is off for an unfocused, unselected marker and shows on focus.
        QVERIFY(!m->verticalMarker()->isEnabled());
        QVERIFY(!m->verticalMarker()->isVisible());
        QVERIFY(m->horizontalMarker()->isVisible());
        QCOMPARE(m->horizontalMarker()->handle().position, 3);
        m->setSelected(true);
        QVERIFY(m->verticalMarker()->isEnabled());
        QVERIFY(m->verticalMarker()->isVisible());
        QCOMPARE(m->verticalMarker()->handle().defaultPlace(2), 1);
        const QString label = m->verticalMarker()->label()->text();
        QVERIFY(label.contains(QLatin1Char('\n')));
        QVERIFY(label.endsWith(QStringLiteral("50")));
        QCOMPARE(m->horizontalMarker()->text(), QStringLiteral("M0"));
    }

    void handleAvoidsItsOwnDataPoint()
    {
        MarkerFixture f;
        QVERIFY(f.settle());
        // Near the bottom edge the x handle would cover the point: it goes to the top.
        auto m = f.marker(2, -8);
        QCOMPARE(m->horizontalMarker()->handle().position, 1);
        QCOMPARE(m->horizontalMarker()->handle().alternative, 1);
        m->setPos(Types::PointF(2, 60, true));
        QCOMPARE(m->horizontalMarker()->handle().position, 3);
        QCOMPARE(m->horizontalMarker()->handle().alternative, 0);
        // A larger clearance moves it at once, without any mouse movement.
        QVERIFY(f.surface.setOption(Ids::MarkerCollisionY, 1000));
        QCOMPARE(m->collisionY(), 1000);
        QCOMPARE(m->horizontalMarker()->handle().position, 1);
    }

    void userPlaceOverridesAutomaticPlacement()
    {
        MarkerFixture f;
        QVERIFY(f.settle());
        auto m = f.marker(2, 60);
        AxisMarker &x = *m->horizontalMarker();
        MarkerHandlePosition chosen = x.handle();
        chosen.position = 2;
        chosen.alternative = 1;
        QVERIFY(x.setHandlePosition(chosen, MarkerHandlePositionCommand::Override));
        QCOMPARE(x.handle().overridden, 1);
        QCOMPARE(x.handle().position, 2);
        // Automatic placements change nothing now, also after an unchanged (ignored) request.
        QVERIFY(!x.setHandlePosition(x.handle(), MarkerHandlePositionCommand::AutoPlace));
        QVERIFY(!x.placeHandle(0, QPointF(0, 0), 0, {}));
        QCOMPARE(x.handle().position, 2);
        QVERIFY(x.placeHandle(0, QPointF(0, 0), 0, MarkerHandlePositionCommand::ClearOverride));
        QCOMPARE(x.handle().overridden, 0);
        QCOMPARE(x.handle().position, 3);
        // Placing again works after every earlier exit.
        MarkerHandlePosition off = x.handle();
        off.position = 0;
        QVERIFY(x.setHandlePosition(off, MarkerHandlePositionCommand::AutoPlace));
        QVERIFY(!x.isEnabled());
        QVERIFY(!x.isVisible());
    }

    void automaticPlacementIsReportedForCopying()
    {
        MarkerFixture f;
        QVERIFY(f.settle());
        auto m = f.marker(2, 60);
        QSignalSpy changes(m->horizontalMarker(), &AxisMarker::handlePositionChanged);
        m->setPos(Types::PointF(2, -8, true));
        QCOMPARE(changes.count(), 1);
        const auto commands = changes.at(0).at(2).value<MarkerHandlePositionCommands>();
        QCOMPARE(commands, MarkerHandlePositionCommands(MarkerHandlePositionCommand::AutoPlace));
    }

    // The clearance counts the label as it is now: a label grown since the last placement
    // moves the handle away from its data point at the next one.
    void grownLabelMovesTheHandle()
    {
        MarkerFixture f;
        QVERIFY(f.settle());
        auto m = f.marker(2, 60);
        QCOMPARE(m->horizontalMarker()->handle().alternative, 0);
        QFont huge = m->horizontalMarker()->label()->font();
        huge.setPixelSize(5000);
        m->horizontalMarker()->label()->setFont(huge);
        m->setPos(Types::PointF(2, 61, true));
        QCOMPARE(m->horizontalMarker()->handle().alternative, 1);
    }

    // Labels of one text are measured once for all markers, but in each label's own font: of
    // two markers at one place showing the same text, only the one with the huge label moves
    // its handle away from the point.
    void labelsOfOneTextAreMeasuredInTheirOwnFont()
    {
        MarkerFixture f;
        QVERIFY(f.settle());
        auto grown = f.marker(2, 60);
        auto plain = f.marker(2, 60);
        QFont huge = grown->horizontalMarker()->label()->font();
        huge.setPixelSize(5000);
        grown->horizontalMarker()->label()->setFont(huge);
        for (auto *m : {grown.get(), plain.get()}) {
            m->setPos(Types::PointF(2, 61, true));
            QCOMPARE(m->horizontalMarker()->label()->text(),
                     grown->horizontalMarker()->label()->text());
        }
        QCOMPARE(grown->horizontalMarker()->handle().alternative, 1);
        QCOMPARE(plain->horizontalMarker()->handle().alternative, 0);
    }

    void labelOutsideTheRangeIsPinnedWithArrow_data()
    {
        QTest::addColumn<double>("lower");
        QTest::addColumn<double>("upper");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("postfix");
        QTest::addColumn<int>("side");
        QTest::newRow("left of the range") << 3.0 << 8.0 << QString(QChar(0x25C4)) << QString()
                                           << int(Qt::AlignLeft);
        QTest::newRow("right of the range") << -4.0 << 1.0 << QString() << QString(QChar(0x25BA))
                                            << int(Qt::AlignRight);
        QTest::newRow("inside") << 0.0 << 5.0 << QString() << QString() << int(Qt::AlignHCenter);
    }

    void labelOutsideTheRangeIsPinnedWithArrow()
    {
        QFETCH(double, lower);
        QFETCH(double, upper);
        QFETCH(QString, prefix);
        QFETCH(QString, postfix);
        QFETCH(int, side);
        MarkerFixture f;
        QVERIFY(f.settle());
        auto m = f.marker(2, 50);
        f.show(*f.time, Range(lower, upper), Range(-10, 110));
        m->updateItems();
        const AxisMarker &x = *m->horizontalMarker();
        QCOMPARE(x.prefix(), prefix);
        QCOMPARE(x.postfix(), postfix);
        QCOMPARE(int(x.label()->positionAlignment() & Qt::AlignHorizontal_Mask), side);
        QVERIFY(x.label()->text().startsWith(prefix + QStringLiteral("M0")));
        const QRect rect = f.surface.plot.axisRect()->rect();
        const double left = x.label()->topLeft->pixelPosition().x();
        const double right = x.label()->bottomRight->pixelPosition().x();
        QVERIFY(left >= rect.left() - 1 && right <= rect.right() + 2);
    }

    void stackedAxisGetsLabelCopyOrLabel()
    {
        MarkerFixture f;
        QVERIFY(f.settle(true));
        QVERIFY(f.time->impl()->offset() > 0);
        const QRect rect = f.surface.plot.axisRect()->rect();
        auto m = f.marker(2, 50);
        const AxisMarker &x = *m->horizontalMarker();
        // A plottable marker's line reaches its axis, and a dotted copy of its label sits there.
        QVERIFY(x.line()->end->pixelPosition().y() > rect.bottom() + 1);
        QVERIFY(x.labelCopy()->visible());
        QVERIFY(x.labelCopy()->position->pixelPosition().y()
                > x.label()->position->pixelPosition().y());
        QVERIFY(x.label()->position->pixelPosition().y() <= rect.bottom() + 1);
        // A mouse marker moves the label itself there and shows no copy.
        auto mouse = f.mouseMarker();
        MouseInfo info;
        MousePos pos;
        pos.x = 100;
        pos.y = 100;
        pos.valid = true;
        pos.modifiers = Qt::ShiftModifier;
        info.setMousePos(pos);
        info.setClosestPoint(Types::PointF(2, 50, true));
        info.setPlottable(f.plottable.get());
        mouse->setMouseInfo(info);
        const AxisMarker &mx = *mouse->horizontalMarker();
        QVERIFY(mx.isVisible());
        QVERIFY(!mx.labelCopy() || !mx.labelCopy()->visible());
        QVERIFY(mx.label()->position->pixelPosition().y() > rect.bottom() + 1);
    }

    void labelCopyTakesTheLabelsLook()
    {
        // The marker is selected before its axis is stacked: the copy that appears then must
        // look like the label (colour, font, border) with a dotted border, on the marker's layer.
        MarkerFixture f;
        QVERIFY(f.settle());
        auto m = f.marker(2, 50);
        m->setSelected(true);
        // A second marker, made and selected after the first, draws after it on their layer.
        auto later = f.marker(3, 60, 1);
        later->setSelected(true);
        const AxisMarker &x = *m->horizontalMarker();
        QVERIFY(x.label()->font().bold());
        QVERIFY(!x.labelCopy() || !x.labelCopy()->visible());
        QVERIFY(f.settle(true));
        QVERIFY(f.time->impl()->offset() > 0);
        m->updateItems();
        later->updateItems();
        QVERIFY(x.labelCopy());
        // Each copy is drawn right after its label, as if it had been made with the label, so
        // that the later marker still draws over the first one's copy.
        const QList<QCPLayerable *> drawn = x.layer()->children();
        for (const PlottableMarker *marker : {m.get(), later.get()}) {
            const AxisMarker &handle = *marker->horizontalMarker();
            QVERIFY(handle.labelCopy());
            QCOMPARE(drawn.indexOf(handle.labelCopy()), drawn.indexOf(handle.label()) + 1);
        }
        QVERIFY(drawn.indexOf(x.labelCopy())
                < drawn.indexOf(later->pointMarker()->items().front()));
        QVERIFY(x.labelCopy()->visible());
        QCOMPARE(x.labelCopy()->text(), x.label()->text());
        QCOMPARE(x.labelCopy()->color(), x.label()->color());
        QCOMPARE(x.labelCopy()->font(), x.label()->font());
        QCOMPARE(x.labelCopy()->pen().color(), x.label()->pen().color());
        QCOMPARE(x.labelCopy()->pen().width(), x.label()->pen().width());
        QCOMPARE(x.labelCopy()->pen().style(), Qt::DotLine);
        QCOMPARE(x.labelCopy()->brush(), x.label()->brush());
        QCOMPARE(x.labelCopy()->layer(), x.layer());
        QVERIFY(!x.labelCopy()->selectable());
        // Deselected, both go back to the normal look together.
        m->setSelected(false);
        QVERIFY(!x.label()->font().bold());
        QCOMPARE(x.labelCopy()->font(), x.label()->font());
        QCOMPARE(x.labelCopy()->pen().color(), x.label()->pen().color());
        QCOMPARE(x.labelCopy()->layer(), x.layer());
    }

    void lineIsNotHitOnlyTheLabel()
    {
        MarkerFixture f;
        QVERIFY(f.settle());
        auto m = f.marker(2, 50);
        const AxisMarker &x = *m->horizontalMarker();
        const QPoint onLine = f.pointPixel(2, 80);
        QVERIFY(!x.hitTestAt(onLine.x(), onLine.y()));
        const QPoint onLabel = MarkerFixture::labelCentre(x);
        QVERIFY(x.hitTestAt(onLabel.x(), onLabel.y()));
    }

    void radiusFollowsTheSetting_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("radius");
        QTest::addColumn<int>("emitted");
        QTest::newRow("larger") << QVariant(9) << 9 << 1;
        QTest::newRow("unchanged") << QVariant(6) << 6 << 0;
        QTest::newRow("zero") << QVariant(0) << 6 << 0;
        QTest::newRow("negative") << QVariant(-3) << 6 << 0;
        QTest::newRow("not a number") << QVariant(QStringLiteral("big")) << 6 << 0;
    }

    void radiusFollowsTheSetting()
    {
        QFETCH(QVariant, value);
        QFETCH(int, radius);
        QFETCH(int, emitted);
        MarkerFixture f;
        QVERIFY(f.settle());
        auto m = f.marker(2, 50);
        PointMarker &point = *m->pointMarker();
        QCOMPARE(point.radius(), 6);
        QSignalSpy changed(&point, &PointMarker::radiusInPixelsChanged);
        ProjectNode *node = f.settings()->rootNode()->findNode(Ids::MarkerRadius, true);
        QVERIFY(node);
        // The option tree refuses some of these values; the marker must cope with any it is told.
        node->setValue(value);
        point.onOptionChanged(Ids::MarkerRadius, *node);
        QCOMPARE(point.radius(), radius);
        QCOMPARE(changed.count(), emitted);
        const QPointF centre = point.anchor()->position->pixelPosition();
        QCOMPARE(point.circle()->bottomRight->pixelPosition() - centre, QPointF(radius, radius));
    }

    // An empty cell reads as NaN: a marker on it keeps its line, but its circle has no place.
    // Drawing the plot must not hand the painter an ellipse at NaN.
    void pointOnAGapDrawsNoCircle()
    {
        MarkerFixture f;
        QVERIFY(f.settle());
        auto m = f.marker(2, std::numeric_limits<double>::quiet_NaN());
        PointMarker &point = *m->pointMarker();
        QVERIFY(m->isVisible());
        QVERIFY(!point.circle()->visible());
        handlesTestMessages.clear();
        const QtMessageHandler previous = qInstallMessageHandler(recordHandlesTestMessage);
        const QPixmap drawn = f.surface.plot.toPixmap(600, 400);
        qInstallMessageHandler(previous);
        QVERIFY(!drawn.isNull());
        QCOMPARE(handlesTestMessages, QStringList());
        // Back on a value, the circle is drawn there.
        m->setPos(Types::PointF(2, 50, true));
        QVERIFY(point.circle()->visible());
        QCOMPARE(point.anchor()->position->coords(), QPointF(2, 50));
    }
};

QTEST_MAIN(TestMarkerHandles)
#include "tst_markerhandles.moc"
