#pragma once

// The fixture of the tests of the main window's road of data files (drops, the command line,
// auto-plot, the load dialog, closing the project), in-process over the real settings tree and
// System of a started GUI context: the started program, a recorder that stands in for the plot
// command where a test reads what was asked to be plotted (the real commands run where a test
// needs a data view), small data files and pictures of what the tests show.

#include "common/argv.h"
#include "common/eventturns.h"

#include "base/app/widgets/action.h"
#include "base/util/widgets/centeredmessagebox.h"
#include "plot/app/widgets/guiappcontext.h"
#include "plot/data/system.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagproducerthread.h"
#include "plot/data/tagstorage.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/mainwindow/sourceselectionplotter.h"
#include "plot/plot/sourceselection.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/schema/config.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QVariant>
#include <QWidget>

#include <memory>
#include <vector>

namespace DataFileRoadTesting {

using namespace Zv::Plot;

constexpr int plotActionId = 5312;

// Stands in for the plot command: keeps every selection it is asked to plot.
class RecordingPlotter : public Zv::Base::App::Action, public SourceSelectionPlotter
{
public:
    explicit RecordingPlotter(QObject *parent)
        : Action(plotActionId, QIcon(), QStringLiteral("Plot"), parent)
    { }
    bool plotSelection(const SourceSelection &sources) override
    {
        calls.push_back(sources);
        return true;
    }
    bool plotSelection(const SourceSelection &sources, std::list<QString> &) override
    {
        return plotSelection(sources);
    }
    std::vector<SourceSelection> calls;
};

// Gives the tests the window's drag-and-drop handlers: Qt delivers drop events to the target of
// a running drag only.
class RoadProbeWindow : public MainWindow
{
public:
    using MainWindow::dragEnterEvent;
    using MainWindow::dropEvent;
    using MainWindow::MainWindow;
};

// A started program: the GUI context over fresh settings beside the test program (or over the
// settings an earlier one left), with the given further command-line arguments, and its main
// window. Boxes are kept in `prompts` and answered with OK.
class Program
{
public:
    enum Settings { FreshSettings, LastSettings };

    explicit Program(const QStringList &arguments = {}, Settings settings = FreshSettings)
        : m_argv(QStringList{QCoreApplication::applicationFilePath()} + arguments)
    {
        const QFileInfo program(QCoreApplication::applicationFilePath());
        if (settings == FreshSettings)
            QFile::remove(
                    program.dir().filePath(program.completeBaseName() + QStringLiteral(".cfg")));
        context.init(m_argv.argc(), m_argv.argv());
        if (!context.isInitialized())
            return;
        window = std::make_unique<RoadProbeWindow>(context);
        window->setInstanceCounter([] { return quint64(1); });
        window->setPromptHandler([this](const MessagePrompt &prompt) {
            prompts.push_back(prompt);
            return int(QMessageBox::Ok);
        });
        window->resize(1000, 700);
    }
    ~Program()
    {
        window.reset();
        context.deinit(0);
    }

    bool start()
    {
        if (!window)
            return false;
        window->show();
        return QTest::qWaitFor([this] {
            return window->isInitialized() && model().suppressModifiedCount() == 0;
        });
    }
    ProjectModel &model() { return context.configuration()->project(); }
    ProjectNode &root() { return *model().rootNode(); }
    System &system() { return window->system(); }
    TagDataSets &datasets() { return system().tagStorage()->dataSets(); }
    void setSetting(Types::ProjectNodeID id, const QVariant &value)
    {
        ProjectNode *node = root().findNode(id, true);
        QVERIFY(node);
        QVERIFY(node->setValue(value));
    }
    // Replaces the plot command by a recorder.
    RecordingPlotter *recordPlots()
    {
        window->unregisterAction(plotActionId);
        auto recorder = std::make_unique<RecordingPlotter>(window.get());
        RecordingPlotter *raw = recorder.get();
        window->registerAction(std::move(recorder));
        return raw;
    }
    // Queues files as a drop would and waits until the System has finished with them.
    bool load(const QStringList &files)
    {
        QSignalSpy finished(&system(), &System::processingFinished);
        for (const QString &file : files) {
            if (!system().queueFile(file))
                return false;
        }
        return finished.wait(20000);
    }
    // Counts the files queued for loading from now on; a file is counted as it is queued.
    std::unique_ptr<QSignalSpy> spyOnQueuedFiles()
    {
        return std::make_unique<QSignalSpy>(system().producerThread(),
                                            &TagProducerThread::producerQueued);
    }
    QStringList promptTitles() const
    {
        QStringList titles;
        for (const MessagePrompt &prompt : prompts)
            titles << prompt.title;
        return titles;
    }

    GUIAppContext context;
    std::unique_ptr<RoadProbeWindow> window;
    std::vector<MessagePrompt> prompts;

private:
    TestCommon::Argv m_argv;
};

inline bool writeFile(const QString &path, const QByteArray &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

// A data file with a date-time column and the given tags, three rows.
inline bool writeDataFile(const QString &path, const QStringList &tags)
{
    QByteArray text = "$DateTime_YMD," + tags.join(QLatin1Char(',')).toUtf8() + "\n";
    for (int row = 0; row < 3; ++row) {
        text += QStringLiteral("2024-05-06 08:00:0%1.000").arg(row).toUtf8();
        for (int tag = 0; tag < tags.size(); ++tag)
            text += "," + QByteArray::number(row * 10 + tag);
        text += "\n";
    }
    return writeFile(path, text);
}

inline void saveRoadShot(QWidget &widget, const QString &name)
{
    const QString folder = qEnvironmentVariable("CURVALO_SHOTS_DIR");
    if (!folder.isEmpty())
        widget.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

// The box the program shows for a prompt, as a picture beside the others.
inline void saveBoxShot(QWidget *parent, const MessagePrompt &prompt, const QString &name)
{
    if (qEnvironmentVariable("CURVALO_SHOTS_DIR").isEmpty())
        return;
    Zv::Base::Util::CenteredMessageBox box(prompt.icon, prompt.title, prompt.text, prompt.buttons,
                                           parent);
    box.show();
    if (QTest::qWaitForWindowExposed(&box))
        saveRoadShot(box, name);
}

} // namespace DataFileRoadTesting
