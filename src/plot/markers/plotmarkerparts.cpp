/*
 * Connects a plot to its marker manager. createManagers builds the manager and wires its signals
 * to the plot and the interaction manager; deleteMarkerManagers takes it away again. Outside that
 * span the manager is null, so the methods that use it test it first and then do nothing, answer
 * false or leave the work to the base class. Delta and note markers are built here and handed to
 * the manager, while install makes these parts the ones the plot factory returns.
 */
#include "plot/markers/plotmarkerparts.h"

#include "plot/markers/connectedmarkermanager.h"
#include "plot/markers/deltayxmarker.h"
#include "plot/markers/markermanager.h"
#include "plot/markers/notemarker.h"
#include "plot/markers/plottablemarker.h"
#include "plot/markers/plottablemarkermanager.h"
#include "plot/markers/plottablemarkerparts.h"
#include "plot/plot/interactionmanager.h"
#include "plot/plot/markeronplottable.h"
#include "plot/plot/plot.h"
#include "plot/schema/config.h"

namespace Zv::Plot {

PlotMarkerParts::PlotMarkerParts()
    : m_plottables(std::make_unique<PlottableMarkerParts>())
{ }

// A null argument is replaced by default parts, so plottableParts() never returns null.
PlotMarkerParts::PlotMarkerParts(std::unique_ptr<PlottableMarkerParts> plottables)
    : m_plottables(plottables ? std::move(plottables) : std::make_unique<PlottableMarkerParts>())
{ }

PlotMarkerParts::~PlotMarkerParts()
{
    // A manager left over goes before the navigation parts, as the plot deletes them.
    m_manager.reset();
}

void PlotMarkerParts::createManagers(Plot &plot)
{
    // The base class runs first, and only then is interaction() asked for. It may still be null,
    // in which case interactionChanged stays unconnected.
    NavigationPlotParts::createManagers(plot);
    m_plot = &plot;
    m_manager = std::make_unique<MarkerManager>(plot);
    MarkerManager *manager = m_manager.get();
    QObject::connect(manager, &MarkerManager::redrawRequested, &plot, &Plot::requestRedraw);
    QObject::connect(manager, &MarkerManager::defaultMarkersCreated, &plot,
                     &Plot::onDefaultMarkersCreated);
    if (InteractionManager *interactionManager = interaction())
        QObject::connect(manager, &MarkerManager::interactionChanged, interactionManager,
                         &InteractionManager::updateInteractionState);
}

void PlotMarkerParts::deleteMarkerManagers()
{
    NavigationPlotParts::deleteMarkerManagers();
    m_manager.reset();
}

// Null before createManagers and after deleteMarkerManagers. The manager stays owned here, so
// callers must not delete it.
QObject *PlotMarkerParts::markerManager() const
{
    return m_manager.get();
}

PlottableParts *PlotMarkerParts::plottableParts() const
{
    return m_plottables.get();
}

void PlotMarkerParts::setMousePos(const MousePos &pos)
{
    // The manager's interactionChanged lets the interaction manager follow.
    if (m_manager)
        m_manager->setMousePos(pos);
    else
        NavigationPlotParts::setMousePos(pos);
}

// Brings newly added plottables into the line markers that already exist: each new plottable is
// passed on once, together with the ids of all current lines.
void PlotMarkerParts::plottablesAdded(Types::PlottableGroupID group, const PlottableIDSet &added)
{
    if (!m_manager)
        return;
    PlottableMarkerManager &markers = m_manager->plottableMarkers();
    // The ids are collected in a set of their own first, so the loop below does not walk the
    // manager's current markers while changePlottables may be changing them.
    PlottableMarkerManager::LineIds lines;
    for (const auto &entry : markers.currentMarkers().lineMembers())
        lines.insert(entry.first);
    if (lines.empty())
        return;
    for (const Types::PlottableID &id : added)
        markers.changePlottables(group, id, lines);
}

void PlotMarkerParts::updateDefaultMarkersLater()
{
    if (m_manager)
        m_manager->updateDefaultMarkersLater();
}

bool PlotMarkerParts::isMarkerUnderMouse() const
{
    // Plottable markers and connected markers are tracked by separate managers, so both have to be
    // asked; one interacting marker in either is enough.
    return m_manager
            && (!m_manager->plottableMarkers().interactingMarkers().empty()
                || !m_manager->connectedMarkers().interactingIds().empty());
}

bool PlotMarkerParts::isMarkerDragged() const
{
    return m_manager
            && (!m_manager->plottableMarkers().draggingMarkers().empty()
                || !m_manager->connectedMarkers().draggingIds().empty());
}

bool PlotMarkerParts::isMarkerSelectionGuarded() const
{
    return m_manager && m_manager->plottableMarkers().isSelectionGuarded();
}

void PlotMarkerParts::setMarkerSelectionGuard(bool guarded)
{
    if (m_manager)
        m_manager->plottableMarkers().setSelectionGuard(guarded);
}

ProjectSubModel *PlotMarkerParts::settings() const
{
    // Null without a plot or a configuration; the markers made below are then constructed with
    // null settings.
    Config *config = m_plot ? m_plot->configuration() : nullptr;
    return config ? &config->options() : nullptr;
}

bool PlotMarkerParts::addDeltaMarker(MarkerOnPlottable &first, const UniqueMarkerID &firstId,
                                     MarkerOnPlottable &second, const UniqueMarkerID &secondId,
                                     Types::DeltaMarkerType type,
                                     std::optional<Types::ConnectedMarkerID> id)
{
    // Only plottable markers can carry a connected marker. For another kind the cast gives null,
    // and the call returns false before anything is created. m_plot needs no test of its own,
    // because createManagers sets it before the manager.
    auto *from = dynamic_cast<PlottableMarker *>(&first.marker());
    auto *to = dynamic_cast<PlottableMarker *>(&second.marker());
    if (!m_manager || !from || !to)
        return false;
    auto delta = std::make_shared<DeltaYXMarker>(settings(), m_plot->layers(), *from, *to, firstId,
                                                 secondId, type, id);
    return m_manager->addConnectedMarker(delta).first;
}

bool PlotMarkerParts::addNoteMarker(MarkerOnPlottable &marker, const UniqueMarkerID &markerId,
                                    const QString &text, std::optional<QPointF> labelPosition,
                                    std::optional<Types::ConnectedMarkerID> id)
{
    auto *on = dynamic_cast<PlottableMarker *>(&marker.marker());
    if (!m_manager || !on)
        return false;
    auto note = std::make_shared<NoteMarker>(settings(), m_plot->layers(), *on, markerId, id);
    // Text and label position are set before the note is added, so the manager receives a finished
    // note. Without a label position the note keeps the place it has by itself.
    note->setText(text);
    if (labelPosition)
        note->setLineStartPos(*labelPosition);
    return m_manager->addConnectedMarker(note).first;
}

// Asks once and gives the same text to all selected notes. Cancelling returns true, as nothing
// went wrong; false means there is no manager or the selection held something other than a note.
bool PlotMarkerParts::editNoteMarkers(const ConnectedMarkerSelection &selection, QWidget *parent)
{
    if (!m_manager)
        return false;
    // A copy: the selection may be the manager's own, which the new texts must not change.
    const ConnectedMarkerSelection ids = selection;
    const ConnectedMarkerManager &connected = m_manager->connectedMarkers();
    const auto noteOf = [&connected](Types::ConnectedMarkerID id) {
        // Gives null both for an id without a marker and for a connected marker that is not a
        // note.
        return qobject_cast<NoteMarker *>(connected.connectedMarker(id));
    };
    QString text;
    // Only a single note offers its own text for editing; with several ids the editor starts
    // empty.
    if (ids.size() == 1)
        if (const NoteMarker *note = noteOf(*ids.begin()))
            text = note->text();
    if (!NoteMarker::askText(text, parent))
        return true;
    bool allNotes = true;
    // A marker that is not a note does not stop the loop: with two notes and a delta marker
    // selected, both notes get the text and the result is false.
    for (const Types::ConnectedMarkerID id : ids) {
        if (NoteMarker *note = noteOf(id))
            note->setText(text);
        else
            allNotes = false;
    }
    return allNotes;
}

void PlotMarkerParts::install()
{
    // The factory makes new parts at each call, so no two plots share a manager.
    Plot::setPartsFactory([](Plot &) -> std::unique_ptr<PlotParts> {
        return std::make_unique<PlotMarkerParts>();
    });
}

} // namespace Zv::Plot
