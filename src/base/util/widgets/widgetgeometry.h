#pragma once

class QPoint;
class QSize;
class QWidget;

namespace Zv::Base::Util {

// Fills the parent widget (or, without a parent, the available area of the
// widget's screen) leaving margins of the given percentage of the free width
// and height on each side.
void placeWithMargins(QWidget *widget, double marginXPercent, double marginYPercent);

// Keeps a window on the screen that contains its position: centred on it, or
// with its top-left corner clamped into it.
void moveOntoScreen(QWidget *widget, bool centre);

// Makes a window no larger than the available area of its screen (as far as its least size
// allows) and moves it so that its frame, title bar first, lies inside that area.
void fitOntoScreen(QWidget *window);

// The largest size a window may grow to without its frame leaving the available area of its
// screen from where it stands; never below its present size.
QSize roomOnScreen(const QWidget *window);

// Applies a stored position and size fitted to the available screen area.
// False (nothing changed) when the size is empty.
bool applySavedGeometry(QWidget *widget, const QPoint &position, const QSize &size);

// Colours an input widget: red when not valid, green when valid and marked,
// the application's palette otherwise.
void setValidityPalette(QWidget *widget, bool valid, bool marked);

} // namespace Zv::Base::Util
