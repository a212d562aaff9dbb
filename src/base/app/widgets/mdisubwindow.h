#pragma once

#include "base/util/instance.h"

#include <QMdiSubWindow>
#include <QPointer>

namespace Zv::Base::App {

class MainWindow;

// A document window in the main window's MDI area. It shows its base title and the number the
// area gives it ("%1 (#%2)"), builds its content on the first turn of the event loop through
// createContentWidget() and createStatusBar(), and reports activation and window-state
// changes. GUI thread only.
class MdiSubWindow : public QMdiSubWindow, public Util::InstanceOf<MdiSubWindow>
{
    Q_OBJECT

public:
    explicit MdiSubWindow(MainWindow *mainWindow);
    ~MdiSubWindow() override;

    // Null once the main window is gone (a closed window may be deleted after it).
    MainWindow *mainWindow() const;
    QString baseWindowTitle() const { return m_baseTitle; }
    int windowNumber() const { return m_windowNumber; }
    bool isInitialized() const { return m_initialized; }
    bool isActivated() const { return m_activated; }
    QWidget *contentWidget() const { return m_contentWidget; }
    QWidget *statusBarWidget() const { return m_statusBar; }

    QSize sizeHint() const override;

    // Lets the event loop run (without user input) until initialised, at most six times.
    void waitUntilInitialized();

    virtual void resizeToDefault();
    // The area has just tiled or cascaded its windows, this one among them.
    virtual void handleArranged() {}
    // The composed title: the base title, with " (#<number>)" while a number is held.
    virtual QString windowTitle() const;
    virtual void updateWindowTitle();

signals:
    void initialized();
    void aboutToClose();
    void baseWindowTitleChanged(const QString &title);
    void windowNumberChanged(int number);
    void activatedChanged(bool activated);
    void windowStatesChanged(Qt::WindowStates states);

public slots:
    void setBaseWindowTitle(const QString &title);
    void assignWindowNumber(int number);
    void unassignWindowNumber();
    // These do nothing while the MDI area is in tabbed view.
    void showMinimized();
    void showMaximized();
    void showFullScreen();
    void showNormal();

protected:
    virtual void initialize();
    virtual QWidget *createContentWidget();
    virtual QWidget *createStatusBar();
    virtual void contentsMargins(int &left, int &top, int &right, int &bottom) const;
    virtual void contentsSpacing(int &spacing) const;

    void timerEvent(QTimerEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    friend class MdiArea;
    bool isInTabbedView() const;

    QPointer<MainWindow> m_mainWindow;
    int m_startupTimerId = 0;
    bool m_initialized = false;
    bool m_activated = false;
    QString m_baseTitle;
    int m_windowNumber = -1;
    QWidget *m_contentWidget = nullptr;
    QWidget *m_statusBar = nullptr;
};

} // namespace Zv::Base::App
