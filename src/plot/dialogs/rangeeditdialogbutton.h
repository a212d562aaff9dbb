#pragma once

#include "base/util/instance.h"

#include <QPushButton>

namespace Zv::Plot {

// The small "reset", "default" and "best" buttons of the range dialog: 40 by 20 pixels and
// never the default button, so that Enter always reaches Ok or Apply.
class RangeEditDialogButton : public QPushButton,
                              public Base::Util::InstanceOf<RangeEditDialogButton>
{
    Q_OBJECT

public:
    explicit RangeEditDialogButton(const QString &text, QWidget *parent = nullptr);
    ~RangeEditDialogButton() override;
};

} // namespace Zv::Plot
