// The report's outputs over the program with three data views: PDF files whose page count
// pdfinfo confirms (page 1 drawn by pdftoppm), HTML files with a relative images folder, writes
// that fail without touching the old file, the images command and the hand-off to the viewer.

#include "reportprogram.h"

#include "plot/report/actionswidget.h"
#include "plot/report/createreportdialog.h"
#include "plot/richtext/richtexteditorwidget.h"
#include "plot/richtext/texteditwidget.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <QXmlStreamReader>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using namespace ReportTesting;

namespace {

// Receives the URLs the program hands to the desktop's viewer.
class ViewerStandIn : public QObject
{
    Q_OBJECT

public slots:
    // QDesktopServices finds this slot by its name through the meta-object, so the name has to
    // match the "open" given to setUrlHandler.
    void open(const QUrl &url) { opened << url; }

public:
    // Grows over the whole run, so a test clears it before it checks what its own export handed
    // over.
    QList<QUrl> opened;
};

// An unreadable file and an empty one both give an empty array, so comparing with "OLD" fails for
// either.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file closes when the function returns, so the text is out of QFile's buffer before the next
// step of a test looks at it.
bool writeText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

// What pdfinfo says about a PDF file: its number of pages, or -1.
int pdfPageCount(const QString &path)
{
    // A program that does not start, runs longer than 30 seconds or exits with an error ends as
    // -1. No real page count equals that, so the comparison in the test fails.
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    if (!info.waitForFinished(30000) || info.exitCode() != 0)
        return -1;
    const QString output = QString::fromLocal8Bit(info.readAllStandardOutput());
    for (const QString &line : output.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

// The value of pdfinfo's line "name: value"; empty when there is none.
QString pdfInfoField(const QString &path, const QString &name)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    if (!info.waitForFinished(30000) || info.exitCode() != 0)
        return QString();
    // Read as UTF-8, unlike the page count above, because titles can hold letters beyond ASCII.
    const QString output = QString::fromUtf8(info.readAllStandardOutput());
    for (const QString &line : output.split(QLatin1Char('\n')))
        if (line.startsWith(name + QLatin1Char(':')))
            return line.mid(name.size() + 1).trimmed();
    return QString();
}

// The text of a PDF file, of its pages first to last when given.
QString pdfText(const QString &path, int first = 0, int last = 0)
{
    // With first at 0 no range is passed and pdftotext takes the whole file; with 2 and 2 it takes
    // page 2 alone. The closing "-" sends the text to standard output instead of a file.
    QStringList arguments;
    if (first > 0)
        arguments << QStringLiteral("-f") << QString::number(first) << QStringLiteral("-l")
                  << QString::number(last);
    QProcess text;
    text.start(QStringLiteral("pdftotext"), arguments << path << QStringLiteral("-"));
    if (!text.waitForFinished(30000) || text.exitCode() != 0)
        return QString();
    return QString::fromUtf8(text.readAllStandardOutput());
}

// The img sources and the text of an HTML file read as XML; false when it is not well formed.
bool parseHtml(const QString &path, QStringList &sources, QString &text)
{
    // The strict XML reader is the check itself: an unclosed tag or a bare "&" stops it with an
    // error. Entities come out decoded, so "&lt;b&gt;" is added to the text as "<b>".
    QXmlStreamReader reader(readAll(path));
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("img"))
            sources << reader.attributes().value(QStringLiteral("src")).toString();
        else if (reader.isCharacters())
            text += reader.text();
    }
    // A file that could not be read arrives here as empty data, which is also an error to the
    // reader, so it counts as not well formed.
    return !reader.hasError();
}

// Limits the size of files this process writes (soft limit, restored on destruction).
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // By default the signal for exceeding the limit ends the process. Ignored, it lets the
        // write fail with EFBIG instead, which is the error the program is to report.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        // Only the soft limit goes down. The hard limit stays as it was, which lets a process
        // without privileges raise the soft one again in the destructor.
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit holds for every file the process writes, so an object of this class should span
    // just the export under test.
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_old); }

private:
    rlimit m_old{};
};

} // namespace

// Qt Test runs the slots in the order declared: initTestCase once, then each test once per data
// row, with cleanup after each row. The program, the output folder and the viewer are shared by
// all of them, so tests write under file names of their own and put back project values they
// change.
class TestReportOutputs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void pdfHasTheDocumentsPages();
    void htmlFindsItsImagesBesideIt_data();
    void htmlFindsItsImagesBesideIt();
    void htmlOfAnUnreadableLogoHasNoLogo();
    void pdfIsTitledAfterTheProject_data();
    void pdfIsTitledAfterTheProject();
    void pdfTakesTheTextEditedInTheHtmlView();
    void printingToAPdfFileWritesThePagesChosen_data();
    void printingToAPdfFileWritesThePagesChosen();
    void htmlShowsTagNamesLiterally();
    void failedWritesKeepTheOldFile_data();
    void failedWritesKeepTheOldFile();
    void aTargetThatCannotBeOpenedIsReportedFirst();
    void failedImagesAreReported();
    void aRefusedViewerHandOffIsReported();

private:
    std::unique_ptr<CreateReportDialog> makeDialog(const QString &target);

    std::unique_ptr<ReportProgram> m_program;
    // One folder for the whole run: files of earlier tests and rows are still there in later ones.
    QTemporaryDir m_out;
    ViewerStandIn m_viewer;
    QString m_logo;
};

// The views hold two, one and two plots, five together; htmlFindsItsImagesBesideIt counts on three
// views and five plots, so a change here changes its numbers.
void TestReportOutputs::initTestCase()
{
    m_program = std::make_unique<ReportProgram>();
    QVERIFY(m_program->started);
    QVERIFY(m_program->load({"alpha", "beta", "gamma"}));
    QVERIFY(m_program->addDataView(1, QStringLiteral("b"), {1, 2}));
    QVERIFY(m_program->addDataView(2, QStringLiteral("A"), {1}));
    QVERIFY(m_program->addDataView(3, QStringLiteral("a"), {2, 3}));
    ProjectNode &root = m_program->root();
    QVERIFY(root.setValue<QString>(Ids::ProjectTitle, QStringLiteral("<h1>Pump test</h1>")));
    // The blank in the file name is wanted: it has to be escaped in the page's addresses and still
    // lead to the file.
    m_logo = m_program->folder() + QStringLiteral("/company logo.png");
    QImage logo(60, 30, QImage::Format_ARGB32);
    logo.fill(Qt::darkBlue);
    QVERIFY(logo.save(m_logo));
    // The setting names the logo through the <exe_dir> placeholder while the file lies in the
    // program's folder, so the logo turns up in the outputs only if the program resolves one to
    // the other.
    QVERIFY(root.setValue<QString>(Ids::ProjectLogo, QStringLiteral("<exe_dir>/company logo.png")));
    // From here on file URLs opened in this process go to m_viewer, and no real viewer starts
    // during the tests.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_viewer, "open");
}

void TestReportOutputs::cleanup()
{
    // aRefusedViewerHandOffIsReported registers a slot that does not exist. Qt Test calls cleanup
    // also after a failed check has left the test early, so the next test gets the working handler
    // back in any case.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_viewer, "open");
}

// Both choosers return the target, a file for the exports and a folder for the images command, so
// no file dialog waits for a user. The target is captured by value because the dialog outlives the
// call. The report is generated before the dialog is returned; a null pointer means that this
// failed, so callers check it first.
std::unique_ptr<CreateReportDialog> TestReportOutputs::makeDialog(const QString &target)
{
    auto dialog = std::make_unique<CreateReportDialog>(m_program->window.get());
    dialog->fileNameChooser = [target](const QString &, const QString &, const QString &,
                                       const QString &, const QString &) { return target; };
    dialog->directoryChooser = [target](const QString &, const QString &) { return target; };
    if (!generateReport(*dialog))
        return nullptr;
    return dialog;
}

// Saves through the command a user clicks, then holds three things against each other: the
// messages seen, the URL handed to the viewer and the page count from pdfinfo, a reader
// independent of Qt.
void TestReportOutputs::pdfHasTheDocumentsPages()
{
    const QString pdf = m_out.filePath(QStringLiteral("report.pdf"));
    // What a save that was killed left beside the report goes with the next save.
    const QString leftover = m_out.filePath(QStringLiteral(".report.pdf.a1b2c3.tmp"));
    QVERIFY(writeText(leftover, "half a report"));
    auto dialog = makeDialog(pdf);
    QVERIFY(dialog);
    // Has to exist before the export, since it collects the texts of dialogs that come up during
    // it. A successful PDF export is expected to show none.
    DialogAnswerer answerer([](QWidget &) {});
    m_viewer.opened.clear();
    dialog->onExportToPdfClicked();
    QVERIFY2(answerer.seenTexts.isEmpty(), qPrintable(answerer.seenTexts.join('|')));
    QCOMPARE(m_viewer.opened, QList<QUrl>{QUrl::fromLocalFile(pdf)});
    QVERIFY(!QFileInfo::exists(leftover));
    const int pages = dialog->editor()->textEdit()->document()->pageCount();
    // With a single page the comparison below would say little, and the printing test needs a page
    // 2 as well.
    QVERIFY(pages >= 2);
    QCOMPARE(pdfPageCount(pdf), pages);

    // Page 1 as a picture, to be looked at.
    const QString shots = qEnvironmentVariable("CURVALO_SHOTS_DIR", m_out.path());
    QProcess render;
    // With -singlefile, pdftoppm adds no page number to the name, so the output is exactly
    // "report-pdf-page1.png". At 60 dpi an A4 page is about 496 by 702 pixels.
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                  QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                  QStringLiteral("1"), QStringLiteral("-singlefile"), pdf,
                  shots + QStringLiteral("/report-pdf-page1")});
    QVERIFY(render.waitForFinished(30000));
    QCOMPARE(render.exitCode(), 0);
    const QImage page(shots + QStringLiteral("/report-pdf-page1.png"));
    QVERIFY(!page.isNull());
    QVERIFY(page.height() > page.width()); // A4 portrait
}

void TestReportOutputs::pdfIsTitledAfterTheProject_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("expected");
    // The title is rich text while the PDF's field is plain: the tags go and "&amp;" becomes "&".
    QTest::newRow("project title") << "<h1>Pump <i>test</i> &amp; run</h1>" << "Pump test & run";
    QTest::newRow("no title: the project file") << QString() << "pump project.zvp";
}

// Exports once per title and reads the document information back with pdfinfo. The project title
// is shared with the other tests, so it is kept first and put back after the export.
void TestReportOutputs::pdfIsTitledAfterTheProject()
{
    QFETCH(QString, title);
    QFETCH(QString, expected);
    ProjectNode &root = m_program->root();
    QString kept;
    QVERIFY(root.getValue<QString>(Ids::ProjectTitle, kept));
    QVERIFY(root.setValue<QString>(Ids::ProjectTitle, title));
    // Only the first row saves the project; later rows find the file name set. The row with a
    // title thus also runs with a named project, which shows that the title takes precedence over
    // the file name.
    if (m_program->window->projectFileName().isEmpty()) {
        const QString project = m_out.filePath(QStringLiteral("pump project.zvp"));
        m_program->window->setProjectFileChooser(
                [project](const QString &, bool, const QString &) { return project; });
        QVERIFY(m_program->window->saveProject(true));
    }
    const QString pdf = m_out.filePath(QStringLiteral("titled.pdf"));
    auto dialog = makeDialog(pdf);
    QVERIFY(dialog);
    DialogAnswerer answerer([](QWidget &) {});
    dialog->onExportToPdfClicked();
    // Put back before the comparisons, because a failing QCOMPARE returns from the function at
    // once and later tests look for "Pump test".
    QVERIFY(root.setValue<QString>(Ids::ProjectTitle, kept));
    QCOMPARE(pdfInfoField(pdf, QStringLiteral("Title")), expected);
    QCOMPARE(pdfInfoField(pdf, QStringLiteral("Creator")), QCoreApplication::applicationName());
}

// Text typed in the HTML view of the report is in the PDF, without switching back.
void TestReportOutputs::pdfTakesTheTextEditedInTheHtmlView()
{
    const QString pdf = m_out.filePath(QStringLiteral("edited.pdf"));
    auto dialog = makeDialog(pdf);
    QVERIFY(dialog);
    RichTextEditorWidget *editor = dialog->editor();
    editor->setDisplayAsHtml(true);
    // The search runs in the source view's document. The cursor it returns has the found words
    // selected, so insertText replaces them instead of adding to them.
    QTextCursor title = editor->htmlEdit()->document()->find(QStringLiteral("Pump test"));
    QVERIFY(!title.isNull());
    title.insertText(QStringLiteral("Edited in source"));
    DialogAnswerer answerer([](QWidget &) {});
    dialog->onExportToPdfClicked();
    // The export has to take over the source text without leaving the HTML view the user is in.
    QVERIFY(editor->displayAsHtml());
    const QString text = pdfText(pdf);
    QVERIFY2(text.contains(QStringLiteral("Edited in source")), qPrintable(text.left(300)));
    // The new text alone would not prove the replacement; the old title must be gone from the
    // pages too.
    QVERIFY(!text.contains(QStringLiteral("Pump test")));
}

// An empty page list has two meanings: for "every page" the test fills it in from the saved file,
// and for pages beyond the last it says that no file is to be written. The selection is checked
// separately and does not use the list.
void TestReportOutputs::printingToAPdfFileWritesThePagesChosen_data()
{
    QTest::addColumn<int>("range"); // QPrinter::PrintRange
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("lastFirst");
    QTest::addColumn<QList<int>>("pages"); // of the saved PDF, in order (all of them for all)
    QTest::newRow("every page") << int(QPrinter::AllPages) << 0 << 0 << false << QList<int>{};
    QTest::newRow("page 2") << int(QPrinter::PageRange) << 2 << 2 << false << QList<int>{2};
    QTest::newRow("pages 1 to 2, last first")
            << int(QPrinter::PageRange) << 1 << 2 << true << QList<int>{2, 1};
    // Relies on the report having fewer than seven pages.
    QTest::newRow("pages beyond the last")
            << int(QPrinter::PageRange) << 7 << 9 << false << QList<int>{};
    QTest::newRow("the selection") << int(QPrinter::Selection) << 0 << 0 << false << QList<int>{};
}

// "Print to File (PDF)" in the print dialog leaves the printer writing a PDF file: the file
// holds the pages chosen, as "Save as PDF" draws them.
void TestReportOutputs::printingToAPdfFileWritesThePagesChosen()
{
    QFETCH(int, range);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, lastFirst);
    QFETCH(QList<int>, pages);
    const QString saved = m_out.filePath(QStringLiteral("saved.pdf"));
    const QString printed = m_out.filePath(QStringLiteral("printed.pdf"));
    // The rows share this name. A file left by an earlier row would make the check that nothing
    // was written fail.
    QFile::remove(printed);
    auto dialog = makeDialog(saved);
    QVERIFY(dialog);
    // Written directly, without chooser or viewer, as the reference the printed file is compared
    // with.
    QVERIFY(dialog->writePdf(saved));
    QVERIFY(pdfPageCount(saved) >= 2);
    QTextCursor selection = dialog->editor()->textEdit()->document()->find(QStringLiteral("Pump"));
    QVERIFY(!selection.isNull());
    // The search selects "Pump"; keeping the anchor while moving to the end of the block extends
    // this to "Pump test".
    selection.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    // Set for every row, so the rows for pages also show that a selection in the editor does not
    // narrow what they print.
    dialog->editor()->textEdit()->setTextCursor(selection);

    // The dialog's own printer is set up as the print dialog would leave it, so printOnPrinter
    // runs without that dialog being shown.
    QPrinter &printer = dialog->printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printed);
    printer.setPrintRange(QPrinter::PrintRange(range));
    printer.setFromTo(from, to);
    printer.setPageOrder(lastFirst ? QPrinter::LastPageFirst : QPrinter::FirstPageFirst);
    DialogAnswerer answerer([](QWidget &) {});
    dialog->printOnPrinter(&printer);
    QVERIFY2(answerer.seenTexts.isEmpty(), qPrintable(answerer.seenTexts.join('|')));

    // The selection becomes a document of its own, with one page and nothing but the selected
    // words. pdftotext ends a page with a form feed, hence the trimming.
    if (range == int(QPrinter::Selection)) {
        QCOMPARE(pdfPageCount(printed), 1);
        QCOMPARE(pdfText(printed).trimmed(), QStringLiteral("Pump test"));
        QCOMPARE(pdfInfoField(printed, QStringLiteral("Creator")),
                 QCoreApplication::applicationName());
        return;
    }
    if (range == int(QPrinter::AllPages))
        for (int page = 1; page <= pdfPageCount(saved); ++page)
            pages << page;
    if (pages.isEmpty()) {
        QVERIFY(!QFileInfo::exists(printed));
        return;
    }
    // Joins the saved file's texts in the order chosen, so {2, 1} expects page 2 before page 1.
    // Because each page's text carries its own form feed, the joined text can equal that of the
    // whole printed file.
    QString expected;
    for (int page : pages)
        expected += pdfText(saved, page, page);
    QCOMPARE(pdfPageCount(printed), int(pages.size()));
    QCOMPARE(pdfText(printed), expected);
    QCOMPARE(pdfInfoField(printed, QStringLiteral("Title")),
             pdfInfoField(saved, QStringLiteral("Title")));
}

void TestReportOutputs::htmlFindsItsImagesBesideIt_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("screenshots");
    QTest::newRow("report.html") << "report.html" << "report_Images" << true;
    // The folder takes the name up to the first dot, not the last: "my.report.html" gives
    // "my_Images".
    QTest::newRow("my.report.html") << "my.report.html" << "my_Images" << true;
    // The logo is still written without screenshots, so the folder exists and holds that one file.
    QTest::newRow("screenshots off") << "logo.html" << "logo_Images" << false;
    // In an address an unescaped "#" would start a fragment and "%" an escape, so a path copied as
    // it stands would not lead to the folder.
    QTest::newRow("blanks, #, % and letters beyond ASCII")
            << QStringLiteral("Pump #1 100% Gr\u00f6\u00dfe.html")
            << QStringLiteral("Pump #1 100% Gr\u00f6\u00dfe_Images") << true;
}

// The page as a browser opens it: every src resolved against the page's own address names a
// file that was written, and the plot pictures of the tables are in the page itself.
void TestReportOutputs::htmlFindsItsImagesBesideIt()
{
    QFETCH(QString, fileName);
    QFETCH(QString, folder);
    QFETCH(bool, screenshots);
    const QString html = m_out.filePath(fileName);
    // Not made by makeDialog, which generates at once: the configuration has to be set before the
    // generation to take effect.
    auto dialog = std::make_unique<CreateReportDialog>(m_program->window.get());
    dialog->fileNameChooser = [html](const QString &, const QString &, const QString &,
                                     const QString &, const QString &) { return html; };
    ReportConfig config;
    config.includePlotScreenshots = screenshots;
    dialog->setConfig(config);
    QVERIFY(generateReport(*dialog));
    // The export needs relative addresses in the page; comparing with this HTML afterwards shows
    // that they were not written into the open document.
    const QString before = dialog->editor()->html();
    DialogAnswerer answerer([](QWidget &) {});
    dialog->onExportToHtmlClicked();
    QCOMPARE(answerer.seenTexts.size(), 1);
    QCOMPARE(answerer.seenTexts.front(),
             QStringLiteral("File saved as %1\nImages saved in %2")
                     .arg(html, m_out.filePath(folder)));
    // The document keeps its own image paths.
    QCOMPARE(dialog->editor()->html(), before);

    QStringList sources;
    QString text;
    QVERIFY(parseHtml(html, sources, text));
    QStringList expectedFiles{QStringLiteral("company logo.png")};
    if (screenshots)
        expectedFiles << "image_1.png" << "image_2.png" << "image_3.png";
    QStringList referenced;
    // Counts the pictures embedded in the page. They belong to the tables, so 15 are expected with
    // screenshots off as well.
    int pictures = 0;
    const QUrl page = QUrl::fromLocalFile(html);
    for (const QString &source : sources) {
        if (source.startsWith(QLatin1String("data:image/png;base64,"))) {
            // The prefix "data:image/png;base64," is 22 characters long; what follows must decode
            // to a readable picture.
            QVERIFY(!QImage::fromData(QByteArray::fromBase64(source.mid(22).toLatin1())).isNull());
            ++pictures;
            continue;
        }
        // Strict mode refuses characters that should have been escaped, where the tolerant default
        // would quietly repair them.
        const QUrl address(source, QUrl::StrictMode);
        QVERIFY2(address.isValid() && address.isRelative(), qPrintable(source));
        // Resolves as a browser does: "Pump%20%231..." is joined to the page's folder and decoded
        // to "Pump #1..." before the file is looked up.
        const QFileInfo file(page.resolved(address).toLocalFile());
        QVERIFY2(file.exists(), qPrintable(source + QStringLiteral(" -> ") + file.filePath()));
        QCOMPARE(file.absolutePath(), m_out.filePath(folder));
        referenced << file.fileName();
    }
    referenced.sort();
    expectedFiles.sort();
    QCOMPARE(referenced, expectedFiles);
    // Compared with the folder's content too, so a file written but not referred to by the page
    // fails the test.
    QStringList written = QDir(m_out.filePath(folder)).entryList(QDir::Files, QDir::Name);
    QCOMPARE(written, expectedFiles);
    // Five plots, each shown in the plots, marker and statistics tables.
    QCOMPARE(pictures, 3 * 5);
    QVERIFY(text.contains(QStringLiteral("Pump test")));
}

// A logo that cannot be read is neither referred to nor written.
void TestReportOutputs::htmlOfAnUnreadableLogoHasNoLogo()
{
    ProjectNode &root = m_program->root();
    QVERIFY(root.setValue<QString>(Ids::ProjectLogo, QStringLiteral("<exe_dir>/no logo.png")));
    const QString html = m_out.filePath(QStringLiteral("nologo.html"));
    auto dialog = makeDialog(html);
    QVERIFY(dialog);
    DialogAnswerer answerer([](QWidget &) {});
    dialog->onExportToHtmlClicked();
    // Put back before the checks, as a failed one returns early and the later image tests expect
    // the logo.
    QVERIFY(root.setValue<QString>(Ids::ProjectLogo, QStringLiteral("<exe_dir>/company logo.png")));
    QStringList sources;
    QString text;
    QVERIFY(parseHtml(html, sources, text));
    // Embedded table pictures are passed over. What is left must be exactly the three screenshots,
    // so an address for the logo, even a broken one, would show up as a fourth entry.
    QStringList files;
    for (const QString &source : sources)
        if (!source.startsWith(QLatin1String("data:")))
            files << QFileInfo(QUrl::fromLocalFile(html).resolved(QUrl(source)).toLocalFile())
                             .fileName();
    files.sort();
    const QStringList screenshots{"image_1.png", "image_2.png", "image_3.png"};
    QCOMPARE(files, screenshots);
    QCOMPARE(QDir(m_out.filePath(QStringLiteral("nologo_Images"))).entryList(QDir::Files),
             screenshots);
}

// Fills in a section by hand with a data name that looks like markup. Unescaped, its "<b>" would
// open an element that is not closed and parseHtml would fail; escaped, the reader decodes it to
// the same characters again.
void TestReportOutputs::htmlShowsTagNamesLiterally()
{
    const QString html = m_out.filePath(QStringLiteral("tags.html"));
    auto dialog = makeDialog(html);
    QVERIFY(dialog);
    ReportSection section;
    section.plots[0].yData = QStringLiteral("<b>&\"x\"");
    section.plots[0].xData = QStringLiteral("time");
    // The generated report is emptied and its sections dropped, so buildDocument works from the
    // section made here alone.
    dialog->editor()->setHtml(QString());
    dialog->sections().clear();
    dialog->sections()[QStringLiteral("x")] = section;
    dialog->buildDocument();
    QVERIFY(dialog->writeHtml(html, QStringLiteral("tags_Images")));
    QStringList sources;
    QString text;
    QVERIFY(parseHtml(html, sources, text));
    QVERIFY2(text.contains(QStringLiteral("<b>&\"x\"")), qPrintable(text));
}

void TestReportOutputs::failedWritesKeepTheOldFile_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::newRow("PDF") << "limited.pdf";
    QTest::newRow("HTML") << "limited.html";
    QTest::newRow("PDF printed to a file") << "limited.printed.pdf";
}

// Each row takes another way of writing, chosen by the ending of the file name, and all three must
// leave the old content in place and report the same error.
void TestReportOutputs::failedWritesKeepTheOldFile()
{
    QFETCH(QString, fileName);
    const QString target = m_out.filePath(fileName);
    QVERIFY(writeText(target, "OLD"));
    // Made before the limit applies, because generating the report writes picture files of its
    // own, which could fail under it.
    auto dialog = makeDialog(target);
    QVERIFY(dialog);
    DialogAnswerer answerer([](QWidget &) {});
    m_viewer.opened.clear();
    {
        // Files of this process may grow to 2 kB: the report does not fit.
        FileSizeLimit limit(2048);
        // Tested first, because ".printed.pdf" also ends in ".pdf" and would otherwise take the
        // export branch.
        if (fileName.endsWith(QLatin1String(".printed.pdf"))) {
            QPrinter &printer = dialog->printer();
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(target);
            dialog->printOnPrinter(&printer);
        } else if (fileName.endsWith(QLatin1String(".pdf"))) {
            dialog->onExportToPdfClicked();
        } else {
            dialog->onExportToHtmlClicked();
        }
    }
    // The old content can survive only if the target is not truncated before the new data is known
    // to be complete.
    QCOMPARE(readAll(target), QByteArray("OLD"));
    QCOMPARE(answerer.seenTexts.size(), 1);
    // Only the beginning and the end are compared. The end is the system's text for EFBIG, so the
    // real cause has to reach the user.
    QVERIFY2(answerer.seenTexts.front().startsWith(QStringLiteral("Could not open '%1' for writing.")
                                                           .arg(target))
                     && answerer.seenTexts.front().endsWith(QStringLiteral("\n\nFile too large")),
             qPrintable(answerer.seenTexts.front()));
    // A failed export must not hand the old file to the viewer as if it were the new report.
    QVERIFY(m_viewer.opened.isEmpty());
    // No temporary file is left beside it.
    const QStringList left = QDir(m_out.path()).entryList({QStringLiteral("limited.*")}, QDir::Files);
    QVERIFY(!left.isEmpty());
    QVERIFY(QDir(m_out.path()).entryList({fileName + QStringLiteral(".*")}, QDir::Files).isEmpty());
}

// Covers two targets that cannot be written: a folder, which stops any user, and a read-only file,
// which stops only users other than root.
void TestReportOutputs::aTargetThatCannotBeOpenedIsReportedFirst()
{
    // A folder in place of the file (root ignores read-only files, not this).
    const QString target = m_out.filePath(QStringLiteral("folder.pdf"));
    QVERIFY(QDir(m_out.path()).mkpath(QStringLiteral("folder.pdf")));
    auto dialog = makeDialog(target);
    QVERIFY(dialog);
    DialogAnswerer answerer([](QWidget &) {});
    m_viewer.opened.clear();
    dialog->onExportToPdfClicked();
    QCOMPARE(answerer.seenTitles, QStringList{QStringLiteral("Save as PDF")});
    QCOMPARE(answerer.seenTexts,
             QStringList{QStringLiteral("Could not open '%1' for writing.\nPlease check if the "
                                        "file is still open.\n\nIs a directory")
                                 .arg(target)});
    QVERIFY(QFileInfo(target).isDir());
    QVERIFY(m_viewer.opened.isEmpty());

    // A read-only file is refused before anything is written (when the user is not root).
    const QString readOnly = m_out.filePath(QStringLiteral("readonly.pdf"));
    QVERIFY(writeText(readOnly, "OLD"));
    // The export below runs for root too, but root may write to the file regardless of its
    // permissions, so the results are checked only for other users.
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner);
    auto second = makeDialog(readOnly);
    QVERIFY(second);
    DialogAnswerer secondAnswerer([](QWidget &) {});
    second->onExportToPdfClicked();
    if (geteuid() != 0) {
        QCOMPARE(readAll(readOnly), QByteArray("OLD"));
        QCOMPARE(secondAnswerer.seenTexts.size(), 1);
    }
}

// Here the target is a folder, returned by the directory chooser. The command is expected not to
// create a folder that does not exist, but to report the system's error with the path.
void TestReportOutputs::failedImagesAreReported()
{
    const QString missing = m_out.filePath(QStringLiteral("no/such/folder"));
    auto dialog = makeDialog(missing);
    QVERIFY(dialog);
    DialogAnswerer answerer([](QWidget &) {});
    dialog->onSaveImagesClicked();
    QCOMPARE(answerer.seenTitles, QStringList{QStringLiteral("Save Images")});
    QCOMPARE(answerer.seenTexts,
             QStringList{QStringLiteral("ERROR: Images NOT PROPERLY saved in %1\n\n"
                                        "No such file or directory")
                                 .arg(missing)});

    // A folder that exists gets every screenshot and the logo, without a message.
    const QString folder = m_out.filePath(QStringLiteral("images"));
    QVERIFY(QDir().mkpath(folder));
    // The chooser's answer is fixed when a dialog is made, so another folder needs another dialog.
    auto good = makeDialog(folder);
    QVERIFY(good);
    DialogAnswerer quiet([](QWidget &) {});
    good->onSaveImagesClicked();
    QVERIFY(quiet.seenTexts.isEmpty());
    QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name),
             (QStringList{"company logo.png", "image_1.png", "image_2.png", "image_3.png"}));
}

void TestReportOutputs::aRefusedViewerHandOffIsReported()
{
    const QString pdf = m_out.filePath(QStringLiteral("refused.pdf"));
    // A handler without that slot: the hand-off fails.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_viewer, "noSuchSlot");
    auto dialog = makeDialog(pdf);
    QVERIFY(dialog);
    DialogAnswerer answerer([](QWidget &) {});
    dialog->onExportToPdfClicked();
    // The file is saved all the same; only the step after it failed, and the message speaks of the
    // viewer rather than of writing.
    QVERIFY(QFileInfo(pdf).size() > 0);
    QCOMPARE(answerer.seenTitles, QStringList{QStringLiteral("Save as PDF")});
    // Compared letter by letter, so a change of the program's wording has to be made here as well.
    QCOMPARE(answerer.seenTexts,
             QStringList{QStringLiteral("Failed not open '%1' with external viewer.\nIs a PDF "
                                        "viewer installed?")
                                 .arg(pdf)});
}

// Supplies main() with the application object that the widgets need. The moc file included after
// it is required because classes with Q_OBJECT are defined in this source file.
QTEST_MAIN(TestReportOutputs)
#include "tst_reportoutputs.moc"
