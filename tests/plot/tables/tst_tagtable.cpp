// The tag table: the selected tags as sources of the current dataset, double clicks, dragging,
// numeric sorting, and the tag settings it writes and follows in the data view's project node.

#include "tagtablefixture.h"

#include "plot/data/tagsmodel.h"
#include "plot/project/projectmodel.h"
#include "plot/types/nodeids.h"

#include "../../common/widgetfixture.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QTest>

using namespace Zv::Plot;
namespace Ids = Types::NodeIds;

namespace {

// Inserts in the order given and leaves repeats to SourceSelection, which ignores them. The
// dataset is part of each source, so equal tag indexes of two datasets stay different sources.
SourceSelection tagsOf(TagDataSet *dataSet, std::initializer_list<quint32> tags)
{
    SourceSelection selection;
    for (const quint32 tag : tags)
        selection.insert(UniqueSourceID(dataSet, tag));
    return selection;
}

// The tag indexes of a selection, in order of the tag index.
QList<quint32> tagIndexes(const SourceSelection &selection)
{
    // Built from ordered(), so tests can compare with an ascending list whatever order the tags
    // were clicked in.
    QList<quint32> tags;
    for (const UniqueSourceID &source : selection.ordered())
        tags << source.tag;
    return tags;
}

// Without settings or without the node the result is an invalid QVariant, which converts to 0,
// false or an empty string.
QVariant tagSetting(ProjectNodeTagSettings *settings, Types::ProjectNodeID id)
{
    const ProjectNode *node = settings ? settings->findNode(id, true) : nullptr;
    return node ? node->value() : QVariant();
}

// The view's centre of the cell of a tag's row.
QPoint cellCentre(const TagTable &table, quint32 tag, int column)
{
    // The tag index serves as the source row, which holds for the fixture's tags. Going through
    // mapFromSource finds the cell where the view shows it after sorting or filtering.
    const QModelIndex source = table.sourceModel()->index(int(tag), column);
    return table.visualRect(table.mapFromSource(source)).center();
}

} // namespace

// Each test makes its own TagTableFixture, with one dataset of five tags and another of two, so
// the order of the tests does not matter.
class TestTagTable : public QObject
{
    Q_OBJECT

private slots:
    // The spies below read SourceSelection and UniqueSourceID out of signal arguments, which needs
    // the registered types.
    void initTestCase() { registerTableSelectionMetaTypes(); }

    void sourceSelectionKeepsTheOrderOfSelection()
    {
        TagTableFixture f;
        SourceSelection selection = tagsOf(f.data, {4, 1, 3, 1, 0});
        // The second 1 is ignored: the selection holds 4, 1, 3, 0.
        QCOMPARE(selection.size(), std::size_t(4));
        QCOMPARE(selection.inSelectionOrder().front().tag, 4u);
        QVERIFY(!selection.insert(UniqueSourceID(f.data, 3)));
        QVERIFY(selection.contains(UniqueSourceID(f.data, 0)));
        // The index is held, but for the other dataset it names another source.
        QVERIFY(!selection.contains(UniqueSourceID(f.other, 0)));
        QVERIFY(selection.erase(UniqueSourceID(f.data, 1)));
        // The first erase took the source out and returned true; the second finds nothing and
        // returns false. What is left is 4, 3, 0.
        QVERIFY(!selection.erase(UniqueSourceID(f.data, 1)));
        // Erasing many at once keeps the order of the rest.
        QCOMPARE(selection.erase(tagsOf(f.data, {4, 2})), std::size_t(1));
        std::vector<quint32> rest;
        for (const UniqueSourceID &source : selection)
            rest.push_back(source.tag);
        // Iterating follows the order of selection, so 3 still comes before 0.
        QCOMPARE(rest, (std::vector<quint32>{3, 0}));
        QVERIFY(!selection.contains(UniqueSourceID(f.data, 4)));
        // Equal holdings are equal selections, whatever the order.
        QVERIFY(selection == tagsOf(f.data, {0, 3}));
        QVERIFY(selection != tagsOf(f.data, {0}));
    }

    void looksAndDragsAsATagList()
    {
        TagTableFixture f;
        TagTable &table = f.table;
        // The proxy and the settings node come with a dataset, so callers must be ready for null
        // before setCurrentDataSet.
        QVERIFY(!table.proxyModel());
        QVERIFY(!table.tagSettingsNode());
        table.setCurrentDataSet(f.data);
        QCOMPARE(table.model()->rowCount(), 5);
        QCOMPARE(table.selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(table.selectionMode(), QAbstractItemView::ExtendedSelection);
        QVERIFY(table.dragEnabled());
        QVERIFY(!table.acceptDrops());
        // A plain drag moves (plots where the tags fit), Ctrl makes it a copy.
        QCOMPARE(table.defaultDropAction(), Qt::MoveAction);
        QCOMPARE(table.model()->supportedDragActions(), Qt::CopyAction | Qt::MoveAction);
        QVERIFY(!table.verticalHeader()->isVisible());
        QVERIFY(table.horizontalHeader()->stretchLastSection());
        QCOMPARE(table.palette().color(QPalette::Base), QColor(252, 252, 252));

        // Copies leave out the row captions.
        table.selectAll();
        const QString copied = table.selectionToText(table.copyOptions());
        // The text starts with the first column's heading. A row caption would have put something
        // in front of it, and likewise in front of the 0 in the line of tag 0.
        QVERIFY(copied.startsWith(QStringLiteral("ID")));
        QVERIFY(copied.contains(QStringLiteral("\n0,10.Flow,")));
    }

    void reportsOnlyChangesOfTheSelection()
    {
        TagTableFixture f;
        TagTable &table = f.table;
        table.setCurrentDataSet(f.data);
        // The clicks below go to positions of cells, so the table needs a real size and must be on
        // screen.
        TestCommon::WidgetFixture shown(table, QSize(420, 240));
        QVERIFY(shown.isExposed());
        QSignalSpy changes(&table, &TagTable::tagSelectionChanged);

        QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::NoModifier,
                          cellCentre(table, 1, TagsModel::NameColumn));
        QCOMPARE(changes.count(), 1);
        // Argument 0 of the signal holds the tags newly selected, argument 1 those deselected.
        QCOMPARE(tagIndexes(changes.last().at(0).value<SourceSelection>()), QList<quint32>{1});

        // A Ctrl-click adds one tag and deselects nothing.
        QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::ControlModifier,
                          cellCentre(table, 3, TagsModel::DescriptionColumn));
        QCOMPARE(changes.count(), 2);
        // The signal carries the change, tag 3 alone, while tagSelection() below gives the whole
        // selection, 1 and 3.
        QCOMPARE(tagIndexes(changes.last().at(0).value<SourceSelection>()), QList<quint32>{3});
        QVERIFY(changes.last().at(1).value<SourceSelection>().empty());
        QCOMPARE(tagIndexes(table.tagSelection()), (QList<quint32>{1, 3}));

        // Rows reported again as selected, and rows never selected reported as deselected,
        // change nothing and are not reported.
        const QAbstractItemModel *source = table.sourceModel();
        // The slot is called directly to give it a report that is not news: row 1 is already held
        // as selected and row 4 is not held. Both must be sorted out against the selection the
        // table keeps.
        table.onSourceSelectionChanged(QItemSelection(source->index(1, 0), source->index(1, 4)),
                                       QItemSelection(source->index(4, 0), source->index(4, 4)));
        QCOMPARE(changes.count(), 2);

        // Ctrl+A selects every tag; the dataset going away deselects them all.
        table.setFocus();
        QTest::keyClick(&table, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(changes.count(), 3);
        // Tags 1 and 3 were selected before, so the three others are what is new, and they arrive
        // in a single report.
        QCOMPARE(table.tagSelection().size(), std::size_t(5));
        table.setCurrentDataSet(f.other);
        QCOMPARE(changes.count(), 4);
        // The report must still name the sources of the dataset that is leaving, although the
        // table already shows the other one.
        QCOMPARE(changes.last().at(1).value<SourceSelection>(), tagsOf(f.data, {0, 1, 2, 3, 4}));
        QVERIFY(table.tagSelection().empty());

        // Coming back, the dataset's rows are selected again and reported as its tags (the
        // current row first, then the rest).
        table.setCurrentDataSet(f.data);
        QCOMPARE(table.tagSelection(), tagsOf(f.data, {0, 1, 2, 3, 4}));
        SourceSelection reported;
        // Four reports came before the return, so those from index 4 on belong to it. Their number
        // is left open and their tags are gathered, since the rows may come back in more than one
        // step.
        for (int change = 4; change < changes.count(); ++change) {
            QVERIFY(changes.at(change).at(1).value<SourceSelection>().empty());
            for (const UniqueSourceID &tag : changes.at(change).at(0).value<SourceSelection>())
                reported.insert(tag);
        }
        // This comparison ignores order, so it does not matter which row came first.
        QCOMPARE(reported, tagsOf(f.data, {0, 1, 2, 3, 4}));
    }

    void setTagSelection_data()
    {
        QTest::addColumn<bool>("ofOtherDataset");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QList<quint32>>("wanted");
        // Given in ascending order, because tagIndexes sorts; the wanted list of the first row is
        // deliberately out of order.
        QTest::addColumn<QList<quint32>>("selected");
        QTest::newRow("tags of the dataset") << false << "" << QList<quint32>{4, 0}
                                             << QList<quint32>{0, 4};
        // Indexes 0 and 1 exist in the current dataset too. They stay unselected because the
        // dataset of a source is compared as well as its index.
        QTest::newRow("tags of another dataset only clear") << true << "" << QList<quint32>{0, 1}
                                                            << QList<quint32>{};
        // "10.Flow" is tag 0 and has no e, so the filter hides it. Tags 1, 2 and 4 are visible and
        // can be selected.
        QTest::newRow("tags the filter hides stay unselected")
                << false << "e" << QList<quint32>{0, 1, 2, 4} << QList<quint32>{1, 2, 4};
        QTest::newRow("a tag index beyond the tags") << false << "" << QList<quint32>{2, 99}
                                                     << QList<quint32>{2};
    }

    void setTagSelection()
    {
        QFETCH(bool, ofOtherDataset);
        QFETCH(QString, filter);
        QFETCH(QList<quint32>, wanted);
        QFETCH(QList<quint32>, selected);
        TagTableFixture f;
        TagTable &table = f.table;
        table.setCurrentDataSet(f.data);
        // An empty filter text in the data row means that the filter is off.
        table.setTagFilter(!filter.isEmpty(), filter, TagsModel::NameColumn,
                           Types::FilterPatternSyntax::FixedString, false);
        // Tag 3, "Temp*Out", passes the filter "e" and is in none of the wanted lists. It can
        // therefore be selected in every data row, and the request must deselect it each time.
        table.setTagSelection(tagsOf(f.data, {3}));
        QCOMPARE(tagIndexes(table.tagSelection()), QList<quint32>{3});

        SourceSelection request;
        for (const quint32 tag : wanted)
            request.insert(UniqueSourceID(ofOtherDataset ? f.other : f.data, tag));
        // Made after the first selection, so that it counts only what the request causes.
        QSignalSpy changes(&table, &TagTable::tagSelectionChanged);
        table.setTagSelection(request);
        QCOMPARE(tagIndexes(table.tagSelection()), selected);
        // The clearing is reported first, then the new rows (only when there are any).
        QCOMPARE(changes.count(), selected.isEmpty() ? 1 : 2);
        QCOMPARE(tagIndexes(changes.first().at(1).value<SourceSelection>()), QList<quint32>{3});
    }

    void doubleClickAsksToPlotTheTag()
    {
        TagTableFixture f;
        TagTable &table = f.table;
        table.setCurrentDataSet(f.data);
        TestCommon::WidgetFixture shown(table, QSize(640, 300));
        QVERIFY(shown.isExposed());
        QSignalSpy plots(&table, &TagTable::plotRequested);

        // A double click: the first press and release, then the double click event.
        const QPoint description = cellCentre(table, 2, TagsModel::DescriptionColumn);
        QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::NoModifier, description);
        QTest::mouseDClick(table.viewport(), Qt::LeftButton, Qt::NoModifier, description);
        QCOMPARE(plots.count(), 1);
        // The signal names the tag together with its dataset, so a receiver need not ask the table
        // which one is current.
        QCOMPARE(plots.last().at(0).value<UniqueSourceID>(), UniqueSourceID(f.data, 2));
        // The double click must not open a cell editor as well.
        QVERIFY(!table.isPersistentEditorOpen(table.currentIndex()));

        // Below the last row there is no tag.
        const QRect last = table.visualRect(table.model()->index(4, 0));
        // Makes sure that the point 15 pixels below the last row still lies inside the viewport;
        // otherwise the clicks would miss the table and the test would prove nothing.
        QVERIFY(last.bottom() + 20 < table.viewport()->height());
        const QPoint below(last.center().x(), last.bottom() + 15);
        QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::NoModifier, below);
        QTest::mouseDClick(table.viewport(), Qt::LeftButton, Qt::NoModifier, below);
        QCOMPARE(plots.count(), 1);
    }

    void sortsNumbersAsNumbers_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("order");
        // Compared as text, "10" would come before "2", so this column has to be sorted by value.
        QTest::newRow("Min: 2 before 10") << int(TagsModel::MinimumColumn)
                                          << QStringList{"Pressure", "Speed", "2.Level", "10.Flow",
                                                         "Temp*Out"};
        // Names are compared as text, even when they start with digits: "1" comes before "2", so
        // "10.Flow" is first.
        QTest::newRow("Tag: \"10...\" before \"2...\"")
                << int(TagsModel::NameColumn)
                << QStringList{"10.Flow", "2.Level", "Pressure", "Speed", "Temp*Out"};
    }

    void sortsNumbersAsNumbers()
    {
        QFETCH(int, column);
        QFETCH(QStringList, order);
        TagTableFixture f;
        f.table.setCurrentDataSet(f.data);
        f.table.sortByColumn(column, Qt::AscendingOrder);
        QCOMPARE(f.shownNames(), order);
        f.table.sortByColumn(column, Qt::DescendingOrder);
        // Expecting the exact mirror image works while no two rows have equal keys; tied rows need
        // not change places when the direction does.
        std::reverse(order.begin(), order.end());
        QCOMPARE(f.shownNames(), order);
    }

    void writesItsSettingsExceptDuringAnApply()
    {
        TagTableFixture f;
        TagTable &table = f.table;
        // Added before the dataset is set, so that the table finds the node when it switches to
        // this dataset.
        ProjectNodeTagSettings *settings = f.addTagSettings(f.data);
        QVERIFY(settings);
        table.setCurrentDataSet(f.data);
        QCOMPARE(table.tagSettingsNode(), settings);

        // One sort writes two nodes, the column and the direction.
        table.sortByColumn(TagsModel::MaximumColumn, Qt::DescendingOrder);
        QCOMPARE(tagSetting(settings, Ids::TagSortColumn).toInt(), int(TagsModel::MaximumColumn));
        QCOMPARE(tagSetting(settings, Ids::TagSortAscending).toBool(), false);

        table.setTagFilter(true, QStringLiteral("Fl.w"), TagsModel::DescriptionColumn,
                           Types::FilterPatternSyntax::RegEx, true);
        QCOMPARE(tagSetting(settings, Ids::TagFilterPattern).toString(), QStringLiteral("Fl.w"));
        QCOMPARE(tagSetting(settings, Ids::TagFilterEnabled).toBool(), true);
        QCOMPARE(tagSetting(settings, Ids::TagFilterColumn).toInt(),
                 int(TagsModel::DescriptionColumn));
        // The syntax is stored as a word, unlike the column, which is stored as a number.
        QCOMPARE(tagSetting(settings, Ids::TagFilterSyntax).toString(), QStringLiteral("RegEx"));
        QCOMPARE(tagSetting(settings, Ids::TagFilterCaseSensitive).toBool(), true);

        // While a project is applied the nodes stay as they are; the bar still hears of it.
        QSignalSpy relayed(&table, &TagTable::filterEnabledChanged);
        // The values now come from the project itself. Writing them back in the middle of an apply
        // could overwrite nodes that have not been read yet.
        f.projectModel().setApplying(true);
        table.sortByColumn(TagsModel::NameColumn, Qt::AscendingOrder);
        table.setTagFilter(false, QStringLiteral("x"), -1, Types::FilterPatternSyntax::Wildcard,
                           false);
        // Ended before the checks, so that they read what the two calls above left in the nodes.
        f.projectModel().setApplying(false);
        // The filter went from on to off once, and that signal must pass even though nothing is
        // written.
        QCOMPARE(relayed.count(), 1);
        QCOMPARE(tagSetting(settings, Ids::TagSortColumn).toInt(), int(TagsModel::MaximumColumn));
        QCOMPARE(tagSetting(settings, Ids::TagFilterPattern).toString(), QStringLiteral("Fl.w"));
        QCOMPARE(tagSetting(settings, Ids::TagFilterEnabled).toBool(), true);
        QCOMPARE(tagSetting(settings, Ids::TagFilterColumn).toInt(),
                 int(TagsModel::DescriptionColumn));

        // Another dataset without settings writes nothing anywhere.
        table.setCurrentDataSet(f.other);
        QVERIFY(!table.tagSettingsNode());
        // The table has no settings node now. This sort must not end up in the node of the dataset
        // shown before, which still has the maximum column.
        table.sortByColumn(TagsModel::IdColumn, Qt::AscendingOrder);
        QCOMPARE(tagSetting(settings, Ids::TagSortColumn).toInt(), int(TagsModel::MaximumColumn));
    }

    void followsTheSettingsOfItsDataset()
    {
        TagTableFixture f;
        TagTable &table = f.table;
        ProjectNodeTagSettings *own = f.addTagSettings(f.data);
        ProjectNodeTagSettings *others = f.addTagSettings(f.other);
        table.setCurrentDataSet(f.data);

        // The opposite way to the test before: the node is changed and the table has to follow,
        // with its sort indicator and with the order of its rows.
        own->setValue(Ids::TagSortColumn, int(TagsModel::MinimumColumn));
        QCOMPARE(table.horizontalHeader()->sortIndicatorSection(), int(TagsModel::MinimumColumn));
        QCOMPARE(f.shownNames().first(), QStringLiteral("Pressure"));
        own->setValue(Ids::TagSortAscending, false);
        // Turning the direction puts the row with the largest minimum first; the column stays as
        // it was.
        QCOMPARE(f.shownNames().first(), QStringLiteral("Temp*Out"));

        // Another dataset's settings are not this table's.
        others->setValue(Ids::TagSortColumn, int(TagsModel::NameColumn));
        others->setValue(Ids::TagFilterPattern, QStringLiteral("Flow"));
        QCOMPARE(table.horizontalHeader()->sortIndicatorSection(), int(TagsModel::MinimumColumn));
        QVERIFY(table.proxyModel()->filterExpression().pattern().isEmpty());

        own->setValue(Ids::TagFilterColumn, int(TagsModel::NameColumn));
        own->setValue(Ids::TagFilterPattern, QStringLiteral("e"));
        own->setValue(Ids::TagFilterEnabled, true);
        // The sort is still by minimum, descending: "Temp*Out", "10.Flow", "2.Level", "Speed",
        // "Pressure". The filter "e" takes out "10.Flow" and leaves the rest in that order.
        QCOMPARE(f.shownNames(), (QStringList{"Temp*Out", "2.Level", "Speed", "Pressure"}));
        own->setValue(Ids::TagFilterCaseSensitive, true);
        own->setValue(Ids::TagFilterPattern, QStringLiteral("P"));
        // If case were ignored, the p in "Temp*Out" and "Speed" would match too.
        QCOMPARE(f.shownNames(), (QStringList{"Pressure"}));
        own->setValue(Ids::TagFilterEnabled, false);
        QCOMPARE(f.shownNames().size(), 5);
    }

    void filterSyntaxWordsInAnyCase_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("syntax");
        QTest::newRow("regex") << "regex" << int(QRegExp::RegExp);
        QTest::newRow("REGEX") << "REGEX" << int(QRegExp::RegExp);
        QTest::newRow("FixedString") << "fixedSTRING" << int(QRegExp::FixedString);
        // The expected syntax is the one that filterSyntaxWordsInAnyCase sets before it changes
        // the node, so an unknown word leaves it as it was.
        QTest::newRow("another word changes nothing") << "perl" << int(QRegExp::Wildcard);
    }

    void filterSyntaxWordsInAnyCase()
    {
        QFETCH(QString, word);
        QFETCH(int, syntax);
        TagTableFixture f;
        ProjectNodeTagSettings *own = f.addTagSettings(f.data);
        f.table.setCurrentDataSet(f.data);
        // The pattern tells the syntaxes apart. As a regular expression "^S" means an S at the
        // start, which fits "Speed"; as a wildcard or a fixed string it needs a real caret, which
        // no name has.
        f.table.setTagFilter(true, QStringLiteral("^S"), 1, Types::FilterPatternSyntax::Wildcard,
                             false);
        ProjectNode *node = own->findNode(Ids::TagFilterSyntax, true);
        QVERIFY(node);
        // The node keeps its own idea of a word it cannot read; the table is told of the change.
        node->setValue(QVariant(word));
        // Called directly, so that the table reads this very word from the node and does not
        // depend on a signal being sent for it.
        f.table.onProjectNodeChanged(Ids::TagFilterSyntax, *node);
        QCOMPARE(int(f.proxy()->filterExpression().patternSyntax()), syntax);
        QCOMPARE(f.shownNames(), syntax == int(QRegExp::RegExp) ? QStringList{"Speed"}
                                                                 : QStringList{});
    }

    void proxyKeepsTheModelContract()
    {
        TagTableFixture f;
        TagTable &table = f.table;
        table.setCurrentDataSet(f.data);
        // The tester watches the proxy's signals from here on and turns a broken model rule into a
        // test failure. The proxy is its parent and deletes it, so it needs no owner here.
        new QAbstractItemModelTester(table.proxyModel(),
                                     QAbstractItemModelTester::FailureReportingMode::QtTest,
                                     table.proxyModel());
        // The last pattern is empty and switches the filter off, so rows are both taken out and
        // put back while the tester watches.
        for (const QString &pattern : {QStringLiteral("e"), QStringLiteral("e*l"), QString()})
            table.setTagFilter(!pattern.isEmpty(), pattern, -1,
                               Types::FilterPatternSyntax::Wildcard, false);
        table.sortByColumn(TagsModel::MinimumColumn, Qt::DescendingOrder);
        // The filter is on and the rows are sorted when the new tags arrive, so the proxy has to
        // place them in an order that differs from the source.
        table.setTagFilter(true, QStringLiteral("s"), TagsModel::NameColumn,
                           Types::FilterPatternSyntax::Wildcard, false);
        // Tags arriving while the filter is on pass it or not like the others.
        f.data->addTagInfo({TagInfo(5, QStringLiteral("Status")), TagInfo(6, QStringLiteral("Valve"))});
        QVERIFY(f.shownNames().contains(QStringLiteral("Status")));
        QVERIFY(!f.shownNames().contains(QStringLiteral("Valve")));

        table.setCurrentDataSet(f.other);
        // The tester is bound to one model, so the proxy in use after the change of dataset gets
        // its own.
        new QAbstractItemModelTester(table.proxyModel(),
                                     QAbstractItemModelTester::FailureReportingMode::QtTest,
                                     table.proxyModel());
        table.setTagFilter(true, QStringLiteral("o"), -1, Types::FilterPatternSyntax::Wildcard,
                           false);
        table.sortByColumn(TagsModel::NameColumn, Qt::AscendingOrder);
        // Both names contain an o, in "Other" a capital one, so both rows pass and only the
        // sorting sets their order.
        QCOMPARE(f.shownNames(), (QStringList{"More", "Other"}));
        table.setCurrentDataSet(nullptr);
        // Without a dataset the table has no model at all, not an empty one.
        QCOMPARE(table.model(), nullptr);
    }
};

QTEST_MAIN(TestTagTable)
#include "tst_tagtable.moc"
