// The report document, offscreen, over the program with three data views: the order of its
// pieces and the empty paragraphs between them, the splitting of marker and statistic tables,
// sections by window title, escaped texts, and a refresh that keeps edits.

#include "reportprogram.h"

#include "plot/report/createreportdialog.h"
#include "plot/report/reporthtml.h"
#include "plot/richtext/richtexteditorwidget.h"
#include "plot/richtext/texteditwidget.h"

#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QtTest>

using namespace ReportTesting;

namespace {

// The top-level pieces of the document: a paragraph's text ("[image]" for an image, "" for an
// empty paragraph) or "[table RxC]".
QStringList documentPieces(const QTextDocument &document)
{
    QStringList pieces;
    QTextFrame *root = document.rootFrame();
    // The root frame's iterator yields either a child frame or a paragraph at each step and does
    // not descend into frames, so text inside table cells never shows up as a piece.
    for (auto it = root->begin(); !it.atEnd(); ++it) {
        if (QTextFrame *frame = it.currentFrame()) {
            // A child frame that is not a table is passed over without leaving a piece.
            if (auto *table = qobject_cast<QTextTable *>(frame))
                pieces << QStringLiteral("[table %1x%2]").arg(table->rows()).arg(table->columns());
            continue;
        }
        QString text = it.currentBlock().text();
        // Qt keeps an inline image as a single object replacement character in the paragraph's
        // text. A paragraph holding only a picture therefore becomes exactly "[image]", which the
        // tests can compare and count.
        text.replace(QChar::ObjectReplacementCharacter, QStringLiteral("[image]"));
        pieces << text;
    }
    return pieces;
}

// Collects the plain text of the cells of all top-level tables, table by table and row by row.
// Callers only ask whether a text is contained, because a merged cell is returned by cellAt() for
// every position it covers and so appears more than once.
QStringList tableTexts(const QTextDocument &document)
{
    QStringList texts;
    QTextFrame *root = document.rootFrame();
    for (auto it = root->begin(); !it.atEnd(); ++it) {
        auto *table = qobject_cast<QTextTable *>(it.currentFrame());
        if (!table)
            continue;
        for (int r = 0; r < table->rows(); ++r)
            for (int c = 0; c < table->columns(); ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                QTextCursor cursor = cell.firstCursorPosition();
                // The cursor stands at the cell's start. Moving only its position to the cell's
                // end, with the anchor kept, selects the whole content, and selectedText() then
                // gives it without markup.
                cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
                texts << cursor.selectedText();
            }
    }
    return texts;
}

// A section with plot rows of the given number of markers and statistics.
ReportSection syntheticSection(int plots, int markers, int statistics)
{
    ReportSection section;
    for (int p = 0; p < plots; ++p) {
        // The section starts without rows, and indexing creates the row that the following lines
        // fill.
        PlotReportRow &row = section.plots[p];
        row.legendHtml = QStringLiteral("<span>~</span>");
        row.xData = QStringLiteral("time");
        row.yData = QStringLiteral("tag%1").arg(p);
        // Each marker takes two consecutive values, so 10 markers fill v0 to v19. This is why a
        // marker table grows by two columns per marker.
        for (int m = 0; m < 2 * markers; ++m)
            row.markerValues[m] = QStringLiteral("v%1").arg(m);
        // The numbers run 0, 1.5, 3 and so on. The search for "1.5" in tablesAreCut() needs at
        // least two statistics for that reason.
        for (int s = 0; s < statistics; ++s)
            row.statistics[s] = {QStringLiteral("M0"), QStringLiteral("M1"),
                                 QStringLiteral("%1").arg(s * 1.5), QStringLiteral("Average")};
    }
    return section;
}

// Picks out the headings of marker and statistic tables, in document order. The prefixes cover the
// singular and plural forms, such as "Marker M4" and "Markers M0 to M3", while "[table RxC]"
// pieces fall through.
QStringList headings(const QStringList &pieces)
{
    QStringList found;
    for (const QString &piece : pieces)
        if (piece.startsWith(QLatin1String("Marker")) || piece.startsWith(QLatin1String("Statistic")))
            found << piece;
    return found;
}

} // namespace

// The tests share one program with three data views, set up once, and each opens its own dialog on
// it. Project values and data views live in the program and outlast a test, so a test that changes
// them puts back what later ones rely on. Qt Test runs the slots in the order of their
// declaration.
class TestReportDocument : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void piecesFollowInOrderWithEmptyParagraphs();
    void aLogoThatCannotBeReadLeavesNoTrace();
    // Qt Test pairs this slot with tablesAreCut() by the "_data" suffix and does not run it as a
    // test of its own. The two names must change together.
    void tablesAreCut_data();
    void tablesAreCut();
    void sectionsFollowTheWindowTitles();
    void plainTextsShowLiterally();
    void refreshKeepsEditsAndResizesOnlyScreenshots();
    void equalTitlesShareASection();

private:
    std::unique_ptr<ReportProgram> m_program;
    // Plain pointers to data views obtained from m_program; this class does not delete them.
    std::vector<DataView *> m_views;
};

// Builds the shared program and gives the project and every data view known texts. Qt Test runs it
// before the other slots and skips them all if a check here fails.
void TestReportDocument::initTestCase()
{
    m_program = std::make_unique<ReportProgram>();
    QVERIFY(m_program->started);
    QVERIFY(m_program->load({"alpha", "beta", "gamma"}));
    // Window titles b, A, a: the report lists A, a, b.
    m_views.push_back(m_program->addDataView(1, QStringLiteral("b"), {1, 2}));
    // The ids run against the order of the titles: views 1, 2 and 3 are listed as 2, 3, 1. The
    // last argument selects the plots, and its length decides the rows of the view's plots table:
    // {1} gives one plot row, {1, 2} two.
    m_views.push_back(m_program->addDataView(2, QStringLiteral("A"), {1}));
    m_views.push_back(m_program->addDataView(3, QStringLiteral("a"), {2, 3}));
    for (DataView *view : m_views)
        QVERIFY(view);
    ProjectNode &root = m_program->root();
    // Titles and descriptions are stored as HTML, so "<p>Project T</p>" becomes a paragraph whose
    // piece is "Project T".
    QVERIFY(root.setValue<QString>(Ids::ProjectTitle, QStringLiteral("<p>Project T</p>")));
    QVERIFY(root.setValue<QString>(Ids::ProjectDescription, QStringLiteral("<p>Project D</p>")));
    QVERIFY(root.setValue<QString>(Ids::ProjectLogo, QString()));
    for (Types::DataViewID id : {1u, 2u, 3u}) {
        ProjectNode *element = m_program->element(id);
        QVERIFY(element);
        QVERIFY(element->setValue<QString>(Ids::DataViewTitle,
                                           QStringLiteral("<p>View %1</p>").arg(id)));
        QVERIFY(element->setValue<QString>(Ids::DataViewDescription,
                                           QStringLiteral("<p>About %1</p>").arg(id)));
    }
}

// Generates two reports from one dialog and compares their complete piece lists, so a missing,
// extra or misplaced empty paragraph fails as surely as a wrong text.
void TestReportDocument::piecesFollowInOrderWithEmptyParagraphs()
{
    CreateReportDialog dialog(m_program->window.get());
    ReportConfig config;
    config.includeLogo = false;
    config.includeMarkerTables = false;
    config.includeStatisticTables = false;
    dialog.setConfig(config);
    QVERIFY(generateReport(dialog));
    const QStringList pieces = documentPieces(*dialog.editor()->textEdit()->document());
    // Data views by title: A (2, one plot), a (3, two plots), b (1, two plots). A table is
    // always followed by a paragraph of its own, then comes the empty separating paragraph.
    const QStringList expected{
            "Project T", "", "Project D",
            "", "View 2", "", "[image]", "", "About 2", "", "Plots", "", "[table 2x7]", "",
            "", "View 3", "", "[image]", "", "About 3", "", "Plots", "", "[table 3x7]", "",
            "", "View 1", "", "[image]", "", "About 1", "", "Plots", "", "[table 3x7]"};
    // A text document cannot end with a table; a paragraph always follows it. Empty paragraphs at
    // the end are therefore cut off before comparing, while those between pieces still count.
    QStringList trimmed = pieces;
    while (!trimmed.isEmpty() && trimmed.last().isEmpty())
        trimmed.removeLast();
    QVERIFY2(trimmed == expected, qPrintable(trimmed.join(QLatin1Char('|'))));

    // Without a project title the description follows the logo at once.
    const QString logo = m_program->folder() + QStringLiteral("/pieces logo.png");
    QImage picture(30, 10, QImage::Format_ARGB32);
    // A new QImage has undefined pixels until it is filled.
    picture.fill(Qt::blue);
    QVERIFY(picture.save(logo));
    QVERIFY(m_program->root().setValue<QString>(Ids::ProjectLogo, logo));
    QVERIFY(m_program->root().setValue<QString>(Ids::ProjectTitle, QString()));
    // Only the logo and the project description are left to write: the other parts are off, marker
    // and statistic tables still from the first report, and the project title is now empty.
    config.includeLogo = true;
    config.includeDataViewTitle = false;
    config.includePlotScreenshots = false;
    config.includeDataViewDescription = false;
    config.includePlotsTables = false;
    dialog.setConfig(config);
    QVERIFY(generateReport(dialog));
    QStringList second = documentPieces(*dialog.editor()->textEdit()->document());
    while (!second.isEmpty() && second.last().isEmpty())
        second.removeLast();
    // The empty paragraph that normally follows the title must be gone along with it, or there
    // would be a third piece between these two.
    QCOMPARE(second, (QStringList{"[image]", "Project D"}));
    // Later tests expect "Project T" as the first piece and start without a logo.
    QVERIFY(m_program->root().setValue<QString>(Ids::ProjectTitle, QStringLiteral("<p>Project T</p>")));
    QVERIFY(m_program->root().setValue<QString>(Ids::ProjectLogo, QString()));
}

// A logo path that names no readable picture (none given, a missing file, a file that is no
// picture) leaves no image and no empty line; one that goes missing before a refresh goes with
// its line.
void TestReportDocument::aLogoThatCannotBeReadLeavesNoTrace()
{
    // The file is written to the program's folder and named below through "<exe_dir>", which the
    // report resolves to that same folder.
    const QString notAPicture = m_program->folder() + QStringLiteral("/not a picture.png");
    QFile text(notAPicture);
    QVERIFY(text.open(QIODevice::WriteOnly) && text.write("text") == 4);
    // Closing flushes the four bytes to disk, so the report meets a file that exists and has
    // content but cannot be decoded as an image.
    text.close();
    ReportConfig config;
    config.includePlotScreenshots = false;
    config.includePlotsTables = false;
    config.includeMarkerTables = false;
    config.includeStatisticTables = false;
    for (const QString &path : {QString(), QStringLiteral("<exe_dir>/missing.png"),
                                QStringLiteral("<exe_dir>/not a picture.png")}) {
        QVERIFY(m_program->root().setValue<QString>(Ids::ProjectLogo, path));
        CreateReportDialog dialog(m_program->window.get());
        dialog.setConfig(config);
        QVERIFY(generateReport(dialog));
        const QStringList pieces = documentPieces(*dialog.editor()->textEdit()->document());
        // An empty line left behind for the logo would take place 0 and push the title down.
        // value(0) gives an empty string for an empty list, so that case fails the check instead
        // of asserting.
        QVERIFY2(pieces.value(0) == QStringLiteral("Project T"), qPrintable(pieces.join('|')));
        QVERIFY(!pieces.contains(QStringLiteral("[image]")));
        // The piece list covers only the top level; searching the HTML also finds an image tag
        // nested deeper.
        QVERIFY(!dialog.editor()->html().contains(QStringLiteral("<img")));
    }

    const QString logo = m_program->folder() + QStringLiteral("/vanishing logo.png");
    QImage picture(30, 10, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    QVERIFY(picture.save(logo));
    QVERIFY(m_program->root().setValue<QString>(Ids::ProjectLogo,
                                                QStringLiteral("<exe_dir>/vanishing logo.png")));
    CreateReportDialog dialog(m_program->window.get());
    dialog.setConfig(config);
    QVERIFY(generateReport(dialog));
    // Establishes that the logo really was in the document, since otherwise its absence after the
    // refresh would prove nothing.
    QCOMPARE(documentPieces(*dialog.editor()->textEdit()->document()).value(0),
             QStringLiteral("[image]"));
    QVERIFY(QFile::remove(logo));
    // The second argument asks for a refresh of the existing document instead of a new one.
    QVERIFY(generateReport(dialog, true));
    const QStringList refreshed = documentPieces(*dialog.editor()->textEdit()->document());
    QVERIFY2(refreshed.value(0) == QStringLiteral("Project T"), qPrintable(refreshed.join('|')));
    QVERIFY(!dialog.editor()->html().contains(QStringLiteral("<img")));
    QVERIFY(m_program->root().setValue<QString>(Ids::ProjectLogo, QString()));
}

// The expected sizes follow from syntheticSection() with two plots. A marker table has one header
// row and two plot rows, with 2 + 2 * markers columns: four markers give 3x10. A statistic table
// has two header rows, with 2 + 2 * statistics columns: three statistics give 4x8.
void TestReportDocument::tablesAreCut_data()
{
    // The values streamed into each row below must match these columns in number, order and type,
    // and tablesAreCut() fetches them by the same names.
    QTest::addColumn<int>("markers");
    QTest::addColumn<int>("markersPerTable");
    QTest::addColumn<bool>("equalize");
    QTest::addColumn<int>("statistics");
    QTest::addColumn<int>("statisticsPerTable");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("tables");
    QTest::newRow("10 markers, 4 per table")
            << 10 << 4 << false << 0 << 5
            << QStringList{"Markers M0 to M3", "Markers M4 to M7", "Markers M8 to M9"}
            << QStringList{"[table 3x10]", "[table 3x10]", "[table 3x6]"};
    // Equalising changes nothing here: 10 markers need three tables, and a third of 10 rounded up
    // is 4 again, leaving 4, 4 and 2.
    QTest::newRow("10 markers, 4 per table, equalised")
            << 10 << 4 << true << 0 << 5
            << QStringList{"Markers M0 to M3", "Markers M4 to M7", "Markers M8 to M9"}
            << QStringList{"[table 3x10]", "[table 3x10]", "[table 3x6]"};
    // Filling each table up to 4 would give 4, 4 and 1. Equalised, the same three tables take 3
    // markers each, hence 2 + 2 * 3 = 8 columns.
    QTest::newRow("9 markers equalised") << 9 << 4 << true << 0 << 5
                                         << QStringList{"Markers M0 to M2", "Markers M3 to M5",
                                                        "Markers M6 to M8"}
                                         << QStringList{"[table 3x8]", "[table 3x8]",
                                                        "[table 3x8]"};
    // The limit is inclusive: four markers still fit into one table, and a lone table's heading
    // carries no range.
    QTest::newRow("4 markers, 4 per table") << 4 << 4 << true << 0 << 5
                                            << QStringList{"Markers"}
                                            << QStringList{"[table 3x10]"};
    // A table with a single marker gets the singular heading without a range, and 2 + 2 * 1 = 4
    // columns.
    QTest::newRow("one marker left over") << 5 << 4 << false << 0 << 5
                                          << QStringList{"Markers M0 to M3", "Marker M4"}
                                          << QStringList{"[table 3x10]", "[table 3x4]"};
    // With nothing to show, the heading must be left out as well as the table.
    QTest::newRow("no markers, no statistics") << 0 << 4 << true << 0 << 5 << QStringList{}
                                               << QStringList{};
    // Statistics are numbered from 1 in their headings, whereas markers count from M0.
    QTest::newRow("one statistic per table")
            << 0 << 4 << true << 3 << 1
            << QStringList{"Statistic 1", "Statistic 2", "Statistic 3"}
            << QStringList{"[table 4x4]", "[table 4x4]", "[table 4x4]"};
    QTest::newRow("statistics in one table") << 0 << 4 << true << 3 << 5
                                             << QStringList{"Statistics"}
                                             << QStringList{"[table 4x8]"};
}

// Feeds the dialog a made-up section and builds the document from it directly, so the numbers of
// markers and statistics do not depend on the program's data views.
void TestReportDocument::tablesAreCut()
{
    QFETCH(int, markers);
    QFETCH(int, markersPerTable);
    QFETCH(bool, equalize);
    QFETCH(int, statistics);
    QFETCH(int, statisticsPerTable);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, tables);
    CreateReportDialog dialog(m_program->window.get());
    ReportConfig config;
    config.includeLogo = false;
    config.includeProjectTitle = false;
    config.includeProjectDescription = false;
    // A plots table would also appear as a "[table" piece and spoil the list compared with the
    // expected tables.
    config.includePlotsTables = false;
    config.maxMarkersPerTable = markersPerTable;
    config.equalizeMarkerTables = equalize;
    config.maxStatisticsPerTable = statisticsPerTable;
    dialog.setConfig(config);
    // Clearing first leaves "x" as the only section. buildDocument() is called instead of
    // generateReport(), which would collect the sections from the open data views.
    dialog.sections().clear();
    dialog.sections()[QStringLiteral("x")] = syntheticSection(2, markers, statistics);
    dialog.buildDocument();
    const QStringList pieces = documentPieces(*dialog.editor()->textEdit()->document());
    QCOMPARE(headings(pieces), expected);
    QStringList foundTables;
    for (const QString &piece : pieces)
        if (piece.startsWith(QLatin1String("[table")))
            foundTables << piece;
    QCOMPARE(foundTables, tables);
    // An empty paragraph stands between each heading and its table.
    for (int i = 0; i + 2 < pieces.size(); ++i)
        if (expected.contains(pieces.at(i))) {
            QCOMPARE(pieces.at(i + 1), QString());
            QVERIFY(pieces.at(i + 2).startsWith(QLatin1String("[table")));
        }
    // The sizes alone do not show that the cells are filled, so one statistic's name, marker and
    // number are looked up. "1.5" belongs to the second statistic, 1 * 1.5.
    if (statistics > 0) {
        const QStringList texts = tableTexts(*dialog.editor()->textEdit()->document());
        QVERIFY(texts.contains(QStringLiteral("Average")));
        QVERIFY(texts.contains(QStringLiteral("M1")));
        QVERIFY(texts.contains(QStringLiteral("1.5")));
    }
}

// Generates with the default configuration and checks the sections themselves, not the document:
// their order, and that each has a screenshot, an image file and plots.
void TestReportDocument::sectionsFollowTheWindowTitles()
{
    CreateReportDialog dialog(m_program->window.get());
    QVERIFY(generateReport(dialog));
    QStringList titles;
    for (const auto &[title, section] : dialog.sections())
        titles << title;
    QVERIFY2(titles.size() == 3, qPrintable(titles.join(QLatin1Char('|'))));
    // Only the first letter is compared, as a window title can carry a window number after its
    // base title. The comparison respects case, so "A" and "a" stay distinguishable.
    QVERIFY(titles.at(0).startsWith(QLatin1Char('A')));
    QVERIFY(titles.at(1).startsWith(QLatin1Char('a')));
    QVERIFY(titles.at(2).startsWith(QLatin1Char('b')));
    for (const auto &[title, section] : dialog.sections()) {
        QVERIFY(!section.screenshot.isNull());
        QVERIFY(QFileInfo::exists(section.imagePath));
        QCOMPARE(QFileInfo(section.imagePath).fileName(), section.imageFileName);
        QVERIFY(!section.plots.empty());
    }
    // The section keeps the title as the stored HTML, tags included.
    QCOMPARE(dialog.projectSection().title, QStringLiteral("<p>Project T</p>"));
}

// Puts markup characters into fields that hold plain text and expects to read them back unchanged
// from the table cells. Unescaped, "<b>" would be taken as a tag and vanish from the cell's text.
void TestReportDocument::plainTextsShowLiterally()
{
    CreateReportDialog dialog(m_program->window.get());
    ReportConfig config;
    config.includeLogo = false;
    dialog.setConfig(config);
    ReportSection section = syntheticSection(1, 1, 1);
    section.plots[0].yData = QStringLiteral("<b>&\"x\"");
    section.plots[0].statistics[0].value = QStringLiteral("<i>1</i>");
    dialog.sections().clear();
    dialog.sections()[QStringLiteral("x")] = section;
    dialog.buildDocument();
    const QStringList texts = tableTexts(*dialog.editor()->textEdit()->document());
    QVERIFY2(texts.contains(QStringLiteral("<b>&\"x\"")), qPrintable(texts.join('|')));
    QVERIFY(texts.contains(QStringLiteral("<i>1</i>")));
    // The image tag of a path with "(" is found.
    const QString path = QStringLiteral("/tmp/logo (1)+.png");
    const QString html = QStringLiteral("<p>%1</p>").arg(imageTag(path, 20, 10));
    // Brackets, plus and dot are special in a regular expression. Taken as such, "(1)+" would
    // stand for one or more "1" and miss the literal brackets in the path, so a match shows that
    // the path was escaped.
    QVERIFY(imageTagPattern(path).match(html).hasMatch());
    QVERIFY(!imageTagPattern(QStringLiteral("/tmp/logo 1+.png")).match(html).hasMatch());
}

// Edits a generated report, switches the page to landscape and compares the HTML before and after.
// The edit and the logo tag must survive, and only the screenshot tags may differ.
void TestReportDocument::refreshKeepsEditsAndResizesOnlyScreenshots()
{
    // A logo whose path holds "(": its tag keeps its size through the refresh.
    const QString logo = m_program->folder() + QStringLiteral("/logo (1).png");
    QImage picture(40, 20, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(logo));
    QVERIFY(m_program->root().setValue<QString>(Ids::ProjectLogo,
                                                QStringLiteral("<exe_dir>/logo (1).png")));

    CreateReportDialog dialog(m_program->window.get());
    QVERIFY(generateReport(dialog));
    // The dialog holds the resolved path, with "<exe_dir>" replaced by the folder. The image tags
    // below are looked up by that full path.
    QCOMPARE(dialog.logoPath(), logo);
    // A copy, not a reference: the refresh gives the section a new screenshot, and the old size is
    // needed for comparison.
    const ReportSection before = dialog.sections().begin()->second;
    // A new cursor stands at the very start of the document, so the edit lands in front of the
    // logo.
    QTextCursor cursor(dialog.editor()->textEdit()->document());
    cursor.insertText(QStringLiteral("MY EDIT "));
    // The document's own HTML round trip (which a refresh also makes) settles its table styles.
    dialog.editor()->setHtml(dialog.editor()->html());
    const QString edited = dialog.editor()->html();
    QVERIFY(edited.contains(imageTag(logo, 40, 20)));

    // Landscape: wider screenshots.
    dialog.printer().setPageOrientation(QPageLayout::Landscape);
    // Read before the page setup is taken over, because that step sets off the new generation that
    // the count reveals.
    const int count = dialog.generationCount();
    dialog.takePageSetupFromPrinter();
    // The generation may finish only once events are processed, so the check is repeated until the
    // count has risen by one or the time runs out.
    QTRY_COMPARE(dialog.generationCount(), count + 1);
    QCOMPARE(dialog.pageSetup().orientation, 1);
    const ReportSection after = dialog.sections().begin()->second;
    QVERIFY(after.screenshot.width() > before.screenshot.width());
    const QString refreshed = dialog.editor()->html();
    QVERIFY(refreshed.contains(QStringLiteral("MY EDIT")));
    QVERIFY(refreshed.contains(imageTag(logo, 40, 20)));
    QVERIFY(refreshed.contains(imageTag(after.imagePath, after.screenshot.width(),
                                        after.screenshot.height())));
    // The old tag can be told apart only by its size, which is why the wider screenshot was
    // checked first.
    QVERIFY(!refreshed.contains(imageTag(before.imagePath, before.screenshot.width(),
                                         before.screenshot.height())));
    // Only the image tags changed.
    QString normalisedBefore = edited;
    QString normalisedAfter = refreshed;
    // Screenshot tags become "IMG" in both texts, whatever their size. The logo belongs to no
    // section, so its tag stays as it is and a changed size would still show up as a difference.
    for (const auto &[title, section] : dialog.sections()) {
        normalisedBefore.replace(imageTagPattern(section.imagePath), QStringLiteral("IMG"));
        normalisedAfter.replace(imageTagPattern(section.imagePath), QStringLiteral("IMG"));
    }
    if (normalisedAfter != normalisedBefore) {
        int i = 0;
        while (i < normalisedAfter.size() && normalisedAfter.at(i) == normalisedBefore.at(i))
            ++i;
        QFAIL(qPrintable(normalisedBefore.mid(i - 80, 200) + QStringLiteral("\n----\n")
                         + normalisedAfter.mid(i - 80, 200)));
    }
}

// Sections are keyed by window title, so two views with the same title compete for one entry. The
// test works out which view comes last in the window and expects its data alone to be in the
// report.
void TestReportDocument::equalTitlesShareASection()
{
    // Two more data views with one base title and different plots. Their window titles are
    // equal while they hold no window number.
    DataView *one = m_program->addDataView(4, QStringLiteral("Same"), {1});
    // One plot against three: the number of rows in the shared section shows which view filled it
    // and whether rows of both were mixed.
    DataView *two = m_program->addDataView(5, QStringLiteral("Same"), {1, 2, 3});
    QVERIFY(one && two);
    for (DataView *view : {one, two})
        QVERIFY(m_program->element(view->id())->setValue<QString>(
                Ids::DataViewTitle, QStringLiteral("<p>Title of %1</p>").arg(view->id())));
    // Remembered so that the views can get their numbers back before they are closed.
    const int numberOne = one->windowNumber();
    const int numberTwo = two->windowNumber();
    one->unassignWindowNumber();
    two->unassignWindowNumber();
    QCOMPARE(one->windowTitle(), two->windowTitle());

    const QList<DataView *> views = m_program->window->dataViews();
    QVERIFY(views.contains(one) && views.contains(two));
    // The order is taken from the window's own list instead of assuming that the view added later
    // also comes later.
    DataView *last = views.indexOf(one) > views.indexOf(two) ? one : two;
    PlotReportRows lastRows;
    // Asks the plot directly for its rows, giving an expected count that does not pass through the
    // dialog.
    last->plot()->statisticsReportTable(lastRows);
    {
        CreateReportDialog dialog(m_program->window.get());
        ReportConfig config;
        // A logo would add another "[image]" and upset the count of four at the end, and the
        // preceding test leaves one set in the project.
        config.includeLogo = false;
        dialog.setConfig(config);
        QVERIFY(generateReport(dialog));
        QStringList titles;
        for (const auto &[title, section] : dialog.sections())
            titles << title;
        QCOMPARE(titles.count(QStringLiteral("Same")), 1);
        // The three shared views keep a section each, and the two new ones add a single one
        // between them.
        QCOMPARE(titles.size(), 4);
        // The section holds the data view that came last, and the document shows it once.
        const ReportSection &section = dialog.sections().at(QStringLiteral("Same"));
        // The file name carries the data view's id, so it tells which of the two the screenshot
        // belongs to.
        QCOMPARE(section.imageFileName, QStringLiteral("image_%1.png").arg(last->id()));
        QCOMPARE(section.title, QStringLiteral("<p>Title of %1</p>").arg(last->id()));
        QCOMPARE(section.plots.size(), lastRows.size());
        const QStringList pieces = documentPieces(*dialog.editor()->textEdit()->document());
        QCOMPARE(pieces.count(QStringLiteral("Title of %1").arg(last->id())), 1);
        QVERIFY(!pieces.contains(QStringLiteral("Title of %1").arg((last == one ? two : one)->id())));
        QCOMPARE(pieces.count(QStringLiteral("[image]")), 4);
    }

    one->assignWindowNumber(numberOne);
    two->assignWindowNumber(numberTwo);
    // The dialog has already gone out of scope here. Closing may complete only through the event
    // loop, hence the repeated check that the window is back to its three views.
    one->close();
    two->close();
    QTRY_COMPARE(m_program->window->dataViews().size(), 3);
}

// Supplies main(), which creates the application object before the test object and then runs its
// slots.
QTEST_MAIN(TestReportDocument)
#include "tst_reportdocument.moc"
