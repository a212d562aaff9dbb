// A project's plots coming back when the project applier applies it, in-process over the real
// settings tree and System of a started GUI context: plots, markers, notes, delta markers and the
// markers panel's rows (a broken plot element on the way is listed and the apply goes on), plots
// following their tags by name in a data file whose columns changed, plots left out at an open
// kept by the next save until their file is back, and stored ranges of stacked value axes
// whether or not the plot was laid out before them.

#include "applierfixture.h"
#include "projectprogram.h"

#include "plot/axes/axis.h"
#include "plot/axes/axisscaler.h"
#include "plot/axes/axissource.h"
#include "plot/data/tagdataset.h"
#include "plot/dataview/dataview.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/markers/axismarker.h"
#include "plot/markers/connectedmarker.h"
#include "plot/markers/connectedmarkermanager.h"
#include "plot/markers/crossmarker.h"
#include "plot/markers/markermanager.h"
#include "plot/markers/notemarker.h"
#include "plot/markers/plottablemarkermanager.h"
#include "plot/markers/pointmarker.h"
#include "plot/plot/fpsplot.h"
#include "plot/plot/markeronplottable.h"
#include "plot/plot/plot.h"
#include "plot/plot/plottable.h"
#include "plot/plot/sourceselection.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/project/projectnodedynamicgroupelement.h"
#include "plot/schema/projectnodemarker.h"
#include "plot/schema/projectnodeplot.h"
#include "plot/schema/projectnodeplots.h"
#include "plot/tables/markermodel.h"
#include "plot/tables/tableplotparts.h"
#include "plot/types/nodeids.h"
#include "plot/types/settingenums.h"

#include <qcustomplot.h>

#include <QFile>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>

using namespace Zv::Plot;
namespace Ids = Types::NodeIds;
using ProjectTesting::applierPlots;
using ProjectTesting::plottedTag;
using ProjectTesting::ProjectProgram;
using ProjectTesting::writeRows;

namespace {

MarkerManager *applierMarkers(DataView &view)
{
    return qobject_cast<MarkerManager *>(view.plot()->parts().markerManager());
}

// Which parts of a marker on a plot are drawn: "(" then h for the vertical line with its
// handle, v for the horizontal line, p for the point, ")".
QString shownParts(Marker &marker)
{
    auto *cross = qobject_cast<CrossMarker *>(&marker);
    if (!cross)
        return QString();
    QString parts;
    if (cross->horizontalMarker() && cross->horizontalMarker()->isVisible())
        parts += QLatin1Char('h');
    if (cross->verticalMarker() && cross->verticalMarker()->isVisible())
        parts += QLatin1Char('v');
    if (cross->pointMarker() && cross->pointMarker()->isVisible())
        parts += QLatin1Char('p');
    return QLatin1Char('(') + parts + QLatin1Char(')');
}

// What a user sees of a data view's plots and markers, in one comparable text: per plot its
// name, visibility, colour, highlights and markers (number, type, x, selected); the notes and
// delta markers by identifier with what they hang on; the markers panel's rows.
QStringList applierPicture(DataView &view)
{
    QStringList lines;
    for (Plottable *plot : applierPlots(view)) {
        QStringList markers;
        for (const auto &[number, marker] : plot->markers())
            markers << QStringLiteral("%1:%2@%3%4%5")
                               .arg(number)
                               .arg(int(marker->groupType()))
                               .arg(marker->position().x)
                               .arg(marker->isSelected() ? QStringLiteral("*") : QString())
                               .arg(shownParts(marker->marker()));
        QStringList highlights;
        for (const Types::PlottableHighlightState state : plot->highlightStates())
            highlights << QString::number(int(state));
        lines << QStringLiteral("plot %1 visible=%2 color=%3 highlights=%4 markers=%5")
                         .arg(plot->name())
                         .arg(plot->isVisible())
                         .arg(plot->color().name(), highlights.join(','), markers.join(' '));
    }
    for (const auto &[id, marker] : applierMarkers(view)->connectedMarkers().markersById()) {
        const auto *note = dynamic_cast<const NoteMarker *>(marker);
        lines << QStringLiteral("connected %1 %2 selected=%3")
                         .arg(id)
                         .arg(note ? QStringLiteral("note '%1'").arg(note->text())
                                   : QStringLiteral("delta"))
                         .arg(marker->isSelected());
    }
    auto *rows = qobject_cast<MarkerModel *>(view.plot()->markerModel());
    for (int row = 0; row < rows->rowCount(); ++row) {
        UniquePlottableID plot;
        const Plottable *found = rows->plotOfRow(row, plot)
                ? view.plot()->findPlottable(plot.group, plot.plottable)
                : nullptr;
        lines << QStringLiteral("row %1: %2").arg(row).arg(found ? found->name() : QString());
    }
    return lines;
}

// The marker elements below a node, each as its key path, its values and whether it waits to be
// applied.
void listMarkerElements(const ProjectNode &node, QStringList &lines)
{
    for (int row = 0; row < node.childCount(); ++row) {
        const ProjectNode *child = node.childAt(row);
        if (!dynamic_cast<const ProjectNodeMarker *>(child)) {
            listMarkerElements(*child, lines);
            continue;
        }
        QStringList values;
        for (int i = 0; i < child->childCount(); ++i) {
            // The unnamed child mirrors the apply state, told below.
            const ProjectNode *value = child->childAt(i);
            if (value->key().isEmpty())
                continue;
            const QVariant v = value->value();
            values << value->key() + '='
                            + (v.userType() == QMetaType::QPointF
                                       ? QStringLiteral("%1,%2").arg(v.toPointF().x()).arg(
                                               v.toPointF().y())
                                       : v.toString());
        }
        const auto state = child->applyState();
        lines << QStringLiteral("%1 %2%3")
                         .arg(child->keyPath(), values.join(' '),
                              state == Types::ProjectNodeApplyState::NotYetAppliedDynamic
                                              || state == Types::ProjectNodeApplyState::NotYetAppliedStatic
                                      ? QStringLiteral(" pending")
                                      : QString());
    }
}

// A data file of 20 rows with the named columns after the time; column "x" holds 1 × the row,
// "y" 2 × and so on, a column whatever its place.
bool writeNamedColumns(const QString &path, const QStringList &names)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write("$DateTime_YMD," + names.join(',').toUtf8() + '\n');
    for (int row = 0; row < 20; ++row) {
        QStringList fields{
                QStringLiteral("2024-05-06 08:00:%1.000").arg(row, 2, 10, QLatin1Char('0'))};
        for (const QString &name : names)
            fields << QString::number((name.at(0).unicode() - 'w') * row);
        file.write(fields.join(',').toUtf8() + '\n');
    }
    return true;
}

// Plots x, y and z of the file loaded first on suitable axes of the first data view and colours
// them red, green and blue; false when the three plots did not come.
bool plotColouredXyz(ProjectProgram &program, DataView &view)
{
    TagDataSet *set = program.datasets().dataSet(Types::DataSetIdxType(0));
    if (!set)
        return false;
    program.window->plotOnSuitable(
            {UniqueSourceID(set, 1), UniqueSourceID(set, 2), UniqueSourceID(set, 3)});
    if (!QTest::qWaitFor([&] { return applierPlots(view).size() == 3; }, 60000))
        return false;
    const QColor colors[] = {QColor(0xc0, 0, 0), QColor(0, 0xa0, 0), QColor(0, 0, 0xc0)};
    for (Plottable *plot : applierPlots(view))
        plot->setColor(colors[plottedTag(*plot).at(0).unicode() - 'x']);
    return true;
}

} // namespace

class TestPlotsComeBack : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        ProjectTesting::prepareApplierProcess(m_dir);
    }

    void plotsAndMarkersComeBack();
    void plotsFollowTheirTagsInAChangedFile_data();
    void plotsFollowTheirTagsInAChangedFile();
    void leftOutPlotsComeBackWithTheirFile_data();
    void leftOutPlotsComeBackWithTheirFile();
    void storedAxisRangesComeBackWhateverTheFirstLayout_data();
    void storedAxisRangesComeBackWhateverTheFirstLayout();

private:
    QTemporaryDir m_dir;
};

void TestPlotsComeBack::plotsAndMarkersComeBack()
{
    QTemporaryDir dir;
    const QString data = dir.filePath("data.csv");
    QVERIFY(writeRows(data, 50));
    ProjectProgram program;
    QVERIFY(program.start());
    QVERIFY(program.loadWithView(data));
    DataView *view = program.window->dataViews().front();
    TagDataSet *set = program.datasets().dataSet(Types::DataSetIdxType(0));
    program.window->plotOnSuitable(
            {UniqueSourceID(set, 0), UniqueSourceID(set, 1), UniqueSourceID(set, 2)});
    QTRY_COMPARE(int(applierPlots(*view).size()), 3);
    std::vector<Plottable *> plots = applierPlots(*view);
    const Types::DataViewID id = view->id();
    // Lines and a point marker, numbered with gaps; the point marker selected.
    using Type = Types::MarkerGroupType;
    QVERIFY(program.window->createMarkerOnPlottable(id, plots[0]->uniqueId(), Type::Line,
                                                    Types::PointF(plots[0]->horizontalSource()->coordinateAt(10), 0.0, true), 7,
                                                    Types::MarkerPositionType::OnData));
    QTRY_VERIFY(plots[0]->findMarker(7));
    // A line reaches every plot.
    QVERIFY(applierMarkers(*view)->plottableMarkers().createMarkers(
            {{plots[0]->groupId(), {plots[0]->id()}}}, Type::Line,
            PlottableMarkerManager::LastSample, Types::PointF(), 9));
    QVERIFY(applierMarkers(*view)->plottableMarkers().createMarkers(
            {{plots[1]->groupId(), {plots[1]->id()}}}, Type::Point,
            PlottableMarkerManager::MiddleSample, Types::PointF(), 4));
    QTRY_VERIFY(plots[1]->findMarker(4) && plots[2]->findMarker(9));
    QVERIFY(view->plot()->setMarkerSelected(plots[1]->uniqueMarkerId(4), true));
    // A note and a delta marker; the note selected.
    QVERIFY(view->plot()->addNoteMarker(plots[1]->uniqueMarkerId(4), QStringLiteral("peak")));
    QVERIFY(view->plot()->addDeltaMarker(plots[0]->uniqueMarkerId(7), plots[0]->uniqueMarkerId(9),
                                         Types::DeltaMarkerType::DyOnly));
    ConnectedMarkerManager &connected = applierMarkers(*view)->connectedMarkers();
    QCOMPARE(int(connected.markersById().size()), 2);
    QVERIFY(program.window->setConnectedMarkerSelected(id, connected.markersById().begin()->first,
                                                       true));
    // A plot hidden, another one highlighted and coloured; the markers panel's rows reordered.
    Plot::ErrorList errors;
    QVERIFY(view->plot()->setPlottableHighlightState(plots[1]->groupId(), plots[1]->id(),
                                                     Types::PlottableHighlightState::Line, true,
                                                     false, errors));
    plots[2]->setColor(QColor(0x20, 0x40, 0x60));
    QVERIFY(plots[2]->setVisible(false));
    auto *rows = qobject_cast<MarkerModel *>(view->plot()->markerModel());
    QTRY_COMPARE(rows->rowCount(), 3);
    QVERIFY(rows->setPlottableRowOrder({{0, plots[2]->uniqueId()}, {1, plots[0]->uniqueId()}}));
    const QStringList before = applierPicture(*view);
    QVERIFY(before.join('\n').contains("delta"));
    QStringList elementsBefore;
    listMarkerElements(program.root(), elementsBefore);
    QCOMPARE(elementsBefore.size(), 7);

    QVERIFY(program.saveAndReload(dir.filePath("p.zvp")));
    // A plot element whose plot cannot come back (tag 9 does not exist) is listed and the
    // rest is applied.
    ProjectNode *views = program.root().findNode(Ids::DataViews, true);
    QVERIFY(views && views->childCount() == 1);
    auto *plotElements
            = dynamic_cast<ProjectNodePlots *>(views->childAt(0)->findNode(Ids::DataViewPlots, true));
    QVERIFY(plotElements);
    const QString broken = ProjectNodePlots::plotKey(0, 0, Types::timestampsTagIndex, 0, 9);
    QVERIFY(plotElements
                    ->insertElementByUid(broken,
                                         plotElements->makeElement(
                                                 broken,
                                                 Types::ProjectNodeApplyState::NotYetAppliedDynamic,
                                                 PlotNodeProperties()),
                                         true)
                    .second);
    const QString brokenPath = plotElements->elementByUid(broken)->keyPath();
    program.prompts.clear();
    QVERIFY(program.window->applyProject(MainWindow::ApplyOpenedProject));
    QVERIFY(program.applied());
    QTRY_COMPARE(program.window->dataViews().size(), 1);
    view = program.window->dataViews().front();
    QTRY_COMPARE(applierPicture(*view), before);
    // The restored markers' elements are the stored ones, with the same values, none of them
    // still waiting, none made twice.
    QStringList elementsAfter;
    listMarkerElements(program.root(), elementsAfter);
    QCOMPARE(elementsAfter, elementsBefore);
    QCOMPARE(program.prompts.size(), size_t(1));
    QVERIFY2(program.prompts[0].informativeText.startsWith(
                     QStringLiteral("Number of errors: 1\nFirst error: Failed to apply node: '%1'")
                             .arg(brokenPath)),
             qPrintable(program.prompts[0].informativeText));
    QVERIFY(program.prompts[0].informativeText.contains("Reason: The plot does not exist."));
}

void TestPlotsComeBack::plotsFollowTheirTagsInAChangedFile_data()
{
    QTest::addColumn<QStringList>("columns"); // the file's columns when the project is opened
    QTest::addColumn<QStringList>("shown"); // per plot: its tag, colour and markers panel row
    QTest::addColumn<QStringList>("summary"); // the lines of the summary's details

    const QString moved = QStringLiteral("The tag '%1' is in another column of the file '%2' "
                                         "than when the project was saved. Its plots show it "
                                         "from there.");
    const QString gone = QStringLiteral("The file '%2' no longer has the tag '%1'. Its plots are "
                                        "left out.");
    QTest::newRow("unchanged") << QStringList{"x", "y", "z"}
                               << QStringList{"x #c00000 row 0", "y #00a000 row 1",
                                              "z #0000c0 row 2"}
                               << QStringList();
    QTest::newRow("column removed")
            << QStringList{"x", "z"} << QStringList{"x #c00000 row 0", "z #0000c0 row 1"}
            << QStringList{gone.arg("y"), moved.arg("z")};
    QTest::newRow("columns moved")
            << QStringList{"z", "x", "y"}
            << QStringList{"x #c00000 row 0", "y #00a000 row 1", "z #0000c0 row 2"}
            << QStringList{moved.arg("x"), moved.arg("y"), moved.arg("z")};
    QTest::newRow("column renamed")
            << QStringList{"x", "w", "z"} << QStringList{"x #c00000 row 0", "z #0000c0 row 1"}
            << QStringList{gone.arg("y")};
}

void TestPlotsComeBack::plotsFollowTheirTagsInAChangedFile()
{
    QFETCH(QStringList, columns);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, summary);
    QTemporaryDir dir;
    const QString data = dir.filePath("data.csv");
    const QString project = dir.filePath("p.zvp");
    QVERIFY(writeNamedColumns(data, {"x", "y", "z"}));
    ProjectProgram program;
    QVERIFY(program.start());
    QVERIFY(program.loadWithView(data));
    DataView *view = program.window->dataViews().front();
    QVERIFY(plotColouredXyz(program, *view));
    // A note on the last marker of z's plot.
    Plottable *zPlot = applierPlots(*view).back();
    QCOMPARE(plottedTag(*zPlot), QStringLiteral("z"));
    QTRY_VERIFY(!zPlot->markers().empty());
    QVERIFY(view->plot()->addNoteMarker(zPlot->uniqueMarkerId(zPlot->markers().rbegin()->first),
                                        QStringLiteral("on z")));
    program.files << project;
    QVERIFY(program.window->saveProject(true));
    QVERIFY(program.window->closeProject(false));

    QVERIFY(writeNamedColumns(data, columns));
    program.prompts.clear();
    QVERIFY(program.window->openProject(project, false));
    QVERIFY(program.applied());
    QTRY_COMPARE(program.window->dataViews().size(), 1);
    view = program.window->dataViews().front();

    // Each plot shows the tag it was saved with, in its colour, with its markers panel row.
    auto *rows = qobject_cast<MarkerModel *>(view->plot()->markerModel());
    QStringList seen;
    for (Plottable *plot : applierPlots(*view)) {
        int row = -1;
        for (int r = 0; r < rows->rowCount(); ++r) {
            UniquePlottableID id;
            if (rows->plotOfRow(r, id) && id == plot->uniqueId())
                row = r;
        }
        seen << QStringLiteral("%1 %2 row %3")
                        .arg(plottedTag(*plot), plot->color().name())
                        .arg(row);
        QCOMPARE(int(plot->markers().size()), 2);
    }
    std::sort(seen.begin(), seen.end());
    QCOMPARE(seen, shown);
    // The note stays on z's plot wherever z is now.
    QStringList notes;
    for (const auto &entry : applierMarkers(*view)->connectedMarkers().markersById()) {
        const auto *note = dynamic_cast<const NoteMarker *>(entry.second);
        for (PlottableMarker *marker : entry.second->attachedMarkers())
            notes << QStringLiteral("'%1' on %2")
                             .arg(note ? note->text() : QString(),
                                  plottedTag(*entry.second->attachedPlottable(marker)));
    }
    QCOMPARE(notes, QStringList{"'on z' on z"});

    // One summary names every tag that moved or went, with the file; nothing is marked changed,
    // as for any other part that could not be restored.
    if (summary.isEmpty()) {
        QVERIFY(program.prompts.empty());
    } else {
        QCOMPARE(program.prompts.size(), size_t(1));
        QStringList details;
        int number = 0;
        for (const QString &line : summary)
            details << QStringLiteral("Error %1: %2").arg(++number).arg(line.arg(data));
        QCOMPARE(program.prompts[0].detailedText, details.join('\n'));
        QVERIFY2(program.prompts[0].informativeText.startsWith(
                         QStringLiteral("Number of errors: %1\nFirst error: %2")
                                 .arg(summary.size())
                                 .arg(summary.first().arg(data))),
                 qPrintable(program.prompts[0].informativeText));
    }
    QVERIFY(!program.model().isModified());

    // Saved again and reopened on the same file, the project shows the same. The tags that
    // moved were saved where they are now; a tag still gone is named again, as its plots are
    // kept for the day the file has it again.
    QVERIFY(program.window->saveProject(false));
    QVERIFY(program.window->closeProject(false));
    program.prompts.clear();
    QVERIFY(program.window->openProject(project, false));
    QVERIFY(program.applied());
    QTRY_COMPARE(program.window->dataViews().size(), 1);
    view = program.window->dataViews().front();
    QStringList again;
    for (Plottable *plot : applierPlots(*view))
        again << plottedTag(*plot);
    std::sort(again.begin(), again.end());
    QStringList tags;
    for (const QString &line : shown)
        tags << line.section(' ', 0, 0);
    QCOMPARE(again, tags);
    QStringList stillGone;
    for (const QString &line : summary) {
        if (line.contains(QStringLiteral("no longer has the tag")))
            stillGone
                    << QStringLiteral("Error %1: %2").arg(stillGone.size() + 1).arg(line.arg(data));
    }
    if (stillGone.isEmpty()) {
        QVERIFY(program.prompts.empty());
    } else {
        QCOMPARE(program.prompts.size(), size_t(1));
        QCOMPARE(program.prompts[0].detailedText, stillGone.join('\n'));
    }
}

void TestPlotsComeBack::leftOutPlotsComeBackWithTheirFile_data()
{
    QTest::addColumn<QString>("change"); // what became of the data file
    QTest::addColumn<QStringList>("shownMeanwhile"); // the tags plotted while it is so
    // What the summary says when the file is back: a tag that moved in the changed file was
    // saved where it was then.
    QTest::addColumn<QStringList>("summaryAtReturn");
    QTest::newRow("file missing") << "missing" << QStringList() << QStringList();
    QTest::newRow("file refused") << "refused" << QStringList() << QStringList();
    QTest::newRow("tag gone from the file")
            << "changed" << QStringList{"x", "z"}
            << QStringList{"Error 1: The tag 'z' is in another column of the file '%1' than when "
                           "the project was saved. Its plots show it from there."};
}

// A project opened while its data file is missing, refused or without a tag leaves those plots
// out; saved meanwhile, it still holds them, so that they come back, markers and note included,
// once the file is back.
void TestPlotsComeBack::leftOutPlotsComeBackWithTheirFile()
{
    QFETCH(QString, change);
    QFETCH(QStringList, shownMeanwhile);
    QFETCH(QStringList, summaryAtReturn);
    QTemporaryDir dir;
    const QString data = dir.filePath("data.csv");
    const QString project = dir.filePath("p.zvp");
    QVERIFY(writeNamedColumns(data, {"x", "y", "z"}));
    const QByteArray original = ProjectTesting::readBytes(data);
    ProjectProgram program;
    QVERIFY(program.start());
    QVERIFY(program.loadWithView(data));
    DataView *view = program.window->dataViews().front();
    QVERIFY(plotColouredXyz(program, *view));
    Plottable *yPlot = applierPlots(*view).at(1);
    QCOMPARE(plottedTag(*yPlot), QStringLiteral("y"));
    QTRY_VERIFY(!yPlot->markers().empty());
    QVERIFY(view->plot()->addNoteMarker(yPlot->uniqueMarkerId(yPlot->markers().rbegin()->first),
                                        QStringLiteral("on y")));
    const QStringList before = applierPicture(*view);
    program.files << project;
    QVERIFY(program.window->saveProject(true));
    QVERIFY(program.window->closeProject(false));

    if (change == QLatin1String("missing"))
        QVERIFY(QFile::remove(data));
    else if (change == QLatin1String("refused"))
        // Other tags, and not one line with a time that can be read.
        QVERIFY(ProjectTesting::writeBytes(data, "$DateTime_YMD,q,r\n06.05.2024 08:00:00,1,2\n"));
    else
        QVERIFY(writeNamedColumns(data, {"x", "z"}));
    // No to the question for the missing file: the reference stays.
    program.answers = {QMessageBox::No};
    QVERIFY(program.window->openProject(project, false));
    QVERIFY(program.applied());
    QTRY_COMPARE(program.window->dataViews().size(), 1);
    view = program.window->dataViews().front();
    QStringList shown;
    for (Plottable *plot : applierPlots(*view))
        shown << plottedTag(*plot);
    std::sort(shown.begin(), shown.end());
    QCOMPARE(shown, shownMeanwhile);
    // The save writes the plots left out back as they were.
    QVERIFY(program.window->saveProject(false));
    QVERIFY(program.window->closeProject(false));

    QVERIFY(ProjectTesting::writeBytes(data, original));
    program.prompts.clear();
    QVERIFY(program.window->openProject(project, false));
    QVERIFY(program.applied());
    QTRY_COMPARE(program.window->dataViews().size(), 1);
    view = program.window->dataViews().front();
    QTRY_COMPARE(applierPicture(*view), before);
    QStringList summary;
    for (const MessagePrompt &prompt : program.prompts)
        summary << prompt.detailedText;
    QCOMPARE(summary, summaryAtReturn.replaceInStrings(QStringLiteral("%1"), data));
}

void TestPlotsComeBack::storedAxisRangesComeBackWhateverTheFirstLayout_data()
{
    QTest::addColumn<bool>("laidOutFirst");
    // The ranges of a small project are applied in the slice that opened the view, before its
    // first redraw; a large one may draw the plot in between.
    QTest::newRow("ranges before the first layout") << false;
    QTest::newRow("plot laid out before the ranges") << true;
}

void TestPlotsComeBack::storedAxisRangesComeBackWhateverTheFirstLayout()
{
    QFETCH(bool, laidOutFirst);
    QTemporaryDir dir;
    const QString data = dir.filePath("data.csv");
    QVERIFY(writeRows(data, 50));
    ProjectProgram program;
    QVERIFY(program.start());
    QVERIFY(program.loadWithView(data));
    DataView *view = program.window->dataViews().front();
    TagDataSet *set = program.datasets().dataSet(Types::DataSetIdxType(0));
    Plot::ErrorList errors;
    view->plot()->plotSources(Types::PlotRequestKind::PlotOnMultipleNewYAxes,
                              {UniqueSourceID(set, 1), UniqueSourceID(set, 2),
                               UniqueSourceID(set, 3)},
                              {}, {}, errors);
    // Three stacked value axes on the drawn plot, each zoomed out beyond its default-scaled
    // range by hand.
    view->plot()->surface()->replotNow();
    QVERIFY(view->plot()->surface()->axisRect()->rect().height() > 1);
    const auto valueAxes = [](DataView &shown) {
        std::vector<Axis *> axes;
        const auto &all = shown.plot()->axes();
        const auto vertical = all.find(Types::AxisDirection::Vertical);
        if (vertical != all.end())
            for (const auto &entry : vertical->second)
                axes.push_back(entry.second);
        return axes;
    };
    const std::vector<Axis *> before = valueAxes(*view);
    QCOMPARE(int(before.size()), 3);
    QTRY_VERIFY(std::all_of(before.begin(), before.end(),
                            [](const Axis *axis) { return axis->visibleRange().valid; }));
    std::vector<Range> saved;
    int step = 0;
    for (Axis *axis : before) {
        const Range scaled = axis->defaultScaler()->scale(*axis);
        QVERIFY(scaled.valid);
        const double w = scaled.width();
        ++step;
        QVERIFY(axis->setVisibleRange(Range(scaled.lower - 0.06 * w * step,
                                            scaled.upper + 0.05 * w * step)));
        saved.push_back(axis->visibleRange());
        QVERIFY(saved.back().width() > w);
    }

    QVERIFY(program.saveAndReload(dir.filePath("p.zvp")));
    // The plot of the reopened view laid out as soon as its axes exist.
    QMetaObject::Connection layout;
    if (laidOutFirst)
        layout = connect(program.window.get(), &MainWindow::axesChanged, program.window.get(),
                         [&program] {
                             for (DataView *opened : program.window->dataViews()) {
                                 opened->plot()->surface()->replotNow();
                                 QVERIFY(opened->plot()->surface()->axisRect()->rect().height()
                                         > 0);
                             }
                         });
    QVERIFY(program.window->applyProject(MainWindow::ApplyOpenedProject));
    QVERIFY(program.applied());
    QObject::disconnect(layout);
    QTRY_COMPARE(program.window->dataViews().size(), 1);
    view = program.window->dataViews().front();
    const std::vector<Axis *> reopened = valueAxes(*view);
    QCOMPARE(reopened.size(), saved.size());
    // The file holds nine decimals.
    const auto same = [](const Range &a, const Range &b) {
        return a.valid && b.valid && std::abs(a.lower - b.lower) < 1e-6
                && std::abs(a.upper - b.upper) < 1e-6;
    };
    for (size_t i = 0; i < saved.size(); ++i) {
        QTRY_VERIFY2(same(reopened[i]->visibleRange(), saved[i]),
                     qPrintable(QStringLiteral("axis %1: %2...%3, saved %4...%5")
                                        .arg(i)
                                        .arg(reopened[i]->visibleRange().lower)
                                        .arg(reopened[i]->visibleRange().upper)
                                        .arg(saved[i].lower)
                                        .arg(saved[i].upper)));
    }
    // Drawn at its size, the plot keeps them.
    view->plot()->surface()->replotNow();
    for (size_t i = 0; i < saved.size(); ++i)
        QVERIFY(same(reopened[i]->visibleRange(), saved[i]));
}

QTEST_MAIN(TestPlotsComeBack)
#include "tst_plotscomeback.moc"
