// The plot picture of a report as a user checks it: a data file with two tags auto-plotted,
// the time axis set to ten minutes and the markers M0 and M1 moved to known times, then
// "&Create Project Report..." and "Save as PDF", once with "Resize Plots for Screenshots" and
// once without. Page 1 of each PDF is drawn by pdftoppm at the screen's resolution: in the
// picture every marker line stands where the time axis puts its time (its ends and ticks), and
// nothing of the markers reaches below the time axis into its tick labels. pdfinfo shows the
// project's title, pdftotext every plot's name, and the plot pictures beside them are in the
// PDF. Run under a display server (xvfb-run, QT_QPA_PLATFORM=xcb) by its CTest entry; with
// CURVALO_SHOTS_DIR set, the rendered pages are kept there.

#include "common/argv.h"
#include "common/temporaryprogramfolder.h"
#include "integration/guisession.h"
#include "base/app/widgets/action.h"
#include "plot/app/widgets/guiappcontext.h"
#include "plot/data/system.h"
#include "plot/dataview/dataview.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/plot/markeronplottable.h"
#include "plot/plot/plot.h"
#include "plot/plot/plottable.h"
#include "plot/plot/plottablegroup.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/report/actionswidget.h"
#include "plot/report/createreportdialog.h"
#include "plot/report/reportconfig.h"
#include "plot/types/nodeids.h"

#include <QApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using namespace Zv::Plot;
namespace Ids = Types::NodeIds;

namespace {

constexpr int markersReportTimeoutMs = 60000;

// Ten minutes of two tags, a sample every ten seconds, from 08:00:00 local time.
bool writeMarkersDataFile(const QString &path)
{
    QByteArray text = "$DateTime_YMD,Ramp,Wave\n";
    for (int row = 0; row <= 60; ++row) {
        text += QStringLiteral("2024-05-06 08:%1:%2.000,%3,%4\n")
                        .arg(row / 6, 2, 10, QLatin1Char('0'))
                        .arg(row % 6 * 10, 2, 10, QLatin1Char('0'))
                        .arg(row / 60.0, 0, 'f', 4)
                        .arg(std::sin(row / 6.0), 0, 'f', 4)
                        .toUtf8();
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

// The time coordinate (seconds since the epoch) of a local time on the data file's day.
double timeAt(int hour, int minute, int second)
{
    return QDateTime(QDate(2024, 5, 6), QTime(hour, minute, second)).toMSecsSinceEpoch() / 1000.0;
}

class MarkersReportViewer : public QObject
{
    Q_OBJECT

public slots:
    void open(const QUrl &url) { opened << url; }

public:
    QList<QUrl> opened;
};

// What the program writes on its standard output; false when it fails.
bool runTool(const QString &program, const QStringList &arguments, QString *output = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return false;
    if (output)
        *output = QString::fromUtf8(process.readAllStandardOutput());
    return true;
}

QString toolOutput(const QString &program, const QStringList &arguments)
{
    QString output;
    runTool(program, arguments, &output);
    return output;
}

// The value of a line "Name: value" of pdfinfo.
QString pdfInfoField(const QString &pdf, const QString &name)
{
    const QStringList lines
            = toolOutput(QStringLiteral("pdfinfo"), {pdf}).split(QLatin1Char('\n'));
    for (const QString &line : lines)
        if (line.startsWith(name + QLatin1Char(':')))
            return line.mid(name.size() + 1).trimmed();
    return QString();
}

// The top of the first word "text" on page 1, in points; -1 when it is not there.
double wordTop(const QString &pdf, const QString &text)
{
    const QString boxes = toolOutput(QStringLiteral("pdftotext"),
                                  {QStringLiteral("-bbox"), QStringLiteral("-f"),
                                   QStringLiteral("1"), QStringLiteral("-l"),
                                   QStringLiteral("1"), pdf, QStringLiteral("-")});
    const QRegularExpression word(
            QStringLiteral("<word xMin=\"[0-9.]+\" yMin=\"([0-9.]+)\"[^>]*>%1</word>").arg(text));
    const QRegularExpressionMatch match = word.match(boxes);
    return match.hasMatch() ? match.captured(1).toDouble() : -1.0;
}

// The time axis is drawn dark blue, marker lines black, grid lines light grey; the PDF keeps
// the picture as a JPEG, so colours are compared loosely.
bool isAxisBlue(const QImage &page, int x, int y)
{
    if (!page.rect().contains(x, y))
        return false;
    const QRgb pixel = page.pixel(x, y);
    return qRed(pixel) < 110 && qBlue(pixel) > qRed(pixel) + 45;
}

bool isDarkGrey(const QImage &page, int x, int y)
{
    if (!page.rect().contains(x, y))
        return false;
    const QRgb pixel = page.pixel(x, y);
    const int low = std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)});
    const int high = std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)});
    return high < 170 && high - low < 40;
}

int axisRunRight(const QImage &page, int x, int y)
{
    int end = x;
    while (isAxisBlue(page, end, y))
        ++end;
    return end - x;
}

int axisRunUp(const QImage &page, int x, int y)
{
    int top = y;
    while (isAxisBlue(page, x, top))
        --top;
    return y - top;
}

// The time axis of the plot picture: its line (the lowest long blue line above the limit), its
// ends, and the top of the plot area (where the vertical axis line at its left end ends).
struct TimeAxisInPicture
{
    int y = -1;
    int left = -1;
    int right = -1;
    int top = -1;
};

TimeAxisInPicture findTimeAxis(const QImage &page, int belowLimit)
{
    std::vector<std::pair<int, int>> longest(std::min(belowLimit, page.height()), {0, 0});
    int overall = 0;
    for (int y = 0; y < int(longest.size()); ++y) {
        for (int x = 0; x < page.width();) {
            const int run = axisRunRight(page, x, y);
            if (run > longest[y].second)
                longest[y] = {x, run};
            x += std::max(run, 1);
        }
        overall = std::max(overall, longest[y].second);
    }
    TimeAxisInPicture axis;
    for (int y = int(longest.size()) - 1; y >= 0 && overall > 200; --y) {
        if (longest[y].second >= overall * 95 / 100) {
            axis.y = y;
            axis.left = longest[y].first;
            axis.right = longest[y].first + longest[y].second - 1;
            // The upper row of a line drawn two rows wide.
            if (y > 0 && longest[y - 1].second >= overall * 95 / 100)
                continue;
            break;
        }
    }
    if (axis.y < 0)
        return axis;
    // The line starts where a tick of the vertical axis meets it; the vertical axis itself is
    // the longest blue line up from it.
    int highest = 0;
    for (int x = axis.left; x <= axis.left + 10; ++x) {
        const int up = axisRunUp(page, x, axis.y);
        if (up > highest) {
            highest = up;
            axis.top = axis.y - up + 1;
            axis.left = x;
        }
    }
    return axis;
}

// The x of every black line that stands in the plot area over at least half of its height
// (the marker lines). Neighbouring columns of one line give their middle.
std::vector<double> markerLines(const QImage &page, const TimeAxisInPicture &axis)
{
    std::vector<double> lines;
    const int height = axis.y - axis.top;
    int first = -1;
    for (int x = axis.left + 3; x <= axis.right - 2; ++x) {
        int dark = 0;
        for (int y = axis.top + 2; y < axis.y - 2; ++y)
            dark += isDarkGrey(page, x, y) ? 1 : 0;
        const bool line = x < axis.right - 2 && dark >= height / 2;
        if (line && first < 0)
            first = x;
        if (!line && first >= 0) {
            lines.push_back((first + x - 1) / 2.0);
            first = -1;
        }
    }
    return lines;
}

// The x of every tick of the time axis: a short blue mark standing on its line. A scaled
// picture may draw one tick over a few columns: marks closer than four pixels are one tick, at
// their middle.
std::vector<double> axisTicks(const QImage &page, const TimeAxisInPicture &axis)
{
    std::vector<std::pair<int, int>> marks; // first and last column
    for (int x = axis.left + 3; x <= axis.right - 3; ++x) {
        const int run = axisRunUp(page, x, axis.y - 1);
        if (run < 2 || run >= (axis.y - axis.top) / 4)
            continue;
        if (!marks.empty() && marks.back().second >= x - 3)
            marks.back().second = x;
        else
            marks.push_back({x, x});
    }
    std::vector<double> ticks;
    for (const auto &[first, last] : marks)
        ticks.push_back((first + last) / 2.0);
    return ticks;
}

// Whether a black line or label border of the markers runs in the band below the time axis,
// among its tick labels: a dark grey run of more than a few pixels, across or down.
int longestMarkerRunBelowAxis(const QImage &page, const TimeAxisInPicture &axis, int band)
{
    int longest = 0;
    for (int y = axis.y + 3; y < std::min(axis.y + band, page.height()); ++y) {
        int across = 0;
        for (int x = axis.left; x <= axis.right; ++x) {
            across = isDarkGrey(page, x, y) ? across + 1 : 0;
            longest = std::max(longest, across);
        }
    }
    for (int x = axis.left; x <= axis.right; ++x) {
        int down = 0;
        for (int y = axis.y + 3; y < std::min(axis.y + band, page.height()); ++y) {
            down = isDarkGrey(page, x, y) ? down + 1 : 0;
            longest = std::max(longest, down);
        }
    }
    return longest;
}

} // namespace

class TestGuiReportMarkers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // As the program runs: Qt Test's main makes Qt count 96 dots per inch whatever the
        // screen has, and pictures in documents would then be drawn larger than laid out.
        QCoreApplication::setAttribute(Qt::AA_Use96Dpi, false);
        GuiSession::installGuiParts();
        GuiSession::answerMessageBoxes();
        QVERIFY(writeMarkersDataFile(m_folder.dir.filePath(QStringLiteral("markers.csv"))));
    }

    void markersStandAtTheirTimesInThePdfPicture();

private:
    TestCommon::TemporaryProgramFolder m_folder;
};

void TestGuiReportMarkers::markersStandAtTheirTimesInThePdfPicture()
{
    const double from = timeAt(8, 0, 0);
    const double to = timeAt(8, 10, 0);
    const std::vector<double> markerTimes{timeAt(8, 3, 20), timeAt(8, 6, 40)};
    const QStringList pdfs{m_folder.dir.filePath(QStringLiteral("resized plots.pdf")),
                           m_folder.dir.filePath(QStringLiteral("plots as shown.pdf"))};

    TestCommon::Argv argv({m_folder.dir.filePath(QStringLiteral("Curvalo")),
                           QStringLiteral("--auto-plot-first-tags=2"),
                           m_folder.dir.filePath(QStringLiteral("markers.csv"))});
    GUIAppContext context;
    context.setProgramFolders(m_folder.programFolders());
    context.init(argv.argc(), argv.argv());
    QVERIFY(context.isInitialized());
    {
        auto window = std::make_unique<MainWindow>(context);
        window->setPromptHandler([](const MessagePrompt &prompt) {
            return int(prompt.buttons.testFlag(QMessageBox::Yes) ? QMessageBox::Yes
                                                                  : QMessageBox::Ok);
        });
        window->resize(1400, 900);
        window->show();
        QVERIFY(QTest::qWaitFor([&] { return window->dataViews().size() == 1; },
                                markersReportTimeoutMs));
        QVERIFY(QTest::qWaitFor([&] { return !window->system().isBusyProcessing(); },
                                markersReportTimeoutMs));
        Plot *plot = window->dataViews().front()->plot();
        QVERIFY(plot);
        // Both plots with the markers M0 and M1 (two columns each after the five of a plot).
        QVERIFY(QTest::qWaitFor(
                [&] {
                    PlotReportRows rows;
                    plot->statisticsReportTable(rows);
                    return rows.size() == 2 && rows.at(0).markerValues.size() == 4;
                },
                markersReportTimeoutMs));
        QVERIFY(window->projectModel().rootNode()->setValue<QString>(
                Ids::ProjectTitle, QStringLiteral("<h1>Markers <i>report</i></h1>")));

        // Ten minutes on the time axis; M0 at 08:03:20 and M1 at 08:06:40 on both plots.
        Axis *timeAxis = nullptr;
        QStringList names;
        for (const auto &[groupId, group] : plot->groups())
            for (const auto &[plottableId, plottable] : group->plottables()) {
                timeAxis = plottable->horizontalAxis();
                for (int m = 0; m < 2; ++m) {
                    MarkerOnPlottable *marker = plot->findMarker(UniqueMarkerID{
                            UniquePlottableID(groupId, plottableId), Types::MarkerID(m)});
                    QVERIFY(marker);
                    QVERIFY(plottable->moveMarker(
                            *marker, Types::PointF(markerTimes[m], 0.0, true), false));
                }
            }
        QVERIFY(timeAxis);
        // The plots' names as the report's tables show them.
        {
            PlotReportRows rows;
            plot->statisticsReportTable(rows);
            for (const auto &[row, plotRow] : rows)
                names << plotRow.yData;
        }
        QCOMPARE(names.size(), 2);
        QVERIFY(timeAxis->setVisibleRange(Range(from, to)));
        QTRY_VERIFY(std::abs(timeAxis->visibleRange().lower - from) < 1e-6
                    && std::abs(timeAxis->visibleRange().upper - to) < 1e-6);
        QTRY_VERIFY([&] {
            PlotReportRows rows;
            plot->statisticsReportTable(rows);
            return rows.at(0).markerValues.at(0).contains(QStringLiteral("08:03:20"))
                    && rows.at(1).markerValues.at(2).contains(QStringLiteral("08:06:40"));
        }());

        MarkersReportViewer viewer;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &viewer, "open");
        int written = 0;
        bool busy = false;
        QTimer driver;
        connect(&driver, &QTimer::timeout, this, [&] {
            auto *dialog = qobject_cast<CreateReportDialog *>(QApplication::activeModalWidget());
            if (!dialog || dialog->generationCount() < 1 || busy)
                return;
            busy = true;
            for (int option = 0; option < 2; ++option) {
                ReportConfig config = dialog->config();
                config.resizePlots = option == 0;
                dialog->setConfig(config);
                const int generations = dialog->generationCount();
                dialog->generateContentsNow();
                if (!QTest::qWaitFor([&] { return dialog->generationCount() > generations; },
                                     markersReportTimeoutMs))
                    break;
                const QString pdf = pdfs.at(option);
                dialog->fileNameChooser = [pdf](const QString &, const QString &,
                                                const QString &, const QString &,
                                                const QString &) { return pdf; };
                dialog->actionsWidget()->pdfButton->click();
                ++written;
            }
            dialog->reject();
        });
        driver.start(50);
        Zv::Base::App::Action *report = window->findAction(5172);
        QVERIFY(report);
        QTimer::singleShot(markersReportTimeoutMs, window.get(), [] {
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        });
        report->trigger();
        driver.stop();
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QCOMPARE(written, 2);
        QCOMPARE(viewer.opened.size(), 2);

        const QScreen *screen = QGuiApplication::primaryScreen();
        const int dpi = qRound(screen ? screen->logicalDotsPerInchX() : 96.0);
        const QString shots = qEnvironmentVariable("CURVALO_SHOTS_DIR", m_folder.dir.path());
        for (int option = 0; option < 2; ++option) {
            const QString pdf = pdfs.at(option);
            const QString tag = option == 0 ? QStringLiteral("resized") : QStringLiteral("as shown");
            // The title, the creator and every plot's name with its picture.
            QCOMPARE(pdfInfoField(pdf, QStringLiteral("Title")), QStringLiteral("Markers report"));
            QCOMPARE(pdfInfoField(pdf, QStringLiteral("Creator")), QCoreApplication::applicationName());
            const QString text = toolOutput(QStringLiteral("pdftotext"),
                                         {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
            for (const QString &name : names)
                QVERIFY2(text.contains(name), qPrintable(tag + QLatin1String(": ") + name));
            const QStringList images = toolOutput(QStringLiteral("pdfimages"),
                                               {QStringLiteral("-list"), pdf})
                                               .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            // The header lines, the plot picture, and a plot picture per plot in each table
            // (plots, markers, statistics).
            QVERIFY2(images.size() - 2 >= 1 + 3 * names.size(),
                     qPrintable(tag + QLatin1Char('\n') + images.join(QLatin1Char('\n'))));

            // The offscreen platform's screen leaves the plot a few hundred pixels wide: its
            // picture as shown is scaled up to the page and its ticks blur. The picture is
            // looked at there only when it was resized for the page.
            if (option == 1 && QGuiApplication::platformName() == QLatin1String("offscreen"))
                continue;
            // Page 1 drawn as the document lays it out: one pixel of the screen, one pixel here.
            const QString base = shots + QStringLiteral("/report-markers-") + tag.left(7).trimmed();
            QVERIFY(runTool(QStringLiteral("pdftoppm"),
                            {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                             QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                             QStringLiteral("1"), QStringLiteral("-singlefile"), pdf, base}));
            const QImage page(base + QStringLiteral(".png"));
            QVERIFY(!page.isNull());
            // The plot picture lies above the "Plots" heading.
            const double plotsTop = wordTop(pdf, QStringLiteral("Plots"));
            QVERIFY(plotsTop > 0);
            const TimeAxisInPicture axis = findTimeAxis(page, int(plotsTop * dpi / 72.0));
            QVERIFY2(axis.y > 0 && axis.top >= 0 && axis.top < axis.y - 100,
                     qPrintable(QStringLiteral("%1: axis at %2 (%3..%4), top %5")
                                        .arg(tag)
                                        .arg(axis.y)
                                        .arg(axis.left)
                                        .arg(axis.right)
                                        .arg(axis.top)));
            // Where the axis' ticks put a time: ticks and sub-ticks stand at whole multiples of
            // a step of five seconds or more from the start. Each is matched to its time by the
            // axis' ends, and a straight line through them gives the x of any time.
            const std::vector<double> ticks = axisTicks(page, axis);
            QVERIFY2(ticks.size() >= 8,
                     qPrintable(QStringLiteral("%1: %2 ticks").arg(tag).arg(ticks.size())));
            std::vector<double> spacings;
            for (std::size_t i = 1; i < ticks.size(); ++i)
                spacings.push_back(ticks[i] - ticks[i - 1]);
            std::nth_element(spacings.begin(), spacings.begin() + spacings.size() / 2,
                             spacings.end());
            const double secondsPerPixel = (to - from) / (axis.right - axis.left);
            const double step
                    = std::round(spacings[spacings.size() / 2] * secondsPerPixel / 5.0) * 5.0;
            QVERIFY(step > 0);
            double sumT = 0, sumX = 0, sumTT = 0, sumTX = 0;
            std::vector<std::pair<double, double>> tickTimes;
            for (const double tick : ticks) {
                const double guess = (tick - axis.left) * secondsPerPixel;
                const double time = std::round(guess / step) * step;
                tickTimes.push_back({time, double(tick)});
                sumT += time;
                sumX += tick;
                sumTT += time * time;
                sumTX += time * tick;
            }
            const double n = double(ticks.size());
            const double slope = (n * sumTX - sumT * sumX) / (n * sumTT - sumT * sumT);
            const double offset = (sumX - slope * sumT) / n;
            const auto xOf = [&](double time) { return offset + slope * (time - from); };
            for (const auto &[time, x] : tickTimes)
                QVERIFY2(std::abs(xOf(from + time) - x) <= 1.5,
                         qPrintable(QStringLiteral("%1: tick at %2 for %3 s").arg(tag).arg(x).arg(time)));
            // One line per marker, each within two pixels of where the ticks put its time.
            const std::vector<double> lines = markerLines(page, axis);
            QStringList found;
            for (const double x : lines)
                found << QString::number(x);
            QVERIFY2(lines.size() == markerTimes.size(),
                     qPrintable(tag + QLatin1String(": lines at ") + found.join(QLatin1Char(' '))));
            for (std::size_t m = 0; m < markerTimes.size(); ++m)
                QVERIFY2(std::abs(lines[m] - xOf(markerTimes[m])) <= 2.0,
                         qPrintable(QStringLiteral("%1: M%2 at %3, its time at %4")
                                            .arg(tag)
                                            .arg(m)
                                            .arg(lines[m])
                                            .arg(xOf(markerTimes[m]))));
            // Nothing of the markers among the tick labels below the axis line.
            const int below = longestMarkerRunBelowAxis(page, axis, 40);
            QVERIFY2(below <= 6, qPrintable(QStringLiteral("%1: a line of %2 pixels below the axis")
                                                    .arg(tag)
                                                    .arg(below)));
        }
    }
    context.deinit(0);
}

QTEST_MAIN(TestGuiReportMarkers)
#include "tst_guireportmarkers.moc"
