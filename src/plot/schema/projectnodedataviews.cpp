/*
 * Manages the group of open data views: it creates elements with their full tree and marks the
 * active-view node when one is added. createElement takes the next unique id and passes it to
 * makeElement, which returns a detached element; adding it is a separate step through addChild.
 * The factory at the end builds the enum node for a view's active panel.
 */
#include "plot/schema/projectnodedataviews.h"

#include "plot/project/projectmodel.h"
#include "plot/project/projectnodeargument.h"
#include "plot/schema/projectnodedataview.h"
#include "plot/types/nodeids.h"

namespace Zv::Plot {

ProjectNodeDataViews::ProjectNodeDataViews(ProjectModelHooks *model)
    : ProjectNodeDynamicGroup(model, Types::NodeIds::DataViews, QStringLiteral("Data Views"),
                              QStringLiteral("Open Data Views"),
                              QStringLiteral("This group contains the current open data views."),
                              QStringLiteral("dataviews"))
{ }

ProjectNode *ProjectNodeDataViews::addChild(std::unique_ptr<ProjectNode> child)
{
    ProjectNode *added = ProjectNodeDynamicGroup::addChild(std::move(child));
    // The mark is set only after a successful add of an element. If the hooks, the model, its root
    // or the active-view node is absent, the add still counts and nothing is marked.
    if (added && dynamic_cast<ProjectNodeDynamicGroupElement *>(added)) {
        ProjectModel *projectModel = modelHooks() ? modelHooks()->projectModel() : nullptr;
        ProjectNode *root = projectModel ? projectModel->rootNode() : nullptr;
        if (ProjectNode *active
            = root ? root->findNode(Types::NodeIds::ActiveDataViewId, true) : nullptr)
            active->setApplyState(Types::ProjectNodeApplyState::NotYetAppliedStatic);
    }
    return added;
}

std::unique_ptr<ProjectNodeDynamicGroupElement>
ProjectNodeDataViews::createElement(Types::ProjectNodeApplyState applyState)
{
    return makeElement(nextUniqueId(), applyState);
}

bool ProjectNodeDataViews::usesIndexAsUid() const
{
    return false;
}

QString ProjectNodeDataViews::elementKeyPrefix() const
{
    return QStringLiteral("dataview");
}

std::unique_ptr<ProjectNodeDataView>
ProjectNodeDataViews::makeElement(const QString &uniqueId, Types::ProjectNodeApplyState applyState)
{
    auto element = std::make_unique<ProjectNodeDataView>(modelHooks(), uniqueId, applyState);
    // The element's constructor creates no children, so the tree is built here, before the caller
    // can add the element.
    element->createChildNodes(modelHooks());
    return element;
}

std::unique_ptr<ProjectNodeEnum<Types::DataViewViewId>>
makeActiveSubWindowNode(ProjectModelHooks *model, Types::ProjectNodeID id,
                        const QVariant &defaultValue, const ProjectNodeArgument &argument)
{
    QString text
            = defaultValue.userType() == QMetaType::QString ? defaultValue.toString() : QString();
    Types::DataViewViewId parsed{};
    // The parsed value is only a validity test: accepted text is passed on as given, and refused
    // text is replaced by the label of value 0.
    if (!Types::parseEnumKeyword(text, parsed))
        text = Types::enumLabel<Types::DataViewViewId>(0);
    return std::make_unique<ProjectNodeEnum<Types::DataViewViewId>>(
            model, id, QStringLiteral("Active Sub-Window"), QStringLiteral("Active Sub-Window"),
            QStringLiteral("The subwindow that is currently active (or has focus)."),
            QStringLiteral("active-sub-window"), text, argument);
}

} // namespace Zv::Plot

#include "moc_projectnodedataviews.cpp"
