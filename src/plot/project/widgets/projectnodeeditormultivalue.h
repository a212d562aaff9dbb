#pragma once

#include "plot/project/projectnodeitem.h"
#include "plot/project/widgets/projectnodeeditormultivaluebase.h"

#include <memory>

namespace Zv::Plot {

// The multi-value editor for entries of the node class ElementNode, each row edited by an
// ElementEditor.
template<class ElementNode, class ElementEditor>
class ProjectNodeEditorMultiValue : public ProjectNodeEditorMultiValueBase
{
public:
    using ProjectNodeEditorMultiValueBase::ProjectNodeEditorMultiValueBase;

    // The editor of one entry row: none when index is not below the number of entries or the
    // entry is of another class; otherwise an editor showing value (a value that does not
    // parse leaves the editor's selection as it is).
    std::unique_ptr<ElementEditor> createItemEditor(int index, const QVariant &value,
                                                    QWidget *parent)
    {
        if (index < 0 || index >= workingElementCount())
            return nullptr;
        auto *element = dynamic_cast<ElementNode *>(workingElementAt(index));
        if (!element)
            return nullptr;
        auto editor = std::make_unique<ElementEditor>(*element, parent);
        editor->setValue(value);
        return editor;
    }

    ProjectNodeEditor *createElementEditor(int index, const QVariant &value,
                                           QWidget *parent) override
    {
        return createItemEditor(index, value, parent).release();
    }
};

} // namespace Zv::Plot
