#pragma once

#include <QObject>
#include <QPointer>

class QKeyEvent;
class QWidget;

namespace Zv::Plot {

// The drawing surface's hold of the keyboard: while the pointer is over the surface, the key
// events of the surface's window are delivered to the surface, as a keyboard grab would deliver
// them, without grabbing the display's keyboard: a key the surface does not accept goes on to its
// parents (the View panel pans with the arrow keys), and the widget the key was meant for never
// sees it. Each key is delivered once, also when the surface itself has the focus. An application
// event filter does it, installed only while the hold is on.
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
    // Watches the surface, which must outlive the hold.
    explicit PlotKeyboardHold(QWidget &surface);
    ~PlotKeyboardHold() override;

    bool isHeld() const { return m_held; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The surface's own events: the pointer coming and going, its window's activation and
    // blocking.
    void onSurfaceEvent(const QEvent &event);
    // Delivers a held key to the surface and, while no one accepts it, to its parents.
    bool deliverKey(QKeyEvent &event);
    // Whether the surface's window may take keys now.
    bool mayHold() const;
    bool isPointerOverSurface() const;
    // The window may take keys again (activated, unblocked, a menu closed): held again when the
    // pointer is still over the surface.
    void takeAgain();
    void update();
    void setHeld(bool held);

    QWidget &m_surface;
    bool m_pointerInside = false;
    bool m_held = false;
    // A held key on its way from the surface up to the window: passed, not taken again.
    bool m_delivering = false;
    // The menu that ended the hold while it is open.
    QPointer<QWidget> m_popup;
};

} // namespace Zv::Plot
