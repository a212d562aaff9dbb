// A project report end to end, as a user makes one: a fixture project (a data file auto-plotted
// in a data view, a project title) is saved by one run of the GUI program once its plots are
// there; the next run declines it as the last session's project, opens it with Open Project
// and gets the data view and its plots back from the project alone; "&Create Project
// Report..." is triggered from the main window, the report is generated on screen and saved
// with "Save as PDF"; pdfinfo reads the PDF's pages. Run under a display server (xvfb-run,
// QT_QPA_PLATFORM=xcb) by its CTest entry; with CURVALO_SHOTS_DIR set, the report dialog is
// saved as a picture.

#include "common/argv.h"
#include "common/programrun.h"
#include "common/temporaryprogramfolder.h"
#include "integration/guisession.h"
#include "base/app/widgets/action.h"
#include "plot/app/widgets/guiappcontext.h"
#include "plot/data/system.h"
#include "plot/dataview/dataview.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/plot/plot.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/report/actionswidget.h"
#include "plot/report/createreportdialog.h"
#include "plot/richtext/richtexteditorwidget.h"
#include "plot/richtext/texteditwidget.h"
#include "plot/types/nodeids.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include <memory>

using namespace Zv::Plot;
namespace Ids = Types::NodeIds;

namespace {

constexpr int reportRunTimeoutMs = 60000;

class ViewerStandIn : public QObject
{
    Q_OBJECT

public slots:
    void open(const QUrl &url) { opened << url; }

public:
    QList<QUrl> opened;
};

int pdfPages(const QString &path)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    if (!info.waitForFinished(30000) || info.exitCode() != 0)
        return -1;
    for (const QString &line : QString::fromLocal8Bit(info.readAllStandardOutput()).split('\n'))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

} // namespace

class TestGuiReport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        GuiSession::installGuiParts();
        GuiSession::answerMessageBoxes();
        QVERIFY(TestCommon::writeDateTimeDataFile(m_folder.dir.filePath("data.csv"), 3000));
    }

    void reportOfAProjectIsSavedAsPdf()
    {
        const QString project = m_folder.dir.filePath(QStringLiteral("fixture.zvp"));
        const QString pdf = m_folder.dir.filePath(QStringLiteral("fixture report.pdf"));

        // The fixture project: the data file auto-plotted, a project title, saved.
        {
            TestCommon::Argv argv({m_folder.dir.filePath(QStringLiteral("Curvalo")),
                                   QStringLiteral("--auto-plot-first-tags=2"),
                                   m_folder.dir.filePath("data.csv")});
            GUIAppContext context;
            context.setProgramFolders(m_folder.programFolders());
            context.init(argv.argc(), argv.argv());
            QVERIFY(context.isInitialized());
            {
                auto window = std::make_unique<MainWindow>(context);
                window->setPromptHandler([](const MessagePrompt &) { return int(QMessageBox::Ok); });
                window->show();
                QVERIFY(QTest::qWaitFor([&] { return window->dataViews().size() == 1; },
                                        reportRunTimeoutMs));
                QVERIFY(QTest::qWaitFor(
                        [&] { return !window->system().isBusyProcessing(); }, reportRunTimeoutMs));
                // Saved once both plots are there.
                QVERIFY(QTest::qWaitFor(
                        [&] {
                            PlotReportRows rows;
                            if (Plot *plot = window->dataViews().front()->plot())
                                plot->statisticsReportTable(rows);
                            return rows.size() == 2;
                        },
                        reportRunTimeoutMs));
                QVERIFY(window->projectModel().rootNode()->setValue<QString>(
                        Ids::ProjectTitle, QStringLiteral("<h1>Fixture project</h1>")));
                window->setProjectFileChooser(
                        [&](const QString &, bool, const QString &) { return project; });
                qInfo("fixture ready");
                QVERIFY(window->saveProject(true));
                qInfo("fixture saved");
            }
            context.deinit(0);
        }
        QVERIFY(QFileInfo::exists(project));

        // The next run opens it and makes the report.
        TestCommon::Argv argv({m_folder.dir.filePath(QStringLiteral("Curvalo")),
                               QStringLiteral("--auto-plot-first-tags=2")});
        GUIAppContext context;
        context.setProgramFolders(m_folder.programFolders());
        context.init(argv.argc(), argv.argv());
        QVERIFY(context.isInitialized());
        {
            auto window = std::make_unique<MainWindow>(context);
            QStringList prompts;
            window->setPromptHandler([&prompts](const MessagePrompt &prompt) {
                prompts << prompt.title + QStringLiteral(": ") + prompt.text;
                // The last session is declined: the project comes back through Open Project.
                if (prompt.text.startsWith(QStringLiteral("Continue with project of the last")))
                    return int(QMessageBox::No);
                return int(prompt.buttons.testFlag(QMessageBox::Yes) ? QMessageBox::Yes
                                                                      : QMessageBox::Ok);
            });
            window->resize(1400, 900);
            window->show();
            QVERIFY(QTest::qWaitFor(
                    [&] { return window->isStartupComplete() && !window->runningApplier(); },
                    reportRunTimeoutMs));
            QCOMPARE(prompts.size(), 1);
            qInfo("opening");
            QVERIFY(window->openProject(project, false));
            qInfo("opened");
            QVERIFY(QTest::qWaitFor(
                    [&] {
                        return !window->runningApplier() && !window->system().isBusyProcessing();
                    },
                    reportRunTimeoutMs));
            // The project brings its data view back with its two plots: no file is loaded.
            const bool restored = QTest::qWaitFor(
                    [&] {
                        return window->dataViews().size() == 1
                                && !window->system().isBusyProcessing();
                    },
                    reportRunTimeoutMs);
            QVERIFY2(restored, qPrintable(QStringLiteral("%1 data views; prompts: %2")
                                                  .arg(window->dataViews().size())
                                                  .arg(prompts.join(QLatin1String(" | ")))));
            PlotReportRows rows;
            QVERIFY(QTest::qWaitFor(
                    [&] {
                        if (Plot *plot = window->dataViews().front()->plot())
                            plot->statisticsReportTable(rows);
                        return rows.size() == 2;
                    },
                    reportRunTimeoutMs));

            ViewerStandIn viewer;
            QDesktopServices::setUrlHandler(QStringLiteral("file"), &viewer, "open");
            int documentPages = -1;
            bool saved = false;
            QTimer driver;
            connect(&driver, &QTimer::timeout, this, [&] {
                auto *dialog = qobject_cast<CreateReportDialog *>(QApplication::activeModalWidget());
                if (!dialog || dialog->generationCount() < 1 || saved)
                    return;
                saved = true;
                const QString shots = qEnvironmentVariable("CURVALO_SHOTS_DIR");
                if (!shots.isEmpty())
                    dialog->grab().save(shots + QStringLiteral("/report-dialog-xvfb.png"));
                dialog->fileNameChooser = [&](const QString &, const QString &, const QString &,
                                              const QString &,
                                              const QString &) { return pdf; };
                documentPages = dialog->editor()->textEdit()->document()->pageCount();
                dialog->actionsWidget()->pdfButton->click();
                dialog->reject();
            });
            driver.start(50);
            Zv::Base::App::Action *report = window->findAction(5172);
            QVERIFY(report);
            QVERIFY(report->isEnabled());
            QCOMPARE(report->QAction::text(), QStringLiteral("&Create Project Report..."));
            QTimer::singleShot(reportRunTimeoutMs, window.get(), [] {
                if (QWidget *modal = QApplication::activeModalWidget())
                    modal->close();
            });
            qInfo("report");
            report->trigger();
            driver.stop();
            QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
            QVERIFY(saved);
            QCOMPARE(viewer.opened, QList<QUrl>{QUrl::fromLocalFile(pdf)});
            QVERIFY(documentPages >= 1);
            QCOMPARE(pdfPages(pdf), documentPages);
        }
        context.deinit(0);
    }

private:
    TestCommon::TemporaryProgramFolder m_folder;
};

QTEST_MAIN(TestGuiReport)
#include "tst_guireport.moc"
