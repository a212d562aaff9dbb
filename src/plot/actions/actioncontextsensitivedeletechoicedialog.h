#pragma once

#include "base/util/widgets/centereddialog.h"

#include <QString>

#include <utility>
#include <vector>

class QCheckBox;

namespace Zv::Plot {

// "Confirm Delete": one check box "Delete Selected <name>" per kind of selected item, for the
// delete command when the focused panel's selection holds several kinds. Read the boxes after
// exec, in the order of the choices.
class ActionContextSensitiveDeleteChoiceDialog : public Base::Util::CenteredDialog
{
    Q_OBJECT

public:
    // Each choice: the name of the kind and whether its box starts ticked.
    using Choices = std::vector<std::pair<QString, bool>>;

    ActionContextSensitiveDeleteChoiceDialog(const Choices &choices, QWidget *parent);

    const std::vector<QCheckBox *> &checkBoxes() const { return m_boxes; }

private:
    Choices m_choices;
    std::vector<QCheckBox *> m_boxes;
};

} // namespace Zv::Plot
