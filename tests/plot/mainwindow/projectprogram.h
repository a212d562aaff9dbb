#pragma once

// A started GUI program over fresh settings, for the project commands' and the applier's tests:
// boxes are recorded and answered from `answers` (OK when none is left), project file dialogs
// from `files` (cancelled when none is left).

#include "common/argv.h"
#include "common/messageboxcloser.h"

#include "plot/app/widgets/guiappcontext.h"
#include "plot/data/system.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagstorage.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/schema/config.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>

#include <deque>
#include <memory>
#include <vector>

namespace ProjectTesting {

using namespace Zv::Plot;

class ProjectProgram
{
public:
    ProjectProgram()
        : m_argv(QStringList{QCoreApplication::applicationFilePath()})
    {
        const QFileInfo program(QCoreApplication::applicationFilePath());
        QFile::remove(program.dir().filePath(program.completeBaseName() + QStringLiteral(".cfg")));
        {
            // The first start's box waits for its OK on a display.
            TestCommon::MessageBoxCloser startBoxes;
            context.init(m_argv.argc(), m_argv.argv());
        }
        if (!context.isInitialized())
            return;
        window = std::make_unique<MainWindow>(context);
        window->setInstanceCounter([] { return quint64(1); });
        window->setPromptHandler([this](const MessagePrompt &prompt) {
            prompts.push_back(prompt);
            if (answers.empty())
                return int(QMessageBox::Ok);
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        });
        window->setProjectFileChooser(
                [this](const QString &title, bool save, const QString &start) {
                    dialogs << QStringLiteral("%1|%2|%3").arg(title).arg(save).arg(start);
                    return files.isEmpty() ? QString() : files.takeFirst();
                });
        window->resize(1000, 700);
    }
    ~ProjectProgram()
    {
        window.reset();
        context.deinit(0);
    }

    ProjectProgram(const ProjectProgram &) = delete;
    ProjectProgram &operator=(const ProjectProgram &) = delete;

    bool start()
    {
        if (!window)
            return false;
        window->show();
        // The start-up's restore of the last session has run when the start-up is complete
        // and nothing is being applied.
        return QTest::qWaitFor(
                [this] { return window->isStartupComplete() && !window->runningApplier(); });
    }
    ProjectModel &model() { return context.configuration()->project(); }
    ProjectNode &root() { return *model().rootNode(); }
    System &system() { return window->system(); }
    TagDataSets &datasets() { return system().tagStorage()->dataSets(); }
    bool load(const QString &file)
    {
        QSignalSpy finished(&system(), &System::processingFinished);
        return system().queueFile(file) && finished.wait(20000);
    }
    // Loads a data file and waits for the first data view it opens.
    bool loadWithView(const QString &file)
    {
        return load(file) && QTest::qWaitFor([this] { return window->dataViews().size() == 1; });
    }
    bool applied()
    {
        return QTest::qWaitFor([this] { return !window->runningApplier(); }, 30000);
    }
    // Saves the project under path and reads it back into the tree, so that everything in it
    // waits to be applied again, as after a start-up or an open.
    bool saveAndReload(const QString &path)
    {
        files << path;
        if (!window->saveProject(true))
            return false;
        window->closeProject(false);
        ProjectModel::ErrorList errors;
        if (!model().loadProject(errors, path, ProjectNodeLoadOptions()))
            return false;
        model().setProjectFile(path);
        return true;
    }
    // The titles of the file dialogs asked for, in order.
    QStringList dialogTitles() const
    {
        QStringList titles;
        for (const QString &dialog : dialogs)
            titles << dialog.section(QLatin1Char('|'), 0, 0);
        return titles;
    }

    GUIAppContext context;
    std::unique_ptr<MainWindow> window;
    std::vector<MessagePrompt> prompts;
    std::deque<int> answers;
    QStringList files;
    // "title|save|start folder" per file dialog asked for.
    QStringList dialogs;

private:
    TestCommon::Argv m_argv;
};

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            && file.write(bytes) == bytes.size();
}

inline QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A small data file: a time column and three tags over five rows.
inline bool writeDataTable(const QString &path)
{
    QByteArray text = "$DateTime_YMD,a,b,c\n";
    for (int row = 0; row < 5; ++row)
        text += QStringLiteral("2024-05-06 08:00:0%1.000,%2,%3,%4\n")
                        .arg(row)
                        .arg(row)
                        .arg(row * 2)
                        .arg(row * 3)
                        .toUtf8();
    return writeBytes(path, text);
}

// A project file whose workspace asks for data views, each with plotsPerView plots, and
// nothing else: every element keeps its defaults.
inline QByteArray projectAskingFor(int views, int plotsPerView)
{
    QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>\n  <header>\n"
                      "    <application-name value=\"Curvalo\" type=\"string\"/>\n"
                      "    <timestamp value=\"2024-05-06T08:00:00.000\" type=\"string\"/>\n"
                      "    <version value=\"1.0.0\" type=\"string\"/>\n  </header>\n"
                      "  <project>\n    <workspace>\n      <dataviews>\n";
    const auto uid = [](const QByteArray &value) -> QByteArray {
        return "<uid value=\"" + value + "\" type=\"string\"/>";
    };
    for (int view = 0; view < views; ++view) {
        const QByteArray key = "dataview_" + QByteArray::number(view).rightJustified(10, '0');
        text += "        <" + key + ">" + uid(QByteArray::number(view));
        if (plotsPerView > 0) {
            text += "<plots>\n";
            for (int plot = 0; plot < plotsPerView; ++plot) {
                const QByteArray plotKey = "plot_" + QByteArray::number(plot).rightJustified(10, '0');
                text += "          <" + plotKey + ">" + uid("0.0.0.0." + QByteArray::number(plot))
                        + "</" + plotKey + ">\n";
            }
            text += "        </plots>";
        }
        text += "</" + key + ">\n";
    }
    text += "      </dataviews>\n    </workspace>\n  </project>\n</root>\n";
    return text;
}

} // namespace ProjectTesting
