#pragma once

#include "common/programrun.h"
#include "common/temporaryprogramfolder.h"

#include "base/app/widgets/action.h"
#include "plot/app/widgets/guiappcontext.h"
#include "plot/dataview/dataview.h"
#include "plot/dialogs/rangeeditdialog.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/plot/plot.h"
#include "plot/plot/plottable.h"
#include "plot/plot/plottablegroup.h"
#include "plot/project/widgets/widgeteditorfactory.h"
#include "plot/reader/widgets/widgetreaderstatusfactory.h"
#include "plot/tables/tableplotparts.h"

#include <QApplication>
#include <QTest>
#include <QPointer>
#include <QMessageBox>
#include <QTimer>

#include <functional>
#include <memory>

// The GUI program as its main builds it, started on a data file of 200 samples (tags A, B, C;
// A = i + 0.5, B = 2i at sample i) with the first two tags plotted, in a temporary program
// folder. Boxes of the main window are recorded and answered by `answer`.
class LoadedProgramFixture
{
public:
    explicit LoadedProgramFixture(int rows = 200)
    {
        Zv::Plot::WidgetEditorFactory::install();
        Zv::Plot::WidgetReaderStatusFactory::install();
        Zv::Plot::TablePlotParts::install();
        Zv::Plot::RangeEditDialog::install();
        const QString file = m_folder.dir.filePath(QStringLiteral("f.csv"));
        if (!TestCommon::writeDateTimeDataFile(file, rows))
            return;
        m_argv = std::make_unique<TestCommon::Argv>(
                QStringList{m_folder.dir.filePath(QStringLiteral("Curvalo")),
                            QStringLiteral("--auto-plot-first-tags=2"), file});
        m_context.setProgramFolders(m_folder.programFolders());
        m_context.init(m_argv->argc(), m_argv->argv());
        if (!m_context.isInitialized())
            return;
        window = std::make_unique<Zv::Plot::MainWindow>(m_context);
        window->setPromptHandler([this](const Zv::Plot::MessagePrompt &prompt) {
            prompts.push_back(prompt);
            return answer ? answer(prompt) : int(QMessageBox::Ok);
        });
        window->resize(1400, 900);
        window->show();
        started = QTest::qWaitForWindowExposed(window.get())
                && QTest::qWaitFor([this] { return plotted(); }, 30000);
    }

    ~LoadedProgramFixture()
    {
        window.reset();
        m_context.deinit(0);
    }

    Zv::Plot::DataView *view() const
    {
        const QList<Zv::Plot::DataView *> views = window->dataViews();
        return views.size() == 1 ? views.front() : nullptr;
    }
    Zv::Plot::Plot *plot() const { return view() ? view()->plot() : nullptr; }

    // Both plots fed and carrying the default markers M0 and M1.
    bool plotted() const
    {
        Zv::Plot::Plot *p = plot();
        if (!p || plotCount() != 2)
            return false;
        for (const auto &group : p->groups())
            for (const auto &entry : group.second->plottables())
                if (!entry.second->findMarker(0) || !entry.second->findMarker(1))
                    return false;
        return true;
    }

    int plotCount() const
    {
        int count = 0;
        if (Zv::Plot::Plot *p = plot())
            for (const auto &group : p->uniquePlots())
                count += int(group.second.size());
        return count;
    }

    Zv::Base::App::Action *action(int id) const
    {
        Zv::Base::App::Action *found = window->findAction(id);
        return found && QTest::qWaitFor([found] { return found->isInitialized(); }) ? found
                                                                                    : nullptr;
    }

    bool started = false;
    std::unique_ptr<Zv::Plot::MainWindow> window;
    std::vector<Zv::Plot::MessagePrompt> prompts;
    std::function<int(const Zv::Plot::MessagePrompt &)> answer;

private:
    TestCommon::TemporaryProgramFolder m_folder;
    std::unique_ptr<TestCommon::Argv> m_argv;
    Zv::Plot::GUIAppContext m_context;
};

// Runs `handle` on the first modal widget that shows up (a dialog a command runs with exec),
// polling every 20 ms; gives up after 10 s. A busy box (a message box without buttons, shown
// while a dialog works) is passed over: the dialog under it is the one waited for. Deleting the
// returned timer stops the watch.
inline QPointer<QTimer> onNextModal(std::function<void(QWidget *)> handle)
{
    auto *timer = new QTimer(qApp);
    auto ticks = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, ticks, handle] {
        QWidget *modal = QApplication::activeModalWidget();
        if (const auto *box = qobject_cast<QMessageBox *>(modal);
            box && box->standardButtons() == QMessageBox::NoButton && box->buttons().isEmpty())
            modal = nullptr;
        if (modal || ++*ticks > 500) {
            timer->stop();
            timer->deleteLater();
            if (modal)
                handle(modal);
        }
    });
    timer->start(20);
    return timer;
}
