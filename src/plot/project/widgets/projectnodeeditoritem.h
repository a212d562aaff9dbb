#pragma once

#include "plot/project/widgets/projectnodeeditorbase.h"
#include "plot/types/projectnodeid.h"

namespace Zv::Plot {

// Base of every value editor: exchanges values with the node, tracks edits made by the user
// and shows the node's value again whenever the node changes (an edit not yet applied is then
// dropped). Widgets report their changes through onWidgetValueChanged. GUI thread only.
class ProjectNodeEditorItem : public ProjectNodeEditorBase
{
    Q_OBJECT

public:
    ProjectNodeEditorItem(ProjectNode &node, QWidget *parent);

    QVariant value() const override { return QVariant(); }
    bool setValue(const QVariant &) override { return false; }
    bool loadFromNode(bool useDefault, bool force) override;
    bool applyToNode(bool force) override;
    void refreshReadOnly(bool recursive) override;
    bool selectNode(std::list<Types::ProjectNodeID>) override { return false; }

    bool isEditedByUser() const { return m_editedByUser; }

    virtual void reportValue(const QVariant &value, bool changedFromUI);
    virtual void onWidgetValueChanged(const QVariant &value);

public slots:
    void onNodeChanged(Zv::Plot::Types::ProjectNodeID optionId, Zv::Plot::ProjectNode &node);

private:
    bool m_loading = false;
    bool m_editedByUser = false;
};

} // namespace Zv::Plot
