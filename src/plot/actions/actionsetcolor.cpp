/*
 * Runs a family of colour commands from one class, with the public kind as index into a fixed
 * table of identifier, texts, target and choose-or-reset flag. The kind also fixes what must be
 * selected: 0 and 1 need a plot, 4 to 7 need an axis, and the others need no selection. Triggering
 * copies the selected items into a target set and passes it to the plot, which offers the choice
 * or does the reset.
 */
#include "plot/actions/actionsetcolor.h"

#include "plot/actions/markercommandsupport.h"
#include "plot/plot/coloritemselection.h"
#include "plot/types/coloritemkind.h"

namespace Zv::Plot {

namespace {

// One row of the command table. The texts are kept untranslated and pass through the translation
// helper at each request, so the static table does not freeze a language.
struct ColorVariant
{
    int id;
    const char *text;
    const char *description;
    Types::ColorItemKind target;
    bool choose;
};

const ColorVariant &colorVariant(qint32 kind)
{
    using K = Types::ColorItemKind;
    // The row position is the kind, so rows cannot be reordered without changing the kind checks
    // below. Identifiers do not follow that order: kind 2 has 5271 while kind 4 has 5267.
    static const ColorVariant variants[ActionSetColor::kindCount] = {
            {5265, QT_TRANSLATE_NOOP("ActionSetColor", "Set &Plot Color"),
             QT_TRANSLATE_NOOP("ActionSetColor", "Set the color of the selected plot"),
             K::Plottable, true},
            {5266, QT_TRANSLATE_NOOP("ActionSetColor", "Reset Plot &Color"),
             QT_TRANSLATE_NOOP("ActionSetColor", "Reset the color of the selected plot to default"),
             K::Plottable, false},
            {5271, QT_TRANSLATE_NOOP("ActionSetColor", "Set &Background Color"),
             QT_TRANSLATE_NOOP("ActionSetColor", "Set the background color"), K::Background, true},
            // The reset shares the status text of the choice.
            {5272, QT_TRANSLATE_NOOP("ActionSetColor", "Reset &Background Color"),
             QT_TRANSLATE_NOOP("ActionSetColor", "Set the background color"), K::Background,
             false},
            {5267, QT_TRANSLATE_NOOP("ActionSetColor", "Set &Axis Color"),
             QT_TRANSLATE_NOOP("ActionSetColor", "Set the color of the selected axes"), K::Axis,
             true},
            {5268, QT_TRANSLATE_NOOP("ActionSetColor", "Reset Axis &Color"),
             QT_TRANSLATE_NOOP("ActionSetColor", "Reset the color of the selected axes to default"),
             K::Axis, false},
            {5269, QT_TRANSLATE_NOOP("ActionSetColor", "Set &Grid Color"),
             QT_TRANSLATE_NOOP("ActionSetColor", "Set the color of the grid of the selected axes"),
             K::Grid, true},
            {5270, QT_TRANSLATE_NOOP("ActionSetColor", "Reset Grid &Color"),
             QT_TRANSLATE_NOOP("ActionSetColor",
                               "Reset the color of the grid of the selected axes to default"),
             K::Grid, false},
            {5273, QT_TRANSLATE_NOOP("ActionSetColor", "Reset All Colors"),
             QT_TRANSLATE_NOOP("ActionSetColor", "Reset all colors to default"), K::All, false},
    };
    static const ColorVariant none{0, "", "", K::All, false};
    // A kind outside 0 to 8 gets the neutral row, so idOfKind(9) returns 0 and the texts are empty
    // literals.
    return kind >= 0 && kind < ActionSetColor::kindCount ? variants[kind] : none;
}

} // namespace

ActionSetColor::ActionSetColor(int id, qint32 variant, Base::App::MainWindow *window)
    : ActionSelectedDataInteraction(id, window, window)
    , kind(variant)
{ }

int ActionSetColor::idOfKind(int kind)
{
    return colorVariant(kind).id;
}

// Returns the reason the selection does not fit the kind, or an empty string when it does. The
// enabled check and the disabled reason both read it, so they follow the same rule.
QString ActionSetColor::selectionProblem() const
{
    if (kind == 0 || kind == 1)
        return plottableSelection().empty() ? QStringLiteral("No plot selected") : QString();
    if (kind >= 4 && kind <= 7) {
        // A direction may be present with no axes, so the groups are looked into; one axis in
        // either direction is enough.
        for (const auto &direction : axisSelection())
            if (!direction.second.empty())
                return QString();
        return QStringLiteral("No axes selected");
    }
    return QString();
}

bool ActionSetColor::checkEnabled()
{
    return ActionSelectedDataInteraction::checkEnabled() && selectionProblem().isEmpty();
}

QString ActionSetColor::determineEnableOrDisabledReason(bool enabled)
{
    if (enabled)
        return QString();
    if (!ActionSelectedDataInteraction::checkEnabled())
        return ActionSelectedDataInteraction::determineEnableOrDisabledReason(false);
    return selectionProblem();
}

QString ActionSetColor::text() const
{
    return MarkerCommands::translated("ActionSetColor", colorVariant(kind).text);
}

QString ActionSetColor::description() const
{
    return MarkerCommands::translated("ActionSetColor", colorVariant(kind).description);
}

QKeySequence ActionSetColor::defaultShortcut() const
{
    return QKeySequence();
}

void ActionSetColor::onTriggered()
{
    Plot *plot = MarkerCommands::plotOf(dataView());
    if (!plot)
        return;
    const ColorVariant &variant = colorVariant(kind);
    // Stays empty for the background and reset-all kinds, which carry no items to the plot.
    ColorItemSelection targets;
    if (kind == 0 || kind == 1) {
        // Flattens the groups into pairs: a group with two plottables gives two entries that share
        // its key.
        for (const auto &group : plottableSelection())
            for (const Types::PlottableID &plottable : group.second)
                targets.plots.insert({group.first, plottable});
        if (targets.plots.empty())
            return;
    } else if (kind >= 4 && kind <= 7) {
        for (const auto &direction : axisSelection())
            for (const Types::AxisID &axis : direction.second)
                targets.axes.insert({direction.first, axis});
        if (targets.axes.empty())
            return;
    }
    if (variant.choose)
        plot->chooseColor(variant.target, targets);
    else
        plot->resetColor(variant.target, targets);
}

} // namespace Zv::Plot
