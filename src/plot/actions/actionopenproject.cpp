/*
 * Offers the plain and the custom command for opening a project and ties them to the main window's
 * refusal text. An empty text means that a project can be opened, any other text is the reason why
 * not. That one text decides the enabled state, explains a disabled command and fills the box
 * shown by onTriggered. A change of it, signalled by the window, asks for a new check.
 */
#include "plot/actions/actionopenproject.h"

#include "base/app/shortcutregistry.h"
#include "plot/mainwindow/mainwindow.h"

namespace Zv::Plot {

ActionOpenProject::ActionOpenProject(bool custom, MainWindow *window)
    : ActionMainWindow(custom ? customId : plainId, window, window)
    , m_custom(custom)
{ }

QString ActionOpenProject::text() const
{
    return m_custom ? tr("Open &Project Custom...") : tr("&Open Project");
}

QString ActionOpenProject::description() const
{
    return m_custom ? tr("Open a project from file with configurable options.")
                    : tr("Open a project from file.");
}

QKeySequence ActionOpenProject::defaultShortcut() const
{
    return QKeySequence(QString::fromLatin1(m_custom
                                                    ? Base::App::DefaultShortcuts::openProjectCustom
                                                    : Base::App::DefaultShortcuts::openProject));
}

QIcon ActionOpenProject::icon() const
{
    return Base::App::sharedIcon(QStringLiteral(":/images/Resources/icons8-open-document-32.png"));
}

namespace {

QString openRefusalOf(const MainWindow *window)
{
    // A missing window gives an empty text, so it raises no objection here and the base rule alone
    // decides.
    return window ? window->projectOpenRefusal() : QString();
}

} // namespace

bool ActionOpenProject::checkEnabled()
{
    return ActionMainWindow::checkEnabled() && openRefusalOf(mainWindow()).isEmpty();
}

QString ActionOpenProject::determineEnableOrDisabledReason(bool enabled)
{
    if (enabled)
        return QString();
    // When both rules fail, the reason of the base rule wins; the refusal text is given only once
    // the base rule is met.
    if (!ActionMainWindow::checkEnabled())
        return ActionMainWindow::determineEnableOrDisabledReason(false);
    return openRefusalOf(mainWindow());
}

void ActionOpenProject::initialize()
{
    // Connected before the base set-up runs, so that a change signalled from then on already leads
    // to a new check.
    if (MainWindow *window = mainWindow())
        connect(window, &MainWindow::projectOpenRefusalChanged, this,
                &ActionOpenProject::handleEnabledCheckerUpdateRequired);
    ActionMainWindow::initialize();
}

void ActionOpenProject::onTriggered()
{
    MainWindow *window = mainWindow();
    if (!window)
        return;
    // No file is asked for that could not be opened: a request that still comes is told why.
    const QString refusal = window->projectOpenRefusal();
    if (!refusal.isEmpty()) {
        // The message adds the full stop after the refusal, so that text should come without one:
        // "Busy" is shown as "Busy."
        window->prompt({QMessageBox::Warning, tr("Open Project"),
                        tr("No project can be opened now.\n\n%1.").arg(refusal),
                        QMessageBox::Ok, {}, false});
        return;
    }
    const QString path = window->askProjectFileName(tr("Open Project"));
    // An empty name ends the command with nothing opened. Both variants share the path up to this
    // call, where m_custom tells them apart.
    if (!path.isEmpty())
        window->openProject(path, m_custom);
}

} // namespace Zv::Plot

#include "moc_actionopenproject.cpp"
