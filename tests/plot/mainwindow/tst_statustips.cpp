// The reason a command is disabled reaches the user where Qt shows the status tips of menu
// entries, the main window's status bar: for the entry under the mouse, also while the load
// widgets occupy the bar.

#include "projectprogram.h"

#include "base/app/widgets/action.h"
#include "base/app/widgets/menu.h"
#include "plot/dialogs/tagprogressstatus.h"
#include "plot/mainwindow/statusbar.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Zv::Plot;
using namespace ProjectTesting;

namespace {

// Moves the mouse over the entry of a shown menu, as the window system reports it.
void hoverEntry(QMenu &menu, QAction *entry)
{
    const QPoint at = entry ? menu.actionGeometry(entry).center() : QPoint(-20, -20);
    QMouseEvent move(QEvent::MouseMove, at, menu.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&menu, &move);
}

} // namespace

class TestStatusTips : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        qputenv("XDG_RUNTIME_DIR", m_dir.path().toLocal8Bit());
    }
    void disabledEntriesSayWhy();
    void reasonShowsWhileALoadHoldsTheBar();

private:
    QTemporaryDir m_dir;
};

void TestStatusTips::disabledEntriesSayWhy()
{
    ProjectProgram program;
    QVERIFY(program.start());
    Zv::Base::App::Menu *file = program.window->findMenu(0);
    QVERIFY(file);
    Zv::Base::App::Action *abort = program.window->findAction(5278); // "&Abort Load"
    Zv::Base::App::Action *load = program.window->findAction(5162); // "&Load Dataset"
    QTRY_VERIFY(abort->isInitialized() && load->isInitialized());
    QVERIFY(!abort->isEnabled());
    QStatusBar *bar = program.window->statusBar();

    file->popup(program.window->mapToGlobal(QPoint(40, 40)));
    QVERIFY(QTest::qWaitForWindowExposed(file));
    hoverEntry(*file, abort);
    QCOMPARE(bar->currentMessage(),
             QStringLiteral("Abort the loading of datasets [Disabled: No dataset being loaded]"));
    // An enabled entry shows its own tip, and the disabled one its reason again.
    hoverEntry(*file, load);
    QCOMPARE(bar->currentMessage(), QStringLiteral("Opens one or more dataset files"));
    hoverEntry(*file, abort);
    QCOMPARE(bar->currentMessage(),
             QStringLiteral("Abort the loading of datasets [Disabled: No dataset being loaded]"));
    // Off the entries the reason goes.
    hoverEntry(*file, nullptr);
    QCOMPARE(bar->currentMessage(), QString());

    // The menu going takes the reason with it.
    hoverEntry(*file, abort);
    file->hide();
    QCOMPARE(bar->currentMessage(), QString());
}

void TestStatusTips::reasonShowsWhileALoadHoldsTheBar()
{
    ProjectProgram program;
    QVERIFY(program.start());
    StatusBar *bar = program.window->programStatusBar();
    QVERIFY(bar);
    // A load of three files, expanded with the first reader's panel.
    bar->startProcessing();
    bar->onQueueProgress(0, 3);
    auto first = std::make_shared<QLabel>(QStringLiteral("first reader"));
    bar->onQueuedProducerStarting(first);
    QCOMPARE(bar->displayMode(), int(StatusBar::Expanded));
    QTRY_VERIFY(first->isVisible());

    Zv::Base::App::Menu *file = program.window->findMenu(0);
    Zv::Base::App::Action *save = program.window->findAction(5164); // "&Save Project"
    QTRY_VERIFY(save->isInitialized());
    program.window->setProjectFilename(m_dir.filePath("named.zvp"));
    program.model().setProjectModified(false);
    QTRY_VERIFY(!save->isEnabled());
    file->popup(program.window->mapToGlobal(QPoint(40, 40)));
    QVERIFY(QTest::qWaitForWindowExposed(file));
    hoverEntry(*file, save);
    const QString reason = QStringLiteral("Save the current project. [Disabled: Project not modified]");
    QCOMPARE(bar->currentMessage(), reason);
    QVERIFY(!bar->progressWidget()->isVisible());
    QVERIFY(!first->isVisible());

    // The next reader's panel waits while the reason is shown...
    auto second = std::make_shared<QLabel>(QStringLiteral("second reader"));
    bar->onQueuedProducerStarting(second);
    QCOMPARE(bar->producerStatusWidget(), second.get());
    QCOMPARE(bar->currentMessage(), reason);
    QVERIFY(!second->isVisible());
    // ...and shows with the other load widgets when it goes.
    file->hide();
    QCOMPARE(bar->currentMessage(), QString());
    QTRY_VERIFY(second->isVisible());
    QVERIFY(bar->progressWidget()->isVisible());
    bar->finishProcessing();
}

QTEST_MAIN(TestStatusTips)
#include "tst_statustips.moc"
