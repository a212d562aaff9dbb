// Abort while the project applier opens a project, in-process over the real settings tree and
// System of a started GUI context: during its dataset's load, and while its data views open,
// with what a save afterwards writes and asks.

#include "applierfixture.h"
#include "projectprogram.h"

#include "base/app/widgets/actionopenmdisubwindow.h"
#include "common/atfirstturn.h"
#include "plot/data/system.h"
#include "plot/data/tagdataset.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/mainwindow/projectapplier.h"
#include "plot/mainwindow/projectwidget.h"
#include "plot/mainwindow/statusbar.h"
#include "plot/plot/sourceselection.h"
#include "plot/project/projectmodel.h"
#include "plot/tables/tableplotparts.h"

#include <QLabel>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace Zv::Plot;
using ProjectTesting::applierPlots;
using ProjectTesting::ProjectProgram;
using ProjectTesting::readBytes;
using ProjectTesting::writeRows;

class TestAbortedProjectOpen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        ProjectTesting::prepareApplierProcess(m_dir);
    }

    void abortDuringALoadEndsWithoutSummary();
    void abortedOpenSavesWhatTheWindowShows_data();
    void abortedOpenSavesWhatTheWindowShows();

private:
    QTemporaryDir m_dir;
};

// Abort while the project's dataset loads: no summary box; the dataset keeps the rows read so
// far, the project's data view does not open, and the status bar says both.
void TestAbortedProjectOpen::abortDuringALoadEndsWithoutSummary()
{
    QTemporaryDir dir;
    const QString small = dir.filePath("small.csv");
    QVERIFY(writeRows(small, 5));
    ProjectProgram program;
    QVERIFY(program.start());
    QVERIFY(program.loadWithView(small));
    QVERIFY(program.saveAndReload(dir.filePath("p.zvp")));
    // The same project now names a file that takes a while to load.
    QVERIFY(writeRows(small, 2000000));
    program.prompts.clear();
    bool loading = false;
    const TestCommon::AtFirstTurn abort(
            [&] { return TestCommon::firstDataSetHoldsRows(program.datasets()); },
            [&] {
                loading = program.window->system().isLoading();
                auto *applier = qobject_cast<ProjectApplier *>(program.window->runningApplier());
                if (applier)
                    applier->abortApply();
            });
    QVERIFY(program.window->applyProject(MainWindow::ApplyOpenedProject));
    auto *applier = qobject_cast<ProjectApplier *>(program.window->runningApplier());
    QVERIFY(applier);
    QSignalSpy ended(applier, &ProjectNodeApplier::applyFinished);
    QTRY_VERIFY(abort.isDone());
    QVERIFY(loading);
    QVERIFY(ended.count() == 1 || ended.wait(10000));
    QCOMPARE(ended.at(0).at(0).toBool(), true);
    QVERIFY(program.prompts.empty());
    QTRY_VERIFY(!program.window->system().isBusyProcessing());
    QVERIFY(program.applied());
    const TagDataSet *cut = program.datasets().dataSet(Types::DataSetIdxType(0));
    QVERIFY(cut && cut->wasLoadAborted());
    QTRY_COMPARE(program.window->statusBar()->currentMessage(),
                 QStringLiteral("Project opened in part: 0 of its 1 data views and 1 of its 1 "
                                "datasets are open. Load aborted: 'small.csv' holds the first %L1 "
                                "rows of its file.")
                         .arg(cut->timestampCount()));
}

void TestAbortedProjectOpen::abortedOpenSavesWhatTheWindowShows_data()
{
    QTest::addColumn<QString>("save");
    QTest::newRow("Save over the file, Cancel") << "Cancel";
    QTest::newRow("Save over the file, Save") << "Save";
    QTest::newRow("Save As another file") << "Save As";
}

// Abort while the data views of a project open: the window says the project is open in part and
// it is not modified. A save over its file asks first (Cancel keeps the file byte for byte) and
// writes what the window shows, never the views that did not open; Save As writes the same to
// another file and leaves the project's file as it is.
void TestAbortedProjectOpen::abortedOpenSavesWhatTheWindowShows()
{
    QFETCH(QString, save);
    constexpr int views = 24;
    QTemporaryDir dir;
    const QString data = dir.filePath("data.csv");
    QVERIFY(writeRows(data, 50));
    ProjectProgram program;
    QVERIFY(program.start());
    QVERIFY(program.loadWithView(data));
    TagDataSet *set = program.datasets().dataSet(Types::DataSetIdxType(0));
    program.window->plotOnSuitable({UniqueSourceID(set, 0), UniqueSourceID(set, 1)});
    QTRY_COMPARE(int(applierPlots(*program.window->dataViews().front()).size()), 2);
    auto *newView = dynamic_cast<Zv::Base::App::ActionOpenMdiSubWindow *>(
            program.window->findAction(5200));
    QVERIFY(newView);
    for (int view = 1; view < views; ++view)
        QVERIFY(newView->openSubWindow(QVariant()));
    QTRY_COMPARE(program.window->dataViews().size(), views);
    const QString project = dir.filePath("p.zvp");
    program.files << project;
    QVERIFY(program.window->saveProject(true));
    QVERIFY(program.window->closeProject(false));
    const QByteArray stored = readBytes(project);
    QCOMPARE(stored.count("<dataview_"), views);
    QVERIFY(stored.count("<plot_") >= 2);

    program.prompts.clear();
    QVERIFY(program.window->openProject(project, false));
    auto *applier = qobject_cast<ProjectApplier *>(program.window->runningApplier());
    QVERIFY(applier);
    QTRY_VERIFY(program.window->dataViews().size() >= 3);
    applier->abortApply();
    QVERIFY(program.applied());
    const int open = program.window->dataViews().size();
    QVERIFY(open < views);
    const QString note = QStringLiteral("%1 of its %2 data views and 1 of its 1 datasets are "
                                        "open, without all of their axes, plots and markers")
                                 .arg(open)
                                 .arg(views);
    QCOMPARE(program.window->statusBar()->currentMessage(),
             QStringLiteral("Project opened in part: %1.").arg(note));
    QLabel *name = program.window->programStatusBar()->projectWidget()->nameLabel();
    QCOMPARE(name->text(), QStringLiteral("p.zvp (opened in part)"));
    QVERIFY(name->toolTip().endsWith(QStringLiteral("\nOpened in part: %1.").arg(note)));
    QVERIFY(!program.model().isModified());
    QVERIFY(program.prompts.empty());

    // A change of the user's, then the save.
    program.model().setProjectModified(true);
    if (save == QLatin1String("Save As")) {
        const QString other = dir.filePath("q.zvp");
        program.files << other;
        QVERIFY(program.window->saveProject(true));
        QVERIFY(program.prompts.empty());
        QCOMPARE(readBytes(project), stored);
        QCOMPARE(readBytes(other).count("<dataview_"), open);
        QCOMPARE(readBytes(other).count("<plot_"), 0);
        QCOMPARE(name->text(), QStringLiteral("q.zvp"));
        return;
    }
    const bool yes = save == QLatin1String("Save");
    program.answers = {yes ? int(QMessageBox::Save) : int(QMessageBox::Cancel)};
    QCOMPARE(program.window->saveProject(false), yes);
    QCOMPARE(program.prompts.size(), size_t(1));
    const MessagePrompt &question = program.prompts[0];
    QCOMPARE(question.icon, QMessageBox::Warning);
    QCOMPARE(question.title, QStringLiteral("Save Project"));
    QCOMPARE(question.buttons, QMessageBox::Save | QMessageBox::Cancel);
    QCOMPARE(question.text,
             QStringLiteral("The project was opened in part: %1.\n\nSaving writes only what is "
                            "open, and '%2' loses the rest.\n\nClick Save to write what is "
                            "open.\nClick Cancel to keep the file as it is (Save As writes to "
                            "another file).")
                     .arg(note, project));
    if (!yes) {
        QCOMPARE(readBytes(project), stored);
        QVERIFY(program.model().isModified());
        QCOMPARE(name->text(), QStringLiteral("p.zvp (opened in part)"));
        return;
    }
    const QByteArray written = readBytes(project);
    QCOMPARE(written.count("<dataview_"), open);
    QCOMPARE(written.count("<plot_"), 0);
    QVERIFY(!program.model().isModified());
    QCOMPARE(name->text(), QStringLiteral("p.zvp"));
    QVERIFY(program.window->statusBar()->currentMessage().isEmpty());
    // The file now holds what the window shows: the next save asks nothing.
    QVERIFY(program.window->saveProject(false));
    QCOMPARE(program.prompts.size(), size_t(1));
}

QTEST_MAIN(TestAbortedProjectOpen)
#include "tst_abortedprojectopen.moc"
