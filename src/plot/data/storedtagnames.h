#pragma once

#include <QString>

#include <vector>

namespace Zv::Plot {

class ProjectNode;
class TagDataSet;

// A tag that a restored workspace names but its dataset's file no longer has where the
// workspace was saved: found at another place, or not at all. A tag not found is kept under
// keptIndex.
struct StoredTagChange
{
    QString tagName;
    bool found = false;
    unsigned keptIndex = 0;
};

// Tag indices from here on name no column of a file (a file has at most 100 000): the elements
// of a tag that a file no longer has are kept under them.
constexpr unsigned keptTagIndexBase = 0x40000000u;

// Brings the references to a dataset's tags below the data views group into line with the
// tags the dataset has now. A workspace refers to tags by index and keeps their names with the
// sources assigned to the axes; where the dataset's tag at a stored index has another name, the
// tag of the stored name is taken when the dataset has it (the assigned sources, plots and
// marker items move to its index). Otherwise every element that refers to the tag, its markers
// with it, is kept as it is under an index from keptTagIndexBase on, where it names no tag of
// the dataset: its plots are left out, a save writes them with the tag's name, and they come
// back once the file has the tag again (then without a change to report). A dataset without
// tags (a file that gave nothing) and names not stored leave everything as it is. The changes,
// one per tag in stored order. GUI thread only.
std::vector<StoredTagChange> followStoredTagNames(ProjectNode &dataViews,
                                                  const TagDataSet &dataset);

} // namespace Zv::Plot
