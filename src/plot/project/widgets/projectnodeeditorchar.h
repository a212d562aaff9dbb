#pragma once

#include "plot/project/widgets/projectnodeeditoritem.h"

namespace Zv::Base::Util {
class CharEdit;
}

namespace Zv::Plot {

class ProjectNodeChar;

// One character, edited in its quoted form ('a', '<tab>', '<space>'). Only printable Latin-1
// characters are taken, so code 0 never reaches the node.
class ProjectNodeEditorChar : public ProjectNodeEditorItem
{
    Q_OBJECT

public:
    ProjectNodeEditorChar(ProjectNodeChar &node, QWidget *parent);

    Base::Util::CharEdit *charEdit() const { return m_charEdit; }
    QVariant value() const override;
    bool setValue(const QVariant &value) override;
    void applyReadOnly(bool readOnly) override;

public slots:
    void onLineEditTextChanged();

private:
    Base::Util::CharEdit *m_charEdit;
};

} // namespace Zv::Plot
