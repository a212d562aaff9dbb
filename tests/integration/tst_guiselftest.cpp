// The self tests from the GUI program's menu, end to end: the start-up context and main window
// built as the program's main builds them with "--enable-test-gui", the command "All Fast Tests"
// of the "Self Test" menu, the dialog's log read from the program's objects until it ends with
// "All tests passed.", then the main window takes a key sequence again. With CURVALO_SHOTS_DIR
// set, the dialog is saved as a picture after the run (under xvfb-run with QT_QPA_PLATFORM=xcb
// to see it as a user would).

#include "common/argv.h"
#include "integration/guisession.h"
#include "plot/actions/unittestgraphicalui.h"
#include "plot/app/widgets/guiappcontext.h"
#include "plot/dialogs/unittestdialog.h"
#include "plot/mainwindow/mainwindow.h"
#include "base/app/widgets/action.h"
#include "base/app/widgets/menu.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace Zv::Plot;

namespace {

constexpr int selfTestTimeoutMs = 120000;

// The menu of that identifier among the menus of the menu bar and their sub-menus.
QAction *menuBarCommand(QMenuBar *bar, int menuId, const QString &text)
{
    QList<QMenu *> menus;
    for (QAction *top : bar->actions()) {
        if (top->menu())
            menus << top->menu();
    }
    while (!menus.isEmpty()) {
        QMenu *menu = menus.takeFirst();
        auto *identified = dynamic_cast<Zv::Base::App::Menu *>(menu);
        for (QAction *entry : menu->actions()) {
            if (identified && identified->id() == menuId && entry->text() == text)
                return entry;
            if (entry->menu())
                menus << entry->menu();
        }
    }
    return nullptr;
}

} // namespace

class TestGuiSelfTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        qputenv("XDG_RUNTIME_DIR", m_dir.path().toLocal8Bit());
        GuiSession::removeSettingsBesideTheProgram();
        GuiSession::answerMessageBoxes();
    }

    void cleanupTestCase() { GuiSession::removeSettingsBesideTheProgram(); }

    void allFastTestsFromTheMenu()
    {
        GuiSession::installGuiParts();
        TestCommon::Argv argv({QCoreApplication::applicationFilePath(),
                               QStringLiteral("--enable-test-gui=true")});
        GUIAppContext context;
        context.init(argv.argc(), argv.argv());
        QVERIFY(context.isInitialized());
        {
            auto window = std::make_unique<MainWindow>(context);
            window->resize(1000, 700);
            window->show();
            QVERIFY(QTest::qWaitFor([&] { return window->isInitialized(); }, selfTestTimeoutMs));
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));

            QAction *fast = menuBarCommand(window->menuBar(), 44,
                                           QStringLiteral("Test  2: All Fast Tests"));
            QVERIFY(fast);
            QTRY_VERIFY(fast->isEnabled());
            fast->trigger();

            UnitTestGraphicalUI *ui = window->unitTestUI();
            QVERIFY(ui && ui->dialog());
            QPointer<UnitTestDialog> dialog(ui->dialog());
            QVERIFY(QTest::qWaitFor([&] { return dialog && !dialog->isRunning(); },
                                    selfTestTimeoutMs));
            const QString log = dialog->logText();
            QVERIFY2(log.endsWith(QStringLiteral("Ran 3 out of 4 tests.\nAll tests passed.\n")),
                     qPrintable(log));
            QCOMPARE(log.count(QLatin1Char('\n')), 6);
            const QString shots = qEnvironmentVariable("CURVALO_SHOTS_DIR");
            if (!shots.isEmpty())
                dialog->grab().save(shots + QStringLiteral("/self-test-end-to-end.png"));

            dialog->button()->click();
            QTRY_VERIFY(dialog.isNull());

            // The main window responds: "New Tag Error View" by its key sequence.
            const int before = window->mdiSubWindowCount();
            window->activateWindow();
            QTRY_VERIFY(window->isActiveWindow());
            QTest::keyClick(window->windowHandle(), Qt::Key_E, Qt::ControlModifier);
            QTRY_COMPARE(window->mdiSubWindowCount(), before + 1);
        }
        context.deinit(0);
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestGuiSelfTest)
#include "tst_guiselftest.moc"
