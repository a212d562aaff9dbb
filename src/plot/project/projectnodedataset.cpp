/*
 * Keeps a loaded data file as two child nodes, its name and its directory, and works out where the
 * file lies. storedFileInfo joins the two children and is the basis for absoluteFilePath,
 * rebasePath and loadFromXml. rebasePath writes back only the directory, with relativeToProject
 * choosing between a relative and an absolute path. A relative directory means something only
 * together with the project file's path, which the caller has to pass in.
 */
#include "plot/project/projectnodedataset.h"

#include "plot/project/projectnodeargument.h"
#include "plot/project/projectnodefileinfo.h"
#include "plot/project/stringnodefactories.h"

#include <QDir>

namespace Zv::Plot {

namespace {

// Bounds the climb in relativeToProject should isRoot never become true. A project directory
// further up than this counts as not found, which gives an absolute path.
constexpr int maxUpwardSteps = 257;

ProjectNodeArgument childArgument(const QString &description)
{
    ProjectNodeArgument argument;
    argument.setDescription(description).setGuiOnly(true);
    return argument;
}

} // namespace

QString relativeToProject(const QFileInfo &projectFile, const QFileInfo &datasetFile)
{
    const QDir projectDir(projectFile.absolutePath());
    QString datasetPath = datasetFile.filePath();
    // A relative dataset path is taken from the project's directory; QFileInfo alone would resolve
    // it against the working directory of the process.
    if (datasetFile.isRelative())
        datasetPath = QDir::cleanPath(projectDir.absoluteFilePath(datasetPath));
    else
        datasetPath = QDir::cleanPath(datasetPath);

    // Climbs from the dataset's directory until it meets the project's. For a project in /work and
    // the dataset /work/data/a.csv it tests /work/data, then /work, and the result is data/a.csv.
    QString directory = QFileInfo(datasetPath).absolutePath();
    bool reached = false;
    for (int step = 0; step < maxUpwardSteps; ++step) {
        if (QDir(directory) == projectDir) {
            reached = true;
            break;
        }
        // Tested after the comparison, so a project lying in the root directory is still found.
        if (QDir(directory).isRoot())
            break;
        directory = QDir::cleanPath(directory + QStringLiteral("/.."));
    }
    // For a dataset outside the project's directory relativeFilePath would give a path with "..",
    // so the absolute path is returned instead.
    if (reached)
        return projectDir.relativeFilePath(datasetPath);
    return datasetPath;
}

ProjectNodeDataset::ProjectNodeDataset(ProjectModelHooks *model, const QString &uniqueId,
                                       Types::ProjectNodeApplyState applyState)
    : ProjectNodeDynamicGroupElement(
            model, kindId, uniqueId, applyState, 1, QStringLiteral("Dataset"),
            QStringLiteral("Loaded Dataset"),
            QStringLiteral("This group contains the information about a loaded dataset"),
            QStringLiteral("dataset"))
{ }

bool ProjectNodeDataset::createChildNodes(ProjectModelHooks *model, const QFileInfo &file)
{
    const QString fileNameShort = QStringLiteral("The filename of the dataset.");
    const QString pathShort = QStringLiteral("The path of the dataset.");
    auto fileName = makeFileInfoNode(
            model, fileNameNodeId, ProjectNodeFileInfo::KeepFileName, QStringLiteral("Filename"),
            fileNameShort, QStringLiteral("The filename (without path) of the dataset."),
            QStringLiteral("filename"), QVariant(file.fileName()), childArgument(fileNameShort));
    auto path = makeFileInfoNode(
            model, pathNodeId, ProjectNodeFileInfo::KeepAbsoluteDirectory, QStringLiteral("Path"),
            pathShort,
            QStringLiteral("The path (without filename) of the dataset. If there is a current "
                           "project and the dataset is located in a subdirectory of the "
                           "directory of the current project or in the same directory as the "
                           "current project then this is a relative path (to the project "
                           "directory). Otherwise this is an absolute path."),
            QStringLiteral("path"), QVariant(file.absolutePath()), childArgument(pathShort));
    fileName->setReadOnly(true, true);
    path->setReadOnly(true, true);
    // Both children are added before the results are combined; joining the calls with && would
    // skip the second after a failed first.
    const bool fileNameAdded = addChild(std::move(fileName)) != nullptr;
    const bool pathAdded = addChild(std::move(path)) != nullptr;
    return fileNameAdded && pathAdded;
}

QFileInfo ProjectNodeDataset::storedFileInfo() const
{
    const ProjectNode *fileName = findNode(fileNameNodeId, false);
    const ProjectNode *path = findNode(pathNodeId, false);
    if (!fileName || !path)
        return QFileInfo();
    const QVariant nameValue = fileName->value();
    const QVariant pathValue = path->value();
    // Without these checks two invalid values would join to "/", which is an absolute path.
    if (!nameValue.isValid() || !pathValue.isValid() || !nameValue.canConvert<QString>()
        || !pathValue.canConvert<QString>())
        return QFileInfo();
    return QFileInfo(pathValue.toString() + QLatin1Char('/') + nameValue.toString());
}

QString ProjectNodeDataset::absoluteFilePath(const QString &projectFilePath) const
{
    const QFileInfo stored = storedFileInfo();
    if (stored.isAbsolute())
        return stored.filePath();
    const QDir projectDir(QFileInfo(projectFilePath).absolutePath());
    return QDir::cleanPath(projectDir.absoluteFilePath(stored.filePath()));
}

void ProjectNodeDataset::rebasePath(const QString &oldProjectFilePath,
                                    const QString &newProjectFilePath)
{
    const auto emptyOrAbsolute
            = [](const QString &path) { return path.isEmpty() || QFileInfo(path).isAbsolute(); };
    // A relative project path would depend on the working directory, so the stored directory is
    // then left as it is.
    if (!emptyOrAbsolute(oldProjectFilePath) || !emptyOrAbsolute(newProjectFilePath))
        return;
    const QFileInfo stored = storedFileInfo();
    QString text;
    if (!newProjectFilePath.isEmpty()) {
        text = relativeToProject(QFileInfo(newProjectFilePath), stored);
    } else if (stored.isRelative() && !oldProjectFilePath.isEmpty()) {
        // With no project left the relative path loses its base, so it is made absolute from the
        // old project's directory.
        const QDir oldDir(QFileInfo(oldProjectFilePath).absolutePath());
        text = QDir::cleanPath(oldDir.absoluteFilePath(stored.filePath()));
    } else {
        text = stored.filePath();
    }
    if (text.isEmpty())
        return;
    // path() keeps a relative form relative. For "a.csv" beside the project it gives ".", which
    // storedFileInfo later joins to "./a.csv"; an empty directory would give "/a.csv" in the root.
    if (ProjectNode *path = findNode(pathNodeId, false))
        path->setValue(QVariant(QDir::cleanPath(QFileInfo(text).path())));
}

bool ProjectNodeDataset::loadFromXml(XMLFile &file, const ProjectNodeLoadOptions &options,
                                     ProjectNodeErrorList &errors)
{
    if (isLoadSkipped())
        return true;
    if (!ProjectNodeDynamicGroupElement::loadFromXml(file, options, errors))
        return false;
    ProjectNode *fileName = findNode(fileNameNodeId, false);
    ProjectNode *path = findNode(pathNodeId, false);
    if (!fileName || !path)
        return false;
    // The defaults set at creation may describe another file, so they follow the loaded name and
    // directory.
    const QFileInfo stored = storedFileInfo();
    fileName->setDefaultValue(QVariant(stored.fileName()));
    path->setDefaultValue(QVariant(stored.absolutePath()));
    return true;
}

} // namespace Zv::Plot

#include "moc_projectnodedataset.cpp"
