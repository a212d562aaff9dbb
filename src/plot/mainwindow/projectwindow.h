#pragma once

#include "base/util/instance.h"

#include <QDockWidget>

namespace Zv::Plot {

class ProjectModel;
class ProjectTreeView;

// The "Project View" dock: the whole project tree, on the left or the right of the main window.
// Its width goes into the project's main-window nodes on every resize; closing it tells the main
// window, which keeps it for the next show. GUI thread only.
class ProjectWindow : public QDockWidget, public Base::Util::InstanceOf<ProjectWindow>
{
    Q_OBJECT

public:
    ProjectWindow(ProjectModel &model, QWidget *parent);
    ~ProjectWindow() override;

    ProjectTreeView *treeView() const { return m_treeView; }

    // The width the dock asks of the main window's layout when it is laid out anew (shown,
    // docked on the other side); the layout sizes a dock from its hint, not from an earlier
    // resize request.
    void setPreferredWidth(int width);
    QSize sizeHint() const override;

signals:
    void closed();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    ProjectModel &m_model;
    ProjectTreeView *m_treeView = nullptr;
    int m_preferredWidth = -1;
};

} // namespace Zv::Plot
