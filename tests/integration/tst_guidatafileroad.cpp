// A data file named on the command line of the GUI program, end to end: once in-process, with
// the start-up context and main window built as the program's main builds them, until a data
// view lists the dataset and its plot has drawn the three auto-plotted tags; once with the real
// program, ended by SIGTERM, which must leave the dataset and the data view in its settings.
// With CURVALO_SHOTS_DIR set, the plotted window is saved as a picture (run under a display
// server such as xvfb-run with QT_QPA_PLATFORM=xcb to see it as a user would).

#include "common/argv.h"
#include "common/programrun.h"
#include "integration/guisession.h"
#include "plot/app/widgets/guiappcontext.h"
#include "plot/data/system.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagstorage.h"
#include "plot/dataview/datasetsdisplay.h"
#include "plot/dataview/dataview.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/plot/fpsplot.h"
#include "plot/plot/plot.h"
#include "plot/tables/datasetstable.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <qcustomplot.h>

#include <memory>

using namespace Zv::Plot;

namespace {

constexpr int roadRunTimeoutMs = 60000;

// The largest number of graphs with data the plot held when it finished drawing a frame.
class FrameWatcher : public QObject
{
public:
    void watch(FPSPlot *surface)
    {
        if (!surface || surface == m_surface)
            return;
        m_surface = surface;
        connect(surface, &QCustomPlot::afterReplot, this, [this] {
            int withData = 0;
            for (int i = 0; i < m_surface->graphCount(); ++i) {
                if (m_surface->graph(i)->dataCount() > 0)
                    ++withData;
            }
            graphsDrawn = std::max(graphsDrawn, withData);
        });
    }
    int graphsDrawn = 0;

private:
    FPSPlot *m_surface = nullptr;
};

} // namespace

class TestGuiDataFileRoad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        qputenv("XDG_RUNTIME_DIR", m_dir.path().toLocal8Bit());
        GuiSession::removeSettingsBesideTheProgram();
        GuiSession::answerMessageBoxes();
        QVERIFY(TestCommon::writeDateTimeDataFile(m_dir.filePath("data.csv"), 2000));
    }

    void cleanupTestCase() { GuiSession::removeSettingsBesideTheProgram(); }

    void commandLineFileIsListedAndPlotted()
    {
        // As the program's main sets the GUI up.
        GuiSession::installGuiParts();
        TestCommon::Argv argv({QCoreApplication::applicationFilePath(),
                               QStringLiteral("--auto-plot-first-tags=3"), m_dir.filePath("data.csv")});
        GUIAppContext context;
        context.init(argv.argc(), argv.argv());
        QVERIFY(context.isInitialized());
        {
            auto window = std::make_unique<MainWindow>(context);
            window->setPromptHandler([](const MessagePrompt &prompt) {
                qWarning("unexpected box: %s", qPrintable(prompt.title + ": " + prompt.text));
                return int(QMessageBox::Ok);
            });
            window->resize(1100, 750);
            FrameWatcher frames;
            const auto listedAndDrawn = [&] {
                const QList<DataView *> views = window->dataViews();
                if (views.size() != 1 || !views.front()->plot())
                    return false;
                DataView *view = views.front();
                frames.watch(view->plot()->surface());
                DataSetsTable *table = view->dataSetsDisplay() ? view->dataSetsDisplay()->table()
                                                               : nullptr;
                return table && table->model() && table->model()->rowCount() == 1
                        && frames.graphsDrawn == 3;
            };
            QVERIFY(QTest::qWaitFor(listedAndDrawn, roadRunTimeoutMs));
            const TagDataSets &datasets = context.system()->tagStorage()->dataSets();
            QCOMPARE(datasets.size(), 1);
            QCOMPARE(window->currentDataView(), window->dataViews().front());
            QCOMPARE(window->dataViews().front()->dataSetsDisplay()->table()->currentDataSet(),
                     datasets.dataSet(0));
            const QString shots = qEnvironmentVariable("CURVALO_SHOTS_DIR");
            if (!shots.isEmpty())
                window->grab().save(shots + QStringLiteral("/plotted-window.png"));
        }
        context.deinit(0);
    }

    void realProgramKeepsDatasetAndViewWhenTerminated()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString source = QStringLiteral(CURVALO_BIN_DIR "/Curvalo");
        const QString program = folder.filePath("Curvalo");
        QVERIFY(QFile::copy(source, program));
        QFile::setPermissions(program, QFile::permissions(source));
        QDir(folder.path()).mkpath("home/.config");
        QDir(folder.path()).mkdir("runtime");
        QFile::setPermissions(folder.filePath("runtime"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile(folder.filePath("Curvalo.nosplash")).open(QIODevice::WriteOnly);

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Headless: on a display the program would wait for the user to read its start-up box
        // about the new settings file.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("HOME", folder.filePath("home"));
        env.insert("XDG_CONFIG_HOME", folder.filePath("home/.config"));
        env.insert("XDG_RUNTIME_DIR", folder.filePath("runtime"));
        QProcess process;
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(folder.path());
        process.start(program, {QStringLiteral("--auto-plot-first-tags=3"), m_dir.filePath("data.csv")});
        QVERIFY(process.waitForStarted(roadRunTimeoutMs));

        // Waits for the log to tell that the three tags were handed to the plot.
        QString log;
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < roadRunTimeoutMs && process.state() == QProcess::Running) {
            const QStringList logs = QDir(folder.filePath("logs"))
                                             .entryList({"log_*.log"}, QDir::Files, QDir::Name);
            log = logs.isEmpty() ? QString()
                                 : QString::fromUtf8(TestCommon::readFile(
                                           folder.filePath("logs/" + logs.last())));
            if (log.contains("Auto plot of dataset 0: 3 tags, 0 not found"))
                break;
            process.waitForFinished(50);
        }
        QVERIFY2(log.contains("Auto plot of dataset 0: 3 tags, 0 not found"), qPrintable(log));
        QCOMPARE(process.state(), QProcess::Running);
        process.terminate(); // SIGTERM, as a session end sends it
        QVERIFY(process.waitForFinished(roadRunTimeoutMs));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);

        const QByteArray settings = TestCommon::readFile(folder.filePath("Curvalo.cfg"));
        QVERIFY2(settings.contains("<dataset_0000000000"), settings.constData());
        QVERIFY(settings.contains("data.csv"));
        QVERIFY(settings.contains("<dataview_0000000000"));
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestGuiDataFileRoad)
#include "tst_guidatafileroad.moc"
