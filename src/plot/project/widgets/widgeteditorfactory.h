#pragma once

#include "plot/project/projectnodeeditorfactory.h"

namespace Zv::Plot {

// The GUI program's editor family: a value editor per node kind, the category editor for
// groups and the settings-dialog row. Installed once at start-up with install().
class WidgetEditorFactory : public ProjectNodeEditorFactory
{
public:
    ProjectNodeEditor *createEditor(ProjectNode &node, QWidget *parent) override;
    ProjectNodeEditor *createEditorRow(ProjectNode &node, QWidget *parent) override;
    QVariant editorValue(const ProjectNodeEditor &editor) const override;
    bool setEditorValue(ProjectNodeEditor &editor, const QVariant &value) override;
    void prepareEditor(ProjectNodeEditor &editor) override;

    // Installs this family as the nodes' editor factory.
    static void install();
};

} // namespace Zv::Plot
