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
// away, and switches between sub-window view and tabbed view. Tile and Cascade place the
// windows by MdiArrangement, never smaller than their least sizes; what does not fit, the area
// scrolls. Tiled windows are tiled again when the area's size changes, until one of them is
// moved, resized, shown or hidden otherwise. GUI thread only.
class MdiArea : public QMdiArea, public Util::InstanceOf<MdiArea>
{
    Q_OBJECT

public:
    explicit MdiArea(QWidget *parent);
    ~MdiArea() override;

    // Takes ownership; shows the window once it has initialised. Null does nothing.
    void addSubWindow(std::unique_ptr<MdiSubWindow> window);
    void setTabbedMode(bool tabbed);
    // The windows shown in sub-window view (maximized ones restored, minimized ones left as they
    // are), tiled in the order they were added, or cascaded with the current one last, on top.
    void tileByLeastSizes();
    void cascadeByLeastSizes();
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

protected:
    bool eventFilter(QObject *object, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

public slots:
    virtual void onSubWindowInitialized();
    virtual void onSubWindowActivated(QMdiSubWindow *window);
    virtual void onSubWindowAboutToClose();

private:
    // The windows Tile and Cascade place: shown, not minimized, restored from maximized.
    std::vector<MdiSubWindow *> windowsToArrange();
    void place(const std::vector<MdiSubWindow *> &windows, bool tile);

    std::vector<std::unique_ptr<MdiSubWindow>> m_subWindows;
    bool m_arranging = false;
    bool m_tiled = false;
    std::map<int, MdiSubWindow *> m_numbers;
    MdiSubWindow *m_current = nullptr;
};

} // namespace Zv::Base::App
