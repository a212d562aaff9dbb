/*
 * Reads, bounds and applies the size of one splitter section. applySize puts the result of
 * boundedSize into a copy of the splitter's last sizes, and the size node then decides which of
 * the host's setters receives that list.
 */
#include "plot/dataview/splittersizeentry.h"

#include "plot/dataview/splittersizehost.h"

#include <algorithm>
#include <numeric>

namespace Zv::Plot {

int SplitterSizeEntry::rememberedSize() const
{
    if (!lastSizes || index < 0 || index >= lastSizes->size() || !dataView)
        return fallbackSize;
    const QList<int> *saved = dataView->savedSizes(lastSizes);
    // The saved copy is a separate list and can be shorter than the current one, so the index is
    // checked against it too.
    if (!saved || index >= saved->size())
        return fallbackSize;
    return saved->at(index);
}

int SplitterSizeEntry::boundedSize(int size) const
{
    if (size < 0)
        size = rememberedSize();
    if (!lastSizes)
        return size;
    // With last sizes 100, 300 and 200 a request for 700 becomes 600. A total of 0 gives no usable
    // limit and would force the size to 0, so the size then passes unbounded.
    const int total = std::accumulate(lastSizes->begin(), lastSizes->end(), 0);
    return total > 0 ? std::min(size, total) : size;
}

void SplitterSizeEntry::applySize(int size) const
{
    if (!lastSizes || index < 0 || index >= lastSizes->size() || !dataView)
        return;
    QList<int> sizes = *lastSizes;
    sizes[index] = boundedSize(size);

    using View = Types::DataViewViewId;
    if (const auto view = dataView->viewOfSizeNode(sizeNode)) {
        switch (*view) {
        case View::Datasets:
        case View::Tags:
            dataView->applyLeftSizes(sizes);
            break;
        case View::Data:
        case View::View:
            dataView->applyMiddleSizes(sizes);
            break;
        case View::Plots:
        case View::Axes:
            dataView->applyRightSizes(sizes);
            break;
        case View::Markers:
        case View::Statistics:
            dataView->applyMiddleBottomSizes(sizes);
            break;
        }
        return;
    }
    // Reached only when the node belongs to no panel. Panes 0 to 2 are sections of the root
    // splitter, while pane 3 goes to the middle one.
    if (const auto pane = dataView->paneOfSizeNode(sizeNode)) {
        if (*pane >= 0 && *pane <= 2)
            dataView->applyRootSizes(sizes);
        else if (*pane == 3)
            dataView->applyMiddleSizes(sizes);
    }
}

} // namespace Zv::Plot
