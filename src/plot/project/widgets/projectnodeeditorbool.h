/*
 * Declares the check box editor, which keeps no copy of the value beside the box.
 */
#pragma once

#include "plot/project/widgets/projectnodeeditoritem.h"

class QCheckBox;

namespace Zv::Plot {

class ProjectNodeBool;

// On/off value in a check box.
class ProjectNodeEditorBool : public ProjectNodeEditorItem
{
    Q_OBJECT

public:
    ProjectNodeEditorBool(ProjectNodeBool &node, QWidget *parent);

    QCheckBox *checkBox() const { return m_checkBox; }
    QVariant value() const override;
    bool setValue(const QVariant &value) override;
    void applyReadOnly(bool readOnly) override;

public slots:
    void onCheckBoxValueToggled(bool checked);

private:
    // Created with this editor as its parent, so Qt deletes it along with the editor.
    QCheckBox *m_checkBox;
};

} // namespace Zv::Plot
