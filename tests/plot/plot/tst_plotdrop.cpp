// Drag and drop onto the plot: which payloads are taken, the drop target and its label
// highlight while a drag moves, and what drops of tags, sources with axes and plots do on an
// axis and on the plot area, including the refused ones.

#include "axisdirections.h"
#include "requestfixture.h"
#include "sampletimes.h"

#include "plot/data/axismimetype.h"
#include "plot/data/plottablemimetype.h"
#include "plot/data/source.h"
#include "plot/data/sourceandaxismimetype.h"
#include "plot/data/sourcemimetype.h"
#include "plot/data/tagsmodel.h"
#include "plot/plot/fpsplot.h"
#include "plot/plot/operationerrors.h"
#include "plot/plot/plottable.h"

#include <qcustomplot.h>

#include <QDragEnterEvent>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

using namespace Zv::Plot;
using Types::AxisDirection;
using Types::AxisID;
using Types::PlotRequestKind;
using Types::PlottableGroupID;

namespace {

// Tags: tag B as the tags model hands it to a drag. Foreign: plain text. Borrowed: the tag
// format as another instance of the program would offer it, marked but carrying nothing this
// program can read; ForeignPlots the same for plots. The "Other" payloads come from the models
// of another data view's plot; the "Empty" ones are the program's own classes holding nothing.
enum class Payload {
    Tags,
    SourceAndAxis,
    Plots,
    AxisKind,
    Foreign,
    Borrowed,
    EmptyTags,
    EmptyAxes,
    ForeignPlots,
    OtherSourceAndAxis,
    OtherPlots
};
enum class Place { AxisV1, Area, Nowhere };

// Tag A plotted on H0 and V0 (group 0), and an empty data axis V1; the plot shown and drawn, so
// that its axes know where their parts are.
struct DropPlot
{
    DropPlot()
        : data(1, times, {1, 2, 3, 4}, {1, 2, 3, 4})
    {
        Plot::ErrorList errors;
        f.plot->plotSources(PlotRequestKind::PlotOnMatchingAxes, {data.tag(0)}, {}, {}, errors);
        f.plot->addAxis(AxisID(1), SourceType::tagValues(), V);
        f.plot->show();
        exposed = QTest::qWaitForWindowExposed(f.plot.get());
        f.plot->surface()->replotNow();
        setOperationErrorsPresenter([this](QMessageBox &box) {
            boxes << box.windowTitle() + QStringLiteral(": ") + box.detailedText();
        });
    }
    ~DropPlot() { setOperationErrorsPresenter({}); }

    Axis *axis(AxisDirection direction, unsigned id) const
    {
        return f.plot->findAxis(AxisID(id), direction);
    }
    QRect plotArea() const { return f.plot->surface()->axisRect()->rect(); }
    // A point on the axis line of an axis, just outside the plot area.
    QPoint on(AxisDirection direction, unsigned id) const
    {
        const QCPAxis *impl = axis(direction, id)->impl();
        const QRect area = plotArea();
        const QPoint local = direction == H
                ? QPoint(area.center().x(), area.bottom() + impl->offset() + 2)
                : QPoint(area.left() - impl->offset() - 2, area.center().y());
        return f.plot->surface()->mapTo(f.plot.get(), local);
    }
    QPoint at(Place place) const
    {
        switch (place) {
        case Place::AxisV1:
            return on(V, 1);
        case Place::Area:
            return f.plot->surface()->mapTo(f.plot.get(), plotArea().center());
        case Place::Nowhere:
            break;
        }
        return QPoint(f.plot->width() - 2, 2);
    }

    std::unique_ptr<QMimeData> payload(Payload kind)
    {
        switch (kind) {
        case Payload::Tags: {
            const TagsModel &tags = *data.dataSet.tagsModel();
            return std::unique_ptr<QMimeData>(
                    tags.mimeData({tags.index(1, TagsModel::NameColumn),
                                   tags.index(1, TagsModel::DescriptionColumn)}));
        }
        case Payload::SourceAndAxis:
        case Payload::OtherSourceAndAxis: {
            // Tag A on this plot's V0; tag B on V0 of another data view's plot.
            auto sources = std::make_unique<SourceAndAxisMimeType>();
            const bool own = kind == Payload::SourceAndAxis;
            sources->selection()[own ? data.tag(0) : data.tag(1)][V].insert(AxisID(0));
            sources->setOrigin(own ? f.plot.get() : &otherPlot);
            return sources;
        }
        case Payload::Plots:
        case Payload::OtherPlots: {
            auto plots = std::make_unique<PlottableMimeType>();
            plots->selection()[PlottableGroupID(0)].insert(
                    Types::PlottableID(data.time(), data.tag(0)));
            plots->setOrigin(kind == Payload::Plots ? f.plot.get() : &otherPlot);
            return plots;
        }
        case Payload::AxisKind: {
            auto axes = std::make_unique<QMimeData>();
            axes->setData(QStringLiteral("curvalo/axis"), QByteArray());
            return axes;
        }
        case Payload::Borrowed: {
            auto borrowed = std::make_unique<QMimeData>();
            borrowed->setData(SourceMimeType::format(), QByteArray());
            return borrowed;
        }
        case Payload::EmptyTags:
            return std::make_unique<SourceMimeType>();
        case Payload::EmptyAxes: {
            auto axes = std::make_unique<AxisMimeType>();
            axes->selection()[H];
            axes->selection()[V];
            axes->setOrigin(f.plot.get());
            return axes;
        }
        case Payload::ForeignPlots: {
            auto plots = std::make_unique<QMimeData>();
            plots->setData(PlottableMimeType::format(), QByteArray());
            return plots;
        }
        case Payload::Foreign:
            break;
        }
        auto text = std::make_unique<QMimeData>();
        text->setText(QStringLiteral("hello"));
        return text;
    }

    bool enter(const QMimeData &data, Qt::DropAction action) const
    {
        QDragEnterEvent event(at(Place::Area), action, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(f.plot.get(), &event);
        return event.isAccepted();
    }
    bool move(const QPoint &point, const QMimeData &data, Qt::DropAction action) const
    {
        // Qt delivers a move only to a widget that took the drag's enter.
        QDragEnterEvent enter(point, action, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(f.plot.get(), &enter);
        QDragMoveEvent event(point, action, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(f.plot.get(), &event);
        return event.isAccepted();
    }
    bool drop(const QPoint &point, const QMimeData &data, Qt::DropAction action) const
    {
        move(point, data, action);
        QDropEvent event(point, action, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(f.plot.get(), &event);
        return event.isAccepted();
    }

    // Each tag with the vertical axes that hold it, as "A:0 B:".
    QString verticalPlaces() const
    {
        QStringList places;
        for (quint32 tag = 0; tag < 2; ++tag) {
            QStringList ids;
            for (const auto &[id, held] : f.plot->axes().at(V))
                if (held->hasSource(UniqueSourceID(const_cast<DefaultTagDataSetImpl *>(&data.dataSet),
                                                   tag)))
                    ids << QString::number(id.value());
            places << QString(QChar('A' + tag)) + QLatin1Char(':') + ids.join(QLatin1Char(','));
        }
        return places.join(QLatin1Char(' '));
    }
    std::size_t plotCount() const
    {
        std::size_t count = 0;
        for (const auto &entry : f.plot->uniquePlots())
            count += entry.second.size();
        return count;
    }

    TwoTagDataSet data;
    RequestPlotFixture f;
    // Stands for the plot of another data view.
    QObject otherPlot;
    bool exposed = false;
    QStringList boxes;
};

} // namespace

Q_DECLARE_METATYPE(Payload)
Q_DECLARE_METATYPE(Place)
Q_DECLARE_METATYPE(Qt::DropAction)

class TestPlotDrop : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerPlotWidgetMetaTypes(); }
    void enterTakesTheProgramsOwnPayloads_data();
    void enterTakesTheProgramsOwnPayloads();
    void dragHighlightsTheAxisUnderTheMouse();
    void plotsAreRefusedOverThePlotArea();
    void crossingAxesAreNoTarget();
    void drops_data();
    void drops();
};

void TestPlotDrop::enterTakesTheProgramsOwnPayloads_data()
{
    QTest::addColumn<Payload>("payload");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("tags") << Payload::Tags << true;
    QTest::newRow("sources with axes") << Payload::SourceAndAxis << true;
    QTest::newRow("plots") << Payload::Plots << true;
    QTest::newRow("axes") << Payload::AxisKind << false;
    QTest::newRow("text") << Payload::Foreign << false;
    QTest::newRow("tag format of another program") << Payload::Borrowed << true;
    QTest::newRow("empty axis payload") << Payload::EmptyAxes << false;
}

void TestPlotDrop::enterTakesTheProgramsOwnPayloads()
{
    QFETCH(Payload, payload);
    QFETCH(bool, accepted);
    DropPlot p;
    QVERIFY(p.f.plot->acceptDrops());
    const std::unique_ptr<QMimeData> data = p.payload(payload);
    QCOMPARE(p.enter(*data, Qt::MoveAction), accepted);
}

void TestPlotDrop::dragHighlightsTheAxisUnderTheMouse()
{
    DropPlot p;
    QVERIFY(p.exposed);
    const std::unique_ptr<QMimeData> tags = p.payload(Payload::Tags);
    Axis *horizontal = p.axis(H, 0);
    Axis *vertical = p.axis(V, 1);

    QVERIFY(p.move(p.on(H, 0), *tags, Qt::MoveAction));
    QVERIFY(p.f.plot->dropTarget().onAxis);
    QVERIFY(p.f.plot->dropTarget().direction == H);
    QVERIFY(horizontal->isLabelHighlighted());
    QVERIFY(horizontal->impl()->labelFont().overline());
    QVERIFY(horizontal->impl()->labelFont().underline());

    QVERIFY(p.move(p.on(V, 1), *tags, Qt::MoveAction));
    QVERIFY(!horizontal->isLabelHighlighted());
    QVERIFY(vertical->isLabelHighlighted());
    QVERIFY(p.f.plot->dropTarget().axis == AxisID(1));

    QVERIFY(p.move(p.at(Place::Area), *tags, Qt::MoveAction));
    QVERIFY(!vertical->isLabelHighlighted());
    QVERIFY(!p.f.plot->dropTarget().onAxis);
    QVERIFY(p.f.plot->dropTarget().inPlotArea);

    QVERIFY(p.move(p.on(H, 0), *tags, Qt::MoveAction));
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(p.f.plot.get(), &leave);
    QVERIFY(!horizontal->isLabelHighlighted());
    QVERIFY(!p.f.plot->dropTarget().onAxis && !p.f.plot->dropTarget().inPlotArea);

    // Outside the axes and the area nothing is taken.
    QVERIFY(!p.move(p.at(Place::Nowhere), *tags, Qt::MoveAction));

    // The mouse leaving the drawing surface clears the target as well.
    QVERIFY(p.move(p.on(H, 0), *tags, Qt::MoveAction));
    p.f.plot->onMouseInAreaChanged(false);
    QVERIFY(!horizontal->isLabelHighlighted());
}

void TestPlotDrop::plotsAreRefusedOverThePlotArea()
{
    DropPlot p;
    QVERIFY(p.exposed);
    const std::unique_ptr<QMimeData> plots = p.payload(Payload::Plots);
    QVERIFY(!p.move(p.at(Place::Area), *plots, Qt::MoveAction));
    QVERIFY(p.move(p.on(V, 1), *plots, Qt::MoveAction));
}

void TestPlotDrop::crossingAxesAreNoTarget()
{
    DropPlot p;
    QVERIFY(p.exposed);
    // A point where the bottom axis and the left axis both have a part.
    const QCPAxis *horizontal = p.axis(H, 0)->impl();
    const QCPAxis *vertical = p.axis(V, 0)->impl();
    const QRect area = p.plotArea();
    QPoint crossing;
    bool found = false;
    for (int dx = -30; dx <= 30 && !found; ++dx)
        for (int dy = -30; dy <= 30 && !found; ++dy) {
            const QPoint point = area.bottomLeft() + QPoint(dx, dy);
            if (horizontal->getPartAt(point) != QCPAxis::spNone
                && vertical->getPartAt(point) != QCPAxis::spNone) {
                crossing = point;
                found = true;
            }
        }
    QVERIFY(found);
    const QPoint at = p.f.plot->surface()->mapTo(p.f.plot.get(), crossing);
    const std::unique_ptr<QMimeData> tags = p.payload(Payload::Tags);
    QVERIFY(!p.move(at, *tags, Qt::MoveAction));
    QVERIFY(!p.f.plot->dropTarget().onAxis);
    QVERIFY(!p.f.plot->dropTarget().inPlotArea);
    QVERIFY(!p.axis(H, 0)->isLabelHighlighted());
    QVERIFY(!p.axis(V, 0)->isLabelHighlighted());

    QSignalSpy unhandled(p.f.plot.get(), &Plot::dropEventUnhandled);
    p.drop(at, *tags, Qt::MoveAction);
    QCOMPARE(unhandled.size(), 1);
    QCOMPARE(p.verticalPlaces(), QStringLiteral("A:0 B:"));
}

void TestPlotDrop::drops_data()
{
    QTest::addColumn<Payload>("payload");
    QTest::addColumn<Place>("place");
    QTest::addColumn<Qt::DropAction>("action");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("unhandled");
    QTest::addColumn<QString>("places");
    QTest::addColumn<int>("horizontalAxes");
    QTest::addColumn<int>("plots");
    QTest::addColumn<QString>("box");

    const Qt::DropAction copy = Qt::CopyAction;
    const Qt::DropAction move = Qt::MoveAction;
    QTest::newRow("tags copied onto an axis")
            << Payload::Tags << Place::AxisV1 << copy << true << false << "A:0 B:1" << 1 << 1 << "";
    QTest::newRow("tags moved onto an axis")
            << Payload::Tags << Place::AxisV1 << move << true << false << "A:0 B:1" << 1 << 1 << "";
    // The new horizontal axis is paired with the data axis of the tag, so its group shows both
    // tags of that axis.
    QTest::newRow("tags copied onto the area: a new horizontal axis each")
            << Payload::Tags << Place::Area << copy << true << false << "A:0 B:0" << 2 << 4 << "";
    QTest::newRow("tags moved onto the area: matching axes")
            << Payload::Tags << Place::Area << move << true << false << "A:0 B:0" << 1 << 2 << "";
    QTest::newRow("source copied onto an axis")
            << Payload::SourceAndAxis << Place::AxisV1 << copy << true << false << "A:0,1 B:"
            << 1 << 1 << "";
    QTest::newRow("source moved onto an axis")
            << Payload::SourceAndAxis << Place::AxisV1 << move << true << false << "A:1 B:" << 1
            << 0 << "";
    QTest::newRow("plot copied onto an axis")
            << Payload::Plots << Place::AxisV1 << copy << true << false << "A:0,1 B:" << 1 << 2
            << "";
    QTest::newRow("plot moved onto an axis")
            << Payload::Plots << Place::AxisV1 << move << true << false << "A:1 B:" << 1 << 1 << "";
    QTest::newRow("plot dropped on the area is refused")
            << Payload::Plots << Place::Area << move << true << false << "A:0 B:" << 1 << 1
            << "Operation Failed: Operation not allowed";
    QTest::newRow("another program's tags are handed on")
            << Payload::Borrowed << Place::Area << move << false << true << "A:0 B:" << 1 << 1
            << "";
    QTest::newRow("a drop outside axes and area is handed on")
            << Payload::Tags << Place::Nowhere << copy << false << true << "A:0 B:" << 1 << 1
            << "";
    // Refused: the program's own payloads with nothing in them, axes (never taken by the plot),
    // data that only carries a payload's format, and plots of another data view.
    QTest::newRow("no tags onto an axis")
            << Payload::EmptyTags << Place::AxisV1 << move << false << false << "A:0 B:" << 1 << 1
            << "";
    QTest::newRow("no tags onto the area")
            << Payload::EmptyTags << Place::Area << copy << false << false << "A:0 B:" << 1 << 1
            << "";
    // The plot never takes axes: the drag is refused at its entry, so no drop reaches it.
    QTest::newRow("axes with empty sets")
            << Payload::EmptyAxes << Place::AxisV1 << move << false << false << "A:0 B:" << 1 << 1
            << "";
    QTest::newRow("plot format without a payload")
            << Payload::ForeignPlots << Place::AxisV1 << move << false << true << "A:0 B:" << 1
            << 1 << "";
    QTest::newRow("plots of another data view")
            << Payload::OtherPlots << Place::AxisV1 << copy << false << false << "A:0 B:" << 1 << 1
            << "";
    // Sources from another data view's axes are only added: this plot has not those axes.
    QTest::newRow("sources of another data view moved onto an axis")
            << Payload::OtherSourceAndAxis << Place::AxisV1 << move << true << false << "A:0 B:1"
            << 1 << 1 << "";
    QTest::newRow("sources of another data view onto the area")
            << Payload::OtherSourceAndAxis << Place::Area << move << true << false << "A:0 B:0"
            << 1 << 2 << "";
}

void TestPlotDrop::drops()
{
    QFETCH(Payload, payload);
    QFETCH(Place, place);
    QFETCH(Qt::DropAction, action);
    QFETCH(bool, accepted);
    QFETCH(bool, unhandled);
    QFETCH(QString, places);
    QFETCH(int, horizontalAxes);
    QFETCH(int, plots);
    QFETCH(QString, box);
    DropPlot p;
    QVERIFY(p.exposed);
    const std::unique_ptr<QMimeData> data = p.payload(payload);
    QVERIFY(data);
    QSignalSpy handedOn(p.f.plot.get(), &Plot::dropEventUnhandled);
    const int tagRows = p.data.dataSet.tagsModel()->rowCount();

    QCOMPARE(p.drop(p.at(place), *data, action), accepted);
    QCOMPARE(handedOn.size(), unhandled ? 1 : 0);
    QCOMPARE(p.verticalPlaces(), places);
    QCOMPARE(int(p.f.plot->axisIDsOfDirection(H).size()), horizontalAxes);
    QCOMPARE(int(p.plotCount()), plots);
    QCOMPARE(p.boxes, box.isEmpty() ? QStringList() : QStringList{box});
    // A tag stays in its dataset whatever the drop did.
    QCOMPARE(p.data.dataSet.tagsModel()->rowCount(), tagRows);
    // Every drop ends the drag: no target and no highlighted axis.
    QVERIFY(!p.f.plot->dropTarget().onAxis && !p.f.plot->dropTarget().inPlotArea);
    for (const auto &entry : p.f.plot->axes())
        for (const auto &[id, axis] : entry.second)
            QVERIFY(!axis->isLabelHighlighted());
}

QTEST_MAIN(TestPlotDrop)
#include "tst_plotdrop.moc"
