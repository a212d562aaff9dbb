#include "base/util/widgets/itemviewstandardkeys.h"

#include <QAbstractItemView>
#include <QKeyEvent>

namespace Zv::Base::Util {

ItemViewStandardKeys::ItemViewStandardKeys(QAbstractItemView &view, Copy copy)
    : QObject(&view)
    , m_copy(copy)
{
    setObjectName(QStringLiteral("itemViewStandardKeys"));
    view.installEventFilter(this);
}

void ItemViewStandardKeys::install(QAbstractItemView &view, Copy copy)
{
    if (view.findChild<ItemViewStandardKeys *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    new ItemViewStandardKeys(view, copy);
}

bool ItemViewStandardKeys::isStandardViewKey(const QKeyEvent &event, Copy copy)
{
    return event.matches(QKeySequence::SelectAll)
            || (copy == Copy::ByView && event.matches(QKeySequence::Copy));
}

bool ItemViewStandardKeys::eventFilter(QObject *watched, QEvent *event)
{
    // Accepting the override sends the key on to the view as a key press; the view's own key
    // handling then selects or copies.
    if (event->type() == QEvent::ShortcutOverride
        && isStandardViewKey(*static_cast<QKeyEvent *>(event), m_copy)) {
        event->accept();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace Zv::Base::Util

#include "moc_itemviewstandardkeys.cpp"
