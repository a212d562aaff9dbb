/*
 * Moves the focus between the panels of the current data view, either to one fixed panel or, when
 * next is set, to the following one. In the next form the stored view plays no part in the texts,
 * the state or the trigger. The fixed form is checked, and at the same time disabled, while its
 * panel has the focus.
 */
#include "plot/actions/actiondataviewfocusview.h"

#include "base/app/shortcutregistry.h"
#include "plot/actions/actiondataviewshowview.h"
#include "plot/dataview/dataview.h"

#include <QKeySequence>

namespace Zv::Plot {

ActionDataViewFocusView::ActionDataViewFocusView(int id, Types::DataViewViewId view, bool next,
                                                 Base::App::MainWindow *window)
    : ActionDataViewInteraction(id, window, window)
    , view(view)
    , next(next)
{ }

bool ActionDataViewFocusView::isChecked() const
{
    const DataView *current = dataView();
    return !next && current && current->isViewFocused(view);
}

bool ActionDataViewFocusView::checkEnabled()
{
    if (!ActionDataViewInteraction::checkEnabled())
        return false;
    // The view is used without a null test, so this line relies on the base check above having
    // refused when there is none.
    return next || !dataView()->isViewFocused(view);
}

QString ActionDataViewFocusView::determineEnableOrDisabledReason(bool enabled)
{
    if (enabled)
        return QString();
    // With a data view present, a disabled command is taken to mean that the panel already has the
    // focus.
    if (ActionMainWindow::checkEnabled() && dataView())
        return QStringLiteral("Already focussed");
    return ActionDataViewInteraction::determineEnableOrDisabledReason(false);
}

QString ActionDataViewFocusView::text() const
{
    if (next)
        return tr("Focus Next Window");
    return tr("Focus %1").arg(ActionDataViewShowView::viewName(view));
}

QString ActionDataViewFocusView::description() const
{
    if (next)
        return tr("Give focus to the next window of the current data view");
    // The mnemonic mark is stripped for running text, so a name written "&Tags" would read "Tags".
    return tr("Give focus to the %1 window of the current data view")
            .arg(ActionDataViewShowView::viewName(view).remove(QLatin1Char('&')));
}

QKeySequence ActionDataViewFocusView::defaultShortcut() const
{
    namespace Keys = Base::App::DefaultShortcuts;
    if (next)
        return QKeySequence(QString::fromLatin1(Keys::focusNextPanel));
    const int index = int(view);
    // Keeps the table access within indexes 0 to 7; a view numbered 8 gets no shortcut.
    if (index < 0 || index >= 8)
        return QKeySequence();
    return QKeySequence(QString::fromLatin1(Keys::focusPanel[index]));
}

void ActionDataViewFocusView::onTriggered()
{
    DataView *current = dataView();
    if (!current)
        return;
    if (next)
        current->focusNextView();
    else
        current->focusView(view);
}

} // namespace Zv::Plot
