#pragma once

#include "base/util/instance.h"

#include <QStatusBar>

namespace Zv::Base::App {

// The framework's status bar, used by the main window and by every MDI sub-window.
class StatusBar : public QStatusBar, public Util::InstanceOf<StatusBar>
{
    Q_OBJECT

public:
    explicit StatusBar(QWidget *parent);
};

} // namespace Zv::Base::App
