#pragma once

#include "plot/types/projectnodeid.h"

#include <QString>
#include <QVariant>

#include <memory>

namespace Zv::Plot {

class ProjectModelHooks;
class ProjectNodeArgument;
class ProjectNodeFileInfo;
class ProjectNodeString;

// A text node whose saved and override values start as the default converted to text (empty
// when it does not convert).
std::unique_ptr<ProjectNodeString>
makeStringNode(ProjectModelHooks *model, Types::ProjectNodeID id, const QString &name,
               const QString &shortDescription, const QString &longDescription, const QString &key,
               const QVariant &defaultValue, const ProjectNodeArgument &argument);

// The same for one part of a file path; pathMode 0 keeps the file name, 1 the directory.
std::unique_ptr<ProjectNodeFileInfo>
makeFileInfoNode(ProjectModelHooks *model, Types::ProjectNodeID id, qint32 pathMode,
                 const QString &name, const QString &shortDescription,
                 const QString &longDescription, const QString &key, const QVariant &defaultValue,
                 const ProjectNodeArgument &argument);

} // namespace Zv::Plot
