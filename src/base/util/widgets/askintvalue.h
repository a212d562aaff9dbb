#pragma once

#include <QString>

class QWidget;

namespace Zv::Base::Util {

// Asks for a whole number between minimum and maximum in a modal input dialog titled
// "Enter Value", whose label is "<label> [<minimum>,<maximum>]:", starting at value with step 1.
// True when the user accepted; result then holds the number (it is untouched otherwise). The
// dialog runs its own event loop: a caller must not rely on objects the user could remove
// meanwhile. GUI thread only.
bool askIntValue(int value, int minimum, int maximum, const QString &label, int &result,
                 QWidget *parent);

} // namespace Zv::Base::Util

namespace Zv::Plot {
using Base::Util::askIntValue;
} // namespace Zv::Plot
