#pragma once

#include "base/util/instance.h"

#include <QObject>

namespace Zv::Base::App {

// Decides whether an action may be enabled. Shared between actions (std::shared_ptr); emits
// updateRequired() when its decision may have changed. GUI thread only.
class ActionEnabledChecker : public QObject, public Util::InstanceOf<ActionEnabledChecker>
{
    Q_OBJECT

public:
    using QObject::QObject;

    // True when the action may be enabled.
    virtual bool check() = 0;
    // Why the action is disabled when enabled is false; empty when enabled is true.
    virtual QString reason(bool enabled) = 0;

signals:
    void updateRequired();
};

} // namespace Zv::Base::App
