// The dialogs of a load: the CSV parameter dialogs (load and export) with their character
// fields, clashes, "Save" rows and record fillers; the open-files dialog; the apply-project
// progress dialog with its bars, delayed showing and Abort.

#include "common/eventturns.h"

#include "base/platform/filenamecodec.h"
#include "base/util/widgets/charedit.h"
#include "plot/data/csvexportsettings.h"
#include "plot/dialogs/applyprojectprogressdialog.h"
#include "plot/dialogs/exportcsvconfigdialog.h"
#include "plot/dialogs/loadcsvconfigdialog.h"
#include "plot/dialogs/openfilesdialog.h"
#include "plot/project/projectnodeapplier.h"
#include "plot/reader/csvreadersettings.h"
#include "plot/schema/projectnodesettings.h"
#include "plot/schema/settingsfile.h"
#include "plot/types/nodeids.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

#include <memory>

using namespace Zv::Plot;
using Zv::Base::Util::CharEdit;
namespace Ids = Zv::Plot::Types::NodeIds;

namespace {

// Lets one test body run against both CSV dialogs; used as a data column in the rows below.
enum class LoadDialogKind { Load, Export };

// Creates the dialog without a parent, so the returned pointer is its sole owner. Callers work
// through the common base class and still have to call loadDefaults() if they want the stored
// values shown.
std::unique_ptr<ImportExportCSVConfigDialog> makeCsvDialog(LoadDialogKind kind,
                                                           const SettingsFile &settings)
{
    if (kind == LoadDialogKind::Load)
        return std::make_unique<LoadCSVConfigDialog>(nullptr, settings);
    return std::make_unique<ExportCSVConfigDialog>(nullptr, settings);
}

// The mark of a clashing field. Both colours are required, so a field with just its background
// changed does not count as marked.
bool isShownWhiteOnRed(const CharEdit *field)
{
    return field->palette().color(QPalette::Base) == QColor(Qt::red)
            && field->palette().color(QPalette::Text) == QColor(Qt::white);
}

// Compares with the application's palette instead of fixed colours, so the check holds under any
// desktop theme.
bool isShownNormally(const CharEdit *field)
{
    return field->palette().color(QPalette::Base) == QApplication::palette().color(QPalette::Base)
            && field->palette().color(QPalette::Text)
            == QApplication::palette().color(QPalette::Text);
}

// OK is the dialog's gate: it is disabled while characters clash.
bool okEnabled(const ImportExportCSVConfigDialog &dialog)
{
    return dialog.buttonBox()->button(QDialogButtonBox::Ok)->isEnabled();
}

// Maps the short names in the data rows to fields. Any name other than "column" and "header" gives
// the decimal point field; the rows call it "point".
CharEdit *fieldByName(const ImportExportCSVConfigDialog &dialog, const QString &name)
{
    if (name == QLatin1String("column"))
        return dialog.columnSeparatorEdit();
    if (name == QLatin1String("header"))
        return dialog.headerColumnSeparatorEdit();
    return dialog.decimalPointEdit();
}

// An applier that only counts the aborts it was asked for.
class CountingApplier : public ProjectNodeApplier
{
public:
    // Goes up by one per call, so a test can tell one abort from two. The override does not call
    // the base class.
    int aborts = 0;
    void abortApply() override { ++aborts; }
};

} // namespace

// Needed for addColumn and QFETCH with this enum. The macro has to stand at global scope, after
// the enum's definition and before its first use as a column.
Q_DECLARE_METATYPE(LoadDialogKind)

class TestLoadDialogs : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function and again before each data row, so a row starts with a fresh
    // settings tree and cannot see what an earlier row stored.
    void init()
    {
        m_tree = std::make_unique<ProjectNodeSettings>(nullptr);
        // Without its child nodes the tree has no settings to read or write. If this check fails,
        // QtTest skips the test body.
        QVERIFY(m_tree->createChildNodes(nullptr));
    }
    // Runs after each row, also when the row failed.
    void cleanup() { m_tree.reset(); }

    void startsFromTheStoredSettings_data();
    void startsFromTheStoredSettings();
    void columnSeparatorIsCopiedToTheHeaderSeparator();
    void clashesAreShownAndBlockOk_data();
    void clashesAreShownAndBlockOk();
    void characterChangesUntickAutoDetectInTheLoadDialogOnly_data();
    void characterChangesUntickAutoDetectInTheLoadDialogOnly();
    void tabRoundTripsThroughTheDialog();
    void onlyTickedRowsAreSavedAndOnlyOnOk_data();
    void onlyTickedRowsAreSavedAndOnlyOnOk();
    void exportRecordGetsEveryRow();
    void badStoredDateFormatKeepsTheDefault();

    void openFilesDialogOffersTheSevenFilters();
    void openFilesDialogCancelGivesNoFiles();
    void openFilesDialogListsNamesThatAreNotUtf8_data();
    void openFilesDialogListsNamesThatAreNotUtf8();

    void applyDialogFileBar_data();
    void applyDialogFileBar();
    void applyDialogTexts();
    void applyDialogFollowsNodesAtMostOncePerInterval();
    void applyDialogShortApplyIsNeverVisible();
    void applyDialogShowsOnceAfterTheDelay();
    void applyDialogAbortReachesTheApplier();
    void applyDialogStaysUntilTheApplyEnds_data();
    void applyDialogStaysUntilTheApplyEnds();

private:
    // Makes a new accessor for the current tree. It dereferences m_tree, so it may be called only
    // between init() and cleanup().
    SettingsFile settings() { return SettingsFile(*m_tree); }

    // The settings tree behind all accessors of one row; the tests also look up nodes in it
    // directly.
    std::unique_ptr<ProjectNodeSettings> m_tree;
};

// The same body runs for both dialogs; it picks the load or the export setting ids by the kind.
void TestLoadDialogs::startsFromTheStoredSettings_data()
{
    QTest::addColumn<LoadDialogKind>("kind");
    QTest::newRow("load") << LoadDialogKind::Load;
    QTest::newRow("export") << LoadDialogKind::Export;
}

// Stores values that differ from the built-in ones, then checks that the dialog shows the built-in
// ones until loadDefaults() is called and the stored ones afterwards.
void TestLoadDialogs::startsFromTheStoredSettings()
{
    QFETCH(LoadDialogKind, kind);
    const bool load = kind == LoadDialogKind::Load;
    SettingsFile file = settings();
    // The three characters ';', '|' and ',' are all different, so nothing clashes and OK can be
    // enabled at the end.
    QVERIFY(file.setValue<char>(load ? Ids::LoadColSep : Ids::ExportColSep, ';'));
    QVERIFY(file.setValue<char>(load ? Ids::LoadHdrColSep : Ids::ExportHdrColSep, '|'));
    QVERIFY(file.setValue<char>(load ? Ids::LoadDecPt : Ids::ExportDecPt, ','));
    QVERIFY(file.setValue<bool>(load ? Ids::LoadTagDescs : Ids::ExportTagDescs, false));
    QVERIFY(file.setValue(load ? Ids::LoadDateFmt : Ids::ExportDateFmt,
                          Types::CSVColumnDateFormat::DMY));
    QVERIFY(file.setValue(load ? Ids::LoadTimestampFmt : Ids::ExportTimestampFmt,
                          Types::TimestampFormat::ISO8601));
    QVERIFY(file.setValue(load ? Ids::LoadTextEnc : Ids::ExportTextEnc,
                          Types::TextEncoding::Local8Bit));
    QVERIFY(file.setValue<bool>(load ? Ids::LoadCombineTagDesc : Ids::ExportCombineTagDesc, true));
    // The settings are already changed here, yet the new dialog shows ',' and "Date MDY":
    // constructing it does not read the stored values.
    auto dialog = makeCsvDialog(kind, file);
    // Before the stored values: the built-in ones.
    QCOMPARE(dialog->columnSeparatorEdit()->text(), QStringLiteral("','"));
    QCOMPARE(dialog->dateFormatBox()->currentText(), QStringLiteral("Date MDY"));
    QCOMPARE(dialog->textEncodingBox()->currentText(), QStringLiteral("UTF8"));
    dialog->loadDefaults(file);
    QCOMPARE(dialog->columnSeparatorEdit()->text(), QStringLiteral("';'"));
    // The data separator was copied first, then the header separator got its own value.
    QCOMPARE(dialog->headerColumnSeparatorEdit()->text(), QStringLiteral("'|'"));
    QCOMPARE(dialog->decimalPointEdit()->text(), QStringLiteral("','"));
    QVERIFY(!dialog->useDescriptionsBox()->isChecked());
    QCOMPARE(dialog->dateFormatBox()->currentText(), QStringLiteral("Date DMY"));
    QCOMPARE(dialog->timestampFormatBox()->currentText(), QStringLiteral("ISO8601"));
    // The box has its own names for the encodings: Local8Bit is shown as "ANSI".
    QCOMPARE(dialog->textEncodingBox()->currentText(), QStringLiteral("ANSI"));
    QVERIFY(dialog->combineBox()->isChecked());
    QVERIFY(okEnabled(*dialog));
    // Nine rows are common to both dialogs, as the label list below shows. Load adds auto-detect,
    // which makes 10; export adds skipping of NaN lines and of INF lines, which makes 11.
    QCOMPARE(dialog->saveBoxes().size(), load ? 10 : 11);
    QCOMPARE(dialog->dateFormatBox()->count(), 6);
    QCOMPARE(dialog->timestampFormatBox()->count(), 9);
    QCOMPARE(dialog->textEncodingBox()->count(), 3);
    // A lambda called on the spot, so that the finished list can be const.
    const QStringList labels = [&] {
        QStringList texts;
        for (const QLabel *label : dialog->findChildren<QLabel *>())
            texts << label->text();
        return texts;
    }();
    for (const char *label : {"Data Column Separator:", "Header Column Separator:",
                              "Decimal Point:", "Use Tag Descriptions:", "Date Format:",
                              "Timestamp Format:", "Text Encoding:",
                              "Combine Tag with Description:", "Replace INFs by NaNs:"})
        QVERIFY2(labels.contains(QString::fromLatin1(label)), label);
    // These two labels tell the dialogs apart: each must appear in its own dialog and be absent
    // from the other.
    QCOMPARE(labels.contains(QStringLiteral("Auto Detect Separators:")), load);
    QCOMPARE(labels.contains(QStringLiteral("Skip Lines containing NaNs:")), !load);
}

// The copy goes one way, from the data separator to the header separator. Setting the header
// separator leaves the data separator alone.
void TestLoadDialogs::columnSeparatorIsCopiedToTheHeaderSeparator()
{
    LoadCSVConfigDialog dialog(nullptr, settings());
    // Setting the text from code triggers the copy just as typing does.
    dialog.columnSeparatorEdit()->setText(QStringLiteral("';'"));
    QCOMPARE(dialog.headerColumnSeparatorEdit()->text(), QStringLiteral("';'"));
    dialog.headerColumnSeparatorEdit()->setText(QStringLiteral("'|'"));
    QCOMPARE(dialog.columnSeparatorEdit()->text(), QStringLiteral("';'"));
    QCOMPARE(dialog.headerColumnSeparatorEdit()->text(), QStringLiteral("'|'"));
    // Typed by the user as one character, the field quotes it itself.
    dialog.columnSeparatorEdit()->setText(QStringLiteral("#"));
    QCOMPARE(dialog.columnSeparatorEdit()->text(), QStringLiteral("'#'"));
    // The '|' set above is gone: a change of the data separator overwrites the header separator
    // again. Code that wants two different characters must set the header last.
    QCOMPARE(dialog.headerColumnSeparatorEdit()->text(), QStringLiteral("'#'"));
}

// The column "red" names the fields that must be marked after the one change; an empty list means
// the change is allowed. Without loadDefaults() the dialog starts with ',' for both separators and
// '.' for the decimal point.
void TestLoadDialogs::clashesAreShownAndBlockOk_data()
{
    QTest::addColumn<LoadDialogKind>("kind");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("red");
    // The data separator is set to '.' through the decimal point clash; the header separator
    // follows it, so the rows that test the header alone set it after the data separator.
    QTest::newRow("load: data separator '.'")
            << LoadDialogKind::Load << "column" << "'.'" << QStringList{"column", "point"};
    // The header separator is ',' as well but stays unmarked: the load dialog compares the decimal
    // point with the data separator alone.
    QTest::newRow("load: decimal point ','")
            << LoadDialogKind::Load << "point" << "','" << QStringList{"column", "point"};
    QTest::newRow("load: header separator '.' is allowed")
            << LoadDialogKind::Load << "header" << "'.'" << QStringList{};
    // Three fields turn red after one change, because the header separator takes over the '.' and
    // then clashes with the decimal point too.
    QTest::newRow("export: data separator '.'")
            << LoadDialogKind::Export << "column" << "'.'"
            << QStringList{"column", "header", "point"};
    QTest::newRow("export: decimal point ','")
            << LoadDialogKind::Export << "point" << "','"
            << QStringList{"column", "header", "point"};
    // Here the data separator keeps its ',', so the clash is limited to the header separator and
    // the decimal point.
    QTest::newRow("export: header separator '.'")
            << LoadDialogKind::Export << "header" << "'.'" << QStringList{"header", "point"};
}

// Makes the change, checks marks and OK, then undoes the change and checks that no mark remains.
void TestLoadDialogs::clashesAreShownAndBlockOk()
{
    QFETCH(LoadDialogKind, kind);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QStringList, red);
    auto dialog = makeCsvDialog(kind, settings());
    CharEdit *edit = fieldByName(*dialog, field);
    // Kept so that the clash can be undone below with the very text the field started with.
    const QString before = edit->text();
    edit->setText(text);
    for (const char *name : {"column", "header", "point"}) {
        CharEdit *other = fieldByName(*dialog, QString::fromLatin1(name));
        const bool expectRed = red.contains(QString::fromLatin1(name));
        // All three fields are checked, not just the expected red ones, so a mark on the wrong
        // field fails as well.
        QVERIFY2(expectRed ? isShownWhiteOnRed(other) : isShownNormally(other), name);
        QCOMPARE(dialog->isFieldMarkedValid(other), !expectRed);
    }
    // A single clash is enough to disable OK, and isValid() has to agree with the button.
    QCOMPARE(okEnabled(*dialog), red.isEmpty());
    QCOMPARE(dialog->isValid(), red.isEmpty());
    // Back to the old character: normal colours, OK enabled.
    edit->setText(before);
    // Both separators start as ',', so the old text of the data separator is right for the header
    // separator too.
    if (field == QLatin1String("column"))
        dialog->headerColumnSeparatorEdit()->setText(before);
    for (const char *name : {"column", "header", "point"})
        QVERIFY2(isShownNormally(fieldByName(*dialog, QString::fromLatin1(name))), name);
    QVERIFY(okEnabled(*dialog));
}

// Each text differs from the field's starting value, so setting it is a real change.
void TestLoadDialogs::characterChangesUntickAutoDetectInTheLoadDialogOnly_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::newRow("data separator") << "column" << "';'";
    QTest::newRow("header separator") << "header" << "'|'";
    QTest::newRow("decimal point") << "point" << "','";
}

// In the load dialog, choosing a character by hand turns auto-detect off. In the export dialog the
// same change must leave the other boxes as they were.
void TestLoadDialogs::characterChangesUntickAutoDetectInTheLoadDialogOnly()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    LoadCSVConfigDialog load(nullptr, settings());
    load.loadDefaults(settings()); // auto-detect is stored as true
    QVERIFY(load.autoDetectBox()->isChecked());
    // The tick was there after loadDefaults() had filled the fields, so its loss is due to this
    // change.
    fieldByName(load, field)->setText(text);
    QVERIFY(!load.autoDetectBox()->isChecked());
    // A tick given back by hand stays until the next character change.
    load.autoDetectBox()->setChecked(true);
    CSVReaderSettings record;
    // Starts as the opposite of the expected value, so a true afterwards can only come from
    // writeSettings().
    record.autoDetect = false;
    load.writeSettings(record);
    QVERIFY(record.autoDetect);

    ExportCSVConfigDialog exporting(nullptr, settings());
    // Two boxes are ticked and the skip-NaN box is not, so a change in either direction would be
    // noticed.
    exporting.infToNanBox()->setChecked(true);
    exporting.skipInfBox()->setChecked(true);
    fieldByName(exporting, field)->setText(text);
    QVERIFY(exporting.infToNanBox()->isChecked());
    QVERIFY(exporting.skipInfBox()->isChecked());
    QVERIFY(!exporting.skipNanBox()->isChecked());
}

// Follows a tab from the stored setting to the field, where it has a readable name, then to the
// record and back to the setting. Last comes the Tab key itself.
void TestLoadDialogs::tabRoundTripsThroughTheDialog()
{
    SettingsFile file = settings();
    QVERIFY(file.setValue<char>(Ids::LoadColSep, '\t'));
    QVERIFY(file.setValue<char>(Ids::LoadHdrColSep, '\t'));
    LoadCSVConfigDialog dialog(nullptr, file);
    dialog.loadDefaults(file);
    // A tab would be invisible in the field, so it is shown by name inside the quotes.
    QCOMPARE(dialog.columnSeparatorEdit()->text(), QStringLiteral("'<tab>'"));
    QCOMPARE(dialog.headerColumnSeparatorEdit()->text(), QStringLiteral("'<tab>'"));
    CSVReaderSettings record;
    dialog.writeSettings(record);
    QCOMPARE(record.columnSeparator, '\t');
    QCOMPARE(record.headerColumnSeparator, '\t');
    // Saved back as a tab, not as its name.
    QVERIFY(file.setValue<char>(Ids::LoadColSep, ','));
    // Row 0 is the data separator. Its save box has to be ticked, or accept() would leave the
    // setting at ','.
    dialog.saveBoxes().at(0)->setChecked(true);
    dialog.accept();
    char stored = 0;
    QVERIFY(file.getValue<char>(Ids::LoadColSep, stored));
    QCOMPARE(stored, '\t');
    // The tab key itself gives a tab in the separator fields, not in the decimal point.
    dialog.columnSeparatorEdit()->setText(QStringLiteral("';'"));
    // Tab normally moves the focus to the next widget. The separator field takes it as input
    // instead, and the ';' set just before makes the change visible.
    QTest::keyClick(dialog.columnSeparatorEdit(), Qt::Key_Tab);
    QCOMPARE(dialog.columnSeparatorEdit()->text(), QStringLiteral("'<tab>'"));
    // In the decimal point field the same key changes nothing: the text is still '.'.
    QTest::keyClick(dialog.decimalPointEdit(), Qt::Key_Tab);
    QCOMPARE(dialog.decimalPointEdit()->text(), QStringLiteral("'.'"));
}

void TestLoadDialogs::onlyTickedRowsAreSavedAndOnlyOnOk_data()
{
    QTest::addColumn<bool>("ok");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
}

// Two targets are kept apart here: the stored settings, which get the ticked rows on OK, and the
// caller's record, which gets all rows from writeSettings().
void TestLoadDialogs::onlyTickedRowsAreSavedAndOnlyOnOk()
{
    QFETCH(bool, ok);
    SettingsFile file = settings();
    LoadCSVConfigDialog dialog(nullptr, file);
    dialog.loadDefaults(file);
    // Every row changed, only the decimal point, the date format and INF-to-NaN rows ticked.
    dialog.columnSeparatorEdit()->setText(QStringLiteral("';'"));
    // Set after the data separator, because that change has just copied ';' into this field.
    dialog.headerColumnSeparatorEdit()->setText(QStringLiteral("'|'"));
    dialog.decimalPointEdit()->setText(QStringLiteral("','"));
    dialog.useDescriptionsBox()->setChecked(false);
    dialog.dateFormatBox()->setCurrentText(QStringLiteral("Date DMY"));
    dialog.timestampFormatBox()->setCurrentText(QStringLiteral("RelativeSec"));
    dialog.textEncodingBox()->setCurrentText(QStringLiteral("ASCII"));
    dialog.combineBox()->setChecked(true);
    // Ticked after the three character fields were changed, since each of those changes removes
    // the tick.
    dialog.autoDetectBox()->setChecked(true);
    dialog.infToNanBox()->setChecked(false);
    // These are positions in saveBoxes(): 2 is the decimal point, 4 the date format and 9 the
    // INF-to-NaN row.
    for (const int row : {2, 4, 9})
        dialog.saveBoxes().at(row)->setChecked(true);

    CSVReaderSettings record;
    // The dialog has no rows for the path and the block size. They are given recognisable values
    // to show that writeSettings() leaves them alone.
    record.path = QStringLiteral("kept.csv");
    record.blockSize = 1234;
    // exec() does not return until the dialog closes, so the click is scheduled beforehand and
    // runs inside its event loop.
    QTimer::singleShot(0, &dialog, [&dialog, ok] {
        dialog.buttonBox()->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
    });
    const int result = dialog.exec();
    QCOMPARE(result, ok ? int(QDialog::Accepted) : int(QDialog::Rejected));
    // Filling the record is the caller's step and happens after an accepted result; closing the
    // dialog does not do it.
    if (result == QDialog::Accepted)
        dialog.writeSettings(record);

    char character = 0;
    QVERIFY(file.getValue<char>(Ids::LoadColSep, character));
    // The field showed ';' but its row was not ticked, so the stored character is still ','.
    QCOMPARE(character, ',');
    QVERIFY(file.getValue<char>(Ids::LoadHdrColSep, character));
    QCOMPARE(character, ',');
    QVERIFY(file.getValue<char>(Ids::LoadDecPt, character));
    // A ticked row: OK stores the new ',' while Cancel leaves the '.'.
    QCOMPARE(character, ok ? ',' : '.');
    // Starts with YMD, which is neither of the two expected values, so a read that changed nothing
    // could not pass.
    Types::CSVColumnDateFormat date = Types::CSVColumnDateFormat::YMD;
    QVERIFY(file.getValue(Ids::LoadDateFmt, date));
    QCOMPARE(int(date), int(ok ? Types::CSVColumnDateFormat::DMY : Types::CSVColumnDateFormat::MDY));
    Types::TimestampFormat timestamp = Types::TimestampFormat::ISO8601;
    QVERIFY(file.getValue(Ids::LoadTimestampFmt, timestamp));
    // The dialog was set to RelativeSec, but this row was not ticked.
    QCOMPARE(int(timestamp), int(Types::TimestampFormat::Auto));
    bool flag = false;
    QVERIFY(file.getValue(Ids::LoadTagDescs, flag));
    QVERIFY(flag);
    QVERIFY(file.getValue(Ids::LoadCombineTagDesc, flag));
    QVERIFY(!flag);
    QVERIFY(file.getValue(Ids::LoadInfToNan, flag));
    // The setting is true at first and the box was unticked. OK therefore stores false, and Cancel
    // keeps true.
    QCOMPARE(flag, !ok);

    if (!ok) {
        // Cancel: the caller's record is not touched.
        QCOMPARE(record.columnSeparator, ',');
        // writeSettings() was not called on this path, so the record still has its own starting
        // values.
        QCOMPARE(record.decimalPoint, '.');
        return;
    }
    // The record has every row, ticked or not, and keeps its other fields.
    QCOMPARE(record.columnSeparator, ';');
    QCOMPARE(record.headerColumnSeparator, '|');
    QCOMPARE(record.decimalPoint, ',');
    QVERIFY(!record.keepDescriptions);
    QCOMPARE(int(record.dateOrder), int(Types::CSVColumnDateFormat::DMY));
    QCOMPARE(int(record.timestampFormat), int(Types::TimestampFormat::RelativeSec));
    // The encoding shown as "ASCII" is Latin1 in the record.
    QCOMPARE(int(record.textEncoding), int(Types::TextEncoding::Latin1));
    QVERIFY(record.combineNameAndDescription);
    QVERIFY(record.autoDetect);
    QVERIFY(!record.infToNan);
    QCOMPARE(record.path, QStringLiteral("kept.csv"));
    QCOMPARE(record.blockSize, 1234);
}

// The export counterpart: first the record is filled while the dialog is still open, then accept()
// stores the rows. Both must give the same values.
void TestLoadDialogs::exportRecordGetsEveryRow()
{
    SettingsFile file = settings();
    ExportCSVConfigDialog dialog(nullptr, file);
    dialog.loadDefaults(file);
    // The field accepts the tab's name as text. The header separator follows, which is why the
    // record below has a tab in both places.
    dialog.columnSeparatorEdit()->setText(QStringLiteral("'<tab>'"));
    dialog.decimalPointEdit()->setText(QStringLiteral("','"));
    dialog.dateFormatBox()->setCurrentText(QStringLiteral("Date YDM"));
    dialog.timestampFormatBox()->setCurrentText(QStringLiteral("AbsoluteMs"));
    dialog.textEncodingBox()->setCurrentText(QStringLiteral("ANSI"));
    dialog.useDescriptionsBox()->setChecked(false);
    dialog.combineBox()->setChecked(true);
    dialog.infToNanBox()->setChecked(true);
    dialog.skipNanBox()->setChecked(true);
    // Ticks every row without relying on the order or number of the boxes.
    for (QCheckBox *box : dialog.saveBoxes())
        box->setChecked(true);
    CSVExportSettings record;
    dialog.writeSettings(record);
    QCOMPARE(record.columnSeparator, '\t');
    QCOMPARE(record.headerColumnSeparator, '\t');
    QCOMPARE(record.decimalPoint, ',');
    QCOMPARE(int(record.dateFormat), int(Types::CSVColumnDateFormat::YDM));
    QCOMPARE(int(record.timestampFormat), int(Types::TimestampFormat::AbsoluteMs));
    QCOMPARE(int(record.textEncoding), int(Types::TextEncoding::Local8Bit));
    QVERIFY(!record.writeTagDescriptions);
    QVERIFY(record.combineNameAndDescription);
    QVERIFY(record.infToNan);
    // The skip-INF box was not touched, so it stays unticked; its row is saved all the same and
    // stores false.
    QVERIFY(!record.skipInfLines);
    QVERIFY(record.skipNanLines);
    // Every row ticked: OK writes each to its own export setting.
    dialog.accept();
    char character = 0;
    QVERIFY(file.getValue<char>(Ids::ExportColSep, character));
    QCOMPARE(character, '\t');
    QVERIFY(file.getValue<char>(Ids::ExportDecPt, character));
    QCOMPARE(character, ',');
    bool flag = false;
    QVERIFY(file.getValue(Ids::ExportSkipNan, flag));
    QVERIFY(flag);
    QVERIFY(file.getValue(Ids::ExportSkipInf, flag));
    QVERIFY(!flag);
    QVERIFY(file.getValue(Ids::ExportInfToNan, flag));
    QVERIFY(flag);
    // Starts with an encoding other than the expected one, so the value must come from the read.
    Types::TextEncoding encoding = Types::TextEncoding::Utf8;
    QVERIFY(file.getValue(Ids::ExportTextEnc, encoding));
    QCOMPARE(int(encoding), int(Types::TextEncoding::Local8Bit));
    // The load settings were left alone.
    QVERIFY(file.getValue<char>(Ids::LoadColSep, character));
    QCOMPARE(character, ',');
}

void TestLoadDialogs::badStoredDateFormatKeepsTheDefault()
{
    // The settings refuse a date format outside 0-5: the stored one stays and is shown.
    SettingsFile file = settings();
    QVERIFY(file.setValue(Ids::LoadDateFmt, Types::CSVColumnDateFormat::DMY));
    // The return value is not looked at; the read that follows shows that the 9 did not replace
    // DMY.
    file.setValue(Ids::LoadDateFmt, Types::CSVColumnDateFormat(9));
    Types::CSVColumnDateFormat date = Types::CSVColumnDateFormat::YMD;
    QVERIFY(file.getValue(Ids::LoadDateFmt, date));
    QCOMPARE(int(date), int(Types::CSVColumnDateFormat::DMY));
    {
        // The inner scope ends this dialog before the second one of the same name is made.
        LoadCSVConfigDialog dialog(nullptr, file);
        dialog.loadDefaults(file);
        QCOMPARE(dialog.dateFormatBox()->currentText(), QStringLiteral("Date DMY"));
    }
    // A date format that cannot be read (here the settings have none) leaves "Date MDY".
    ProjectNode *exportGroup = m_tree->findNode(Ids::ExportGroup, true);
    QVERIFY(exportGroup);
    const SettingsFile withoutLoadSettings(*exportGroup);
    QVERIFY(!withoutLoadSettings.getValue(Ids::LoadDateFmt, date));
    LoadCSVConfigDialog dialog(nullptr, withoutLoadSettings);
    // A failed read must leave the field as it was built, so the box still shows "Date MDY".
    dialog.loadDefaults(withoutLoadSettings);
    QCOMPARE(dialog.dateFormatBox()->currentText(), QStringLiteral("Date MDY"));
    CSVReaderSettings record;
    // YMD differs from the expected MDY, which proves that writeSettings() writes the date format
    // even when none was stored.
    record.dateOrder = Types::CSVColumnDateFormat::YMD;
    dialog.writeSettings(record);
    QCOMPARE(int(record.dateOrder), int(Types::CSVColumnDateFormat::MDY));
}

// The order of the filters is part of the check: the first one is preselected, and the listing
// test below picks filters by their position.
void TestLoadDialogs::openFilesDialogOffersTheSevenFilters()
{
    OpenFilesDialog dialog(nullptr);
    const QStringList expected{"Known file types (*.zvd *.csv *.qmr *.txt *.log)",
                               "Quorvane Data files (*.zvd)",
                               "Comma-Separated Values Files (*.csv)",
                               "QMR Files (*.qmr)",
                               "Text files (*.txt)",
                               "Log files (*.log)",
                               "All files (*)"};
    QCOMPARE(dialog.nameFilters(), expected);
    QCOMPARE(dialog.selectedNameFilter(), expected.first());
    // ExistingFiles lets the user pick several files at once and accepts no new names.
    QCOMPARE(dialog.fileMode(), QFileDialog::ExistingFiles);
    QCOMPARE(dialog.viewMode(), QFileDialog::Detail);
}

void TestLoadDialogs::openFilesDialogCancelGivesNoFiles()
{
    OpenFilesDialog dialog(nullptr);
    // Qt's own widgets replace the platform's dialog here, so the test does not depend on the
    // desktop.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Scheduled before exec(), which blocks until the dialog is closed.
    QTimer::singleShot(0, &dialog, &QDialog::reject);
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    // An entry that is not a file, such as a directory, also counts as no file chosen.
    QVERIFY(dialog.selectedFiles().isEmpty()
            || !QFileInfo(dialog.selectedFiles().constFirst()).isFile());
}

// Each row gives a filter position and the names that must be listed for it. The directory "sub.d"
// appears in every row, since name filters do not hide directories.
void TestLoadDialogs::openFilesDialogListsNamesThatAreNotUtf8_data()
{
    QTest::addColumn<int>("filter"); // the row of the file type box the user picks
    QTest::addColumn<QByteArrayList>("listed"); // the names listed, as bytes, sorted

    // "fichier_\xE9.csv" is a Latin-1 name: its 0xE9 is no UTF-8.
    const QByteArray latin1 = "fichier_\xE9.csv";
    // "notes.TXT" is listed under the pattern *.txt, so case does not matter. "other.dat" fits
    // none of the known types and is missing.
    QTest::newRow("known file types")
            << 0 << QByteArrayList{latin1, "notes.TXT", "plain.csv", "sub.d"};
    QTest::newRow("comma-separated values") << 2 << QByteArrayList{latin1, "plain.csv", "sub.d"};
    // No log file is created, so just the directory remains.
    QTest::newRow("log files") << 5 << QByteArrayList{"sub.d"};
    QTest::newRow("all files") << 6
                               << QByteArrayList{latin1, "notes.TXT", "other.dat", "plain.csv",
                                                 "sub.d"};
}

// Creates files in a temporary directory, chooses a filter with the keyboard and compares the
// listing as bytes. For rows that list the Latin-1 file it then opens that file through the
// dialog.
void TestLoadDialogs::openFilesDialogListsNamesThatAreNotUtf8()
{
    QFETCH(int, filter);
    QFETCH(QByteArrayList, listed);
    // As the program does at its start on a UTF-8 locale.
    QVERIFY(Zv::Base::Platform::installFileNameCodec());
    QTemporaryDir dir;
    for (const QByteArray &name : {QByteArray("fichier_\xE9.csv"), QByteArray("plain.csv"),
                                   QByteArray("notes.TXT"), QByteArray("other.dat")}) {
        // The path is put together as bytes and decoded as a whole, so the name passes through the
        // codec installed above. The file on disk gets exactly the byte 0xE9.
        QFile file(QFile::decodeName(QFile::encodeName(dir.path()) + '/' + name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub.d")));

    OpenFilesDialog dialog(nullptr);
    // Required for the lookups below: "fileTypeCombo" and "treeView" are object names inside Qt's
    // own file dialog.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setDirectory(dir.path());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *types = dialog.findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
    QVERIFY(types);
    // Picked as a user picks it: the keys move the box's choice.
    types->setFocus();
    // Home goes to row 0, then one Down per step leads to the wanted row: filter 2 takes two
    // presses.
    QTest::keyClick(types, Qt::Key_Home);
    for (int row = 0; row < filter; ++row)
        QTest::keyClick(types, Qt::Key_Down);
    QCOMPARE(dialog.selectedNameFilter(), OpenFilesDialog::nameFilterTexts().at(filter));

    auto *view = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    QVERIFY(view);
    // Reads the first column of the current directory and turns the names back into bytes. Sorting
    // makes the result independent of the view's own order.
    const auto shown = [view] {
        QByteArrayList names;
        const QModelIndex root = view->rootIndex();
        for (int row = 0; row < view->model()->rowCount(root); ++row)
            names << QFile::encodeName(view->model()->index(row, 0, root).data().toString());
        std::sort(names.begin(), names.end());
        return names;
    };
    // The file system model fills and filters in the background, so the listing is compared until
    // it fits or the time is up.
    QTRY_COMPARE(shown(), listed);
    if (!listed.contains("fichier_\xE9.csv"))
        return;

    // The Latin-1 file can be chosen, and the dialog gives its name with the same bytes.
    const QModelIndex root = view->rootIndex();
    for (int row = 0; row < view->model()->rowCount(root); ++row) {
        const QModelIndex name = view->model()->index(row, 0, root);
        // Finds the row by the plain start of the name, so the search does not depend on how the
        // 0xE9 was decoded.
        if (!name.data().toString().startsWith(QLatin1String("fichier_")))
            continue;
        QVERIFY(name.flags() & Qt::ItemIsEnabled);
        // Selects the whole row and drops any earlier selection, so exactly one file is chosen.
        view->selectionModel()->select(
                name, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    auto *buttons = dialog.findChild<QDialogButtonBox *>();
    QVERIFY(buttons);
    QPushButton *open = buttons->button(QDialogButtonBox::Open);
    // The button becomes usable once the dialog has taken note of the selection, which may need a
    // few event loop turns.
    QTRY_VERIFY(open->isEnabled());
    open->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.selectedFiles().size(), 1);
    // Both sides are bytes: the name given back must still contain 0xE9, so the file can be opened
    // with it.
    QCOMPARE(QFile::encodeName(dialog.selectedFiles().constFirst()),
             QFile::encodeName(dir.path()) + "/fichier_\xE9.csv");
}

// The flags say whether a number is known. With both known the bar shows a percentage; with either
// one unknown, maximum and value become 0, which a QProgressBar shows as busy.
void TestLoadDialogs::applyDialogFileBar_data()
{
    QTest::addColumn<bool>("doneValid");
    QTest::addColumn<qulonglong>("done");
    QTest::addColumn<bool>("totalValid");
    QTest::addColumn<qulonglong>("total");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");
    // 2 * 100 / 5 gives 40.
    QTest::newRow("2 of 5") << true << 2ull << true << 5ull << 100 << 40;
    // 100 / 3 is 33.3, and the fraction is cut off.
    QTest::newRow("1 of 3 truncates") << true << 1ull << true << 3ull << 100 << 33;
    QTest::newRow("all done") << true << 7ull << true << 7ull << 100 << 100;
    // A total of 0 gives no quotient: the value stays where it was (17).
    QTest::newRow("total 0") << true << 0ull << true << 0ull << 100 << 17;
    QTest::newRow("total without value") << true << 2ull << false << 0ull << 0 << 0;
    QTest::newRow("done without value") << false << 0ull << true << 5ull << 0 << 0;
}

void TestLoadDialogs::applyDialogFileBar()
{
    QFETCH(bool, doneValid);
    QFETCH(qulonglong, done);
    QFETCH(bool, totalValid);
    QFETCH(qulonglong, total);
    QFETCH(int, maximum);
    QFETCH(int, value);
    CountingApplier applier;
    ApplyProjectProgressDialog dialog(nullptr, nullptr, applier);
    // Sets a known state before the report: the 17 shows whether the value was left alone, and the
    // 100 whether the bar was switched to busy.
    dialog.fileBar()->setMaximum(100);
    dialog.fileBar()->setValue(17);
    dialog.onQueuedProducerProgress(ProgressType(doneValid, done), ProgressType(totalValid, total));
    QCOMPARE(dialog.fileBar()->maximum(), maximum);
    QCOMPARE(dialog.fileBar()->value(), value);
}

// Plays the applier's part by emitting its signals and follows the texts of both bars from the
// start to the end of an apply. No connect is made here, so the dialog itself listens to the
// applier it is given.
void TestLoadDialogs::applyDialogTexts()
{
    CountingApplier applier;
    ApplyProjectProgressDialog dialog(nullptr, nullptr, applier);
    QCOMPARE(dialog.label()->text(), QStringLiteral("Loading Configuration..."));
    QCOMPARE(dialog.applyBar()->format(), QStringLiteral("Loading files..."));
    // A maximum of 0 would show a busy bar; 1 gives an empty one.
    QCOMPARE(dialog.applyBar()->maximum(), 1);
    // The bar shows the file name without its directories. QProgressBar replaces %p with the
    // percentage.
    dialog.onQueuedProducerStarted(
            Types::TagProduceInfo(QStringLiteral("/data/run 7/values.csv"), 0));
    QCOMPARE(dialog.fileBar()->format(), QStringLiteral("values.csv: %p%"));
    // The first report is shown at once, so the checks that follow need no waiting.
    emit applier.applyProgress(3, 8);
    QCOMPARE(dialog.applyBar()->value(), 3);
    QCOMPARE(dialog.applyBar()->maximum(), 8);
    QCOMPARE(dialog.applyBar()->format(), QStringLiteral("%p%"));
    // Any node would do here; its name has to appear behind the percentage.
    ProjectNode *node = m_tree->findNode(Ids::LoadColSep, true);
    QVERIFY(node);
    emit applier.currentNodeChanged(*node);
    // Within the refresh interval of the progress: shown when it is over.
    QTRY_COMPARE(dialog.applyBar()->format(), QStringLiteral("%p% -- ") + node->name());
    QCOMPARE(dialog.fileBar()->maximum(), 0); // busy while a node is applied
    dialog.onProcessingFinished();
    QCOMPARE(dialog.fileBar()->format(), QStringLiteral("Files Loaded"));
    // The finished load replaces the busy state that the node change had set.
    QCOMPARE(dialog.fileBar()->value(), 1);
    emit applier.applyFinished(true);
    QCOMPARE(dialog.fileBar()->format(), QStringLiteral("Finished"));
    QCOMPARE(dialog.fileBar()->maximum(), 1);
}

// Thousands of node reports within one refresh interval: the first shows at once, the last when
// the interval is over, and a node change that waits neither overtakes what the file bar shows
// about loading meanwhile nor is lost at the end of the apply.
void TestLoadDialogs::applyDialogFollowsNodesAtMostOncePerInterval()
{
    // Times the dialog's refreshes from outside: reports are sent in a tight loop, and the bars
    // are checked before and after the interval ends.
    CountingApplier applier;
    ApplyProjectProgressDialog dialog(nullptr, nullptr, applier);
    ProjectNode *node = m_tree->findNode(Ids::LoadColSep, true);
    QVERIFY(node);
    // Started before the first report, so the time measured is never shorter than the dialog's own
    // interval.
    QElapsedTimer clock;
    clock.start();
    emit applier.applyProgress(1, 5000);
    QCOMPARE(dialog.applyBar()->value(), 1);
    // Sends 3999 pairs of reports without returning to the event loop.
    for (int current = 2; current <= 4000; ++current) {
        emit applier.currentNodeChanged(*node);
        emit applier.applyProgress(current, 5000);
    }
    // On a slow machine the loop may outlast the interval, and a refresh is then allowed. The
    // check for the old value is therefore made only while the interval cannot be over.
    if (clock.elapsed() < ApplyProjectProgressDialog::refreshIntervalMs) {
        QCOMPARE(dialog.applyBar()->value(), 1);
        QCOMPARE(dialog.applyBar()->format(), QStringLiteral("%p%"));
    }
    // No further report arrives, so the 4000 has to be shown by the refresh planned earlier.
    // Values in between may be skipped.
    QTRY_COMPARE(dialog.applyBar()->value(), 4000);
    QCOMPARE(dialog.applyBar()->format(), QStringLiteral("%p% -- ") + node->name());
    QCOMPARE(dialog.fileBar()->maximum(), 0);

    // A dataset's load ends right after the next node began: the file bar ends on the load,
    // also once the refresh planned for the node has had its turn.
    emit applier.applyProgress(4001, 5000);
    // This node change is still waiting when the load ends, so the older event would come to the
    // bar after the newer one.
    emit applier.currentNodeChanged(*node);
    emit applier.applyProgress(4002, 5000);
    dialog.onProcessingFinished();
    QCOMPARE(dialog.fileBar()->format(), QStringLiteral("Files Loaded"));
    // Gives the planned refresh time to run. If it still applied the waiting node change, the file
    // bar would go back to busy with a maximum of 0.
    QVERIFY(TestCommon::waitForTimersDueWithin(ApplyProjectProgressDialog::refreshIntervalMs));
    QCOMPARE(dialog.fileBar()->format(), QStringLiteral("Files Loaded"));
    QCOMPARE(dialog.fileBar()->maximum(), 1);
    // The same refresh does update the apply bar, so only the outdated part for the file bar is
    // dropped.
    QCOMPARE(dialog.applyBar()->value(), 4002);

    // The end shows the last report at once.
    emit applier.applyProgress(5000, 5000);
    emit applier.applyFinished(true);
    // Compared without a retry: the end of the apply must not leave the last number waiting for a
    // timer.
    QCOMPARE(dialog.applyBar()->value(), 5000);
    QCOMPARE(dialog.fileBar()->format(), QStringLiteral("Finished"));
}

// Covers an apply that is over before the delay: the dialog blocks input from the start but draws
// nothing, and it goes away without ever having switched to its normal look.
void TestLoadDialogs::applyDialogShortApplyIsNeverVisible()
{
    CountingApplier applier;
    // Held by pointer so that the test can delete it at a chosen moment.
    auto dialog = std::make_unique<ApplyProjectProgressDialog>(nullptr, nullptr, applier);
    dialog->showLater(3000);
    QVERIFY(dialog->isMinimalMode());
    QVERIFY(dialog->isVisible()); // modal, blocking input, but nothing to see
    QVERIFY(dialog->isModal() || dialog->windowModality() == Qt::ApplicationModal);
    // No frame and a translucent background, together with the hidden children below, leave
    // nothing on the screen.
    QVERIFY(dialog->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(dialog->testAttribute(Qt::WA_TranslucentBackground));
    // The casts give the four widgets one common pointer type, which the list in the loop needs.
    for (QWidget *child : {static_cast<QWidget *>(dialog->label()),
                           static_cast<QWidget *>(dialog->applyBar()),
                           static_cast<QWidget *>(dialog->fileBar()),
                           static_cast<QWidget *>(dialog->buttonBox())})
        QVERIFY(!child->isVisible());
    // The apply ends well within the delay; the applier deletes the dialog.
    TestCommon::runPendingTurns();
    QVERIFY(dialog->isMinimalMode());
    // Deletes the dialog while its delay of 3000 ms is still running, as happens when an apply is
    // short.
    dialog.reset();
}

// Covers a long apply: after the delay the dialog leaves minimal mode by itself, and its timer
// does this a single time.
void TestLoadDialogs::applyDialogShowsOnceAfterTheDelay()
{
    CountingApplier applier;
    ApplyProjectProgressDialog dialog(nullptr, nullptr, applier);
    int shownNormally = 0;
    constexpr int delayMs = 1000;
    dialog.showLater(delayMs);
    // Not on the turns right after: only its timer shows it.
    TestCommon::runPendingTurns();
    QVERIFY(dialog.isMinimalMode());
    // Allows ten times the delay, so that a busy machine does not fail the test.
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.isMinimalMode(), 10000);
    ++shownNormally;
    // Changing the window flags hides a widget in Qt, so the switch has to show the dialog again.
    QVERIFY(dialog.isVisible());
    QVERIFY(!dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(!dialog.testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(dialog.fileBar()->isVisible());
    QVERIFY(dialog.buttonBox()->isVisible());
    // The timer is stopped: no second switch follows, also once another delay has passed.
    dialog.setMinimalMode(true);
    QVERIFY(TestCommon::waitForTimersDueWithin(delayMs));
    QVERIFY(dialog.isMinimalMode());
    QCOMPARE(shownNormally, 1);
    const QString shots = qEnvironmentVariable("CURVALO_SHOTS_DIR");
    if (!shots.isEmpty()) {
        // For the picture the dialog gets its normal look and some progress: 2 of 5 gives 40% on
        // the file bar, and the apply bar stands at 3 of 8.
        dialog.setMinimalMode(false);
        dialog.onQueuedProducerStarted(Types::TagProduceInfo(QStringLiteral("/d/big.csv"), 0));
        dialog.onQueuedProducerProgress(ProgressType::of(2), ProgressType::of(5));
        emit applier.applyProgress(3, 8);
        // Lets the bars be refreshed and painted before the picture is taken.
        QTest::qWait(100);
        dialog.grab().save(shots + QStringLiteral("/apply-project-dialog.png"));
    }
}

// The dialog does not call the applier for an abort; it emits abortRequested, and whoever connects
// that signal decides what follows.
void TestLoadDialogs::applyDialogAbortReachesTheApplier()
{
    CountingApplier applier;
    ApplyProjectProgressDialog dialog(nullptr, nullptr, applier);
    // As the applier wires it.
    connect(&dialog, &ApplyProjectProgressDialog::abortRequested, &applier,
            &ProjectNodeApplier::abortApply);
    QSignalSpy requested(&dialog, &ApplyProjectProgressDialog::abortRequested);
    const QList<QAbstractButton *> buttons = dialog.buttonBox()->buttons();
    // Abort is the sole button, so the dialog offers no way to close it while the apply goes on.
    QCOMPARE(buttons.size(), 1);
    QCOMPARE(buttons.first()->text(), QStringLiteral("Abort"));
    buttons.first()->click();
    QCOMPARE(requested.count(), 1);
    // Signal and slot run within the click, so the count is already up to date.
    QCOMPARE(applier.aborts, 1);
    dialog.onAbortClicked();
    // A second request is passed on as well; the dialog does not remember that it has asked
    // before.
    QCOMPARE(applier.aborts, 2);
}

// Escape and a close request while the dialog shows ask for the abort, as its button does; the
// dialog stays (with Abort) until the applier ends the apply. While it waits invisible, they
// change nothing.
void TestLoadDialogs::applyDialogStaysUntilTheApplyEnds_data()
{
    // True starts the dialog in its invisible waiting state instead of showing it.
    QTest::addColumn<bool>("minimal");
    QTest::addColumn<bool>("escape"); // else a close request
    // The expected number of requests: one from the visible dialog, none from the invisible one.
    QTest::addColumn<int>("aborts");
    QTest::newRow("Escape") << false << true << 1;
    QTest::newRow("close request") << false << false << 1;
    QTest::newRow("Escape while invisible") << true << true << 0;
    QTest::newRow("close request while invisible") << true << false << 0;
}

void TestLoadDialogs::applyDialogStaysUntilTheApplyEnds()
{
    QFETCH(bool, minimal);
    QFETCH(bool, escape);
    QFETCH(int, aborts);
    CountingApplier applier;
    ApplyProjectProgressDialog dialog(nullptr, nullptr, applier);
    connect(&dialog, &ApplyProjectProgressDialog::abortRequested, &applier,
            &ProjectNodeApplier::abortApply);
    // With a delay of a minute the dialog stays invisible for the whole row.
    if (minimal)
        dialog.showLater(60000);
    else
        dialog.show();
    // The invisible variant need not become exposed or active, so both waits accept it as it is.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog) || minimal);
    dialog.activateWindow();
    QTRY_VERIFY(minimal || dialog.isActiveWindow());
    if (escape) {
        // To the focused button, as a user's key goes; the button leaves Escape to the dialog.
        QWidget *focused = dialog.focusWidget();
        // Without a focused child the key goes to the dialog itself.
        QTest::keyClick(focused ? focused : &dialog, Qt::Key_Escape);
    } else {
        // The event is sent directly so that its state can be read afterwards. It starts out
        // accepted, so the dialog has to ignore it actively.
        QCloseEvent event;
        QApplication::sendEvent(&dialog, &event);
        QVERIFY(!event.isAccepted());
    }
    QCOMPARE(applier.aborts, aborts);
    QVERIFY(dialog.isVisible());
    // Rejected is 0 as well, so this proves little alone; together with the visibility check above
    // it shows that the dialog was not ended.
    QCOMPARE(dialog.result(), 0);
    // The Abort button must still be there in the visible case, so the user can ask again.
    QCOMPARE(dialog.buttonBox()->isVisible(), !minimal);
}

// Supplies main() with the QApplication that the dialogs and palettes need; the moc include that
// follows belongs to the test class declared in this source file.
QTEST_MAIN(TestLoadDialogs)
#include "tst_loaddialogs.moc"
