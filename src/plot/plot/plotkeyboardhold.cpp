#include "plot/plot/plotkeyboardhold.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QWidget>

namespace Zv::Plot {

PlotKeyboardHold::PlotKeyboardHold(QWidget &surface)
    : m_surface(surface)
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
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    if (watched == &m_surface && !key) {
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
        if (m_delivering)
            return false;
        if (!mayHold()) {
            setHeld(false);
            return false;
        }
        const auto *receiver = qobject_cast<QWidget *>(watched);
        if (!receiver || receiver->window() != m_surface.window())
            return false;
        return deliverKey(*static_cast<QKeyEvent *>(event));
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

bool PlotKeyboardHold::deliverKey(QKeyEvent &event)
{
    // The application hands the key to the surface and, while it is not accepted, to each parent
    // up to the window, as it hands a key to the focused widget; the filter lets it pass on that
    // way. The receiver it was meant for (the surface itself when it has the focus, or a widget
    // on the way up from it) does not get it again: accepted here, it goes no further.
    const QPointer<PlotKeyboardHold> alive(this);
    m_delivering = true;
    QCoreApplication::sendEvent(&m_surface, &event);
    if (alive)
        m_delivering = false;
    event.accept();
    return true;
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
