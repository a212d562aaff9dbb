/*
 * Adds the selected data sources to the selected axes or takes them away, as kind says. The same
 * selection test enables the command and words the reason while it is disabled. Triggering passes
 * the current selections to the plot, which fills in a status and a list of errors; a status other
 * than done opens an error box, while a finished assignment selects the sources and axes again.
 */
#include "plot/actions/actionassignsource.h"

#include "base/app/shortcutregistry.h"
#include "plot/actions/actionselectionrules.h"
#include "plot/dataview/dataview.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/plot/operationerrors.h"
#include "plot/plot/plot.h"

namespace Zv::Plot {

ActionAssignSource::ActionAssignSource(int id, Base::App::MainWindow *window)
    : ActionSelectedDataInteraction(id, window, window)
{ }

QString ActionAssignSource::selectionProblem() const
{
    // Asked first, so with nothing selected at all the user reads about sources, not axes.
    if (sourceSelection().empty())
        return QStringLiteral("No data sources selected");
    const bool axes = SelectionRules::anyAxes(axisSelection());
    // Assigning needs plain axes. Unassigning also accepts sources selected under an axis, since
    // such a selection brings its axis along; with kind 0 and only such a selection the answer is
    // "No axes selected".
    if (!axes && (kind != 1 || sourceAxisSelection().empty()))
        return QStringLiteral("No axes selected");
    return QString();
}

bool ActionAssignSource::checkEnabled()
{
    return ActionSelectedDataInteraction::checkEnabled() && selectionProblem().isEmpty();
}

QString ActionAssignSource::determineEnableOrDisabledReason(bool enabled)
{
    if (enabled)
        return QString();
    // The reason of the base class wins when both tests fail, as its test runs first in
    // checkEnabled.
    if (!ActionSelectedDataInteraction::checkEnabled())
        return ActionSelectedDataInteraction::determineEnableOrDisabledReason(false);
    return selectionProblem();
}

QString ActionAssignSource::text() const
{
    return kind == 1 ? tr("&Unassign Data Source from Axis") : tr("&Assign Data Source to Axis");
}

QString ActionAssignSource::description() const
{
    return kind == 1 ? tr("Unassign selected data sources from selected axes")
                     : tr("Assign selected data sources to selected axes");
}

QKeySequence ActionAssignSource::defaultShortcut() const
{
    return kind == 1 ? QKeySequence(QString::fromLatin1(Base::App::DefaultShortcuts::deleteItem[0]))
                     : QKeySequence();
}

void ActionAssignSource::onTriggered()
{
    assignSources(sourceSelection(), axisSelection());
}

bool ActionAssignSource::assignSources(const SourceSelection &sources, const AxisSelection &axes)
{
    DataView *view = dataView();
    Plot *plot = view ? view->plot() : nullptr;
    if (!plot)
        return false;
    SourceIDSet sourceCopy(sources.begin(), sources.end());
    AxisSelection axisCopy = axes;
    // A source selected under one of its axes in the axes panel leaves exactly that axis.
    if (kind == 1 && !SelectionRules::anyAxes(axes)) {
        sourceCopy.clear();
        axisCopy.clear();
        for (const auto &[source, holding] : sourceAxisSelection()) {
            sourceCopy.insert(source);
            for (const auto &[direction, ids] : holding)
                axisCopy[direction].insert(ids.begin(), ids.end());
        }
    }
    Plot::ErrorList errors;
    // Starts as a failure, so only a status of done set by the plot can make the method return
    // true.
    qint32 status = Plot::SourceAddFailed;
    plot->addOrRemoveSources(status, sourceCopy, axisCopy, kind == 0, errors);
    const bool done = status == Plot::SourceDone;
    if (!done) {
        showOperationErrors(mainWindow(), QStringLiteral("Assign Source Operation Failed"),
                            errors);
    } else if (kind == 0) {
        // The plot's change renews the tables: what was assigned is selected again.
        view->selectSources(sources, true);
        view->selectAxes(axes, true);
    }
    return done;
}

} // namespace Zv::Plot

#include "moc_actionassignsource.cpp"
