// Quitting asks to save only what would be lost, end to end as a user meets it, with the start-up
// context and main window built as the program's main builds them. A project is saved and opened
// again from the command line; F11 (Focus Markers), clicks on panel titles and activating the
// other data view change only which panel and window are active: the quit asks nothing. A start
// without files and without a project, with a data view opened, a panel hidden and another
// focused, quits without a question too: there is no data a project file could keep. Run
// offscreen, and under a display server (xvfb-run, QT_QPA_PLATFORM=xcb) by its CTest entry.

#include "common/programrun.h"
#include "integration/guiprogram.h"
#include "integration/guisession.h"
#include "base/app/widgets/action.h"
#include "plot/data/system.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagstorage.h"
#include "plot/dataview/dataview.h"
#include "plot/dataview/displaylabel.h"
#include "plot/dataview/markerdisplay.h"
#include "plot/dataview/statisticsdisplay.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/plot/plot.h"
#include "plot/plot/plottable.h"
#include "plot/plot/plottablegroup.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/schema/config.h"
#include "plot/types/nodeids.h"

#include <QApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Zv::Plot;
namespace Ids = Types::NodeIds;

namespace {

constexpr int quitWaitMs = 60000;
constexpr int quitNewDataViewId = 5200;

// The program as its main starts it, with every box it would show recorded and answered No.
struct QuitSession : GuiSession::Program
{
    explicit QuitSession(const QStringList &arguments)
        : Program(arguments, QMessageBox::No)
    { }
    int plots()
    {
        DataView *view = window->dataViews().isEmpty() ? nullptr : window->dataViews().front();
        int count = 0;
        if (view && view->plot())
            for (const auto &group : view->plot()->groups())
                count += int(group.second->plottables().size());
        return count;
    }
    bool activate()
    {
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        return QTest::qWaitForWindowActive(window.get());
    }
    // A key as the user presses it, to the widget that has the keyboard.
    void press(const QKeySequence &key)
    {
        QWidget *focused = QApplication::focusWidget();
        QTest::keySequence(focused ? focused : window.get(), key);
    }
};

// A click on a panel's title, as a user puts the keyboard into a panel.
void clickTitle(DataViewDisplay &panel)
{
    QTest::mouseClick(panel.titleLabel(), Qt::LeftButton);
}

bool holdsKeyboard(const QWidget *target)
{
    const QWidget *focused = QApplication::focusWidget();
    return target && focused && (focused == target || target->isAncestorOf(focused));
}

} // namespace

class TestGuiQuitWithoutChanges : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        GuiSession::startSession(m_dir.path());
        QVERIFY(TestCommon::writeDateTimeDataFile(m_dir.filePath("data.csv"), 3000));
    }
    void cleanupTestCase() { GuiSession::removeSettingsBesideTheProgram(); }

    void openedProjectQuitsWithoutAQuestion()
    {
        const QString project = m_dir.filePath("p.zvp");
        {
            QuitSession s({QStringLiteral("--auto-plot-first-tags=2"), m_dir.filePath("data.csv")});
            QVERIFY(s.window);
            QVERIFY(s.settled(1, 1, quitWaitMs));
            QTRY_COMPARE_WITH_TIMEOUT(s.plots(), 2, quitWaitMs);
            // A second data view, for another window to activate.
            s.window->findAction(quitNewDataViewId)->trigger();
            QTRY_COMPARE(s.window->dataViews().size(), 2);
            s.window->setProjectFileChooser(
                    [&project](const QString &, bool, const QString &) { return project; });
            QVERIFY(s.window->saveProject(true));
            QVERIFY(s.window->close());
        }
        QuitSession s({project});
        QVERIFY(s.window);
        QVERIFY(s.settled(2, 1, quitWaitMs));
        QCOMPARE(s.window->projectFileName(), project);
        QTRY_COMPARE_WITH_TIMEOUT(s.plots(), 2, quitWaitMs);
        QVERIFY(!s.model().isModified());
        QVERIFY(s.activate());
        DataView *view = s.window->dataViews().front();
        QVERIFY(s.window->setDataViewActive(s.window->dataViews().back()->id(), true));
        QVERIFY(s.window->setDataViewActive(view->id(), true));

        // F11 puts the keyboard into the Markers panel; a click on the Statistics panel's title
        // moves it there, and one on the Markers panel's title back.
        s.press(QKeySequence(Qt::Key_F11));
        QTRY_VERIFY(holdsKeyboard(view->markerDisplay()));
        clickTitle(*view->statisticsDisplay());
        QTRY_VERIFY(holdsKeyboard(view->statisticsDisplay()));
        clickTitle(*view->markerDisplay());
        QTRY_VERIFY(holdsKeyboard(view->markerDisplay()));
        QVERIFY2(!s.model().isModified(), "the active panel or window marked the project modified");

        QVERIFY(s.window->close());
        QVERIFY2(s.prompts.isEmpty(), qPrintable(s.prompts.join(QLatin1Char('\n'))));
    }

    void nothingLoadedQuitsWithoutAQuestion()
    {
        GuiSession::removeSettingsBesideTheProgram();
        QuitSession s({});
        QVERIFY(s.window);
        QVERIFY(s.settled(0, 0, quitWaitMs));
        QVERIFY(s.activate());
        s.window->findAction(quitNewDataViewId)->trigger();
        QTRY_COMPARE(s.window->dataViews().size(), 1);
        DataView *view = s.window->dataViews().front();
        QTRY_VERIFY(!view->isInitialising());
        s.press(QKeySequence(Qt::Key_F11));
        QTRY_VERIFY(holdsKeyboard(view->markerDisplay()));
        // A panel hidden is a change of the data view, kept in the settings file.
        view->setViewVisible(Types::DataViewViewId::Statistics, false);
        QTRY_VERIFY(s.model().isModified());

        QVERIFY(s.window->close());
        QVERIFY2(s.prompts.isEmpty(), qPrintable(s.prompts.join(QLatin1Char('\n'))));
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestGuiQuitWithoutChanges)
#include "tst_guiquitwithoutchanges.moc"
