#pragma once

#include "plot/project/projectnodestring.h"

namespace Zv::Plot {

// A text setting holding a file path. Its path mode decides what is kept of a path read from
// a settings or project file that names an existing file: 0 the file name only, 1 the absolute
// directory only; other modes keep the text unchanged.
class ProjectNodeFileInfo : public ProjectNodeString
{
public:
    static constexpr qint32 KeepFileName = 0;
    static constexpr qint32 KeepAbsoluteDirectory = 1;

    ProjectNodeFileInfo(ProjectModelHooks *model, Types::ProjectNodeID id, const QString &name,
                        const QString &shortDescription, const QString &longDescription,
                        const QString &key, const QVariant &defaultValue, qint32 pathMode,
                        const ProjectNodeArgument &argument);

    qint32 pathMode() const { return m_pathMode; }

    bool setLoadedValue(const QVariant &value) override;

private:
    qint32 m_pathMode = 0;
};

} // namespace Zv::Plot
