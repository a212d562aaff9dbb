#include "plot/plot/plotkeyboardhold.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QWidget>

namespace Zv::Plot {

PlotKeyboardHold::PlotKeyboardHold(QWidget &surface, KeyHandler handler)
    : m_surface(surface)
    , m_handler(std::move(handler))
{
    m_surface.installEventFilter(this);
}

PlotKeyboardHold::~PlotKeyboardHold()
{
    setHeld(false);
    if (m_popup)
        m_popup->removeEventFilter(this);
    m_surface.removeEventFilter(this);
}

bool PlotKeyboardHold::eventFilter(QObject *watched, QEvent *event)
{
    // While held this filter sees every event of the application, the surface's own ones too.
    if (watched == &m_surface) {
        onSurfaceEvent(*event);
        return false;
    }
    if (watched == m_popup && event->type() == QEvent::Hide) {
        // Closed with the pointer still over the surface: the keys come back once the
        // application no longer lists the popup.
        m_popup->removeEventFilter(this);
        m_popup.clear();
        QMetaObject::invokeMethod(this, &PlotKeyboardHold::takeAgain, Qt::QueuedConnection);
        return false;
    }
    if (!m_held)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        if (!mayHold()) {
            setHeld(false);
            return false;
        }
        const auto *receiver = qobject_cast<QWidget *>(watched);
        if (!receiver || receiver->window() != m_surface.window())
            return false;
        // Taken here, the key goes no further: not to the receiver, nor up to its parents.
        m_handler(*static_cast<QKeyEvent *>(event));
        event->accept();
        return true;
    }
    case QEvent::Show: {
        // A menu or a modal dialog takes the keyboard from its first moment.
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget || !widget->isWindow())
            return false;
        if (widget->windowType() == Qt::Popup) {
            setHeld(false);
            if (m_popup)
                m_popup->removeEventFilter(this);
            m_popup = widget;
            m_popup->installEventFilter(this);
        } else if (widget->isModal()) {
            setHeld(false);
        }
        return false;
    }
    case QEvent::ApplicationStateChange:
        if (QGuiApplication::applicationState() != Qt::ApplicationActive)
            setHeld(false);
        return false;
    default:
        return false;
    }
}

void PlotKeyboardHold::onSurfaceEvent(const QEvent &event)
{
    switch (event.type()) {
    case QEvent::Enter:
    case QEvent::MouseMove:
        m_pointerInside = true;
        update();
        break;
    case QEvent::Leave:
        m_pointerInside = false;
        setHeld(false);
        break;
    case QEvent::WindowActivate:
    case QEvent::WindowUnblocked:
        takeAgain();
        break;
    case QEvent::WindowDeactivate:
    case QEvent::WindowBlocked:
    case QEvent::Hide:
        setHeld(false);
        break;
    default:
        break;
    }
}

bool PlotKeyboardHold::mayHold() const
{
    const QWidget *window = m_surface.window();
    const QWidget *modal = QApplication::activeModalWidget();
    return m_surface.isVisible() && window->isActiveWindow() && !QApplication::activePopupWidget()
            && (!modal || modal == window);
}

bool PlotKeyboardHold::isPointerOverSurface() const
{
    const QWidget *under = QApplication::widgetAt(QCursor::pos());
    return under && (under == &m_surface || m_surface.isAncestorOf(under));
}

void PlotKeyboardHold::takeAgain()
{
    // The pointer may have left while a dialog or a menu was open, without a leave event.
    m_pointerInside = m_pointerInside && isPointerOverSurface();
    update();
}

void PlotKeyboardHold::update()
{
    setHeld(m_pointerInside && mayHold());
}

void PlotKeyboardHold::setHeld(bool held)
{
    if (held == m_held)
        return;
    m_held = held;
    if (held)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

} // namespace Zv::Plot

#include "moc_plotkeyboardhold.cpp"
