#pragma once

#include "plot/project/projectmodel.h"

#include <QString>

#include <functional>

class QWidget;

namespace Zv::Plot {

// The questions and file choices of the project model: the restart question and the settings
// import and export with their file dialogs and error boxes. All of them are modal and belong to
// the GUI program only.
class ProjectModelDialogs
{
public:
    // Makes the project model ask its restart question with askRestart(); called once by the GUI
    // program's start-up.
    static void install();

    static bool askRestart(QWidget *parent);

    // Both ask for the file through choose (the settings file dialog when it is empty).
    static ProjectModel::SettingsFileResult importSettings(
            ProjectNode &node, const ProjectNodeLoadOptions &options,
            ProjectModel::ErrorList &errors, QWidget *parent,
            const std::function<QString()> &choose = {});
    static ProjectModel::SettingsFileResult exportSettings(
            ProjectNode &node, bool hasUnappliedChanges, ProjectModel::ErrorList &errors,
            QWidget *parent, const std::function<QString()> &choose = {});
    static QString chooseSettingsFile(QWidget *parent, bool import);
};

} // namespace Zv::Plot
