/*
 * Holds the modal dialogs around the project model: the restart question and the import and export
 * of settings files. Import and export follow one path: get a file name, stop quietly if it is
 * empty, run the file and node steps, and show an error box if one of them fails. Detailed errors
 * go to the caller's list, while the box names only the file. The result carries the path and
 * whether the operation succeeded.
 */
#include "plot/project/widgets/projectmodeldialogs.h"

#include "base/util/widgets/centeredmessagebox.h"
#include "plot/project/projectnode.h"
#include "plot/project/projectnodeloadoptions.h"
#include "plot/project/xmlfile.h"

#include <QFileDialog>

namespace Zv::Plot {

// The model receives the question as a function pointer, so it can ask without calling this class
// by name.
void ProjectModelDialogs::install()
{
    ProjectModel::setRestartQuestion(&ProjectModelDialogs::askRestart);
}

bool ProjectModelDialogs::askRestart(QWidget *parent)
{
    Base::Util::CenteredMessageBox box(
            QMessageBox::Question, QStringLiteral("Restart Required"),
            QStringLiteral("One or more settings have been changed that require an application "
                           "restart.\n\nRestart application?"),
            QMessageBox::Yes | QMessageBox::No, parent);
    // Any outcome other than Yes counts as a refusal.
    return box.exec() == QMessageBox::Yes;
}

// Returns an empty string when the user cancels, which both callers take as the sign to do
// nothing.
QString ProjectModelDialogs::chooseSettingsFile(QWidget *parent, bool import)
{
    QFileDialog dialog(parent);
    dialog.setNameFilters({QObject::tr("Known file types (*.txt *.cfg)"),
                           QObject::tr("Text files (*.txt)"), QObject::tr("CFG Files (*.cfg)"),
                           QObject::tr("All files (*)")});
    dialog.setViewMode(QFileDialog::Detail);
    if (import) {
        dialog.setFileMode(QFileDialog::ExistingFiles);
        dialog.setWindowTitle(QStringLiteral("Import Settings"));
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
    } else {
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setWindowTitle(QStringLiteral("Export Settings As"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
    }
    // Qt appends the suffix to a name typed without one, so exporting to "mine" gives "mine.cfg".
    dialog.setDefaultSuffix(QStringLiteral("cfg"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

ProjectModel::SettingsFileResult
ProjectModelDialogs::importSettings(ProjectNode &node, const ProjectNodeLoadOptions &options,
                                    ProjectModel::ErrorList &errors, QWidget *parent,
                                    const std::function<QString()> &choose)
{
    ProjectModel::SettingsFileResult result;
    // A supplied choose function replaces the file dialog entirely; parent is then not used for
    // choosing.
    const QString path = choose ? choose() : chooseSettingsFile(parent, true);
    if (path.isEmpty())
        return result;
    // Set before loading, so the caller learns which file was tried even when it fails.
    result.filePath = path;
    XMLFile file(path, true);
    // The node is loaded only if the file could be read; a failed read leaves the node untouched.
    result.ok = file.read(errors) && node.loadFromXml(file, options, errors);
    if (!result.ok) {
        Base::Util::CenteredMessageBox::critical(
                nullptr, QStringLiteral("FATAL Error"),
                QStringLiteral("FATAL Error\n%1 failed to load.\nThe file may have been "
                               "corrupted.\nCheck the log file for errors.")
                        .arg(path));
    }
    return result;
}

ProjectModel::SettingsFileResult
ProjectModelDialogs::exportSettings(ProjectNode &node, bool hasUnappliedChanges,
                                    ProjectModel::ErrorList &errors, QWidget *parent,
                                    const std::function<QString()> &choose)
{
    ProjectModel::SettingsFileResult result;
    // This question comes before the file choice, so declining it never opens the dialog. The
    // result returned then has no file path set, just as after a cancelled choice.
    if (hasUnappliedChanges) {
        Base::Util::CenteredMessageBox box(
                QMessageBox::Warning, QStringLiteral("Settings not Applied"),
                QStringLiteral("The settings have unapplied changes.\nOnly applied settings will "
                               "be exported.\n\nContinue?"),
                QMessageBox::Yes | QMessageBox::No, parent);
        if (box.exec() != QMessageBox::Yes)
            return result;
    }
    const QString path = choose ? choose() : chooseSettingsFile(parent, false);
    if (path.isEmpty())
        return result;
    result.filePath = path;
    XMLFile file(path, true);
    ProjectNodeSaveOptions options;
    options.keepMissing = true;
    // The order matters: the node first writes its content into the XML object, and only if that
    // succeeds is the file written. A failed save step therefore never reaches writeLocked.
    result.ok = node.saveToXml(file, options, errors) && file.writeLocked(errors);
    if (!result.ok) {
        Base::Util::CenteredMessageBox::critical(
                nullptr, QStringLiteral("FATAL Error"),
                QStringLiteral("FATAL Error\n%1 failed to save.\nCheck the log file for errors.")
                        .arg(path));
    }
    return result;
}

} // namespace Zv::Plot
