// The project applier's progress, in-process over the real settings tree and System of a started
// GUI context: the progress dialog's two forms, progress that follows the work and the summary of
// errors.

#include "applierfixture.h"
#include "projectprogram.h"

#include "base/app/widgets/action.h"
#include "plot/data/system.h"
#include "plot/data/tagdataset.h"
#include "plot/dataview/dataview.h"
#include "plot/dialogs/applyprojectprogressdialog.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/mainwindow/projectapplier.h"
#include "plot/plot/sourceselection.h"
#include "plot/project/projectnodeapplyerror.h"
#include "plot/schema/projectnodedataview.h"
#include "plot/tables/tableplotparts.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cmath>

using namespace Zv::Plot;
using ProjectTesting::applierPlots;
using ProjectTesting::ProjectProgram;
using ProjectTesting::writeRows;

namespace {

void saveApplierShot(QWidget &widget, const QString &name)
{
    const QString folder = qEnvironmentVariable("CURVALO_SHOTS_DIR");
    if (!folder.isEmpty())
        widget.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

} // namespace

class TestProjectApplyProgress : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        ProjectTesting::prepareApplierProcess(m_dir);
    }

    void dialogIsMinimalWithoutDatasetsOrViews();
    void progressMovesWithTheWork();
    void summaryTexts();

private:
    QTemporaryDir m_dir;
};

void TestProjectApplyProgress::dialogIsMinimalWithoutDatasetsOrViews()
{
    QTemporaryDir dir;
    const QString data = dir.filePath("data.csv");
    QVERIFY(writeRows(data, 5));
    ProjectProgram program;
    QVERIFY(program.start());
    // Only settings-like nodes wait: the dialog waits minimal.
    QVERIFY(program.saveAndReload(dir.filePath("empty.zvp")));
    QSignalSpy started(program.window.get(), &MainWindow::projectFilenameChanged);
    if (program.window->applyProject(MainWindow::ApplyOpenedProject)) {
        auto *applier = qobject_cast<ProjectApplier *>(program.window->runningApplier());
        QVERIFY(applier);
        if (applier->progressDialog()) {
            QVERIFY(applier->progressDialog()->isMinimalMode());
            saveApplierShot(*applier->progressDialog(), QStringLiteral("apply-dialog-minimal"));
        }
        QVERIFY(program.applied());
    }
    // With a dataset it shows at once in its normal form.
    QVERIFY(program.loadWithView(data));
    QVERIFY(program.saveAndReload(dir.filePath("data.zvp")));
    QVERIFY(program.window->applyProject(MainWindow::ApplyOpenedProject));
    auto *applier = qobject_cast<ProjectApplier *>(program.window->runningApplier());
    QVERIFY(applier && applier->progressDialog());
    QVERIFY(!applier->progressDialog()->isMinimalMode());
    QTRY_VERIFY(applier->progressDialog()->isVisible());
    saveApplierShot(*applier->progressDialog(), QStringLiteral("apply-dialog-normal"));
    QVERIFY(program.applied());
    QTRY_COMPARE(program.window->dataViews().size(), 1);
}

// A load that takes a while, then data views, each of which takes long to open: the progress
// moves while the file is read, and has covered about the share of the time the views took
// once they are open (counted by nodes, they were a few per cent of it).
void TestProjectApplyProgress::progressMovesWithTheWork()
{
    constexpr int views = 8;
    QTemporaryDir dir;
    const QString data = dir.filePath("data.csv");
    QVERIFY(writeRows(data, 400000));
    ProjectProgram program;
    QVERIFY(program.start());
    QVERIFY(program.loadWithView(data));
    DataView *first = program.window->dataViews().front();
    TagDataSet *set = program.datasets().dataSet(Types::DataSetIdxType(0));
    program.window->plotOnSuitable({UniqueSourceID(set, 1)});
    QTRY_COMPARE(int(applierPlots(*first).size()), 1);
    while (program.window->dataViews().size() < views) {
        const int before = program.window->dataViews().size();
        program.window->findAction(5200)->trigger();
        QTRY_COMPARE(program.window->dataViews().size(), before + 1);
    }
    QVERIFY(program.saveAndReload(dir.filePath("p.zvp")));

    program.prompts.clear();
    QSignalSpy loaded(&program.system(), &System::processingFinished);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(program.window->applyProject(MainWindow::ApplyOpenedProject));
    auto *applier = qobject_cast<ProjectApplier *>(program.window->runningApplier());
    QVERIFY(applier);
    double shown = 0.0;
    int reportsDuringTheLoad = 0;
    int opened = 0;
    double shownWhenOpen = -1.0;
    qint64 openMs = -1;
    connect(applier, &ProjectNodeApplier::applyProgress, this, [&](int value, int total) {
        shown = total > 0 ? double(value) / double(total) : 0.0;
        if (loaded.isEmpty() && value > 0)
            ++reportsDuringTheLoad;
    });
    connect(program.window.get(), &MainWindow::dataViewOpened, this, [&] { ++opened; });
    connect(applier, &ProjectNodeApplier::currentNodeChanged, this, [&](ProjectNode &node) {
        if (opened == views && openMs < 0 && !dynamic_cast<ProjectNodeDataView *>(&node)) {
            shownWhenOpen = shown;
            openMs = clock.elapsed();
        }
    });
    QSignalSpy ended(applier, &ProjectNodeApplier::applyFinished);
    QVERIFY(ended.wait(60000));
    const qint64 applyMs = clock.elapsed();
    QCOMPARE(program.window->dataViews().size(), views);
    QVERIFY(openMs > 0);
    const double timeShare = double(openMs) / double(applyMs);
    qInfo("views open after %.0f %% of the time, progress %.0f %%", timeShare * 100.0,
          shownWhenOpen * 100.0);
    QVERIFY2(std::abs(shownWhenOpen - timeShare) <= 0.3,
             qPrintable(QStringLiteral("progress %1 after %2 of the time")
                                .arg(shownWhenOpen)
                                .arg(timeShare)));
    QVERIFY2(reportsDuringTheLoad > 0, "no progress while the file was read");
}

void TestProjectApplyProgress::summaryTexts()
{
    ProjectApplier::ApplyErrors errors(2);
    errors[0].kind = ProjectNodeApplyError::ApplyFailed;
    errors[0].reasons << QStringLiteral("The axis could not be added.");
    errors[1].kind = ProjectNodeApplyError::InitializationFailed;
    QString text;
    QString informative;
    QString details;
    ProjectApplier::summaryTexts(errors, text, informative, details);
    QCOMPARE(text, QStringLiteral("The project could not be fully restored.") + QString(80, ' '));
    QCOMPARE(informative, QStringLiteral("Number of errors: 2\nFirst error: %1")
                                  .arg(errors[0].toString()));
    QCOMPARE(details, QStringLiteral("Error 1: %1\nError 2: %2")
                              .arg(errors[0].toString(), errors[1].toString()));
    QVERIFY(errors[0].toString().contains("\nReason: The axis could not be added."));

    // The box a user sees.
    if (!qEnvironmentVariable("CURVALO_SHOTS_DIR").isEmpty()) {
        QWidget parent;
        parent.resize(900, 600);
        parent.show();
        MessagePrompt box{QMessageBox::Warning, "Curvalo", text, QMessageBox::Ok, {}, false};
        box.informativeText = informative;
        box.detailedText = details;
        box.minimumWidth = 640;
        QTimer::singleShot(300, [] {
            if (QWidget *shown = QApplication::activeModalWidget()) {
                saveApplierShot(*shown, QStringLiteral("apply-summary"));
                qobject_cast<QDialog *>(shown)->accept();
            }
        });
        MainWindow::showPrompt(&parent, box);
    }
}

QTEST_MAIN(TestProjectApplyProgress)
#include "tst_projectapplyprogress.moc"
