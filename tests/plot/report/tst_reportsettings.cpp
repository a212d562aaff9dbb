// The report's records and the widgets that show them: text forms of orientation, page size and
// composition mode, the records' round trip through the settings, the configuration box and the
// page set-up row and dialog.

#include "../plot/settingsfixture.h"

#include "plot/report/pagesetupdialog.h"
#include "plot/report/pagesetupwidget.h"
#include "plot/report/reportconfig.h"
#include "plot/report/reportconfigwidget.h"
#include "plot/report/reportpagesetup.h"
#include "plot/types/nodeids.h"
#include "plot/types/reporttexts.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QPageSize>
#include <QPrinter>
#include <QSpinBox>
#include <QtTest>

using namespace Zv::Plot;
namespace Ids = Types::NodeIds;

// Qt Test runs each private slot as a test, and a slot ending in _data fills the table that its
// partner runs through row by row. The class has no fields, so each test builds the settings,
// records or widgets it needs.
class TestReportSettings : public QObject
{
    Q_OBJECT

private slots:
    void textFormsParse_data();
    void textFormsParse();
    void recordsRoundTripThroughTheSettings();
    void anUnwritableCompositionModeKeepsTheLoadedMode();
    void configWidgetCarriesTheRecord();
    void pageSetupRowShowsThePage_data();
    void pageSetupRowShowsThePage();
    void pageSetupDialogOffersEveryPageSize();
    void pageSetupAppliesToThePrinter();
};

// kind: "orientation", "page size" or "mode"; parsed: whether the text is accepted; value: the
// parsed value (or the kept value -1 when refused).
void TestReportSettings::textFormsParse_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    // Case must not matter to the parser: three spellings of one word all give 1.
    QTest::newRow("LANDSCAPE") << "orientation" << "LANDSCAPE" << 1;
    QTest::newRow("landscape") << "orientation" << "landscape" << 1;
    QTest::newRow("Landscape") << "orientation" << "Landscape" << 1;
    QTest::newRow("portrait") << "orientation" << "portrait" << 0;
    // One trailing blank is enough for a refusal, so the text is matched as it stands, without
    // trimming.
    QTest::newRow("landscape and a blank (refused)") << "orientation" << "landscape " << -1;
    QTest::newRow("a4") << "page size" << "a4" << 0;
    QTest::newRow("letter / ansi a") << "page size" << "letter / ansi a" << 2;
    // A known name with one letter added is refused, so matching the start of the text is not
    // enough.
    QTest::newRow("unknown page (refused)") << "page size" << "A4x" << -1;
    QTest::newRow("darken") << "mode" << "darken" << 16;
    QTest::newRow("NotDestination") << "mode" << "NotDestination" << 37;
    QTest::newRow("prefixed raster op (refused)") << "mode" << "RasterOp_NotDestination" << -1;
}

void TestReportSettings::textFormsParse()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(int, value);
    // Starts at -1 because a refused text must leave the output untouched: "A4x" returns false and
    // out is still -1, as the value column expects.
    int out = -1;
    bool parsed = false;
    if (kind == QLatin1String("orientation"))
        parsed = Types::pageOrientationFromText(text, out);
    else if (kind == QLatin1String("page size"))
        parsed = Types::pageSizeFromText(text, out);
    else
        parsed = Types::compositionModeFromText(text, out);
    // One column states both results, since accepted values start at 0: 1 means true with 1
    // written, -1 means false with nothing written.
    QCOMPARE(parsed, value >= 0);
    QCOMPARE(out, value);
    // The text forms written back.
    if (kind == QLatin1String("mode") && value >= 0)
        QCOMPARE(Types::compositionModeToText(value).toLower(), text.toLower());
    // 2 comes after the last orientation and 38 after the last mode. Such a number is written as
    // the word "error", not as an empty text.
    QCOMPARE(Types::pageOrientationToText(2), QStringLiteral("error"));
    QCOMPARE(Types::compositionModeToText(38), QStringLiteral("error"));
}

void TestReportSettings::recordsRoundTripThroughTheSettings()
{
    SettingsFixture settings;
    ProjectModel &model = settings.config.project();

    // Defaults of a new record and of the settings agree.
    ReportConfig fresh;
    // Both fields are moved off their defaults before the load, so true and 16 can only come from
    // the settings, to which nothing has been saved yet.
    fresh.includeLogo = false;
    fresh.compositionMode = 3;
    fresh.load(model);
    QCOMPARE(fresh.includeLogo, true);
    QCOMPARE(fresh.compositionMode, 16);
    QCOMPARE(fresh.maxMarkersPerTable, 4);
    QCOMPARE(fresh.maxStatisticsPerTable, 5);

    ReportConfig config;
    // Where the defaults are known from above, other values are chosen: 7 for 4, 2 for 5, 24 for
    // 16. A field left out by save() or load() would come back with its default and fail.
    config.includeLogo = false;
    config.includeStatisticTables = false;
    config.maxMarkersPerTable = 7;
    config.maxStatisticsPerTable = 2;
    config.equalizeMarkerTables = false;
    config.resizePlots = false;
    config.logoScale = 0.5;
    config.screenshotLogoScale = 2.25;
    // The setting takes the modes 0 to 34; the names go up to 37.
    config.compositionMode = 24;
    config.save(model);
    QString modeText;
    // Reads the stored entry directly, because a matching pair of save() and load() would hide a
    // change in the stored form. The mode is kept by its name, not by its number 24.
    QVERIFY(model.rootNode()->getValue<QString>(Ids::ReportGenCompositionMode, modeText));
    QCOMPARE(modeText, QStringLiteral("SourceOrDestination"));
    ReportConfig loaded;
    loaded.load(model);
    QCOMPARE(loaded.includeLogo, false);
    QCOMPARE(loaded.includeStatisticTables, false);
    QCOMPARE(loaded.includeMarkerTables, true);
    QCOMPARE(loaded.maxMarkersPerTable, 7);
    QCOMPARE(loaded.maxStatisticsPerTable, 2);
    QCOMPARE(loaded.equalizeMarkerTables, false);
    QCOMPARE(loaded.resizePlots, false);
    QCOMPARE(loaded.logoScale, 0.5);
    QCOMPARE(loaded.screenshotLogoScale, 2.25);
    QCOMPARE(loaded.compositionMode, 24);

    ReportPageSetup page;
    page.pageSize = 2;
    page.orientation = 1;
    // Four different margins, so that two sides swapped in save() or load() would show. The bottom
    // one is 150, above the 99 that the dialog's boxes allow: the settings are not bound to that
    // range.
    page.marginLeft = 5;
    page.marginTop = 6;
    page.marginRight = 7;
    page.marginBottom = 150;
    page.save(model);
    QString sizeText;
    QVERIFY(model.rootNode()->getValue<QString>(Ids::ReportGenPageSize, sizeText));
    QCOMPARE(sizeText, QStringLiteral("Letter / ANSI A"));
    ReportPageSetup back;
    back.load(model);
    QCOMPARE(back.pageSize, 2);
    QCOMPARE(back.orientation, 1);
    QCOMPARE(back.marginLeft, 5.0);
    QCOMPARE(back.marginTop, 6.0);
    QCOMPARE(back.marginRight, 7.0);
    QCOMPARE(back.marginBottom, 150.0);
}

void TestReportSettings::anUnwritableCompositionModeKeepsTheLoadedMode()
{
    SettingsFixture settings;
    ProjectModel &model = settings.config.project();
    ReportConfig darken;
    darken.compositionMode = 16;
    darken.save(model);
    // 38 has no name: "error" is written (or refused) and never parses back.
    ReportConfig broken;
    broken.compositionMode = 38;
    broken.save(model);
    ReportConfig loaded;
    // Preset to 5, which neither save used, to tell two permitted outcomes apart. If "error" was
    // stored, load() cannot parse it and leaves 5; if the write was refused, the settings still
    // hold darken and load() gives 16.
    loaded.compositionMode = 5;
    loaded.load(model);
    QVERIFY(loaded.compositionMode == 5 || loaded.compositionMode == 16);
    QVERIFY(loaded.compositionMode != 38);
}

void TestReportSettings::configWidgetCarriesTheRecord()
{
    ReportConfigWidget widget(nullptr);
    ReportConfig config;
    config.includeProjectTitle = false;
    config.includeMarkerTables = false;
    config.maxStatisticsPerTable = 9;
    config.screenshotLogoScale = 3.5;
    config.compositionMode = 24;
    widget.setConfig(config);
    // The box is hidden and yet has to carry the mode between setConfig() and readConfig(). Its 38
    // entries match the modes 0 to 37.
    QVERIFY(widget.compositionMode->isHidden());
    QCOMPARE(widget.compositionMode->count(), 38);
    QCOMPARE(widget.compositionMode->currentText(), QStringLiteral("SourceOrDestination"));
    ReportConfig read;
    widget.readConfig(read);
    QCOMPARE(read.includeProjectTitle, false);
    QCOMPARE(read.includeMarkerTables, false);
    QCOMPARE(read.maxStatisticsPerTable, 9);
    QCOMPARE(read.screenshotLogoScale, 3.5);
    QCOMPARE(read.compositionMode, 24);

    // A mode the box does not hold leaves it without a current item: the record keeps its mode.
    config.compositionMode = 99;
    widget.setConfig(config);
    QCOMPARE(widget.compositionMode->currentIndex(), -1);
    ReportConfig kept;
    // 11 is neither the 99 just set nor the 24 shown before, so it survives only if readConfig()
    // leaves the mode alone while no item is current.
    kept.compositionMode = 11;
    widget.readConfig(kept);
    QCOMPARE(kept.compositionMode, 11);

    // The count boxes take the settings' range 1 to 32.
    config.maxMarkersPerTable = 40;
    widget.setConfig(config);
    QCOMPARE(widget.maxMarkersPerTable->value(), 32);

    // A spy records only what is sent after it is made, so both are made before the clicks.
    QSignalSpy regenerate(&widget, &ReportConfigWidget::regenerateRequested);
    QSignalSpy info(&widget, &ReportConfigWidget::editProjectInfoRequested);
    widget.regenerateButton->click();
    widget.editProjectInfoButton->click();
    QCOMPARE(regenerate.size(), 1);
    QCOMPARE(info.size(), 1);
}

void TestReportSettings::pageSetupRowShowsThePage_data()
{
    QTest::addColumn<int>("pageSize");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<double>("margin");
    QTest::addColumn<QString>("sizeText");
    QTest::addColumn<QString>("orientationText");
    QTest::addColumn<QString>("marginsText");
    QTest::newRow("A4 portrait") << 0 << 0 << 10.0 << "A4" << "Portrait"
                                 << "Margins: Left: 10 mm, Top: 10 mm, Right: 10 mm, Bottom: 10 mm";
    QTest::newRow("letter landscape") << 2 << 1 << 12.5 << "Letter / ANSI A" << "Landscape"
                                      << "Margins: Left: 12.5 mm, Top: 12.5 mm, Right: 12.5 mm, "
                                         "Bottom: 12.5 mm";
    // An orientation outside the two known ones leaves the field empty, although
    // pageOrientationToText(2) gives "error": the row must not show that word.
    QTest::newRow("orientation 2") << 8 << 2 << 0.0 << "A3" << ""
                                   << "Margins: Left: 0 mm, Top: 0 mm, Right: 0 mm, Bottom: 0 mm";
}

void TestReportSettings::pageSetupRowShowsThePage()
{
    QFETCH(int, pageSize);
    QFETCH(int, orientation);
    QFETCH(double, margin);
    QFETCH(QString, sizeText);
    QFETCH(QString, orientationText);
    QFETCH(QString, marginsText);
    PageSetupWidget widget(nullptr);
    ReportPageSetup page;
    page.pageSize = pageSize;
    page.orientation = orientation;
    page.marginLeft = page.marginTop = page.marginRight = page.marginBottom = margin;
    widget.setPageSetup(page);
    QCOMPARE(widget.pageSizeField->text(), sizeText);
    QCOMPARE(widget.orientationField->text(), orientationText);
    QCOMPARE(widget.marginsField->text(), marginsText);
    QVERIFY(widget.pageSizeField->isReadOnly());
    QSignalSpy update(&widget, &PageSetupWidget::updateRequested);
    widget.pageSetupButton->click();
    QCOMPARE(update.size(), 1);
}

void TestReportSettings::pageSetupDialogOffersEveryPageSize()
{
    PageSetupDialog dialog(nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Setup Page"));
    QCOMPARE(dialog.pageSize->count(), 119);
    QCOMPARE(dialog.pageSize->itemData(30).toInt(), 30);
    QCOMPARE(dialog.orientation->itemText(1), QStringLiteral("Landscape"));
    QCOMPARE(dialog.orientation->itemData(1).toInt(), 1);
    // Whole millimetres 0 to 99.
    dialog.marginLeft->setValue(150);
    QCOMPARE(dialog.marginLeft->value(), 99);
    QCOMPARE(dialog.marginTop->minimum(), 0);
}

void TestReportSettings::pageSetupAppliesToThePrinter()
{
    QPrinter printer(QPrinter::HighResolution);
    // PDF output makes the test independent of the printers installed on the machine. It is chosen
    // before the page is applied, so the layout read below belongs to it.
    printer.setOutputFormat(QPrinter::PdfFormat);
    ReportPageSetup page;
    page.pageSize = 8; // A3
    page.orientation = 1;
    page.marginLeft = 11;
    page.marginTop = 12;
    page.marginRight = 13;
    page.marginBottom = 14;
    page.applyTo(printer);
    const QPageLayout layout = printer.pageLayout();
    // The record's page size number is used as the QPageSize id: 8 is A3 on both sides.
    QCOMPARE(int(layout.pageSize().id()), 8);
    QCOMPARE(layout.orientation(), QPageLayout::Landscape);
    const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
    // Rounded because the margins may be held in another unit, so the way back to millimetres need
    // not give exactly 11. The four values differ, so exchanged sides would fail.
    QCOMPARE(qRound(margins.left()), 11);
    QCOMPARE(qRound(margins.top()), 12);
    QCOMPARE(qRound(margins.right()), 13);
    QCOMPARE(qRound(margins.bottom()), 14);
}

// The Q_OBJECT class stands in this source file and not in a header, so its moc output has to be
// included here, after the class.
QTEST_MAIN(TestReportSettings)
#include "tst_reportsettings.moc"
