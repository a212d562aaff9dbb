/*
 * Opens data views, each under an identifier that no other open view has. createSubWindow gathers
 * the identifiers in use, lets chooseId settle the new one and gives the view the colours, scatter
 * shapes and System of the main window. Apart from that, a signal of the System keeps a flag on
 * whether the tag storage has been post-processed, and each such signal also asks for a new check
 * of the enabled state.
 */
#include "plot/actions/actionnewdataview.h"

#include "base/app/shortcutregistry.h"
#include "plot/data/system.h"
#include "plot/data/tagstorage.h"
#include "plot/dataview/dataview.h"
#include "plot/dataview/dataviewcontext.h"
#include "plot/mainwindow/mainwindow.h"

#include <QVariant>

#include <limits>

namespace Zv::Plot {

ActionNewDataView::ActionNewDataView(MainWindow *window)
    : Base::App::ActionOpenMdiSubWindow(actionId, window, QString(), window)
    , m_window(window)
{
    if (m_window)
        connect(&m_window->system(), &System::storageHasBeenPostProcessedChanged, this,
                &ActionNewDataView::onStorageIndexValidChanged);
}

Types::DataViewID ActionNewDataView::chooseId(const std::map<Types::DataViewID, DataView *> &open,
                                              const QVariant &argument)
{
    // Counts up from 0 to the first gap: with 0, 1 and 3 open this gives 2. It is also the answer
    // to every request that cannot be met.
    Types::DataViewID free = 0;
    while (open.count(free) != 0)
        ++free;
    if (argument.type() != QVariant::List)
        return free;
    const QVariantList values = argument.toList();
    // The second value only has to be convertible to text; its content plays no part in the
    // choice.
    if (values.size() != 2 || !values.at(1).canConvert<QString>())
        return free;
    // Only a non-negative whole number is a request; anything else counts as none.
    bool ok = false;
    // Going through text lets a number and its written form take the same path: 7 and " 7 " both
    // give 7, while "1.5" fails.
    const qulonglong requested = values.at(0).toString().trimmed().toULongLong(&ok);
    if (!ok || values.at(0).toString().trimmed().startsWith(QLatin1Char('-'))
        || requested > std::numeric_limits<Types::DataViewID>::max())
        return free;
    // The range was tested before this cast, which could otherwise turn too large a number into a
    // different identifier.
    const auto id = Types::DataViewID(requested);
    // A request for 1 while 0 and 1 are open falls back to the smallest free one, 2.
    return open.count(id) == 0 ? id : free;
}

std::unique_ptr<Base::App::MdiSubWindow> ActionNewDataView::createSubWindow(const QVariant &argument)
{
    if (!m_window)
        return nullptr;
    // A view opened a moment ago enters the registry only once its set-up is done: its
    // identifier is taken all the same.
    std::map<Types::DataViewID, DataView *> taken = m_window->dataViewRegistry();
    for (DataView *view : m_window->dataViews())
        taken.emplace(view->id(), view);
    const Types::DataViewID id = chooseId(taken, argument);
    DataViewContext context{m_window->colorSet(), m_window->scatterShapeSet(), &m_window->system()};
    return std::make_unique<DataView>(id, std::move(context), m_window);
}

QString ActionNewDataView::text() const
{
    return tr("New &Data View");
}

QString ActionNewDataView::description() const
{
    return tr("Opens a new data view");
}

QKeySequence ActionNewDataView::defaultShortcut() const
{
    return QKeySequence(QString::fromLatin1(Base::App::DefaultShortcuts::newDataView));
}

QIcon ActionNewDataView::icon() const
{
    return Base::App::sharedIcon(QStringLiteral(":/images/Resources/icons8-data-sheet-32.png"));
}

void ActionNewDataView::onStorageIndexValidChanged(bool)
{
    // The signal's value is ignored and the storage itself is asked; a missing window or storage
    // counts as not processed.
    const TagStorage *storage = m_window ? m_window->system().tagStorage() : nullptr;
    m_storagePostProcessed = storage && storage->hasBeenPostProcessed();
    handleEnabledCheckerUpdateRequired();
}

void ActionNewDataView::initialize()
{
    Base::App::ActionOpenMdiSubWindow::initialize();
    // Takes the first reading, since the storage may have changed state before the connection
    // existed. The argument has no effect.
    onStorageIndexValidChanged(m_storagePostProcessed);
}

} // namespace Zv::Plot

#include "moc_actionnewdataview.cpp"
