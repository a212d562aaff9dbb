/*
 * Sets up a node for a lower and an upper bound on top of the same point-pair base that serves x/y
 * points, differing in separator and part names.
 */
#include "plot/project/projectnoderange.h"

namespace Zv::Plot {

// Three dots separate the bounds: 0 and 2.5 read "0.000000000...2.500000000".
ProjectNodeRange::ProjectNodeRange(ProjectModelHooks *model, Types::ProjectNodeID id,
                                   const QString &name, const QString &shortDescription,
                                   const QString &longDescription, const QString &key,
                                   const QVariant &defaultValue,
                                   const ProjectNodeArgument &argument)
    : ProjectNodePointPair(model, id, name, shortDescription, longDescription, key, defaultValue,
                           argument, QStringLiteral("..."), QStringLiteral("min"),
                           QStringLiteral("max"), QStringLiteral("range"))
{ }

} // namespace Zv::Plot
