/*
 * Keeps menu identifiers unique among living menus, passes showing and hiding on to the entries
 * that are Actions, and sends status tips for disabled entries. Mouse moves, leaving and hiding
 * all end in followHoveredEntry(), which remembers the disabled entry last shown and so sends a
 * tip only when that changes.
 */
#include "base/app/widgets/menu.h"

#include "base/app/widgets/action.h"
#include "base/util/exception.h"
#include "base/util/log.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QMouseEvent>
#include <QStatusTipEvent>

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
    // insert() reports false for an identifier in use. Throwing here means ~Menu() does not run,
    // so the identifier stays with the menu that holds it.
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
    // A copy of the list, so a handler may add or remove entries during the loop. Separators and
    // plain QActions fail the cast and are skipped.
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

void Menu::mouseMoveEvent(QMouseEvent *event)
{
    QMenu::mouseMoveEvent(event);
    followHoveredEntry(actionAt(event->pos()));
}

void Menu::leaveEvent(QEvent *event)
{
    QMenu::leaveEvent(event);
    followHoveredEntry(nullptr);
}

void Menu::hideEvent(QHideEvent *event)
{
    QMenu::hideEvent(event);
    // A menu can close without the mouse leaving it, for instance by a key.
    followHoveredEntry(nullptr);
}

void Menu::followHoveredEntry(QAction *entry)
{
    // Separators, enabled entries and empty space all count as no disabled entry.
    QAction *disabled
            = entry && !entry->isSeparator() && !entry->isEnabled() ? entry : nullptr;
    if (disabled == m_disabledEntryShown)
        return;
    // From one disabled entry to another, the new tip replaces the old; from a disabled entry to
    // empty space, an empty tip clears it.
    if (disabled) {
        showStatusTip(disabled->statusTip(), disabled);
    } else if (m_disabledEntryShown && !(entry && entry->isEnabled())) {
        // An enabled entry has shown its own tip already.
        showStatusTip(QString(), m_disabledEntryShown);
    }
    m_disabledEntryShown = disabled;
}

void Menu::showStatusTip(const QString &tip, QAction *entry)
{
    // Where Qt sends the tips of the entries: the main window the menu belongs to, else the
    // entry's own parent.
    QObject *target = nullptr;
    for (QWidget *widget = parentWidget(); widget; widget = widget->parentWidget()) {
        if (qobject_cast<QMainWindow *>(widget)) {
            target = widget;
            break;
        }
    }
    if (!target)
        target = entry->parent();
    if (!target)
        return;
    QStatusTipEvent event(tip);
    // sendEvent() delivers before it returns, so the event can live on the stack.
    QCoreApplication::sendEvent(target, &event);
}

} // namespace Zv::Base::App

#include "moc_menu.cpp"
