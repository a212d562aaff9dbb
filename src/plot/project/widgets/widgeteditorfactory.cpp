/*
 * Picks the widget editor that fits a node by testing the node's class with a chain of dynamic
 * casts. The first match wins, so the order of the tests is part of the behaviour: groups come
 * first, then lists from special to general, then single values. The other methods pass values and
 * state between callers and an editor through the common editor interface. install() registers a
 * factory of this kind with ProjectNodeEditorFactory.
 */
#include "plot/project/widgets/widgeteditorfactory.h"

#include "plot/project/projectmodel.h"
#include "plot/project/projectnodebool.h"
#include "plot/project/projectnodechar.h"
#include "plot/project/projectnodecolor.h"
#include "plot/project/projectnodedouble.h"
#include "plot/project/projectnodeenum.h"
#include "plot/project/projectnodeenumbase.h"
#include "plot/project/projectnodegroup.h"
#include "plot/project/projectnodeint.h"
#include "plot/project/projectnodemultivalueenum.h"
#include "plot/project/projectnodemultivaluestring.h"
#include "plot/project/projectnodeposition.h"
#include "plot/project/projectnoderange.h"
#include "plot/project/projectnoderichstring.h"
#include "plot/project/projectnodestring.h"
#include "plot/project/projectsubmodel.h"
#include "plot/project/widgets/projectnodeeditorbool.h"
#include "plot/project/widgets/projectnodeeditorchar.h"
#include "plot/project/widgets/projectnodeeditorcolor.h"
#include "plot/project/widgets/projectnodeeditordouble.h"
#include "plot/project/widgets/projectnodeeditorenum.h"
#include "plot/project/widgets/projectnodeeditorgroup.h"
#include "plot/project/widgets/projectnodeeditorint.h"
#include "plot/project/widgets/projectnodeeditoritemrow.h"
#include "plot/project/widgets/projectnodeeditormultilinestring.h"
#include "plot/project/widgets/projectnodeeditormultivalue.h"
#include "plot/project/widgets/projectnodeeditorposition.h"
#include "plot/project/widgets/projectnodeeditorrange.h"
#include "plot/project/widgets/projectnodeeditorrichstring.h"
#include "plot/project/widgets/projectnodeeditorstring.h"
#include "plot/types/settingenums.h"

namespace Zv::Plot {

namespace {

using StatisticEntryNode = ProjectNodeEnum<Types::StatisticAlgorithmType>;
using StatisticsEditor = ProjectNodeEditorMultiValue<StatisticEntryNode, ProjectNodeEditorEnum>;
using EnumListEditor = ProjectNodeEditorMultiValue<ProjectNodeEnumBase, ProjectNodeEditorEnum>;
using StringListEditor = ProjectNodeEditorMultiValue<ProjectNodeString, ProjectNodeEditorString>;

// Builds a group editor on a sub-model rooted in the group's node. The sub-model needs the node's
// model, so a node without one gets no editor. Ownership of the sub-model moves into the editor.
ProjectNodeEditor *createGroupEditor(ProjectNode &node, QWidget *parent)
{
    ProjectModel *model = node.model();
    if (!model)
        return nullptr;
    auto subModel = std::make_unique<ProjectSubModel>(*model, node, true);
    return new ProjectNodeEditorGroup(std::move(subModel), node, parent);
}

} // namespace

// Returns a new editor created with the given parent, or null when no class matches, so callers
// have to check. Qt deletes the editor along with its parent; without a parent the caller has to
// delete it.
ProjectNodeEditor *WidgetEditorFactory::createEditor(ProjectNode &node, QWidget *parent)
{
    // A node that calls itself a group but is not a ProjectNodeGroup gets null and is not tried as
    // a value.
    if (node.isGroup())
        return dynamic_cast<ProjectNodeGroup *>(&node) ? createGroupEditor(node, parent) : nullptr;
    // The two special list classes are tested before ProjectNodeMultiValue, which they also are.
    // Placed after it, they would end up in the general enumeration list editor.
    if (auto *list = dynamic_cast<ProjectNodeMultiValueEnum<Types::StatisticAlgorithmType> *>(&node))
        return new StatisticsEditor(*list, parent);
    if (auto *list = dynamic_cast<ProjectNodeMultiValueString *>(&node))
        return new StringListEditor(*list, parent);
    // What is left among the lists is edited as enumerations. Rows appear for entries that really
    // are ProjectNodeEnumBase, because the list editor checks the class of each entry.
    if (auto *list = dynamic_cast<ProjectNodeMultiValue *>(&node))
        return new EnumListEditor(*list, parent);
    if (auto *enumeration = dynamic_cast<ProjectNodeEnumBase *>(&node))
        return new ProjectNodeEditorEnum(*enumeration, parent);
    if (auto *integer = dynamic_cast<ProjectNodeInt *>(&node))
        return new ProjectNodeEditorInt(*integer, parent);
    if (auto *number = dynamic_cast<ProjectNodeDouble *>(&node))
        return new ProjectNodeEditorDouble(*number, parent);
    if (auto *flag = dynamic_cast<ProjectNodeBool *>(&node))
        return new ProjectNodeEditorBool(*flag, parent);
    if (auto *character = dynamic_cast<ProjectNodeChar *>(&node))
        return new ProjectNodeEditorChar(*character, parent);
    if (auto *color = dynamic_cast<ProjectNodeColor *>(&node))
        return new ProjectNodeEditorColor(*color, parent);
    // For this class and the next two, the cast is only a test: their editors take the plain node.
    if (dynamic_cast<ProjectNodeRange *>(&node))
        return new ProjectNodeEditorRange(node, parent);
    if (dynamic_cast<ProjectNodePosition *>(&node))
        return new ProjectNodeEditorPosition(node, parent);
    // Tested before ProjectNodeString, so a node that is both gets the rich-text editor.
    if (dynamic_cast<ProjectNodeRichString *>(&node))
        return new ProjectNodeEditorRichString(node, parent);
    if (auto *text = dynamic_cast<ProjectNodeString *>(&node)) {
        // The node itself decides between one line and several, and the multi-line editor also
        // receives the node's hint.
        if (text->isMultiLine())
            return new ProjectNodeEditorMultiLineString(node, text->multiLineEditorHint(), parent);
        return new ProjectNodeEditorString(node, parent);
    }
    return nullptr;
}

// No class test takes place here: the row is created for whatever node is given.
ProjectNodeEditor *WidgetEditorFactory::createEditorRow(ProjectNode &node, QWidget *parent)
{
    return new ProjectNodeEditorItemRow(node, parent);
}

QVariant WidgetEditorFactory::editorValue(const ProjectNodeEditor &editor) const
{
    return editor.value();
}

bool WidgetEditorFactory::setEditorValue(ProjectNodeEditor &editor, const QVariant &value)
{
    return editor.setValue(value);
}

void WidgetEditorFactory::prepareEditor(ProjectNodeEditor &editor)
{
    // The node's value is loaded into the widgets first, and the read-only state is refreshed
    // after that.
    editor.loadFromNode(false, true);
    editor.refreshReadOnly(true);
}

void WidgetEditorFactory::install()
{
    // Ownership of the new factory passes to ProjectNodeEditorFactory.
    ProjectNodeEditorFactory::install(std::make_unique<WidgetEditorFactory>());
}

} // namespace Zv::Plot
