#pragma once

#include <QLabel>

namespace Zv::Plot {

// The caption line at the top of a panel's menu; made and styled by MenuLabelAction.
class MenuLabel : public QLabel
{
    Q_OBJECT

public:
    MenuLabel(const QString &caption, QWidget *parent);
    ~MenuLabel() override;
};

} // namespace Zv::Plot
