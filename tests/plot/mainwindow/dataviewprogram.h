#pragma once

// The GUI program's context and main window over settings in a temporary folder, with data views
// on request: the fixture of the data view window's tests.

#include "common/temporaryprogramfolder.h"
#include "intlistmetatype.h"

#include "plot/app/widgets/guiappcontext.h"
#include "plot/data/system.h"
#include "plot/dataview/dataview.h"
#include "plot/dataview/dataviewcontext.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/schema/projectnodedataview.h"
#include "plot/schema/projectnodedataviews.h"
#include "plot/types/nodeids.h"
#include "base/app/widgets/mdiarea.h"

#include <QStringList>
#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(Zv::Plot::Types::DataViewViewId)

namespace DataViewTesting {

using namespace Zv::Plot;
namespace Ids = Types::NodeIds;

// The GUI program's context and main window over settings in a temporary folder; data views on
// request, each with an optional project element prepared before it opens.
class DataViewProgram
{
public:
    // options: further command-line options of the program, after its path.
    explicit DataViewProgram(const QStringList &options = {})
        : m_argv(QStringList{m_folder.dir.filePath(QStringLiteral("Curvalo"))} + options)
    {
        m_context.setProgramFolders(m_folder.programFolders());
        m_context.init(m_argv.argc(), m_argv.argv());
        if (!m_context.isInitialized())
            return;
        window = std::make_unique<MainWindow>(m_context);
        started = QTest::qWaitFor([this] { return window->isInitialized(); }, 10000);
        window->resize(1200, 900);
        window->show();
        // The start-up's restore of the last session has run when the start-up is complete and
        // nothing is being applied.
        started = started && QTest::qWaitForWindowExposed(window.get())
                && QTest::qWaitFor([this] {
                       return window->isStartupComplete() && !window->runningApplier();
                   }, 10000);
        window->activateWindow();
        DataView::resetCascadeOffset();
    }
    ~DataViewProgram()
    {
        window.reset();
        m_context.deinit(0);
    }

    ProjectModel &model() { return *window->system().projectModel(); }
    ProjectNodeDataViews &group()
    {
        return *qobject_cast<ProjectNodeDataViews *>(
                model().rootNode()->findNode(Ids::DataViews, true));
    }
    // The project element a data view of the identifier will find when it opens.
    ProjectNodeDataView *prepareElement(Types::DataViewID id)
    {
        const QString uid = QString::number(id);
        group().insertElementByUid(
                uid, group().makeElement(uid, Types::ProjectNodeApplyState::Applied), false);
        return qobject_cast<ProjectNodeDataView *>(group().elementByUid(uid));
    }

    // A new data view, past its initialisation and made current.
    DataView *addDataView(Types::DataViewID id)
    {
        DataViewContext context{window->colorSet(), window->scatterShapeSet(), &window->system()};
        auto view = std::make_unique<DataView>(id, context, window.get());
        DataView *raw = view.get();
        window->mdiArea()->addSubWindow(std::move(view));
        if (!QTest::qWaitFor([&] { return !raw->isInitialising(); }, 5000))
            return nullptr;
        window->mdiArea()->setSubWindowActive(*raw, true);
        return raw;
    }

    std::unique_ptr<MainWindow> window;
    bool started = false;

private:
    TestCommon::TemporaryProgramFolder m_folder;
    TestCommon::Argv m_argv;
    GUIAppContext m_context;
};

inline int intNode(ProjectNode &node, Types::ProjectNodeID id)
{
    int value = -12345;
    node.getValue<int>(id, value);
    return value;
}

// The section sizes of the last list a size setter recorded, as text.
inline QString lastSizesText(const DataView &view, DataView::SplitterId id)
{
    QStringList parts;
    for (const int size : view.lastSizes(id))
        parts << QString::number(size);
    return parts.join(QLatin1Char(','));
}

} // namespace DataViewTesting
