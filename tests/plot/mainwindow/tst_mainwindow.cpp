// The program's main window in-process, over the real settings tree of a started GUI context:
// identity, geometry and main-window settings, the close questions, the hub of the data views,
// the project view and the status bar.

#include "intlistmetatype.h"

#include "base/app/widgets/licenseitem.h"
#include "base/app/widgets/mdiarea.h"
#include "base/app/widgets/menu.h"
#include "base/util/formatting.h"
#include "base/util/log.h"
#include "base/util/widgets/centeredmessagebox.h"
#include "common/programrun.h"
#include "plot/data/system.h"
#include "common/argv.h"
#include "common/widgetfixture.h"
#include "plot/app/widgets/guiappcontext.h"
#include "plot/dataview/dataview.h"
#include "plot/dialogs/tagprogressstatus.h"
#include "plot/dialogs/tagstoragestatus.h"
#include "plot/dialogs/tagstoragestatuspart.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/mainwindow/projecttreeview.h"
#include "plot/mainwindow/projectwidget.h"
#include "plot/mainwindow/projectwindow.h"
#include "plot/mainwindow/statusbar.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/project/projectnodeapplier.h"
#include "plot/project/xmlfile.h"
#include "plot/reader/widgets/csvfiletagreaderstatus.h"
#include "plot/reader/widgets/sharedwidget.h"
#include "plot/schema/config.h"
#include "plot/schema/projectnodedataview.h"
#include "plot/schema/projectnodedataviews.h"
#include "plot/types/nodeids.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace Zv::Plot;
namespace Ids = Types::NodeIds;


namespace {

// Gives the tests the protected close question and menu refresh.
class ProbeWindow : public MainWindow
{
public:
    using MainWindow::confirmClose;
    using MainWindow::MainWindow;
};

class NullApplier : public ProjectNodeApplier
{
public:
    void abortApply() override { }
    void finish() { emit applyFinished(true); }
};

// A started program: the GUI context over fresh settings beside the test program and the main
// window, past its set-up and command-line step. Boxes are answered from `answers` and kept in
// `prompts`; the instance count is `instances`.
class Session
{
public:
    Session()
    {
        const QFileInfo program(QCoreApplication::applicationFilePath());
        QFile::remove(program.dir().filePath(program.completeBaseName() + QStringLiteral(".cfg")));
        QFile::remove(MainWindow::settingsModifiedMarkerPath());
        TestCommon::Argv arguments({QCoreApplication::applicationFilePath()});
        context.init(arguments.argc(), arguments.argv());
        if (!context.isInitialized())
            return;
        window = std::make_unique<ProbeWindow>(context);
        window->setInstanceCounter([this] { return instances; });
        window->setPromptHandler([this](const MessagePrompt &prompt) {
            prompts.push_back(prompt);
            return answers.isEmpty() ? int(QMessageBox::NoButton) : answers.takeFirst();
        });
    }
    ~Session()
    {
        window.reset();
        context.deinit(0);
    }

    // True once the window is shown and has lowered its set-up hold.
    bool start()
    {
        return window && QTest::qWaitFor([this] {
                   return window->isInitialized() && model().suppressModifiedCount() == 0;
               });
    }
    ProjectModel &model() { return context.configuration()->project(); }
    ProjectNode &root() { return *model().rootNode(); }
    ProjectNodeDataViews *group()
    {
        return dynamic_cast<ProjectNodeDataViews *>(root().findNode(Ids::DataViews, true));
    }
    template<typename T>
    T value(Types::ProjectNodeID id)
    {
        T out{};
        root().getValue<T>(id, out);
        return out;
    }
    // A data view added to the MDI area, once the hub has registered it.
    DataView *addDataView(Types::DataViewID id)
    {
        auto view = std::make_unique<DataView>(
                id, DataViewContext{window->colorSet(), window->scatterShapeSet(), context.system()},
                window.get());
        DataView *raw = view.get();
        window->mdiArea()->addSubWindow(std::move(view));
        if (!QTest::qWaitFor([&] { return window->dataViewRegistry().count(id) == 1; }))
            return nullptr;
        return raw;
    }

    GUIAppContext context;
    std::unique_ptr<ProbeWindow> window;
    quint64 instances = 1;
    QList<int> answers;
    std::vector<MessagePrompt> prompts;
};

QString logText()
{
    QFile file(Zv::Base::Util::appLog().filePath());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool markerExists()
{
    return QFileInfo::exists(MainWindow::settingsModifiedMarkerPath());
}

void setMarker(bool present)
{
    if (!present) {
        QFile::remove(MainWindow::settingsModifiedMarkerPath());
        return;
    }
    QFile file(MainWindow::settingsModifiedMarkerPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
}

void saveShot(QWidget &widget, const QString &name)
{
    const QString folder = qEnvironmentVariable("CURVALO_SHOTS_DIR");
    if (!folder.isEmpty())
        widget.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void identityHooks_data();
    void identityHooks();
    void geometryIsWrittenToTheSettings_data();
    void geometryIsWrittenToTheSettings();
    void settingChangesActOnTheWindow_data();
    void settingChangesActOnTheWindow();
    void ownWritesComeBackWithoutLoop();
    void projectWindowDefaultsAndSides();
    void appliesLeaveActiveViewAndProjectWindowSettings();
    void confirmClose_data();
    void confirmClose();
    void failedSettingsSaveShowsItsErrorBox();
    void destructorReportsAnAbortThatTimedOut();
    void hubFollowsDataViews();
    void hubKeepsRestoredElementAndRelaysChanges();
    void projectViewHidesHiddenNodes();
    void statusBarDisplayModes();
    void finalFiguresShowAtTheEndOfALoad();
    void expandedStatusBarKeepsTheWindowWidth();
    void realLoadsShowTheirProgress();
    void projectWidgetTexts_data();
    void projectWidgetTexts();
    void projectModifiedNodeFollowsTheModel();
};

void TestMainWindow::identityHooks_data()
{
    QTest::addColumn<QString>("hook");
    QTest::addColumn<QString>("expected");
    QTest::newRow("title") << "title" << "Curvalo v";
    QTest::newRow("floating point") << "float" << "32-bit IEC 559/IEEE 754";
    QTest::newRow("manual") << "manual"
                            << QFileInfo(QCoreApplication::applicationFilePath()).absolutePath()
                    + "/CurvaloManual.pdf";
    QTest::newRow("program logo") << "logo2" << "64x64";
    QTest::newRow("company logo") << "logo3" << "150x59";
    QTest::newRow("other logo") << "logo1" << "null";
    QTest::newRow("credits") << "credits" << "Qt|QCustomPlot|Tango Icon Library";
    QTest::newRow("history") << "history" << "non-empty";
    QTest::newRow("icon") << "icon" << "non-null";
}

void TestMainWindow::identityHooks()
{
    QFETCH(QString, hook);
    QFETCH(QString, expected);
    Session s;
    QVERIFY(s.start());
    MainWindow &w = *s.window;
    const auto logoText = [](const QPixmap &pixmap) {
        return pixmap.isNull() ? QStringLiteral("null")
                               : QStringLiteral("%1x%2").arg(pixmap.width()).arg(pixmap.height());
    };
    QString actual;
    if (hook == "title") {
        QVERIFY(w.windowTitle().startsWith(expected));
        QCOMPARE(w.windowTitle(), "Curvalo " + w.versionText());
        return;
    } else if (hook == "float") {
        actual = w.floatingPointDescription();
    } else if (hook == "manual") {
        actual = w.manualFilePath();
    } else if (hook == "logo2") {
        actual = logoText(w.aboutLogo(2));
    } else if (hook == "logo3") {
        actual = logoText(w.aboutLogo(3));
    } else if (hook == "logo1") {
        actual = logoText(w.aboutLogo(1));
    } else if (hook == "credits") {
        QStringList names;
        for (const auto &item : w.thirdPartyLicenseItems())
            names << item->name;
        actual = names.join('|');
    } else if (hook == "history") {
        actual = w.versionHistoryText().isEmpty() ? "empty" : "non-empty";
    } else if (hook == "icon") {
        actual = w.applicationIcon().isNull() ? "null" : "non-null";
    }
    QCOMPARE(actual, expected);
}

void TestMainWindow::geometryIsWrittenToTheSettings_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("move") << "move";
    QTest::newRow("resize") << "resize";
    QTest::newRow("maximize and back") << "state";
    QTest::newRow("dock resize") << "dock";
}

void TestMainWindow::geometryIsWrittenToTheSettings()
{
    QFETCH(QString, change);
    Session s;
    QVERIFY(s.start());
    MainWindow &w = *s.window;
    if (change == "move") {
        w.move(130, 70);
        QTRY_COMPARE(s.value<int>(Ids::MainWindowPosX), w.frameGeometry().x());
        QCOMPARE(s.value<int>(Ids::MainWindowPosY), w.frameGeometry().y());
        QCOMPARE(w.frameGeometry().x(), 130);
    } else if (change == "resize") {
        w.resize(640, 480);
        QTRY_COMPARE(s.value<int>(Ids::MainWindowWidth), 640);
        QCOMPARE(s.value<int>(Ids::MainWindowHeight), 480);
    } else if (change == "state") {
        w.showMaximized();
        QTRY_COMPARE(s.value<QString>(Ids::MainWindowState), QStringLiteral("Maximized"));
        w.showNormal();
        QTRY_COMPARE(s.value<QString>(Ids::MainWindowState), QStringLiteral("Normal"));
    } else {
        QVERIFY(w.setProjectWindowVisible(true, false));
        // The user drags the splitter of a dock that is laid out.
        QTRY_VERIFY(w.projectWindow()->isVisible() && w.projectWindow()->width() > 0);
        QTRY_VERIFY_WITH_TIMEOUT((w.resizeDocks({w.projectWindow()}, {420}, Qt::Horizontal),
                                  qAbs(w.projectWindow()->width() - 420) <= 10),
                                 2000);
        QTRY_COMPARE(s.value<int>(Ids::MainWindowProjectWidth), w.projectWindow()->width());
    }
    QVERIFY(s.model().isModified());
}

void TestMainWindow::settingChangesActOnTheWindow_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("x") << int(Ids::MainWindowPosX) << QVariant(210) << "x=210";
    QTest::newRow("width") << int(Ids::MainWindowWidth) << QVariant(700) << "width=700";
    QTest::newRow("height") << int(Ids::MainWindowHeight) << QVariant(500) << "height=500";
    QTest::newRow("state, any case") << int(Ids::MainWindowState) << QVariant("MAXIMIZED")
                                     << "maximized";
    QTest::newRow("tabbed") << int(Ids::MainWindowTabbedMode) << QVariant(true) << "tabbed";
    QTest::newRow("tabs left") << int(Ids::MainWindowTabPosition) << QVariant("left") << "West";
    QTest::newRow("tabs LEFT") << int(Ids::MainWindowTabPosition) << QVariant("LEFT") << "West";
    QTest::newRow("tabs below") << int(Ids::MainWindowTabPosition) << QVariant("Below")
                                << "South";
    QTest::newRow("project window") << int(Ids::MainWindowProjectVisible) << QVariant(true)
                                    << "project left";
    QTest::newRow("project on the right") << int(Ids::MainWindowProjectRight) << QVariant(true)
                                          << "project right";
}

void TestMainWindow::settingChangesActOnTheWindow()
{
    QFETCH(int, id);
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    Session s;
    QVERIFY(s.start());
    MainWindow &w = *s.window;
    if (id == Ids::MainWindowProjectRight)
        QVERIFY(w.setProjectWindowVisible(true, false));
    ProjectNode *node = s.root().findNode(Types::ProjectNodeID(id), true);
    QVERIFY(node);
    QVERIFY(node->setValue(value));
    if (expected == "x=210") {
        QTRY_COMPARE(w.frameGeometry().x(), 210);
    } else if (expected == "width=700") {
        QTRY_COMPARE(w.width(), 700);
    } else if (expected == "height=500") {
        QTRY_COMPARE(w.height(), 500);
    } else if (expected == "maximized") {
        QTRY_VERIFY(w.isMaximized());
    } else if (expected == "tabbed") {
        QCOMPARE(w.mdiArea()->viewMode(), QMdiArea::TabbedView);
    } else if (expected == "West" || expected == "South") {
        QCOMPARE(w.mdiArea()->tabPosition(),
                 expected == "West" ? QTabWidget::West : QTabWidget::South);
        // The area's report comes back as the written keyword.
        QCOMPARE(s.value<QString>(Ids::MainWindowTabPosition),
                 expected == "West" ? QStringLiteral("Left") : QStringLiteral("Below"));
    } else if (expected == "project left" || expected == "project right") {
        QVERIFY(w.isProjectWindowVisible());
        QVERIFY(w.projectWindow());
        QCOMPARE(w.dockWidgetArea(w.projectWindow()),
                 expected == "project left" ? Qt::LeftDockWidgetArea : Qt::RightDockWidgetArea);
    }
}

void TestMainWindow::ownWritesComeBackWithoutLoop()
{
    Session s;
    QVERIFY(s.start());
    MainWindow &w = *s.window;
    int writesOfX = 0;
    const QMetaObject::Connection counting = connect(
            &s.model(), &ProjectModel::nodeChanged,
            [&writesOfX](Types::ProjectNodeID id, ProjectNode &) {
                writesOfX += id == Ids::MainWindowPosX;
            });
    w.move(160, 90);
    QTRY_COMPARE(s.value<int>(Ids::MainWindowPosX), 160);
    // A quiet window: the write that came back moved nothing and wrote nothing again.
    QTest::qWait(100);
    disconnect(counting);
    QCOMPARE(writesOfX, 1);
    QCOMPARE(w.frameGeometry().topLeft(), QPoint(160, 90));
}

void TestMainWindow::projectWindowDefaultsAndSides()
{
    Session s;
    QVERIFY(s.start());
    MainWindow &w = *s.window;
    QSignalSpy visible(&w, &MainWindow::projectWindowVisibleChanged);
    QVERIFY(w.setProjectWindowVisible(true, false));
    QVERIFY(!w.setProjectWindowVisible(true, false));
    ProjectWindow *dock = w.projectWindow();
    QVERIFY(dock);
    QCOMPARE(dock->windowTitle(), QStringLiteral("Project View"));
    QCOMPARE(w.dockWidgetArea(dock), Qt::LeftDockWidgetArea);
    QTRY_VERIFY(qAbs(dock->width() - 300) <= 10);
    QCOMPARE(s.value<bool>(Ids::MainWindowProjectVisible), true);
    saveShot(w, "mainwindow-project-left");

    // Its close button keeps the window for the next show.
    dock->close();
    QVERIFY(!w.isProjectWindowVisible());
    QCOMPARE(s.value<bool>(Ids::MainWindowProjectVisible), false);
    QVERIFY(w.setProjectWindowVisible(true, false));
    QCOMPARE(w.projectWindow(), dock);

    // The setting moves it to the other side as a new window; the dock's own move only
    // writes the setting.
    QVERIFY(s.root().setValue<bool>(Ids::MainWindowProjectRight, true));
    QTRY_VERIFY(w.projectWindow() && w.projectWindow() != dock);
    QCOMPARE(w.dockWidgetArea(w.projectWindow()), Qt::RightDockWidgetArea);
    saveShot(w, "mainwindow-project-right");
    ProjectWindow *right = w.projectWindow();
    w.addDockWidget(Qt::LeftDockWidgetArea, right);
    QTRY_COMPARE(s.value<bool>(Ids::MainWindowProjectRight), false);
    QCOMPARE(w.projectWindow(), right);
    QCOMPARE(visible.count(), 5); // shown, closed, shown, rebuilt (hidden and shown)
}

void TestMainWindow::appliesLeaveActiveViewAndProjectWindowSettings()
{
    Session s;
    QVERIFY(s.start());
    MainWindow &w = *s.window;
    DataView *first = s.addDataView(1);
    DataView *second = s.addDataView(2);
    QVERIFY(first && second);
    w.mdiArea()->setCurrentSubWindow(first);
    QCOMPARE(s.value<int>(Ids::ActiveDataViewId), 1);

    auto applier = std::make_unique<NullApplier>();
    NullApplier *running = applier.get();
    w.setRunningApplier(std::move(applier));
    emit running->applyStarted();
    QCOMPARE(w.applyCount(), 1);
    w.mdiArea()->setCurrentSubWindow(second);
    QCOMPARE(w.currentDataView(), second);
    QVERIFY(w.setProjectWindowVisible(true, false));
    QCOMPARE(s.value<int>(Ids::ActiveDataViewId), 1);
    QCOMPARE(s.value<bool>(Ids::MainWindowProjectVisible), false);

    QPointer<NullApplier> gone(running);
    running->finish();
    QCOMPARE(w.applyCount(), 0);
    QVERIFY(!w.runningApplier());
    QTRY_VERIFY(gone.isNull());
    w.mdiArea()->setCurrentSubWindow(first);
    QCOMPARE(s.value<int>(Ids::ActiveDataViewId), 1);
    w.mdiArea()->setCurrentSubWindow(second);
    QCOMPARE(s.value<int>(Ids::ActiveDataViewId), 2);
}

void TestMainWindow::confirmClose_data()
{
    QTest::addColumn<bool>("marker");
    QTest::addColumn<bool>("settingsModified");
    QTest::addColumn<int>("instances");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("markerAfter");

    const QString otherModified = QStringLiteral(
            "Another instance of Curvalo modified settings.\n%1\n"
            "Saving now will overwrite the modifications of the other instance.\n\n"
            "Save settings and workspace?\n\n"
            "Click [Yes] to save settings and workspace; then quit.\n"
            "Click [No] to not save anything; then quit.\n"
            "Click [Cancel] to not save anything and abort.");
    const QString notModifiedHere = otherModified.arg("This instance did not modify settings.");
    const QString modifiedHere = otherModified.arg("This instance also modified settings.");
    const QString oneOther = QStringLiteral(
            "Settings have been modified but another Curvalo instance is still running.\n"
            "That instance may overwrite these changes when it quits.\n\n"
            "It is recommended to close the other instance first.\n\nSave and quit?");
    const QString threeOthers = QStringLiteral(
            "Settings have been modified but 3 other Curvalo instances are still running.\n"
            "These instances may overwrite these changes when they quit.\n\n"
            "It is recommended to close the other instances first.\n\nSave and quit?");
    const int yes = QMessageBox::Yes;
    const int no = QMessageBox::No;
    const int cancel = QMessageBox::Cancel;
    const int ok = QMessageBox::Ok;

    QTest::newRow("alone, nothing changed") << false << false << 1 << QList<int>() << QStringList()
                                            << true << true << false;
    QTest::newRow("alone, marker, yes") << true << false << 1 << QList<int>{yes}
                                        << QStringList{notModifiedHere} << true << true << false;
    QTest::newRow("alone, marker, no") << true << false << 1 << QList<int>{no}
                                       << QStringList{notModifiedHere} << true << false << false;
    QTest::newRow("alone, marker, cancel") << true << true << 1 << QList<int>{cancel}
                                           << QStringList{modifiedHere} << false << false << true;
    QTest::newRow("one other, changed, ok") << false << true << 2 << QList<int>{ok}
                                            << QStringList{oneOther} << true << true << true;
    QTest::newRow("one other, changed, cancel") << false << true << 2 << QList<int>{cancel}
                                                << QStringList{oneOther} << false << false << false;
    QTest::newRow("three others, changed, ok") << false << true << 4 << QList<int>{ok}
                                               << QStringList{threeOthers} << true << true << true;
    QTest::newRow("marker, changed, one other, yes and ok")
            << true << true << 2 << QList<int>{yes, ok} << QStringList{modifiedHere, oneOther}
            << true << true << true;
    QTest::newRow("marker, changed, one other, no") << true << true << 2 << QList<int>{no}
                                                    << QStringList{modifiedHere} << true << false
                                                    << true;
    QTest::newRow("one other, nothing changed") << false << false << 2 << QList<int>()
                                                << QStringList() << true << true << false;
}

void TestMainWindow::confirmClose()
{
    QFETCH(bool, marker);
    QFETCH(bool, settingsModified);
    QFETCH(int, instances);
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, texts);
    QFETCH(bool, closes);
    QFETCH(bool, saved);
    QFETCH(bool, markerAfter);

    Session s;
    QVERIFY(s.start());
    setMarker(marker);
    s.instances = quint64(instances);
    s.answers = answers;
    if (settingsModified)
        s.model().onGlobalSettingChanged();
    QCOMPARE(s.model().isSettingsModified(), settingsModified);
    const QString settingsPath = s.model().settingsFile().fileName();
    QFile::remove(settingsPath);
    const int holdBefore = s.model().suppressModifiedCount();
    const int logBefore = logText().size();

    QCOMPARE(s.window->confirmClose(), closes);

    QStringList shown;
    for (const MessagePrompt &prompt : s.prompts) {
        QCOMPARE(prompt.title, QStringLiteral("Save Settings and Workspace"));
        QCOMPARE(prompt.icon, QMessageBox::Warning);
        shown << prompt.text;
    }
    QCOMPARE(shown, texts);
    for (size_t i = 0; i < s.prompts.size(); ++i) {
        // The box a user would see for this question.
        const MessagePrompt &prompt = s.prompts[i];
        Zv::Base::Util::CenteredMessageBox box(prompt.icon, prompt.title, prompt.text,
                                               prompt.buttons);
        box.show();
        saveShot(box, QStringLiteral("close-question-%1-%2")
                              .arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'))
                              .arg(i));
    }
    QCOMPARE(QFileInfo::exists(settingsPath), saved);
    QCOMPARE(markerExists(), markerAfter);
    const bool skipped = closes && !saved;
    QCOMPARE(s.model().isSaveDisabled(), skipped);
    QCOMPARE(logText().mid(logBefore).contains("Settings file NOT saved."), skipped);
    QCOMPARE(s.model().suppressModifiedCount(), holdBefore + (closes ? 1 : 0));

    // What a skipped save decided holds for the destructor too.
    s.window.reset();
    QCOMPARE(QFileInfo::exists(settingsPath), saved || !closes);
    QFile::remove(MainWindow::settingsModifiedMarkerPath());
}

void TestMainWindow::failedSettingsSaveShowsItsErrorBox()
{
    Session s;
    QVERIFY(s.start());
    const QString settingsPath = s.model().settingsFile().fileName();
    // A folder where the settings file belongs cannot be replaced by the file.
    QFile::remove(settingsPath);
    QVERIFY(QDir().mkpath(settingsPath));
    const bool closes = s.window->confirmClose();
    QDir(settingsPath).removeRecursively();
    QVERIFY(closes);
    QCOMPARE(s.prompts.size(), size_t(1));
    QCOMPARE(s.prompts[0].title, QStringLiteral("ERROR"));
    QCOMPARE(s.prompts[0].text,
             QStringLiteral("One or more errors occurred while saving configuration file:\n'%1'")
                     .arg(settingsPath));
    QVERIFY(s.prompts[0].showsErrors);
    QVERIFY(!s.prompts[0].errors.empty());
}

void TestMainWindow::destructorReportsAnAbortThatTimedOut()
{
    Session s;
    QVERIFY(s.start());
    s.window->setLoadAborter([] { return false; });
    s.window.reset();
    QCOMPARE(s.prompts.size(), size_t(1));
    QCOMPARE(s.prompts[0].title, QStringLiteral("Abort Operation Failure"));
    QCOMPARE(s.prompts[0].text,
             QStringLiteral("An operation did not end successfully in time (10000ms).\n"
                            "That operation has been killed."));
    QCOMPARE(s.prompts[0].icon, QMessageBox::Critical);
}

void TestMainWindow::hubFollowsDataViews()
{
    Session s;
    QVERIFY(s.start());
    MainWindow &w = *s.window;
    QAbstractItemModelTester tester(&s.model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The panel menus of the menu bar.
    std::vector<Zv::Base::App::Menu *> menus;
    for (int id = 7; id <= 14; ++id)
        menus.push_back(w.findMenu(id));
    QVERIFY(std::find(menus.begin(), menus.end(), nullptr) == menus.end());
    const auto menusEnabled = [&menus] {
        int enabled = 0;
        for (auto *menu : menus)
            enabled += menu->isEnabled();
        return enabled;
    };
    QCOMPARE(menusEnabled(), 0);
    QSignalSpy current(&w, &MainWindow::currentDataViewChanged);
    QSignalSpy opened(&w, &MainWindow::dataViewOpened);

    DataView *a = s.addDataView(3);
    DataView *b = s.addDataView(5);
    QVERIFY(a && b);
    QCOMPARE(opened.count(), 2);
    QCOMPARE(opened.at(0).at(0).value<Types::DataViewID>(), 3u);
    QVERIFY(s.group()->elementByUid("3"));
    QVERIFY(s.group()->elementByUid("5"));
    QCOMPARE(w.dataViews(), (QList<DataView *>{a, b}));

    current.clear();
    w.mdiArea()->setCurrentSubWindow(a);
    QCOMPARE(current.count(), 1);
    QCOMPARE(w.currentDataView(), a);
    QCOMPARE(menusEnabled(), 8);
    QCOMPARE(s.value<int>(Ids::ActiveDataViewId), 3);

    // Another kind of sub-window keeps the data view current.
    auto other = std::make_unique<Zv::Base::App::MdiSubWindow>(&w);
    Zv::Base::App::MdiSubWindow *errors = other.get();
    w.mdiArea()->addSubWindow(std::move(other));
    w.mdiArea()->setCurrentSubWindow(errors);
    QCOMPARE(w.currentDataView(), a);
    QCOMPARE(current.count(), 1);
    QCOMPARE(menusEnabled(), 8);

    QVERIFY(w.setDataViewActive(5, true));
    QCOMPARE(w.currentDataView(), b);
    QCOMPARE(current.count(), 2);
    QVERIFY(!w.setDataViewActive(99, true));

    // Closing the current view: whatever the area makes current decides.
    b->close();
    QTRY_VERIFY(!s.group()->elementByUid("5"));
    QTRY_COMPARE(w.dataViewRegistry().count(5), size_t(0));
    DataView *expected = qobject_cast<DataView *>(w.mdiArea()->currentSubWindow());
    QCOMPARE(w.currentDataView(), expected);
    QCOMPARE(current.count(), 3);

    // The last data view goes while the other sub-window stays: no current view, menus off.
    w.mdiArea()->setCurrentSubWindow(a);
    current.clear();
    a->close();
    QTRY_VERIFY(!s.group()->elementByUid("3"));
    QCOMPARE(w.currentDataView(), nullptr);
    QVERIFY(current.count() >= 1);
    QCOMPARE(current.last().at(0).value<DataView *>(), nullptr);
    QCOMPARE(menusEnabled(), 0);
    QVERIFY(w.dataViewRegistry().empty());
}

void TestMainWindow::hubKeepsRestoredElementAndRelaysChanges()
{
    Session s;
    QVERIFY(s.start());
    MainWindow &w = *s.window;
    // An element restored from a project before its view opens.
    ProjectNodeDataViews *group = s.group();
    QVERIFY(group);
    auto restored = group->makeElement("7", Types::ProjectNodeApplyState::NotYetAppliedDynamic);
    ProjectNodeDataView *element = restored.get();
    QVERIFY(group->insertElementByUid("7", std::move(restored), false).second);
    QSignalSpy opened(&w, &MainWindow::dataViewOpened);
    DataView *view = s.addDataView(7);
    QVERIFY(view);
    QCOMPARE(opened.count(), 1);
    QCOMPARE(group->elementByUid("7"), element);

    QSignalSpy axes(&w, &MainWindow::axesChanged);
    QSignalSpy groups(&w, &MainWindow::groupsChanged);
    QSignalSpy sources(&w, &MainWindow::sourcesChanged);
    QSignalSpy ranges(&w, &MainWindow::axisVisibleRangeChanged);
    emit view->axesChanged(Types::AxisDirection::Vertical, AxisIDSet{Types::AxisID(2)}, {});
    emit view->groupsChanged({}, GroupIDSet{Types::PlottableGroupID(1)});
    emit view->sourcesChanged(Types::AxisDirection::Horizontal, Types::AxisID(0), {}, {}, {});
    emit view->axisVisibleRangeChanged(Types::AxisDirection::Horizontal, Types::AxisID(0),
                                       Range());
    for (QSignalSpy *spy : {&axes, &groups, &sources, &ranges}) {
        QCOMPARE(spy->count(), 1);
        QCOMPARE(spy->at(0).at(0).value<Types::DataViewID>(), 7u);
    }
    QVERIFY(axes.at(0).at(2).value<AxisIDSet>() == AxisIDSet{Types::AxisID(2)});

    // Without a data-view group a view is registered but announces nothing.
    std::unique_ptr<ProjectNode> taken = group->parent()->takeChild(Ids::DataViews);
    QVERIFY(taken);
    DataView *orphan = s.addDataView(8);
    QVERIFY(orphan);
    QCOMPARE(opened.count(), 1);
    orphan->close();
    QTRY_COMPARE(w.dataViewRegistry().count(8), size_t(0));
}

void TestMainWindow::projectViewHidesHiddenNodes()
{
    Session s;
    QVERIFY(s.start());
    ProjectModel &model = s.model();
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    ProjectWindow dock(model, nullptr);
    ProjectTreeView &view = *dock.treeView();
    TestCommon::WidgetFixture shown(dock, QSize(400, 600));

    // A hidden node of the settings tree.
    const ProjectNode *hidden = s.root().findNode(Ids::EnableTestGui, true);
    QVERIFY(hidden && hidden->isHiddenOption());
    const QModelIndex hiddenIndex = model.indexFromNode(hidden);
    QVERIFY(view.isRowHidden(hiddenIndex.row(), hiddenIndex.parent()));
    const ProjectNode *visible = s.root().findNode(Ids::AutoSaveToNewProject, true);
    const QModelIndex visibleIndex = model.indexFromNode(visible);
    QVERIFY(!view.isRowHidden(visibleIndex.row(), visibleIndex.parent()));

    // A new element whose child is hidden, and its siblings that are not.
    auto element = s.group()->makeElement("11", Types::ProjectNodeApplyState::Applied);
    ProjectNode *secret = element->childAt(0);
    QVERIFY(secret);
    secret->setHiddenOption(true);
    ProjectNode *added = s.group()->insertElementByUid("11", std::move(element), false).first;
    QVERIFY(added);
    const QModelIndex secretIndex = model.indexFromNode(secret);
    QVERIFY(view.isRowHidden(secretIndex.row(), secretIndex.parent()));
    // Every sibling that is no hidden option shows (the element has hidden options of its own).
    int shownSiblings = 0;
    for (int row = 1; row < added->childCount(); ++row) {
        const ProjectNode *sibling = added->childAt(row);
        const QModelIndex index = model.indexFromNode(sibling);
        QCOMPARE(view.isRowHidden(index.row(), index.parent()), sibling->isHiddenOption());
        shownSiblings += !sibling->isHiddenOption();
    }
    QVERIFY(shownSiblings > 0);
    saveShot(dock, "project-view");
    s.group()->takeElementByUid("11");
}

void TestMainWindow::statusBarDisplayModes()
{
    Session s;
    QVERIFY(s.start());
    StatusBar &bar = *s.window->programStatusBar();
    TagProgressStatus &progress = *bar.progressWidget();
    QCOMPARE(bar.displayMode(), int(StatusBar::Idle));
    QVERIFY(progress.allItemsBar()->isHidden());
    saveShot(*s.window, "mainwindow-idle");

    // Far away from the bar: one short file is compact.
    QCursor::setPos(s.window->mapToGlobal(QPoint(5, 5)));
    bar.startProcessing();
    QCOMPARE(bar.displayMode(), int(StatusBar::Idle)); // the next update decides
    bar.onQueueProgress(1, 1);
    QCOMPARE(bar.displayMode(), int(StatusBar::Compact));
    QVERIFY(!progress.allItemsBar()->isHidden());
    QVERIFY(!progress.postProcessingBar()->isHidden());
    QVERIFY(progress.currentItemBar()->isHidden());
    QVERIFY(progress.queueIcon()->isHidden());
    QVERIFY(!bar.storageWidget()->areDetailsVisible());

    // The reader's own widget shows only in the expanded display.
    auto reader = std::make_shared<QLabel>(QStringLiteral("reader"));
    QPointer<QLabel> readerAlive(reader.get());
    bar.onQueuedProducerStarting(reader);
    QCOMPARE(bar.displayMode(), int(StatusBar::Compact));
    QVERIFY(reader->parentWidget() != &bar);

    // An invalid estimate changes nothing, a long one expands.
    bar.onSecondsRemainingChanged(SecondsType{false, 5000.0});
    QCOMPARE(bar.displayMode(), int(StatusBar::Compact));
    bar.onSecondsRemainingChanged(SecondsType{true, 1000.0});
    QCOMPARE(bar.displayMode(), int(StatusBar::Expanded));
    QCOMPARE(reader->parentWidget(), &bar);
    QVERIFY(bar.storageWidget()->areDetailsVisible());
    QVERIFY(progress.areCountsShown());
    bar.onSecondsRemainingChanged(SecondsType{true, 10.0});
    QCOMPARE(bar.displayMode(), int(StatusBar::Compact));
    QVERIFY(reader->parentWidget() == nullptr);

    // The mouse over the bar at an update expands.
    QCursor::setPos(bar.mapToGlobal(bar.rect().center()));
    bar.onSecondsRemainingChanged(SecondsType{true, 11.0});
    QCOMPARE(bar.displayMode(), int(StatusBar::Expanded));
    QCursor::setPos(s.window->mapToGlobal(QPoint(5, 5)));
    bar.onSecondsRemainingChanged(SecondsType{true, 12.0});
    QCOMPARE(bar.displayMode(), int(StatusBar::Compact));
    saveShot(*s.window, "mainwindow-loading-compact");

    // A queue of more than one file expands.
    bar.onQueueProgress(2, 3);
    QCOMPARE(bar.displayMode(), int(StatusBar::Expanded));
    QVERIFY(progress.allItemsBar()->format().contains("(2/3)")
            || progress.allItemsBar()->format() == "%p%");
    saveShot(*s.window, "mainwindow-loading-expanded");

    // Finishing drops the reader's widget from the bar; its owner deletes it, once.
    bar.finishProcessing();
    QCOMPARE(bar.displayMode(), int(StatusBar::Idle));
    QVERIFY(!bar.producerStatusWidget());
    QVERIFY(reader->parentWidget() == nullptr);
    QVERIFY(progress.allItemsBar()->isHidden());
    reader.reset();
    QVERIFY(readerAlive.isNull());

    // A reader widget held while the bar goes is released, not deleted by the bar.
    bar.startProcessing();
    auto held = std::make_shared<QLabel>(QStringLiteral("held"));
    bar.onQueueProgress(1, 2);
    bar.onQueuedProducerStarting(held);
    QCOMPARE(held->parentWidget(), &bar);
    s.window.reset();
    QVERIFY(held->parentWidget() == nullptr);
}

void TestMainWindow::finalFiguresShowAtTheEndOfALoad()
{
    Session s;
    QVERIFY(s.start());
    StatusBar &bar = *s.window->programStatusBar();
    TagProgressStatus &progress = *bar.progressWidget();
    TagStorageStatus &storage = *bar.storageWidget();
    bar.startProcessing();
    bar.onQueueProgress(1, 2); // expanded: the reader's panel shows in the bar
    std::shared_ptr<QWidget> shared = shareWidget(std::make_unique<CSVFileTagReaderStatus>(nullptr));
    auto *reader = static_cast<CSVFileTagReaderStatus *>(shared.get());
    bar.onQueuedProducerStarting(shared);
    QCOMPARE(reader->parentWidget(), &bar);
    QTRY_VERIFY(reader->isBuilt());

    // The reports of a load's last moments, all within one refresh interval.
    TagStorageStatistics statistics;
    for (qint64 done = 1; done <= 500; ++done) {
        bar.onProduceProgress(qulonglong(done), 500);
        bar.onQueuedProducerProgress(ProgressType::of(done), ProgressType::of(500));
        bar.onPostProcessingProgress(qulonglong(done), 500);
        statistics.dataPoints.total.set(done * 20);
        bar.onStorageStatisticsChanged(statistics);
        statistics.clearChanged();
        reader->handleBytesReadProgress(ByteCountType::of(done * 1000));
        reader->handleLinesTotalProgress(LineCountType::of(qint32(done)));
        reader->handleColumnsTotalProgress(ColumnCountType::of(20));
    }
    QVERIFY(progress.hasPendingReports());
    QVERIFY(storage.hasPendingReports());
    QVERIFY(reader->hasPendingReports());

    // The reader's end shows its last figures at once, the end of processing all the others.
    bar.onQueuedProducerFinished();
    QVERIFY(!reader->hasPendingReports());
    QCOMPARE(reader->label(1, 1)->text(),
             Zv::Base::Util::formatSiNumber(500) + QStringLiteral(",20"));
    QCOMPARE(reader->label(0, 1)->text(), Zv::Base::Util::formatSiNumber(500000));
    bar.finishProcessing();
    QVERIFY(!progress.hasPendingReports());
    QVERIFY(!storage.hasPendingReports());
    for (const QProgressBar *done : {progress.allItemsBar(), progress.currentItemBar(),
                                     progress.postProcessingBar()}) {
        QCOMPARE(done->value(), 500);
        QCOMPARE(done->maximum(), 500);
    }
    QCOMPARE(storage.dataPointsPart()->label(0, 2)->text(), Zv::Base::Util::formatSiNumber(10000));
    QCOMPARE(storage.dataPointsPart()->label(0, 2)->toolTip(),
             QStringLiteral("Number of data points\n10000"));
}

void TestMainWindow::expandedStatusBarKeepsTheWindowWidth()
{
    // The expanded display with a reader's panel and large figures needs more width than this
    // window has: it used to set the window's minimum width, and so widen the window (beyond a
    // 1,400 pixel screen with the larger fonts).
    Session s;
    QVERIFY(s.start());
    s.window->resize(700, 500);
    QTRY_COMPARE(s.window->width(), 700);
    StatusBar &bar = *s.window->programStatusBar();
    bar.startProcessing();
    bar.onQueueProgress(1, 2);
    std::shared_ptr<QWidget> shared = shareWidget(std::make_unique<CSVFileTagReaderStatus>(nullptr));
    auto *reader = static_cast<CSVFileTagReaderStatus *>(shared.get());
    bar.onQueuedProducerStarting(shared);
    QCOMPARE(bar.displayMode(), int(StatusBar::Expanded));
    QTRY_VERIFY(reader->isBuilt());
    reader->handleBytesTotalProgress(ByteCountType::of(283530000));
    reader->handleBytesReadProgress(ByteCountType::of(188220000));
    reader->handleLinesTotalProgress(LineCountType::of(1330000));
    reader->handleColumnsTotalProgress(ColumnCountType::of(21));
    TagStorageStatistics statistics;
    statistics.dataPoints.total.set(33550000);
    bar.onStorageStatisticsChanged(statistics);
    reader->flushReports();
    bar.storageWidget()->flushReports();
    QVERIFY(bar.minimumSizeHint().width() > 700); // the case at hand
    QCoreApplication::processEvents();
    saveShot(*s.window, "mainwindow-expanded-narrow");
    QCOMPARE(s.window->width(), 700);
    QVERIFY(s.window->minimumWidth() <= 700);
    QCOMPARE(bar.width(), 700);
    bar.finishProcessing();
}

void TestMainWindow::realLoadsShowTheirProgress()
{
    Session s;
    QVERIFY(s.start());
    StatusBar &bar = *s.window->programStatusBar();
    System &system = *s.context.system();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString first = dir.filePath("first.csv");
    const QString second = dir.filePath("second.csv");
    QVERIFY(TestCommon::writeDateTimeDataFile(first, 400000));
    QVERIFY(TestCommon::writeDateTimeDataFile(second, 400000));
    QCursor::setPos(s.window->mapToGlobal(QPoint(5, 5)));
    QSignalSpy finished(&system, &System::processingFinished);

    // One file: the compact display while it loads.
    QVERIFY(system.queueFile(first));
    QTRY_VERIFY_WITH_TIMEOUT(bar.displayMode() == StatusBar::Compact || finished.count() > 0,
                             30000);
    if (bar.displayMode() == StatusBar::Compact)
        saveShot(*s.window, "load-one-file-compact");
    QTRY_VERIFY_WITH_TIMEOUT(finished.count() == 1, 60000);
    QCOMPARE(bar.displayMode(), int(StatusBar::Idle));
    QVERIFY(!bar.producerStatusWidget());

    // Two files queued: expanded, with the reader's own panel in the bar.
    QVERIFY(system.queueFile(first));
    QVERIFY(system.queueFile(second));
    QTRY_VERIFY_WITH_TIMEOUT(bar.displayMode() == StatusBar::Expanded || finished.count() > 1,
                             30000);
    if (bar.displayMode() == StatusBar::Expanded)
        saveShot(*s.window, "load-two-files-expanded");
    QTRY_VERIFY_WITH_TIMEOUT(finished.count() == 2, 60000);
    QCOMPARE(bar.displayMode(), int(StatusBar::Idle));
    saveShot(*s.window, "load-finished-idle");
}

void TestMainWindow::projectWidgetTexts_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("icon");
    QTest::addColumn<QString>("toolTip");
    QTest::newRow("no project") << QString() << false << "<no project>" << true << false
                                << "No unsaved modifications";
    QTest::newRow("no project, modified") << QString() << true << "<no project>" << true << false
                                          << "Unsaved modifications";
    QTest::newRow("project") << "/data/runs/first.zvp" << false << "first.zvp" << false << true
                             << "/data/runs/first.zvp\nProject has no unsaved modifications";
    QTest::newRow("project, modified")
            << "/data/runs/first.zvp" << true << "first.zvp" << false << true
            << "/data/runs/first.zvp\nProject has unsaved modifications";
}

void TestMainWindow::projectWidgetTexts()
{
    QFETCH(QString, path);
    QFETCH(bool, modified);
    QFETCH(QString, name);
    QFETCH(bool, italic);
    QFETCH(bool, icon);
    QFETCH(QString, toolTip);
    QWidget holder;
    auto *widget = new ProjectWidget(&holder);
    holder.show();
    widget->setProjectName(path);
    widget->setModified(modified);
    QCOMPARE(widget->nameLabel()->text(), name);
    QCOMPARE(widget->nameLabel()->font().italic(), italic);
    QCOMPARE(widget->iconLabel()->isVisible(), icon);
    QCOMPARE(widget->nameLabel()->toolTip(), toolTip);
    QCOMPARE(widget->iconLabel()->toolTip(), toolTip);
    const QPixmap pixmap = widget->iconLabel()->pixmap(Qt::ReturnByValue);
    QVERIFY(!pixmap.isNull());
    QCOMPARE(pixmap.size(), QSize(20, 20));
}

void TestMainWindow::projectModifiedNodeFollowsTheModel()
{
    Session s;
    QVERIFY(s.start());
    ProjectModel &model = s.model();
    StatusBar &bar = *s.window->programStatusBar();
    QSignalSpy barSignal(&bar, &StatusBar::projectModifiedChanged);
    QSignalSpy windowSignal(s.window.get(), &MainWindow::projectModifiedChanged);
    model.setProjectModified(true);
    QCOMPARE(s.value<bool>(Ids::ProjectModified), true);
    QVERIFY(bar.projectWidget()->isModified());
    QCOMPARE(barSignal.count(), 1);
    QCOMPARE(windowSignal.count(), 1);
    model.setProjectModified(false);
    QCOMPARE(s.value<bool>(Ids::ProjectModified), false);
    // Writing node 79 did not mark the project modified again.
    QVERIFY(!model.isModified());
    QCOMPARE(barSignal.count(), 2);
    // The state it already shows: no signal, the node untouched.
    int nodeChanges = 0;
    const QMetaObject::Connection counting
            = connect(&model, &ProjectModel::nodeChanged,
                      [&nodeChanges](Types::ProjectNodeID, ProjectNode &) { ++nodeChanges; });
    bar.onProjectModifiedChanged(false);
    disconnect(counting);
    QCOMPARE(barSignal.count(), 2);
    QCOMPARE(nodeChanges, 0);
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
