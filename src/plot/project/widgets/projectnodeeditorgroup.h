#pragma once

#include "plot/project/widgets/projectnodeeditorbase.h"

#include <QItemSelection>

#include <list>
#include <map>
#include <memory>
#include <set>

namespace Zv::Plot {

class ProjectNodeEditorGroupLeftSide;
class ProjectNodeEditorGroupPage;
class ProjectNodeEditorGroupRightSide;
class ProjectNodeEditorGroupSplitter;
class ProjectNodeEditorGroupTreeView;
class ProjectSubModel;

// The editor of a group: a tree of its categories on the left, a page of rows per category
// on the right. It applies or reloads all modified rows on request and is modified while any
// page is. Pages and rows are built once; values follow the nodes through the rows.
// GUI thread only.
class ProjectNodeEditorGroup : public ProjectNodeEditorBase
{
    Q_OBJECT

public:
    ProjectNodeEditorGroup(std::unique_ptr<ProjectSubModel> subModel, ProjectNode &group,
                           QWidget *parent);
    ~ProjectNodeEditorGroup() override;

    QSize sizeHint() const override;

    QVariant value() const override { return QVariant(); }
    bool setValue(const QVariant &) override { return false; }
    bool loadFromNode(bool useDefault, bool force) override;
    bool applyToNode(bool force) override;
    void refreshReadOnly(bool recursive) override;
    bool selectNode(std::list<Types::ProjectNodeID> idPath) override;
    void applyReadOnly(bool readOnly) override;

    ProjectNodeEditorGroupTreeView *treeView() const { return m_treeView; }
    ProjectNodeEditorGroupLeftSide *leftSide() const { return m_leftSide; }
    ProjectNodeEditorGroupPage *currentPage() const { return m_currentPage; }
    ProjectNodeEditorGroupPage *pageFor(const std::list<Types::ProjectNodeID> &idPath) const;
    int pageCount() const { return static_cast<int>(m_pageByPath.size()); }

public slots:
    void onTreeViewSelectionChanged(QItemSelection selected, QItemSelection deselected);
    void setCurrentPage(int pageIndex);
    void onCurrentPageChanged(int pageIndex);
    void onTreeCollapsedOrExpanded();
    void selectInitialNode();
    void onModifiedChanged(bool modified);

private:
    int createPages(ProjectNode &node, ProjectNodeEditorGroupPage *parentPage, int index);
    ProjectNodeEditorGroupPage *createPage(ProjectNode &node, ProjectNodeEditorGroupPage *parentPage,
                                           int index);

    std::unique_ptr<ProjectSubModel> m_subModel;
    ProjectNodeEditorGroupTreeView *m_treeView = nullptr;
    ProjectNodeEditorGroupRightSide *m_rightSide = nullptr;
    ProjectNodeEditorGroupPage *m_currentPage = nullptr;
    ProjectNodeEditorGroupLeftSide *m_leftSide = nullptr;
    ProjectNodeEditorGroupSplitter *m_splitter = nullptr;
    std::map<std::list<Types::ProjectNodeID>, int> m_pageIndexByPath;
    std::map<std::list<Types::ProjectNodeID>, ProjectNodeEditorGroupPage *> m_pageByPath;
    int m_currentIndex = -1;
    std::list<ProjectNodeEditorGroupPage *> m_topLevelPages;
    int m_subGroupCount = 0;
    std::set<QObject *> m_modifiedPages;
};

} // namespace Zv::Plot
