// The program's main window in-process, over the real settings tree of a started GUI context:
// identity, geometry and main-window settings, the close questions, the hub of the data views
// and the project view. The status bar has tst_mainwindowstatusbar.

#include "common/eventturns.h"
#include "intlistmetatype.h"
#include "mainwindowsession.h"

#include "base/app/widgets/licenseitem.h"
#include "base/app/widgets/mdiarea.h"
#include "base/app/widgets/menu.h"
#include "base/util/log.h"
#include "base/util/widgets/centeredmessagebox.h"
#include "common/widgetfixture.h"
#include "plot/app/widgets/guiappcontext.h"
#include "plot/dataview/dataview.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/mainwindow/projecttreeview.h"
#include "plot/mainwindow/projectwindow.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/project/projectnodeapplier.h"
#include "plot/project/xmlfile.h"
#include "plot/schema/config.h"
#include "plot/schema/projectnodedataview.h"
#include "plot/schema/projectnodedataviews.h"
#include "plot/types/nodeids.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace Zv::Plot;
namespace Ids = Types::NodeIds;
using MainWindowTesting::ProbeWindow;
using MainWindowTesting::Session;


namespace {

// An applier without any work of its own: the test emits its start signal and calls finish(), so
// the window can be held in a running apply for as long as the checks need.
class NullApplier : public ProjectNodeApplier
{
public:
    // An abort request changes nothing here; the end is reported by finish() alone.
    void abortApply() override { }
    void finish() { emit applyFinished(true); }
};

// Reads the whole log as text. A log that can't be opened gives an empty string, the same as an
// empty log, so callers should compare sizes or search for text and not read a meaning into
// emptiness.
QString logText()
{
    QFile file(Zv::Base::Util::appLog().filePath());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The marker is a file whose presence alone is looked at; its content plays no part in these
// tests.
bool markerExists()
{
    return QFileInfo::exists(MainWindow::settingsModifiedMarkerPath());
}

// Creates an empty marker file or removes it; removing one that isn't there is fine, as the result
// is ignored. A failing QVERIFY returns from this helper only: the failure is recorded, but the
// calling test runs on.
void setMarker(bool present)
{
    if (!present) {
        QFile::remove(MainWindow::settingsModifiedMarkerPath());
        return;
    }
    QFile file(MainWindow::settingsModifiedMarkerPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
}

} // namespace

// Each test function starts a Session of its own, so window, model and recorded prompts don't
// carry over between tests or data rows. The marker file and the log live outside the window, so
// tests that touch them clean up or measure from an offset.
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
};

// Each row pairs a key with the expected result written as text, so that pixmaps, lists and
// strings fit one column: an image becomes "64x64", a list is joined with "|".
void TestMainWindow::identityHooks_data()
{
    QTest::addColumn<QString>("hook");
    QTest::addColumn<QString>("expected");
    // Only the start of the title; the version that follows is compared with versionText() in the
    // test.
    QTest::newRow("title") << "title" << "Curvalo v";
    QTest::newRow("floating point") << "float" << "32-bit IEC 559/IEEE 754";
    // The manual is expected beside the running executable. Only the path is compared, not whether
    // the file is there.
    QTest::newRow("manual") << "manual"
                            << QFileInfo(QCoreApplication::applicationFilePath()).absolutePath()
                    + "/CurvaloManual.pdf";
    QTest::newRow("program logo") << "logo2" << "64x64";
    QTest::newRow("company logo") << "logo3" << "150x59";
    // A logo number without an image must give a null pixmap.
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
    // A null pixmap gets a word of its own, so that it can't be mistaken for an image with a size.
    const auto logoText = [](const QPixmap &pixmap) {
        return pixmap.isNull() ? QStringLiteral("null")
                               : QStringLiteral("%1x%2").arg(pixmap.width()).arg(pixmap.height());
    };
    // A key that no branch below handles leaves this empty, so a misspelt row fails at the final
    // compare.
    QString actual;
    // This branch returns early because the row holds a prefix, which the full compare at the end
    // would reject.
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

// Changes the window and expects the settings to follow. The waiting compares run the event loop,
// since the platform may deliver moves, resizes and state changes later than the call that asked
// for them.
void TestMainWindow::geometryIsWrittenToTheSettings()
{
    QFETCH(QString, change);
    Session s;
    QVERIFY(s.start());
    MainWindow &w = *s.window;
    if (change == "move") {
        // move() places the frame, so frameGeometry() is the right counterpart; geometry() would
        // leave out the title bar and borders. The last check proves that the window really went
        // to 130 and that setting and window don't merely agree on some other place.
        w.move(130, 70);
        QTRY_COMPARE(s.value<int>(Ids::MainWindowPosX), w.frameGeometry().x());
        // Not waited for: once the new x is in the settings, y must be there as well.
        QCOMPARE(s.value<int>(Ids::MainWindowPosY), w.frameGeometry().y());
        QCOMPARE(w.frameGeometry().x(), 130);
    } else if (change == "resize") {
        w.resize(640, 480);
        QTRY_COMPARE(s.value<int>(Ids::MainWindowWidth), 640);
        QCOMPARE(s.value<int>(Ids::MainWindowHeight), 480);
    } else if (change == "state") {
        // Passing through "Maximized" first makes the later "Normal" proof of a second write and
        // not just the value the setting started with.
        w.showMaximized();
        QTRY_COMPARE(s.value<QString>(Ids::MainWindowState), QStringLiteral("Maximized"));
        w.showNormal();
        QTRY_COMPARE(s.value<QString>(Ids::MainWindowState), QStringLiteral("Normal"));
    } else {
        QVERIFY(w.setProjectWindowVisible(true, false));
        // The user drags the splitter of a dock that is laid out.
        QTRY_VERIFY(w.projectWindow()->isVisible() && w.projectWindow()->width() > 0);
        // The comma expression asks for the new width again on every poll, then tests it, because
        // a single request can be lost while the layout is still settling. Widths from 410 to 430
        // pass, for at most two seconds of trying.
        QTRY_VERIFY_WITH_TIMEOUT((w.resizeDocks({w.projectWindow()}, {420}, Qt::Horizontal),
                                  qAbs(w.projectWindow()->width() - 420) <= 10),
                                 2000);
        // Compared with the width the dock really got, not with 420, as the step before allows 10
        // pixels either way.
        QTRY_COMPARE(s.value<int>(Ids::MainWindowProjectWidth), w.projectWindow()->width());
    }
    // Whatever the change was, writing it must have marked the project as modified.
    QVERIFY(s.model().isModified());
}

// The id travels as an int and is cast back in the test. The expected text is also the key that
// picks the check, so a new row needs a matching branch there, or it would pass without checking
// anything.
void TestMainWindow::settingChangesActOnTheWindow_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("x") << int(Ids::MainWindowPosX) << QVariant(210) << "x=210";
    QTest::newRow("width") << int(Ids::MainWindowWidth) << QVariant(700) << "width=700";
    QTest::newRow("height") << int(Ids::MainWindowHeight) << QVariant(500) << "height=500";
    // Keywords are read without regard to case, here and in the "LEFT" row below.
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

// The opposite direction of geometryIsWrittenToTheSettings: the node is written and the window has
// to follow.
void TestMainWindow::settingChangesActOnTheWindow()
{
    QFETCH(int, id);
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    Session s;
    QVERIFY(s.start());
    MainWindow &w = *s.window;
    // The side can be seen only on a dock that exists, so the project window is shown before its
    // side is changed.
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
        // Checked without waiting, so the area must switch within setValue(). The size, position
        // and state checks above wait, as the window system takes part in them.
        QCOMPARE(w.mdiArea()->viewMode(), QMdiArea::TabbedView);
    } else if (expected == "West" || expected == "South") {
        QCOMPARE(w.mdiArea()->tabPosition(),
                 expected == "West" ? QTabWidget::West : QTabWidget::South);
        // The area's report comes back as the written keyword.
        QCOMPARE(s.value<QString>(Ids::MainWindowTabPosition),
                 expected == "West" ? QStringLiteral("Left") : QStringLiteral("Below"));
    } else if (expected == "project left" || expected == "project right") {
        // In the "project left" row the setting alone has to create and show the dock, as nothing
        // was shown beforehand.
        QVERIFY(w.isProjectWindowVisible());
        QVERIFY(w.projectWindow());
        QCOMPARE(w.dockWidgetArea(w.projectWindow()),
                 expected == "project left" ? Qt::LeftDockWidgetArea : Qt::RightDockWidgetArea);
    }
}

// Guards against an endless exchange: a move writes the setting, the node change is reported back
// to the window, and the window must not answer it with another move or write.
void TestMainWindow::ownWritesComeBackWithoutLoop()
{
    Session s;
    QVERIFY(s.start());
    MainWindow &w = *s.window;
    int writesOfX = 0;
    const QMetaObject::Connection counting = connect(
            &s.model(), &ProjectModel::nodeChanged,
            [&writesOfX](Types::ProjectNodeID id, ProjectNode &) {
                // The comparison adds 1 for the x node and 0 for other nodes.
                writesOfX += id == Ids::MainWindowPosX;
            });
    w.move(160, 90);
    QTRY_COMPARE(s.value<int>(Ids::MainWindowPosX), 160);
    // Once the turns the move and the write took have run: the write that came back moved
    // nothing and wrote nothing again.
    TestCommon::runPendingTurns();
    // The lambda refers to a local counter that is destroyed before the session, so the connection
    // is cut here; a node change during teardown would otherwise write to a dead variable.
    disconnect(counting);
    // A second write would mean that the window answered its own change.
    QCOMPARE(writesOfX, 1);
    QCOMPARE(w.frameGeometry().topLeft(), QPoint(160, 90));
}

// Follows one dock through show, close, a change of side by the setting and a move by the dock
// itself, counting the visibility signals along the way.
void TestMainWindow::projectWindowDefaultsAndSides()
{
    Session s;
    QVERIFY(s.start());
    MainWindow &w = *s.window;
    QSignalSpy visible(&w, &MainWindow::projectWindowVisibleChanged);
    QVERIFY(w.setProjectWindowVisible(true, false));
    // The return value tells whether anything changed, so showing a visible window gives false. It
    // must not signal either, or the count at the end would be off.
    QVERIFY(!w.setProjectWindowVisible(true, false));
    ProjectWindow *dock = w.projectWindow();
    QVERIFY(dock);
    QCOMPARE(dock->windowTitle(), QStringLiteral("Project View"));
    QCOMPARE(w.dockWidgetArea(dock), Qt::LeftDockWidgetArea);
    // The default width is 300, with 10 pixels of play for the layout.
    QTRY_VERIFY(qAbs(dock->width() - 300) <= 10);
    QCOMPARE(s.value<bool>(Ids::MainWindowProjectVisible), true);
    MainWindowTesting::saveShot(w, "mainwindow-project-left");

    // Its close button keeps the window for the next show.
    dock->close();
    QVERIFY(!w.isProjectWindowVisible());
    QCOMPARE(s.value<bool>(Ids::MainWindowProjectVisible), false);
    QVERIFY(w.setProjectWindowVisible(true, false));
    // The same pointer proves that closing hid the window and did not replace it.
    QCOMPARE(w.projectWindow(), dock);

    // The setting moves it to the other side as a new window; the dock's own move only
    // writes the setting.
    QVERIFY(s.root().setValue<bool>(Ids::MainWindowProjectRight, true));
    // Waits for a dock that is neither null nor the old one, so a moment without any dock during
    // the swap is tolerated. From here on the old pointer is used for comparison only.
    QTRY_VERIFY(w.projectWindow() && w.projectWindow() != dock);
    QCOMPARE(w.dockWidgetArea(w.projectWindow()), Qt::RightDockWidgetArea);
    MainWindowTesting::saveShot(w, "mainwindow-project-right");
    ProjectWindow *right = w.projectWindow();
    // Moves the dock directly, as a drag by the user would. The setting has to follow, and the
    // dock must not be rebuilt in answer to that write.
    w.addDockWidget(Qt::LeftDockWidgetArea, right);
    QTRY_COMPARE(s.value<bool>(Ids::MainWindowProjectRight), false);
    QCOMPARE(w.projectWindow(), right);
    QCOMPARE(visible.count(), 5); // shown, closed, shown, rebuilt (hidden and shown)
}

// While an apply runs, a change of the current view or of the project window's visibility must not
// reach the settings, which the apply may be filling itself. After the last apply has finished,
// writing resumes.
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
    // The window takes ownership in the next line, so a plain pointer is kept to drive the
    // applier.
    NullApplier *running = applier.get();
    w.setRunningApplier(std::move(applier));
    // Emitted by the test because this applier never starts by itself. It raises the window's
    // apply count to 1.
    emit running->applyStarted();
    QCOMPARE(w.applyCount(), 1);
    // The window does switch to the second view, but the stored id stays 1.
    w.mdiArea()->setCurrentSubWindow(second);
    QCOMPARE(w.currentDataView(), second);
    QVERIFY(w.setProjectWindowVisible(true, false));
    QCOMPARE(s.value<int>(Ids::ActiveDataViewId), 1);
    QCOMPARE(s.value<bool>(Ids::MainWindowProjectVisible), false);

    // Has to be made while the applier still lives; it turns null when the object is deleted,
    // which the wait below looks for.
    QPointer<NullApplier> gone(running);
    running->finish();
    QCOMPARE(w.applyCount(), 0);
    // The window lets go of the applier at once, while its deletion is given event loop turns: the
    // applier is still inside its own finish() when the signal is handled.
    QVERIFY(!w.runningApplier());
    QTRY_VERIFY(gone.isNull());
    // The second view is already current, so choosing it again would change nothing. Going to the
    // first and back makes a real switch, and the id 2 proves that writing works again.
    w.mdiArea()->setCurrentSubWindow(first);
    QCOMPARE(s.value<int>(Ids::ActiveDataViewId), 1);
    w.mdiArea()->setCurrentSubWindow(second);
    QCOMPARE(s.value<int>(Ids::ActiveDataViewId), 2);
}

// Columns in order: marker file present beforehand, settings changed here, running instances
// including this one, answers given in turn, questions expected, result of confirmClose(),
// settings file written, marker present afterwards.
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

    // The %1 is filled with one of the two sentences below, depending on whether this instance
    // changed settings too.
    const QString otherModified = QStringLiteral(
            "Another instance of Curvalo modified settings.\n%1\n"
            "Saving now will overwrite the modifications of the other instance.\n\n"
            "Save settings and workspace?\n\n"
            "Click [Yes] to save settings and workspace; then quit.\n"
            "Click [No] to not save anything; then quit.\n"
            "Click [Cancel] to not save anything and abort.");
    const QString notModifiedHere = otherModified.arg("This instance did not modify settings.");
    const QString modifiedHere = otherModified.arg("This instance also modified settings.");
    // Two instances mean one other and the singular text; the row with four instances expects "3
    // other" and the plural.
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

    // With nothing to ask, the close saves all the same.
    QTest::newRow("alone, nothing changed") << false << false << 1 << QList<int>() << QStringList()
                                            << true << true << false;
    QTest::newRow("alone, marker, yes") << true << false << 1 << QList<int>{yes}
                                        << QStringList{notModifiedHere} << true << true << false;
    // When this is the last instance, the marker goes even if saving was refused. With another one
    // still running it stays, as the later "no" row shows.
    QTest::newRow("alone, marker, no") << true << false << 1 << QList<int>{no}
                                       << QStringList{notModifiedHere} << true << false << false;
    // Cancel leaves everything as it was: window open, nothing saved, marker kept.
    QTest::newRow("alone, marker, cancel") << true << true << 1 << QList<int>{cancel}
                                           << QStringList{modifiedHere} << false << false << true;
    // Saving changed settings beside a running instance leaves a marker that wasn't there before,
    // so that the other one can ask its own question when it closes.
    QTest::newRow("one other, changed, ok") << false << true << 2 << QList<int>{ok}
                                            << QStringList{oneOther} << true << true << true;
    QTest::newRow("one other, changed, cancel") << false << true << 2 << QList<int>{cancel}
                                                << QStringList{oneOther} << false << false << false;
    QTest::newRow("three others, changed, ok") << false << true << 4 << QList<int>{ok}
                                               << QStringList{threeOthers} << true << true << true;
    // Both questions can come up in one close: first the one about the marker, then the one about
    // running instances.
    QTest::newRow("marker, changed, one other, yes and ok")
            << true << true << 2 << QList<int>{yes, ok} << QStringList{modifiedHere, oneOther}
            << true << true << true;
    // After "no" nothing will be saved, so the second question must not be asked although another
    // instance runs.
    QTest::newRow("marker, changed, one other, no") << true << true << 2 << QList<int>{no}
                                                    << QStringList{modifiedHere} << true << false
                                                    << true;
    // Another running instance alone is no reason to ask; this instance has to have changed
    // settings.
    QTest::newRow("one other, nothing changed") << false << false << 2 << QList<int>()
                                                << QStringList() << true << true << false;
}

// Runs one close with prepared answers, then checks the questions, the file, the marker, the log
// and the model, and at last what the destructor adds to that.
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
    // Without the old file, its existence after the close proves that this close wrote it.
    QFile::remove(settingsPath);
    const int holdBefore = s.model().suppressModifiedCount();
    // The log grows over all rows, so a "NOT saved" line from an earlier row must be cut off
    // before searching.
    const int logBefore = logText().size();

    QCOMPARE(s.window->confirmClose(), closes);

    QStringList shown;
    for (const MessagePrompt &prompt : s.prompts) {
        QCOMPARE(prompt.title, QStringLiteral("Save Settings and Workspace"));
        QCOMPARE(prompt.icon, QMessageBox::Warning);
        shown << prompt.text;
    }
    QCOMPARE(shown, texts);
    // The session recorded the questions and answered them itself, so the boxes are built again
    // here for the screenshots.
    for (size_t i = 0; i < s.prompts.size(); ++i) {
        // The box a user would see for this question.
        const MessagePrompt &prompt = s.prompts[i];
        Zv::Base::Util::CenteredMessageBox box(prompt.icon, prompt.title, prompt.text,
                                               prompt.buttons);
        box.show();
        // The first question of the row "alone, marker, yes" gives the name
        // "close-question-alone,_marker,_yes-0".
        MainWindowTesting::saveShot(box, QStringLiteral("close-question-%1-%2")
                              .arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'))
                              .arg(i));
    }
    QCOMPARE(QFileInfo::exists(settingsPath), saved);
    QCOMPARE(markerExists(), markerAfter);
    // True for the "no" answers alone. After a cancel nothing is saved either, but the window
    // stays open, so saving must remain enabled and the log silent.
    const bool skipped = closes && !saved;
    QCOMPARE(s.model().isSaveDisabled(), skipped);
    QCOMPARE(logText().mid(logBefore).contains("Settings file NOT saved."), skipped);
    // A confirmed close leaves one more hold on the modified state, so that teardown can't mark
    // the project as changed; a cancelled close must give its hold back.
    QCOMPARE(s.model().suppressModifiedCount(), holdBefore + (closes ? 1 : 0));

    // What a skipped save decided holds for the destructor too.
    s.window.reset();
    // After "yes" the file is there already, after "no" the destructor must not write it, and
    // after a cancel the destructor does save it: saved is false, but !closes is true.
    QCOMPARE(QFileInfo::exists(settingsPath), saved || !closes);
    // The marker would otherwise still be there when the next test or row starts.
    QFile::remove(MainWindow::settingsModifiedMarkerPath());
}

// A save that fails is reported in a box with its error list, but doesn't keep the window from
// closing.
void TestMainWindow::failedSettingsSaveShowsItsErrorBox()
{
    Session s;
    QVERIFY(s.start());
    const QString settingsPath = s.model().settingsFile().fileName();
    // A folder where the settings file belongs cannot be replaced by the file.
    QFile::remove(settingsPath);
    QVERIFY(QDir().mkpath(settingsPath));
    const bool closes = s.window->confirmClose();
    // The folder is removed before any check, because a failing check returns at once and would
    // leave it in the place of the settings file. That is why the result is held in a variable.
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

// The replaced aborter answers at once that the operation did not end, so the message appears
// without a real wait of 10 seconds.
void TestMainWindow::destructorReportsAnAbortThatTimedOut()
{
    Session s;
    QVERIFY(s.start());
    s.window->setLoadAborter([] { return false; });
    // Destroying the window triggers the abort. The prompts belong to the session and can still be
    // read afterwards.
    s.window.reset();
    QCOMPARE(s.prompts.size(), size_t(1));
    QCOMPARE(s.prompts[0].title, QStringLiteral("Abort Operation Failure"));
    QCOMPARE(s.prompts[0].text,
             QStringLiteral("An operation did not end successfully in time (10000ms).\n"
                            "That operation has been killed."));
    QCOMPARE(s.prompts[0].icon, QMessageBox::Critical);
}

// Follows data views from opening to closing through the registry, the project elements, the
// current view, the stored id and the panel menus, which have to agree at each stage.
void TestMainWindow::hubFollowsDataViews()
{
    Session s;
    QVERIFY(s.start());
    MainWindow &w = *s.window;
    // Checks the model's consistency on its changes throughout the test and reports a breach as a
    // test failure.
    QAbstractItemModelTester tester(&s.model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The panel menus of the menu bar.
    std::vector<Zv::Base::App::Menu *> menus;
    // Ids 7 to 14 make eight menus, hence the 8 expected whenever a data view is current.
    for (int id = 7; id <= 14; ++id)
        menus.push_back(w.findMenu(id));
    // A null entry would crash the counting below, so all menus must be found first.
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
    // Opening a view creates its project element, stored under the view's id as decimal text.
    QVERIFY(s.group()->elementByUid("3"));
    QVERIFY(s.group()->elementByUid("5"));
    QCOMPARE(w.dataViews(), (QList<DataView *>{a, b}));

    // Opening the views may already have changed the current one, so counting starts afresh here.
    current.clear();
    w.mdiArea()->setCurrentSubWindow(a);
    QCOMPARE(current.count(), 1);
    QCOMPARE(w.currentDataView(), a);
    QCOMPARE(menusEnabled(), 8);
    QCOMPARE(s.value<int>(Ids::ActiveDataViewId), 3);

    // Another kind of sub-window keeps the data view current.
    auto other = std::make_unique<Zv::Base::App::MdiSubWindow>(&w);
    // The area takes ownership of the window, so a plain pointer is kept for selecting it.
    Zv::Base::App::MdiSubWindow *errors = other.get();
    w.mdiArea()->addSubWindow(std::move(other));
    w.mdiArea()->setCurrentSubWindow(errors);
    QCOMPARE(w.currentDataView(), a);
    QCOMPARE(current.count(), 1);
    QCOMPARE(menusEnabled(), 8);

    QVERIFY(w.setDataViewActive(5, true));
    QCOMPARE(w.currentDataView(), b);
    QCOMPARE(current.count(), 2);
    // An id without an open view is refused and leaves the current view alone.
    QVERIFY(!w.setDataViewActive(99, true));

    // Closing the current view: whatever the area makes current decides.
    b->close();
    QTRY_VERIFY(!s.group()->elementByUid("5"));
    QTRY_COMPARE(w.dataViewRegistry().count(5), size_t(0));
    // The cast gives null if the area picked the other kind of sub-window, so the check holds for
    // either choice.
    DataView *expected = qobject_cast<DataView *>(w.mdiArea()->currentSubWindow());
    QCOMPARE(w.currentDataView(), expected);
    // One signal for selecting a, one for b and one for closing b.
    QCOMPARE(current.count(), 3);

    // The last data view goes while the other sub-window stays: no current view, menus off.
    w.mdiArea()->setCurrentSubWindow(a);
    current.clear();
    a->close();
    QTRY_VERIFY(!s.group()->elementByUid("3"));
    QCOMPARE(w.currentDataView(), nullptr);
    // Several changes may be reported on the way, so the number is left open; what counts is that
    // the last one carries null.
    QVERIFY(current.count() >= 1);
    QCOMPARE(current.last().at(0).value<DataView *>(), nullptr);
    QCOMPARE(menusEnabled(), 0);
    QVERIFY(w.dataViewRegistry().empty());
}

// Checks that an existing project element is taken over when its view opens, that signals of a
// view are passed on with its id, and that a missing group is tolerated.
void TestMainWindow::hubKeepsRestoredElementAndRelaysChanges()
{
    Session s;
    QVERIFY(s.start());
    MainWindow &w = *s.window;
    // An element restored from a project before its view opens.
    ProjectNodeDataViews *group = s.group();
    QVERIFY(group);
    auto restored = group->makeElement("7", Types::ProjectNodeApplyState::NotYetAppliedDynamic);
    // Ownership moves into the group with the insert; this pointer is kept to recognise the
    // element later.
    ProjectNodeDataView *element = restored.get();
    QVERIFY(group->insertElementByUid("7", std::move(restored), false).second);
    QSignalSpy opened(&w, &MainWindow::dataViewOpened);
    DataView *view = s.addDataView(7);
    QVERIFY(view);
    QCOMPARE(opened.count(), 1);
    // The same address shows that opening the view used the restored element and didn't put a new
    // one in its place.
    QCOMPARE(group->elementByUid("7"), element);

    QSignalSpy axes(&w, &MainWindow::axesChanged);
    QSignalSpy groups(&w, &MainWindow::groupsChanged);
    QSignalSpy sources(&w, &MainWindow::sourcesChanged);
    QSignalSpy ranges(&w, &MainWindow::axisVisibleRangeChanged);
    // The signals are emitted by hand, with no real change in the view, so only the passing on is
    // tested.
    emit view->axesChanged(Types::AxisDirection::Vertical, AxisIDSet{Types::AxisID(2)}, {});
    emit view->groupsChanged({}, GroupIDSet{Types::PlottableGroupID(1)});
    emit view->sourcesChanged(Types::AxisDirection::Horizontal, Types::AxisID(0), {}, {}, {});
    emit view->axisVisibleRangeChanged(Types::AxisDirection::Horizontal, Types::AxisID(0),
                                       Range());
    for (QSignalSpy *spy : {&axes, &groups, &sources, &ranges}) {
        QCOMPARE(spy->count(), 1);
        QCOMPARE(spy->at(0).at(0).value<Types::DataViewID>(), 7u);
    }
    // The window puts the view's id in front, which shifts the arguments by one: id at 0,
    // direction at 1, axis set at 2.
    QVERIFY(axes.at(0).at(2).value<AxisIDSet>() == AxisIDSet{Types::AxisID(2)});

    // Without a data-view group a view is registered but announces nothing.
    std::unique_ptr<ProjectNode> taken = group->parent()->takeChild(Ids::DataViews);
    QVERIFY(taken);
    DataView *orphan = s.addDataView(8);
    QVERIFY(orphan);
    // Still the one signal from view 7.
    QCOMPARE(opened.count(), 1);
    orphan->close();
    QTRY_COMPARE(w.dataViewRegistry().count(8), size_t(0));
}

// Uses a project window of its own over the session's model, and checks both nodes that were there
// when the view was made and nodes added later.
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
    // The view keeps hiddenness per row below a parent, so the index has to be split into these
    // two.
    QVERIFY(view.isRowHidden(hiddenIndex.row(), hiddenIndex.parent()));
    const ProjectNode *visible = s.root().findNode(Ids::AutoSaveToNewProject, true);
    const QModelIndex visibleIndex = model.indexFromNode(visible);
    QVERIFY(!view.isRowHidden(visibleIndex.row(), visibleIndex.parent()));

    // A new element whose child is hidden, and its siblings that are not.
    auto element = s.group()->makeElement("11", Types::ProjectNodeApplyState::Applied);
    ProjectNode *secret = element->childAt(0);
    QVERIFY(secret);
    // Set before the element joins the tree, so the view must apply it to rows as they are
    // inserted.
    secret->setHiddenOption(true);
    ProjectNode *added = s.group()->insertElementByUid("11", std::move(element), false).first;
    QVERIFY(added);
    const QModelIndex secretIndex = model.indexFromNode(secret);
    QVERIFY(view.isRowHidden(secretIndex.row(), secretIndex.parent()));
    // Every sibling that is no hidden option shows (the element has hidden options of its own).
    int shownSiblings = 0;
    // Row 0 is the child hidden above and has been checked already.
    for (int row = 1; row < added->childCount(); ++row) {
        const ProjectNode *sibling = added->childAt(row);
        const QModelIndex index = model.indexFromNode(sibling);
        QCOMPARE(view.isRowHidden(index.row(), index.parent()), sibling->isHiddenOption());
        shownSiblings += !sibling->isHiddenOption();
    }
    // Without this, an element with no visible siblings would pass the loop and prove nothing
    // about rows that should show.
    QVERIFY(shownSiblings > 0);
    MainWindowTesting::saveShot(dock, "project-view");
    // Taken out while the view and the model tester are still attached, so the removal runs
    // through both.
    s.group()->takeElementByUid("11");
}

// Supplies main() with an application object, which the widgets need. The moc file is included
// below because the test class with its Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
