#pragma once

#include "base/util/instance.h"

#include <QAbstractItemModel>

#include <memory>
#include <utility>

namespace Zv::Base::App {
class Action;
}

namespace Zv::Plot {

class ToolbarsModelActionNode;
class ToolbarsModelNode;
class ToolbarsModelToolbarNode;

// The user's tool bars as the configure-actions dialog edits them: a tree of tool bars (name,
// side, visibility, line break) with the commands on them and their button labels. Columns
// "Name" and "Alias", display role only, nothing editable in a view. The model never touches
// the program; the dialog applies it. Operations given an invalid index or a node of the wrong
// kind do nothing and answer the empty result. GUI thread only.
class ToolbarsModel : public QAbstractItemModel, public Base::Util::InstanceOf<ToolbarsModel>
{
public:
    // Names and labels are cut to this many characters.
    static constexpr int maxTextLength = 256;

    explicit ToolbarsModel(QObject *parent = nullptr);
    ~ToolbarsModel() override;

    // QAbstractItemModel
    QModelIndex index(int row, int column,
                      const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The invisible root; its children are the tool bars in display order.
    ToolbarsModelNode &root() const { return *m_root; }
    // The node of an index of this model; null for the invalid index.
    ToolbarsModelNode *nodeFromIndex(const QModelIndex &index) const;
    QModelIndex indexFromNode(const ToolbarsModelNode *node, int column = 0) const;

    // Appends "Toolbar #<n>", n being the number of tool bars before it plus one: shown, on the
    // right, without a break.
    std::pair<ToolbarsModelToolbarNode *, QModelIndex> appendToolbar();
    // Puts the command on the tool bar ahead of the command at before, or at the end when before
    // is invalid. A command may sit on a tool bar any number of times.
    std::pair<ToolbarsModelActionNode *, QModelIndex>
    insertAction(const QModelIndex &toolbar, Base::App::Action *action, const QModelIndex &before);
    void setActionAlias(const QModelIndex &toolbar, const QModelIndex &action,
                        const QString &alias);
    // An empty name brings back the name the tool bar was created with.
    void setToolbarName(const QModelIndex &toolbar, const QString &name);
    void setToolbarVisible(const QModelIndex &toolbar, bool visible);
    void setToolbarPosition(const QModelIndex &toolbar, int position);
    void setToolbarInsertBreak(const QModelIndex &toolbar, bool insertBreak);
    void removeToolbar(int row);
    void moveToolbar(int row, int to);
    void removeAction(const QModelIndex &toolbar, int row);
    void moveAction(const QModelIndex &toolbar, int row, int to);

private:
    ToolbarsModelNode *toolbarNode(const QModelIndex &index) const;
    void removeChild(ToolbarsModelNode &parent, const QModelIndex &parentIndex, int row);
    void moveChild(ToolbarsModelNode &parent, const QModelIndex &parentIndex, int row, int to);

    std::unique_ptr<ToolbarsModelNode> m_root;
};

} // namespace Zv::Plot
