#pragma once

#include "plot/dialogs/toolbarsmodelnode.h"

namespace Zv::Plot {

// A tool bar being edited: its name and the name it was created with, its side (0 left,
// 1 right, 2 top, 3 bottom), whether it is shown and whether it starts a new line in its area.
class ToolbarsModelToolbarNode : public ToolbarsModelNode
{
public:
    ToolbarsModelToolbarNode(const QString &name, bool visible, int position, bool insertBreak);
    ~ToolbarsModelToolbarNode() override;

    QString name() const override { return m_name; }
    void setName(const QString &name) override { m_name = name; }
    void resetName() override { m_name = m_initialName; }
    QString initialName() const override { return m_initialName; }
    bool isToolbar() const override { return true; }
    void setVisible(bool visible) override { m_visible = visible; }
    void setPosition(int position) override { m_position = position; }
    bool isVisible() const override { return m_visible; }
    int position() const override { return m_position; }
    bool insertBreak() const override { return m_insertBreak; }
    void setInsertBreak(bool insertBreak) override { m_insertBreak = insertBreak; }

private:
    QString m_name;
    QString m_initialName;
    bool m_visible;
    int m_position;
    bool m_insertBreak;
};

} // namespace Zv::Plot
