#pragma once

#include "base/util/instance.h"

#include <QMdiArea>
#include <QTabWidget>

#include <map>
#include <memory>
#include <vector>

namespace Zv::Base::App {

class MdiSubWindow;

// The main window's MDI area. It owns the sub-windows added to it (until the main window
// releases a removed one), numbers them from 1 upwards with the smallest free number, keeps
// track of the current sub-window, activates the neighbour by number when the current one goes
// away, and switches between sub-window view and tabbed view. GUI thread only.
class MdiArea : public QMdiArea, public Util::InstanceOf<MdiArea>
{
    Q_OBJECT

public:
    explicit MdiArea(QWidget *parent);
    ~MdiArea() override;

    // Takes ownership; shows the window once it has initialised. Null does nothing.
    void addSubWindow(std::unique_ptr<MdiSubWindow> window);
    void setTabbedMode(bool tabbed);
    void setCurrentSubWindow(MdiSubWindow *window);
    void setSubWindowActive(MdiSubWindow &window, bool active);
    bool isSubWindowRegistered(QWidget *window) const;

    MdiSubWindow *currentSubWindow() const { return m_current; }
    // The owned sub-windows in the order they were added.
    QList<MdiSubWindow *> subWindows() const;
    // Gives up ownership of window (the main window destroys it later); null when not owned.
    std::unique_ptr<MdiSubWindow> releaseSubWindow(MdiSubWindow *window);

    virtual void handleSubWindowInitialized(MdiSubWindow &window);
    virtual void unregisterSubWindow(MdiSubWindow &window);
    virtual void showSubWindow(MdiSubWindow &window);
    virtual void setSubWindowActivated(MdiSubWindow &window, bool activated);
    virtual void registerSubWindow(MdiSubWindow &window);
    virtual int firstFreeWindowNumber() const;
    // The number to activate when the window with number goes away; -1 for none.
    virtual int neighbourWindowNumber(int number) const;
    virtual MdiSubWindow *subWindowByNumber(int number) const;

signals:
    void subWindowAdded(Zv::Base::App::MdiSubWindow &window);
    void subWindowRemoved(Zv::Base::App::MdiSubWindow &window);
    void activeSubWindowChanged(Zv::Base::App::MdiSubWindow *window);
    void tabbedModeChanged(bool tabbed);
    void tabPositionChanged(QTabWidget::TabPosition position);

public slots:
    virtual void onSubWindowInitialized();
    virtual void onSubWindowActivated(QMdiSubWindow *window);
    virtual void onSubWindowAboutToClose();

private:
    std::vector<std::unique_ptr<MdiSubWindow>> m_subWindows;
    std::map<int, MdiSubWindow *> m_numbers;
    MdiSubWindow *m_current = nullptr;
};

} // namespace Zv::Base::App
