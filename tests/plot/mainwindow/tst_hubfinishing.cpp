// What the main window's hub does when work ends: the status bar is idle before the main window
// takes up the end of processing, and after a project apply whose data holds errors the tag
// error view is the window in front.

#include "projectprogram.h"

#include "base/app/widgets/mdiarea.h"
#include "base/app/widgets/mdisubwindow.h"
#include "plot/data/system.h"
#include "plot/dataview/dataview.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/mainwindow/statusbar.h"
#include "plot/mainwindow/tagerrordisplay.h"
#include "plot/project/projectnode.h"
#include "plot/types/nodeids.h"

#include <QMdiSubWindow>
#include <QMetaObject>
#include <QTemporaryDir>
#include <QtTest>

using namespace Zv::Plot;
namespace Ids = Types::NodeIds;
using ProjectTesting::ProjectProgram;

namespace {

// Five rows of three tags; the fourth row's first value is no number.
bool writeRowsWithAnError(const QString &path)
{
    QByteArray text = "$DateTime_YMD,a,b,c\n";
    for (int row = 0; row < 5; ++row) {
        const QString first = row == 3 ? QStringLiteral("oops") : QString::number(row);
        text += QStringLiteral("2024-05-06 08:00:0%1.000,%2,%3,%4\n")
                        .arg(row)
                        .arg(first)
                        .arg(row * 2)
                        .arg(row * 3)
                        .toUtf8();
    }
    return ProjectTesting::writeBytes(path, text);
}

QString activeWindowKind(MainWindow &window)
{
    QMdiSubWindow *active = window.mdiArea()->activeSubWindow();
    if (!active)
        return QStringLiteral("none");
    if (qobject_cast<TagErrorDisplay *>(active))
        return QStringLiteral("tag errors");
    if (qobject_cast<DataView *>(active))
        return QStringLiteral("data view");
    return QString::fromLatin1(active->metaObject()->className());
}

} // namespace

class TestHubFinishing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        qputenv("XDG_RUNTIME_DIR", m_dir.path().toLocal8Bit());
    }

    void statusBarIsIdleBeforeTheMainWindowTakesUpTheEnd();
    void errorViewIsInFrontAfterAnApply_data();
    void errorViewIsInFrontAfterAnApply();

private:
    QTemporaryDir m_dir;
};

// The main window lets pending events run when processing has finished; whatever they show of
// the status bar must already be the finished state.
void TestHubFinishing::statusBarIsIdleBeforeTheMainWindowTakesUpTheEnd()
{
    QTemporaryDir dir;
    const QString data = dir.filePath("data.csv");
    QVERIFY(ProjectTesting::writeDataTable(data));
    ProjectProgram program;
    QVERIFY(program.start());
    QVERIFY(program.loadWithView(data));
    StatusBar *bar = program.window->programStatusBar();
    QVERIFY(bar);
    bar->startProcessing();
    QVERIFY(bar->isProcessing());

    bool probed = false;
    bool processingSeen = true;
    QMetaObject::invokeMethod(
            bar,
            [&] {
                probed = true;
                processingSeen = bar->isProcessing();
            },
            Qt::QueuedConnection);
    emit program.system().processingFinished();
    QVERIFY(probed);
    QVERIFY(!processingSeen);
    QVERIFY(!bar->isProcessing());
}

void TestHubFinishing::errorViewIsInFrontAfterAnApply_data()
{
    QTest::addColumn<bool>("restoreSession");
    QTest::newRow("project opened") << false;
    QTest::newRow("last session restored") << true;
}

void TestHubFinishing::errorViewIsInFrontAfterAnApply()
{
    QFETCH(bool, restoreSession);
    QTemporaryDir dir;
    const QString data = dir.filePath("data.csv");
    QVERIFY(writeRowsWithAnError(data));
    const QString project = dir.filePath("p.zvp");
    ProjectProgram program;
    QVERIFY(program.start());
    QVERIFY(program.loadWithView(data));
    // The load's errors brought the error view forward.
    QTRY_COMPARE(activeWindowKind(*program.window), QStringLiteral("tag errors"));

    if (restoreSession) {
        QVERIFY(program.saveAndReload(project));
        program.answers = {QMessageBox::Yes};
        QVERIFY(program.window->applyProject(MainWindow::ApplyRestoreSession));
    } else {
        program.files << project;
        QVERIFY(program.window->saveProject(true));
        QVERIFY(program.window->closeProject(false));
        QVERIFY(program.window->mdiSubWindowList().empty());
        QVERIFY(program.window->openProject(project, false));
    }
    QVERIFY(program.applied());
    QTRY_COMPARE(program.window->dataViews().size(), 1);
    QCOMPARE(program.datasets().size(), 1);
    QCOMPARE(activeWindowKind(*program.window), QStringLiteral("tag errors"));
    QMdiSubWindow *active = program.window->mdiArea()->activeSubWindow();
    QVERIFY(active->isVisible());
    QVERIFY(!active->isMinimized());
}

QTEST_MAIN(TestHubFinishing)
#include "tst_hubfinishing.moc"
