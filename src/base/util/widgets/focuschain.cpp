/*
 * Hands the focus on along Qt's focus chain, skipping the widgets that Tab would pass over.
 */
#include "base/util/widgets/focuschain.h"

#include <QWidget>

namespace Zv::Base::Util {

bool takesTabFocus(const QWidget &widget, const QWidget &scope)
{
    return (widget.focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !widget.focusProxy()
            && widget.isEnabled() && (&widget == &scope || widget.isVisibleTo(&scope));
}

bool moveFocusPast(QWidget &widget, bool next)
{
    // Ends at the nearest window or MDI sub-window, so the focus can't jump into a neighbouring
    // sub-window of the same main window.
    const QWidget *scope = &widget;
    while (!scope->isWindow() && scope->windowType() != Qt::SubWindow && scope->parentWidget())
        scope = scope->parentWidget();
    // The chain is a ring, so coming back to the widget means that nothing else qualified.
    for (QWidget *w = next ? widget.nextInFocusChain() : widget.previousInFocusChain();
         w != &widget; w = next ? w->nextInFocusChain() : w->previousInFocusChain()) {
        if (widget.isAncestorOf(w) || !scope->isAncestorOf(w) || !takesTabFocus(*w, *scope))
            continue;
        w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    return false;
}

} // namespace Zv::Base::Util
