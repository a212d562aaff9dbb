#include "base/app/widgets/menu.h"

#include "base/app/widgets/action.h"
#include "base/util/exception.h"
#include "base/util/log.h"

#include <set>

namespace Zv::Base::App {

namespace {

std::set<int> &usedMenuIds()
{
    static std::set<int> ids;
    return ids;
}

} // namespace

Menu::Menu(int id, const QString &title, QWidget *parent)
    : QMenu(title, parent)
    , m_id(id)
{
    if (!usedMenuIds().insert(id).second) {
        Util::appLog().writeLogLine(
                QStringLiteral("FATAL ERROR: Menu '%1': Duplicate ID: %2").arg(title).arg(id));
        throw Util::DuplicateIdException(id);
    }
    connect(this, &QMenu::aboutToShow, this, &Menu::onAboutToShow);
    connect(this, &QMenu::aboutToHide, this, &Menu::onAboutToHide);
}

Menu::~Menu()
{
    usedMenuIds().erase(m_id);
}

bool Menu::isItemVisible() const
{
    return menuAction() && menuAction()->isVisible();
}

void Menu::setItemVisible(bool visible)
{
    if (menuAction())
        menuAction()->setVisible(visible);
}

void Menu::onAboutToShow()
{
    const QList<QAction *> entries = actions();
    for (QAction *entry : entries) {
        if (auto *action = qobject_cast<Action *>(entry))
            action->onMenuAboutToShow();
    }
}

void Menu::onAboutToHide()
{
    const QList<QAction *> entries = actions();
    for (QAction *entry : entries) {
        if (auto *action = qobject_cast<Action *>(entry))
            action->onMenuAboutToHide();
    }
}

} // namespace Zv::Base::App

#include "moc_menu.cpp"
