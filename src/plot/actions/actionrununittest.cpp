/*
 * Starts a fixed set of self tests through the graphical front end. The main window is taken from
 * that front end, so a null front end gives a command without a window, and triggering it does
 * nothing. initialize() ties the busy signal of the window's system to the enabled check; the
 * check and the disabled reason then read the same busy text.
 */
#include "plot/actions/actionrununittest.h"

#include "plot/actions/unittestgraphicalui.h"
#include "plot/data/system.h"
#include "plot/mainwindow/mainwindow.h"

#include <QIcon>
#include <QKeySequence>

namespace Zv::Plot {

namespace {

// Takes the front end as a parameter because it runs in the base-class initialiser, before m_ui is
// set.
MainWindow *windowOfUi(UnitTestGraphicalUI *ui)
{
    return ui ? ui->mainWindow() : nullptr;
}

} // namespace

ActionRunUnitTest::ActionRunUnitTest(int id, const QString &name, int index, bool fastOnly,
                                     const Types::UnitTestNames &tests, UnitTestGraphicalUI *ui)
    : ActionMainWindow(id, windowOfUi(ui),
                       Base::App::sharedIcon(
                               QStringLiteral(":/images/Resources/icons8-test-results-32.png")),
                       QString(), windowOfUi(ui))
    , m_ui(ui)
    , m_fastOnly(fastOnly)
    , m_tests(tests)
    , m_name(name)
    , m_index(index)
{ }

QString ActionRunUnitTest::text() const
{
    // The index counts from 0 but is shown from 1, padded to two places: index 11 gives "Test 12:
    // ". The name goes in last, so a "%1" inside it stays as it is.
    return tr("Test %1: %2").arg(m_index + 1, 2, 10, QLatin1Char(' ')).arg(m_name);
}

QString ActionRunUnitTest::description() const
{
    return tr("Run the test '%1'").arg(m_name);
}

QKeySequence ActionRunUnitTest::defaultShortcut() const
{
    return QKeySequence();
}

bool ActionRunUnitTest::checkEnabled()
{
    const MainWindow *window = mainWindow();
    return ActionMainWindow::checkEnabled() && (!window || window->systemBusyReason().isEmpty());
}

QString ActionRunUnitTest::determineEnableOrDisabledReason(bool enabled)
{
    if (enabled)
        return QString();
    if (!ActionMainWindow::checkEnabled())
        return ActionMainWindow::determineEnableOrDisabledReason(false);
    const MainWindow *window = mainWindow();
    return window ? window->systemBusyReason() : QString();
}

void ActionRunUnitTest::initialize()
{
    if (MainWindow *window = mainWindow())
        connect(&window->system(), &System::isBusyProcessingChanged, this,
                &ActionRunUnitTest::handleEnabledCheckerUpdateRequired);
    ActionMainWindow::initialize();
}

void ActionRunUnitTest::onTriggered()
{
    if (m_ui)
        m_ui->startTests(m_fastOnly, m_tests);
}

} // namespace Zv::Plot

#include "moc_actionrununittest.cpp"
