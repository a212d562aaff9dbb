#pragma once

#include "base/app/widgets/mdisubwindow.h"
#include "plot/axes/range.h"
#include "plot/dataview/dataviewcontext.h"
#include "plot/types/axisdirection.h"
#include "plot/types/axisselection.h"
#include "plot/types/dataviewid.h"
#include "plot/types/id1.h"
#include "plot/types/plottableselection.h"
#include "plot/types/uniquesourceid.h"

class QDropEvent;

namespace Zv::Base::App {
class MainWindow;
}

namespace Zv::Plot {

class DataViewHost;

// One data view: an MDI sub-window of the main window, named by its identifier. It tells the
// main window (its DataViewHost) when its initialisation has finished and, from its destructor,
// that it goes, and reports the changes of its plot's axes, groups, sources and visible ranges
// with the signals the main window relays. GUI thread only.
class DataView : public Base::App::MdiSubWindow
{
    Q_OBJECT

public:
    // The main window is the parent widget and, when it is a DataViewHost, the registry the
    // data view reports to.
    DataView(Types::DataViewID id, DataViewContext context, Base::App::MainWindow *mainWindow);
    ~DataView() override;

    Types::DataViewID id() const { return m_id; }
    const DataViewContext &context() const { return m_context; }
    System *system() const { return m_context.system; }

signals:
    void plotDropEventUnhandled(QDropEvent *event);
    void activatedChanged(Zv::Plot::DataView &view, bool activated);
    void axesChanged(Zv::Plot::Types::AxisDirection direction, Zv::Plot::AxisIDSet added,
                     Zv::Plot::AxisIDSet removed);
    void groupsChanged(Zv::Plot::GroupIDSet added, Zv::Plot::GroupIDSet removed);
    void sourcesChanged(Zv::Plot::Types::AxisDirection direction, Zv::Plot::Types::AxisID axis,
                        Zv::Plot::SourceIDSet added, Zv::Plot::SourceIDSet removed,
                        Zv::Plot::SourceIDSet changed);
    void axisVisibleRangeChanged(Zv::Plot::Types::AxisDirection direction,
                                 Zv::Plot::Types::AxisID axis, Zv::Plot::Range range);

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    void onBaseActivatedChanged(bool activated);
    DataViewHost *host() const;

    Types::DataViewID m_id;
    DataViewContext m_context;
    bool m_reportedInitialized = false;
};

} // namespace Zv::Plot
