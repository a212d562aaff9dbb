#pragma once

#include "plot/project/widgets/projectnodeeditoritem.h"

class QComboBox;

namespace Zv::Plot {

class ProjectNodeEnumBase;

// One keyword of an enumeration in a combo box; item i stands for the node's minimum + i. The
// value travels as the label text.
class ProjectNodeEditorEnum : public ProjectNodeEditorItem
{
    Q_OBJECT

public:
    ProjectNodeEditorEnum(ProjectNodeEnumBase &node, QWidget *parent);

    QComboBox *comboBox() const { return m_comboBox; }
    QVariant value() const override;
    bool setValue(const QVariant &value) override;
    void applyReadOnly(bool readOnly) override;

public slots:
    void onComboBoxIndexChanged(int index);

private:
    QString labelAt(int index) const;

    ProjectNodeEnumBase &m_enumNode;
    QComboBox *m_comboBox;
};

} // namespace Zv::Plot
