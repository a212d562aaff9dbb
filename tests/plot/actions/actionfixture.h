#pragma once

#include "common/temporaryprogramfolder.h"

#include "base/app/widgets/mdiarea.h"
#include "plot/app/widgets/guiappcontext.h"
#include "plot/dataview/dataview.h"
#include "plot/dataview/dataviewcontext.h"
#include "plot/mainwindow/mainwindow.h"

#include <QTest>

#include <memory>

// The GUI program's context and main window over a settings file in a temporary folder, with
// data views on request.
class ProgramFixture
{
public:
    ProgramFixture()
    {
        m_context.setProgramFolders(m_folder.programFolders());
        m_context.init(m_folder.argv.argc(), m_folder.argv.argv());
        if (!m_context.isInitialized())
            return;
        window = std::make_unique<Zv::Plot::MainWindow>(m_context);
        started = QTest::qWaitFor([this] { return window->isInitialized(); }, 10000);
        window->show();
        // The start-up's restore of the last session has run when nothing is being applied.
        started = started && QTest::qWaitForWindowExposed(window.get())
                && QTest::qWaitFor([this] { return !window->runningApplier(); }, 10000);
    }
    ~ProgramFixture()
    {
        window.reset();
        m_context.deinit(0);
    }

    // A new data view, made current.
    Zv::Plot::DataView *addDataView(unsigned id)
    {
        Zv::Plot::DataViewContext context{window->colorSet(), window->scatterShapeSet(),
                                          &window->system()};
        auto view = std::make_unique<Zv::Plot::DataView>(Zv::Plot::Types::DataViewID(id), context,
                                                         window.get());
        Zv::Plot::DataView *raw = view.get();
        window->mdiArea()->addSubWindow(std::move(view));
        makeCurrent(raw);
        return raw;
    }

    bool makeCurrent(Zv::Plot::DataView *view)
    {
        window->mdiArea()->setSubWindowActive(*view, true);
        return QTest::qWaitFor([&] { return window->currentDataView() == view; }, 5000);
    }

    std::unique_ptr<Zv::Plot::MainWindow> window;
    bool started = false;

private:
    TestCommon::TemporaryProgramFolder m_folder;
    Zv::Plot::GUIAppContext m_context;
};
