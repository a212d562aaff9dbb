#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QKeyEvent;
class QWidget;

namespace Zv::Plot {

// The drawing surface's hold of the keyboard: while the pointer is over the surface, key events
// meant for other widgets of the surface's window are handed to the surface, as a keyboard grab
// would deliver them, without grabbing the display's keyboard. An application event filter does
// it, installed only while the hold is on.
//
// The hold is on only while the surface's window may take keys: it is the active window, no
// modal dialog blocks it and no popup (a menu) is open. A modal dialog or a popup that opens, and
// the window's loss of activation, end it at once, and a key that arrives when it should have
// ended passes on untouched: a leave event that never comes while a dialog runs cannot keep the
// keyboard from the dialog. The hold comes back when the pointer moves over the surface again,
// or when the window is active and unblocked again, or the menu closed, with the pointer still
// over the surface.
// GUI thread only.
class PlotKeyboardHold : public QObject
{
    Q_OBJECT

public:
    using KeyHandler = std::function<void(QKeyEvent &event)>;

    // Watches the surface, which must outlive the hold; handler receives the held key presses
    // and releases.
    PlotKeyboardHold(QWidget &surface, KeyHandler handler);
    ~PlotKeyboardHold() override;

    bool isHeld() const { return m_held; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The surface's own events: the pointer coming and going, its window's activation and
    // blocking.
    void onSurfaceEvent(const QEvent &event);
    // Whether the surface's window may take keys now.
    bool mayHold() const;
    bool isPointerOverSurface() const;
    // The window may take keys again (activated, unblocked, a menu closed): held again when the
    // pointer is still over the surface.
    void takeAgain();
    void update();
    void setHeld(bool held);

    QWidget &m_surface;
    KeyHandler m_handler;
    bool m_pointerInside = false;
    bool m_held = false;
    // The menu that ended the hold while it is open.
    QPointer<QWidget> m_popup;
};

} // namespace Zv::Plot
