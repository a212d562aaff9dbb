/*
 * Creates markers either at the mouse marker or at a fixed place on the selected plots, as
 * m_position decides. Signals of the followed data view keep two counts current, mouse markers and
 * plots, and problem() turns them and the plot selection into the reason that disables the
 * command. onTriggered then passes the work to the plottable markers of the view's marker manager.
 * A separate path listens for keys on the plot, so that a disabled mouse variant can still answer
 * its key.
 */
#include "plot/actions/actioncreatemarker.h"

#include "base/app/shortcutregistry.h"
#include "plot/actions/markercommandsupport.h"
#include "plot/markers/mousemarkermanager.h"
#include "plot/markers/plottablemarkermanager.h"
#include "plot/plot/fpsplot.h"
#include "plot/plot/operationerrors.h"
#include "plot/types/markergrouptype.h"

namespace Zv::Plot {

namespace {

constexpr const char *createMarkerContext = "ActionCreateMarker";
// What the mouse variants' keys need while the mouse marker shows no position.
constexpr const char *mouseMarkerNeeded
        = QT_TRANSLATE_NOOP("ActionCreateMarker", "Move the mouse onto a curve to place a marker");

// Picks the texts and shortcut of a command. Position 0 chooses between the first two rows by
// marker type; positions 1 to 3 use row position + 1, so position 3 reads variants[4], the centre
// row. The order of the rows therefore matters. Other positions get an entry with empty texts and
// no shortcut.
const MarkerCommands::Variant &createMarkerVariant(qint32 position, qint32 markerType)
{
    using Base::App::DefaultShortcuts::createMarker;
    using Base::App::DefaultShortcuts::createMarkerAlternative;
    using Base::App::DefaultShortcuts::createMarkerAtMouse;
    static const MarkerCommands::Variant variants[] = {
            {5281, QT_TRANSLATE_NOOP("ActionCreateMarker", "Add &Line Marker at Mouse Pos"),
             QT_TRANSLATE_NOOP("ActionCreateMarker",
                               "Add markers on the current mouse marker positions"),
             createMarker},
            {5282, QT_TRANSLATE_NOOP("ActionCreateMarker", "Add &Point Marker at Mouse Pos"),
             QT_TRANSLATE_NOOP("ActionCreateMarker",
                               "Add point markers on the current mouse marker positions"),
             createMarkerAlternative},
            {5283, QT_TRANSLATE_NOOP("ActionCreateMarker", "Add &Line Marker at Begin"),
             QT_TRANSLATE_NOOP("ActionCreateMarker", "Add markers on the first samples of the plot."),
             nullptr},
            {5285, QT_TRANSLATE_NOOP("ActionCreateMarker", "Add &Line Marker at End"),
             QT_TRANSLATE_NOOP("ActionCreateMarker", "Add markers on the last samples of the plot."),
             nullptr},
            {5287, QT_TRANSLATE_NOOP("ActionCreateMarker", "Add &Line Marker at Center"),
             QT_TRANSLATE_NOOP("ActionCreateMarker", "Add markers in the center of the plot."),
             createMarkerAtMouse},
    };
    static const MarkerCommands::Variant none{0, "", "", nullptr};
    if (position == 0)
        return markerType == qint32(Types::MarkerGroupType::Point) ? variants[1] : variants[0];
    return position >= 1 && position <= 3 ? variants[position + 1] : none;
}

} // namespace

ActionCreateMarker::ActionCreateMarker(int id, qint32 position, qint32 markerType,
                                       Base::App::MainWindow *window)
    : ActionSelectedDataInteraction(id, window, window)
    , m_position(position)
    , m_markerType(markerType)
{ }

// An empty result means that nothing stands in the way. The mouse variants look only at the mouse
// markers and ignore the plot selection; the others test the selection before the plot count, so
// the missing selection is named first.
QString ActionCreateMarker::problem() const
{
    if (m_position == 0)
        return m_mouseMarkerCount == 0 ? QStringLiteral("No mouse marker positions") : QString();
    if (plottableSelection().empty())
        return QStringLiteral("No plots selected");
    return m_plotCount == 0 ? QStringLiteral("At least one plot is required") : QString();
}

bool ActionCreateMarker::checkEnabled()
{
    return ActionSelectedDataInteraction::checkEnabled() && problem().isEmpty();
}

QString ActionCreateMarker::determineEnableOrDisabledReason(bool enabled)
{
    if (enabled)
        return QString();
    // The base reason comes first, since problem() says nothing about a failing base rule and
    // could even be empty then.
    if (!ActionSelectedDataInteraction::checkEnabled())
        return ActionSelectedDataInteraction::determineEnableOrDisabledReason(false);
    return problem();
}

QString ActionCreateMarker::text() const
{
    return MarkerCommands::translated(createMarkerContext,
                                      createMarkerVariant(m_position, m_markerType).text);
}

QString ActionCreateMarker::description() const
{
    return MarkerCommands::translated(createMarkerContext,
                                      createMarkerVariant(m_position, m_markerType).description);
}

QKeySequence ActionCreateMarker::defaultShortcut() const
{
    return MarkerCommands::sequence(createMarkerVariant(m_position, m_markerType).shortcut);
}

void ActionCreateMarker::initialize()
{
    // The base runs onSelectionsChanged once; the counts are refreshed once more.
    ActionSelectedDataInteraction::initialize();
    onSelectionsChanged();
}

void ActionCreateMarker::dataViewChanged(DataView *previous, DataView *next)
{
    ActionSelectedDataInteraction::dataViewChanged(previous, next);
    // Both counts describe a particular view, so they are taken again for the new one.
    onSelectionsChanged();
}

void ActionCreateMarker::connectDataView(DataView *view)
{
    ActionSelectedDataInteraction::connectDataView(view);
    // The handles are kept because a connection to a lambda can only be cut individually through
    // its QMetaObject::Connection.
    m_plotConnections.push_back(connect(view, &DataView::mouseMarkerChanged, this,
                                        [this] { updateMouseMarkerCount(); }));
    m_plotConnections.push_back(
            connect(view, &DataView::uniquePlotsChanged, this, [this] { updatePlotCount(); }));
    // The key signal is connected only if the view has a plot at this moment.
    if (Plot *plot = MarkerCommands::plotOf(view))
        m_plotConnections.push_back(connect(plot->surface(), &FPSPlot::keyPressed, this,
                                            [this](QKeySequence key) { onPlotKeyPressed(key); }));
}

void ActionCreateMarker::disconnectDataView(DataView *view)
{
    for (const QMetaObject::Connection &connection : m_plotConnections)
        disconnect(connection);
    // Emptied so that the next connectDataView starts with no stale handles.
    m_plotConnections.clear();
    ActionSelectedDataInteraction::disconnectDataView(view);
}

void ActionCreateMarker::onSelectionsChanged()
{
    updateAllSelections();
    updateMouseMarkerCount();
    updatePlotCount();
}

void ActionCreateMarker::updateMouseMarkerCount()
{
    MarkerManager *markers = MarkerCommands::markerManagerOf(dataView());
    const std::size_t count = markers ? markers->mouseMarkers().mouseMarkers().size() : 0;
    // A mouse marker that merely moves leaves the count alone, so the enabled state is not worked
    // out again for each movement.
    if (count == m_mouseMarkerCount)
        return;
    m_mouseMarkerCount = count;
    handleEnabledCheckerUpdateRequired();
}

void ActionCreateMarker::updatePlotCount()
{
    if (Plot *plot = MarkerCommands::plotOf(dataView())) {
        std::size_t count = 0;
        // Adds up the plots over all groups: two groups holding 2 and 3 plots give 5.
        for (const auto &group : plot->uniquePlots())
            count += group.second.size();
        m_plotCount = count;
    }
    // Runs even when the count is unchanged, unlike in updateMouseMarkerCount. onSelectionsChanged
    // has just copied the selections, and problem() also depends on whether any plot is selected.
    handleEnabledCheckerUpdateRequired();
}

void ActionCreateMarker::onPlotKeyPressed(const QKeySequence &key)
{
    // Answers only for a mouse variant that is disabled and only for its present shortcut, so a
    // reassigned key is respected. While the command is enabled the trigger does the work, and a
    // message here would be wrong.
    if (m_position != 0 || isEnabled() || key.isEmpty() || key != shortcut())
        return;
    // If the base rule holds, the mouse marker is what is missing and the hint says so; otherwise
    // the base gives its own reason.
    showRefusal(ActionSelectedDataInteraction::checkEnabled()
                        ? MarkerCommands::translated(createMarkerContext, mouseMarkerNeeded)
                        : ActionSelectedDataInteraction::determineEnableOrDisabledReason(false));
}

void ActionCreateMarker::onTriggered()
{
    // Stays false when the view has no marker manager, so that case is reported like a failed
    // creation.
    bool created = false;
    if (MarkerManager *markers = MarkerCommands::markerManagerOf(dataView())) {
        const auto type = Types::MarkerGroupType(m_markerType);
        // At position 0 the selection is not passed on, as the place comes from the mouse marker.
        // The other variants hand over the selected plots and the position number itself.
        created = m_position == 0
                ? markers->plottableMarkers().createMarkerAtMousePos(type)
                : markers->plottableMarkers().createMarkers(plottableSelection(), type, m_position);
    }
    if (!created)
        showOperationErrors(mainWindow(), QStringLiteral("Create Marker Failed"),
                            {QStringLiteral("Unable to create marker.")});
}

} // namespace Zv::Plot
