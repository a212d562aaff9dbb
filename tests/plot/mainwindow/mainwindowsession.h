#pragma once

// The GUI program started in-process over fresh settings beside the test program: the fixture
// of the main window's tests.

#include "common/argv.h"

#include "base/app/widgets/mdiarea.h"
#include "plot/app/widgets/guiappcontext.h"
#include "plot/dataview/dataview.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/schema/config.h"
#include "plot/schema/projectnodedataviews.h"
#include "plot/types/nodeids.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTest>
#include <QWidget>

#include <memory>
#include <vector>

namespace MainWindowTesting {

using namespace Zv::Plot;
namespace Ids = Types::NodeIds;

// Gives the tests the protected close question and menu refresh.
class ProbeWindow : public MainWindow
{
public:
    using MainWindow::confirmClose;
    using MainWindow::MainWindow;
};

// A started program: the GUI context over fresh settings beside the test program and the main
// window, past its set-up and command-line step. Boxes are answered from `answers` and kept in
// `prompts`; the instance count is `instances`.
class Session
{
public:
    Session()
    {
        const QFileInfo program(QCoreApplication::applicationFilePath());
        QFile::remove(program.dir().filePath(program.completeBaseName() + QStringLiteral(".cfg")));
        QFile::remove(MainWindow::settingsModifiedMarkerPath());
        TestCommon::Argv arguments({QCoreApplication::applicationFilePath()});
        context.init(arguments.argc(), arguments.argv());
        if (!context.isInitialized())
            return;
        window = std::make_unique<ProbeWindow>(context);
        window->setInstanceCounter([this] { return instances; });
        window->setPromptHandler([this](const MessagePrompt &prompt) {
            prompts.push_back(prompt);
            return answers.isEmpty() ? int(QMessageBox::NoButton) : answers.takeFirst();
        });
    }
    ~Session()
    {
        window.reset();
        context.deinit(0);
    }

    // True once the window is shown and has lowered its set-up hold.
    bool start()
    {
        return window && QTest::qWaitFor([this] {
                   return window->isInitialized() && model().suppressModifiedCount() == 0;
               });
    }
    ProjectModel &model() { return context.configuration()->project(); }
    ProjectNode &root() { return *model().rootNode(); }
    ProjectNodeDataViews *group()
    {
        return dynamic_cast<ProjectNodeDataViews *>(root().findNode(Ids::DataViews, true));
    }
    template<typename T>
    T value(Types::ProjectNodeID id)
    {
        T out{};
        root().getValue<T>(id, out);
        return out;
    }
    // A data view added to the MDI area, once the hub has registered it.
    DataView *addDataView(Types::DataViewID id)
    {
        auto view = std::make_unique<DataView>(
                id,
                DataViewContext{window->colorSet(), window->scatterShapeSet(), context.system()},
                window.get());
        DataView *raw = view.get();
        window->mdiArea()->addSubWindow(std::move(view));
        if (!QTest::qWaitFor([&] { return window->dataViewRegistry().count(id) == 1; }))
            return nullptr;
        return raw;
    }

    GUIAppContext context;
    std::unique_ptr<ProbeWindow> window;
    quint64 instances = 1;
    QList<int> answers;
    std::vector<MessagePrompt> prompts;
};

// With CURVALO_SHOTS_DIR set, saves what the widget shows there as <name>.png.
inline void saveShot(QWidget &widget, const QString &name)
{
    const QString folder = qEnvironmentVariable("CURVALO_SHOTS_DIR");
    if (!folder.isEmpty())
        widget.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace MainWindowTesting
