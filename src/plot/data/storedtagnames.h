#pragma once

#include <QString>

#include <vector>

namespace Zv::Plot {

class ProjectNode;
class TagDataSet;

// A tag that a restored workspace names but its dataset's file no longer has where the
// workspace was saved: found at another place, or not at all.
struct StoredTagChange
{
    QString tagName;
    bool found = false;
};

// Brings the references to a dataset's tags below the data views group into line with the
// tags the dataset has now. A workspace refers to tags by index and keeps their names with the
// sources assigned to the axes; where the dataset's tag at a stored index has another name, the
// tag of the stored name is taken when the dataset has it (the assigned sources, plots and
// marker items move to its index), and otherwise every element that refers to the tag is
// removed, its markers with it. A dataset without tags (a file that gave nothing) and names not
// stored leave everything as it is. The changes, one per tag in stored order. GUI thread only.
std::vector<StoredTagChange> followStoredTagNames(ProjectNode &dataViews,
                                                  const TagDataSet &dataset);

} // namespace Zv::Plot
