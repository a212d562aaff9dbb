// The tag filter: how a filter matches, the filter bar that switches it with the user's typing,
// and the "Edit Filter" dialog with its automatic apply, Apply, OK and Cancel.

#include "tagtablefixture.h"

#include "plot/data/tagsmodel.h"
#include "plot/tables/setfilterdialog.h"
#include "plot/tables/tagfiltermodel.h"
#include "plot/tables/tagtablefilterwidget.h"
#include "plot/types/nodeids.h"

#include "../../common/widgetfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <memory>

// Lets the enum travel in a QVariant, which the test data column of matches_data and its QFETCH
// need. It stands at global scope, before the first use of the type.
Q_DECLARE_METATYPE(Zv::Plot::Types::FilterPatternSyntax)

using namespace Zv::Plot;
namespace Ids = Types::NodeIds;
using Syntax = Types::FilterPatternSyntax;

namespace {

// Gives an invalid QVariant when there are no settings or no such node. That converts to false or
// an empty string, so a check for either of these does not prove that the node exists.
QVariant filterSetting(ProjectNodeTagSettings *settings, Types::ProjectNodeID id)
{
    const ProjectNode *node = settings ? settings->findNode(id, true) : nullptr;
    return node ? node->value() : QVariant();
}

// The table with its bar attached, as the tags panel puts them together.
struct FilterBarFixture : TagTableFixture
{
    // The base class is built first, so the table exists when the bar takes its address. The three
    // connections carry the table's filter changes to the bar; the way back, from typing to the
    // table, is the bar's own work through the table it was given.
    FilterBarFixture()
        : bar(&table)
    {
        settings = addTagSettings(data);
        QObject::connect(&table, &TagTable::filterRegExpChanged, &bar,
                         &TagTableFilterWidget::setFilterRegExp);
        QObject::connect(&table, &TagTable::filterKeyColumnChanged, &bar,
                         &TagTableFilterWidget::setFilterKeyColumn);
        QObject::connect(&table, &TagTable::filterEnabledChanged, &bar,
                         &TagTableFilterWidget::setFilterEnabled);
    }

    // The dataset must be set first, because the table has no proxy before it has a dataset. The
    // bar is then attached to the proxy that belongs to this dataset, or detached with null.
    void show(TagDataSet *dataSet)
    {
        table.setCurrentDataSet(dataSet);
        bar.fillColumnCombo(dataSet ? table.proxyModel() : nullptr);
    }

    // As a member of the derived struct, the bar is destroyed before the table it points to, which
    // belongs to the base.
    TagTableFilterWidget bar;
    ProjectNodeTagSettings *settings = nullptr;
};

// Moves the ownership from the pointer the table returns to one of the concrete dialog type, so
// that the tests can reach its fields. The static_cast is not checked at run time:
// createSetFilterDialog must really make a SetFilterDialog. A null result stays null.
std::unique_ptr<SetFilterDialog> openDialog(TagTableFixture &f)
{
    return std::unique_ptr<SetFilterDialog>(
            static_cast<SetFilterDialog *>(f.table.createSetFilterDialog(nullptr,
                                                                         QStringLiteral("Edit Filter"))
                                                   .release()));
}

} // namespace

// The tests go from the bare filter model, through the table's filtering, to the bar and the
// dialog. Each one makes its own fixture, so settings and selections never carry over.
class TestTagFilter : public QObject
{
    Q_OBJECT

private slots:
    // Needed before any spy records a signal whose arguments are selections.
    void initTestCase() { registerTableSelectionMetaTypes(); }

    void filterModelSignalsChangesOnly()
    {
        // A new model is switched off, looks in all columns (-1), ignores case and reads its
        // pattern as a wildcard.
        TagFilterModel model;
        QCOMPARE(model.isFilterEnabled(), false);
        QCOMPARE(model.column(), -1);
        QCOMPARE(model.caseSensitivity(), Qt::CaseInsensitive);
        QVERIFY(model.patternSyntax() == Syntax::Wildcard);
        QSignalSpy pattern(&model, &TagFilterModel::patternChanged);
        QSignalSpy column(&model, &TagFilterModel::columnChanged);
        model.setPattern(QStringLiteral("a"));
        model.setPattern(QStringLiteral("a"));
        // The column is already -1, so this call is silent like the second setPattern with "a".
        // Each spy therefore counts one change out of two calls.
        model.setColumn(-1);
        model.setColumn(2);
        QCOMPARE(pattern.count(), 1);
        QCOMPARE(column.count(), 1);
        QCOMPARE(column.last().at(0).toInt(), 2);
    }

    void matches_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("column");
        QTest::addColumn<Syntax>("syntax");
        QTest::addColumn<bool>("caseSensitive");
        // The tag names expected to stay visible, in source order, since matches() does not sort
        // the table.
        QTest::addColumn<QStringList>("shown");
        const int tag = TagsModel::NameColumn;
        const int description = TagsModel::DescriptionColumn;
        // "Te" and a later "t" are found in "Temp*Out" with "mp*Ou" between them; the asterisk in
        // the name itself plays no part.
        QTest::newRow("wildcard * matches any text")
                << "Te*t" << tag << Syntax::Wildcard << false << QStringList{"Temp*Out"};
        // Read as a wildcard, "*" would let all five rows pass. As a fixed string it needs a real
        // asterisk, which one name has.
        QTest::newRow("fixed string * matches only an asterisk")
                << "*" << tag << Syntax::FixedString << false << QStringList{"Temp*Out"};
        QTest::newRow("a match anywhere in the text") << "ss" << tag << Syntax::Wildcard << false
                                                      << QStringList{"Pressure"};
        // The word "pump" stands in the description of "Speed" and in no tag name, so this row and
        // the next differ only in the column searched.
        QTest::newRow("only in the description: the tag column hides it")
                << "pump" << tag << Syntax::Wildcard << false << QStringList{};
        QTest::newRow("only in the description: all columns keep it")
                << "pump" << -1 << Syntax::Wildcard << false << QStringList{"Speed"};
        QTest::newRow("description x of either case")
                << "x" << description << Syntax::Wildcard << false
                << QStringList{"Temp*Out", "Speed"};
        // Together with the row above, this shows that "Speed" has a small x in its description
        // and "Temp*Out" a capital one.
        QTest::newRow("description x, case sensitive")
                << "x" << description << Syntax::Wildcard << true << QStringList{"Speed"};
        // Digits at the very start followed by a dot: "10." and "2." fit, and the other three
        // names start with a letter.
        QTest::newRow("regular expression") << "^[0-9]+\\." << tag << Syntax::RegEx << false
                                            << QStringList{"10.Flow", "2.Level"};
        // The text "zzz" would hide the rows if it were looked for. The dialog test counts five
        // columns, so column 9 does not exist and the pattern is not applied.
        QTest::newRow("a column beyond the last lets every row pass")
                << "zzz" << 9 << Syntax::Wildcard << false
                << QStringList{"10.Flow", "2.Level", "Pressure", "Temp*Out", "Speed"};
    }

    void matches()
    {
        QFETCH(QString, pattern);
        QFETCH(int, column);
        QFETCH(Syntax, syntax);
        QFETCH(bool, caseSensitive);
        QFETCH(QStringList, shown);
        TagTableFixture f;
        f.table.setCurrentDataSet(f.data);
        // Made after the dataset is set, so that the spy counts only the update caused by
        // setTagFilter.
        QSignalSpy hidden(&f.table, &TagTable::filteredSourceRowsUpdated);
        f.table.setTagFilter(true, pattern, column, syntax, caseSensitive);
        QCOMPARE(f.shownNames(), shown);
        // Five settings change in one call, yet the table reports once. This holds also for the
        // data row with column 9, where the reported list is empty.
        QCOMPARE(hidden.count(), 1);
        // The signal carries the hidden source rows: with "ss" one of the five rows is shown and
        // four are reported.
        QCOMPARE(hidden.last().at(0).value<QVector<int>>().size(), 5 - shown.size());
        // Switched off, the filter shows every row and keeps its expression.
        f.table.setTagFilter(false, pattern, column, syntax, caseSensitive);
        QCOMPARE(f.shownNames().size(), 5);
        QCOMPARE(f.proxy()->filterExpression().pattern(), pattern);
    }

    void typingSwitchesTheFilter()
    {
        FilterBarFixture f;
        // Without a proxy there is nothing to filter, so the field and the button wait for show().
        QVERIFY(!f.bar.patternEdit()->isEnabled());
        QVERIFY(!f.bar.enableButton()->isEnabled());
        f.show(f.data);
        QVERIFY(f.bar.patternEdit()->isEnabled());
        // The column is the proxy's: the bar has no selector of its own.
        QVERIFY(!f.bar.findChild<QComboBox *>());
        QCOMPARE(f.bar.enableButton()->toolTip(), QStringLiteral("Enable/Disable Filter"));
        QCOMPARE(f.bar.editButton()->toolTip(), QStringLiteral("Edit Filter"));
        // Sets a known start: filter off, no pattern, tag names only. The column matters below,
        // because the descriptions are not to be searched for "s".
        f.table.setTagFilter(false, QString(), TagsModel::NameColumn, Syntax::Wildcard, false);
        QVERIFY(!f.bar.enableButton()->isChecked());

        // One letter in the empty field is enough to switch the filter on in the proxy, on the
        // button and in the project node. Case is ignored, so "s" finds "Pressure" as well as
        // "Speed".
        QTest::keyClick(f.bar.patternEdit(), Qt::Key_S);
        QVERIFY(f.proxy()->isFilterEnabled());
        QVERIFY(f.bar.enableButton()->isChecked());
        QCOMPARE(f.shownNames(), (QStringList{"Pressure", "Speed"}));
        QCOMPARE(filterSetting(f.settings, Ids::TagFilterEnabled).toBool(), true);
        QCOMPARE(filterSetting(f.settings, Ids::TagFilterPattern).toString(), QStringLiteral("s"));
        // The field now holds "spe". "Pressure" has an s but not these three letters in a row, so
        // it drops out.
        QTest::keyClicks(f.bar.patternEdit(), QStringLiteral("pe"));
        QCOMPARE(f.shownNames(), (QStringList{"Speed"}));

        // Unchecking keeps the pattern in the field and in the project and shows every row.
        f.bar.enableButton()->click();
        QVERIFY(!f.proxy()->isFilterEnabled());
        QCOMPARE(f.bar.patternEdit()->text(), QStringLiteral("spe"));
        QCOMPARE(filterSetting(f.settings, Ids::TagFilterPattern).toString(), QStringLiteral("spe"));
        QCOMPARE(filterSetting(f.settings, Ids::TagFilterEnabled).toBool(), false);
        QCOMPARE(f.shownNames().size(), 5);
        // The pattern was kept while the filter was off, so one more click brings the same row
        // back without any typing.
        f.bar.enableButton()->click();
        QCOMPARE(f.shownNames(), (QStringList{"Speed"}));

        // Deleting the last letter switches it off again.
        f.bar.patternEdit()->selectAll();
        // With the whole text selected, a single Backspace takes the field from "spe" to empty in
        // one change.
        QTest::keyClick(f.bar.patternEdit(), Qt::Key_Backspace);
        QVERIFY(!f.proxy()->isFilterEnabled());
        QVERIFY(!f.bar.enableButton()->isChecked());
        QCOMPARE(f.shownNames().size(), 5);

        // Detaching clears the field and disables it, so that no pattern of the old proxy is left
        // on display.
        f.bar.fillColumnCombo(nullptr);
        QVERIFY(!f.bar.patternEdit()->isEnabled());
        QVERIFY(f.bar.patternEdit()->text().isEmpty());
    }

    void aPatternFromElsewhereKeepsAnOffFilterOff()
    {
        FilterBarFixture f;
        f.show(f.data);
        f.table.setTagFilter(false, QString(), -1, Syntax::Wildcard, false);
        // Made after the call above, so that any switching counted later comes from the project's
        // change.
        QSignalSpy enabled(&f.table, &TagTable::filterEnabledChanged);
        // The project says "Flow" while the filter is off: the bar shows it and leaves it off.
        f.settings->setValue(Ids::TagFilterPattern, QStringLiteral("Flow"));
        QCOMPARE(f.bar.patternEdit()->text(), QStringLiteral("Flow"));
        QVERIFY(!f.bar.enableButton()->isChecked());
        QVERIFY(!f.proxy()->isFilterEnabled());
        // Zero signals means the filter was not even switched on and off again in between.
        QCOMPARE(enabled.count(), 0);
        QCOMPARE(filterSetting(f.settings, Ids::TagFilterEnabled).toBool(), false);
        QCOMPARE(f.shownNames().size(), 5);

        // The same when the bar is attached to a proxy whose filter is off with a pattern.
        f.show(f.other);
        f.table.setTagFilter(false, QStringLiteral("More"), -1, Syntax::Wildcard, false);
        // Detaching empties the field, so the "More" found after attaching again must have been
        // read from the proxy.
        f.bar.fillColumnCombo(nullptr);
        f.bar.fillColumnCombo(f.proxy());
        QCOMPARE(f.bar.patternEdit()->text(), QStringLiteral("More"));
        QVERIFY(!f.bar.enableButton()->isChecked());
        QVERIFY(!f.proxy()->isFilterEnabled());
        // The second dataset has two tags, and both show because the filter is off.
        QCOMPARE(f.shownNames().size(), 2);
    }

    void dialogStartsFromTheProxysFilter()
    {
        TagTableFixture f;
        f.table.setCurrentDataSet(f.data);
        // The dialog is to take over the column and the off state from here, but not the syntax
        // and the case, since the pattern is empty.
        f.table.setTagFilter(false, QString(), TagsModel::DescriptionColumn, Syntax::RegEx, true);
        std::unique_ptr<SetFilterDialog> dialog = openDialog(f);
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Edit Filter"));
        // A fixed-size dialog without a help button.
        QVERIFY(dialog->windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint));
        QVERIFY(!dialog->windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
        QCOMPARE(dialog->layout()->sizeConstraint(), QLayout::SetFixedSize);
        // Without a pattern the syntax and case of the expression mean nothing.
        QCOMPARE(dialog->syntaxBox()->currentText(), QStringLiteral("Wildcard"));
        QVERIFY(!dialog->caseBox()->isChecked());
        QCOMPARE(dialog->columnBox()->currentText(), QStringLiteral("Description"));
        QCOMPARE(dialog->columnBox()->itemText(0), QStringLiteral("All Columns"));
        // "All Columns" and the five columns of the tags model.
        QCOMPARE(dialog->columnBox()->count(), 6);
        QVERIFY(!dialog->enabledBox()->isChecked());
        // Auto apply starts out ticked, so nothing can be pending and Apply is disabled. Cancel is
        // disabled too, as nothing differs yet from the filter at opening.
        QVERIFY(dialog->autoApplyBox()->isChecked());
        QVERIFY(!dialog->applyButton()->isEnabled());
        QVERIFY(!dialog->cancelButton()->isEnabled());
        QCOMPARE(dialog->patternEdit()->maxLength(), 16384);
    }

    void dialogAppliesAtOnceWithAutoApply()
    {
        TagTableFixture f;
        f.table.setCurrentDataSet(f.data);
        std::unique_ptr<SetFilterDialog> dialog = openDialog(f);
        // Found by the column number stored with the entry, not by position: "All Columns" at
        // position 0 shifts the others by one.
        dialog->columnBox()->setCurrentIndex(dialog->columnBox()->findData(1));
        dialog->patternEdit()->setText(QStringLiteral("e"));
        // Entering a pattern leaves "Filter Enabled" ticked, so the user need not switch the
        // filter on as a separate step.
        QVERIFY(dialog->enabledBox()->isChecked());
        QVERIFY(f.proxy()->isFilterEnabled());
        // Of the five names only "10.Flow" has no e.
        QCOMPARE(f.shownNames().size(), 4);
        dialog->syntaxBox()->setCurrentIndex(dialog->syntaxBox()->findData(int(Syntax::RegEx)));
        dialog->patternEdit()->setText(QStringLiteral("^P"));
        // The caret ties the match to the start of the name. Case is ignored, but the p in "Speed"
        // and "Temp*Out" is not at the start.
        QCOMPARE(f.shownNames(), QStringList{"Pressure"});
        // Each change has been applied already, so Apply has nothing to do, while Cancel now has
        // an opening filter to go back to.
        QVERIFY(!dialog->applyButton()->isEnabled());
        QVERIFY(dialog->cancelButton()->isEnabled());
        dialog->okButton()->click();
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(f.shownNames(), QStringList{"Pressure"});
    }

    void dialogWithoutAutoApply()
    {
        TagTableFixture f;
        f.table.setCurrentDataSet(f.data);
        // The filter is on with an empty pattern, which hides nothing; the five rows counted below
        // show that a new pattern has not been applied yet.
        f.table.setTagFilter(true, QString(), TagsModel::NameColumn, Syntax::Wildcard, false);
        std::unique_ptr<SetFilterDialog> dialog = openDialog(f);
        // Must come before the pattern is entered, or the pattern would be applied at once.
        dialog->autoApplyBox()->setChecked(false);
        dialog->patternEdit()->setText(QStringLiteral("Flow"));
        QVERIFY(dialog->applyButton()->isEnabled());
        QCOMPARE(f.shownNames().size(), 5);
        dialog->applyButton()->click();
        // Applying uses up the pending change, and the button is disabled until the next edit.
        QVERIFY(!dialog->applyButton()->isEnabled());
        QCOMPARE(f.shownNames(), QStringList{"10.Flow"});

        // Switching auto apply on applies what is pending at once.
        dialog->patternEdit()->setText(QStringLiteral("Level"));
        QCOMPARE(f.shownNames(), QStringList{"10.Flow"});
        dialog->autoApplyBox()->setChecked(true);
        QCOMPARE(f.shownNames(), QStringList{"2.Level"});

        // OK drops what is not applied.
        dialog->autoApplyBox()->setChecked(false);
        dialog->patternEdit()->setText(QStringLiteral("Speed"));
        dialog->okButton()->click();
        QCOMPARE(f.shownNames(), QStringList{"2.Level"});
    }

    void cancelPutsTheOpeningFilterBack()
    {
        TagTableFixture f;
        f.table.setCurrentDataSet(f.data);
        // This is the state that Cancel has to restore at the end: pattern, column, syntax and
        // case.
        f.table.setTagFilter(true, QStringLiteral("Pressure"), 1, Syntax::FixedString, false);
        std::unique_ptr<SetFilterDialog> dialog = openDialog(f);
        QCOMPARE(dialog->syntaxBox()->currentText(), QStringLiteral("Fixed String"));

        // Only "Filter Enabled" differs: nothing for Cancel to put back.
        dialog->enabledBox()->setChecked(false);
        // Auto apply switches the filter off at once and all rows show, yet Cancel stays disabled,
        // because the enabled state is not part of what it compares.
        QCOMPARE(f.shownNames().size(), 5);
        QVERIFY(!dialog->cancelButton()->isEnabled());
        // Ticked again so that the rows checked below are filtered ones.
        dialog->enabledBox()->setChecked(true);

        dialog->patternEdit()->setText(QStringLiteral("Speed"));
        dialog->caseBox()->setChecked(true);
        // Position 0 is "All Columns". With auto apply on, each of these three edits reaches the
        // table without a click on Apply.
        dialog->columnBox()->setCurrentIndex(0);
        QCOMPARE(f.shownNames(), QStringList{"Speed"});
        QVERIFY(dialog->cancelButton()->isEnabled());
        dialog->cancelButton()->click();
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        // The edits went to the proxy long before the click, so Cancel has to write the old values
        // back. It is not enough to drop the dialog's own fields.
        QCOMPARE(f.proxy()->filterExpression().pattern(), QStringLiteral("Pressure"));
        QCOMPARE(f.proxy()->filterExpression().caseSensitivity(), Qt::CaseInsensitive);
        QCOMPARE(f.proxy()->filterExpression().patternSyntax(), QRegExp::FixedString);
        // The column returns from -1, all columns, to 1.
        QCOMPARE(f.proxy()->filterKeyColumn(), 1);
        QCOMPARE(f.shownNames(), QStringList{"Pressure"});
    }

    void shotOfTheDialog()
    {
        TagTableFixture f;
        f.table.setCurrentDataSet(f.data);
        // A filter with a pattern, so that the picture shows the dialog's fields filled in.
        f.table.setTagFilter(true, QStringLiteral("Temp*"), -1, Syntax::Wildcard, false);
        std::unique_ptr<SetFilterDialog> dialog = openDialog(f);
        TestCommon::WidgetFixture shown(*dialog, dialog->sizeHint());
        // A window that is not exposed may not have been painted, so this is checked before the
        // picture is taken.
        QVERIFY(shown.isExposed());
        // The layout fixes the size: the user cannot resize it.
        QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
        QVERIFY(shown.saveShot(QStringLiteral("tags-edit-filter-dialog")));
    }
};

QTEST_MAIN(TestTagFilter)
#include "tst_tagfilter.moc"
