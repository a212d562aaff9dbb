#pragma once

#include "plot/types/projectnodeid.h"
#include "plot/types/settingenums.h"

#include <QList>

#include <optional>

namespace Zv::Plot {

// What a splitter size entry needs of the data view that owns it: the sizes saved for one of
// its last-size lists, which panel or pane a size node belongs to, and the size setters of its
// five splitters. The data view implements it. GUI thread only.
class SplitterSizeHost
{
public:
    virtual ~SplitterSizeHost() = default;

    // The copy of a last-size list taken at the end of the initial sizing; null when none was
    // taken for that list.
    virtual const QList<int> *savedSizes(const QList<int> *lastSizes) const = 0;
    // The panel whose section the size node stores; none for another node.
    virtual std::optional<Types::DataViewViewId> viewOfSizeNode(Types::ProjectNodeID node) const = 0;
    // The pane (0 to 3) whose section the size node stores; none for another node.
    virtual std::optional<int> paneOfSizeNode(Types::ProjectNodeID node) const = 0;

    virtual void applyLeftSizes(const QList<int> &sizes) = 0;
    virtual void applyMiddleSizes(const QList<int> &sizes) = 0;
    virtual void applyRightSizes(const QList<int> &sizes) = 0;
    virtual void applyMiddleBottomSizes(const QList<int> &sizes) = 0;
    virtual void applyRootSizes(const QList<int> &sizes) = 0;
};

} // namespace Zv::Plot
