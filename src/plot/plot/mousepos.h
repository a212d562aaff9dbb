#pragma once

#include <QMetaType>
#include <QtGlobal>

namespace Zv::Plot {

// The mouse as the drawing surface publishes it: position, buttons and modifiers held, and the
// one-shot marks of a left press, a left click and a double click. Compared field by field.
struct MousePos
{
    qint32 x = 0;
    qint32 y = 0;
    // The position is inside the plot and known.
    bool valid = false;
    qint32 buttons = 0;   // Qt::MouseButtons
    qint32 modifiers = 0; // Qt::KeyboardModifiers
    // Set by a move with the left button held; cleared when the left button is released.
    bool leftDrag = false;
    // Set only in the record published for a left click, a left press or a double click.
    bool leftClicked = false;
    bool leftPressed = false;
    bool doubleClicked = false;

    friend bool operator==(const MousePos &a, const MousePos &b)
    {
        return a.x == b.x && a.y == b.y && a.valid == b.valid && a.buttons == b.buttons
                && a.modifiers == b.modifiers && a.leftDrag == b.leftDrag
                && a.leftClicked == b.leftClicked && a.leftPressed == b.leftPressed
                && a.doubleClicked == b.doubleClicked;
    }
    friend bool operator!=(const MousePos &a, const MousePos &b) { return !(a == b); }
};

} // namespace Zv::Plot

Q_DECLARE_METATYPE(Zv::Plot::MousePos)
