/*
 * Holds the one installed editor factory and forwards the static shorthands to it. Each call looks
 * the factory up afresh, so a new install takes effect at the next call.
 */
#include "plot/project/projectnodeeditorfactory.h"

namespace Zv::Plot {

namespace {

std::unique_ptr<ProjectNodeEditorFactory> &installedFactory()
{
    // Created on the first call, so it does not depend on the initialisation order of other static
    // objects.
    static std::unique_ptr<ProjectNodeEditorFactory> factory;
    return factory;
}

} // namespace

ProjectNodeEditorFactory *ProjectNodeEditorFactory::installed()
{
    return installedFactory().get();
}

void ProjectNodeEditorFactory::install(std::unique_ptr<ProjectNodeEditorFactory> factory)
{
    // Destroys the former factory, so pointers taken earlier from installed() dangle; passing null
    // uninstalls.
    installedFactory() = std::move(factory);
}

ProjectNodeEditor *ProjectNodeEditorFactory::create(ProjectNode &node, QWidget *parent)
{
    ProjectNodeEditorFactory *factory = installed();
    return factory ? factory->createEditor(node, parent) : nullptr;
}

ProjectNodeEditor *ProjectNodeEditorFactory::createRow(ProjectNode &node, QWidget *parent)
{
    ProjectNodeEditorFactory *factory = installed();
    return factory ? factory->createEditorRow(node, parent) : nullptr;
}

QVariant ProjectNodeEditorFactory::valueOf(const ProjectNodeEditor &editor)
{
    const ProjectNodeEditorFactory *factory = installed();
    return factory ? factory->editorValue(editor) : QVariant();
}

bool ProjectNodeEditorFactory::setValueOf(ProjectNodeEditor &editor, const QVariant &value)
{
    ProjectNodeEditorFactory *factory = installed();
    // False means either no factory or a factory that answered false; the caller cannot tell
    // which.
    return factory && factory->setEditorValue(editor, value);
}

void ProjectNodeEditorFactory::prepare(ProjectNodeEditor &editor)
{
    if (ProjectNodeEditorFactory *factory = installed())
        factory->prepareEditor(editor);
}

} // namespace Zv::Plot
