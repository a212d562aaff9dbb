// The statistics panel as a user copies it while the plots change, end to end on a display
// server: the program started with --auto-plot-first-tags=3 on a data file, two statistic
// columns added, the third plot removed with Del in the markers panel, the dataset unloaded,
// another file loaded and one of its tags plotted. After every step the statistics panel is
// copied with Ctrl+C; the copy, read as a spreadsheet reads it, must hold one row per plot that
// exists, named after it, with as many fields as its header. Run under xvfb-run
// (QT_QPA_PLATFORM=xcb) by its CTest entry.

#include "base/app/widgets/action.h"
#include "common/argv.h"
#include "common/csvtext.h"
#include "common/programrun.h"
#include "integration/guisession.h"
#include "plot/app/widgets/guiappcontext.h"
#include "plot/data/system.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagstorage.h"
#include "plot/dataview/datasetsdisplay.h"
#include "plot/dataview/dataview.h"
#include "plot/dataview/markerdisplay.h"
#include "plot/dataview/statisticsdisplay.h"
#include "plot/dataview/tagdisplay.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/plot/operationerrors.h"
#include "plot/plot/plot.h"
#include "plot/plot/plottable.h"
#include "plot/plot/plottablegroup.h"
#include "plot/statistics/statisticsmodel.h"
#include "plot/tables/datasetstable.h"
#include "plot/tables/markermodel.h"
#include "plot/tables/markertable.h"
#include "plot/tables/statisticstable.h"
#include "plot/tables/tagtable.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Zv::Plot;

namespace {

// An upper limit for one wait, not a delay: each wait ends as soon as its condition holds.
constexpr int stepTimeoutMs = 60000;

// A file of tags X, Y and Z, one sample per millisecond.
bool writeXyzFile(const QString &path, int rows)
{
    // Row i carries X = i, Y = 3i and Z = 100 - i. For i = 1234 the line is 2024-05-07
    // 10:00:01.234,1234,3702,-1134. The minute is fixed, so the seconds stay valid up to 60,000
    // rows.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray text("$DateTime_YMD,X,Y,Z\n");
    for (int i = 0; i < rows; ++i)
        text += QStringLiteral("2024-05-07 10:00:%1.%2,%3,%4,%5\n")
                        .arg(i / 1000, 2, 10, QLatin1Char('0'))
                        .arg(i % 1000, 3, 10, QLatin1Char('0'))
                        .arg(i)
                        .arg(3 * i)
                        .arg(100 - i)
                        .toLatin1();
    // A short write counts as failure, so a truncated file is not handed to the program.
    return file.write(text) == text.size();
}

// Names from all groups in one sorted list, so that it compares with another list whatever the
// order of the plots. Duplicates are kept, so its size is the number of plots.
QStringList plotNames(const Plot &plot)
{
    QStringList names;
    for (const auto &group : plot.groups())
        for (const auto &entry : group.second->plottables())
            names << entry.second->name();
    names.sort();
    return names;
}

} // namespace

class TestGuiStatisticsFollowPlots : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        qputenv("XDG_RUNTIME_DIR", m_dir.path().toLocal8Bit());
        GuiSession::removeSettingsBesideTheProgram();
        GuiSession::answerMessageBoxes();
        QVERIFY(TestCommon::writeDateTimeDataFile(m_dir.filePath("first.csv"), 3000));
        QVERIFY(writeXyzFile(m_dir.filePath("second.csv"), 2500));
        // Operation errors are collected instead of shown, so no box waits for an answer; the test
        // requires the list to be empty at its end.
        setOperationErrorsPresenter([this](QMessageBox &box) {
            m_operationErrors << box.text() + QLatin1Char(' ') + box.informativeText();
        });
    }

    void cleanupTestCase()
    {
        // The presenter captured this object, so it is taken out before the object goes.
        setOperationErrorsPresenter({});
        GuiSession::removeSettingsBesideTheProgram();
    }

    void copiedStatisticsNameThePlotsThatExist()
    {
        GuiSession::installGuiParts();
        // The first argument is the program's own path, as in a real argv; the option and the data
        // file follow.
        TestCommon::Argv argv({QCoreApplication::applicationFilePath(),
                               QStringLiteral("--auto-plot-first-tags=3"),
                               m_dir.filePath("first.csv")});
        GUIAppContext context;
        context.init(argv.argc(), argv.argv());
        QVERIFY(context.isInitialized());
        {
            // The window refers to the context, so the inner block destroys it before deinit is
            // called.
            auto window = std::make_unique<MainWindow>(context);
            // Prompts are answered at once, with Yes where it is offered and Ok otherwise, so none
            // holds up the session.
            window->setPromptHandler([this](const MessagePrompt &prompt) {
                m_prompts << prompt.title;
                return int(prompt.buttons.testFlag(QMessageBox::Yes) ? QMessageBox::Yes
                                                                     : QMessageBox::Ok);
            });
            window->resize(1400, 900);
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
            // A failed check inside returns only from there, so the window and the context are
            // still closed in order.
            road(*window);
        }
        context.deinit(0);
        QVERIFY2(m_operationErrors.isEmpty(), qPrintable(m_operationErrors.join('\n')));
    }

private:
    // Every plot carries its default markers and every statistic cell is computed.
    static bool settled(const Plot &plot, const StatisticsModel &statistics)
    {
        // First the plots: attached, nothing pending in the feed, and markers 0 and 1 present.
        // With no plots the loop has nothing to refuse.
        for (const auto &group : plot.groups())
            for (const auto &entry : group.second->plottables())
                if (!entry.second->isAttached() || entry.second->feed().pending() != 0
                    || !entry.second->findMarker(0) || !entry.second->findMarker(1))
                    return false;
        // Then the cells, by their displayed text: one that still reads as pending or busy would
        // put a placeholder into the copy.
        for (int row = 0; row < statistics.rowCount(); ++row)
            for (int column = 0; column < statistics.columnCount(); ++column) {
                const QString text = statistics.index(row, column).data().toString();
                if (text == QLatin1String("pending...") || text == QLatin1String("busy..."))
                    return false;
            }
        return true;
    }

    // Ctrl+C in the statistics panel with everything selected; the copy read as records.
    QVector<QStringList> copyStatistics(StatisticsTable &table)
    {
        // A known text goes in first, so that any change shows the copy has happened. Even an
        // empty copy, expected when no plot exists, differs from it.
        QApplication::clipboard()->setText(QStringLiteral("before"));
        table.setFocus();
        table.selectAll();
        QTest::keyClick(&table, Qt::Key_C, Qt::ControlModifier);
        QString text;
        // The condition stores the text it tests, so the text parsed below is the one that ended
        // the wait. On timeout a single record with one field is returned, which fails checkCopy
        // both with plots and without; QVERIFY cannot be used here, as it returns no value.
        if (!QTest::qWaitFor([&] { return (text = QApplication::clipboard()->text()) != "before"; },
                             5000))
            return {{QStringLiteral("<nothing copied>")}};
        return TestCommon::parseSeparatedText(text);
    }

    // The copy of the statistics panel names exactly the plots of the plot, one row each, with
    // a field per caption of its header.
    void checkCopy(const QString &step, DataView &view, const StatisticsModel &statistics,
                   int expectedPlots)
    {
        Plot &plot = *view.plot();
        // Waiting comes first: names and cells are read only when the plots and their statistics
        // have stopped changing.
        QVERIFY2(QTest::qWaitFor([&] { return settled(plot, statistics); }, stepTimeoutMs),
                 qPrintable(step));
        const QStringList plots = plotNames(plot);
        QCOMPARE(plots.size(), expectedPlots);
        const QVector<QStringList> records = copyStatistics(*view.statisticsDisplay()->table());
        // Without plots the copy must hold no records at all, not even a header.
        if (plots.isEmpty()) {
            QVERIFY2(records.isEmpty(), qPrintable(step));
            return;
        }
        // One record more than plots, for the header: three plots give four records.
        QVERIFY2(records.size() == plots.size() + 1,
                 qPrintable(QStringLiteral("%1: %2 records for %3 plots")
                                    .arg(step)
                                    .arg(records.size())
                                    .arg(plots.size())));
        const QStringList &header = records.at(0);
        // Two fields stand before the statistics, the second being the plot's name. With five
        // statistic columns the header has seven fields.
        QCOMPARE(header.size(), 2 + statistics.columnCount());
        QCOMPARE(header.at(1), QStringLiteral("Plot"));
        QStringList copied;
        for (int row = 1; row < records.size(); ++row) {
            const QStringList &fields = records.at(row);
            // A name or value that the copy failed to quote would split into extra fields and show
            // up here; the message joins the fields with | to make that visible.
            QVERIFY2(fields.size() == header.size(),
                     qPrintable(QStringLiteral("%1: row %2 has %3 fields: %4")
                                        .arg(step)
                                        .arg(row)
                                        .arg(fields.size())
                                        .arg(fields.join(QLatin1Char('|')))));
            copied << fields.at(1);
        }
        // The panel's row order is not under test, so the names are sorted like those of the
        // plots. Comparing whole lists also catches a name that is missing or repeated.
        copied.sort();
        QCOMPARE(copied, plots);
    }

    // Each step starts from the state the previous one left, so their order is fixed. The number
    // of plots goes 3, 3, 2, 0 and 1.
    void road(MainWindow &window)
    {
        // The three tags plotted at start-up.
        DataView *view = nullptr;
        // The view is looked up again on every round, and the one that meets the condition is used
        // for the rest of the session.
        QVERIFY(QTest::qWaitFor(
                [&] {
                    view = GuiSession::onlyViewWhenIdle(window);
                    return view && view->plot() && plotNames(*view->plot()).size() == 3;
                },
                stepTimeoutMs));
        // This pointer serves all later steps, so the plot must keep the same model while its
        // plots come and go, even when none is left.
        auto *statistics = qobject_cast<StatisticsModel *>(view->plot()->statisticsModel());
        QVERIFY(statistics);
        checkCopy(QStringLiteral("three plots"), *view, *statistics, 3);
        // A failed check in checkCopy leaves only that function. Without this test the session
        // would go on from a state already known to be wrong.
        if (QTest::currentTestFailed())
            return;

        // Two statistic columns more.
        const int columns = statistics->columnCount();
        // Each trigger adds one column, so the count must end at exactly two more than before.
        window.findAction(5295)->trigger();
        window.findAction(5295)->trigger();
        QTRY_COMPARE(statistics->columnCount(), columns + 2);
        checkCopy(QStringLiteral("two statistics added"), *view, *statistics, 3);
        if (QTest::currentTestFailed())
            return;

        // The third row of the markers panel selected, then Del.
        MarkerTable &markers = *view->markerDisplay()->table();
        // Row index 2 exists only once all three rows are there, so the count is awaited before
        // the index is made.
        QTRY_COMPARE(markers.model()->rowCount(), 3);
        GuiSession::pressDeleteOnRow(window, markers,
                                     markers.model()->index(2, MarkerModel::verticalColumn));
        if (QTest::currentTestFailed())
            return;
        // The plot, the markers panel and then the statistics copy must each drop to two, so a
        // panel that kept the old row is noticed.
        QTRY_COMPARE(plotNames(*view->plot()).size(), 2);
        QTRY_COMPARE(markers.model()->rowCount(), 2);
        checkCopy(QStringLiteral("third plot removed"), *view, *statistics, 2);
        if (QTest::currentTestFailed())
            return;

        // The dataset unloaded from the datasets panel.
        DataSetsTable &datasets = *view->dataSetsDisplay()->table();
        const QModelIndex dataset = datasets.model()->index(0, 0);
        // visualRect is in viewport coordinates, so the click goes to the viewport rather than to
        // the table.
        QTest::mouseClick(datasets.viewport(), Qt::LeftButton, Qt::NoModifier,
                          datasets.visualRect(dataset).center());
        // The action is triggered only once the click on the dataset has enabled it.
        QTRY_VERIFY(window.findAction(5277)->isEnabled());
        window.findAction(5277)->trigger();
        // Storage, plots and marker rows are awaited one after the other; the copy is then checked
        // for being empty.
        QTRY_COMPARE(window.system().tagStorage()->dataSets().size(), 0);
        QTRY_COMPARE(plotNames(*view->plot()).size(), 0);
        QTRY_COMPARE(markers.model()->rowCount(), 0);
        checkCopy(QStringLiteral("dataset unloaded"), *view, *statistics, 0);
        if (QTest::currentTestFailed())
            return;

        // Another file loaded and chosen in the datasets panel; its tag X plotted with a double
        // click in the tags table.
        QVERIFY(window.loadDatasetFiles({m_dir.filePath("second.csv")}, false, true));
        // Both conditions are needed: a listed dataset alone does not tell that processing has
        // ended.
        QTRY_VERIFY_WITH_TIMEOUT(window.system().tagStorage()->dataSets().size() == 1
                                         && !window.system().isBusyProcessing(),
                                 stepTimeoutMs);
        // A new index, since the earlier one belonged to the unloaded dataset.
        const QModelIndex loaded = datasets.model()->index(0, 0);
        QTest::mouseClick(datasets.viewport(), Qt::LeftButton, Qt::NoModifier,
                          datasets.visualRect(loaded).center());
        TagTable *tags = view->tagDisplay()->table();
        QModelIndex tagX;
        QVERIFY(QTest::qWaitFor(
                [&] {
                    // The table may have no model yet, so it is asked again on each round. The
                    // cell text must equal X exactly; if several cells did, the last would be
                    // taken.
                    if (!tags->model())
                        return false;
                    const QAbstractItemModel &model = *tags->model();
                    for (int row = 0; row < model.rowCount(); ++row)
                        for (int column = 0; column < model.columnCount(); ++column)
                            if (model.index(row, column).data().toString() == QLatin1String("X"))
                                tagX = model.index(row, column);
                    return tagX.isValid();
                },
                stepTimeoutMs));
        // Scrolled into view first, because a cell outside the viewport has no point there to
        // click.
        tags->scrollTo(tagX);
        const QPoint at = tags->visualRect(tagX).center();
        QTest::mouseClick(tags->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(tags->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTRY_COMPARE_WITH_TIMEOUT(plotNames(*view->plot()).size(), 1, stepTimeoutMs);
        QTRY_COMPARE(markers.model()->rowCount(), 1);
        checkCopy(QStringLiteral("another file plotted"), *view, *statistics, 1);
        QVERIFY(plotNames(*view->plot()).front().contains(QLatin1Char('X')));
    }

    // Holds both data files and serves as the runtime folder; it is removed with the test object.
    QTemporaryDir m_dir;
    QStringList m_prompts;
    // Filled by the presenter set in initTestCase; its joined text becomes the failure message.
    QStringList m_operationErrors;
};

QTEST_MAIN(TestGuiStatisticsFollowPlots)
#include "tst_guistatisticsfollowplots.moc"
