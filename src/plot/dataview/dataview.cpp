#include "plot/dataview/dataview.h"

#include "base/app/widgets/mainwindow.h"
#include "plot/dataview/dataviewhost.h"

namespace Zv::Plot {

DataView::DataView(Types::DataViewID id, DataViewContext context,
                   Base::App::MainWindow *mainWindow)
    : Base::App::MdiSubWindow(mainWindow)
    , m_id(id)
    , m_context(std::move(context))
{
    connect(this, &Base::App::MdiSubWindow::activatedChanged, this,
            &DataView::onBaseActivatedChanged);
}

DataView::~DataView()
{
    // The host forgets the view (and its project element) while everything of it still exists.
    if (DataViewHost *registry = host())
        registry->onDataViewDestructed(*this);
}

void DataView::timerEvent(QTimerEvent *event)
{
    Base::App::MdiSubWindow::timerEvent(event);
    // The framework initialises the window on its first timer tick and emits initialized();
    // the host hears of the view after that emission.
    if (isInitialized() && !m_reportedInitialized) {
        m_reportedInitialized = true;
        if (DataViewHost *registry = host())
            registry->onDataViewInitialized(*this);
    }
}

void DataView::onBaseActivatedChanged(bool activated)
{
    emit activatedChanged(*this, activated);
}

DataViewHost *DataView::host() const
{
    return dynamic_cast<DataViewHost *>(mainWindow());
}

} // namespace Zv::Plot
