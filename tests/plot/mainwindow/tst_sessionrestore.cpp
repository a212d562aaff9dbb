// The project applier's questions of a session restore, in-process over the real settings tree
// and System of a started GUI context: nothing pending, the question for the last project or the
// last session's datasets and views, an open after the session was declined, a missing last
// project and a session that asks for more data views than the program opens.

#include "applierfixture.h"
#include "projectprogram.h"

#include "plot/dialogs/applyprojectprogressdialog.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/schema/projectlimits.h"
#include "plot/tables/tableplotparts.h"
#include "plot/types/nodeids.h"

#include <QFile>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace Zv::Plot;
namespace Ids = Types::NodeIds;
using ProjectTesting::ProjectProgram;
using ProjectTesting::writeRows;

class TestSessionRestore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        ProjectTesting::prepareApplierProcess(m_dir);
    }

    void nothingPendingStartsNothing();
    void sessionQuestions_data();
    void sessionQuestions();
    void projectOpensAfterTheSessionWasDeclined();
    void missingLastProjectCancelledCountsAsNo();
    void sessionAboveTheBoundsRestoresNoViews();

private:
    QTemporaryDir m_dir;
};

void TestSessionRestore::nothingPendingStartsNothing()
{
    ProjectProgram program;
    QVERIFY(program.start());
    QSignalSpy opened(program.window.get(), &MainWindow::dataViewOpened);
    // Whatever the start left waiting is applied once; then nothing is pending.
    if (program.window->applyProject(MainWindow::ApplyOpenedProject))
        QVERIFY(program.applied());
    QVERIFY(!program.window->applyProject(MainWindow::ApplyOpenedProject));
    QVERIFY(!program.window->runningApplier());
    QTRY_COMPARE(Zv::Base::Util::InstanceOf<ApplyProjectProgressDialog>::instanceCount().load(), 0);
    QVERIFY(program.prompts.empty());
}

void TestSessionRestore::sessionQuestions_data()
{
    QTest::addColumn<bool>("named");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("question");
    QTest::newRow("project, Yes") << true << false << int(QMessageBox::Yes)
                                  << "Continue with project of the last session?\n\nName: "
                                     "p.zvp\nPath: %1";
    QTest::newRow("modified project, No")
            << true << true << int(QMessageBox::No)
            << "Continue with project of the last session?\nWARNING: That project has unsaved "
               "modifications.\n\nName: p.zvp\nPath: %1";
    QTest::newRow("datasets and views, No")
            << false << false << int(QMessageBox::No)
            << "Restore the loaded datasets and open data views of the last session?";
}

void TestSessionRestore::sessionQuestions()
{
    QFETCH(bool, named);
    QFETCH(bool, modified);
    QFETCH(int, answer);
    QFETCH(QString, question);
    QTemporaryDir dir;
    const QString data = dir.filePath("data.csv");
    QVERIFY(writeRows(data, 5));
    const QString project = dir.filePath("p.zvp");
    ProjectProgram program;
    QVERIFY(program.start());
    QVERIFY(program.loadWithView(data));
    QVERIFY(program.saveAndReload(project));
    if (!named) {
        program.root().setValue<QString>(Ids::ProjectFileName, QString());
        program.root().setValue<QString>(Ids::ProjectPath, QString());
    }
    program.root().setValue<bool>(Ids::ProjectModified, modified);
    program.prompts.clear();
    program.answers = {answer};
    QVERIFY(program.window->applyProject(MainWindow::ApplyRestoreSession));
    QVERIFY(program.applied());
    QCOMPARE(program.prompts.size(), size_t(1));
    QCOMPARE(program.prompts[0].title, program.window->applicationName());
    QCOMPARE(program.prompts[0].text, question.arg(dir.path()));
    QCOMPARE(program.prompts[0].buttons, QMessageBox::Yes | QMessageBox::No);
    const bool yes = answer == QMessageBox::Yes;
    QTRY_COMPARE(program.window->dataViews().size(), yes ? 1 : 0);
    QCOMPARE(program.datasets().size(), yes ? 1 : 0);
    QCOMPARE(program.root().findNode(Ids::Datasets, true)->childCount(), yes ? 1 : 0);
    QCOMPARE(program.window->projectFileName(), yes && named ? project : QString());
}

// Declining the last session must not keep the next Open Project from bringing its views back;
// an open before the start-up has restored the session is refused, since reading the file lets
// the restore run and its No would take the opened project's datasets and views.
void TestSessionRestore::projectOpensAfterTheSessionWasDeclined()
{
    QTemporaryDir dir;
    const QString data = dir.filePath("data.csv");
    QVERIFY(writeRows(data, 5));
    const QString project = dir.filePath("p.zvp");
    {
        ProjectProgram program;
        QVERIFY(program.start());
        QVERIFY(program.loadWithView(data));
        QVERIFY(program.saveAndReload(project));
        program.answers = {QMessageBox::No};
        QVERIFY(program.window->applyProject(MainWindow::ApplyRestoreSession));
        QVERIFY(program.applied());
        QCOMPARE(program.window->dataViews().size(), 0);
        program.prompts.clear();
        QVERIFY(program.window->openProject(project, false));
        QVERIFY(program.applied());
        QTRY_COMPARE(program.window->dataViews().size(), 1);
        QCOMPARE(program.datasets().size(), 1);
        QCOMPARE(program.window->projectFileName(), project);
        QVERIFY(program.prompts.empty());
    }
    ProjectProgram early;
    QVERIFY(early.window);
    QVERIFY(!early.window->isStartupComplete());
    QVERIFY(!early.window->openProject(project, false));
    QCOMPARE(early.root().findNode(Ids::Datasets, true)->childCount(), 0);
    QCOMPARE(early.root().findNode(Ids::DataViews, true)->childCount(), 0);
    // The refusal says why, in a box that names the file.
    QCOMPARE(early.prompts.size(), size_t(1));
    QCOMPARE(early.prompts[0].title, QStringLiteral("Open Project"));
    QVERIFY(early.prompts[0].text.contains(project));
    QVERIFY(early.prompts[0].text.contains(QStringLiteral("The program is still starting")));
    early.prompts.clear();
    QVERIFY(early.start());
    QVERIFY(early.window->openProject(project, false));
    QVERIFY(early.applied());
    QTRY_COMPARE(early.window->dataViews().size(), 1);
}

void TestSessionRestore::missingLastProjectCancelledCountsAsNo()
{
    QTemporaryDir dir;
    const QString data = dir.filePath("data.csv");
    QVERIFY(writeRows(data, 5));
    ProjectProgram program;
    QVERIFY(program.start());
    QVERIFY(program.loadWithView(data));
    QVERIFY(program.saveAndReload(dir.filePath("p.zvp")));
    QVERIFY(QFile::rename(dir.filePath("p.zvp"), dir.filePath("moved.zvp")));
    program.prompts.clear();
    // Yes to correcting the reference, then the file dialog is cancelled; then No.
    program.answers = {QMessageBox::Yes, QMessageBox::No};
    QVERIFY(program.window->applyProject(MainWindow::ApplyRestoreSession));
    QVERIFY(program.applied());
    QCOMPARE(program.dialogTitles(), (QStringList{"Save Project As", "Choose Project"}));
    QCOMPARE(program.prompts.size(), size_t(2));
    QCOMPARE(program.prompts[0].icon, QMessageBox::Warning);
    QCOMPARE(program.prompts[0].text,
             QStringLiteral("The configuration file contains a reference to non-existing "
                            "project:\n%1\nIt may have been moved or deleted.\n\nCorrect project "
                            "reference?\n\nClick [Yes] to select the correct project file.\nClick "
                            "[No] to remove the invalid reference.")
                     .arg(dir.filePath("p.zvp")));
    QCOMPARE(program.prompts[1].text,
             QStringLiteral("Restore the loaded datasets and open data views of the last "
                            "session?"));
    QString name = "x";
    QVERIFY(program.root().getValue<QString>(Ids::ProjectFileName, name));
    QVERIFY(name.isEmpty());
    QCOMPARE(program.window->dataViews().size(), 0);
}

// A workspace that asks for more data views than the program opens (a settings file written by
// hand; an opened file is refused before it is read in) restores none of its views and says so.
void TestSessionRestore::sessionAboveTheBoundsRestoresNoViews()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("many.zvp");
    QVERIFY(ProjectTesting::writeBytes(
            path, ProjectTesting::projectAskingFor(ProjectLimits::maxDataViews + 1, 0)));
    ProjectProgram program;
    QVERIFY(program.start());
    ProjectModel::ErrorList errors;
    QVERIFY(program.model().loadProject(errors, path, ProjectNodeLoadOptions()));
    QCOMPARE(program.root().findNode(Ids::DataViews, true)->childCount(),
             ProjectLimits::maxDataViews + 1);
    program.prompts.clear();
    program.window->applyProject(MainWindow::ApplyRestoreSession);
    QVERIFY(program.applied());
    QCOMPARE(program.prompts.size(), size_t(1));
    QCOMPARE(program.prompts[0].icon, QMessageBox::Warning);
    QCOMPARE(program.prompts[0].text,
             QStringLiteral("The project asks for %1 data views; at most %2 can be opened.\n\nThe "
                            "datasets and data views of the workspace are not restored.")
                     .arg(ProjectLimits::maxDataViews + 1)
                     .arg(ProjectLimits::maxDataViews));
    QCOMPARE(program.window->dataViews().size(), 0);
    QCOMPARE(program.root().findNode(Ids::DataViews, true)->childCount(), 0);
}

QTEST_MAIN(TestSessionRestore)
#include "tst_sessionrestore.moc"
