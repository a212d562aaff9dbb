/*
 * Gives the framework's command for opening sub-windows a tag error view to show. createSubWindow
 * builds the view and hands its ownership to the caller; the argument is not used, so a request
 * cannot influence the view.
 */
#include "plot/actions/actionnewtagerrorview.h"

#include "base/app/shortcutregistry.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/mainwindow/tagerrordisplay.h"

#include <QVariant>

namespace Zv::Plot {

ActionNewTagErrorView::ActionNewTagErrorView(MainWindow *window)
    : Base::App::ActionOpenMdiSubWindow(actionId, window, QString(), window)
    , m_window(window)
{ }

std::unique_ptr<Base::App::MdiSubWindow> ActionNewTagErrorView::createSubWindow(const QVariant &)
{
    // Without a main window no view is built, and the caller has to cope with null.
    if (!m_window)
        return nullptr;
    auto view = std::make_unique<TagErrorDisplay>(m_window);
    // Every view gets the same base title, set before the caller receives it as a plain
    // MdiSubWindow.
    view->setBaseWindowTitle(tr("Tag Error View"));
    return view;
}

QString ActionNewTagErrorView::text() const
{
    return tr("New Tag &Error View");
}

QString ActionNewTagErrorView::description() const
{
    return tr("Opens a new tag error view");
}

QKeySequence ActionNewTagErrorView::defaultShortcut() const
{
    return QKeySequence(QString::fromLatin1(Base::App::DefaultShortcuts::newTagErrorView));
}

QIcon ActionNewTagErrorView::icon() const
{
    return Base::App::sharedIcon(QStringLiteral(":/images/Resources/icons8-error-32.png"));
}

} // namespace Zv::Plot

#include "moc_actionnewtagerrorview.cpp"
