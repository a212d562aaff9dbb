#pragma once

#include <QLabel>
#include <QVariant>

namespace Zv::Plot {

class ProjectNodeEditorBase;

// The red label beside a value editor that tells that the node's value is read-only or
// overridden (for example from the command line) and what the saved value is. The override
// part disappears once the user changes the value, since the edit replaces the override when
// it is applied. GUI thread only.
class ProjectNodeEditorOverrideLabel : public QLabel
{
    Q_OBJECT

public:
    ProjectNodeEditorOverrideLabel(ProjectNodeEditorBase &editor, QWidget *parent);

public slots:
    void onEditorValueChanged(QVariant value, bool changedFromUI);

private:
    void updateText();

    ProjectNodeEditorBase &m_editor;
    bool m_lastChangeFromUser = false;
};

} // namespace Zv::Plot
