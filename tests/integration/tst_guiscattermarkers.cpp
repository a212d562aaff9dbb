// The default markers of a scatter plot, end to end: the program started on a file of two tags,
// both selected in the tags table (X, then Y with Ctrl), "Scatter Plot on &Matching Axes". M0
// and M1 stand on the first and the last sample, and read their X and Y in the Markers panel,
// in its copy (Ctrl+A, Ctrl+C) and in the report; the statistics between them keep their error,
// as a curve has no value at a key. Run offscreen by its CTest entry.

#include "base/app/widgets/action.h"
#include "integration/guiprogram.h"
#include "integration/guisession.h"
#include "plot/dataview/dataview.h"
#include "plot/dataview/markerdisplay.h"
#include "plot/dataview/statisticsdisplay.h"
#include "plot/dataview/tagdisplay.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/plot/curve.h"
#include "plot/plot/fpsplot.h"
#include "plot/plot/markeronplottable.h"
#include "plot/plot/plot.h"
#include "plot/plot/plottable.h"
#include "plot/plot/plottablegroup.h"
#include "plot/report/createreportdialog.h"
#include "plot/richtext/richtexteditorwidget.h"
#include "plot/richtext/texteditwidget.h"
#include "plot/tables/markertable.h"
#include "plot/tables/statisticstable.h"
#include "plot/tables/tagtable.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

#include <utility>

using namespace Zv::Plot;

namespace {

constexpr int scatterTimeoutMs = 60000;
constexpr int scatterRows = 20;

// X rises and Y falls over the rows; the first sample is (1.25, 700.75), the last
// (39.25, 643.75).
bool writeScatterFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QByteArray text = "$DateTime_YMD,X,Y\n";
    for (int row = 0; row < scatterRows; ++row)
        text += QStringLiteral("2024-05-06 08:00:%1.000,%2,%3\n")
                        .arg(row, 2, 10, QLatin1Char('0'))
                        .arg(1.25 + 2 * row)
                        .arg(700.75 - 3 * row)
                        .toLatin1();
    return file.write(text) == text.size();
}

QModelIndex tagCell(const QAbstractItemModel &model, const QString &name)
{
    for (int row = 0; row < model.rowCount(); ++row)
        for (int column = 0; column < model.columnCount(); ++column)
            if (model.index(row, column).data().toString() == name)
                return model.index(row, column);
    return {};
}

// The cells of the panel's first row by their captions.
QMap<QString, QString> firstRowByCaption(const QAbstractItemModel &model)
{
    QMap<QString, QString> cells;
    for (int c = 0; c < model.columnCount(); ++c)
        cells.insert(model.headerData(c, Qt::Horizontal).toString(),
                     model.index(0, c).data().toString());
    return cells;
}

// The fields of a copied line: separated by commas; one in double quotes may hold commas.
QStringList scatterCopyLine(const QString &line)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted && c == QLatin1Char('"') && i + 1 < line.size()
            && line.at(i + 1) == QLatin1Char('"'))
            field += line.at(++i);
        else if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (!quoted && c == QLatin1Char(','))
            fields << std::exchange(field, QString());
        else
            field += c;
    }
    fields << field;
    return fields;
}

// The copied row's fields by the header's captions.
QMap<QString, QString> copiedFields(const QString &copied)
{
    QMap<QString, QString> fields;
    const QStringList lines = copied.trimmed().split(QLatin1Char('\n'));
    if (lines.size() != 2)
        return fields;
    const QStringList captions = scatterCopyLine(lines[0]);
    const QStringList values = scatterCopyLine(lines[1]);
    for (int i = 0; i < captions.size() && i < values.size(); ++i)
        fields.insert(captions[i].trimmed(), values[i].trimmed());
    return fields;
}

} // namespace

class TestGuiScatterMarkers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        GuiSession::startSession(m_dir.path());
        QVERIFY(writeScatterFile(m_dir.filePath("scatter.csv")));
    }

    void cleanupTestCase() { GuiSession::removeSettingsBesideTheProgram(); }

    void defaultMarkersReadTheFirstAndLastSample()
    {
        GuiSession::Program s({m_dir.filePath("scatter.csv")}, QMessageBox::Ok);
        QVERIFY(s.window);
        DataView *view = nullptr;
        TagTable *tags = nullptr;
        QModelIndex x;
        QModelIndex y;
        QVERIFY(QTest::qWaitFor(
                [&] {
                    view = GuiSession::onlyViewWhenIdle(*s.window);
                    tags = view && view->tagDisplay() ? view->tagDisplay()->table() : nullptr;
                    if (!tags || !tags->model())
                        return false;
                    x = tagCell(*tags->model(), QStringLiteral("X"));
                    y = tagCell(*tags->model(), QStringLiteral("Y"));
                    return x.isValid() && y.isValid();
                },
                scatterTimeoutMs));

        // X, then Y with Ctrl, and the scatter plot of the two.
        tags->scrollTo(x);
        QTest::mouseClick(tags->viewport(), Qt::LeftButton, Qt::NoModifier,
                          tags->visualRect(x).center());
        tags->scrollTo(y);
        QTest::mouseClick(tags->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          tags->visualRect(y).center());
        Zv::Base::App::Action *scatter = s.window->findAction(5313);
        QVERIFY(scatter);
        QTRY_VERIFY(scatter->isEnabled());
        scatter->trigger();

        Plot *plot = view->plot();
        QVERIFY(plot);
        Plottable *curve = nullptr;
        QVERIFY(QTest::qWaitFor(
                [&] {
                    for (const auto &group : plot->groups())
                        for (const auto &entry : group.second->plottables())
                            curve = entry.second.get();
                    return curve && curve->isAttached() && curve->feed().pending() == 0
                            && curve->findMarker(0) && curve->findMarker(1)
                            && !s.window->system().isBusyProcessing();
                },
                scatterTimeoutMs));
        QVERIFY(dynamic_cast<Curve *>(curve));

        // On the samples themselves.
        const Types::PointF first = curve->findMarker(0)->position();
        const Types::PointF last = curve->findMarker(1)->position();
        QCOMPARE(first.x, 1.25);
        QCOMPARE(first.y, 700.75);
        QCOMPARE(last.x, 39.25);
        QCOMPARE(last.y, 643.75);

        // The Markers panel.
        MarkerTable *table = view->markerDisplay()->table();
        QVERIFY(table && table->model());
        const QMap<QString, QString> expected{
                {"M0.X", "1.25"}, {"M0.Y", "700.75"}, {"M1.X", "39.25"}, {"M1.Y", "643.75"}};
        QMap<QString, QString> panel;
        QVERIFY(QTest::qWaitFor(
                [&] {
                    panel = firstRowByCaption(*table->model());
                    return panel.value("M1.Y") == expected.value("M1.Y");
                },
                scatterTimeoutMs));
        for (auto it = expected.begin(); it != expected.end(); ++it)
            QCOMPARE(panel.value(it.key()), it.value());

        // Its copy: Ctrl+A and Ctrl+C in the panel, in the active window.
        s.window->activateWindow();
        QApplication::setActiveWindow(s.window.get());
        QTRY_VERIFY(s.window->isActiveWindow());
        const QModelIndex cell = table->model()->index(0, 1);
        QTest::mouseMove(table->viewport(), table->visualRect(cell).center());
        if (plot->surface()->underMouse()) {
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(plot->surface(), &leave);
        }
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                          table->visualRect(cell).center());
        QTRY_VERIFY(table->hasFocus());
        QApplication::clipboard()->clear();
        QTest::keyClick(table, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
        QTRY_VERIFY(!QApplication::clipboard()->text().isEmpty());
        const QString copy = QApplication::clipboard()->text();
        const QMap<QString, QString> copied = copiedFields(copy);
        for (auto it = expected.begin(); it != expected.end(); ++it)
            QVERIFY2(copied.value(it.key()) == it.value(), qPrintable(it.key() + ": " + copy));

        // The report: its plot row and the document made of it.
        PlotReportRows rows;
        plot->statisticsReportTable(rows);
        QCOMPARE(int(rows.size()), 1);
        const std::map<int, QString> &markerValues = rows.at(0).markerValues;
        QCOMPARE(markerValues.at(0), expected.value("M0.X"));
        QCOMPARE(markerValues.at(1), expected.value("M0.Y"));
        QCOMPARE(markerValues.at(2), expected.value("M1.X"));
        QCOMPARE(markerValues.at(3), expected.value("M1.Y"));
        {
            CreateReportDialog report(s.window.get());
            const int generations = report.generationCount();
            report.generateContentsNow();
            QVERIFY(QTest::qWaitFor([&] { return report.generationCount() > generations; },
                                    scatterTimeoutMs));
            const QString text = report.editor()->textEdit()->document()->toPlainText();
            for (const QString &value : expected)
                QVERIFY2(text.contains(value), qPrintable(value + QLatin1String(" in\n") + text));
        }

        // The statistics between the markers: a curve has no value at a key.
        StatisticsTable *statistics = view->statisticsDisplay()->table();
        QVERIFY(statistics && statistics->model() && statistics->model()->columnCount() > 0);
        QTRY_VERIFY(statistics->model()->index(0, 0).data().toString()
                    == QLatin1String("error: a curve has no value at a marker"));
        s.window->close();
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestGuiScatterMarkers)
#include "tst_guiscattermarkers.moc"
