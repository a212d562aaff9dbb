/*
 * Reads the title from the menu at each call through a guarded pointer, so once the menu is
 * destroyed the name is empty and menu() is null.
 */
#include "plot/dialogs/actionsmodelmenunode.h"

#include "base/app/widgets/menu.h"

namespace Zv::Plot {

ActionsModelMenuNode::ActionsModelMenuNode(Base::App::Menu *menu)
    : m_menu(menu)
{ }

ActionsModelMenuNode::~ActionsModelMenuNode() = default;

QString ActionsModelMenuNode::name() const
{
    return m_menu ? m_menu->title().remove(QLatin1Char('&')) : QString(QLatin1String(""));
}

Base::App::Menu *ActionsModelMenuNode::menu() const
{
    return m_menu.data();
}

} // namespace Zv::Plot
