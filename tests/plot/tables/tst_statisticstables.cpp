// The statistics header row and table over a real statistics model: a selector per statistic
// column, columns that follow added and removed statistics, the header row's height, coalesced
// size reports and resizes, the statistic selection, the scroll bar's visibility reports and the
// copied header line.

#include "common/eventturns.h"
#include "../statistics/statisticsmodelfixture.h"
#include "../../common/csvtext.h"

#include "plot/statistics/statisticalgorithm.h"
#include "plot/statistics/statisticselector.h"
#include "plot/statistics/statistictypes.h"
#include "plot/tables/statisticselectordelegate.h"
#include "plot/tables/statisticsheader.h"
#include "plot/tables/statisticstable.h"
#include "plot/tables/visibilitychangedscrollbar.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <optional>

using namespace Zv::Plot;
using Type = Types::StatisticAlgorithmType;

namespace {

const std::vector<quint64> statisticTimes = {1000, 2000, 3000, 4000, 5000, 6000};
const std::vector<float> statisticValuesA = {10, 20, 35, 40, 25, 60};
const std::vector<float> statisticValuesB = {30, 22, 18, 26, 31, 12};

// The statistics model of a plot with two graphs carrying markers M0 and M1, watched by a model
// tester, and the default statistics the test names.
struct StatisticsTablesFixture : StatisticsModelFixture
{
    explicit StatisticsTablesFixture(const std::vector<Type> &defaults)
        : StatisticsModelFixture(statisticTimes, statisticValuesA, statisticValuesB)
    {
        QVariantList list;
        for (const Type type : defaults)
            list << Types::statisticAlgorithmEnumName(type);
        if (ProjectNode *node = project.config.options().rootNode()->findNode(
                    Types::NodeIds::DefaultStatistics, true))
            node->setValue(QVariant(list));
        tester = std::make_unique<QAbstractItemModelTester>(
                model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        for (std::size_t graph = 0; graph < graphs.size(); ++graph) {
            addMarker(graph, 0, 1.5);
            addMarker(graph, 1, 5.5);
        }
    }

    ~StatisticsTablesFixture() { tester.reset(); }

    DataViewTableContext context() const
    {
        DataViewTableContext made;
        made.subject = plot.get();
        return made;
    }

    std::unique_ptr<QAbstractItemModelTester> tester;
};

StatisticSelector *selectorOf(const StatisticsHeader &header, int column)
{
    return qobject_cast<StatisticSelector *>(header.indexWidget(header.model()->index(0, column)));
}

// The algorithm a selector shows; none without a current item.
std::optional<quint32> shownAlgorithm(const StatisticSelector *selector)
{
    const QComboBox &combo = *selector->algorithmComboBox();
    if (combo.currentIndex() < 0)
        return std::nullopt;
    return combo.currentData(Qt::UserRole).toUInt();
}

std::optional<quint32> algorithmOf(Type type)
{
    return Types::statisticAlgorithmIds().at(type);
}

// The user picks the algorithm in the selector's list.
void pick(StatisticSelector *selector, Type type)
{
    QComboBox &combo = *selector->algorithmComboBox();
    combo.setCurrentIndex(combo.findData(uint(*algorithmOf(type)), Qt::UserRole));
}

} // namespace

class TestStatisticsTables : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qputenv("LANG", "C");
        qputenv("TZ", "UTC");
    }

    void headerGivesEveryStatisticASelector()
    {
        StatisticsTablesFixture f({Type::RateY, Type::Average});
        StatisticsHeader header(f.plot.get());
        StatisticsTable table(f.context());
        QCOMPARE(header.statisticsModel(), f.model.get());
        QCOMPARE(table.statisticsModel(), f.model.get());
        f.showRows(2);
        QCOMPARE(f.model->columnCount(), 2);
        QCOMPARE(header.columnCount(), 2);
        QCOMPARE(table.model()->columnCount(), 2);
        for (int column = 0; column < 2; ++column) {
            StatisticSelector *selector = selectorOf(header, column);
            QVERIFY(selector);
            QCOMPARE(selector->column(), column);
            QCOMPARE(selector->startComboBox()->currentText(), QStringLiteral("M0"));
            QCOMPARE(selector->stopComboBox()->currentText(), QStringLiteral("M1"));
        }
        QCOMPARE(shownAlgorithm(selectorOf(header, 0)), algorithmOf(Type::RateY));
        QCOMPARE(shownAlgorithm(selectorOf(header, 1)), algorithmOf(Type::Average));

        // A statistic added later gets its cell, with the column's settings.
        f.model->addStatistic(Type::Maximum);
        QCOMPARE(header.columnCount(), 3);
        QVERIFY(selectorOf(header, 2));
        QCOMPARE(shownAlgorithm(selectorOf(header, 2)), algorithmOf(Type::Maximum));
        // A cell is made once.
        header.addSelectorCell(2);
        header.addSelectorCell(7);
        QCOMPARE(header.columnCount(), 3);

        // The user's pick reaches the model, and the model's answer the selector.
        pick(selectorOf(header, 2), Type::Minimum);
        QCOMPARE(f.model->algorithmId(2), algorithmOf(Type::Minimum));
        f.model->setRangeStart(2, 1);
        QCOMPARE(selectorOf(header, 2)->startComboBox()->currentText(), QStringLiteral("M1"));
    }

    // A header built over a model that has its columns already shows their settings.
    void headerOverExistingColumnsShowsTheirSettings()
    {
        StatisticsTablesFixture f({Type::Average, Type::DeltaY});
        f.showRows(2);
        f.model->setRangeStart(1, 1);
        StatisticsHeader header(f.plot.get());
        QCOMPARE(header.columnCount(), 2);
        QCOMPARE(shownAlgorithm(selectorOf(header, 1)), algorithmOf(Type::DeltaY));
        QCOMPARE(f.model->algorithmId(0), algorithmOf(Type::Average));
        QCOMPARE(selectorOf(header, 1)->startComboBox()->currentText(), QStringLiteral("M1"));
    }

    void removingStatisticsRemovesTheirColumns()
    {
        StatisticsTablesFixture f({Type::RateY, Type::Average, Type::DeltaY, Type::DeltaX,
                                   Type::Maximum, Type::Minimum});
        StatisticsHeader header(f.plot.get());
        StatisticsTable table(f.context());
        f.showRows(2);
        QCOMPARE(header.columnCount(), 6);
        f.model->removeStatistics(2, 4);
        QCOMPARE(header.columnCount(), 3);
        QCOMPARE(table.model()->columnCount(), 3);
        const std::vector<Type> expected = {Type::RateY, Type::Average, Type::Minimum};
        for (int column = 0; column < 3; ++column) {
            StatisticSelector *selector = selectorOf(header, column);
            QVERIFY(selector);
            QCOMPARE(selector->column(), column);
            QCOMPARE(shownAlgorithm(selector), algorithmOf(expected[std::size_t(column)]));
        }
        // The selector of the last column still talks to its own column.
        pick(selectorOf(header, 2), Type::Maximum);
        QCOMPARE(f.model->algorithmId(2), algorithmOf(Type::Maximum));
        QCOMPARE(f.model->algorithmId(1), algorithmOf(Type::Average));
    }

    void headerWithoutStatisticsIsAnEmptyRowOfTwiceTheMinimumHeight()
    {
        StatisticsTablesFixture f({Type::RateY});
        StatisticsHeader header(f.plot.get());
        StatisticsTable table(f.context());
        f.showRows(2);
        f.model->removeStatistics(0, f.model->columnCount() - 1);
        QCOMPARE(f.model->columnCount(), 0);
        QCOMPARE(header.rowCount(), 1);
        QCOMPARE(header.columnCount(), 0);
        const int minimum = header.verticalHeader()->minimumSectionSize();
        QCOMPARE(header.rowHeight(0), 2 * minimum);
        QCOMPARE(header.height(), 2 * minimum);
        QCOMPARE(header.maximumHeight(), 2 * minimum);
        QCOMPARE(table.model()->columnCount(), 0);
        QCOMPARE(header.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(table.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QVERIFY(table.horizontalHeader()->isHidden());
    }

    // However often a selector reports within a turn, its column is reported once, a turn later.
    void selectorSizeReportsAreCoalescedPerColumn()
    {
        StatisticsTablesFixture f({});
        StatisticSelectorDelegate delegate(f.model.get());
        QSignalSpy reports(&delegate, &StatisticSelectorDelegate::sizeOfColumnChanged);
        delegate.handleSizeOfColumnChangedLater(2);
        delegate.handleSizeOfColumnChangedLater(2);
        delegate.handleSizeOfColumnChangedLater(2);
        delegate.handleSizeOfColumnChangedLater(0);
        QCOMPARE(reports.count(), 0);
        QTRY_COMPARE(reports.count(), 2);
        QCOMPARE(reports.at(0).at(0).toInt(), 2);
        QCOMPARE(reports.at(1).at(0).toInt(), 0);
        QCoreApplication::processEvents();
        QCOMPARE(reports.count(), 2);
        // The next turn's report is a new one.
        delegate.handleSizeOfColumnChangedLater(2);
        QTRY_COMPARE(reports.count(), 3);
    }

    // Every selector gets every algorithm of the model, in identifier order, with the group
    // separators, and marker items for the markers the model knows.
    void everySelectorGetsTheModelsAlgorithms()
    {
        StatisticsTablesFixture f({Type::RateY, Type::Average, Type::Maximum});
        StatisticsHeader header(f.plot.get());
        f.showRows(2);
        const StatisticsModel::Algorithms &algorithms = f.model->algorithms();
        QVERIFY(algorithms.size() >= 5);
        int separatorsBelow16 = 0;
        for (const Type type : f.model->separatorAlgorithmTypes())
            if (int(type) < 16)
                ++separatorsBelow16;
        for (int column = 0; column < 3; ++column) {
            StatisticSelector *selector = selectorOf(header, column);
            QVERIFY(selector);
            const QComboBox &combo = *selector->algorithmComboBox();
            QStringList titles;
            for (int i = 0; i < combo.count(); ++i)
                if (combo.itemData(i, Qt::AccessibleDescriptionRole).toString()
                    != QLatin1String("separator"))
                    titles << combo.itemText(i);
            QStringList expected;
            for (const auto &entry : algorithms)
                expected << entry.second->title();
            QCOMPARE(titles, expected);
            QCOMPARE(combo.count() - titles.size(),
                     int(f.model->separatorAlgorithmTypes().size()));
            QCOMPARE(combo.maxVisibleItems(), 17 + separatorsBelow16);
            QCOMPARE(selector->startComboBox()->count(), 2);
        }
    }

    void scrollBarReportsShownAndHiddenOnce()
    {
        StatisticsTablesFixture f({Type::RateY});
        QWidget window;
        StatisticsTable table(f.context(), &window);
        auto *bar = qobject_cast<VisibilityChangedScrollBar *>(table.verticalScrollBar());
        QVERIFY(bar);
        QSignalSpy reports(&table, &StatisticsTable::verticalScrollbarVisibilityChanged);
        table.resize(300, table.horizontalScrollBar()->sizeHint().height()
                                  + table.verticalHeader()->defaultSectionSize() + 4);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(reports.count(), 0);
        f.showRows(2);
        QTRY_COMPARE(reports.count(), 1);
        QCOMPARE(reports.at(0).at(0).toBool(), true);
        f.hideRows({0, 1});
        QTRY_COMPARE(reports.count(), 2);
        QCOMPARE(reports.at(1).at(0).toBool(), false);
        QCoreApplication::processEvents();
        QCOMPARE(reports.count(), 2);

        // A bar shown twice or hidden while hidden reports nothing more.
        VisibilityChangedScrollBar lone;
        QSignalSpy loneReports(&lone, &VisibilityChangedScrollBar::visibilityChanged);
        lone.hide();
        lone.show();
        lone.show();
        lone.hide();
        lone.hide();
        QCOMPARE(loneReports.count(), 2);
    }

    // A column counts as selected until a deselection touches it.
    void statisticSelectionFollowsColumns()
    {
        StatisticsTablesFixture f({Type::RateY, Type::Average, Type::Maximum});
        StatisticsTable table(f.context());
        f.showRows(2);
        QSignalSpy changes(&table, &StatisticsTable::statisticSelectionChanged);
        QItemSelectionModel &selection = *table.selectionModel();
        selection.select(f.model->index(0, 1), QItemSelectionModel::Select);
        selection.select(f.model->index(1, 1), QItemSelectionModel::Select);
        selection.select(f.model->index(0, 2), QItemSelectionModel::Select);
        QCOMPARE(changes.count(), 2);
        QCOMPARE(changes.at(0).at(0).value<StatisticSelection>(), StatisticSelection({1}));
        QCOMPARE(changes.at(1).at(0).value<StatisticSelection>(), StatisticSelection({2}));
        selection.select(f.model->index(1, 1), QItemSelectionModel::Deselect);
        QCOMPARE(changes.count(), 3);
        QCOMPARE(changes.at(2).at(0).value<StatisticSelection>(), StatisticSelection());
        QCOMPARE(changes.at(2).at(1).value<StatisticSelection>(), StatisticSelection({1}));
        QCOMPARE(table.statisticSelection(), StatisticSelection({2}));
        // The other cell of the column is still selected, yet reports nothing.
        selection.select(f.model->index(0, 1), QItemSelectionModel::Deselect);
        QCOMPARE(changes.count(), 3);
    }

    // Many value changes within half a second give one resize to contents, not before 500 ms.
    void burstOfUpdatesGivesOneResize()
    {
        StatisticsTablesFixture f({Type::RateY, Type::Average});
        StatisticsTable table(f.context());
        f.showRows(2);
        QTRY_COMPARE(table.isSizeAdjustPending(), false);
        table.resizeColumnToContents(0);
        const int fitting = table.horizontalHeader()->sectionSize(0);
        QVERIFY(fitting > 20);
        table.horizontalHeader()->resizeSection(0, 5);
        QSignalSpy resized(table.horizontalHeader(), &QHeaderView::sectionResized);
        const int runs = table.sizeAdjustRuns();
        for (int i = 0; i < 50; ++i)
            emit f.model->dataChanged(f.model->index(0, 0), f.model->index(1, 1));
        // One adjustment waits for the delay; the turns right after leave it waiting.
        QVERIFY(table.isSizeAdjustPending());
        TestCommon::runPendingTurns();
        QVERIFY(table.isSizeAdjustPending());
        QCOMPARE(table.sizeAdjustRuns(), runs);
        QTRY_COMPARE(table.horizontalHeader()->sectionSize(0), fitting);
        QVERIFY(!table.isSizeAdjustPending());
        QCOMPARE(table.sizeAdjustRuns(), runs + 1);
        QCOMPARE(resized.count(), 1);
    }

    // Widths set from outside stay apart from own widths, and every column's report comes one
    // turn after its resizes with the final width.
    void columnResizesAreReportedOnceATurnLater()
    {
        StatisticsTablesFixture f({Type::RateY, Type::Average, Type::Maximum});
        StatisticsHeader header(f.plot.get());
        StatisticsTable table(f.context());
        f.showRows(2);
        QTRY_COMPARE(table.isSizeAdjustPending(), false);
        QCoreApplication::processEvents();
        QSignalSpy reports(&table, &StatisticsTable::columnWidthChanged);
        table.horizontalHeader()->resizeSection(1, 70);
        table.horizontalHeader()->resizeSection(1, 80);
        QCOMPARE(reports.count(), 0);
        QTRY_COMPARE(reports.count(), 1);
        QCOMPARE(reports.at(0).at(0).toInt(), 1);
        QCOMPARE(reports.at(0).at(1).toInt(), 80);
        QCOMPARE(table.recordedWidth(1), 80);

        table.setColumnWidth(1, 140);
        QTRY_COMPARE(reports.count(), 2);
        QCOMPARE(reports.at(1).at(1).toInt(), 140);
        QCOMPARE(table.recordedWidth(1), 80);
        // The same width again is nothing; a column that does not exist is nothing.
        table.setColumnWidth(1, 140);
        table.setColumnWidth(9, 140);
        QCoreApplication::processEvents();
        QCOMPARE(reports.count(), 2);

        // Removing a column drops its records; later columns move up.
        table.horizontalHeader()->resizeSection(2, 95);
        QTRY_COMPARE(table.recordedWidth(2), 95);
        f.model->removeStatistics(1, 1);
        QCOMPARE(table.recordedWidth(1), 95);
        QCOMPARE(header.columnCount(), 2);
    }

    void copyGivesTheStatisticsCaptionsAndThePlots()
    {
        StatisticsTablesFixture f({Type::RateY, Type::Average});
        QWidget window;
        StatisticsTable table(f.context(), &window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        f.showRows(2);
        table.setFocus();
        table.selectAll();
        QApplication::clipboard()->setText(QStringLiteral("before"));
        QTest::keyClick(&table, Qt::Key_C, Qt::ControlModifier);
        const QVector<QStringList> records
                = TestCommon::parseSeparatedText(QApplication::clipboard()->text());
        QCOMPARE(records.size(), 3);
        QCOMPARE(records.at(0),
                 (QStringList{"", "Plot", "RateY(M0->M1)", "Average(M0->M1)"}));
        // Every row names its plot and has a field per column.
        for (int row = 0; row < 2; ++row) {
            QCOMPARE(records.at(row + 1).size(), 4);
            QCOMPARE(records.at(row + 1).at(0), QString::number(row));
            QCOMPARE(records.at(row + 1).at(1), f.graphs[std::size_t(row)]->name());
            QCOMPARE(records.at(row + 1).at(3), f.model->index(row, 1).data().toString());
        }
    }
};

QTEST_MAIN(TestStatisticsTables)
#include "tst_statisticstables.moc"
