/*
 * Moves or duplicates the selected plots onto other axes, using one Plot operation both to test
 * the selection and to carry it out. checkEnabled makes a check-only trial, or takes a kept
 * result, and leaves the code in m_checkResult, from which selectionProblem derives the disabled
 * reason. onTriggered runs the operation on the selected axes; if it reports no destinations, a
 * dialog asks for new axes, and moveOntoNewAxes adds them and runs the operation again.
 */
#include "plot/actions/actionduplicategraph.h"

#include "base/app/shortcutregistry.h"
#include "plot/actions/actionselectionrules.h"
#include "plot/dataview/dataview.h"
#include "plot/dialogs/duplicateormoveplotdialog.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/plot/operationerrors.h"
#include "plot/plot/plot.h"
#include "plot/plot/plottable.h"

#include <QPointer>

#include <optional>

namespace Zv::Plot {

namespace {

// The one source type of the selected plots' axes of a direction; none when the plots differ
// or some plot is missing.
std::optional<SourceType> commonPlotAxisType(const Plot &plot, const PlottableSelection &plots,
                                             Types::AxisDirection direction)
{
    // Stays empty until the first axis is found, so an empty selection also returns no type.
    std::optional<SourceType> common;
    for (const auto &[group, ids] : plots) {
        for (const Types::PlottableID &id : ids) {
            const Plottable *plottable = plot.findPlottable(group, id);
            const Axis *axis = !plottable ? nullptr
                    : direction == Types::AxisDirection::Horizontal ? plottable->horizontalAxis()
                                                                    : plottable->verticalAxis();
            if (!axis)
                return std::nullopt;
            if (!common)
                common = axis->sourceType();
            else if (!(*common == axis->sourceType()))
                return std::nullopt;
        }
    }
    return common;
}

} // namespace

ActionDuplicateGraph::ActionDuplicateGraph(int id, Base::App::MainWindow *window)
    : ActionSelectedDataInteraction(id, window, window)
{ }

QString ActionDuplicateGraph::reasonOfTrialCode(quint32 code)
{
    switch (code) {
    case Plot::DuplicateOrMoveIncompatibleAxes:
        return QStringLiteral("Incompatible axes selected");
    case Plot::DuplicateOrMoveNoDestinations:
        return QStringLiteral("No destination axis selected");
    default:
        return QStringLiteral("Invalid selection");
    }
}

// Tests in the same order as checkEnabled and relies on the trial code that its last call left
// behind.
QString ActionDuplicateGraph::selectionProblem() const
{
    if (plottableSelection().empty())
        return QStringLiteral("No plots selected");
    if (!SelectionRules::anyAxes(axisSelection()))
        return QStringLiteral("No axes selected");
    // Missing destinations are no problem here, because triggering the command then offers new
    // axes in a dialog.
    if (m_checkResultValid && m_checkResult != Plot::DuplicateOrMoveDone
        && m_checkResult != Plot::DuplicateOrMoveNoDestinations)
        return reasonOfTrialCode(m_checkResult);
    return QString();
}

bool ActionDuplicateGraph::checkEnabled()
{
    // Cleared first, so that an early return cannot leave the code of an older selection for
    // selectionProblem to report.
    m_checkResultValid = false;
    if (!ActionSelectedDataInteraction::checkEnabled() || plottableSelection().empty()
        || !SelectionRules::anyAxes(axisSelection()))
        return false;
    Plot *plot = dataView()->plot();
    // Stays in place when the view has no plot; the command is then disabled with "Invalid
    // selection".
    m_checkResult = Plot::DuplicateOrMoveUnknownError;
    if (plot) {
        // The enabled state may be asked for often, so a result kept for this plot and these
        // selections spares another trial.
        if (const std::optional<quint32> kept =
                    m_trials.find(*plot, sharedPlottableSelection(), sharedAxisSelection())) {
            m_checkResult = *kept;
        } else {
            Plot::DuplicateOrMoveOptions options;
            // With this set the call serves only as a test, and its error texts go into a list
            // that is thrown away.
            options.checkOnly = true;
            options.duplicate = kind == 1;
            Plot::ErrorList scratch;
            m_checkResult = plot->duplicateOrMovePlottables(plottableSelection(),
                                                            axisSelection(), options, scratch);
            m_trials.keep(*plot, sharedPlottableSelection(), sharedAxisSelection(),
                          m_checkResult);
        }
    }
    m_checkResultValid = true;
    return m_checkResult == Plot::DuplicateOrMoveDone
            || m_checkResult == Plot::DuplicateOrMoveNoDestinations;
}

QString ActionDuplicateGraph::determineEnableOrDisabledReason(bool enabled)
{
    if (enabled)
        return QString();
    // The base check is called rather than this class's own, so asking for the reason does not run
    // another trial.
    if (!ActionSelectedDataInteraction::checkEnabled())
        return ActionSelectedDataInteraction::determineEnableOrDisabledReason(false);
    return selectionProblem();
}

QString ActionDuplicateGraph::text() const
{
    return kind == 1 ? tr("&Duplicate Plot") : tr("&Move Plot");
}

QString ActionDuplicateGraph::description() const
{
    return kind == 1 ? tr("Duplicate a plot to different axis/axes")
                     : tr("Move a plot to different axis/axes");
}

QKeySequence ActionDuplicateGraph::defaultShortcut() const
{
    return kind == 1 ? QKeySequence()
                     : QKeySequence(QString::fromLatin1(Base::App::DefaultShortcuts::duplicateGraph));
}

void ActionDuplicateGraph::onTriggered()
{
    DataView *view = dataView();
    Plot *plot = view ? view->plot() : nullptr;
    // Copies: the operation renews the selections.
    const PlottableSelection plots = plottableSelection();
    const AxisSelection axes = axisSelection();
    const bool duplicate = kind == 1;
    Plot::ErrorList errors;
    quint32 code = Plot::DuplicateOrMoveUnknownError;
    if (plot) {
        Plot::DuplicateOrMoveOptions options;
        options.duplicate = duplicate;
        code = plot->duplicateOrMovePlottables(plots, axes, options, errors);
    }
    // The selected axes offered no destination, so the user chooses whether to create new ones.
    if (code == Plot::DuplicateOrMoveNoDestinations) {
        QPointer<ActionDuplicateGraph> self(this);
        QPointer<Plot> guard(plot);
        DuplicateOrMovePlotDialog dialog(plots, duplicate, mainWindow());
        const bool accepted = dialog.exec() == QDialog::Accepted;
        // The dialog lets events run: the command, its data view or the plot may be gone.
        if (!self)
            return;
        // Cancelling counts as done, which keeps the error message below from appearing.
        if (!accepted) {
            code = Plot::DuplicateOrMoveDone;
        } else {
            // Drops the messages of the first attempt, so that only those of the second can be
            // shown.
            errors.clear();
            code = guard ? moveOntoNewAxes(dialog, plots, errors)
                         : quint32(Plot::DuplicateOrMoveUnknownError);
        }
    }
    if (code != Plot::DuplicateOrMoveDone)
        showOperationErrors(mainWindow(),
                            QStringLiteral("%1 Plots Failed")
                                    .arg(duplicate ? QStringLiteral("Duplicate")
                                                   : QStringLiteral("Move")),
                            errors);
}

quint32 ActionDuplicateGraph::moveOntoNewAxes(const DuplicateOrMovePlotDialog &dialog,
                                             const PlottableSelection &plots,
                                             std::list<QString> &errors)
{
    // Read again instead of being passed in, because the current data view may have changed while
    // the dialog was open.
    DataView *view = dataView();
    Plot *plot = view ? view->plot() : nullptr;
    if (!plot)
        return Plot::DuplicateOrMoveUnknownError;
    const std::pair<Types::AxisDirection, DuplicateOrMovePlotDialog::NewAxisMode> choices[] = {
            {Types::AxisDirection::Horizontal, dialog.horizontalMode()},
            {Types::AxisDirection::Vertical, dialog.verticalMode()}};
    // The types for both directions are settled before any axis is added, so plots with differing
    // axis types end the operation with the plot unchanged.
    std::map<Types::AxisDirection, SourceType> types;
    for (const auto &[direction, mode] : choices) {
        if (mode == DuplicateOrMovePlotDialog::NoNewAxis)
            continue;
        const std::optional<SourceType> type = commonPlotAxisType(*plot, plots, direction);
        if (!type)
            return Plot::DuplicateOrMoveUnknownError;
        types[direction] = *type;
    }
    const int plotCount = DuplicateOrMovePlotDialog::plotCount(plots);
    AxisSelection created;
    for (const auto &[direction, mode] : choices) {
        if (mode == DuplicateOrMovePlotDialog::NoNewAxis)
            continue;
        // With a plotCount of 3, one horizontal axis for all and separate vertical axes make 1 + 3
        // = 4 new axes.
        const int count = mode == DuplicateOrMovePlotDialog::OneAxisForAll ? 1 : plotCount;
        for (int i = 0; i < count; ++i) {
            // The free ID is asked for in each round, since the axis added before has taken the
            // previous one.
            const Plot::AxisResult added
                    = plot->addAxis(plot->nextFreeAxisID(direction), types[direction], direction);
            // The entry for a direction is created only by a successful add, so an empty map below
            // means that no axis was added at all.
            if (added.first)
                created[direction].insert(added.second);
        }
    }
    // Returned to onTriggered, this code is reported as a failure and does not open the dialog a
    // second time.
    if (created.empty())
        return Plot::DuplicateOrMoveNoDestinations;
    Plot::DuplicateOrMoveOptions options;
    options.duplicate = kind == 1;
    options.oneDestinationEach = true;
    options.rescaleDestinations = true;
    // Only the newly added axes are passed as destinations; the axes selected by the user play no
    // part in this second run.
    return plot->duplicateOrMovePlottables(plots, created, options, errors);
}

} // namespace Zv::Plot
