// A user's road from a data file to a copied statistic, end to end on a display server: the
// program started on f.csv, tag A plotted by a double click in the tags table, M pressed with the mouse at two
// places of the plot, "&Add Statistic" turned into an Average between the two new markers and
// Ctrl+C in the statistics panel. The clipboard then holds the mean of A over the samples of
// f.csv between the two markers, computed here from the file itself. Run under xvfb-run
// (QT_QPA_PLATFORM=xcb) by its CTest entry.

#include <qcustomplot.h>

#include "common/argv.h"
#include "common/programrun.h"
#include "integration/guisession.h"
#include "base/app/widgets/action.h"
#include "plot/data/system.h"
#include "plot/app/widgets/guiappcontext.h"
#include "plot/dataview/dataview.h"
#include "plot/dataview/statisticsdisplay.h"
#include "plot/dataview/tagdisplay.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/markers/markermanager.h"
#include "plot/markers/mousemarkermanager.h"
#include "plot/plot/fpsplot.h"
#include "plot/plot/markeronplottable.h"
#include "plot/plot/plot.h"
#include "plot/plot/plottable.h"
#include "plot/plot/plottablegroup.h"
#include "plot/statistics/statisticalgorithm.h"
#include "plot/statistics/statisticsmodel.h"
#include "plot/tables/statisticstable.h"
#include "plot/tables/tagtable.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace Zv::Plot;

namespace {

constexpr int copyTimeoutMs = 60000;

// The samples of f.csv: seconds from the first sample, and tag A.
struct Samples
{
    std::vector<double> seconds;
    std::vector<double> a;
};

Samples readSamples(const QString &path)
{
    Samples samples;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return samples;
    file.readLine(); // header
    double first = qQNaN();
    while (!file.atEnd()) {
        const QList<QByteArray> fields = file.readLine().trimmed().split(',');
        if (fields.size() < 2)
            continue;
        // "2024-05-06 hh:mm:ss.zzz"
        const QByteArray clock = fields[0].mid(11);
        const double t = clock.mid(0, 2).toDouble() * 3600 + clock.mid(3, 2).toDouble() * 60
                + clock.mid(6).toDouble();
        if (std::isnan(first))
            first = t;
        samples.seconds.push_back(t - first);
        samples.a.push_back(fields[1].toDouble());
    }
    return samples;
}

Plottable *onlyPlottable(const Plot &plot)
{
    for (const auto &group : plot.groups())
        for (const auto &entry : group.second->plottables())
            return entry.second.get();
    return nullptr;
}

} // namespace

class TestGuiMarkerStatisticCopy : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        qputenv("XDG_RUNTIME_DIR", m_dir.path().toLocal8Bit());
        GuiSession::removeSettingsBesideTheProgram();
        GuiSession::answerMessageBoxes();
        QVERIFY(TestCommon::writeDateTimeDataFile(m_dir.filePath("f.csv"), 3000));
    }

    void cleanupTestCase() { GuiSession::removeSettingsBesideTheProgram(); }

    void averageBetweenTwoMouseMarkersReachesTheClipboard()
    {
        GuiSession::installGuiParts();
        const QString path = m_dir.filePath("f.csv");
        TestCommon::Argv argv({QCoreApplication::applicationFilePath(), path});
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
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
            road(*window, path);
        }
        context.deinit(0);
    }

private:
    void road(MainWindow &window, const QString &path)
    {
        // The file loads into a data view whose tags table lists A, B and C.
        DataView *view = nullptr;
        TagTable *tags = nullptr;
        QModelIndex tagA;
        QVERIFY(QTest::qWaitFor(
                [&] {
                    view = GuiSession::onlyViewWhenIdle(window);
                    tags = view && view->tagDisplay() ? view->tagDisplay()->table() : nullptr;
                    if (!tags || !tags->model())
                        return false;
                    const QAbstractItemModel &model = *tags->model();
                    for (int row = 0; row < model.rowCount(); ++row)
                        for (int column = 0; column < model.columnCount(); ++column)
                            if (model.index(row, column).data().toString() == QLatin1String("A"))
                                tagA = model.index(row, column);
                    return tagA.isValid();
                },
                copyTimeoutMs));

        // Tag A plotted with a double click in the tags table.
        tags->scrollTo(tagA);
        const QPoint row = tags->visualRect(tagA).center();
        QTest::mouseClick(tags->viewport(), Qt::LeftButton, Qt::NoModifier, row);
        QTest::mouseDClick(tags->viewport(), Qt::LeftButton, Qt::NoModifier, row);
        Plot *plot = view->plot();
        QVERIFY(plot);
        Plottable *plottable = nullptr;
        QVERIFY(QTest::qWaitFor(
                [&] {
                    plottable = onlyPlottable(*plot);
                    return plottable && plottable->isAttached()
                            && plottable->feed().pending() == 0 && plottable->findMarker(0)
                            && plottable->findMarker(1);
                },
                copyTimeoutMs));

        // M at two mouse positions over the plot area.
        auto *markers = qobject_cast<MarkerManager *>(plot->parts().markerManager());
        QVERIFY(markers);
        FPSPlot *surface = plot->surface();
        const std::size_t before = plottable->markers().size();
        // The pointer rests on the curve of A at samples 900 and 2100 (A = i + 0.5, one sample
        // per millisecond), where the mouse marker shows.
        const double first = plottable->findMarker(0)->position().x;
        QCPAxis *keys = plottable->horizontalAxis()->impl();
        QCPAxis *values = plottable->verticalAxis()->impl();
        for (const int sample : {900, 2100}) {
            const QPoint at(int(std::lround(keys->coordToPixel(first + sample / 1000.0))),
                            int(std::lround(values->coordToPixel(sample + 0.5))));
            QTest::mouseMove(surface, at);
            QMouseEvent move(QEvent::MouseMove, at, surface->mapToGlobal(at), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(surface, &move);
            QTRY_VERIFY(!markers->mouseMarkers().mouseMarkers().empty());
            QTRY_VERIFY(window.findAction(5281)->isEnabled());
            const std::size_t count = plottable->markers().size();
            // M as the user presses it, in the active program window.
            window.activateWindow();
            QApplication::setActiveWindow(&window);
            QTRY_VERIFY(window.isActiveWindow());
            QTest::keyClick(surface, Qt::Key_M);
            QTRY_COMPARE(plottable->markers().size(), count + 1);
        }
        QCOMPARE(plottable->markers().size(), before + 2);
        // The two new numbers, in the order they were made (left, right).
        std::vector<Types::MarkerID> numbers;
        for (const auto &entry : plottable->markers())
            if (entry.first > 1)
                numbers.push_back(entry.first);
        QCOMPARE(int(numbers.size()), 2);
        const double origin = plottable->findMarker(0)->position().x;
        const double from = plottable->findMarker(numbers[0])->position().x - origin;
        const double to = plottable->findMarker(numbers[1])->position().x - origin;
        QVERIFY2(from < to, qPrintable(QStringLiteral("%1 %2").arg(from).arg(to)));

        // "&Add Statistic", made an Average from the left to the right new marker.
        auto *model = qobject_cast<StatisticsModel *>(plot->statisticsModel());
        QVERIFY(model);
        const int columns = model->columnCount();
        window.findAction(5295)->trigger();
        QTRY_COMPARE(model->columnCount(), columns + 1);
        const int column = columns;
        std::optional<quint32> average;
        for (const auto &algorithm : model->algorithms())
            if (algorithm.second->type() == Types::StatisticAlgorithmType::Average)
                average = algorithm.first;
        QVERIFY(average);
        model->setAlgorithm(column, average);
        model->setRangeStart(column, numbers[0]);
        model->setRangeStop(column, numbers[1]);
        const auto computed = [&] {
            const QString text = model->index(0, column).data().toString();
            return !text.isEmpty() && text != QLatin1String("pending...")
                    && text != QLatin1String("busy...");
        };
        QVERIFY(QTest::qWaitFor(computed, copyTimeoutMs));

        // Ctrl+C on the cell in the statistics panel.
        StatisticsTable *table = view->statisticsDisplay()->table();
        const QModelIndex cell = table->model()->index(0, column);
        table->scrollTo(cell);
        // The pointer leaves the plot for the cell, so the plot stops taking the keys (the
        // offscreen platform moves no pointer: the plot is told as a display would tell it).
        QTest::mouseMove(table->viewport(), table->visualRect(cell).center());
        if (surface->underMouse()) {
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(surface, &leave);
        }
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                          table->visualRect(cell).center());
        QTRY_VERIFY(table->selectionModel()->isSelected(cell));
        QApplication::clipboard()->clear();
        // Ctrl+C where the click left the focus: in the statistics panel (on a display server
        // the focus arrives with the window's activation, which may come later).
        QWidget *focused = nullptr;
        QVERIFY(QTest::qWaitFor(
                [&] {
                    focused = QApplication::focusWidget();
                    return focused
                            && (focused == view->statisticsDisplay()
                                || view->statisticsDisplay()->isAncestorOf(focused));
                },
                copyTimeoutMs));
        QTest::keyClick(focused, Qt::Key_C, Qt::ControlModifier);
        QString copied;
        QVERIFY(QTest::qWaitFor(
                [&] {
                    copied = QApplication::clipboard()->text().trimmed();
                    return !copied.isEmpty();
                },
                5000));

        // The mean of A over the samples of the file between the two markers.
        const Samples samples = readSamples(path);
        QCOMPARE(int(samples.a.size()), 3000);
        double sum = 0;
        int n = 0;
        for (std::size_t i = 0; i < samples.a.size(); ++i)
            if (samples.seconds[i] >= from - 1e-9 && samples.seconds[i] <= to + 1e-9) {
                sum += samples.a[i];
                ++n;
            }
        QVERIFY(n > 100);
        const double expected = sum / n;
        // The copy holds the column's caption and the row's value cell.
        const QStringList lines = copied.split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[0].contains(QStringLiteral("Average")), qPrintable(lines[0]));
        const QString cellText = lines[1].section(QLatin1Char(','), -1).trimmed();
        bool number = false;
        const double value = cellText.toDouble(&number);
        QVERIFY2(number, qPrintable(copied));
        // The cell shows the value as the tag's values are shown: at most half its last digit
        // apart.
        const int point = cellText.indexOf(QLatin1Char('.'));
        const int decimals = point < 0 ? 0 : cellText.size() - point - 1;
        const double tolerance = 0.5 * std::pow(10.0, -decimals) + 1e-9;
        QVERIFY2(std::abs(value - expected) <= tolerance,
                 qPrintable(QStringLiteral("copied %1, expected %2 over %3 samples")
                                    .arg(copied)
                                    .arg(expected, 0, 'f', 6)
                                    .arg(n)));
    }

    QTemporaryDir m_dir;
};

QTEST_MAIN(TestGuiMarkerStatisticCopy)
#include "tst_guimarkerstatisticcopy.moc"
