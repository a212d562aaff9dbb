#pragma once

// The GUI program as its main starts it, in process: the start-up context and the main window
// that the end-to-end tests drive.

#include "common/argv.h"

#include "plot/app/widgets/guiappcontext.h"
#include "plot/data/system.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagstorage.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/project/projectmodel.h"
#include "plot/schema/config.h"

#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
#include <QStringList>
#include <QTest>

#include <memory>

namespace GuiSession {

// The start-up context over the given further command-line arguments and its main window,
// 1400 x 900 and shown. Every box is kept in `prompts` as "title: text" and answered with
// `answer`.
struct Program
{
    explicit Program(const QStringList &arguments, int answer = QMessageBox::Yes)
        : argv(QStringList{QCoreApplication::applicationFilePath()} + arguments)
        , answer(answer)
    {
        context.init(argv.argc(), argv.argv());
        if (!context.isInitialized())
            return;
        window = std::make_unique<Zv::Plot::MainWindow>(context);
        window->setPromptHandler([this](const Zv::Plot::MessagePrompt &prompt) {
            prompts << prompt.title + QStringLiteral(": ") + prompt.text;
            return this->answer;
        });
        window->resize(1400, 900);
        window->show();
    }
    ~Program()
    {
        window.reset();
        context.deinit(0);
    }
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    Zv::Plot::ProjectModel &model() { return context.configuration()->project(); }
    int datasets() { return window->system().tagStorage()->dataSets().size(); }
    // Whether, within timeoutMs, the start-up has ended, nothing is applied or loaded any more
    // and the window holds the given numbers of data views and datasets.
    bool settled(int views, int sets, int timeoutMs)
    {
        return QTest::qWaitFor(
                [&] {
                    return window->isInitialized() && !window->runningApplier()
                            && !window->system().isBusyProcessing()
                            && window->dataViews().size() == views && datasets() == sets;
                },
                timeoutMs);
    }
    // With CURVALO_SHOTS_DIR set, saves what the window shows there as <name>.png.
    void shot(const QString &name)
    {
        const QString shots = qEnvironmentVariable("CURVALO_SHOTS_DIR");
        if (!shots.isEmpty())
            window->grab().save(QDir(shots).filePath(name + QStringLiteral(".png")));
    }

    TestCommon::Argv argv;
    Zv::Plot::GUIAppContext context;
    std::unique_ptr<Zv::Plot::MainWindow> window;
    QStringList prompts;
    int answer;
};

} // namespace GuiSession
