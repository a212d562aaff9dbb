// The plot's colours (plottables, axes, axis grids, background) with the colour dialog's live
// preview, the grid show mode of axes and the names of axes.

#include "plot/plot/plot.h"

#include "plot/axes/axis.h"
#include "plot/data/tagdataset.h"
#include "plot/plot/colordialog.h"
#include "plot/plot/plottable.h"
#include "plot/plot/plottablegroup.h"

#include <QFileInfo>
#include <QInputDialog>
#include <QPointer>

#include <map>

namespace Zv::Plot {

namespace {

using Direction = Types::AxisDirection;
using Kind = Types::ColorItemKind;

// Selects or deselects every axis of the plot, so that the real colours show (or, for a reset
// of everything, so that the user sees what was reset).
void selectEveryAxis(Plot &plot, bool selected)
{
    // Axes already in the wanted state are left alone, so selectAxis runs only for real changes.
    for (const auto &entry : plot.axes())
        for (const auto &[id, axis] : entry.second)
            if (axis && axis->isSelected() != selected)
                plot.selectAxis(*axis, selected);
}

// The text an axis with a default name proposes as its name: the file name of a time axis'
// dataset, or "name: description" of a data axis' tag; empty unless the axis has exactly one
// source.
QString proposedAxisName(const Axis &axis)
{
    // A name that is no longer the default is offered unchanged, whatever the number of sources.
    if (!axis.nameIsDefault())
        return axis.name();
    const SourceIDSet &sources = axis.sourceIds();
    if (sources.size() != 1)
        return QString();
    const UniqueSourceID &source = *sources.begin();
    const TagDataSet *dataSet = source.dataSet;
    if (!dataSet)
        return QString();
    // The source name is taken as a path and only its last part is kept: logs/run1.csv gives
    // run1.csv.
    if (axis.sourceType() == SourceType::time())
        return QFileInfo(dataSet->sourceName()).fileName();
    // The two-argument arg fills both places in one pass, so a tag name that contains %2 is not
    // filled in again. A timestamps tag on an axis that is not a time axis falls through to the
    // empty text.
    if (source.tag != Types::timestampsTagIndex)
        return QStringLiteral("%1: %2").arg(dataSet->tagName(source.tag),
                                           dataSet->tagDescription(source.tag));
    return QString();
}

} // namespace

void Plot::setPlottableColor(ColorItemInfo::Plot plot, QColor color)
{
    // An invalid colour is the record of a target that did not exist when the choice began.
    if (!color.isValid())
        return;
    // Looked up by identifier on every call, so a plottable removed in the meantime is passed
    // over.
    if (Plottable *plottable = findPlottable(plot.group, plot.plottable))
        plottable->setColor(color);
}

void Plot::setAxisColor(ColorItemInfo::Axis target, QColor color)
{
    Axis *axis = findAxis(target.id, target.direction);
    // An invalid colour is ignored, which lets resetColor pass on what defaultAxisColor returns
    // for an axis that is gone.
    if (!axis || !color.isValid() || axis->axisColor() == color)
        return;
    axis->setAxisColor(color);
}

void Plot::setGridColor(ColorItemInfo::Axis target, QColor color)
{
    Axis *axis = findAxis(target.id, target.direction);
    if (!axis || !color.isValid() || axis->gridColor() == color)
        return;
    axis->setGridColor(color);
}

QColor Plot::defaultAxisColor(Types::AxisDirection direction, Types::AxisID id) const
{
    const Axis *axis = findAxis(id, direction);
    return axis ? axis->defaultAxisColor() : QColor();
}

QColor Plot::defaultGridColor(Types::AxisDirection direction, Types::AxisID id) const
{
    const Axis *axis = findAxis(id, direction);
    return axis ? axis->defaultGridColor() : QColor();
}

// Plottables, grids and axes are handed to the dialog together with their colours from before; the
// background has no target list, so its dialog is run right here.
void Plot::chooseColor(Types::ColorItemKind kind, const ColorItemSelection &targets)
{
    switch (kind) {
    case Kind::Plottable: {
        if (targets.plots.empty())
            return;
        setPlottableSelection({});
        std::map<ColorItemInfo::Plot, QColor> previous;
        for (const ColorItemInfo::Plot &item : targets.plots) {
            const Plottable *plottable = findPlottable(item.group, item.plottable);
            // A missing plottable is recorded with an invalid colour, which setPlottableColor
            // ignores.
            previous[item] = plottable ? plottable->color() : QColor();
        }
        m_colorDialog->choosePlottableColor(targets.plots, previous);
        return;
    }
    case Kind::Background: {
        const QColor before = m_backgroundColor;
        // The plot (and the dialog with it) may be closed while the dialog runs.
        const QPointer<Plot> self(this);
        const QPointer<ColorDialog> dialog(m_colorDialog);
        // Set before the preview is connected, so that loading the start colour does not count as
        // a choice.
        dialog->setCurrentColor(before);
        const QMetaObject::Connection preview
                = connect(dialog, &QColorDialog::currentColorChanged, dialog,
                          &ColorDialog::onBackgroundColorChanged);
        const int result = dialog->exec();
        // Nothing of the plot may be touched before this test, as exec runs an event loop in which
        // it can be deleted.
        if (!self || !dialog)
            return;
        // The dialog also serves the other colour kinds, so a preview left connected would
        // recolour the background during their choices.
        disconnect(preview);
        // Rejecting sends the old colour through the same slot as the preview; accepting needs no
        // further call here, since the preview has followed the choice.
        if (result == QDialog::Rejected)
            dialog->onBackgroundColorChanged(before);
        return;
    }
    case Kind::Grid:
    case Kind::Axis: {
        if (targets.axes.empty())
            return;
        const bool grid = kind == Kind::Grid;
        // Only a choice of axis colours deselects the axes; a grid choice leaves the selection as
        // it is.
        if (!grid)
            selectEveryAxis(*this, false);
        std::map<ColorItemInfo::Axis, QColor> previous;
        for (const ColorItemInfo::Axis &item : targets.axes) {
            const Axis *axis = findAxis(item.id, item.direction);
            previous[item] = !axis ? QColor() : grid ? axis->gridColor() : axis->axisColor();
        }
        if (grid)
            m_colorDialog->chooseGridColor(targets.axes, previous);
        else
            m_colorDialog->chooseAxisColor(targets.axes, previous);
        return;
    }
    // No colour can be chosen for everything at once; this kind has an effect in resetColor only.
    case Kind::All:
        return;
    }
}

void Plot::resetColor(Types::ColorItemKind kind, const ColorItemSelection &targets)
{
    switch (kind) {
    case Kind::Plottable:
        // The selection is cleared even with no targets, unlike in chooseColor, which returns
        // first.
        setPlottableSelection({});
        for (const ColorItemInfo::Plot &item : targets.plots)
            if (Plottable *plottable = findPlottable(item.group, item.plottable))
                plottable->setColor(plottable->defaultColor());
        return;
    case Kind::Background:
        setBackgroundColor(m_defaultBackgroundColor);
        return;
    case Kind::Grid:
        for (const ColorItemInfo::Axis &item : targets.axes)
            setGridColor(item, defaultGridColor(item.direction, item.id));
        return;
    case Kind::Axis:
        selectEveryAxis(*this, false);
        for (const ColorItemInfo::Axis &item : targets.axes)
            setAxisColor(item, defaultAxisColor(item.direction, item.id));
        return;
    // Ignores the targets and resets the whole plot. The axes are selected and the plottables
    // deselected on the way.
    case Kind::All: {
        selectEveryAxis(*this, true);
        setPlottableSelection({});
        for (const auto &[direction, ids] : allAxes()) {
            for (const Types::AxisID id : ids) {
                const ColorItemInfo::Axis item{direction, id};
                setGridColor(item, defaultGridColor(direction, id));
                setAxisColor(item, defaultAxisColor(direction, id));
            }
        }
        // Collected first: a colour change may reach code that changes the groups.
        const PlottableSelection plots = allPlottables();
        for (const auto &[group, ids] : plots)
            for (const Types::PlottableID &id : ids)
                if (Plottable *plottable = findPlottable(group, id))
                    plottable->setColor(plottable->defaultColor());
        setBackgroundColor(m_defaultBackgroundColor);
        return;
    }
    }
}

void Plot::setAxisGridShowMode(const AxisSelection &selection, Types::AxisGridShowMode mode)
{
    for (const auto &[direction, ids] : selection) {
        for (const Types::AxisID id : ids) {
            Axis *axis = findAxis(id, direction);
            // Unchanged axes are skipped, so a redraw is requested only where the mode really
            // changes.
            if (!axis || axis->gridShowMode() == mode)
                continue;
            axis->setGridShowMode(mode);
            emit axis->redrawRequested();
        }
    }
}

void Plot::setAxisName(Types::AxisDirection direction, Types::AxisID id, const QString &name)
{
    Axis *axis = findAxis(id, direction);
    if (!axis)
        return;
    // Cut before the comparison, so an overlong name whose kept part equals the present name
    // changes nothing.
    const QString cut = name.left(maxAxisNameLength);
    if (cut == axis->name())
        return;
    axis->setName(cut);
}

void Plot::setAxesName(const AxisSelection &selection, const QString &name)
{
    for (const auto &[direction, ids] : selection)
        for (const Types::AxisID id : ids)
            setAxisName(direction, id, name);
}

bool Plot::editAxisName(const AxisSelection &selection)
{
    // Counted across directions: one horizontal and one vertical axis make 2.
    std::size_t count = 0;
    for (const auto &entry : selection)
        count += entry.second.size();
    if (count == 0)
        return false;

    // On the heap and watched: the plot may be closed while the dialog runs.
    const QPointer<QInputDialog> dialog = new QInputDialog(this);
    dialog->setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    dialog->setInputMode(QInputDialog::TextInput);
    dialog->setWindowTitle(QStringLiteral("Set Name"));
    dialog->setTextValue(QString());
    QInputDialog *cutter = dialog.data();
    // Setting the cut text emits the signal once more, now within the limit, so the slot stops
    // there. The connection comes before the proposal is set below, so a long proposal is cut as
    // well.
    connect(cutter, &QInputDialog::textValueChanged, cutter, [cutter](const QString &text) {
        if (text.size() > maxAxisNameLength)
            cutter->setTextValue(text.left(maxAxisNameLength));
    });

    if (count == 1) {
        // A direction may be present with an empty set, so the one axis is searched for.
        for (const auto &[direction, ids] : selection)
            if (!ids.empty())
                if (const Axis *axis = findAxis(*ids.begin(), direction))
                    dialog->setTextValue(proposedAxisName(*axis));
    }

    const auto has = [&selection](Direction direction) {
        const auto it = selection.find(direction);
        return it != selection.end() && !it->second.empty();
    };
    // Mixed directions come first: one axis on each side gives the first warning, two vertical
    // axes give the second.
    QString label = QStringLiteral("Name:");
    if (has(Direction::Horizontal) && has(Direction::Vertical))
        label = QStringLiteral("WARNING: Axes in multiple directions selected.\n\nName:");
    else if (count >= 2)
        label = QStringLiteral("WARNING: Multiple axes selected.\n\nName:");
    dialog->setLabelText(label);

    const int result = dialog->exec();
    // The dialog is a child of the plot, so a null pointer here may mean that the plot is gone too
    // and no member may be used.
    if (!dialog)
        return false;
    const QString name = dialog->textValue();
    delete dialog.data();
    if (result != QDialog::Accepted)
        return false;
    setAxesName(selection, name);
    return true;
}

} // namespace Zv::Plot
