#pragma once

class QWidget;

namespace Zv::Base::Util {

// Whether Tab stops at the widget: it takes the focus by Tab, has no focus proxy, is enabled
// and is shown within the scope (an ancestor, or the widget itself).
bool takesTabFocus(const QWidget &widget, const QWidget &scope);

// Gives the focus to the next (or previous) widget in the focus chain that Tab stops at and
// that lies outside the widget, within the window or MDI sub-window that holds it, as Tab
// leaves an ordinary widget. False when there is none. GUI thread only.
bool moveFocusPast(QWidget &widget, bool next);

} // namespace Zv::Base::Util
