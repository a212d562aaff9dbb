/*
 * Shows and hides panels of the current data view, with the variant fixed at construction choosing
 * between one panel, all but the focused one, and all of them. The enabled check asks the data
 * view whether the change is allowed, and the disabled reason is worked out from the same
 * conditions. Triggering reads the visibility and focus afresh from the view, so no panel state is
 * kept here.
 */
#include "plot/actions/actiondataviewshowview.h"

#include "base/app/shortcutregistry.h"
#include "plot/dataview/dataview.h"
#include "plot/mainwindow/mainwindow.h"

#include <QCoreApplication>
#include <QKeySequence>

namespace Zv::Plot {

namespace {

// The loops below cast 0 to 7 to panel ids, so the ids must stay contiguous from 0 and this count
// must grow with them.
constexpr int showViewPanelCount = 8;

bool isPanel(Types::DataViewViewId view)
{
    // Guards the index into the shortcut table: ids 0 to 7 pass, while -1 or 8 gets an empty key
    // sequence instead of a read outside the table.
    const int index = int(view);
    return index >= 0 && index < showViewPanelCount;
}

} // namespace

ActionDataViewShowView::ActionDataViewShowView(int id, int variant, Types::DataViewViewId view,
                                               Base::App::MainWindow *window)
    : ActionDataViewInteraction(id, window, window)
    , view(view)
    , variant(variant)
{ }

QString ActionDataViewShowView::viewName(Types::DataViewViewId view)
{
    switch (view) {
    case Types::DataViewViewId::Datasets:
        return QCoreApplication::translate("Zv::Plot::ActionDataViewShowView", "Data&sets");
    case Types::DataViewViewId::Tags:
        return QCoreApplication::translate("Zv::Plot::ActionDataViewShowView", "&Tags");
    case Types::DataViewViewId::Data:
        return QCoreApplication::translate("Zv::Plot::ActionDataViewShowView", "&Data");
    case Types::DataViewViewId::View:
        return QCoreApplication::translate("Zv::Plot::ActionDataViewShowView", "&View");
    case Types::DataViewViewId::Plots:
        return QCoreApplication::translate("Zv::Plot::ActionDataViewShowView", "&Plots");
    case Types::DataViewViewId::Axes:
        return QCoreApplication::translate("Zv::Plot::ActionDataViewShowView", "&Axes");
    case Types::DataViewViewId::Markers:
        return QCoreApplication::translate("Zv::Plot::ActionDataViewShowView", "&Markers");
    case Types::DataViewViewId::Statistics:
        return QCoreApplication::translate("Zv::Plot::ActionDataViewShowView", "&Statistics");
    }
    return QString();
}

bool ActionDataViewShowView::isChecked() const
{
    const DataView *current = dataView();
    return variant == Toggle && current && current->isViewVisible(view);
}

bool ActionDataViewShowView::checkEnabled()
{
    // Past this test dataView() is not null, which the unchecked use of current below relies on.
    if (!ActionDataViewInteraction::checkEnabled())
        return false;
    if (variant == ShowAll)
        return true;
    const DataView *current = dataView();
    // Asks about the opposite of the present state: for a visible panel, whether it may be hidden,
    // and for a hidden one, whether it may be shown.
    return current->canSetViewVisible(view, !current->isViewVisible(view));
}

QString ActionDataViewShowView::determineEnableOrDisabledReason(bool enabled)
{
    if (enabled)
        return QString();
    // With a window and a data view both present, only the refusal by canSetViewVisible is left as
    // the cause.
    if (ActionMainWindow::checkEnabled() && dataView())
        return QStringLiteral("At least one item must be shown");
    return ActionDataViewInteraction::determineEnableOrDisabledReason(false);
}

QString ActionDataViewShowView::text() const
{
    switch (variant) {
    case HideOthers:
        return tr("Hide Other Windows");
    case ShowAll:
        return tr("Show All Windows");
    default:
        // The '&' stays in the name, so the Datasets panel gives "Show Data&sets Window" with its
        // mnemonic.
        return tr("Show %1 Window").arg(viewName(view));
    }
}

QString ActionDataViewShowView::description() const
{
    switch (variant) {
    case HideOthers:
        return tr("Hide all but the current window");
    case ShowAll:
        return tr("Show All Windows");
    default:
        // A description has no mnemonic, so "Data&sets" becomes "Datasets" here.
        return tr("Toggle the visibility of the %1 of the current data view")
                .arg(viewName(view).remove(QLatin1Char('&')));
    }
}

QKeySequence ActionDataViewShowView::defaultShortcut() const
{
    namespace Keys = Base::App::DefaultShortcuts;
    switch (variant) {
    case HideOthers:
        return QKeySequence(QString::fromLatin1(Keys::hideOtherPanels));
    case ShowAll:
        return QKeySequence(QString::fromLatin1(Keys::showAllPanels));
    default:
        return isPanel(view) ? QKeySequence(QString::fromLatin1(Keys::showPanel[int(view)]))
                             : QKeySequence();
    }
}

void ActionDataViewShowView::onTriggered()
{
    DataView *current = dataView();
    if (!current)
        return;
    switch (variant) {
    case Toggle:
        current->setViewVisible(view, !current->isViewVisible(view));
        break;
    case HideOthers: {
        int focused = -1;
        for (int panel = 0; panel < showViewPanelCount && focused < 0; ++panel) {
            if (current->isViewFocused(Types::DataViewViewId(panel)))
                focused = panel;
        }
        // Without a focused panel there is none to keep, so nothing is hidden.
        if (focused < 0)
            return;
        for (int panel = 0; panel < showViewPanelCount; ++panel) {
            const auto id = Types::DataViewViewId(panel);
            const bool target = panel == focused;
            // With panel 2 focused, panels 0 and 1 are asked to hide, 2 to show and 3 to 7 to
            // hide. The question is put anew at each step because every change before it may alter
            // the answer; a refused panel is left as it is.
            if (current->canSetViewVisible(id, target))
                current->applyViewVisible(id, target, false);
        }
        break;
    }
    case ShowAll:
        for (int panel = 0; panel < showViewPanelCount; ++panel) {
            const auto id = Types::DataViewViewId(panel);
            // Showing a panel cannot leave the view without a visible one, so canSetViewVisible is
            // not asked; panels already visible are skipped.
            if (!current->isViewVisible(id))
                current->applyViewVisible(id, true, false);
        }
        break;
    default:
        break;
    }
}

} // namespace Zv::Plot
