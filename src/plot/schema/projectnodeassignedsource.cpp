/*
 * Builds the node for one source assigned to an axis and reports where its unique id holds the
 * dataset and tag indices. In an id such as "2.5" the dataset index 2 stands at position 0 and the
 * tag index 5 at position 1. The tag's name lives beside the id in a child node that the
 * constructor adds, so tagName() and setTagName() depend on that child.
 */
#include "plot/schema/projectnodeassignedsource.h"

#include "plot/project/projectnodestring.h"
#include "plot/project/stringnodefactories.h"
#include "plot/schema/schemabuildhelpers.h"
#include "plot/types/nodeids.h"

namespace Zv::Plot {

namespace Ids = Types::NodeIds;

// The 8 is the apply order: a source comes after its axis (6) and before the axis range (9).
ProjectNodeAssignedSource::ProjectNodeAssignedSource(ProjectModelHooks *model,
                                                     const QString &uniqueId,
                                                     Types::ProjectNodeApplyState applyState)
    : ProjectNodeDatasetRefElement(
            model, Types::NodeIds::AssignedSourceElement, uniqueId, applyState, 8,
            QStringLiteral("Assigned Source"), QStringLiteral("Assigned Source"),
            QStringLiteral("This group contains the information about an existing source to "
                           "axis assignment"),
            QStringLiteral("assigned-source"))
{
    auto name = makeStringNode(model, Ids::AssignedSourceTagName, QStringLiteral("Tag Name"),
                               QStringLiteral("Tag Name"),
                               QStringLiteral("The name of the assigned tag. When the data file "
                                              "holds it elsewhere than at its stored index, the "
                                              "source follows it there."),
                               QStringLiteral("tag-name"), QVariant(QString()), noOptionArgument());
    name->setReadOnly(true, true);
    // Ownership passes to this node, so name is null from here on.
    addChild(std::move(name));
}

QString ProjectNodeAssignedSource::tagName() const
{
    QString name;
    // A value that cannot be read gives the same empty string as a source stored without a name.
    return getValue<QString>(Ids::AssignedSourceTagName, name) ? name : QString();
}

void ProjectNodeAssignedSource::setTagName(const QString &name)
{
    // An unchanged name is not written again.
    if (tagName() != name)
        setValue<QString>(Ids::AssignedSourceTagName, name);
}

bool ProjectNodeAssignedSource::referencesDatasetElsewhere(unsigned) const
{
    // The unique id is the one place where this element names a dataset.
    return false;
}

void ProjectNodeAssignedSource::datasetIndexPositions(std::set<unsigned> &positions) const
{
    positions.insert(0);
}

// No child repeats the dataset index, so a changed id leaves nothing else to update.
void ProjectNodeAssignedSource::onDatasetIndexRemapped(unsigned, unsigned)
{ }

void ProjectNodeAssignedSource::tagIndexPositions(
        std::vector<std::pair<unsigned, unsigned>> &positions) const
{
    // The pair gives the position of the dataset index first, then that of the tag index belonging
    // to it.
    positions.emplace_back(0, 1);
}

} // namespace Zv::Plot

#include "moc_projectnodeassignedsource.cpp"
