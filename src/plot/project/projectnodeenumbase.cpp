/*
 * Hands an enumeration's numeric range to the integer node; the derived ProjectNodeEnum sets the
 * real default after this constructor has run, because parsing a default text needs the
 * enumeration type E.
 */
#include "plot/project/projectnodeenumbase.h"

namespace Zv::Plot {

ProjectNodeEnumBase::ProjectNodeEnumBase(ProjectModelHooks *model, Types::ProjectNodeID id,
                                         const QString &name, const QString &shortDescription,
                                         const QString &longDescription, const QString &key,
                                         const QVariant &defaultValue, qint32 minimum,
                                         qint32 maximum, const ProjectNodeArgument &argument)
    : ProjectNodeInt(model, id, name, shortDescription, longDescription, key, defaultValue, minimum,
                     maximum, argument)
{ }

} // namespace Zv::Plot
