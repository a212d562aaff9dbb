/*
 * Builds a sub-window's contents late: the constructor starts a timer, timerEvent() stops it on
 * its first tick, runs initialize() and then emits initialized(). Base title and number are kept
 * apart, and a change to either goes through updateWindowTitle() before its signal is sent. The
 * show functions ask isInTabbedView() first, which reads the view mode from the main window's
 * area.
 */
#include "base/app/widgets/mdisubwindow.h"

#include "base/app/widgets/mainwindow.h"
#include "base/app/widgets/mdiarea.h"
#include "base/app/widgets/statusbar.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QTimerEvent>
#include <QVBoxLayout>

namespace Zv::Base::App {

MdiSubWindow::MdiSubWindow(MainWindow *mainWindow)
    : QMdiSubWindow(mainWindow, Qt::WindowFlags())
    , m_mainWindow(mainWindow)
{
    // A virtual call from this constructor would not reach a derived class's
    // createContentWidget(), so the work waits for a zero-interval timer.
    m_startupTimerId = startTimer(0);
}

MainWindow *MdiSubWindow::mainWindow() const
{
    return m_mainWindow.data();
}

MdiSubWindow::~MdiSubWindow() = default;

QSize MdiSubWindow::sizeHint() const
{
    return QSize(800, 600);
}

void MdiSubWindow::waitUntilInitialized()
{
    // The loop may end with the window still uninitialised, and other pending events are handled
    // meanwhile, so callers check isInitialized() afterwards.
    for (int pass = 0; pass < 6 && !m_initialized; ++pass)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void MdiSubWindow::resizeToDefault()
{
    resize(sizeHint());
}

QString MdiSubWindow::windowTitle() const
{
    // Base title "Chart" gives "Chart (#2)" with number 2, and plain "Chart" with -1, the value
    // for no number.
    if (m_windowNumber < 1)
        return m_baseTitle;
    return QStringLiteral("%1 (#%2)").arg(m_baseTitle).arg(m_windowNumber);
}

void MdiSubWindow::updateWindowTitle()
{
    setWindowTitle(windowTitle());
}

void MdiSubWindow::setBaseWindowTitle(const QString &title)
{
    if (title == m_baseTitle)
        return;
    m_baseTitle = title;
    updateWindowTitle();
    emit baseWindowTitleChanged(title);
}

void MdiSubWindow::assignWindowNumber(int number)
{
    if (number == m_windowNumber)
        return;
    // Stored before the title and the signal, so that listeners read the new number and title.
    m_windowNumber = number;
    updateWindowTitle();
    emit windowNumberChanged(number);
}

void MdiSubWindow::unassignWindowNumber()
{
    if (m_windowNumber == -1)
        return;
    m_windowNumber = -1;
    updateWindowTitle();
    emit windowNumberChanged(-1);
}

void MdiSubWindow::showMinimized()
{
    if (!isInTabbedView())
        QMdiSubWindow::showMinimized();
}

void MdiSubWindow::showMaximized()
{
    if (!isInTabbedView())
        QMdiSubWindow::showMaximized();
}

void MdiSubWindow::showFullScreen()
{
    if (!isInTabbedView())
        QMdiSubWindow::showFullScreen();
}

void MdiSubWindow::showNormal()
{
    if (!isInTabbedView())
        QMdiSubWindow::showNormal();
}

void MdiSubWindow::initialize()
{
    QWidget *content = createContentWidget();
    QWidget *status = createStatusBar();
    // QMdiSubWindow takes a single inner widget, so content and status bar share this holder.
    auto *holder = new QWidget(this);
    auto *layout = new QVBoxLayout;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    contentsMargins(left, top, right, bottom);
    layout->setContentsMargins(left, top, right, bottom);
    int spacing = 0;
    contentsSpacing(spacing);
    layout->setSpacing(spacing);
    // Either factory may return null; that part is then left out and its member stays null.
    if (content) {
        m_contentWidget = content;
        layout->addWidget(content);
    }
    if (status) {
        m_statusBar = status;
        layout->addWidget(status);
    }
    holder->setLayout(layout);
    setWidget(holder);
    updateWindowTitle();
}

QWidget *MdiSubWindow::createContentWidget()
{
    return new QWidget;
}

QWidget *MdiSubWindow::createStatusBar()
{
    return new StatusBar(nullptr);
}

void MdiSubWindow::contentsMargins(int &left, int &top, int &right, int &bottom) const
{
    left = top = right = bottom = 0;
}

void MdiSubWindow::contentsSpacing(int &spacing) const
{
    spacing = 0;
}

void MdiSubWindow::timerEvent(QTimerEvent *event)
{
    // The base class gets every timer event, as it may run timers of its own.
    QMdiSubWindow::timerEvent(event);
    if (event->timerId() != m_startupTimerId || m_initialized)
        return;
    // Stopped before initialize(), so that an event loop run in there cannot start it a second
    // time.
    killTimer(m_startupTimerId);
    m_startupTimerId = 0;
    initialize();
    // Set before the signal, so that slots already see isInitialized() as true.
    m_initialized = true;
    emit initialized();
}

void MdiSubWindow::closeEvent(QCloseEvent *event)
{
    // The contents are hidden first. Leaving the area hides the window, which walks every widget
    // below it that is not hidden on its own, and closing the contents afterwards would walk them
    // all again: with thousands of widgets in a window, each walk is felt.
    if (QWidget *contents = widget())
        contents->hide();
    emit aboutToClose();
    QMdiSubWindow::closeEvent(event);
}

void MdiSubWindow::changeEvent(QEvent *event)
{
    QMdiSubWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        emit windowStatesChanged(windowState());
}

bool MdiSubWindow::isInTabbedView() const
{
    // Without a main window or area the view counts as not tabbed, and the show functions go
    // through.
    const MdiArea *area = m_mainWindow ? m_mainWindow->mdiArea() : nullptr;
    return area && area->viewMode() == QMdiArea::TabbedView;
}

} // namespace Zv::Base::App

#include "moc_mdisubwindow.cpp"
