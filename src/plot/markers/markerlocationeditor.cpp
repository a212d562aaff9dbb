/*
 * Picks the time or the data editor by the kind of axis and hands it to the caller already
 * initialized.
 */
#include "plot/markers/markerlocationeditor.h"

#include "plot/axes/axis.h"
#include "plot/markers/datamarkerlocationeditor.h"
#include "plot/markers/timemarkerlocationeditor.h"

namespace Zv::Plot {

std::unique_ptr<AxisLocationEditor> createMarkerLocationEditor(Axis &axis, QWidget *parent,
                                                               const std::set<PlottableMarker *> &markers,
                                                               const Types::DoubleValue &initial)
{
    std::unique_ptr<AxisLocationEditor> editor;
    if (axis.isTimeAxis())
        editor = std::make_unique<TimeMarkerLocationEditor>(axis, markers, parent);
    else
        editor = std::make_unique<DataMarkerLocationEditor>(axis, markers, parent);
    // Initialization goes through the base pointer after either branch, so both kinds of editor
    // start from the same value before the caller sees them.
    editor->initialize(initial);
    return editor;
}

} // namespace Zv::Plot
