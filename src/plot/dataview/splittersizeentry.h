#pragma once

#include "plot/types/projectnodeid.h"

#include <QList>

namespace Zv::Plot {

class SplitterSizeHost;

// One section of one of a data view's splitters as the data view keeps it: which splitter,
// which project node stores its size, the last-size list of the splitter that holds it, its
// index there and the sections that trade space with it. A plain value; the data view and the
// list are not owned. GUI thread only.
struct SplitterSizeEntry
{
    enum SplitterCode : int { Left = 0, Middle = 1, Right = 2, MiddleBottom = 3 };

    static constexpr int fallbackSize = 200;

    SplitterSizeHost *dataView = nullptr;
    // Left also stands for the Root splitter's left pane.
    int splitterCode = Left;
    Types::ProjectNodeID sizeNode = -1;
    QList<int> *lastSizes = nullptr;
    int index = 0;
    QList<int> companions;

    // The size the data view saved for this section at the end of its initial sizing; 200 when
    // the entry has no list, data view or valid index, or nothing was saved for it.
    int rememberedSize() const;
    // A size as the section can take it: a negative size counts as none stored (the
    // remembered size), and no size is larger than all sections of the splitter together.
    int boundedSize(int size) const;
    // Hands the splitter of the section its current sizes with this section set to size
    // (bounded as above);
    // nothing without list, data view or a valid index, or for a node that is neither a
    // panel's nor a pane's.
    void applySize(int size) const;
};

} // namespace Zv::Plot
