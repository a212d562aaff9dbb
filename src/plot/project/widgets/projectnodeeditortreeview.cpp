/*
 * Opens a settings dialog for the node that is double-clicked in a tree. The view asks the model
 * for the node behind the clicked index and places the dialog at the corner of that item. The
 * current dialog is remembered in one pointer shared by all views, so opening from one view also
 * replaces a dialog opened from another.
 */
#include "plot/project/widgets/projectnodeeditortreeview.h"

#include "plot/project/projectmodelbase.h"
#include "plot/project/projectnode.h"
#include "plot/project/widgets/projectnodeeditordialog.h"

#include <QApplication>
#include <QMainWindow>
#include <QPointer>

namespace Zv::Plot {

namespace {

QPointer<ProjectNodeEditorDialog> &viewDialog()
{
    // A QPointer turns null by itself when the dialog is destroyed, for example together with its
    // parent window.
    static QPointer<ProjectNodeEditorDialog> dialog;
    return dialog;
}

QWidget *mainWindow()
{
    // Takes the first QMainWindow among the top-level widgets; with none, the dialog gets no
    // parent.
    const QWidgetList widgets = QApplication::topLevelWidgets();
    for (QWidget *widget : widgets) {
        if (qobject_cast<QMainWindow *>(widget))
            return widget;
    }
    return nullptr;
}

} // namespace

ProjectNodeEditorTreeView::ProjectNodeEditorTreeView(ProjectModelBase &model, QWidget *parent)
    : QTreeView(parent)
    , m_model(model)
{
    // Otherwise a double-click would also expand or collapse the item.
    setExpandsOnDoubleClick(false);
    // customContextMenuRequested is emitted only under this policy.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            &ProjectNodeEditorTreeView::onCustomContextMenu);
    connect(this, &QAbstractItemView::doubleClicked, this,
            &ProjectNodeEditorTreeView::onDoubleClicked);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, QColor(252, 252, 252));
    setPalette(palette);
}

QDialog *ProjectNodeEditorTreeView::openDialog()
{
    return viewDialog().data();
}

void ProjectNodeEditorTreeView::onDoubleClicked(QModelIndex index)
{
    if (!index.isValid())
        return;
    ProjectNode *node = m_model.nodeFromIndex(index);
    if (!node)
        return;
    // visualRect() is in viewport coordinates, while a dialog is moved in screen coordinates.
    const QPoint corner = viewport()->mapToGlobal(visualRect(index).topLeft());
    if (viewDialog())
        viewDialog()->deleteLater();
    auto *dialog = new ProjectNodeEditorDialog(*node, true, mainWindow());
    viewDialog() = dialog;
    connect(dialog, &QDialog::finished, dialog, [dialog] {
        dialog->deleteLater();
        // The old dialog is deleted only later, from the event loop. Should it still finish after
        // a new one was stored, this test keeps the new pointer from being cleared.
        if (viewDialog() == dialog)
            viewDialog() = nullptr;
    });
    dialog->move(corner);
    dialog->open();
}

void ProjectNodeEditorTreeView::onCustomContextMenu(QPoint point)
{
    // The node under the point is found; there is no menu for it yet.
    const QModelIndex index = indexAt(point);
    Q_UNUSED(index)
}

} // namespace Zv::Plot

#include "moc_projectnodeeditortreeview.cpp"
