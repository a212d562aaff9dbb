/*
 * Cuts a loaded path down to its file name or absolute directory, as the path mode asks, and
 * stores the result through setValue.
 */
#include "plot/project/projectnodefileinfo.h"

#include <QFileInfo>

namespace Zv::Plot {

ProjectNodeFileInfo::ProjectNodeFileInfo(ProjectModelHooks *model, Types::ProjectNodeID id,
                                         const QString &name, const QString &shortDescription,
                                         const QString &longDescription, const QString &key,
                                         const QVariant &defaultValue, qint32 pathMode,
                                         const ProjectNodeArgument &argument)
    : ProjectNodeString(model, id, name, shortDescription, longDescription, key, defaultValue,
                        argument)
    , m_pathMode(pathMode)
{ }

bool ProjectNodeFileInfo::setLoadedValue(const QVariant &value)
{
    // A value that cannot become text is refused before setValue, so the node keeps what it holds.
    if (!value.isValid() || !value.canConvert<QString>())
        return false;
    QString path = value.toString();
    const QFileInfo info(path);
    // A missing file, a directory or empty text passes through unchanged. For an existing
    // /data/run.csv, mode 0 stores run.csv and mode 1 stores /data.
    if (!path.isEmpty() && info.exists() && info.isFile()) {
        if (m_pathMode == KeepFileName)
            path = info.fileName();
        else if (m_pathMode == KeepAbsoluteDirectory)
            path = info.absolutePath();
    }
    return setValue(QVariant(path));
}

} // namespace Zv::Plot
