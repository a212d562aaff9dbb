// The report's generation over the program with three data views: its steps behind a progress
// dialog with "Abort", an abort that leaves the report as it was, the folder of the pictures the
// document shows (a temporary one of the dialog's, never beside the program), and plot pictures
// that leave out what follows the mouse.

#include "reportprogram.h"

#include "plot/markers/marker.h"
#include "plot/plot/fpsplot.h"
#include "plot/plot/markeronplottable.h"
#include "plot/plot/plottable.h"
#include "plot/plot/plottablegroup.h"
#include "plot/richtext/richtexteditorwidget.h"
#include "plot/richtext/texteditwidget.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTextDocument>
#include <QUrl>
#include <QtTest>

using namespace ReportTesting;

namespace {

// The files of a folder by name, with their contents.
std::map<QString, QByteArray> generationFolderFiles(const QString &folder)
{
    std::map<QString, QByteArray> files;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile file(dir.filePath(name));
        files[name] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<folder>");
    }
    return files;
}

// The picture the document shows under the address: from its resources, else as it loads it.
QImage documentPicture(QTextDocument &document, const QString &address)
{
    const QVariant picture = document.resource(QTextDocument::ImageResource, QUrl(address));
    if (picture.canConvert<QImage>() && !picture.value<QImage>().isNull())
        return picture.value<QImage>();
    return QImage::fromData(picture.toByteArray());
}

// The mouse markers of a plot that are shown.
int shownMouseMarkers(const Plot &plot)
{
    int shown = 0;
    for (const auto &[groupId, group] : plot.groups())
        for (const auto &[plottableId, plottable] : group->plottables())
            if (const auto *marker = dynamic_cast<const Marker *>(plottable->mouseMarker()))
                shown += marker->isValid() && marker->isVisible() ? 1 : 0;
    return shown;
}

} // namespace

class TestReportGeneration : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void runsInStepsBehindAProgressDialog();
    void anAbortLeavesTheReportAsItWas_data();
    void anAbortLeavesTheReportAsItWas();
    void picturesLiveInAFolderOfTheDialogsOwn();
    void picturesShowThePlotWithoutThePointer();

private:
    std::unique_ptr<ReportProgram> m_program;
    std::vector<DataView *> m_views;
};

void TestReportGeneration::initTestCase()
{
    m_program = std::make_unique<ReportProgram>();
    QVERIFY(m_program->started);
    QVERIFY(m_program->load({"alpha", "beta", "gamma"}));
    m_views.push_back(m_program->addDataView(1, QStringLiteral("b"), {1, 2}));
    m_views.push_back(m_program->addDataView(2, QStringLiteral("A"), {1}));
    m_views.push_back(m_program->addDataView(3, QStringLiteral("a"), {2, 3}));
    for (DataView *view : m_views)
        QVERIFY(view);
    QVERIFY(m_program->root().setValue<QString>(Ids::ProjectTitle,
                                                QStringLiteral("<p>Pump test</p>")));
}

// Each data view is a step of its own, and events that come meanwhile are handled between the
// steps; the progress dialog shows the steps and goes at the end.
void TestReportGeneration::runsInStepsBehindAProgressDialog()
{
    CreateReportDialog dialog(m_program->window.get());
    const int before = dialog.generationCount();
    dialog.generateContentsNow();
    bool eventBeforeTheDocument = false;
    QTimer::singleShot(0, this,
                       [&] { eventBeforeTheDocument = dialog.generationCount() == before; });
    QPointer<QProgressDialog> progress = dialog.findChild<QProgressDialog *>();
    QVERIFY(progress);
    QVERIFY(progress->isVisible());
    QCOMPARE(progress->windowModality(), Qt::WindowModal);
    QCOMPARE(progress->windowTitle(), dialog.windowTitle());
    QCOMPARE(progress->labelText(), QStringLiteral("Generating Document. Please wait..."));
    QPushButton *abort = progress->findChild<QPushButton *>();
    QVERIFY(abort && abort->text() == QStringLiteral("Abort"));
    auto *bar = progress->findChild<QProgressBar *>();
    QVERIFY(bar);
    // The logo and the project's texts, one step per data view, the document.
    QCOMPARE(bar->maximum(), int(m_views.size()) + 2);
    QList<int> steps;
    connect(bar, &QProgressBar::valueChanged, this, [&](int value) { steps << value; });

    QTRY_COMPARE_WITH_TIMEOUT(dialog.generationCount(), before + 1, 60000);
    QVERIFY(eventBeforeTheDocument);
    QCOMPARE(steps, (QList<int>{1, 2, 3, 4}));
    QTRY_VERIFY(progress.isNull());
    QCOMPARE(int(dialog.sections().size()), 3);
    QVERIFY(dialog.editor()->textEdit()->document()->toPlainText().contains("Pump test"));
}

void TestReportGeneration::anAbortLeavesTheReportAsItWas_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("generatedBefore");
    for (const char *how : {"Abort", "Escape", "closing the window"}) {
        QTest::addRow("%s, first generation", how) << how << false;
        QTest::addRow("%s, regeneration", how) << how << true;
    }
}

// Aborted after the first data view: the document, the material and the picture files are those
// of the last complete generation (none for the first), nothing of the aborted one is left, and
// the next generation completes.
void TestReportGeneration::anAbortLeavesTheReportAsItWas()
{
    QFETCH(QString, how);
    QFETCH(bool, generatedBefore);
    CreateReportDialog dialog(m_program->window.get());
    if (generatedBefore)
        QVERIFY(generateReport(dialog));
    const QString html = dialog.editor()->html();
    const std::map<QString, ReportSection> sections = dialog.sections();
    const QString folder = sections.empty()
            ? QString()
            : QFileInfo(sections.begin()->second.imagePath).absolutePath();
    const std::map<QString, QByteArray> files = generationFolderFiles(folder);
    const int count = dialog.generationCount();

    dialog.generateContentsNow();
    QPointer<QProgressDialog> progress = dialog.findChild<QProgressDialog *>();
    QVERIFY(progress);
    auto *bar = progress->findChild<QProgressBar *>();
    QVERIFY(bar);
    connect(bar, &QProgressBar::valueChanged, this, [&](int value) {
        if (value != 2 || !progress)
            return;
        if (how == QLatin1String("Abort"))
            progress->findChild<QPushButton *>()->click();
        else if (how == QLatin1String("Escape"))
            QTest::keyClick(progress, Qt::Key_Escape);
        else
            progress->close();
    });
    QTRY_VERIFY_WITH_TIMEOUT(progress.isNull(), 60000);

    QCOMPARE(dialog.generationCount(), count);
    QCOMPARE(dialog.editor()->html(), html);
    QCOMPARE(dialog.sections().size(), sections.size());
    for (const auto &[title, section] : sections) {
        const ReportSection &now = dialog.sections().at(title);
        QCOMPARE(now.imagePath, section.imagePath);
        QCOMPARE(now.screenshot, section.screenshot);
        QCOMPARE(now.plots.size(), section.plots.size());
    }
    if (!folder.isEmpty())
        QVERIFY(generationFolderFiles(folder) == files);

    QVERIFY(generateReport(dialog));
    QCOMPARE(dialog.sections().size(), std::size_t(3));
    for (const auto &[title, section] : dialog.sections())
        QVERIFY(QFileInfo::exists(section.imagePath));
}

// The pictures the document shows live in a folder of the dialog's, not beside the program; the
// editor finds them there also when the document has let go of its own copies, and the folder
// goes when the dialog closes. What was saved from the report does not need it.
void TestReportGeneration::picturesLiveInAFolderOfTheDialogsOwn()
{
    const QDir program(m_program->folder());
    const QString html = QDir(m_program->folder()).filePath(QStringLiteral("out/report.html"));
    QVERIFY(QDir().mkpath(QFileInfo(html).absolutePath()));
    QString folder;
    {
        CreateReportDialog dialog(m_program->window.get());
        QVERIFY(generateReport(dialog));
        QCOMPARE(int(dialog.sections().size()), 3);
        folder = QFileInfo(dialog.sections().begin()->second.imagePath).absolutePath();
        QVERIFY2(!folder.startsWith(program.absolutePath()), qPrintable(folder));
        QVERIFY(!program.exists(QStringLiteral("img")));
        QStringList names;
        for (const auto &[title, section] : dialog.sections()) {
            QCOMPARE(QFileInfo(section.imagePath).absolutePath(), folder);
            QCOMPARE(QImage(section.imagePath), section.screenshot);
            names << section.imageFileName;
        }
        names.sort();
        QCOMPARE(
                QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name),
                names);

        // Emptied, the document lets go of its pictures; given its HTML back, it shows them
        // from the folder.
        const QString kept = dialog.editor()->html();
        dialog.editor()->setHtml(QString());
        dialog.editor()->setHtml(kept);
        QTextDocument &document = *dialog.editor()->textEdit()->document();
        for (const auto &[title, section] : dialog.sections())
            QCOMPARE(documentPicture(document, section.imagePath).size(),
                     section.screenshot.size());

        // A second generation uses the same folder and names.
        QVERIFY(generateReport(dialog));
        QCOMPARE(QFileInfo(dialog.sections().begin()->second.imagePath).absolutePath(), folder);
        QCOMPARE(
                QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name),
                names);

        dialog.fileNameChooser = [html](const QString &, const QString &, const QString &,
                                        const QString &, const QString &) { return html; };
        DialogAnswerer answerer([](QWidget &) {});
        dialog.onExportToHtmlClicked();
        QCOMPARE(answerer.seenTexts.size(), 1);
        dialog.reject();
        QVERIFY(!QFileInfo::exists(folder));
    }
    QVERIFY(!QFileInfo::exists(folder));
    QVERIFY(!program.exists(QStringLiteral("img")));
    // The saved page finds every picture beside it.
    QFile page(html);
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(page.readAll());
    QVERIFY(!text.contains(folder));
    QCOMPARE(QDir(QFileInfo(html).absolutePath() + QStringLiteral("/report_Images"))
                     .entryList(QDir::Files)
                     .size(),
             3);
}

// With the mouse over the plot, its mouse marker and the values beside it are on the plot but
// not in the report's picture of it, and are shown again afterwards.
void TestReportGeneration::picturesShowThePlotWithoutThePointer()
{
    DataView *view = m_views.at(2); // "a", two plots
    Plot *plot = view->plot();
    FPSPlot *surface = plot->surface();
    QVERIFY(plot && surface);
    const auto pictureOfView = [view](CreateReportDialog &dialog) {
        return dialog.sections().at(view->windowTitle()).screenshot;
    };

    surface->updateMousePos(MousePos());
    QTRY_COMPARE(shownMouseMarkers(*plot), 0);
    QImage withoutPointer;
    {
        CreateReportDialog dialog(m_program->window.get());
        QVERIFY(generateReport(dialog));
        withoutPointer = pictureOfView(dialog);
    }
    QVERIFY(!withoutPointer.isNull());

    // Shift, Ctrl and Alt: the mouse marker shows wherever the mouse is.
    MousePos pos;
    pos.x = surface->width() / 2;
    pos.y = surface->height() / 2;
    pos.valid = true;
    pos.modifiers = int(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    surface->updateMousePos(pos);
    QTRY_COMPARE(shownMouseMarkers(*plot), 1);
    {
        CreateReportDialog dialog(m_program->window.get());
        QVERIFY(generateReport(dialog));
        QCOMPARE(pictureOfView(dialog), withoutPointer);
    }
    QCOMPARE(shownMouseMarkers(*plot), 1);
    surface->updateMousePos(MousePos());
    QTRY_COMPARE(shownMouseMarkers(*plot), 0);
}

QTEST_MAIN(TestReportGeneration)
#include "tst_reportgeneration.moc"
