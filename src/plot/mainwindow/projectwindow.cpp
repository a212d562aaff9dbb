/*
 * A dock around the project tree that records its width in the root node and asks for a preferred
 * width through its size hint. setPreferredWidth only stores the value and invalidates the layout,
 * which then calls sizeHint.
 */
#include "plot/mainwindow/projectwindow.h"

#include "plot/mainwindow/projecttreeview.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/types/nodeids.h"

#include <QResizeEvent>

namespace Zv::Plot {

ProjectWindow::ProjectWindow(ProjectModel &model, QWidget *parent)
    : QDockWidget(parent)
    , m_model(model)
{
    setObjectName(QStringLiteral("ProjectWindow"));
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    // Floating is left out, so the dock can be closed and moved but not detached.
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
    setWindowTitle(tr("Project View"));
    m_treeView = new ProjectTreeView(model, this);
    setWidget(m_treeView);
}

ProjectWindow::~ProjectWindow() = default;

void ProjectWindow::resizeEvent(QResizeEvent *event)
{
    QDockWidget::resizeEvent(event);
    // Without a root node the width is not recorded.
    if (ProjectNode *root = m_model.rootNode())
        root->setValue<int>(Types::NodeIds::MainWindowProjectWidth, event->size().width());
}

void ProjectWindow::setPreferredWidth(int width)
{
    m_preferredWidth = width;
    updateGeometry();
}

QSize ProjectWindow::sizeHint() const
{
    QSize hint = QDockWidget::sizeHint();
    // The initial -1, like 0, leaves the dock's own hint in force.
    if (m_preferredWidth > 0)
        hint.setWidth(m_preferredWidth);
    return hint;
}

void ProjectWindow::closeEvent(QCloseEvent *event)
{
    QDockWidget::closeEvent(event);
    emit closed();
}

} // namespace Zv::Plot

#include "moc_projectwindow.cpp"
