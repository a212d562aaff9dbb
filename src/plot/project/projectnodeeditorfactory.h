#pragma once

#include <QVariant>

#include <memory>

class QWidget;

namespace Zv::Plot {

class ProjectNode;
class ProjectNodeEditor;

// How the nodes reach their editor widgets without linking any widget code: the GUI program
// installs the editor family at start-up; without it no editor is made and every call below
// answers "nothing". The console program never installs one.
class ProjectNodeEditorFactory
{
public:
    virtual ~ProjectNodeEditorFactory() = default;

    // The node's own editor (a value editor, or the category editor of a group); null when the
    // node kind has none.
    virtual ProjectNodeEditor *createEditor(ProjectNode &node, QWidget *parent) = 0;
    // A settings-dialog row (labels, editor, override label) for a value node.
    virtual ProjectNodeEditor *createEditorRow(ProjectNode &node, QWidget *parent) = 0;
    virtual QVariant editorValue(const ProjectNodeEditor &editor) const = 0;
    virtual bool setEditorValue(ProjectNodeEditor &editor, const QVariant &value) = 0;
    // Loads the node's value into a new editor and applies the read-only state.
    virtual void prepareEditor(ProjectNodeEditor &editor) = 0;

    // The installed family, or null. Install once, in the GUI program's start-up; the factory
    // lives until it is replaced or the program ends.
    static ProjectNodeEditorFactory *installed();
    static void install(std::unique_ptr<ProjectNodeEditorFactory> factory);

    // Shorthands through the installed family; without one they make nothing and answer
    // null, an invalid value and false.
    static ProjectNodeEditor *create(ProjectNode &node, QWidget *parent);
    static ProjectNodeEditor *createRow(ProjectNode &node, QWidget *parent);
    static QVariant valueOf(const ProjectNodeEditor &editor);
    static bool setValueOf(ProjectNodeEditor &editor, const QVariant &value);
    static void prepare(ProjectNodeEditor &editor);
};

} // namespace Zv::Plot
