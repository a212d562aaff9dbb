// The panels of a data view: title labels with their focus and current states, the View panel
// around the plot, the warning lines of the Tags and Data panels, the Tags focus rule and the
// column widths of the Statistics panel. With CURVALO_SHOTS_DIR set, pictures of the panels
// are written there.

#include "panelsfixture.h"
#include "common/widgetfixture.h"

#include "plot/dataview/displaylabel.h"
#include "plot/tables/tableplotparts.h"
#include "plot/plot/fpsplot.h"
#include "plot/plot/plotrangebox.h"
#include "plot/plot/plotrangemanager.h"
#include "plot/plot/plotscrollbar.h"
#include "plot/plot/plotzoombar.h"
#include "plot/plot/plottable.h"
#include "plot/tables/datasettable.h"
#include "plot/tables/selectiontypes.h"
#include "plot/tables/statisticsheader.h"
#include "plot/tables/statisticstable.h"
#include "plot/tables/tagtable.h"
#include "plot/tables/tagtablefilterwidget.h"
#include "plot/data/sortfilterproxymodel.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <vector>

using namespace Zv::Plot;
using View = Types::DataViewViewId;
using Types::AxisDirection;
using Types::AxisID;

// The panel id travels through QVariant in addColumn and QFETCH, which needs this declaration. The
// drop event pointer is declared so that initTestCase can register it for the signal spies.
Q_DECLARE_METATYPE(Zv::Plot::Types::DataViewViewId)
Q_DECLARE_METATYPE(QDropEvent *)

namespace {

constexpr AxisDirection H = AxisDirection::Horizontal;
constexpr AxisDirection V = AxisDirection::Vertical;

// Reads the palette instead of rendered pixels, so the colour checks also work on labels that are
// not on screen. The value includes alpha, hence the leading FF in the expected colours.
QRgb background(const QLabel &label)
{
    return label.palette().color(QPalette::Window).rgba();
}

QRgb foreground(const QLabel &label)
{
    return label.palette().color(QPalette::WindowText).rgba();
}

// Writes the cell as "row column rowSpan columnSpan", so a data row can hold the expected place as
// one string: "3 1 2 2" starts at row 3, column 1 and covers two rows and two columns. A widget
// outside the layout gives "missing", which makes a failed comparison readable.
QString layoutPlace(QGridLayout &layout, QWidget *widget)
{
    int row = -1, column = -1, rowSpan = -1, columnSpan = -1;
    const int index = layout.indexOf(widget);
    if (index < 0)
        return QStringLiteral("missing");
    layout.getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    return QStringLiteral("%1 %2 %3 %4").arg(row).arg(column).arg(rowSpan).arg(columnSpan);
}

// Pictures side by side, saved as <name>.png in CURVALO_SHOTS_DIR when it is set.
bool saveRow(const QString &name, const std::vector<QImage> &pictures)
{
    const QString folder = qEnvironmentVariable("CURVALO_SHOTS_DIR");
    // Having nothing to write counts as success, so the callers' QVERIFY passes in a run without
    // the variable.
    if (folder.isEmpty() || pictures.empty())
        return true;
    int width = 0;
    int height = 0;
    for (const QImage &picture : pictures) {
        // Each picture brings a gap of 8 pixels, the last one too: two pictures of 300 pixels give
        // a width of 616.
        width += picture.width() + 8;
        height = qMax(height, picture.height());
    }
    QImage all(width, height, QImage::Format_RGB32);
    all.fill(Qt::darkGray);
    QPainter painter(&all);
    int x = 0;
    for (const QImage &picture : pictures) {
        painter.drawImage(x, 0, picture);
        x += picture.width() + 8;
    }
    // Painting has to end before the image is saved, since the painter would otherwise still be
    // active on it.
    painter.end();
    // Saving does not create the folder. If it is missing, the result is false and the calling
    // test fails.
    return all.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Whether the area holds the saturated blue of the axes' lines and texts.
bool showsAxisInk(const QImage &picture, const QRect &area)
{
    // Looks at every second pixel in both directions, a quarter of the area. A vertical line one
    // pixel wide at an odd offset from the left edge is skipped, so the check relies on there
    // being more ink than one such line.
    for (int y = area.top(); y <= area.bottom(); y += 2) {
        for (int x = area.left(); x <= area.right(); x += 2) {
            const QColor colour = picture.pixelColor(x, y);
            // All three limits are needed: white and grey also have a high blue part, and the blue
            // of a focused title (0, 122, 217) is kept out by its green part.
            if (colour.blue() > 150 && colour.red() < 80 && colour.green() < 80)
                return true;
        }
    }
    return false;
}

} // namespace

// Each test builds its own fixture or panel, so the tests share only what initTestCase sets up and
// can run singly. A slot ending in _data supplies the rows for the slot of the same name without
// that ending.
class TestDataViewPanels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Signal spies keep arguments as QVariant and find their types by name. The names
        // registered here therefore have to match the spelling in the signal signatures, including
        // the namespace.
        registerTableSelectionMetaTypes();
        qRegisterMetaType<QDropEvent *>("QDropEvent*");
        qRegisterMetaType<Types::CurrentMouseMarkers>("Zv::Plot::Types::CurrentMouseMarkers");
        qRegisterMetaType<MarkerSelection>("Zv::Plot::MarkerSelection");
        qRegisterMetaType<ConnectedMarkerSelection>("Zv::Plot::ConnectedMarkerSelection");
        // The parts every plot of the program gets: navigation and markers.
        TablePlotParts::install();
    }
    // The factory is a static setting of Plot, so it is emptied here instead of being left behind
    // when the tests are done.
    void cleanupTestCase() { Plot::setPartsFactory({}); }

    // Title labels and the panel base.

    void titleLabelShowsFocusOverCurrent_data()
    {
        // Covers all four combinations. The first two rows expect the same colours because focus
        // outranks the current state; without focus, being current turns the near-white background
        // grey and leaves the text black.
        QTest::addColumn<bool>("focused");
        QTest::addColumn<bool>("current");
        QTest::addColumn<QRgb>("window");
        QTest::addColumn<QRgb>("text");
        QTest::newRow("focused and current") << true << true << QRgb(0xFF007AD9) << QRgb(0xFFFFFFFF);
        QTest::newRow("focused") << true << false << QRgb(0xFF007AD9) << QRgb(0xFFFFFFFF);
        QTest::newRow("current") << false << true << QRgb(0xFFD6D6D6) << QRgb(0xFF000000);
        QTest::newRow("neither") << false << false << QRgb(0xFFFCFCFC) << QRgb(0xFF000000);
    }
    void titleLabelShowsFocusOverCurrent()
    {
        QFETCH(bool, focused);
        QFETCH(bool, current);
        QFETCH(QRgb, window);
        QFETCH(QRgb, text);
        DataViewDisplay panel(QStringLiteral("Plots"));
        // Through both states and back, so that the look is recomputed, not left from the start.
        panel.onFocusChanged(true);
        panel.setIsCurrent(true);
        panel.onFocusChanged(focused);
        panel.setIsCurrent(current);
        QCOMPARE(panel.isFocused(), focused);
        QCOMPARE(panel.isCurrent(), current);
        QCOMPARE(background(*panel.titleLabel()), window);
        QCOMPARE(foreground(*panel.titleLabel()), text);
        // The palette colour is painted only when the label fills its background, and a style
        // sheet could override it. Without these two checks the colours read above might differ
        // from what a user sees.
        QVERIFY(panel.titleLabel()->autoFillBackground());
        QVERIFY(panel.titleLabel()->styleSheet().isEmpty());
    }

    void panelAndLabelFrames()
    {
        DataViewDisplay panel(QStringLiteral("Axes"));
        // A frame style is the shape and the shadow combined: 34 is Panel (2) with Raised (32),
        // and the label's 50 is Panel (2) with Sunken (48).
        QCOMPARE(panel.frameStyle(), 34);
        QCOMPARE(panel.focusPolicy(), Qt::ClickFocus);
        QCOMPARE(panel.titleLabel()->frameStyle(), 50);
        QCOMPARE(panel.titleLabel()->text(), QStringLiteral("Axes"));
        QCOMPARE(panel.titleLabel()->alignment(), Qt::AlignHCenter);
        QCOMPARE(panel.titleLabel()->parentWidget(), &panel);
        // A widget takes only one layout, so the base has to leave it unset for the derived
        // panels, which install a grid of their own.
        QCOMPARE(panel.layout(), nullptr);
    }

    void repeatedFocusIsAnnouncedEachTimeButRecolouredOnce()
    {
        DataViewDisplay panel(QStringLiteral("Data"));
        QSignalSpy panelFocus(&panel, &DataViewDisplay::focusChanged);
        QSignalSpy labelFocus(panel.titleLabel(), &DisplayLabel::focusChanged);
        // The events are sent straight to the panel, so no window has to be shown or active, and
        // the counts are final as soon as sendEvent returns.
        QFocusEvent in(QEvent::FocusIn);
        QApplication::sendEvent(&panel, &in);
        QApplication::sendEvent(&panel, &in);
        // The panel reports every event while its label reports only changes of state. The
        // sequence in, in, out therefore ends with three reports from the panel and two from the
        // label.
        QCOMPARE(panelFocus.count(), 2);
        QCOMPARE(labelFocus.count(), 1);
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(&panel, &out);
        QCOMPARE(panelFocus.count(), 3);
        QCOMPARE(panelFocus.last().at(0).toBool(), false);
        QCOMPARE(labelFocus.count(), 2);
    }

    void setIsCurrentWithTheHeldValueDoesNothing()
    {
        DisplayLabel label(QStringLiteral("Markers"));
        QSignalSpy current(&label, &DisplayLabel::isCurrentChanged);
        // A new label is not current, so this sets the value it already has.
        label.setIsCurrent(false);
        QCOMPARE(current.count(), 0);
        label.setIsCurrent(true);
        QCOMPARE(current.count(), 1);
        // The red serves as a tracer. If setting the held value recomputed the look, red would be
        // replaced by the label's own colour; its survival shows that the call did not touch the
        // palette, which the signal count alone would not reveal.
        QPalette look = label.palette();
        look.setColor(QPalette::Window, Qt::red);
        label.setPalette(look);
        label.setIsCurrent(true);
        QCOMPARE(current.count(), 1);
        QCOMPARE(background(label), QColor(Qt::red).rgba());
    }

    void everyPanelHasItsTitleAndOnlyTagsAFilterDialog_data()
    {
        QTest::addColumn<View>("id");
        QTest::addColumn<QString>("title");
        // The View panel has no row because makePanel returns null for it; the test checks it at
        // the end on the fixture's own view.
        QTest::newRow("0") << View::Datasets << "Datasets";
        QTest::newRow("1") << View::Tags << "Tags";
        QTest::newRow("2") << View::Data << "Data";
        QTest::newRow("4") << View::Plots << "Plots";
        QTest::newRow("5") << View::Axes << "Axes";
        QTest::newRow("6") << View::Markers << "Markers";
        QTest::newRow("7") << View::Statistics << "Statistics";
    }
    void everyPanelHasItsTitleAndOnlyTagsAFilterDialog()
    {
        QFETCH(View, id);
        QFETCH(QString, title);
        PanelsFixture f;
        std::unique_ptr<DataViewDisplay> panel = f.makePanel(id);
        QVERIFY(panel);
        QCOMPARE(panel->titleLabel()->text(), title);
        auto *grid = qobject_cast<QGridLayout *>(panel->layout());
        QVERIFY(grid);
        QCOMPARE(layoutPlace(*grid, panel->titleLabel()), QStringLiteral("0 0 1 1"));
        // Under this policy Qt emits customContextMenuRequested instead of opening a menu, and
        // that signal is what the panels turn into their own request.
        QCOMPARE(panel->contextMenuPolicy(), Qt::CustomContextMenu);
        // Even the Tags panel offers no dialog until it has a dataset. Setting one here lets the
        // check below compare the outcome with the id alone.
        if (auto *tags = qobject_cast<TagDisplay *>(panel.get())) {
            QVERIFY(!panel->createFilterDialog(panel.get(), QStringLiteral("Edit Filter")));
            tags->setCurrentDataSet(f.data);
        }
        // Declared after the panel and so destroyed before it. A child dialog then takes itself
        // off its parent, which avoids a second deletion by the panel.
        std::unique_ptr<QDialog> dialog =
                panel->createFilterDialog(panel.get(), QStringLiteral("Edit Filter"));
        QCOMPARE(bool(dialog), id == View::Tags);
        if (dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Edit Filter"));
            QVERIFY(dialog->isModal());
        }
        QCOMPARE(f.view->titleLabel()->text(), QStringLiteral("View"));
        QVERIFY(!f.view->createFilterDialog(f.view.get(), QStringLiteral("Edit Filter")));
    }

    void contextMenuRequestsCarryTheGlobalPosition()
    {
        PanelsFixture f;
        f.view->move(0, 0);
        WidgetFixture_show(*f.view);
        QSignalSpy request(f.view.get(), &PlotDisplay::contextMenuRequested);
        // Emitting the signal replaces a real right click. The point is local to the panel, and
        // the outgoing request must carry it converted to screen coordinates, where a menu is
        // opened.
        emit f.view->customContextMenuRequested(QPoint(5, 7));
        QCOMPARE(request.count(), 1);
        QCOMPARE(request.at(0).at(0).toPoint(), f.view->mapToGlobal(QPoint(5, 7)));
        std::unique_ptr<DataViewDisplay> markers = f.makePanel(View::Markers);
        // makePanel returns the base type, so the signal is looked up by its text at run time and
        // no cast to the Markers panel is needed. The argument list in the text has to match the
        // declaration.
        QSignalSpy markerRequest(markers.get(), SIGNAL(contextMenuRequested(QPoint)));
        emit markers->customContextMenuRequested(QPoint(3, 4));
        QCOMPARE(markerRequest.count(), 1);
        QCOMPARE(markerRequest.at(0).at(0).toPoint(), markers->mapToGlobal(QPoint(3, 4)));
    }

    // The View panel.

    void viewPanelLayout_data()
    {
        // Places use the form of layoutPlace. The plot sits at row 2, column 0, with the vertical
        // bars to its right in columns 1 and 2 and the horizontal bars below it in rows 3 and 4.
        // The range box fills the two by two corner left between them, and both labels span all
        // three columns.
        QTest::addColumn<QString>("part");
        QTest::addColumn<QString>("place");
        QTest::newRow("title label") << "title" << "0 0 1 3";
        QTest::newRow("hidden-axes label") << "hidden" << "1 0 1 3";
        QTest::newRow("plot") << "plot" << "2 0 1 1";
        QTest::newRow("vertical scroll bar") << "vscroll" << "2 1 1 1";
        QTest::newRow("vertical zoom bar") << "vzoom" << "2 2 1 1";
        QTest::newRow("horizontal scroll bar") << "hscroll" << "3 0 1 1";
        QTest::newRow("horizontal zoom bar") << "hzoom" << "4 0 1 1";
        QTest::newRow("range box") << "box" << "3 1 2 2";
    }
    void viewPanelLayout()
    {
        QFETCH(QString, part);
        QFETCH(QString, place);
        PanelsFixture f;
        PlotDisplay &view = *f.view;
        // The names must match the part column of the data rows. A lookup with at() throws on an
        // unknown name, so a mistyped row cannot pass unnoticed.
        const std::map<QString, QWidget *> parts = {
                {"title", view.titleLabel()},         {"hidden", view.hiddenAxesLabel()},
                {"plot", view.plot()},                {"vscroll", view.verticalScrollBar()},
                {"vzoom", view.verticalZoomBar()},    {"hscroll", view.horizontalScrollBar()},
                {"hzoom", view.horizontalZoomBar()},  {"box", view.rangeBox()}};
        auto *grid = qobject_cast<QGridLayout *>(view.layout());
        QVERIFY(grid);
        QCOMPARE(layoutPlace(*grid, parts.at(part)), place);
        QCOMPARE(parts.at(part)->parentWidget(), &view);
    }

    void viewPanelBars()
    {
        PanelsFixture f;
        PlotDisplay &view = *f.view;
        // An equal minimum and maximum fixes the thickness at 20 pixels, so the layout gives spare
        // room to other cells.
        QCOMPARE(view.horizontalZoomBar()->minimumHeight(), 20);
        QCOMPARE(view.horizontalZoomBar()->maximumHeight(), 20);
        QCOMPARE(view.verticalZoomBar()->minimumWidth(), 20);
        QCOMPARE(view.verticalZoomBar()->maximumWidth(), 20);
        // A zoom bar that accepted focus would take it from the panel on a click, and the arrow
        // keys pan only while the panel counts as focused.
        QCOMPARE(view.horizontalZoomBar()->focusPolicy(), Qt::NoFocus);
        QCOMPARE(view.horizontalScrollBar()->orientation(), Qt::Horizontal);
        QCOMPARE(view.verticalScrollBar()->orientation(), Qt::Vertical);
        // 33 is the shape Box (1) combined with the shadow Raised (32).
        QCOMPARE(view.rangeBox()->frameStyle(), 33);
        // The view is not on screen here, so isVisible would be false for any child. isVisibleTo
        // asks instead whether the label would appear once the view is shown.
        QVERIFY(!view.hiddenAxesLabel()->isVisibleTo(&view));
        QVERIFY(view.hiddenAxesLabel()->text().isEmpty());
        // Without a QObject parent the range manager is not deleted along with the panel's child
        // objects, so its lifetime has to be handled separately.
        QCOMPARE(view.rangeManager()->parent(), nullptr);
    }

    void hiddenAxesLine_data()
    {
        // Each word names one axis by its direction letter and number: "H1 V0 V1" means horizontal
        // axis 1 and vertical axes 0 and 1. An empty text hides none.
        QTest::addColumn<QString>("hide");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << "" << "";
        QTest::newRow("one") << "V1" << "1 Axis Hidden";
        QTest::newRow("one per direction") << "H1 V1" << "2 Axes Hidden";
        QTest::newRow("three") << "H1 V0 V1" << "3 Axes Hidden";
    }
    void hiddenAxesLine()
    {
        QFETCH(QString, hide);
        QFETCH(QString, text);
        PanelsFixture f;
        Plot &plot = *f.view->plot();
        QVERIFY(f.plotTwoGroups());
        // Vertical axes 0 and 1 come from plotTwoGroups. Horizontal axis 1 is added here, because
        // otherwise the rows with H1 would name an axis that the plot does not have.
        QVERIFY(plot.addAxis(AxisID(1), SourceType::time(), H).first);
        AxisSelection hidden;
        // Skipping empty parts matters for the first row: splitting an empty text would otherwise
        // yield one empty word, which would be read as vertical axis 0.
        for (const QString &word : hide.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            hidden[word.startsWith(QLatin1Char('H')) ? H : V].insert(AxisID(word.mid(1).toUInt()));
        QSignalSpy relayed(f.view.get(), &PlotDisplay::axisVisibilityChanged);
        // Hide, show everything, then hide the case's axes: the line follows each change.
        QVERIFY(plot.setAxesVisibility(plot.allAxes(), false, false));
        QVERIFY(f.view->hiddenAxesLabel()->isVisibleTo(f.view.get()));
        plot.setAxesVisibility(plot.allAxes(), true, false);
        if (!hidden.empty())
            QVERIFY(plot.setAxesVisibility(hidden, false, false));
        // When nothing is hidden only the visibility is compared, so the text the label keeps
        // while out of sight is left open.
        QCOMPARE(f.view->hiddenAxesLabel()->isVisibleTo(f.view.get()), !text.isEmpty());
        if (!text.isEmpty())
            QCOMPARE(f.view->hiddenAxesLabel()->text(), text);
        // One report is due for hiding everything and one for showing it again. The third change
        // happens only in rows that hide axes, so the count is checked as a lower bound.
        QVERIFY(relayed.count() >= 2);
    }

    void panAndZoomStepTheirBar_data()
    {
        // The value is cast to a pan or zoom direction. Left and up step a scroll bar down, right
        // and down step it up, and zooming in steps a zoom bar up. The rows named "other" use
        // numbers beside the four directions, and their action of -1 means that no bar may move.
        QTest::addColumn<bool>("isPan");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("bar");
        QTest::addColumn<int>("action");
        QTest::newRow("pan left") << true << 0 << "hscroll" << int(QAbstractSlider::SliderSingleStepSub);
        QTest::newRow("pan right") << true << 1 << "hscroll" << int(QAbstractSlider::SliderSingleStepAdd);
        QTest::newRow("pan up") << true << 2 << "vscroll" << int(QAbstractSlider::SliderSingleStepSub);
        QTest::newRow("pan down") << true << 3 << "vscroll" << int(QAbstractSlider::SliderSingleStepAdd);
        QTest::newRow("pan other") << true << 4 << "" << -1;
        QTest::newRow("zoom in horizontally") << false << 0 << "hzoom" << int(QAbstractSlider::SliderSingleStepAdd);
        QTest::newRow("zoom out horizontally") << false << 1 << "hzoom" << int(QAbstractSlider::SliderSingleStepSub);
        QTest::newRow("zoom in vertically") << false << 2 << "vzoom" << int(QAbstractSlider::SliderSingleStepAdd);
        QTest::newRow("zoom out vertically") << false << 3 << "vzoom" << int(QAbstractSlider::SliderSingleStepSub);
        QTest::newRow("zoom other") << false << -1 << "" << -1;
    }
    void panAndZoomStepTheirBar()
    {
        QFETCH(bool, isPan);
        QFETCH(int, value);
        QFETCH(QString, bar);
        QFETCH(int, action);
        PanelsFixture f;
        PlotDisplay &view = *f.view;
        QStringList actions;
        const std::map<QString, QAbstractSlider *> bars = {{"hscroll", view.horizontalScrollBar()},
                                                          {"vscroll", view.verticalScrollBar()},
                                                          {"hzoom", view.horizontalZoomBar()},
                                                          {"vzoom", view.verticalZoomBar()}};
        // All four bars are watched, so a step on the wrong bar, or on a second one, shows up in
        // the list.
        for (const auto &[name, slider] : bars) {
            // A lambda cannot capture a structured binding in C++17, hence the named copy.
            const QString barName = name;
            connect(slider, &QAbstractSlider::actionTriggered, this,
                    [&actions, barName](int triggered) {
                        actions << barName + QLatin1Char(' ') + QString::number(triggered);
                    });
        }
        if (isPan)
            view.pan(Types::PanDirection(value));
        else
            view.zoom(Types::ZoomDirection(value));
        // One entry with the bar and its action is expected, for example "hscroll 1" for "pan
        // right", since SliderSingleStepAdd is 1. A negative action expects an empty list.
        const QStringList expected = action < 0 ? QStringList()
                                                : QStringList{bar + QLatin1Char(' ')
                                                              + QString::number(action)};
        QCOMPARE(actions, expected);
    }

    void arrowKeysPanOnlyWhileFocused_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("focused");
        QTest::addColumn<bool>("consumed");
        QTest::addColumn<QString>("bar");
        // The number after the bar is the slider action: 1 for a single step up and 2 for a single
        // step down. The last two rows cover both reasons for leaving a key alone: no focus, and a
        // key that is not an arrow.
        QTest::newRow("Left focused") << int(Qt::Key_Left) << true << true << "hscroll 2";
        QTest::newRow("Right focused") << int(Qt::Key_Right) << true << true << "hscroll 1";
        QTest::newRow("Up focused") << int(Qt::Key_Up) << true << true << "vscroll 2";
        QTest::newRow("Down focused") << int(Qt::Key_Down) << true << true << "vscroll 1";
        QTest::newRow("Down not focused") << int(Qt::Key_Down) << false << false << "";
        QTest::newRow("other key focused") << int(Qt::Key_A) << true << false << "";
    }
    void arrowKeysPanOnlyWhileFocused()
    {
        QFETCH(int, key);
        QFETCH(bool, focused);
        QFETCH(bool, consumed);
        QFETCH(QString, bar);
        PanelsFixture f;
        PlotDisplay &view = *f.view;
        // Sets the panel's focused state directly. The key is delivered with sendEvent below, so
        // neither real keyboard focus nor a visible window is involved.
        view.onFocusChanged(focused);
        QStringList actions;
        connect(view.horizontalScrollBar(), &QAbstractSlider::actionTriggered, this,
                [&actions](int a) { actions << QStringLiteral("hscroll %1").arg(a); });
        connect(view.verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
                [&actions](int a) { actions << QStringLiteral("vscroll %1").arg(a); });
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&view, &press);
        // A key event starts out accepted. False therefore means that the key was actively
        // ignored, which lets Qt offer it to a parent widget.
        QCOMPARE(press.isAccepted(), consumed);
        QCOMPARE(actions.join(QLatin1Char('|')), bar);
    }

    void setMarkerModeReportsOnlyAChange()
    {
        PanelsFixture f;
        QSignalSpy mode(f.view.get(), &PlotDisplay::markerModeChanged);
        // The mode is read first instead of assumed, so the test does not depend on the default.
        // One more than the held mode serves merely as a different value.
        const Types::MarkerMode held = f.view->plot()->markerMode();
        f.view->setMarkerMode(held);
        QCOMPARE(mode.count(), 0);
        f.view->setMarkerMode(held + 1);
        QCOMPARE(mode.count(), 1);
        QCOMPARE(mode.at(0).at(0).value<Types::MarkerMode>(), held + 1);
        QCOMPARE(f.view->plot()->markerMode(), held + 1);
    }

    void restorePlottableSettings()
    {
        PanelsFixture f;
        QVERIFY(f.plotTwoGroups());
        Plot &plot = *f.view->plot();
        const Types::PlottableGroupID group = plot.groups().begin()->first;
        const Types::PlottableID id = *plot.uniquePlots().at(group).begin();
        Plottable *plottable = plot.findPlottable(group, id);
        QVERIFY(plottable);

        // The first restore repeats what the plottable already has. It must still return true, so
        // the result tells that the plottable was found and not that something changed.
        PlottableRestoreSettings stored;
        stored.visible = plottable->isVisible();
        stored.color = plottable->color();
        QVERIFY(f.view->restorePlottableSettings(group, id, stored));

        stored.visible = false;
        stored.color = QColor(Qt::darkGreen);
        // Only the line highlight is requested. The checks below make sure that the fill highlight
        // is not switched on with it.
        stored.lineHighlight = true;
        QVERIFY(f.view->restorePlottableSettings(group, id, stored));
        QCOMPARE(plottable->isVisible(), false);
        QCOMPARE(plottable->color(), QColor(Qt::darkGreen));
        QCOMPARE(plottable->highlightStates().count(Types::PlottableHighlightState::Line), 1u);
        QCOMPARE(plottable->highlightStates().count(Types::PlottableHighlightState::Fill), 0u);

        const Types::PlottableGroupID missing(99);
        // Visibility is flipped back before the failing call. The plottable id is valid but the
        // group is not, so the plottable staying hidden shows that it is not looked up by its id
        // alone.
        stored.visible = true;
        QVERIFY(!f.view->restorePlottableSettings(missing, id, stored));
        QCOMPARE(plottable->isVisible(), false);

        // Both start with a value that the plot does not report, so a failed call that still wrote
        // to its output arguments would be noticed.
        SourceType horizontal(7, 7);
        SourceType vertical(7, 7);
        QVERIFY(!f.view->plottableDetails(missing, id, horizontal, vertical));
        QCOMPARE(horizontal, SourceType(7, 7));
        QVERIFY(f.view->plottableDetails(group, id, horizontal, vertical));
        QCOMPARE(horizontal, SourceType::time());
        QCOMPARE(vertical, SourceType::tagValues());
    }

    void rangeRelayRunsBeforeTheRangeManager()
    {
        PanelsFixture f;
        PlotDisplay &view = *f.view;
        QCOMPARE(view.horizontalScrollBar()->maximum(), 0);
        // Starts at a value that the bar does not have. If the relay did not run at all, the
        // comparison with 0 would fail instead of passing by chance.
        int maximumSeenByRelay = -1;
        connect(&view, &PlotDisplay::combinedAxesRangeChanged, this,
                [&] { maximumSeenByRelay = view.horizontalScrollBar()->maximum(); });
        // Direct connections run in the order in which they were made. The panel's relay has to
        // come first, so the lambda still reads a maximum of 0; the range manager then sets up the
        // bar, and the maximum is above 0 once the emit returns. Swapping the two connections
        // would break the first comparison.
        emit view.plot()->combinedAxesRangeChanged(H, {}, Range(0, 10), Range(2, 4), Range(0, 10),
                                                   Range(0.1, 100));
        QCOMPARE(maximumSeenByRelay, 0);
        QVERIFY(view.horizontalScrollBar()->maximum() > 0);
    }

    void teardownReachesNoReceiverOfThePanel()
    {
        PanelsFixture f;
        QVERIFY(f.plotTwoGroups());
        // The plot does report its teardown ...
        QSignalSpy plotGroups(f.view->plot(), &Plot::groupsChanged);
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        // Starting at methodOffset takes only the signals that PlotDisplay declares itself.
        // Inherited ones are left out, among them QObject's destroyed, which is bound to fire
        // here.
        const QMetaObject &meta = PlotDisplay::staticMetaObject;
        // The leading "2" is the code that the SIGNAL macro puts before a signature, and
        // QSignalSpy expects it in a signal given as text.
        for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
            if (meta.method(i).methodType() == QMetaMethod::Signal)
                spies.push_back(std::make_unique<QSignalSpy>(
                        f.view.get(), QByteArray(QByteArray("2") + meta.method(i).methodSignature()).constData()));
        // Guards against a loop that found too few signals and so proved nothing. Adding or
        // removing a signal of PlotDisplay requires changing this number.
        QCOMPARE(int(spies.size()), 30);
        // The guarded pointer turns null when the bar is deleted, which shows below that the panel
        // took its child widgets with it.
        QPointer<PlotScrollBar> bar = f.view->horizontalScrollBar();
        f.view.reset();
        QVERIFY(!bar);
        // The spies are objects of their own and keep their records after the sender is gone, so
        // they can still be read here.
        QVERIFY(plotGroups.count() > 0);
        // ... but none of it comes out of the panel.
        for (const auto &spy : spies)
            QCOMPARE(spy->count(), 0);
    }

    // Warning lines and the Tags and Data panels.

    void tagsFilterLine_data()
    {
        // The row named "none" still expects a text, because the line is updated even while it is
        // out of sight. Only a count of one uses the singular. Without title focus the line takes
        // the same near-white and black as an unfocused title.
        QTest::addColumn<int>("hidden");
        QTest::addColumn<bool>("titleFocused");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRgb>("window");
        QTest::addColumn<QRgb>("colour");
        QTest::newRow("none") << 0 << true << "Filter active: 0 tags hidden" << QRgb(0xFFD95F00)
                              << QRgb(0xFFFFFFFF);
        QTest::newRow("one") << 1 << true << "Filter active: 1 tag hidden" << QRgb(0xFFD95F00)
                             << QRgb(0xFFFFFFFF);
        QTest::newRow("twelve") << 12 << true << "Filter active: 12 tags hidden"
                                << QRgb(0xFFD95F00) << QRgb(0xFFFFFFFF);
        QTest::newRow("title not focused") << 2 << false << "Filter active: 2 tags hidden"
                                           << QRgb(0xFFFCFCFC) << QRgb(0xFF000000);
    }
    void tagsFilterLine()
    {
        QFETCH(int, hidden);
        QFETCH(bool, titleFocused);
        QFETCH(QString, text);
        QFETCH(QRgb, window);
        QFETCH(QRgb, colour);
        PanelsFixture f;
        TagDisplay tags(f.tableContext(nullptr));
        QVERIFY(!tags.filterLabel()->isVisibleTo(&tags));
        // This overload takes a bool and sets the state the label shows. It is not
        // QWidget::setFocus and moves no keyboard focus.
        tags.titleLabel()->setFocus(titleFocused);
        QSignalSpy relayed(&tags, &TagDisplay::filteredSourceRowsUpdated);
        // The text depends only on how many rows there are. Their values, 0, 2, 4 and so on, let
        // the relay check notice a list that was altered on the way.
        QVector<int> rows;
        for (int i = 0; i < hidden; ++i)
            rows << i * 2;
        // Shown first, so that an empty vector is seen to hide the line.
        tags.handleFilteredSourceRowsUpdated({1, 2, 3});
        tags.handleFilteredSourceRowsUpdated(rows);
        QCOMPARE(tags.filterLabel()->isVisibleTo(&tags), hidden != 0);
        QCOMPARE(tags.filterLabel()->text(), text);
        QCOMPARE(background(*tags.filterLabel()), window);
        QCOMPARE(foreground(*tags.filterLabel()), colour);
        // Both updates are passed on, even when the second list is empty, so listeners also learn
        // that nothing is filtered any more.
        QCOMPARE(relayed.count(), 2);
        QCOMPARE(relayed.last().at(0).value<QVector<int>>(), rows);
        // The line follows the title's focus as it moves in or out of the panel.
        tags.titleLabel()->setFocus(!titleFocused);
        QCOMPARE(background(*tags.filterLabel()),
                 titleFocused ? QRgb(0xFFFCFCFC) : QRgb(0xFFD95F00));
        QCOMPARE(foreground(*tags.filterLabel()),
                 titleFocused ? QRgb(0xFF000000) : QRgb(0xFFFFFFFF));
    }

    void tagTableFilterReachesTheLine()
    {
        PanelsFixture f;
        TagDisplay tags(f.tableContext(nullptr));
        tags.setCurrentDataSet(f.data);
        SortFilterProxyModel *proxy = tags.table()->proxyModel();
        QVERIFY(proxy);
        // The filter is set on the proxy, past the filter bar. One of the three tags matches, so
        // the line must count the other two, and the bar must pick up the pattern by itself.
        proxy->setFilter(true, QRegExp(QStringLiteral("Pressure"), Qt::CaseInsensitive,
                                       QRegExp::FixedString),
                         1);
        QCOMPARE(tags.filterLabel()->text(), QStringLiteral("Filter active: 2 tags hidden"));
        QVERIFY(tags.filterLabel()->isVisibleTo(&tags));
        QCOMPARE(tags.filterBar()->patternEdit()->text(), QStringLiteral("Pressure"));
        // Another dataset (here: none) hides the line at once and disables the filter bar.
        tags.setCurrentDataSet(nullptr);
        QVERIFY(!tags.filterLabel()->isVisibleTo(&tags));
        QVERIFY(!tags.filterBar()->patternEdit()->isEnabled());
        QVERIFY(!tags.filterBar()->enableButton()->isEnabled());
        QVERIFY(!tags.filterBar()->editButton()->isEnabled());
        // Going back to a dataset has to enable the bar again, so the disabling above is not
        // final.
        tags.setCurrentDataSet(f.data);
        QVERIFY(tags.filterBar()->patternEdit()->isEnabled());
    }

    void editFilterWithoutFilterModelDoesNothing()
    {
        PanelsFixture f;
        TagDisplay tags(f.tableContext(nullptr));
        bool dialogSeen = false;
        // Should a dialog run after all, it is seen and closed instead of waiting for a user.
        QTimer watch;
        // A modal dialog would block this function, but the event loop it runs keeps the timer
        // alive. The timer can therefore note the dialog and close it, after which the test goes
        // on and fails on the flag.
        connect(&watch, &QTimer::timeout, this, [&dialogSeen] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                dialogSeen = true;
                modal->close();
            }
        });
        watch.start(10);
        // The button is disabled while there is no dataset, and a disabled button ignores clicks.
        // Enabling it by hand lets the click reach the panel, so the guard in the handler is
        // tested and not just the button's state.
        tags.filterBar()->editButton()->setEnabled(true);
        QTest::mouseClick(tags.filterBar()->editButton(), Qt::LeftButton);
        // Calls the handler a second time without the button, so the guard is also tested apart
        // from the button's connection.
        tags.onEditFilterRequest();
        QVERIFY(!dialogSeen);
    }

    void tagsTitleFollowsTheTableWithoutAnnouncingIt()
    {
        PanelsFixture f;
        TagDisplay tags(f.tableContext(nullptr));
        tags.setCurrentDataSet(f.data);
        TestCommon::WidgetFixture shown(tags, QSize(320, 300));
        QVERIFY(shown.isExposed());
        // Real keyboard focus goes only to widgets of an active window, so the test waits for that
        // before it moves the focus.
        tags.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&tags));
        // Created after the window became active, so focus changes caused by the activation are
        // not counted.
        QSignalSpy panelFocus(&tags, &DataViewDisplay::focusChanged);

        // The click lands on the viewport, but the table receives the focus because a scroll
        // area's viewport passes it on.
        QTest::mouseClick(tags.table()->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
        QTRY_VERIFY(tags.table()->hasFocus());
        QVERIFY(tags.titleLabel()->isFocused());
        QVERIFY(tags.isFocused());
        // The title and the panel count as focused while the focus is in a child, yet no signal is
        // sent: focusChanged is kept for focus that arrives at the panel's own frame.
        QCOMPARE(panelFocus.count(), 0);

        tags.filterBar()->patternEdit()->setFocus();
        QTRY_VERIFY(tags.filterBar()->patternEdit()->hasFocus());
        QVERIFY(tags.titleLabel()->isFocused());
        QCOMPARE(panelFocus.count(), 0);

        // The frame itself: announced, and the focus moves on into the table.
        tags.setFocus();
        QTRY_VERIFY(tags.table()->hasFocus());
        // Moving on into the table may cause further reports, so only the first one, for gaining
        // the focus, is checked exactly.
        QVERIFY(panelFocus.count() >= 1);
        QCOMPARE(panelFocus.at(0).at(0).toBool(), true);
        QVERIFY(tags.titleLabel()->isFocused());
    }

    // Every table panel, the Statistics panel too, hands a focus it gains to its table.
    void focusMovesIntoTheTable_data()
    {
        // Tags has no row because the test above checks its focus in more detail, and View has
        // none because it wraps a plot and not a table.
        QTest::addColumn<View>("id");
        QTest::newRow("Datasets") << View::Datasets;
        QTest::newRow("Data") << View::Data;
        QTest::newRow("Plots") << View::Plots;
        QTest::newRow("Axes") << View::Axes;
        QTest::newRow("Markers") << View::Markers;
        QTest::newRow("Statistics") << View::Statistics;
    }
    void focusMovesIntoTheTable()
    {
        QFETCH(View, id);
        PanelsFixture f;
        std::unique_ptr<DataViewDisplay> panel = f.makePanel(id);
        TestCommon::WidgetFixture shown(*panel, QSize(320, 240));
        QVERIFY(shown.isExposed());
        panel->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(panel.get()));
        panel->setFocus();
        // While the focus moves there may be no focus widget for a moment. Since null also differs
        // from the panel, the next check could pass too early without this wait.
        QVERIFY(QTest::qWaitFor([&] { return QApplication::focusWidget() != nullptr; }));
        QTRY_VERIFY(QApplication::focusWidget() != panel.get());
        QVERIFY(panel->isAncestorOf(QApplication::focusWidget()));
        // The table's focus comes back as the panel's.
        QVERIFY(panel->isFocused());
    }

    void dataPanelHidesItsLineWhileNoTagIsHidden()
    {
        PanelsFixture f;
        DataSetDisplay data(f.tableContext(nullptr));
        QSignalSpy relayed(&data, &DataSetDisplay::hiddenTagsChanged);
        QSignalSpy current(&data, &DataSetDisplay::currentDataSetChanged);
        data.setCurrentDataSet(f.data);
        QCOMPARE(current.count(), 1);
        QVERIFY(data.table()->model());
        // The signal carries two selections. The first one is counted for the line and is empty
        // here, while the second holds one tag, so a panel that counted the wrong argument would
        // show its line.
        SourceSelection shown;
        shown.insert(UniqueSourceID(f.data, 1));
        emit data.table()->hiddenTagsChanged({}, shown);
        QCOMPARE(relayed.count(), 1);
        QCOMPARE(relayed.at(0).at(1).value<SourceSelection>().size(), std::size_t(1));
        QVERIFY(!data.hiddenTagsLabel()->isVisibleTo(&data));
        // The text is brought up to date even though the line stays hidden.
        QCOMPARE(data.hiddenTagsLabel()->text(), QStringLiteral("Filter active: 0 tags hidden"));
    }

    // The Statistics panel's column widths.

    void statisticsColumnWidths_data()
    {
        // The columns are the steps in order: a width the user gives the table, a width set from
        // outside on the header row, and a width the user gives the header row. Zero skips one of
        // the first two. Both sides end at the larger of the header width and the table's recorded
        // width: 90 against 120 gives 120, and 170 against 120 gives 170.
        QTest::addColumn<int>("tableRecorded");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("headerWidth");
        QTest::addColumn<int>("expectedHeader");
        QTest::addColumn<int>("expectedTable");
        QTest::newRow("narrower snaps back") << 120 << 0 << 90 << 120 << 120;
        QTest::newRow("wider is copied") << 120 << 0 << 170 << 170 << 170;
        // The start of 140 is needed because the header row has already followed the table to 120.
        // Resizing it to 120 again would change nothing and so test nothing.
        QTest::newRow("equal is accepted") << 120 << 140 << 120 << 120 << 120;
        QTest::newRow("nothing recorded copies") << 0 << 0 << 60 << 60 << 60;
    }
    void statisticsColumnWidths()
    {
        QFETCH(int, tableRecorded);
        QFETCH(int, start);
        QFETCH(int, headerWidth);
        QFETCH(int, expectedHeader);
        QFETCH(int, expectedTable);
        PanelsFixture f;
        StatisticsDisplay statistics(f.tableContext(f.view->plot()));
        // A plain model of two rows and three columns is enough for a test of widths. The header
        // row must have the same number of columns, since widths are passed on by column index.
        QStandardItemModel model(2, 3);
        statistics.header()->setColumnCount(3);
        statistics.table()->setModel(&model);
        QHeaderView &headerSections = *statistics.header()->horizontalHeader();
        QHeaderView &tableSections = *statistics.table()->horizontalHeader();
        // A style's own minimum could be wider than the 60 or 90 pixels used here and would
        // stretch those columns unasked.
        headerSections.setMinimumSectionSize(10);
        tableSections.setMinimumSectionSize(10);
        // Lets pending layout work finish first, so that it does not change widths or send reports
        // during the exchange.
        QCoreApplication::processEvents();
        // An exchange of widths ends with the report of the side that followed; a resize of
        // the user's before it would meet a report still on its way.
        QSignalSpy headerReports(statistics.header(), &StatisticsHeader::columnWidthChanged);
        QSignalSpy tableReports(statistics.table(), &StatisticsTable::columnWidthChanged);
        // A report holds the column and its new width. Searching the whole list accepts it
        // wherever it stands among other reports.
        const auto reported = [](const QSignalSpy &reports, int width) {
            return reports.contains(QVariantList{1, width});
        };
        if (tableRecorded != 0) {
            // The table's column gets its own width: the header row follows as set from outside.
            tableSections.resizeSection(1, tableRecorded);
            QTRY_COMPARE(headerSections.sectionSize(1), tableRecorded);
            QTRY_COMPARE(statistics.table()->recordedWidth(1), tableRecorded);
            QTRY_VERIFY(reported(headerReports, tableRecorded));
            // The header row took over the width without recording it, because a recorded width
            // stands for a choice made on that side.
            QCOMPARE(statistics.header()->recordedWidth(1), 0);
        }
        if (start != 0) {
            // Set from outside on the header row: the table follows, neither records it.
            statistics.header()->setColumnWidth(1, start);
            QTRY_COMPARE(tableSections.sectionSize(1), start);
            QTRY_VERIFY(reported(tableReports, start));
        }
        // In the row that starts at 140, the table's column is now 140 wide but still remembers
        // 120. That remembered width is the lower bound for the next step.
        QCOMPARE(statistics.table()->recordedWidth(1), tableRecorded);
        // The header row's column gets its own width.
        headerSections.resizeSection(1, headerWidth);
        // The header row records the width it was given even when it cannot keep it: in the first
        // row it records 90 and then returns to 120.
        QTRY_COMPARE(statistics.header()->recordedWidth(1), headerWidth);
        QTRY_COMPARE(headerSections.sectionSize(1), expectedHeader);
        QTRY_COMPARE(tableSections.sectionSize(1), expectedTable);
        QCOMPARE(statistics.table()->recordedWidth(1), tableRecorded);
        // The exchange has ended: the widths stay.
        for (int turn = 0; turn < 3; ++turn)
            QCoreApplication::processEvents();
        QCOMPARE(headerSections.sectionSize(1), expectedHeader);
        QCOMPARE(tableSections.sectionSize(1), expectedTable);
        // Column 0 was not resized, so both sides must still agree on it after the work on column
        // 1.
        QCOMPARE(headerSections.sectionSize(0), tableSections.sectionSize(0));
    }

    void statisticsPanelWiring()
    {
        PanelsFixture f;
        StatisticsDisplay statistics(f.tableContext(f.view->plot()));
        // The header row shows a scroll bar exactly when the table does. Otherwise the visible
        // widths would differ by the bar and the columns would no longer line up.
        QCOMPARE(statistics.header()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        emit statistics.table()->verticalScrollbarVisibilityChanged(true);
        QCOMPARE(statistics.header()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        emit statistics.table()->headerColumnWidthChanged(37);
        // The header row's vertical header takes the width reported by the table, so the first
        // column starts at the same place in both. The 37 is just a width that is unlikely by
        // default.
        QCOMPARE(statistics.header()->verticalHeader()->width(), 37);
        QSignalSpy selection(&statistics, &StatisticsDisplay::statisticSelectionChanged);
        emit statistics.table()->statisticSelectionChanged({2}, {});
        QCOMPARE(selection.count(), 1);
        auto *frame = qobject_cast<QFrame *>(statistics.header()->parentWidget());
        QVERIFY(frame);
        // 54 is the shape StyledPanel (6) combined with the shadow Sunken (48). Both tables sit in
        // this one frame and so look like a single table.
        QCOMPARE(frame->frameStyle(), 54);
        QCOMPARE(statistics.table()->parentWidget(), frame);
    }

    // Pictures.

    void shotsOfThePanels()
    {
        PanelsFixture f;
        QVERIFY(f.plotTwoGroups());
        const std::vector<View> ids = {View::Datasets, View::Tags,    View::Data,
                                       View::Plots,    View::Axes,    View::Markers,
                                       View::Statistics};
        for (const View id : ids) {
            std::unique_ptr<DataViewDisplay> panel = f.makePanel(id);
            // The Tags and Data panels are built without a subject and would be pictured empty if
            // they were not given the dataset here.
            if (auto *tags = qobject_cast<TagDisplay *>(panel.get()))
                tags->setCurrentDataSet(f.data);
            if (auto *data = qobject_cast<DataSetDisplay *>(panel.get()))
                data->setCurrentDataSet(f.data);
            TestCommon::WidgetFixture shown(*panel, QSize(300, 220));
            QVERIFY(shown.isExposed());
            std::vector<QImage> states;
            // The focused state comes first because the pixel check below looks at the first
            // picture.
            for (const auto &[focused, current] : {std::pair(true, true), std::pair(false, true),
                                                   std::pair(false, false)}) {
                panel->onFocusChanged(focused);
                panel->setIsCurrent(current);
                states.push_back(shown.grab());
            }
            // The sample lies 6 pixels inside the label's left edge at half its height. The title
            // is centred, so this spot shows background and not a letter.
            QCOMPARE(states[0].pixelColor(panel->titleLabel()->geometry().left() + 6,
                                           panel->titleLabel()->geometry().center().y()),
                     QColor(0x00, 0x7A, 0xD9));
            QVERIFY(saveRow(Types::dataViewViewIdToText(id).toLower(), states));
        }
    }

    void shotOfTheViewPanel()
    {
        PanelsFixture f;
        Plot &plot = *f.view->plot();
        // The panel is shown before anything is plotted, so the plots and the hidden axis have to
        // reach a window that is already on screen.
        TestCommon::WidgetFixture shown(*f.view, QSize(640, 420));
        QVERIFY(shown.isExposed());
        QVERIFY(f.plotTwoGroups());
        QCOMPARE(plot.groups().size(), std::size_t(2));
        AxisSelection hidden;
        // Takes the vertical axis with the highest id, which is the one that "Flow" was plotted
        // on, so the first plot group keeps its axis in the picture.
        hidden[V].insert(*plot.axisIDsOfDirection(V).rbegin());
        QVERIFY(plot.setAxesVisibility(hidden, false, false));
        f.view->setIsCurrent(true);
        QCOMPARE(f.view->hiddenAxesLabel()->text(), QStringLiteral("1 Axis Hidden"));
        // The panel is on screen in this test, so real visibility can be checked instead of
        // isVisibleTo.
        QVERIFY(f.view->hiddenAxesLabel()->isVisible());
        // The surface draws new plots and axes through its throttle: until its redraw ran the
        // plot area shows its empty buffers.
        const QRect area = plot.geometry();
        // A new picture is taken at each attempt, so the wait ends as soon as the axes are drawn
        // and fails after the time limit if they are not.
        QTRY_VERIFY(showsAxisInk(shown.grab(), area));
        QVERIFY(saveRow(QStringLiteral("view-two-groups-hidden-axis"), {shown.grab()}));
    }

    void shotOfTheTagsFilterLine()
    {
        PanelsFixture f;
        TagDisplay tags(f.tableContext(nullptr));
        tags.setCurrentDataSet(f.data);
        TestCommon::WidgetFixture shown(tags, QSize(340, 260));
        QVERIFY(shown.isExposed());
        // The text is set only for the picture. The filter itself goes directly to the proxy and
        // hides the two tags other than "Flow".
        tags.filterBar()->patternEdit()->setText(QStringLiteral("Flow"));
        tags.table()->proxyModel()->setFilter(
                true, QRegExp(QStringLiteral("Flow"), Qt::CaseInsensitive, QRegExp::FixedString), 1);
        tags.titleLabel()->setFocus(true);
        QVERIFY(tags.filterLabel()->isVisible());
        QCOMPARE(tags.filterLabel()->text(), QStringLiteral("Filter active: 2 tags hidden"));
        // Taken before the focus state changes, since the second picture shows the line in its
        // unfocused colours.
        const QImage focused = shown.grab();
        tags.titleLabel()->setFocus(false);
        QVERIFY(saveRow(QStringLiteral("tags-filter-line"), {focused, shown.grab()}));
    }

private:
    static void WidgetFixture_show(QWidget &widget)
    {
        widget.resize(400, 300);
        widget.show();
        // A failing QVERIFY returns only from this helper. The failure is recorded, but the
        // calling test carries on with its next line.
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
    }
};

// This macro creates a QApplication, which the widgets need; the main function for tests without a
// user interface would not do.
QTEST_MAIN(TestDataViewPanels)
#include "tst_dataviewpanels.moc"
