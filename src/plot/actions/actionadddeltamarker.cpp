/*
 * Adds a delta marker between two selected markers, in one of four variants told apart by their
 * kind. The same number picks the menu texts from a table and, cast to Types::DeltaMarkerType,
 * tells the plot what to draw, so the two must agree. The selection decides whether the command is
 * enabled, and triggering it hands the two selected entries to the plot in the order the selection
 * holds them.
 */
#include "plot/actions/actionadddeltamarker.h"

#include "plot/actions/markercommandsupport.h"

namespace Zv::Plot {

namespace {

const MarkerCommands::Variant &deltaMarkerVariant(qint32 kind)
{
    // Indexed by kind and not sorted by command number: kind 2, for example, gives the entry of
    // 5339, "Add Dy/Dx &Line". Moving a row would put the wrong text on a variant.
    static const MarkerCommands::Variant variants[] = {
            {5340, QT_TRANSLATE_NOOP("ActionAddDeltaMarker", "Add D&y Line"),
             QT_TRANSLATE_NOOP("ActionAddDeltaMarker", "Add a dy line to the selected markers"),
             nullptr},
            {5341, QT_TRANSLATE_NOOP("ActionAddDeltaMarker", "Add D&x Line"),
             QT_TRANSLATE_NOOP("ActionAddDeltaMarker", "Add a dx line to the selected markers"),
             nullptr},
            {5339, QT_TRANSLATE_NOOP("ActionAddDeltaMarker", "Add Dy/Dx &Line"),
             QT_TRANSLATE_NOOP("ActionAddDeltaMarker", "Add a dy/dx line to the selected markers"),
             nullptr},
            {5338, QT_TRANSLATE_NOOP("ActionAddDeltaMarker", "Add Dy/Dx &Rectangle"),
             QT_TRANSLATE_NOOP("ActionAddDeltaMarker",
                               "Add a dy/dx rectangle to the selected markers"),
             nullptr},
    };
    static const MarkerCommands::Variant none{0, "", "", nullptr};
    // A kind outside 0 to 3, such as -1 or 4, gets the entry with empty texts instead of reading
    // past the table.
    return kind >= 0 && kind <= 3 ? variants[kind] : none;
}

// Two entries that are not the same marker.
bool twoDifferentMarkers(const MarkerSelection &selection)
{
    // The size is tested first because the second entry exists only then; with fewer entries,
    // std::next would give no element to read.
    return selection.size() == 2 && !(*selection.begin() == *std::next(selection.begin()));
}

} // namespace

ActionAddDeltaMarker::ActionAddDeltaMarker(int id, qint32 variant, Base::App::MainWindow *window)
    : ActionSelectedDataInteraction(id, window, window)
    , kind(variant)
{ }

bool ActionAddDeltaMarker::checkEnabled()
{
    return ActionSelectedDataInteraction::checkEnabled() && twoDifferentMarkers(markerSelection());
}

QString ActionAddDeltaMarker::determineEnableOrDisabledReason(bool enabled)
{
    if (enabled)
        return QString();
    // The base class's reason goes first; the text about two points is right only once its
    // conditions hold.
    if (!ActionSelectedDataInteraction::checkEnabled())
        return ActionSelectedDataInteraction::determineEnableOrDisabledReason(false);
    return QStringLiteral("Exactly two different selected points required");
}

QString ActionAddDeltaMarker::text() const
{
    return MarkerCommands::translated("ActionAddDeltaMarker", deltaMarkerVariant(kind).text);
}

QString ActionAddDeltaMarker::description() const
{
    return MarkerCommands::translated("ActionAddDeltaMarker", deltaMarkerVariant(kind).description);
}

QKeySequence ActionAddDeltaMarker::defaultShortcut() const
{
    return QKeySequence();
}

void ActionAddDeltaMarker::onTriggered()
{
    Plot *plot = MarkerCommands::plotOf(dataView());
    const MarkerSelection &selection = markerSelection();
    bool added = false;
    // The count is checked again because both entries are dereferenced below.
    if (plot && selection.size() == 2)
        added = plot->addDeltaMarker(*selection.begin(), *std::next(selection.begin()),
                                     Types::DeltaMarkerType(kind));
    // A missing plot, a wrong count and a refusal by the plot all end in this one warning.
    if (!added)
        MarkerCommands::ask(mainWindow(), QMessageBox::Warning, QStringLiteral("Add Marker Item"),
                            QStringLiteral("Failed to add marker item"));
}

} // namespace Zv::Plot
