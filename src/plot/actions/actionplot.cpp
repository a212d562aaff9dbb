/*
 * Implements a whole family of plot commands with one class and one table. The number in kind
 * picks the row with the identifier, texts, key sequence and required selection, and the same
 * number, cast to a request kind, tells the plot what to do. selectionProblem compares the row's
 * requirement with the present selection, and its answer both enables the command and explains why
 * it is disabled. Triggering hands the selected sources, axes and plots to the plot and shows the
 * failures it collects.
 */
#include "plot/actions/actionplot.h"

#include "base/app/shortcutregistry.h"
#include "plot/dataview/dataview.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/plot/operationerrors.h"
#include "plot/plot/plot.h"
#include "plot/types/plotrequestkind.h"

#include <QCoreApplication>

namespace Zv::Plot {

namespace {

// What a plot command needs selected.
enum class PlotNeeds {
    Sources,          // at least one source
    SourcesAndY,      // sources and vertical axes
    SourcesAndX,      // sources and horizontal axes
    SourcesAndXY,     // sources and axes in both directions
    TwoSources,       // exactly two sources
    TwoSourcesAndXY,  // exactly two sources and axes in both directions
    // Even a selection that the command would make use of, such as axes, is optional here.
    Nothing,          // the data view alone
    Plots,            // at least one plot
};

// One row of the table. The strings are bare pointers that the row does not own, so they must
// point to text that lives as long as the program, such as literals.
struct PlotVariant
{
    int id;
    // Text and description are held untranslated; translatedPlotText looks them up when they are
    // needed.
    const char *text;
    const char *description;
    // Null when the command has no default key sequence.
    const char *shortcut;
    // Read by selectionProblem, which turns an unmet requirement into a reason.
    PlotNeeds needs;
};

// Takes only the first entry of deleteItem as the default key sequence.
const char *removePlotShortcut() { return Base::App::DefaultShortcuts::deleteItem[0]; }

// By kind: identifier, texts, default key sequence and what must be selected.
const PlotVariant &plotVariant(int kind)
{
    // The position in the table is the kind: 0 gives 5312 and 1 gives 5314. The identifiers do not
    // rise with it, as 5323 at kind 9 is followed by 5313 at kind 10, so neither number can be
    // calculated from the other. Inserting or moving a row changes the kind of the rows after it.
    // The number of rows has to match kindCount, because missing rows would become zeroed entries
    // with null texts.
    static const PlotVariant variants[ActionPlot::kindCount] = {
            {5312, QT_TRANSLATE_NOOP("ActionPlot", "Plot on &Matching Axes"),
             QT_TRANSLATE_NOOP("ActionPlot", "Plot all selected sources on matching axes, "
                                             "creating axes and groups where necessary."),
             nullptr, PlotNeeds::Sources},
            {5314, QT_TRANSLATE_NOOP("ActionPlot", "Plot on &Selected Y Axes"),
             QT_TRANSLATE_NOOP("ActionPlot", "Plot all selected sources on all selected Y axes, "
                                             "creating duplicate plots where necessary."),
             nullptr, PlotNeeds::SourcesAndY},
            {5315, QT_TRANSLATE_NOOP("ActionPlot", "Plot on &Selected X Axes"),
             QT_TRANSLATE_NOOP("ActionPlot", "Plot all selected sources on all selected X axes, "
                                             "creating duplicate plots where necessary."),
             nullptr, PlotNeeds::SourcesAndX},
            {5316, QT_TRANSLATE_NOOP("ActionPlot", "Plot on &Selected X and Y Axes"),
             QT_TRANSLATE_NOOP("ActionPlot",
                               "Plot all selected sources on all selected X and Y axes, creating "
                               "duplicate plots where necessary."),
             nullptr, PlotNeeds::SourcesAndXY},
            {5318, QT_TRANSLATE_NOOP("ActionPlot", "Plot on &Multiple New Y Axes"),
             QT_TRANSLATE_NOOP("ActionPlot",
                               "Plot all selected sources on multiple, newly created, Y axes."),
             nullptr, PlotNeeds::Sources},
            {5319, QT_TRANSLATE_NOOP("ActionPlot", "Plot on &Multiple New X Axes"),
             QT_TRANSLATE_NOOP("ActionPlot",
                               "Plot all selected sources on multiple, newly created, X axes."),
             nullptr, PlotNeeds::Sources},
            {5320, QT_TRANSLATE_NOOP("ActionPlot", "Plot on &Multiple New X and New Y Axes"),
             QT_TRANSLATE_NOOP("ActionPlot", "Plot all selected sources on multiple, newly "
                                             "created, X and Y axes."),
             nullptr, PlotNeeds::Sources},
            {5321, QT_TRANSLATE_NOOP("ActionPlot", "Plot on &Single New Y Axis"),
             QT_TRANSLATE_NOOP("ActionPlot",
                               "Plot all selected sources on a single, newly created, Y axis"),
             nullptr, PlotNeeds::Sources},
            {5322, QT_TRANSLATE_NOOP("ActionPlot", "Plot on &Single New X Axis"),
             QT_TRANSLATE_NOOP("ActionPlot",
                               "Plot all selected sources on a single, newly created, X axis"),
             nullptr, PlotNeeds::Sources},
            {5323, QT_TRANSLATE_NOOP("ActionPlot", "Plot on a &Single New X and Y Axis"),
             QT_TRANSLATE_NOOP("ActionPlot", "Plot all selected sources on a single, newly "
                                             "created, X and Y axis"),
             nullptr, PlotNeeds::Sources},
            {5313, QT_TRANSLATE_NOOP("ActionPlot", "Scatter Plot on &Matching Axes"),
             QT_TRANSLATE_NOOP("ActionPlot", "Scatter Plot all selected sources on suitable axes, "
                                             "creating axes and groups where necessary."),
             nullptr, PlotNeeds::TwoSources},
            {5317, QT_TRANSLATE_NOOP("ActionPlot", "Scatter Plot on &Selected Axes"),
             QT_TRANSLATE_NOOP("ActionPlot",
                               "Scatter Plot all selected sources on all selected axes, creating "
                               "duplicate plots where necessary."),
             nullptr, PlotNeeds::TwoSourcesAndXY},
            {5300, QT_TRANSLATE_NOOP("ActionPlot", "&Empty Scatter Plot on New X/Y"),
             QT_TRANSLATE_NOOP("ActionPlot", "Create a new empty scatter plot group on new axes"),
             nullptr, PlotNeeds::Nothing},
            {5297, QT_TRANSLATE_NOOP("ActionPlot", "&Empty Plot on New Y"),
             QT_TRANSLATE_NOOP("ActionPlot", "Create a new empty plot group with a new vertical "
                                             "axis for every selected horizontal axis"),
             nullptr, PlotNeeds::Nothing},
            {5298, QT_TRANSLATE_NOOP("ActionPlot", "&Empty Plot on New X"),
             QT_TRANSLATE_NOOP("ActionPlot", "Create a new empty plot group with a new "
                                             "horizontal axis for every selected vertical axis"),
             nullptr, PlotNeeds::Nothing},
            {5299, QT_TRANSLATE_NOOP("ActionPlot", "&Empty Plot on New X/Y"),
             QT_TRANSLATE_NOOP("ActionPlot", "Create a new empty plot group on two new axes"),
             nullptr, PlotNeeds::Nothing},
            {5301, QT_TRANSLATE_NOOP("ActionPlot", "&Remove Plot"),
             QT_TRANSLATE_NOOP("ActionPlot", "Removed selected plots"), removePlotShortcut(),
             PlotNeeds::Plots},
            {5302, QT_TRANSLATE_NOOP("ActionPlot", "&Hide Plot"),
             QT_TRANSLATE_NOOP("ActionPlot", "Hide selected plots"), nullptr, PlotNeeds::Plots},
            {5303, QT_TRANSLATE_NOOP("ActionPlot", "&Show Plot"),
             QT_TRANSLATE_NOOP("ActionPlot", "Show selected plots"), nullptr, PlotNeeds::Plots},
            {5304, QT_TRANSLATE_NOOP("ActionPlot", "&Toggle Plot Visibility"),
             QT_TRANSLATE_NOOP("ActionPlot", "Toggle visibility of selected plots"),
             Base::App::DefaultShortcuts::plot[0], PlotNeeds::Plots},
            {5305, QT_TRANSLATE_NOOP("ActionPlot", "&Unhighlight Plot"),
             QT_TRANSLATE_NOOP("ActionPlot", "Unhighlight selected plots"), nullptr,
             PlotNeeds::Plots},
            // The toggle shares the status text of "&Unhighlight Plot".
            {5306, QT_TRANSLATE_NOOP("ActionPlot", "&Toggle Plot Highlight"),
             QT_TRANSLATE_NOOP("ActionPlot", "Unhighlight selected plots"),
             Base::App::DefaultShortcuts::plot[1], PlotNeeds::Plots},
            {5307, QT_TRANSLATE_NOOP("ActionPlot", "Highlight Plot &Fill"),
             QT_TRANSLATE_NOOP("ActionPlot",
                               "Highlight the selected plots by adding a fill (or toggle)"),
             nullptr, PlotNeeds::Plots},
            {5308, QT_TRANSLATE_NOOP("ActionPlot", "Highlight Plot &Line"),
             QT_TRANSLATE_NOOP("ActionPlot",
                               "Highlight the selected plots by adding a thicker line (or toggle)"),
             nullptr, PlotNeeds::Plots},
            {5309, QT_TRANSLATE_NOOP("ActionPlot", "Highlight Plot &Samples"),
             QT_TRANSLATE_NOOP("ActionPlot",
                               "Highlight the selected plots by showing all samples (or toggle)"),
             nullptr, PlotNeeds::Plots},
    };
    // Stands for a kind outside the table, such as -1 or kindCount. Its texts are empty rather
    // than null, so callers can use the row without a test of their own.
    static const PlotVariant none{0, "", "", nullptr, PlotNeeds::Nothing};
    return kind >= 0 && kind < ActionPlot::kindCount ? variants[kind] : none;
}

QString translatedPlotText(const char *text)
{
    // The context has to be the one given to QT_TRANSLATE_NOOP in the table; with any other the
    // lookup would miss and return the source text.
    return QCoreApplication::translate("ActionPlot", text);
}

bool hasAxes(const AxisSelection &axes, Types::AxisDirection direction)
{
    const auto found = axes.find(direction);
    // A direction may be absent from the map or present with nothing in it; both count as no axes
    // selected.
    return found != axes.end() && !found->second.empty();
}

} // namespace

// Takes the identifier but no kind, although texts, enabling and the request all depend on kind.
// The two have to belong together, and idOfKind gives the identifier that goes with a kind.
ActionPlot::ActionPlot(int id, Base::App::MainWindow *window)
    : ActionSelectedDataInteraction(id, window, window)
{ }

int ActionPlot::idOfKind(int kind)
{
    // Uses the parameter and not the action's own kind; a number outside the table gives 0.
    return plotVariant(kind).id;
}

// Answers the first unmet requirement as text, or an empty string when the selection fits. Sources
// are tested first, then their number, then the axes, so the user is led through one step at a
// time. For the scatter plot on selected axes, three sources without axes give the message about
// the number; once two are selected, the one about the axes follows.
QString ActionPlot::selectionProblem() const
{
    const std::size_t sources = sourceSelection().size();
    const bool x = hasAxes(axisSelection(), Types::AxisDirection::Horizontal);
    const bool y = hasAxes(axisSelection(), Types::AxisDirection::Vertical);
    const QString noSources = QStringLiteral("No data sources selected");
    const QString axes = QStringLiteral("Incorrect axis selection");
    const QString exactlyTwo = QStringLiteral("Exactly 2 data sources must be selected");
    switch (plotVariant(kind).needs) {
    case PlotNeeds::Sources:
        return sources == 0 ? noSources : QString();
    case PlotNeeds::SourcesAndY:
        // Only the vertical direction is asked for; selected horizontal axes neither help nor
        // hinder.
        return sources == 0 ? noSources : !y ? axes : QString();
    case PlotNeeds::SourcesAndX:
        return sources == 0 ? noSources : !x ? axes : QString();
    case PlotNeeds::SourcesAndXY:
        // One missing direction is enough to fail: two vertical axes without a horizontal one are
        // refused.
        return sources == 0 ? noSources : !(x && y) ? axes : QString();
    case PlotNeeds::TwoSources:
        // No source at all gets the general message, while one or three get the message about the
        // exact number.
        return sources == 0 ? noSources : sources != 2 ? exactlyTwo : QString();
    case PlotNeeds::TwoSourcesAndXY:
        return sources == 0 ? noSources
                : sources != 2  ? exactlyTwo
                : !(x && y)     ? axes
                                : QString();
    case PlotNeeds::Nothing:
        // The commands for empty plots end here, so only the base rule can disable them.
        return QString();
    case PlotNeeds::Plots:
        // Looks at the selected plots alone; selected sources do not enable commands such as
        // hiding or removing.
        return plottableSelection().empty() ? QStringLiteral("No plots selected") : QString();
    }
    // The switch names every requirement and has no default, so this is reached only by a value
    // outside the enumeration. A new requirement needs its own case above, or it would count as
    // met.
    return QString();
}

bool ActionPlot::checkEnabled()
{
    // The base rule comes first, and the selection is looked at only when that rule holds.
    return ActionSelectedDataInteraction::checkEnabled() && selectionProblem().isEmpty();
}

QString ActionPlot::determineEnableOrDisabledReason(bool enabled)
{
    // The flag tells only that the command is disabled, not which rule failed, so the base rule is
    // asked again below.
    if (enabled)
        return QString();
    // Where the data-view rule fails, its reason is given.
    if (!ActionSelectedDataInteraction::checkEnabled())
        return ActionSelectedDataInteraction::determineEnableOrDisabledReason(false);
    return selectionProblem();
}

QString ActionPlot::text() const
{
    // Looked up on each call instead of being stored, so the text follows the translation in force
    // at that moment.
    return translatedPlotText(plotVariant(kind).text);
}

QString ActionPlot::description() const
{
    return translatedPlotText(plotVariant(kind).description);
}

QKeySequence ActionPlot::defaultShortcut() const
{
    const char *shortcut = plotVariant(kind).shortcut;
    // A row without a key, such as kind 0, gives an empty sequence, which Qt takes as no shortcut.
    return shortcut ? QKeySequence(QString::fromLatin1(shortcut)) : QKeySequence();
}

void ActionPlot::onTriggered()
{
    // The result is dropped because the overload called here has already reported a failure to the
    // user.
    plotSelection(sourceSelection());
}

// The variant that reports to the user: it collects the failures through the overload below and
// shows them in a box. The sources are a parameter, so a caller can plot others than the selected
// ones, but axes and plots still come from the selection.
bool ActionPlot::plotSelection(const SourceSelection &sources)
{
    Plot::ErrorList errors;
    const bool done = plotSelection(sources, errors);
    // The returned flag decides, not the list, since the overload can fail without adding an
    // entry.
    if (!done) {
        QWidget *parent = mainWindow();
        showOperationErrors(parent, QStringLiteral("Plot Operation Failed"), errors);
    }
    return done;
}

// The silent variant: it leaves the failures to the caller and shows nothing, which suits a caller
// that wants to gather the messages of several calls.
bool ActionPlot::plotSelection(const SourceSelection &sources, std::list<QString> &failures)
{
    DataView *view = dataView();
    Plot *plot = view ? view->plot() : nullptr;
    // Without a view or plot the answer is false and the list stays untouched, so an empty list is
    // no proof of success.
    if (!plot)
        return false;
    // The cast passes the table position on as the request, so the order of the rows and the
    // values of PlotRequestKind have to stay in step: the row for removing plots, kind 16, is sent
    // as request 16. Commands that create plots and commands that change existing ones all go
    // through this call. Each gets the full selection, whether or not its row requires it.
    return plot->plotSources(Types::PlotRequestKind(kind), sources, axisSelection(),
                             plottableSelection(), failures);
}

} // namespace Zv::Plot
