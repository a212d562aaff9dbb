#pragma once

#include "base/util/delayedcallmanager.h"
#include "plot/project/widgets/projectnodeeditor.h"

namespace Zv::Plot {

class ProjectNode;

// What all editors share: the edited node, the modified and read-only flags, and size
// adjustments deferred to a later turn of the event loop. GUI thread only.
class ProjectNodeEditorBase : public ProjectNodeEditor
{
    Q_OBJECT

public:
    ProjectNodeEditorBase(ProjectNode &node, QWidget *parent);
    ~ProjectNodeEditorBase() override;

    ProjectNode &node() const { return m_node; }

    bool isModified() const override { return m_modified; }
    void updateReadOnly() override;
    bool isReadOnly() const override { return m_readOnly; }
    int rowMinimumHeight() const override { return 24; }
    int rowStretch() const override { return 0; }
    int pageStretch() const override { return 0; }
    int minimumEditorWidth() const override { return 0; }
    Qt::Alignment labelAlignment() const override { return Qt::AlignVCenter; }
    std::pair<int, int> overrideTextWidths() const override { return {40, 80}; }
    bool breakOverrideTextAtColon() const override { return false; }
    void adjustSizeNow() override;
    void setModifiedNow(bool modified) override;

public slots:
    void adjustSizeImpl();

private:
    ProjectNode &m_node;
    Base::Util::DelayedCallManager m_delayedCalls;
    bool m_modified = false;
    bool m_readOnly = false;
};

} // namespace Zv::Plot
