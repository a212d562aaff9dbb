/*
 * Moves or copies the selected sources onto the selected axes, with the same plot operation
 * serving as trial and as real run. checkEnabled runs the trial and stores its code in
 * m_checkResult; selectionProblem turns that code into a sentence for the disabled reason, so the
 * reason is only as recent as the last evaluation. onTriggered does not consult the stored code:
 * it runs the operation on the selections of that moment and judges by the code it gets back.
 */
#include "plot/actions/actionduplicatesourceassignment.h"

#include "plot/actions/actionselectionrules.h"
#include "plot/dataview/dataview.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/plot/operationerrors.h"
#include "plot/plot/plot.h"

namespace Zv::Plot {

ActionDuplicateSourceAssignment::ActionDuplicateSourceAssignment(int id,
                                                                 Base::App::MainWindow *window)
    : ActionSelectedDataInteraction(id, window, window)
{ }

QString ActionDuplicateSourceAssignment::reasonOfTrialCode(int code)
{
    // The code runTrial gives for a missing plot, AssignSourcesInvalidAxis, has no case of its own
    // and ends in the default text.
    switch (code) {
    case Plot::AssignSourcesAlreadyOnDestination:
        return QStringLiteral("Source already assigned");
    case Plot::AssignSourcesIncompatible:
        return QStringLiteral("Incompatible axes selected");
    default:
        return QStringLiteral("Invalid selection");
    }
}

// Answers from the memo while the plot and both selections still match, and otherwise does a
// check-only run and keeps its code. A missing plot returns before the memo is touched, since an
// entry is tied to a plot.
int ActionDuplicateSourceAssignment::runTrial()
{
    DataView *view = dataView();
    Plot *plot = view ? view->plot() : nullptr;
    if (!plot)
        return Plot::AssignSourcesInvalidAxis;
    if (const std::optional<quint32> kept =
                m_trials.find(*plot, sharedSourceAxisSelection(), sharedAxisSelection()))
        return int(*kept);
    Plot::DuplicateOrMoveOptions options;
    options.checkOnly = true;
    options.duplicate = kind == 1;
    Plot::ErrorList scratch;
    const int code = plot->assignSources(sourceAxisSelection(), axisSelection(), options, scratch);
    // The memo holds quint32, so the code is cast on the way in and cast back to int where it is
    // found above.
    m_trials.keep(*plot, sharedSourceAxisSelection(), sharedAxisSelection(), quint32(code));
    return code;
}

// Looks at the two selections before the code, because checkEnabled runs no trial while either is
// missing.
QString ActionDuplicateSourceAssignment::selectionProblem() const
{
    if (sourceAxisSelection().empty())
        return QStringLiteral("No source & source axes selected");
    if (!SelectionRules::anyAxes(axisSelection()))
        return QStringLiteral("No destination axes selected");
    if (m_checkResultValid && m_checkResult != Plot::AssignSourcesDone)
        return reasonOfTrialCode(m_checkResult);
    return QString();
}

bool ActionDuplicateSourceAssignment::checkEnabled()
{
    // Cleared before the early return below, so that a code from an earlier selection cannot be
    // taken for the reason of this one.
    m_checkResultValid = false;
    if (!ActionSelectedDataInteraction::checkEnabled() || sourceAxisSelection().empty()
        || !SelectionRules::anyAxes(axisSelection()))
        return false;
    m_checkResult = runTrial();
    m_checkResultValid = true;
    return m_checkResult == Plot::AssignSourcesDone;
}

QString ActionDuplicateSourceAssignment::determineEnableOrDisabledReason(bool enabled)
{
    if (enabled)
        return QString();
    if (!ActionSelectedDataInteraction::checkEnabled())
        return ActionSelectedDataInteraction::determineEnableOrDisabledReason(false);
    return selectionProblem();
}

QString ActionDuplicateSourceAssignment::text() const
{
    return kind == 1 ? tr("&Duplicate Source to Axes") : tr("&Move Source to Axes");
}

QString ActionDuplicateSourceAssignment::description() const
{
    return kind == 1 ? tr("Duplicate a source to different axis/axes")
                     : tr("Move a source to different axis/axes");
}

QKeySequence ActionDuplicateSourceAssignment::defaultShortcut() const
{
    return QKeySequence();
}

void ActionDuplicateSourceAssignment::onTriggered()
{
    DataView *view = dataView();
    Plot *plot = view ? view->plot() : nullptr;
    if (!plot)
        return;
    Plot::DuplicateOrMoveOptions options;
    options.duplicate = kind == 1;
    Plot::ErrorList errors;
    const int code = plot->assignSources(sourceAxisSelection(), axisSelection(), options, errors);
    if (code != Plot::AssignSourcesDone)
        showOperationErrors(mainWindow(),
                            QStringLiteral("%1 Sources Failed")
                                    .arg(kind == 1 ? QStringLiteral("Duplicate")
                                                   : QStringLiteral("Move")),
                            errors);
}

} // namespace Zv::Plot
