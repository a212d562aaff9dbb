#pragma once

#include "plot/project/widgets/projectnodeeditorbase.h"

class QLabel;

namespace Zv::Plot {

class ProjectNodeEditorOverrideLabel;

// One row of the settings dialog for one value node: the name label, the node's value editor,
// the override label and the node's command-line option, with help texts on all of them. The
// row's modified flag follows its editor's. GUI thread only.
class ProjectNodeEditorItemRow : public ProjectNodeEditorBase
{
    Q_OBJECT

public:
    ProjectNodeEditorItemRow(ProjectNode &node, QWidget *parent);
    ~ProjectNodeEditorItemRow() override;

    ProjectNodeEditor *editor() const { return m_editor; }
    QLabel *nameLabel() const { return m_nameLabel; }
    QLabel *optionLabel() const { return m_optionLabel; }
    ProjectNodeEditorOverrideLabel *overrideLabel() const { return m_overrideLabel; }

    QVariant value() const override;
    bool setValue(const QVariant &value) override;
    bool loadFromNode(bool useDefault, bool force) override;
    bool applyToNode(bool force) override;
    void refreshReadOnly(bool recursive) override;
    bool selectNode(std::list<Types::ProjectNodeID> idPath) override;
    int rowMinimumHeight() const override;
    int pageStretch() const override;
    Qt::Alignment labelAlignment() const override;
    std::pair<int, int> overrideTextWidths() const override;
    bool breakOverrideTextAtColon() const override;
    void applyReadOnly(bool readOnly) override;

public slots:
    void onEditorValueChanged(QVariant newValue, bool changedFromUI);

private:
    ProjectNodeEditor *m_editor = nullptr;
    QLabel *m_nameLabel = nullptr;
    QLabel *m_optionLabel = nullptr;
    ProjectNodeEditorOverrideLabel *m_overrideLabel = nullptr;
};

} // namespace Zv::Plot
