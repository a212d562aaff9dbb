// Stopping a long project apply as a user does it on a display: a click on Abort or the Escape
// key, sent through the X server (xdotool) while the datasets load or while the data views open.
// The apply ends where it is, short of its end, and its dialog stays until it has ended.
// Run under a display server (xvfb-run, QT_QPA_PLATFORM=xcb) by its CTest entry.

#include "common/argv.h"
#include "common/programrun.h"
#include "integration/guisession.h"
#include "base/app/widgets/actionopenmdisubwindow.h"
#include "plot/app/widgets/guiappcontext.h"
#include "plot/data/system.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagstorage.h"
#include "plot/dialogs/applyprojectprogressdialog.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/mainwindow/projectapplier.h"
#include "plot/project/projectmodel.h"
#include "plot/schema/config.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Zv::Plot;

namespace {

constexpr int abortTimeoutMs = 120000;
constexpr int manyViews = 60;

struct AbortSession
{
    explicit AbortSession(const QStringList &arguments)
        : argv(QStringList{QCoreApplication::applicationFilePath()} + arguments)
    {
        context.init(argv.argc(), argv.argv());
        if (!context.isInitialized())
            return;
        window = std::make_unique<MainWindow>(context);
        window->setPromptHandler([this](const MessagePrompt &prompt) {
            prompts << prompt.text.trimmed();
            return int(QMessageBox::Ok);
        });
        window->resize(1200, 800);
        window->show();
    }
    ~AbortSession()
    {
        window.reset();
        context.deinit(0);
    }
    bool idle()
    {
        return QTest::qWaitFor(
                [&] {
                    return window->isInitialized() && window->isStartupComplete()
                            && !window->runningApplier() && !window->system().isBusyProcessing();
                },
                abortTimeoutMs);
    }
    int datasets() { return window->system().tagStorage()->dataSets().size(); }

    TestCommon::Argv argv;
    GUIAppContext context;
    std::unique_ptr<MainWindow> window;
    QStringList prompts; // the text of every box shown
};

// Sends what a user does through the X server, and waits until the server has it.
bool xdotool(const QStringList &arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

} // namespace

class TestGuiProjectAbort : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { GuiSession::removeSettingsBesideTheProgram(); }
    void abortStopsTheApplyWhereItIs_data();
    void abortStopsTheApplyWhereItIs();
    void quittingDuringAnApplyAsksNothing_data();
    void quittingDuringAnApplyAsksNothing();

private:
    QTemporaryDir m_dir;
    QString m_loadProject; // a dataset that loads for a while, and a view
    QString m_viewsProject; // many empty data views
};

void TestGuiProjectAbort::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("The user's input goes through an X server here (xvfb-run, QT_QPA_PLATFORM=xcb).");
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("xdotool is not installed.");
    QVERIFY(m_dir.isValid());
    GuiSession::startSession(m_dir.path());
    const QString data = m_dir.filePath("big.csv");
    QVERIFY(TestCommon::writeDateTimeDataFile(data, 3000000));
    m_loadProject = m_dir.filePath("load.zvp");
    m_viewsProject = m_dir.filePath("views.zvp");
    {
        AbortSession session({QStringLiteral("--auto-plot-first-tags=1"), data});
        QVERIFY(session.window);
        QVERIFY(session.idle());
        QTRY_COMPARE_WITH_TIMEOUT(session.window->dataViews().size(), 1, abortTimeoutMs);
        QString path = m_loadProject;
        session.window->setProjectFileChooser(
                [&path](const QString &, bool, const QString &) { return path; });
        QVERIFY(session.window->saveProject(true));
        QVERIFY(session.window->closeProject(false));
        auto *newView = dynamic_cast<Zv::Base::App::ActionOpenMdiSubWindow *>(
                session.window->findAction(5200));
        QVERIFY(newView);
        for (int view = 0; view < manyViews; ++view)
            QVERIFY(newView->openSubWindow(QVariant()));
        QTRY_COMPARE_WITH_TIMEOUT(session.window->dataViews().size(), manyViews, abortTimeoutMs);
        path = m_viewsProject;
        QVERIFY(session.window->saveProject(true));
        QVERIFY(session.window->closeProject(false));
    }
    GuiSession::removeSettingsBesideTheProgram();
}

void TestGuiProjectAbort::abortStopsTheApplyWhereItIs_data()
{
    QTest::addColumn<QString>("project"); // "load" or "views"
    QTest::addColumn<bool>("escape"); // else a click on Abort
    QTest::newRow("Abort while a dataset loads") << "load" << false;
    QTest::newRow("Abort while data views open") << "views" << false;
    QTest::newRow("Escape while data views open") << "views" << true;
}

void TestGuiProjectAbort::abortStopsTheApplyWhereItIs()
{
    QFETCH(QString, project);
    QFETCH(bool, escape);
    AbortSession session({});
    QVERIFY(session.window);
    QVERIFY(session.idle());
    const QString path = project == QLatin1String("load") ? m_loadProject : m_viewsProject;
    QVERIFY(session.window->openProject(path, false));
    auto *applier = qobject_cast<ProjectApplier *>(session.window->runningApplier());
    QVERIFY(applier);
    bool finished = false;
    bool aborted = false;
    int viewsAtTheEnd = -1;
    connect(applier, &ProjectNodeApplier::applyFinished, this, [&] {
        finished = true;
        aborted = applier->isAbortRequested();
        viewsAtTheEnd = session.window->dataViews().size();
    });
    // Well inside the long part of the apply.
    if (project == QLatin1String("load"))
        QTRY_VERIFY_WITH_TIMEOUT(session.window->system().isBusyProcessing(), abortTimeoutMs);
    else
        QTRY_VERIFY_WITH_TIMEOUT(session.window->dataViews().size() >= 10, abortTimeoutMs);
    QVERIFY(!finished);
    ApplyProjectProgressDialog *dialog = applier->progressDialog();
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible() && !dialog->isMinimalMode());
    QPushButton *abort = qobject_cast<QPushButton *>(dialog->buttonBox()->buttons().value(0));
    QVERIFY(abort);
    const QPoint target = abort->mapToGlobal(abort->rect().center());
    QVERIFY(xdotool({"mousemove", "--sync", QString::number(target.x()),
                     QString::number(target.y())}));
    const QStringList input = escape ? QStringList{"key", "Escape"} : QStringList{"click", "1"};
    QVERIFY(xdotool(input));

    // The input reached the apply as an abort, which stopped where it was: short of its last
    // view.
    QTRY_VERIFY_WITH_TIMEOUT(finished, abortTimeoutMs);
    QVERIFY(aborted);
    if (project == QLatin1String("views"))
        QVERIFY2(viewsAtTheEnd < manyViews, qPrintable(QString::number(viewsAtTheEnd)));
    QTRY_VERIFY_WITH_TIMEOUT(!session.window->system().isBusyProcessing(), abortTimeoutMs);
    QTRY_VERIFY(!session.window->runningApplier());
}

void TestGuiProjectAbort::quittingDuringAnApplyAsksNothing_data()
{
    QTest::addColumn<QString>("project"); // "load" or "views"
    QTest::newRow("while a dataset loads") << "load";
    QTest::newRow("while data views open") << "views";
}

// The end of the session, a termination signal or a restart ends the event loop and then
// deletes the main window while an apply may still run. The views it closes then must not turn
// into the apply's errors and a box nobody is left to answer: the program would never exit.
void TestGuiProjectAbort::quittingDuringAnApplyAsksNothing()
{
    QFETCH(QString, project);
    AbortSession session({});
    QVERIFY(session.window);
    QVERIFY(session.idle());
    const QString path = project == QLatin1String("load") ? m_loadProject : m_viewsProject;
    QVERIFY(session.window->openProject(path, false));
    QVERIFY(session.window->runningApplier());
    if (project == QLatin1String("load"))
        QTRY_VERIFY_WITH_TIMEOUT(session.window->system().isBusyProcessing(), abortTimeoutMs);
    else
        QTRY_VERIFY_WITH_TIMEOUT(session.window->dataViews().size() >= 10, abortTimeoutMs);
    QVERIFY(session.window->runningApplier());
    const QStringList before = session.prompts;

    session.window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(session.prompts, before);
}

QTEST_MAIN(TestGuiProjectAbort)
#include "tst_guiprojectabort.moc"
