/*
 * Shows a command with its text and key sequence but keeps it disabled, since checkEnabled answers
 * false in every case.
 */
#include "plot/actions/actionplaceholder.h"

#include "plot/mainwindow/mainwindow.h"

namespace Zv::Plot {

ActionPlaceholder::ActionPlaceholder(int id, const QString &text, const QKeySequence &key,
                                     Base::App::MainWindow *window)
    : ActionMainWindow(id, window, text, window)
    , m_key(key)
{
    setShortcut(key);
    setEnabled(false);
}

bool ActionPlaceholder::checkEnabled()
{
    return false;
}

QString ActionPlaceholder::determineEnableOrDisabledReason(bool enabled)
{
    return enabled ? QString() : QStringLiteral("Not available in this version");
}

QKeySequence ActionPlaceholder::defaultShortcut() const
{
    // Kept apart from the action's current shortcut, so the default stays known when that shortcut
    // is changed.
    return m_key;
}

} // namespace Zv::Plot

#include "moc_actionplaceholder.cpp"
