// The statistic selector above a statistics column: its algorithm items (titles, identifiers,
// tool tips, separators), marker items in ascending order, the widths its combo boxes need,
// the eye button's states, and the round trip of a user's choice through the statistics model.

#include "statisticsmodelfixture.h"

#include "plot/statistics/statistic.h"
#include "plot/statistics/statisticalgorithm.h"
#include "plot/plot/fpsplot.h"
#include "plot/plot/plot.h"
#include "plot/statistics/plottablestatisticitemmanager.h"
#include "plot/statistics/statisticselector.h"

#include <QAbstractItemView>
#include <qcustomplot.h>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QPainter>
#include <QSignalSpy>
#include <QSplitter>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Zv::Plot;
using Type = Types::StatisticAlgorithmType;

namespace {

// Milliseconds: the samples lie at 1 s to 6 s, the scale in which the tests place their markers.
const std::vector<quint64> selectorTimes = {1000, 2000, 3000, 4000, 5000, 6000};
const std::vector<float> selectorValuesA = {10, 20, 35, 40, 25, 60};
const std::vector<float> selectorValuesB = {30, 22, 18, 26, 31, 12};

// Gives the texts in the order of the list. The tests use it on the marker combo boxes, which have
// no separators; a separator would add an entry of its own.
QStringList itemTexts(const QComboBox &combo)
{
    QStringList texts;
    for (int i = 0; i < combo.count(); ++i)
        texts << combo.itemText(i);
    return texts;
}

// Wires a selector to the model and fills it, as the statistics header's delegate does.
void connectAndFill(StatisticSelector &selector, StatisticsModel &model)
{
    // The connections are made before the selector is filled, because the first item added becomes
    // current and at once sends a request. From here to configurationChanged the model reports to
    // the selector; each report that concerns a column carries its number.
    QObject::connect(&model, &StatisticsModel::markerAdded, &selector, &StatisticSelector::addMarker);
    QObject::connect(&model, &StatisticsModel::markerRemoved, &selector,
                     &StatisticSelector::removeMarker);
    QObject::connect(&model, &StatisticsModel::algorithmAdded, &selector,
                     &StatisticSelector::addAlgorithm);
    QObject::connect(&model, &StatisticsModel::statisticsRemoved, &selector,
                     &StatisticSelector::onStatisticsRemoved);
    QObject::connect(&model, &StatisticsModel::algorithmChanged, &selector,
                     &StatisticSelector::onAlgorithmChanged);
    QObject::connect(&model, &StatisticsModel::rangeStartChanged, &selector,
                     &StatisticSelector::onRangeStartChanged);
    QObject::connect(&model, &StatisticsModel::rangeStopChanged, &selector,
                     &StatisticSelector::onRangeStopChanged);
    QObject::connect(&model, &StatisticsModel::visualizationEnabledChanged, &selector,
                     &StatisticSelector::onVisualizationsEnabledChanged);
    QObject::connect(&model, &StatisticsModel::refreshAllStatistics, &selector,
                     &StatisticSelector::refreshAll);
    QObject::connect(&model, &StatisticsModel::configurationChanged, &selector,
                     &StatisticSelector::onConfigurationChanged);
    // The other direction: the selector only asks. The model changes the column and answers
    // through the signals connected above, so the selector ends up showing what the model really
    // holds.
    QObject::connect(&selector, &StatisticSelector::algorithmChanged, &model,
                     &StatisticsModel::setAlgorithm);
    QObject::connect(&selector, &StatisticSelector::rangeStartChanged, &model,
                     &StatisticsModel::setRangeStart);
    QObject::connect(&selector, &StatisticSelector::rangeStopChanged, &model,
                     &StatisticsModel::setRangeStop);
    QObject::connect(&selector, &StatisticSelector::visualizationsEnabledChangeRequest, &model,
                     &StatisticsModel::setVisualizationsEnabled);
    // The flag tells the selector to put a separator in front of the algorithm's item. It goes by
    // type, while the items themselves are known by identifier.
    const std::set<Type> &separators = model.separatorAlgorithmTypes();
    for (const auto &[id, algorithm] : model.algorithms())
        selector.addAlgorithm(id, *algorithm, separators.count(algorithm->type()) > 0);
    // Markers that exist already are added by hand, since markerAdded reports later ones only.
    for (const Types::MarkerID marker : model.markerIds())
        selector.addMarker(marker);
    // Separators take up rows of the open list too, so each one in front of an algorithm with an
    // identifier below 16 raises the limit by one. With three of them the list would show 20 rows
    // before it scrolls.
    int separatorsBelow16 = 0;
    for (const Types::StatisticAlgorithmID id : model.separatorAlgorithmIds())
        if (id < 16)
            ++separatorsBelow16;
    selector.algorithmComboBox()->setMaxVisibleItems(17 + separatorsBelow16);
}

// QComboBox marks an inserted separator with the text "separator" in the accessible description
// role, and this is the only way to tell it from an item with an empty text.
int separatorCount(const QComboBox &combo)
{
    int separators = 0;
    for (int i = 0; i < combo.count(); ++i)
        if (combo.itemData(i, Qt::AccessibleDescriptionRole).toString() == QLatin1String("separator"))
            ++separators;
    return separators;
}

} // namespace

// Some tests drive a bare selector and call its slots directly, to check its own bookkeeping of
// items, widths and column number. Those that build a StatisticsModelFixture wire it with
// connectAndFill, so that a choice travels to the model and back.
class TestStatisticSelector : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs this once before the other tests, so the types are registered before a QSignalSpy
    // has to store signal arguments as QVariant.
    void initTestCase() { registerStatisticsModelMetaTypes(); }

    void startsWithToolTipsAndHiddenEye()
    {
        StatisticSelector selector(2);
        QCOMPARE(selector.column(), 2);
        QCOMPARE(selector.startComboBox()->toolTip(),
                 QStringLiteral("Algorithms are executed between markers.\nThis is the start marker."));
        QCOMPARE(selector.stopComboBox()->toolTip(),
                 QStringLiteral("Algorithms are executed between markers.\nThis is the stop marker."));
        // The selector is never shown here, so isVisible would be false in any case. isHidden
        // tells whether the button itself was hidden.
        QVERIFY(selector.visualizationButton()->isHidden());
        QVERIFY(!selector.visualizationsShownEnabled());
        QCOMPARE(selector.visualizationButton()->toolTip(),
                 QStringLiteral("This algorithm supports statistic visualizations.\n"
                                "Visualizations are currently disabled.\n"
                                "Click to enable visualizations."));
        // The button's colour carries the state along with the tool tip: red while the
        // visualisations are off, green once they are on.
        QCOMPARE(selector.visualizationButton()->palette().color(QPalette::Button),
                 QColor(0xFF6961));
        QVERIFY(!selector.visualizationButton()->icon().isNull());

        // Sets the state directly, without a click and without a model, and the tool tip, colour
        // and icon have to follow.
        selector.setVisualizationsEnabled(true);
        QCOMPARE(selector.visualizationButton()->toolTip(),
                 QStringLiteral("This algorithm supports statistic visualizations.\n"
                                "Visualizations are currently enabled.\n"
                                "Click to disable visualizations."));
        QCOMPARE(selector.visualizationButton()->palette().color(QPalette::Button),
                 QColor(0x77DD77));
        QVERIFY(!selector.visualizationButton()->icon().isNull());
    }

    void markerItemsStayAscending()
    {
        StatisticSelector selector(0);
        QSignalSpy starts(&selector, &StatisticSelector::rangeStartChanged);
        // Out of order and with marker 1 twice: five calls have to give four items. The order is
        // by number, since sorting by text would put M12 between M1 and M3.
        for (const Types::MarkerID marker : {5u, 1u, 12u, 3u, 1u})
            selector.addMarker(marker);
        for (QComboBox *combo : {selector.startComboBox(), selector.stopComboBox()}) {
            QCOMPARE(itemTexts(*combo), (QStringList{"M1", "M3", "M5", "M12"}));
            // The item keeps the bare marker identifier as its data, so that nobody has to parse
            // it from the text "M12".
            QCOMPARE(combo->itemData(3, Qt::UserRole).toUInt(), 12u);
        }
        // The first item made itself current and asked for its marker; it stays current.
        QVERIFY(!starts.isEmpty());
        // Argument 0 of the signal is the column and argument 1 the marker. M1 and M3 are inserted
        // in front of M5 and move its index from 0 to 2, yet no request may name a marker other
        // than M5.
        for (const QList<QVariant> &request : starts)
            QCOMPARE(request.at(1).value<std::optional<quint32>>(), std::optional<quint32>(5));
        QCOMPARE(selector.startComboBox()->currentText(), QStringLiteral("M5"));

        // The minimum width follows the widest text, at this point M12.
        const int wide = selector.startComboBox()->minimumWidth();
        // Marker 7 was never added, so removing it has to change nothing.
        selector.removeMarker(7);
        QCOMPARE(itemTexts(*selector.stopComboBox()), (QStringList{"M1", "M3", "M5", "M12"}));
        selector.removeMarker(3);
        QCOMPARE(itemTexts(*selector.startComboBox()), (QStringList{"M1", "M5", "M12"}));
        // M3 was narrower than M12, so its removal leaves the width alone.
        QCOMPARE(selector.startComboBox()->minimumWidth(), wide);
        // The widest text goes: the combo box shrinks to the next one.
        selector.removeMarker(12);
        QVERIFY(selector.startComboBox()->minimumWidth() < wide);
        // M1 and M5 are still listed and need their room.
        QVERIFY(selector.startComboBox()->minimumWidth() > 1);
        // Two texts of the same width: one going keeps the width.
        const int narrow = selector.stopComboBox()->minimumWidth();
        selector.removeMarker(1);
        QCOMPARE(selector.stopComboBox()->minimumWidth(), narrow);
        selector.removeMarker(5);
        QCOMPARE(selector.stopComboBox()->count(), 0);
        // With the last item gone the width returns to 0 and does not stay at that of the last
        // text.
        QCOMPARE(selector.stopComboBox()->minimumWidth(), 0);
        // Known again after removal.
        selector.addMarker(3);
        QCOMPARE(itemTexts(*selector.startComboBox()), QStringList{"M3"});
    }

    void algorithmItemsCarryIdentifierToolTipAndAbility()
    {
        StatisticsModelFixture f(selectorTimes, selectorValuesA, selectorValuesB);
        StatisticSelector selector(0);
        // The spy is set up before filling, because the request to be counted is sent while the
        // items are being added.
        QSignalSpy requests(&selector, &StatisticSelector::algorithmChanged);
        connectAndFill(selector, *f.model);
        QComboBox &combo = *selector.algorithmComboBox();
        const StatisticsModel::Algorithms &algorithms = f.model->algorithms();
        // Each of the 8 separators is an entry of the combo box of its own and counts in count().
        QCOMPARE(combo.count(), int(algorithms.size()) + 8);
        QCOMPARE(separatorCount(combo), 8);
        // The loop walks the algorithms while index walks the entries of the combo box. The two
        // drift apart by one at each separator: "Off" is entry 0, the separator entry 1, and the
        // next algorithm entry 2.
        int index = 0;
        for (const auto &[id, algorithm] : algorithms) {
            if (combo.itemData(index, Qt::AccessibleDescriptionRole).toString() == "separator")
                ++index;
            QCOMPARE(combo.itemText(index), algorithm->title());
            QCOMPARE(combo.itemData(index, Qt::UserRole).toUInt(), id);
            QCOMPARE(combo.itemData(index, Qt::ToolTipRole).toString(), algorithm->toolTip());
            // The role holds a plain bool made from one bit of the algorithm's features. The
            // selector can thus decide about the eye from the item alone.
            QCOMPARE(combo.itemData(index, StatisticSelector::canVisualizeRole).toBool(),
                     (algorithm->features() & StatisticAlgorithm::canVisualize) != 0);
            ++index;
        }
        // A separator stands before "Average", not before "Off".
        QCOMPARE(combo.itemText(0), QStringLiteral("Off"));
        QCOMPARE(combo.itemData(1, Qt::AccessibleDescriptionRole).toString(), QStringLiteral("separator"));
        // "Off" became current on its own: its tool tip, no eye, and a request for it.
        QCOMPARE(combo.currentIndex(), 0);
        QCOMPARE(combo.toolTip(), algorithms.at(0)->toolTip());
        QVERIFY(selector.visualizationButton()->isHidden());
        // Exactly one request: the items added after "Off" must not change the current one, or the
        // model would receive a choice that no user made.
        QCOMPARE(requests.count(), 1);
        QCOMPARE(requests.at(0).at(1).value<std::optional<quint32>>(), std::optional<quint32>(0));

        // A changed configuration refreshes the item's tool tip and text.
        StatisticAlgorithm &median = *algorithms.at(14);
        selector.onConfigurationChanged(0, 14, median);
        selector.refreshAll(algorithms);
        // The item is looked up by its identifier 14, because separators make its index differ
        // from that.
        QCOMPARE(combo.itemText(combo.findData(14u, Qt::UserRole)), median.title());
    }

    void selectorsFollowColumnRemoval_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<int>("expected");
        // Columns first to last are removed, both included. Here two go, 1 and 2, so column 5
        // becomes 5 - 2 = 3.
        QTest::newRow("right of the removed") << 5 << 1 << 2 << 3;
        // Column 0 lies in front of the gap and keeps its number.
        QTest::newRow("left of the removed") << 0 << 1 << 2 << 0;
        // A selector whose own column goes keeps its number; it does not move to a neighbour's.
        QTest::newRow("removed itself") << 2 << 1 << 2 << 2;
        // Three columns go, 0 to 2, so column 3 becomes 3 - 3 = 0, the smallest number a shift can
        // give.
        QTest::newRow("just right") << 3 << 0 << 2 << 0;
    }

    void selectorsFollowColumnRemoval()
    {
        QFETCH(int, column);
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(int, expected);
        StatisticSelector selector(column);
        selector.onStatisticsRemoved(first, last);
        QCOMPARE(selector.column(), expected);
    }

    void choicesGoThroughTheModel()
    {
        StatisticsModelFixture f(selectorTimes, selectorValuesA, selectorValuesB);
        // The two defaults take columns 0 and 1, so the statistic added further down becomes
        // column 2, the one this selector stands for.
        QVERIFY(setDefaults(f, {Type::RateY, Type::Average}));
        QVERIFY(f.addMarker(0, 0, 1.0));
        QVERIFY(f.addMarker(0, 1, 4.0));
        f.showRows(1);
        // As in the statistics header, the selector exists before its column is set up.
        StatisticSelector selector(2);
        connectAndFill(selector, *f.model);
        // The selector asked for nothing here. It takes over the algorithm and both markers from
        // the model's signals for column 2.
        f.model->addStatistic(Type::CountSamples);
        QComboBox &algorithms = *selector.algorithmComboBox();
        QCOMPARE(algorithms.currentText(), QStringLiteral("Count Samples"));
        QVERIFY(selector.visualizationButton()->isHidden());
        QCOMPARE(selector.startComboBox()->currentText(), QStringLiteral("M0"));
        QCOMPARE(selector.stopComboBox()->currentText(), QStringLiteral("M1"));
        QCOMPARE(f.columnText(2), QStringLiteral("CountSamples(M0->M1)"));

        // The user picks a drawing algorithm: the column takes it, the eye shows the column's
        // (switched off) visualisations.
        algorithms.setCurrentIndex(algorithms.findData(
                Types::statisticAlgorithmIds().at(Type::Maximum), Qt::UserRole));
        // Selector and model live in one thread, so the connections are direct calls: the request
        // has reached the column by the time setCurrentIndex returns.
        QCOMPARE(f.columnText(2), QStringLiteral("Maximum(M0->M1)"));
        QVERIFY(!selector.visualizationButton()->isHidden());
        QVERIFY(!selector.visualizationsShownEnabled());
        QCOMPARE(algorithms.toolTip(), f.model->statistic(2)->algorithm()->toolTip());

        // A click asks; the model's answer switches the button.
        QSignalSpy asked(&selector, &StatisticSelector::visualizationsEnabledChangeRequest);
        selector.visualizationButton()->click();
        QCOMPARE(asked.count(), 1);
        // The request names the column and the wanted state, which is the opposite of the current
        // one.
        QCOMPARE(asked.at(0), (QList<QVariant>{2, true}));
        QVERIFY(selector.visualizationsShownEnabled());
        QVERIFY(f.model->statistic(2)->algorithm()->visualizationsEnabled());
        // The project stores the column as one text: algorithm name, start marker, stop marker and
        // whether visualisations are on.
        QCOMPARE(f.storedColumn(2), QStringLiteral("Maximum 0 1 true"));

        // Another column's answers leave this selector alone.
        selector.onVisualizationsEnabledChanged(0, false);
        selector.onAlgorithmChanged(0, 0, nullptr);
        QVERIFY(selector.visualizationsShownEnabled());
        QCOMPARE(algorithms.currentText(), QStringLiteral("Maximum"));

        // Markers: the user's stop marker reaches the column; a new marker identifier is offered.
        QVERIFY(f.addMarker(0, 2, 5.0));
        QCOMPARE(itemTexts(*selector.stopComboBox()), (QStringList{"M0", "M1", "M2"}));
        // The 2 is the index in the list, not the marker identifier; the two agree here because
        // the markers run from 0 without a gap.
        selector.stopComboBox()->setCurrentIndex(2);
        QCOMPARE(f.columnText(2), QStringLiteral("Maximum(M0->M2)"));
        // The stop marker goes: the column falls back to the largest, and so does the selector.
        f.removeMarker(0, 2);
        QCOMPARE(itemTexts(*selector.stopComboBox()), (QStringList{"M0", "M1"}));
        QCOMPARE(f.columnText(2), QStringLiteral("Maximum(M0->M1)"));
        QCOMPARE(selector.stopComboBox()->currentText(), QStringLiteral("M1"));

        // A column without algorithm shows no item and keeps the eye as it was.
        f.model->setAlgorithm(2, std::nullopt);
        // Index -1 is QComboBox's way of having no current item, and the tool tip has to go with
        // the algorithm it described.
        QCOMPARE(algorithms.currentIndex(), -1);
        QCOMPARE(algorithms.toolTip(), QString());
    }

    // With CURVALO_SCREENSHOT_DIR set, saves a picture of a plot with markers M0 and M1, three
    // statistics columns with visualisations on, and one selector's algorithm list open.
    void plotWithStatisticsTable()
    {
        StatisticsModelFixture f(selectorTimes, selectorValuesA, selectorValuesB);
        QVERIFY(setDefaults(f, {Type::Average, Type::Trend, Type::Maximum}));
        // The selectors are owned here until they are placed in the window, so a check that fails
        // before that leaves none behind.
        std::vector<std::unique_ptr<StatisticSelector>> shown;
        for (int c = 0; c < 3; ++c) {
            shown.push_back(std::make_unique<StatisticSelector>(c));
            connectAndFill(*shown.back(), *f.model);
        }
        // Both graphs get both markers, since each graph is a row of the table and its statistics
        // run between its own M0 and M1.
        QVERIFY(f.addMarker(0, 0, 1.5));
        QVERIFY(f.addMarker(0, 1, 5.5));
        QVERIFY(f.addMarker(1, 0, 1.5));
        QVERIFY(f.addMarker(1, 1, 5.5));
        f.showRows(2);
        QCOMPARE(f.model->columnCount(), 3);
        // Switched on through the model and not by clicks; the selectors learn of it from the
        // model's answer, which is checked further down.
        for (int c = 0; c < 3; ++c)
            f.model->setVisualizationsEnabled(c, true);

        QWidget window;
        // The fixture owns the plot: it leaves the window before the window goes, also when a
        // check fails.
        struct GiveBack
        {
            // Not owned. giveBack is declared after the window and so is destroyed first, also on
            // an early return. Otherwise the window would delete the plot as its child, and the
            // fixture would delete it a second time.
            Plot *plot;
            ~GiveBack() { plot->setParent(nullptr); }
        } giveBack{f.plot.get()};
        window.resize(1000, 760);
        auto *layout = new QVBoxLayout(&window);
        auto *splitter = new QSplitter(Qt::Vertical, &window);
        layout->addWidget(splitter);
        f.plot->setParent(splitter);
        splitter->addWidget(f.plot.get());
        auto *lower = new QWidget(splitter);
        auto *lowerLayout = new QVBoxLayout(lower);
        lowerLayout->setContentsMargins(0, 0, 0, 0);
        lowerLayout->setSpacing(0);
        auto *selectors = new QWidget(lower);
        auto *selectorRow = new QHBoxLayout(selectors);
        selectorRow->setContentsMargins(0, 0, 0, 0);
        auto *table = new QTableView(lower);
        // The view does not take ownership of the model. The fixture is declared before the window
        // and outlives it, so the model is still there when the table goes.
        table->setModel(f.model.get());
        // The selectors above the table take the place of its column header.
        table->horizontalHeader()->hide();
        // The row of selectors starts as far in as the table's first column, which stands to the
        // right of the vertical header.
        selectorRow->addSpacing(table->verticalHeader()->sizeHint().width());
        // Bare pointers for the checks below. After the loop the unique_ptr objects in shown are
        // empty, so each selector has the window as its only owner.
        std::vector<StatisticSelector *> placed;
        for (auto &selector : shown) {
            // The window owns the selector from here on.
            placed.push_back(selector.release());
            placed.back()->setParent(selectors);
            selectorRow->addWidget(placed.back());
            // Column and selector get the same width, 220, so that each selector stands exactly
            // above its column.
            table->setColumnWidth(placed.back()->column(), 220);
            placed.back()->setFixedWidth(220);
        }
        selectorRow->addStretch();
        lowerLayout->addWidget(selectors);
        lowerLayout->addWidget(table);
        // 520 and 240 add up to the window's height of 760.
        splitter->setSizes({520, 240});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The values are calculated while the event loop runs, so the test polls until neither row
        // shows a cell that is still waiting.
        QTRY_VERIFY(isFinalRow(*f.model, 0) && isFinalRow(*f.model, 1));
        // The three columns draw on both graphs.
        for (const Plottable *graph : f.graphs) {
            const PlottableStatisticItemManager *items = PlottableStatisticItemManager::find(*graph);
            QVERIFY(items);
            // At least one item for each of the three columns. A statistic may draw with more than
            // one item, so the count is a lower bound.
            QVERIFY2(items->itemCount() >= 3, qPrintable(QString::number(items->itemCount())));
        }
        for (StatisticSelector *selector : placed) {
            QCOMPARE(selector->algorithmComboBox()->currentText(),
                     f.model->statistic(selector->column())->algorithm()->title());
            QVERIFY(!selector->visualizationButton()->isHidden());
            QVERIFY(selector->visualizationsShownEnabled());
        }
        placed[1]->algorithmComboBox()->showPopup();
        // The list opens in a top-level window of its own, reached through the view.
        QAbstractItemView *popup = placed[1]->algorithmComboBox()->view();
        QTRY_VERIFY(popup->isVisible());

        const QString dir = qEnvironmentVariable("CURVALO_SCREENSHOT_DIR");
        // Without the variable the test ends after its checks and writes no file.
        if (!dir.isEmpty()) {
            QVERIFY(QTest::qWaitForWindowExposed(popup->window()));
            // The items reach the picture with the plot's next (throttled) redraw.
            QSignalSpy replotted(f.plot->surface(), &QCustomPlot::afterReplot);
            // Requested after the spy was set up, so that the signal cannot be missed. The wait
            // gives the throttled redraw up to 3 seconds.
            f.plot->requestRedraw();
            QVERIFY(replotted.wait(3000));
            QImage picture = window.grab().toImage();
            // The open list is a window of its own: paint it where it stands.
            QWidget *list = popup->window();
            QPainter painter(&picture);
            // The list's corner goes from its own coordinates to the screen and from there into
            // the window, which gives the place in the grabbed picture.
            painter.drawPixmap(window.mapFromGlobal(list->mapToGlobal(QPoint(0, 0))), list->grab());
            // Ends painting before the image is saved, as the painter still works on it until
            // then.
            painter.end();
            QVERIFY(picture.save(QDir(dir).filePath(QStringLiteral("k33-statistics.png"))));
        }
        placed[1]->algorithmComboBox()->hidePopup();
    }

private:
    // Writes the list of default statistics into the project's options, by the names of the types.
    // Gives false if the node is not found or does not take the value. Both callers do this before
    // they show rows.
    static bool setDefaults(StatisticsModelFixture &f, const std::vector<Type> &types)
    {
        QVariantList list;
        for (const Type type : types)
            list << Types::statisticAlgorithmEnumName(type);
        ProjectNode *node = f.project.config.options().rootNode()->findNode(
                Types::NodeIds::DefaultStatistics, true);
        return node && node->setValue(QVariant(list));
    }

    // A row is final once no cell shows a waiting text; an error text counts as final too. A model
    // without columns also gives true, so the column count has to be checked before relying on
    // this.
    static bool isFinalRow(const StatisticsModel &model, int row)
    {
        for (int c = 0; c < model.columnCount(); ++c) {
            const QString text = model.data(model.index(row, c)).toString();
            if (text == QLatin1String("pending...") || text == QLatin1String("busy..."))
                return false;
        }
        return true;
    }
};

// With Qt Widgets in use, QTEST_MAIN creates a QApplication, which the combo boxes and the window
// need.
QTEST_MAIN(TestStatisticSelector)
#include "tst_statisticselector.moc"
