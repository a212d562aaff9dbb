#pragma once

#include "base/app/widgets/action.h"

namespace Zv::Base::App {

// A menu separator; separators carry identifiers like every other action.
class ActionSeparator : public Action
{
    Q_OBJECT

public:
    ActionSeparator(int id, QObject *parent);
};

} // namespace Zv::Base::App
