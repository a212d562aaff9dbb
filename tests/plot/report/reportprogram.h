#pragma once

// The GUI program's context and main window over settings in a temporary folder, with a data
// file loaded and data views that plot its tags: the fixture of the report tests. The GUI parts
// the program's main installs (tables' plot parts included) are installed, so the plots carry
// their marker and statistics tables.

#include "common/temporaryprogramfolder.h"
#include "integration/guisession.h"

#include "base/app/widgets/mdiarea.h"
#include "plot/app/widgets/guiappcontext.h"
#include "plot/data/system.h"
#include "plot/dataview/dataview.h"
#include "plot/dataview/dataviewcontext.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/plot/plot.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/project/projectnodedynamicgroupelement.h"
#include "plot/report/createreportdialog.h"
#include "plot/schema/projectnodedataviews.h"
#include "plot/types/nodeids.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMessageBox>
#include <QProgressDialog>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <qcustomplot.h>

#include <functional>
#include <set>
#include <memory>

namespace ReportTesting {

using namespace Zv::Plot;
namespace Ids = Types::NodeIds;

// A data file of a date-time column and the named tags, rows samples each.
inline bool writeReportDataFile(const QString &path, const QStringList &tags, int rows)
{
    QByteArray text = "$DateTime_YMD";
    for (const QString &tag : tags)
        text += "," + tag.toUtf8();
    text += "\n";
    for (int row = 0; row < rows; ++row) {
        text += QStringLiteral("2024-05-06 08:%1:%2.000")
                        .arg(row / 60, 2, 10, QLatin1Char('0'))
                        .arg(row % 60, 2, 10, QLatin1Char('0'))
                        .toUtf8();
        for (int tag = 0; tag < tags.size(); ++tag)
            text += "," + QByteArray::number((row * (tag + 1)) % 37);
        text += "\n";
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

// Generates the report's document anew (with refresh: refreshes its pictures) and waits until
// the generation has completed; false when it did not.
inline bool generateReport(CreateReportDialog &dialog, bool refresh = false)
{
    const int count = dialog.generationCount();
    if (refresh)
        dialog.refreshContentsNow();
    else
        dialog.generateContentsNow();
    return QTest::qWaitFor([&] { return dialog.generationCount() > count; }, 60000);
}

class ReportProgram
{
public:
    ReportProgram()
    {
        GuiSession::installGuiParts();
        m_context.setProgramFolders(m_folder.programFolders());
        m_context.init(m_folder.argv.argc(), m_folder.argv.argv());
        if (!m_context.isInitialized())
            return;
        window = std::make_unique<MainWindow>(m_context);
        window->setPromptHandler([](const MessagePrompt &) { return int(QMessageBox::Ok); });
        started = QTest::qWaitFor([this] { return window->isInitialized(); }, 10000);
        window->resize(1200, 900);
        window->show();
        started = started && QTest::qWaitForWindowExposed(window.get());
    }
    ~ReportProgram()
    {
        window.reset();
        m_context.deinit(0);
    }

    QString folder() const { return m_folder.dir.path(); }
    ProjectModel &model() { return window->projectModel(); }
    ProjectNode &root() { return *model().rootNode(); }

    // Loads a data file of the tags and waits for the System to finish.
    bool load(const QStringList &tags, int rows = 50)
    {
        const QString file = m_folder.dir.filePath(QStringLiteral("data%1.csv").arg(m_loads++));
        if (!writeReportDataFile(file, tags, rows))
            return false;
        const bool first = window->dataViews().isEmpty();
        QSignalSpy finished(&window->system(), &System::processingFinished);
        if (!window->system().queueFile(file) || !finished.wait(20000))
            return false;
        // The first load opens a data view of its own: the tests open theirs.
        if (first && QTest::qWaitFor([this] { return !window->dataViews().isEmpty(); }, 3000)) {
            for (DataView *view : window->dataViews())
                view->close();
            return QTest::qWaitFor([this] { return window->dataViews().isEmpty(); }, 3000);
        }
        return true;
    }

    // A new data view titled title, made current, with the tags (indices in the last loaded
    // dataset, 1 for its first tag) plotted; null when it does not settle.
    DataView *addDataView(Types::DataViewID id, const QString &title,
                          const std::set<Types::TagIdxType> &tags)
    {
        DataViewContext context{window->colorSet(), window->scatterShapeSet(), &window->system()};
        auto view = std::make_unique<DataView>(id, context, window.get());
        DataView *raw = view.get();
        raw->setBaseWindowTitle(title);
        window->mdiArea()->addSubWindow(std::move(view));
        if (!QTest::qWaitFor([&] { return !raw->isInitialising(); }, 5000))
            return nullptr;
        window->mdiArea()->setSubWindowActive(*raw, true);
        if (!QTest::qWaitFor([&] { return window->currentDataView() == raw; }, 5000))
            return nullptr;
        if (!tags.empty()) {
            const auto last = Types::DataSetIdxType(m_loads - 1);
            window->plotTagsNow({{last, tags}});
            const bool plotted = QTest::qWaitFor(
                    [&] {
                        PlotReportRows rows;
                        if (raw->plot())
                            raw->plot()->statisticsReportTable(rows);
                        return rows.size() == tags.size();
                    },
                    10000);
            if (!plotted)
                return nullptr;
        }
        return raw;
    }

    ProjectNode *element(Types::DataViewID id)
    {
        auto *group = qobject_cast<ProjectNodeDataViews *>(root().findNode(Ids::DataViews, true));
        return group ? group->elementByUid(QString::number(id)) : nullptr;
    }

    std::unique_ptr<MainWindow> window;
    bool started = false;

private:
    TestCommon::TemporaryProgramFolder m_folder;
    GUIAppContext m_context;
    int m_loads = 0;
};

// Answers the modal dialogs that come up: each one that is active and modal is handed to the
// handler once; one the handler leaves open is rejected (a message box: its escape button).
class DialogAnswerer : public QObject
{
public:
    using Handler = std::function<void(QWidget &dialog)>;

    explicit DialogAnswerer(Handler handler)
        : m_handler(std::move(handler))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
        m_timer.start(20);
    }

    QStringList seenTexts;
    QStringList seenTitles;

private:
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        auto *dialog = qobject_cast<QDialog *>(modal);
        if (!dialog || !dialog->isVisible())
            return;
        // Wait boxes (no buttons) and progress dialogs close themselves when their work ends.
        auto *box = qobject_cast<QMessageBox *>(dialog);
        if ((box && box->buttons().isEmpty()) || qobject_cast<QProgressDialog *>(dialog))
            return;
        seenTitles << dialog->windowTitle();
        seenTexts << (box ? box->text() : QString());
        m_handler(*dialog);
        if (dialog->isVisible()) {
            if (box && box->escapeButton())
                box->escapeButton()->click();
            else
                dialog->reject();
        }
    }

    Handler m_handler;
    QTimer m_timer;
};

} // namespace ReportTesting
