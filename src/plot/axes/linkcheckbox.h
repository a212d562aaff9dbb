#pragma once

#include "base/util/instance.h"

#include <QCheckBox>

namespace Zv::Plot {

// A check box that links a row of a dialog to a leading row. Tristate from construction; inside
// its LinkCheckBoxGroup checked means leader, partially checked a linked follower and unchecked
// neither.
class LinkCheckBox : public QCheckBox, public Base::Util::InstanceOf<LinkCheckBox>
{
    Q_OBJECT

public:
    explicit LinkCheckBox(QWidget *parent = nullptr);
    ~LinkCheckBox() override;
};

} // namespace Zv::Plot
