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
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace Zv::Plot;
using ProjectTesting::applierPlots;
using ProjectTesting::ProjectProgram;
using ProjectTesting::writeRows;

namespace {

// Does nothing unless the environment names a folder: an unset variable reads as an empty string,
// just like an empty one. The result of save() is dropped, so a picture that can't be written does
// not fail the test.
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
        // The folder is checked first because a failed QVERIFY returns from initTestCase, and Qt
        // Test then skips the test functions.
        ProjectTesting::prepareApplierProcess(m_dir);
    }

    void dialogIsMinimalWithoutDatasetsOrViews();
    void progressMovesWithTheWork();
    void summaryTexts();

private:
    // A member rather than a local, so the folder handed to the process setup stays on disk
    // through all test functions and goes with the test object.
    QTemporaryDir m_dir;
};

// Runs two rounds in one program, first with a project without datasets, then with one that has a
// dataset and a view. In the first round both the apply and its dialog are optional; in the second
// both are required.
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
    // No event loop runs here after applyProject returns, so the applier and its dialog must exist
    // by then. Only visibility is polled, since showing may need events.
    QVERIFY(applier && applier->progressDialog());
    QVERIFY(!applier->progressDialog()->isMinimalMode());
    QTRY_VERIFY(applier->progressDialog()->isVisible());
    saveApplierShot(*applier->progressDialog(), QStringLiteral("apply-dialog-normal"));
    QVERIFY(program.applied());
    QTRY_COMPARE(program.window->dataViews().size(), 1);
}

// A load that takes a while, then data views, each of which takes long to open, then the many
// small nodes of their plots: the progress moves while the file is read, never goes back, ends
// at its total, and counts the work rather than the nodes, so that once the views are open it
// has covered most of the way while most of the nodes are still to come.
void TestProjectApplyProgress::progressMovesWithTheWork()
{
    constexpr int views = 8;
    QTemporaryDir dir;
    const QString data = dir.filePath("data.csv");
    // The file has to be large enough that progress reports arrive before processingFinished;
    // otherwise the count of reports during the load stays at zero and the test fails.
    QVERIFY(writeRows(data, 400000));
    ProjectProgram program;
    QVERIFY(program.start());
    QVERIFY(program.loadWithView(data));
    DataView *first = program.window->dataViews().front();
    TagDataSet *set = program.datasets().dataSet(Types::DataSetIdxType(0));
    program.window->plotOnSuitable({UniqueSourceID(set, 1)});
    QTRY_COMPARE(int(applierPlots(*first).size()), 1);
    // Each trigger must add exactly one view, and the loop waits for it before the next, so the
    // count taken in "before" is up to date. From one view it takes seven rounds to reach eight.
    while (program.window->dataViews().size() < views) {
        const int before = program.window->dataViews().size();
        program.window->findAction(5200)->trigger();
        QTRY_COMPARE(program.window->dataViews().size(), before + 1);
    }
    QVERIFY(program.saveAndReload(dir.filePath("p.zvp")));

    program.prompts.clear();
    // Created after the reload and before the apply, so an empty spy means that this apply's load
    // has not finished yet.
    QSignalSpy loaded(&program.system(), &System::processingFinished);
    QVERIFY(program.window->applyProject(MainWindow::ApplyOpenedProject));
    auto *applier = qobject_cast<ProjectApplier *>(program.window->runningApplier());
    QVERIFY(applier);
    int shown = 0;
    // Negative until the first report, which sets the total that later reports must repeat.
    int total = -1;
    int reportsDuringTheLoad = 0;
    QStringList backwards;
    int opened = 0;
    double shownWhenOpen = -1.0;
    double nodesWhenOpen = -1.0;
    connect(applier, &ProjectNodeApplier::applyProgress, this, [&](int value, int count) {
        // Equal values are allowed; a falling value or a changed total is not. For example, 25/100
        // after 30/100 is recorded. Failures are collected here and checked at the end, because a
        // QVERIFY inside the lambda would return from the lambda only.
        if (value < shown || (total >= 0 && count != total))
            backwards << QStringLiteral("%1/%2 after %3/%4").arg(value).arg(count).arg(shown).arg(total);
        shown = value;
        total = count;
        if (loaded.isEmpty() && value > 0)
            ++reportsDuringTheLoad;
    });
    connect(program.window.get(), &MainWindow::dataViewOpened, this, [&] { ++opened; });
    connect(applier, &ProjectNodeApplier::currentNodeChanged, this, [&](ProjectNode &node) {
        // Takes a single sample, at the first node other than a data view announced once all eight
        // views are open. The negative start value marks it as not yet taken, and the check on
        // total avoids dividing before a report has come.
        if (opened == views && shownWhenOpen < 0 && !dynamic_cast<ProjectNodeDataView *>(&node)
            && total > 0) {
            shownWhenOpen = double(shown) / double(total);
            nodesWhenOpen = double(applier->appliedCount()) / double(applier->totalCount());
        }
    });
    QSignalSpy ended(applier, &ProjectNodeApplier::applyFinished);
    // The wait runs the event loop in which the lambdas above collect their values, so the checks
    // on them must come after it.
    QVERIFY(ended.wait(60000));
    QCOMPARE(program.window->dataViews().size(), views);
    QVERIFY2(backwards.isEmpty(), qPrintable(backwards.join(QStringLiteral("; "))));
    QVERIFY(total > 0);
    QCOMPARE(shown, total);
    QVERIFY2(reportsDuringTheLoad > 0, "no progress while the file was read");
    QVERIFY(shownWhenOpen >= 0.0);
    // Progress that merely counted nodes would give two similar shares and miss one of the bounds.
    // A sample of 0.7 shown with 0.2 of the nodes applied passes.
    QVERIFY2(shownWhenOpen > 0.5 && nodesWhenOpen < 0.5,
             qPrintable(QStringLiteral("progress %1 with %2 of the nodes applied")
                                .arg(shownWhenOpen)
                                .arg(nodesWhenOpen)));
}

void TestProjectApplyProgress::summaryTexts()
{
    ProjectApplier::ApplyErrors errors(2);
    // Only the first error gets a reason, so the texts are checked for an error with one and an
    // error without.
    errors[0].kind = ProjectNodeApplyError::ApplyFailed;
    errors[0].reasons << QStringLiteral("The axis could not be added.");
    errors[1].kind = ProjectNodeApplyError::InitializationFailed;
    QString text;
    QString informative;
    QString details;
    ProjectApplier::summaryTexts(errors, text, informative, details);
    // The 80 trailing spaces are part of the expected text, so changing the padding in
    // summaryTexts breaks this comparison.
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
        // Pictured and closed once it shows.
        QTimer answer;
        // showPrompt blocks until the box closes, so the timer is started beforehand and fires
        // from the box's own event loop. It repeats every 20 ms because the box may not be visible
        // at the first tick, and stops before accept() lets showPrompt return.
        QObject::connect(&answer, &QTimer::timeout, [&answer] {
            QWidget *shown = QApplication::activeModalWidget();
            if (!shown || !shown->isVisible())
                return;
            answer.stop();
            saveApplierShot(*shown, QStringLiteral("apply-summary"));
            qobject_cast<QDialog *>(shown)->accept();
        });
        answer.start(20);
        MainWindow::showPrompt(&parent, box);
    }
}

// The class with Q_OBJECT is declared in this source file, so the moc output has to be included
// below it.
QTEST_MAIN(TestProjectApplyProgress)
#include "tst_projectapplyprogress.moc"
