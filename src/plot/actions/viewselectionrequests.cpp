/*
 * Adds items to, or takes them from, what is currently selected in a data view. The three
 * functions share one pattern: copy the current selection, insert or erase the given ids in the
 * copy, and hand the whole copy back in one call, so that items outside the request keep their
 * state.
 */
#include "plot/actions/viewselectionrequests.h"

#include "plot/dataview/dataview.h"
#include "plot/dataview/plottablegroupdisplay.h"
#include "plot/dataview/tagdisplay.h"
#include "plot/plot/plot.h"
#include "plot/tables/plottablegrouptable.h"
#include "plot/tables/tagtable.h"

namespace Zv::Plot::ViewSelectionRequests {

void selectAxes(DataView &view, const AxisSelection &axes, bool select)
{
    Plot *plot = view.plot();
    if (!plot)
        return;
    AxisSelection next = plot->selectedAxes();
    for (const auto &[direction, ids] : axes) {
        AxisIDSet &current = next[direction];
        for (const Types::AxisID id : ids) {
            if (select)
                current.insert(id);
            else
                current.erase(id);
        }
        // The subscript above makes an empty set for a direction that had no entry. Dropping empty
        // sets here keeps them out of the new selection: taking {1, 2} from a direction that holds
        // {1, 2} removes its entry.
        if (current.empty())
            next.erase(direction);
    }
    plot->setAxisSelection(next);
}

void selectSources(DataView &view, const SourceSelection &sources, bool select)
{
    TagDisplay *tags = view.tagDisplay();
    TagTable *table = tags ? tags->table() : nullptr;
    if (!table)
        return;
    SourceSelection next = table->tagSelection();
    for (const UniqueSourceID &source : sources) {
        if (select)
            next.insert(source);
        else
            next.erase(source);
    }
    tags->setTagSelection(next);
}

void selectGroups(DataView &view, const GroupSelection &groups, bool select)
{
    PlottableGroupDisplay *display = view.plottableGroupDisplay();
    PlottableGroupTable *table = display ? display->table() : nullptr;
    if (!table)
        return;
    GroupSelection next = table->groupSelection();
    for (const Types::PlottableGroupID id : groups) {
        if (select)
            next.insert(id);
        else
            next.erase(id);
    }
    display->setGroupSelection(next);
}

} // namespace Zv::Plot::ViewSelectionRequests
