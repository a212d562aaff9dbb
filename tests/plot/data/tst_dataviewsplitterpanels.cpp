/*
 * Checks the table that maps a splitter's index to its set of panels. Single lookups are compared
 * with the expected sets. The table as a whole is checked for its size after lookups of unknown
 * indices and for the entries that hold one given panel.
 */
#include "plot/data/dataviewsplitterpanels.h"

#include <QTest>

using namespace Zv::Plot;
using Panel = Zv::Plot::Types::DataViewViewId;

Q_DECLARE_METATYPE(Zv::Plot::DataViewPanelSet)

class TestDataViewSplitterPanels : public QObject
{
    Q_OBJECT

private slots:
    void splitters_data();
    void splitters();
    void lookupsLeaveTheTableAlone();
    void markersAndStatisticsShareTwoSplitters();
};

void TestDataViewSplitterPanels::splitters_data()
{
    QTest::addColumn<int>("splitter");
    QTest::addColumn<DataViewPanelSet>("panels");

    QTest::newRow("0") << 0 << DataViewPanelSet{Panel::Datasets, Panel::Tags};
    QTest::newRow("1") << 1
                       << DataViewPanelSet{Panel::View, Panel::Markers, Panel::Statistics,
                                           Panel::Data};
    QTest::newRow("2") << 2 << DataViewPanelSet{Panel::Plots, Panel::Axes};
    QTest::newRow("3") << 3 << DataViewPanelSet{Panel::Markers, Panel::Statistics};
    QTest::newRow("4") << 4 << DataViewPanelSet{};
    QTest::newRow("-1") << -1 << DataViewPanelSet{};
}

void TestDataViewSplitterPanels::splitters()
{
    QFETCH(int, splitter);
    QFETCH(DataViewPanelSet, panels);
    QVERIFY(dataViewSplitterPanelsOf(splitter) == panels);
}

void TestDataViewSplitterPanels::lookupsLeaveTheTableAlone()
{
    // Neither 4 nor 99 is a key; a lookup that inserted an empty set for an unknown index would
    // make the size 6.
    dataViewSplitterPanelsOf(4);
    dataViewSplitterPanelsOf(99);
    QCOMPARE(dataViewSplitterPanels().size(), std::size_t(4));
}

void TestDataViewSplitterPanels::markersAndStatisticsShareTwoSplitters()
{
    QList<int> splitters;
    for (const auto &[index, panels] : dataViewSplitterPanels()) {
        if (panels.count(Panel::Markers))
            splitters.append(index);
    }
    // The lists are compared in order, so the table has to be walked by ascending index.
    QCOMPARE(splitters, (QList<int>{1, 3}));
}

QTEST_GUILESS_MAIN(TestDataViewSplitterPanels)
#include "tst_dataviewsplitterpanels.moc"
