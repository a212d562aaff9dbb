// What the data view's panels use of the tables: the filter notice, selections reported as
// differences, the datasets and tag tables over the data store's models, and the tag filter bar.

#include "plot/data/sortfilterproxymodel.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagdatasetsmodel.h"
#include "plot/data/tagstoragestatistics.h"
#include "plot/tables/axistable.h"
#include "plot/tables/datasetstable.h"
#include "plot/tables/filteractivetext.h"
#include "plot/tables/selectiondifference.h"
#include "plot/tables/setfilterdialog.h"
#include "plot/tables/tagtable.h"
#include "plot/tables/tagtablefilterwidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace Zv::Plot;
using Types::AxisDirection;
using Types::AxisID;

namespace {

constexpr AxisDirection H = AxisDirection::Horizontal;
constexpr AxisDirection V = AxisDirection::Vertical;

// "H0 V1" and the like.
AxisSelection axesOf(const QString &text)
{
    AxisSelection selection;
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        selection[word.startsWith(QLatin1Char('H')) ? H : V].insert(AxisID(word.mid(1).toUInt()));
    return selection;
}

// Two datasets; the first with the tags "Pressure", "Flow" and "Level".
struct DataFixture
{
    DataFixture()
        : dataSets(nullptr, &statistics)
    {
        data = dataSets.addDataSet(Types::TagProduceInfo(QStringLiteral("/data/a.csv"), 1));
        data->addTagInfo({TagInfo(0, QStringLiteral("Pressure")), TagInfo(1, QStringLiteral("Flow")),
                          TagInfo(2, QStringLiteral("Level"))});
        data->addTagData({TagData(1000, 0, 1.f), TagData(1000, 1, 2.f), TagData(1000, 2, 3.f)});
        dataSets.addDataSet(Types::TagProduceInfo(QStringLiteral("/data/b.csv"), 1));
    }

    DataViewTableContext context(QObject *subject = nullptr) const
    {
        DataViewTableContext made;
        made.subject = subject;
        return made;
    }

    TagStorageStatistics statistics;
    TagDataSets dataSets;
    TagDataSet *data = nullptr;
};

} // namespace

class TestTableFaces : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerTableSelectionMetaTypes(); }

    void filterNotice_data()
    {
        QTest::addColumn<unsigned>("count");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << 0u << "Filter active: 0 tags hidden";
        QTest::newRow("one") << 1u << "Filter active: 1 tag hidden";
        QTest::newRow("three") << 3u << "Filter active: 3 tags hidden";
        QTest::newRow("twelve") << 12u << "Filter active: 12 tags hidden";
    }
    void filterNotice()
    {
        QFETCH(unsigned, count);
        QFETCH(QString, text);
        QCOMPARE(filterActiveText(count, QStringLiteral("Tag"), QStringLiteral("Tags")), text);
    }

    void nestedSelectionsDifferOnlyByWhatIsLeft()
    {
        QCOMPARE(selectionDifference(axesOf("H0 H1 V2"), axesOf("H1 V2 V3")), axesOf("H0"));
        QCOMPARE(selectionDifference(axesOf("V2"), axesOf("H0 V2")), AxisSelection());
        AxisInGroupSelection a;
        a[Types::PlottableGroupID(0)][H] = {AxisID(0)};
        a[Types::PlottableGroupID(1)][H] = {AxisID(0), AxisID(1)};
        AxisInGroupSelection b;
        b[Types::PlottableGroupID(1)][H] = {AxisID(0)};
        const AxisInGroupSelection left = selectionDifference(a, b);
        QCOMPARE(left.at(Types::PlottableGroupID(0)).at(H), std::set<AxisID>{AxisID(0)});
        QCOMPARE(left.at(Types::PlottableGroupID(1)).at(H), std::set<AxisID>{AxisID(1)});
        QVERIFY(selectionDifference(b, a).empty());
        const SourceSelection sources{UniqueSourceID(nullptr, 3), UniqueSourceID(nullptr, 1),
                                      UniqueSourceID(nullptr, 2)};
        const SourceSelection rest = selectionDifference(sources, {UniqueSourceID(nullptr, 1)});
        QCOMPARE(rest.size(), std::size_t(2));
        QCOMPARE(rest.inSelectionOrder().front().tag, 3u);
        QCOMPARE(rest.inSelectionOrder().back().tag, 2u);
    }

    void axisTableReportsWhatASetSelectionChanged_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("deselected");
        QTest::addColumn<int>("reports");
        QTest::newRow("from nothing") << "" << "H0 V1" << "H0 V1" << "" << 1;
        QTest::newRow("swap one") << "H0 V1" << "H0 V2" << "V2" << "V1" << 1;
        QTest::newRow("same again") << "H0 V1" << "H0 V1" << "" << "" << 0;
        QTest::newRow("to nothing") << "H0" << "" << "" << "H0" << 1;
    }
    void axisTableReportsWhatASetSelectionChanged()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QString, selected);
        QFETCH(QString, deselected);
        QFETCH(int, reports);
        AxisTable table(DataViewTableContext{});
        table.setAxisSelection(axesOf(before));
        QSignalSpy changed(&table, &AxisTable::axisSelectionChanged);
        table.setAxisSelection(axesOf(after));
        QCOMPARE(changed.count(), reports);
        QCOMPARE(table.axisSelection(), axesOf(after));
        if (reports) {
            QCOMPARE(changed.at(0).at(0).value<AxisSelection>(), axesOf(selected));
            QCOMPARE(changed.at(0).at(1).value<AxisSelection>(), axesOf(deselected));
        }
    }

    void datasetsTableReportsSelectedDatasets()
    {
        DataFixture f;
        DataSetsTable table(f.context(f.dataSets.dataSetsModel()));
        QSignalSpy selection(&table, &DataSetsTable::datasetSelectionChanged);
        QVERIFY(table.selectRow(1));
        QCOMPARE(selection.count(), 1);
        QCOMPARE(selection.at(0).at(0).value<DatasetSelection>(), DatasetSelection{1});
        // The current dataset's row is deselected first, then the new row selected.
        QVERIFY(table.selectRow(0));
        QCOMPARE(selection.count(), 3);
        QCOMPARE(selection.at(1).at(1).value<DatasetSelection>(), DatasetSelection{1});
        QCOMPARE(selection.at(2).at(0).value<DatasetSelection>(), DatasetSelection{0});
        QVERIFY(!table.selectRow(2));
        QCOMPARE(selection.count(), 3);
        QVERIFY(table.setColumnWidth(0, 44));
        QCOMPARE(table.horizontalHeader()->sectionSize(0), 44);
        QVERIFY(!table.setColumnWidth(TagDataSetsModel::ColumnCount, 44));
    }

    void tagTableFollowsItsDataset()
    {
        DataFixture f;
        TagTable table(f.context());
        QVERIFY(!table.filterProxyModel());
        QVERIFY(!table.createFilterDialog(&table, QStringLiteral("Edit Filter")));
        QSignalSpy current(&table, &DataViewTableBase::currentDataSetChanged);
        QSignalSpy selection(&table, &TagTable::tagSelectionChanged);
        QSignalSpy plot(&table, &TagTable::plotRequested);

        table.setCurrentDataSet(f.data);
        table.setCurrentDataSet(f.data);
        QCOMPARE(current.count(), 1);
        QVERIFY(table.filterProxyModel());
        QCOMPARE(table.model()->rowCount(), 3);
        // The copy caption of a column is its shown caption.
        QCOMPARE(table.model()->headerData(1, Qt::Horizontal, Qt::UserRole).toString(),
                 QStringLiteral("Tag"));

        SourceSelection wanted{UniqueSourceID(f.data, 2), UniqueSourceID(f.data, 0)};
        table.setTagSelection(wanted);
        QCOMPARE(selection.count(), 1);
        const auto selected = selection.at(0).at(0).value<SourceSelection>();
        QCOMPARE(selected.size(), std::size_t(2));
        QVERIFY(selected.contains(UniqueSourceID(f.data, 0)));
        QVERIFY(selected.contains(UniqueSourceID(f.data, 2)));
        QCOMPARE(table.tagSelection().size(), std::size_t(2));

        emit table.doubleClicked(table.model()->index(1, 1));
        QCOMPARE(plot.count(), 1);
        QCOMPARE(plot.at(0).at(0).value<UniqueSourceID>(), UniqueSourceID(f.data, 1));

        // Leaving the dataset deselects its tags and takes the filter model away.
        table.setCurrentDataSet(nullptr);
        QCOMPARE(current.count(), 2);
        QCOMPARE(selection.count(), 2);
        QCOMPARE(selection.at(1).at(1).value<SourceSelection>().size(), std::size_t(2));
        QVERIFY(!table.filterProxyModel());
        QCOMPARE(table.model(), nullptr);
    }

    void tagTableRelaysItsFilter()
    {
        DataFixture f;
        TagTable table(f.context());
        table.setCurrentDataSet(f.data);
        QSignalSpy rows(&table, &TagTable::filteredSourceRowsUpdated);
        QSignalSpy pattern(&table, &TagTable::filterRegExpChanged);
        table.filterProxyModel()->setFilter(
                true, QRegExp(QStringLiteral("l*"), Qt::CaseInsensitive, QRegExp::Wildcard), 1);
        QCOMPARE(pattern.count(), 1);
        QVERIFY(rows.count() >= 1);
        // The pattern is looked for anywhere in the name: only "Pressure" has no "l".
        QCOMPARE(rows.last().at(0).value<QVector<int>>(), (QVector<int>{0}));
        QCOMPARE(table.model()->rowCount(), 2);
    }

    void filterBarFollowsTheUsersEdits()
    {
        DataFixture f;
        TagTable table(f.context());
        TagTableFilterWidget bar(&table);
        QVERIFY(!bar.patternEdit()->isEnabled());
        QCOMPARE(bar.columnCombo()->count(), 1);
        table.setCurrentDataSet(f.data);
        SortFilterProxyModel *proxy = table.filterProxyModel();
        proxy->setFilter(false, QRegExp(QString(), Qt::CaseInsensitive, QRegExp::Wildcard), -1);
        bar.fillColumnCombo(proxy);
        QVERIFY(bar.patternEdit()->isEnabled());
        QCOMPARE(bar.columnCombo()->itemText(0), QStringLiteral("All Columns"));
        QCOMPARE(bar.columnCombo()->count(), 1 + proxy->columnCount());

        QTest::keyClicks(bar.patternEdit(), QStringLiteral("Fl*"));
        QVERIFY(proxy->isFilterEnabled());
        QCOMPARE(proxy->filterExpression().pattern(), QStringLiteral("Fl*"));
        QCOMPARE(table.model()->rowCount(), 1);
        bar.patternEdit()->selectAll();
        QTest::keyClick(bar.patternEdit(), Qt::Key_Backspace);
        QVERIFY(!proxy->isFilterEnabled());
        QCOMPARE(table.model()->rowCount(), 3);

        // A pattern shown from the model never switches the filter on.
        bar.setFilterRegExp(QRegExp(QStringLiteral("Level")));
        QCOMPARE(bar.patternEdit()->text(), QStringLiteral("Level"));
        QVERIFY(!proxy->isFilterEnabled());
        bar.setFilterEnabled(true);
        QVERIFY(bar.enabledBox()->isChecked());
        QVERIFY(!proxy->isFilterEnabled());

        bar.fillColumnCombo(nullptr);
        QVERIFY(!bar.patternEdit()->isEnabled());
        QVERIFY(!bar.enabledBox()->isEnabled());
    }

    void filterDialogAppliesOnlyWhenAccepted()
    {
        DataFixture f;
        TagTable table(f.context());
        table.setCurrentDataSet(f.data);
        SortFilterProxyModel *proxy = table.filterProxyModel();
        proxy->setFilter(false, QRegExp(QString(), Qt::CaseInsensitive, QRegExp::FixedString), 1);
        std::unique_ptr<QDialog> dialog = table.createFilterDialog(nullptr, QStringLiteral("Edit Filter"));
        QVERIFY(dialog);
        auto *edit = dialog->findChild<QLineEdit *>();
        QVERIFY(edit);
        edit->setText(QStringLiteral("Flow"));
        dialog->reject();
        QVERIFY(proxy->filterExpression().pattern() != QStringLiteral("Flow"));
        edit->setText(QStringLiteral("Flow"));
        auto *enabled = dialog->findChild<QCheckBox *>();
        enabled->setChecked(true);
        dialog->accept();
        QCOMPARE(proxy->filterExpression().pattern(), QStringLiteral("Flow"));
        QVERIFY(proxy->isFilterEnabled());
        QCOMPARE(table.model()->rowCount(), 1);
    }
};

QTEST_MAIN(TestTableFaces)
#include "tst_tablefaces.moc"
