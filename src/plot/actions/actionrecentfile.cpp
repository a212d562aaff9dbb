#include "plot/actions/actionrecentfile.h"

#include "base/util/log.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/project/xmlfile.h"

#include <QFileInfo>

namespace Zv::Plot {

ActionRecentFile::ActionRecentFile(int fileKind, int index, const Base::App::RecentFileInfo &info,
                                   MainWindow *window)
    : Base::App::ActionRecentFile(fileKind, index, info, window)
    , m_window(window)
{ }

QString ActionRecentFile::existingFile() const
{
    const QFileInfo file(path());
    if (path().isEmpty() || !file.exists())
        return QString();
    return file.absoluteFilePath();
}

QString ActionRecentDataset::fileKind() const
{
    return QStringLiteral("dataset");
}

void ActionRecentDataset::onTriggered()
{
    const QString file = existingFile();
    MainWindow *window = programWindow();
    if (file.isEmpty() || !window)
        return;
    // A project file listed among the datasets (loaded as data by an earlier version) opens as
    // the project it is meant to be, or is refused as one.
    if (isProjectFile(file)) {
        window->openProject(file, false);
        return;
    }
    if (window->loadDatasetFiles({file}, false, false))
        return;
    // Nothing was queued: the file is named rather than dropped silently.
    window->prompt({QMessageBox::Warning, QAction::text().remove(QLatin1Char('&')),
                    tr("Failed to queue the following files for loading:\n%1").arg(file),
                    QMessageBox::Ok, {}, false});
}

ActionRecentProject::ActionRecentProject(int fileKind, int index,
                                         const Base::App::RecentFileInfo &info, MainWindow *window)
    : ActionRecentFile(fileKind, index, info, window)
{
    if (window)
        connect(window, &MainWindow::projectOpenRefusalChanged, this,
                &ActionRecentProject::handleEnabledCheckerUpdateRequired);
}

QString ActionRecentProject::fileKind() const
{
    return QStringLiteral("project");
}

QString ActionRecentProject::openRefusal() const
{
    const MainWindow *window = programWindow();
    return window ? window->projectOpenRefusal() : QString();
}

bool ActionRecentProject::checkEnabled()
{
    return ActionRecentFile::checkEnabled() && openRefusal().isEmpty();
}

QString ActionRecentProject::determineEnableOrDisabledReason(bool enabled)
{
    if (enabled)
        return QString();
    // A missing file is the lasting reason; the busy program a passing one.
    if (!ActionRecentFile::checkEnabled())
        return ActionRecentFile::determineEnableOrDisabledReason(false);
    return openRefusal();
}

void ActionRecentProject::onTriggered()
{
    const QString file = existingFile();
    MainWindow *window = programWindow();
    if (file.isEmpty() || !window)
        return;
    window->openProject(file, false);
}

} // namespace Zv::Plot

#include "moc_actionrecentfile.cpp"
