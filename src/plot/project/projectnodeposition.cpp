/*
 * Sets up a node for an x/y point by handing the shared point-pair base its separator and part
 * names; this class adds no parsing or formatting of its own.
 */
#include "plot/project/projectnodeposition.h"

namespace Zv::Plot {

// The comma separates the two parts, so the point 1.5 and -2 reads "1.500000000,-2.000000000".
ProjectNodePosition::ProjectNodePosition(ProjectModelHooks *model, Types::ProjectNodeID id,
                                         const QString &name, const QString &shortDescription,
                                         const QString &longDescription, const QString &key,
                                         const QVariant &defaultValue,
                                         const ProjectNodeArgument &argument)
    : ProjectNodePointPair(model, id, name, shortDescription, longDescription, key, defaultValue,
                           argument, QStringLiteral(","), QStringLiteral("x"), QStringLiteral("y"),
                           QStringLiteral("pos"))
{ }

} // namespace Zv::Plot
