/*
 * Makes text and file path nodes whose default is sure to be a string. Both factories pass the
 * caller's default through defaultText before constructing the node, so callers may hand in a
 * variant of another type, or an invalid one.
 */
#include "plot/project/stringnodefactories.h"

#include "plot/project/projectnodeargument.h"
#include "plot/project/projectnodefileinfo.h"
#include "plot/project/projectnodestring.h"

namespace Zv::Plot {

namespace {

// Gives a valid string variant for every input: the number 5 becomes "5", while an invalid variant
// or a type without a string conversion becomes an empty string.
QVariant defaultText(const QVariant &value)
{
    if (value.isValid() && value.canConvert<QString>())
        return QVariant(value.toString());
    return QVariant(QString());
}

} // namespace

std::unique_ptr<ProjectNodeString>
makeStringNode(ProjectModelHooks *model, Types::ProjectNodeID id, const QString &name,
               const QString &shortDescription, const QString &longDescription, const QString &key,
               const QVariant &defaultValue, const ProjectNodeArgument &argument)
{
    return std::make_unique<ProjectNodeString>(model, id, name, shortDescription, longDescription,
                                               key, defaultText(defaultValue), argument);
}

std::unique_ptr<ProjectNodeFileInfo>
makeFileInfoNode(ProjectModelHooks *model, Types::ProjectNodeID id, qint32 pathMode,
                 const QString &name, const QString &shortDescription,
                 const QString &longDescription, const QString &key, const QVariant &defaultValue,
                 const ProjectNodeArgument &argument)
{
    // The path mode moves from third parameter here to just before the argument in the
    // constructor.
    return std::make_unique<ProjectNodeFileInfo>(model, id, name, shortDescription, longDescription,
                                                 key, defaultText(defaultValue), pathMode,
                                                 argument);
}

} // namespace Zv::Plot
