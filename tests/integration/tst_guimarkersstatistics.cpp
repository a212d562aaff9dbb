// A data file with two tags auto-plotted, end to end as a user meets it: with the start-up
// context and main window built as the program's main builds them (the tables' plot parts
// included), the data view's Markers panel ends with one row per plot and the columns of
// markers M0 and M1, and its Statistics panel with the default statistics between them, every
// value computed. Run under a display server (xvfb-run, QT_QPA_PLATFORM=xcb) by its CTest
// entry; with CURVALO_SHOTS_DIR set, the window is saved as a picture.

#include "common/argv.h"
#include "common/programrun.h"
#include "integration/guisession.h"
#include "plot/app/widgets/guiappcontext.h"
#include "plot/dataview/dataview.h"
#include "plot/dataview/markerdisplay.h"
#include "plot/dataview/statisticsdisplay.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/statistics/statisticsmodel.h"
#include "plot/tables/markertable.h"
#include "plot/tables/statisticsheader.h"
#include "plot/tables/statisticstable.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace Zv::Plot;

namespace {

constexpr int markersRunTimeoutMs = 60000;

QStringList horizontalCaptions(const QAbstractItemModel &model, int role = Qt::DisplayRole)
{
    QStringList captions;
    for (int c = 0; c < model.columnCount(); ++c)
        captions << model.headerData(c, Qt::Horizontal, role).toString();
    return captions;
}

// What the data view's two panels show: marker rows and columns, statistic captions, and
// whether every statistic value is computed.
struct PanelsState
{
    int markerRows = -1;
    QStringList markerColumns;
    QStringList statistics;
    int statisticRows = -1;
    int selectorCells = 0;
    bool computed = false;
};

PanelsState panelsState(DataView &view)
{
    PanelsState state;
    MarkerTable *markers = view.markerDisplay() ? view.markerDisplay()->table() : nullptr;
    StatisticsTable *table = view.statisticsDisplay() ? view.statisticsDisplay()->table() : nullptr;
    StatisticsHeader *header = view.statisticsDisplay() ? view.statisticsDisplay()->header()
                                                        : nullptr;
    if (!markers || !markers->model() || !table || !table->model() || !header)
        return state;
    state.markerRows = markers->model()->rowCount();
    state.markerColumns = horizontalCaptions(*markers->model());
    const QAbstractItemModel &statistics = *table->model();
    state.statistics = horizontalCaptions(statistics, StatisticsModel::columnTextRole);
    state.statisticRows = statistics.rowCount();
    for (int c = 0; c < header->columnCount(); ++c)
        if (header->indexWidget(header->model()->index(0, c)))
            ++state.selectorCells;
    state.computed = statistics.rowCount() > 0 && statistics.columnCount() > 0;
    for (int row = 0; row < statistics.rowCount(); ++row)
        for (int c = 0; c < statistics.columnCount(); ++c) {
            const QString text = statistics.index(row, c).data().toString();
            if (text.isEmpty() || text == QLatin1String("pending...")
                || text == QLatin1String("busy..."))
                state.computed = false;
        }
    return state;
}

} // namespace

class TestGuiMarkersStatistics : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        qputenv("XDG_RUNTIME_DIR", m_dir.path().toLocal8Bit());
        GuiSession::removeSettingsBesideTheProgram();
        GuiSession::answerMessageBoxes();
        QVERIFY(TestCommon::writeDateTimeDataFile(m_dir.filePath("data.csv"), 3000));
    }

    void cleanupTestCase() { GuiSession::removeSettingsBesideTheProgram(); }

    void autoPlottedTagsShowMarkersAndComputedStatistics()
    {
        // As the program's main sets the GUI up.
        GuiSession::installGuiParts();
        TestCommon::Argv argv({QCoreApplication::applicationFilePath(),
                               QStringLiteral("--auto-plot-first-tags=2"),
                               m_dir.filePath("data.csv")});
        GUIAppContext context;
        context.init(argv.argc(), argv.argv());
        QVERIFY(context.isInitialized());
        {
            auto window = std::make_unique<MainWindow>(context);
            window->setPromptHandler([](const MessagePrompt &prompt) {
                qWarning("unexpected box: %s", qPrintable(prompt.title + ": " + prompt.text));
                return int(QMessageBox::Ok);
            });
            window->resize(1400, 900);
            PanelsState state;
            const auto settled = [&] {
                const QList<DataView *> views = window->dataViews();
                if (views.size() != 1)
                    return false;
                state = panelsState(*views.front());
                return state.markerRows == 2 && state.markerColumns.size() == 9
                        && !state.statistics.isEmpty() && state.statisticRows == 2
                        && state.selectorCells == state.statistics.size() && state.computed;
            };
            const bool reached = QTest::qWaitFor(settled, markersRunTimeoutMs);
            QVERIFY2(reached,
                     qPrintable(QStringLiteral("rows %1, columns %2, statistics %3, rows %4, "
                                               "selectors %5, computed %6")
                                        .arg(state.markerRows)
                                        .arg(state.markerColumns.join(QLatin1Char('|')))
                                        .arg(state.statistics.join(QLatin1Char('|')))
                                        .arg(state.statisticRows)
                                        .arg(state.selectorCells)
                                        .arg(state.computed)));
            QCOMPARE(state.markerColumns.mid(5),
                     (QStringList{"M0.X", "M0.Y", "M1.X", "M1.Y"}));
            for (const QString &caption : state.statistics)
                QVERIFY2(caption.endsWith(QStringLiteral("(M0->M1)")), qPrintable(caption));
            const QString shots = qEnvironmentVariable("CURVALO_SHOTS_DIR");
            if (!shots.isEmpty())
                window->grab().save(shots + QStringLiteral("/markers-statistics-window.png"));
        }
        context.deinit(0);
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestGuiMarkersStatistics)
#include "tst_guimarkersstatistics.moc"
