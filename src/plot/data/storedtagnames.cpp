#include "plot/data/storedtagnames.h"

#include "plot/data/tagdataset.h"
#include "plot/project/indexpath.h"
#include "plot/project/projectnode.h"
#include "plot/project/projectnodedatasetrefelement.h"
#include "plot/project/projectnodedynamicgroup.h"
#include "plot/schema/projectnodeassignedsource.h"

#include <QList>

#include <algorithm>
#include <map>

namespace Zv::Plot {

namespace {

using TagMoves = ProjectNodeDatasetRefElement::TagMoves;

std::vector<ProjectNodeDatasetRefElement *> tagReferringElements(ProjectNode &dataViews)
{
    std::vector<ProjectNodeDatasetRefElement *> elements;
    QList<ProjectNode *> markers;
    dataViews.findNodes(ProjectNodeDatasetRefElement::referencesDatasetNodeId, true, markers);
    for (ProjectNode *marker : qAsConst(markers)) {
        if (auto *element = dynamic_cast<ProjectNodeDatasetRefElement *>(marker->parent()))
            elements.push_back(element);
    }
    return elements;
}

// The names the assigned sources keep for the dataset's tags, by stored tag index; the first
// element that names an index holds.
std::map<unsigned, QString>
storedTagNames(const std::vector<ProjectNodeDatasetRefElement *> &elements, unsigned datasetIndex)
{
    std::map<unsigned, QString> names;
    for (const ProjectNodeDatasetRefElement *element : elements) {
        const auto *source = dynamic_cast<const ProjectNodeAssignedSource *>(element);
        std::vector<unsigned> path;
        if (!source || !parseIndexPath(source->uniqueId(), path) || path.size() != 2
            || path[0] != datasetIndex || path[1] == noIndex)
            continue;
        const QString name = source->tagName();
        if (!name.isEmpty())
            names.emplace(path[1], name);
    }
    return names;
}

ProjectNodeDynamicGroup *groupOf(ProjectNodeDatasetRefElement &element)
{
    return dynamic_cast<ProjectNodeDynamicGroup *>(element.parent());
}

} // namespace

std::vector<StoredTagChange> followStoredTagNames(ProjectNode &dataViews, const TagDataSet &dataset)
{
    std::vector<StoredTagChange> changes;
    const quint32 tagCount = dataset.tagCount();
    if (dataset.index() < 0 || tagCount == 0)
        return changes;
    const auto datasetIndex = unsigned(dataset.index());
    const std::map<unsigned, QString> names
            = storedTagNames(tagReferringElements(dataViews), datasetIndex);
    // A tag kept at an open before may come back; one lost now takes the next free kept index.
    unsigned nextKept = keptTagIndexBase;
    for (const auto &entry : names)
        nextKept = std::max(nextKept, entry.first + 1);
    TagMoves moves;
    for (const auto &[stored, name] : names) {
        if (stored < tagCount && dataset.tagName(Types::TagIdxType(stored)) == name)
            continue;
        Types::TagIdxType now = 0;
        const bool found = dataset.findTag(name, now) && !dataset.isTimestampTag(now);
        const bool kept = stored >= keptTagIndexBase;
        if (found) {
            moves.emplace(stored, now);
            // A plot kept while its tag was gone simply comes back.
            if (!kept)
                changes.push_back({name, true});
            continue;
        }
        const unsigned keptIndex = kept ? stored : nextKept++;
        if (!kept)
            moves.emplace(stored, keptIndex);
        changes.push_back({name, false, keptIndex});
    }
    if (moves.empty())
        return changes;

    // Tags may trade places: every element that moves takes a passing id first.
    std::vector<std::pair<ProjectNodeDatasetRefElement *, QString>> moving;
    for (ProjectNodeDatasetRefElement *element : tagReferringElements(dataViews)) {
        const QString target = element->followMovedTags(datasetIndex, moves);
        ProjectNodeDynamicGroup *group = groupOf(*element);
        if (!group || target == element->uniqueId())
            continue;
        const QString passing = QStringLiteral("~%1").arg(moving.size());
        if (group->changeElementId(element->uniqueId(), passing))
            moving.emplace_back(element, target);
    }
    for (const auto &[element, target] : moving) {
        ProjectNodeDynamicGroup *group = groupOf(*element);
        // Two stored tags that turn out to be one (a file with a name twice): the one already
        // in place stays.
        if (group->elementByUid(target))
            group->takeElementByUid(element->uniqueId()); // deleted here
        else
            group->changeElementId(element->uniqueId(), target);
    }
    return changes;
}

} // namespace Zv::Plot
