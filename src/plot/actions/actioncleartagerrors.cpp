/*
 * Keeps a cached count of tag errors in step with the error model and lets the command run only
 * while that count is not zero. The count is read on initialize and again on each
 * onErrorCountChanged call. checkEnabled and the disabled reason work from the cache, while
 * onTriggered asks the model itself once the user has confirmed.
 */
#include "plot/actions/actioncleartagerrors.h"

#include "base/util/widgets/centeredmessagebox.h"
#include "plot/data/system.h"
#include "plot/data/tagerrormodel.h"
#include "plot/mainwindow/mainwindow.h"

namespace Zv::Plot {

ActionClearTagErrors::ActionClearTagErrors(MainWindow *window)
    : ActionMainWindow(actionId, window, window)
{ }

QString ActionClearTagErrors::text() const
{
    return tr("&Clear Tag Errors");
}

QString ActionClearTagErrors::description() const
{
    return tr("Clear the tag error list");
}

void ActionClearTagErrors::initialize()
{
    ActionMainWindow::initialize();
    refreshErrorCount();
}

// The passed count is ignored and the model is read again, so there is a single way of filling the
// cache.
void ActionClearTagErrors::onErrorCountChanged(uint64_t)
{
    refreshErrorCount();
}

void ActionClearTagErrors::refreshErrorCount()
{
    MainWindow *window = mainWindow();
    const TagErrorModel *errors = window ? window->system().tagErrorModel() : nullptr;
    m_errorCount = errors ? errors->errorCount() : 0;
    // Must follow the assignment, since checkEnabled decides from m_errorCount.
    handleEnabledCheckerUpdateRequired();
}

bool ActionClearTagErrors::checkEnabled()
{
    return ActionMainWindow::checkEnabled() && m_errorCount != 0;
}

QString ActionClearTagErrors::determineEnableOrDisabledReason(bool enabled)
{
    if (enabled)
        return QString();
    // With the base rule satisfied, an empty list is the only cause left.
    if (ActionMainWindow::checkEnabled())
        return tr("No tag errors present");
    return ActionMainWindow::determineEnableOrDisabledReason(enabled);
}

void ActionClearTagErrors::onTriggered()
{
    MainWindow *window = mainWindow();
    if (!window)
        return;
    Base::Util::CenteredMessageBox question(
            QMessageBox::Question, tr("Clear Tag Errors"),
            tr("You are about to clear the tag error list.\n\nAre you sure?"),
            QMessageBox::Yes | QMessageBox::No, window);
    if (question.exec() != QMessageBox::Yes)
        return;
    // Looked up after the question closes, because exec lets events run and the list may have
    // emptied meanwhile.
    TagErrorModel *errors = window->system().tagErrorModel();
    if (errors && errors->errorCount() > 0)
        errors->clearErrors(true);
}

} // namespace Zv::Plot

#include "moc_actioncleartagerrors.cpp"
