/*
 * Turns a plain action without icon or text into a separator that still has an identifier.
 */
#include "base/app/widgets/actionseparator.h"

namespace Zv::Base::App {

ActionSeparator::ActionSeparator(int id, QObject *parent)
    : Action(id, QIcon(), QString(), parent)
{
    setSeparator(true);
}

} // namespace Zv::Base::App

#include "moc_actionseparator.cpp"
