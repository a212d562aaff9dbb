// The project applier in-process, over the real settings tree and System of a started GUI
// context: nothing pending, the questions of a session restore, missing data files, data files
// that give nothing named with their cause in the summary, plots, markers, notes, delta markers
// and the markers panel's rows coming back (a broken plot element on the way is listed and the
// apply goes on), plots following their tags by name in a data file whose columns changed,
// stored ranges of stacked value axes coming back whether or not the plot was laid out before
// them, the progress dialog's two forms, progress that follows the work, the summary of errors
// and Abort during a load.

#include "projectprogram.h"

#include "base/app/widgets/actionopenmdisubwindow.h"
#include "plot/app/widgets/guiappcontext.h"
#include "plot/data/system.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagstorage.h"
#include "plot/axes/axis.h"
#include "plot/axes/axisscaler.h"
#include "plot/axes/axissource.h"
#include "plot/data/tagdataset.h"
#include "plot/dataview/dataview.h"
#include "plot/dialogs/applyprojectprogressdialog.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/mainwindow/projectapplier.h"
#include "plot/mainwindow/projectwidget.h"
#include "plot/mainwindow/statusbar.h"
#include "plot/markers/axismarker.h"
#include "plot/markers/connectedmarker.h"
#include "plot/markers/crossmarker.h"
#include "plot/markers/pointmarker.h"
#include "plot/markers/connectedmarkermanager.h"
#include "plot/markers/markermanager.h"
#include "plot/markers/plottablemarkermanager.h"
#include "plot/markers/notemarker.h"
#include "plot/plot/fpsplot.h"
#include "plot/plot/markeronplottable.h"
#include "plot/plot/plot.h"
#include "plot/plot/plottable.h"
#include "plot/plot/plottablegroup.h"
#include "plot/plot/sourceselection.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/project/projectnodedynamicgroupelement.h"
#include "plot/project/projectnodeapplyerror.h"
#include "plot/schema/config.h"
#include "plot/schema/projectlimits.h"
#include "plot/schema/projectnodedataview.h"
#include "plot/schema/projectnodeplot.h"
#include "plot/schema/projectnodeplots.h"
#include "plot/tables/markermodel.h"
#include "plot/tables/tableplotparts.h"
#include "plot/types/settingenums.h"
#include "plot/types/nodeids.h"

#include <qcustomplot.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>

using namespace Zv::Plot;
namespace Ids = Types::NodeIds;
using ProjectTesting::ProjectProgram;
using ProjectTesting::readBytes;

namespace {

// Writes a header and one line per row, a second apart: a is the row, b twice the row, c the row
// modulo 7. The hour stays 08 and the minutes wrap at 60, so row 3600 has the time of row 0 again
// and the large files of the load tests repeat their times. False means that the file could not be
// opened and nothing was written, which the callers check with QVERIFY.
bool writeRows(const QString &path, int rows)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write("$DateTime_YMD,a,b,c\n");
    // Row 125 gives 125 / 60 % 60 = 2 minutes and 125 % 60 = 5 seconds, so the line reads
    // "2024-05-06 08:02:05.000,125,250,6". The two-digit fields padded with '0' keep the time in
    // one fixed form.
    for (int row = 0; row < rows; ++row)
        file.write(QStringLiteral("2024-05-06 08:%1:%2.000,%3,%4,%5\n")
                           .arg(row / 60 % 60, 2, 10, QLatin1Char('0'))
                           .arg(row % 60, 2, 10, QLatin1Char('0'))
                           .arg(row)
                           .arg(row * 2)
                           .arg(row % 7)
                           .toUtf8());
    return true;
}

// The plots of a data view in group and plot order.
std::vector<Plottable *> applierPlots(DataView &view)
{
    // The pointers are borrowed from the plot's groups, which keep the ownership. They hold only
    // as long as the view and its plots do, so the tests fetch them anew after closing and
    // reopening a project.
    std::vector<Plottable *> plots;
    for (const auto &group : view.plot()->groups())
        for (const auto &entry : group.second->plottables())
            plots.push_back(entry.second.get());
    return plots;
}

// The cast gives the marker manager only for a plot built with the parts that initTestCase()
// installs. The callers use the result without a check, so those parts must be in place before a
// plot is created.
MarkerManager *applierMarkers(DataView &view)
{
    return qobject_cast<MarkerManager *>(view.plot()->parts().markerManager());
}

// Which parts of a marker on a plot are drawn: "(" then h for the vertical line with its
// handle, v for the horizontal line, p for the point, ")".
QString shownParts(Marker &marker)
{
    auto *cross = qobject_cast<CrossMarker *>(&marker);
    // A marker of another kind gives an empty text, while a cross marker with nothing drawn gives
    // "()". The two cases stay apart in a comparison.
    if (!cross)
        return QString();
    QString parts;
    // The h follows the visibility of horizontalMarker() and the v that of verticalMarker(). Each
    // sub-marker is tested for null first, since a cross marker need not have all three; one that
    // is absent counts as not drawn.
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
    // The text is taken once before saving and again after reopening, and the two lists must be
    // equal. It therefore uses names, numbers and positions and never addresses, which differ
    // between two openings. Whatever is to be checked for its return has to be put in here.
    QStringList lines;
    for (Plottable *plot : applierPlots(view)) {
        QStringList markers;
        // One marker becomes "number:type@x", then "*" if it is selected, then the drawn parts. A
        // selected point marker 4 thus starts with "4:", has its x after the "@" and its "*" just
        // before the bracket.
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
        // The last arg() takes three texts at once. They are filled in a single pass, so a percent
        // sign inside one of them cannot be taken for a placeholder.
        lines << QStringLiteral("plot %1 visible=%2 color=%3 highlights=%4 markers=%5")
                         .arg(plot->name())
                         .arg(plot->isVisible())
                         .arg(plot->color().name(), highlights.join(','), markers.join(' '));
    }
    for (const auto &[id, marker] : applierMarkers(view)->connectedMarkers().markersById()) {
        // The cast is null for anything but a note, and such a marker is written as "delta". A
        // note adds its text; a delta marker is compared by its identifier and its selection.
        const auto *note = dynamic_cast<const NoteMarker *>(marker);
        lines << QStringLiteral("connected %1 %2 selected=%3")
                         .arg(id)
                         .arg(note ? QStringLiteral("note '%1'").arg(note->text())
                                   : QStringLiteral("delta"))
                         .arg(marker->isSelected());
    }
    auto *rows = qobject_cast<MarkerModel *>(view.plot()->markerModel());
    // The row number is part of the line, so a changed row order changes the picture even if the
    // same plots are listed.
    for (int row = 0; row < rows->rowCount(); ++row) {
        UniquePlottableID plot;
        // plotOfRow() fills in the identifier and tells whether the row has a plot; the plot is
        // looked up only if it does. A row without one, or whose plot is not found, is written
        // with an empty name instead of being dropped, so the number of rows is compared too.
        const Plottable *found = rows->plotOfRow(row, plot)
                ? view.plot()->findPlottable(plot.group, plot.plottable)
                : nullptr;
        lines << QStringLiteral("row %1: %2").arg(row).arg(found ? found->name() : QString());
    }
    return lines;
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
        // The factor is the distance of the letter from 'w': x gives 1, y 2 and z 3, so row 5
        // holds 5, 10 and 15. A column called "w" has the factor 0 and holds zeros throughout.
        for (const QString &name : names)
            fields << QString::number((name.at(0).unicode() - 'w') * row);
        file.write(fields.join(',').toUtf8() + '\n');
    }
    return true;
}

// The tag a plot shows, by name.
QString plottedTag(const Plottable &plot)
{
    const UniqueSourceID &source = plot.uniqueId().plottable.vertical;
    return source.dataSet ? source.dataSet->tagName(source.tag) : QString();
}

// Pictures are written only when the environment variable names a folder; a normal run skips this.
// The result of save() is not checked, so a folder that cannot be written to does not fail a test.
void saveApplierShot(QWidget &widget, const QString &name)
{
    const QString folder = qEnvironmentVariable("CURVALO_SHOTS_DIR");
    if (!folder.isEmpty())
        widget.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

} // namespace

// Each test creates its own program and temporary folder, so no test depends on what another one
// left behind. Qt Test calls the private slots in the order of their declaration, and a slot
// ending in "_data" supplies the rows for the slot of the same name, which then runs once per row.
class TestProjectApplier : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test. Both the environment variable and the plot
    // parts have to be set before a program is created, because they apply to the whole process.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Points the runtime directory at the private folder, so that what is kept there during
        // the run does not mix with that of the user's session.
        qputenv("XDG_RUNTIME_DIR", m_dir.path().toLocal8Bit());
        // The plots carry markers and the markers panel its rows, as in the program.
        TablePlotParts::install();
    }

    void nothingPendingStartsNothing();
    void sessionQuestions_data();
    void sessionQuestions();
    void projectOpensAfterTheSessionWasDeclined();
    void missingLastProjectCancelledCountsAsNo();
    void missingDataset_data();
    void missingDataset();
    void refusedDataFileIsNamedInTheSummary_data();
    void refusedDataFileIsNamedInTheSummary();
    void plotsAndMarkersComeBack();
    void plotsFollowTheirTagsInAChangedFile_data();
    void plotsFollowTheirTagsInAChangedFile();
    void storedAxisRangesComeBackWhateverTheFirstLayout_data();
    void storedAxisRangesComeBackWhateverTheFirstLayout();
    void dialogIsMinimalWithoutDatasetsOrViews();
    void progressMovesWithTheWork();
    void summaryTexts();
    void abortDuringALoadEndsWithoutSummary();
    void abortedOpenSavesWhatTheWindowShows_data();
    void abortedOpenSavesWhatTheWindowShows();
    void sessionAboveTheBoundsRestoresNoViews();

private:
    // Kept as a member so that the folder exists until the last test has ended; its destructor
    // removes it.
    QTemporaryDir m_dir;
};

void TestProjectApplier::nothingPendingStartsNothing()
{
    ProjectProgram program;
    QVERIFY(program.start());
    QSignalSpy opened(program.window.get(), &MainWindow::dataViewOpened);
    // Whatever the start left waiting is applied once; then nothing is pending.
    if (program.window->applyProject(MainWindow::ApplyOpenedProject))
        QVERIFY(program.applied());
    QVERIFY(!program.window->applyProject(MainWindow::ApplyOpenedProject));
    QVERIFY(!program.window->runningApplier());
    // The count covers the dialogs of the whole process, so it must reach zero and not merely have
    // no visible dialog. It is polled because a dialog may be deleted only when the event loop
    // runs again.
    QTRY_COMPARE(Zv::Base::Util::InstanceOf<ApplyProjectProgressDialog>::instanceCount().load(), 0);
    QVERIFY(program.prompts.empty());
}

void TestProjectApplier::sessionQuestions_data()
{
    // "named" decides whether the stored workspace belongs to a project file, "modified" sets its
    // flag, and "answer" is the button pressed. The %1 in "question" stands for the temporary
    // folder, which is known only when the test runs.
    QTest::addColumn<bool>("named");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("question");
    QTest::newRow("project, Yes") << true << false << int(QMessageBox::Yes)
                                  << "Continue with project of the last session?\n\nName: "
                                     "p.zvp\nPath: %1";
    QTest::newRow("modified project, No")
            << true << true << int(QMessageBox::No)
            << "Continue with project of the last session?\nWARNING: That project has unsaved "
               "modifications.\n\nName: p.zvp\nPath: %1";
    // Without a project name the question is about the datasets and views, and it has no
    // placeholder for a path.
    QTest::newRow("datasets and views, No")
            << false << false << int(QMessageBox::No)
            << "Restore the loaded datasets and open data views of the last session?";
}

void TestProjectApplier::sessionQuestions()
{
    QFETCH(bool, named);
    QFETCH(bool, modified);
    QFETCH(int, answer);
    QFETCH(QString, question);
    QTemporaryDir dir;
    const QString data = dir.filePath("data.csv");
    QVERIFY(writeRows(data, 5));
    const QString project = dir.filePath("p.zvp");
    ProjectProgram program;
    QVERIFY(program.start());
    QVERIFY(program.loadWithView(data));
    QVERIFY(program.saveAndReload(project));
    // Emptying both the name and the path turns the saved project into a plain workspace without a
    // file. That is what makes the program ask the shorter question.
    if (!named) {
        program.root().setValue<QString>(Ids::ProjectFileName, QString());
        program.root().setValue<QString>(Ids::ProjectPath, QString());
    }
    program.root().setValue<bool>(Ids::ProjectModified, modified);
    // Prompts shown while the project was being saved and reloaded are dropped here, so the count
    // of one below belongs to the restore alone.
    program.prompts.clear();
    program.answers = {answer};
    QVERIFY(program.window->applyProject(MainWindow::ApplyRestoreSession));
    QVERIFY(program.applied());
    QCOMPARE(program.prompts.size(), size_t(1));
    QCOMPARE(program.prompts[0].title, program.window->applicationName());
    // For the question without a placeholder arg() changes nothing and only logs a warning, so the
    // same line serves all three rows.
    QCOMPARE(program.prompts[0].text, question.arg(dir.path()));
    QCOMPARE(program.prompts[0].buttons, QMessageBox::Yes | QMessageBox::No);
    const bool yes = answer == QMessageBox::Yes;
    // Yes opens the one saved view and No opens none. The two checks after it follow the same rule
    // for the loaded data and for the datasets node of the project tree, so a declined session
    // must not stay behind in the tree either.
    QTRY_COMPARE(program.window->dataViews().size(), yes ? 1 : 0);
    QCOMPARE(program.datasets().size(), yes ? 1 : 0);
    QCOMPARE(program.root().findNode(Ids::Datasets, true)->childCount(), yes ? 1 : 0);
    // A project file is current only if the session was accepted and had a name. Accepting an
    // unnamed workspace would leave it empty too.
    QCOMPARE(program.window->projectFileName(), yes && named ? project : QString());
}

// Declining the last session must not keep the next Open Project from bringing its views back;
// an open before the start-up has restored the session is refused, since reading the file lets
// the restore run and its No would take the opened project's datasets and views.
void TestProjectApplier::projectOpensAfterTheSessionWasDeclined()
{
    QTemporaryDir dir;
    const QString data = dir.filePath("data.csv");
    QVERIFY(writeRows(data, 5));
    const QString project = dir.filePath("p.zvp");
    {
        ProjectProgram program;
        QVERIFY(program.start());
        QVERIFY(program.loadWithView(data));
        QVERIFY(program.saveAndReload(project));
        // This single answer is meant for the question of the restore. The later open must ask
        // nothing, which the empty prompt list at the end of the block confirms.
        program.answers = {QMessageBox::No};
        QVERIFY(program.window->applyProject(MainWindow::ApplyRestoreSession));
        QVERIFY(program.applied());
        QCOMPARE(program.window->dataViews().size(), 0);
        program.prompts.clear();
        QVERIFY(program.window->openProject(project, false));
        QVERIFY(program.applied());
        QTRY_COMPARE(program.window->dataViews().size(), 1);
        QCOMPARE(program.datasets().size(), 1);
        QCOMPARE(program.window->projectFileName(), project);
        QVERIFY(program.prompts.empty());
    }
    // The block above has ended, so the first program is gone before the second one is created;
    // the two never run side by side.
    ProjectProgram early;
    QVERIFY(early.window);
    QVERIFY(!early.window->isStartupComplete());
    QVERIFY(!early.window->openProject(project, false));
    // Both nodes being empty shows that the refusal comes before the file's contents get into the
    // project tree. A refusal after reading would leave one dataset and one view here.
    QCOMPARE(early.root().findNode(Ids::Datasets, true)->childCount(), 0);
    QCOMPARE(early.root().findNode(Ids::DataViews, true)->childCount(), 0);
    // The refusal says why, in a box that names the file.
    QCOMPARE(early.prompts.size(), size_t(1));
    QCOMPARE(early.prompts[0].title, QStringLiteral("Open Project"));
    QVERIFY(early.prompts[0].text.contains(project));
    QVERIFY(early.prompts[0].text.contains(QStringLiteral("The program is still starting")));
    early.prompts.clear();
    // The same call works after the start, so the refusal leaves nothing behind that blocks a
    // later open.
    QVERIFY(early.start());
    QVERIFY(early.window->openProject(project, false));
    QVERIFY(early.applied());
    QTRY_COMPARE(early.window->dataViews().size(), 1);
}

void TestProjectApplier::missingLastProjectCancelledCountsAsNo()
{
    QTemporaryDir dir;
    const QString data = dir.filePath("data.csv");
    QVERIFY(writeRows(data, 5));
    ProjectProgram program;
    QVERIFY(program.start());
    QVERIFY(program.loadWithView(data));
    QVERIFY(program.saveAndReload(dir.filePath("p.zvp")));
    // The file is moved, not deleted, after the workspace has stored its path. The stored
    // reference therefore points to nothing when the session is restored.
    QVERIFY(QFile::rename(dir.filePath("p.zvp"), dir.filePath("moved.zvp")));
    program.prompts.clear();
    // Yes to correcting the reference, then the file dialog is cancelled; then No.
    program.answers = {QMessageBox::Yes, QMessageBox::No};
    QVERIFY(program.window->applyProject(MainWindow::ApplyRestoreSession));
    QVERIFY(program.applied());
    // The first title comes from saving the project above, the second from the attempt to correct
    // the reference. No file was queued for the second dialog, which is what makes it end as
    // cancelled.
    QCOMPARE(program.dialogTitles(), (QStringList{"Save Project As", "Choose Project"}));
    QCOMPARE(program.prompts.size(), size_t(2));
    QCOMPARE(program.prompts[0].icon, QMessageBox::Warning);
    QCOMPARE(program.prompts[0].text,
             QStringLiteral("The configuration file contains a reference to non-existing "
                            "project:\n%1\nIt may have been moved or deleted.\n\nCorrect project "
                            "reference?\n\nClick [Yes] to select the correct project file.\nClick "
                            "[No] to remove the invalid reference.")
                     .arg(dir.filePath("p.zvp")));
    QCOMPARE(program.prompts[1].text,
             QStringLiteral("Restore the loaded datasets and open data views of the last "
                            "session?"));
    // Starts with a text that is not empty, so the check below can succeed only if getValue() has
    // really written the stored, now empty, name.
    QString name = "x";
    QVERIFY(program.root().getValue<QString>(Ids::ProjectFileName, name));
    // After the cancelled dialog the reference is removed, as if No had been clicked. This is why
    // the second question is the one for a workspace without a project.
    QVERIFY(name.isEmpty());
    QCOMPARE(program.window->dataViews().size(), 0);
}

void TestProjectApplier::missingDataset_data()
{
    // "choose" tells whether a replacement file is queued for the file dialog. With Yes and no
    // queued file the dialog counts as cancelled, and the outcome must match that of No.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("choose");
    QTest::newRow("No keeps the reference") << int(QMessageBox::No) << false;
    QTest::newRow("Yes, cancelled") << int(QMessageBox::Yes) << false;
    QTest::newRow("Yes, another file") << int(QMessageBox::Yes) << true;
}

// Saves a project with two datasets, moves the file of the first and opens the project again. It
// checks the question, the title of the file dialog, the reference stored afterwards and that the
// second dataset keeps its index.
void TestProjectApplier::missingDataset()
{
    QFETCH(int, answer);
    QFETCH(bool, choose);
    QTemporaryDir dir;
    // A folder deep enough for a path of more than 64 characters.
    const QString folder = dir.filePath("a-folder-with-a-rather-long-name/and-another-one-below-it");
    QVERIFY(QDir().mkpath(folder));
    const QString first = QDir(folder).filePath("first.csv");
    const QString second = QDir(folder).filePath("second.csv");
    QVERIFY(writeRows(first, 5));
    QVERIFY(writeRows(second, 7));
    const QString project = dir.filePath("p.zvp");
    ProjectProgram program;
    QVERIFY(program.start());
    QVERIFY(program.loadWithView(first));
    {
        // The spy is created before the file is queued, so the end of the load cannot be missed.
        // Its own block ends it once the file is in; wait() gives up after 20 seconds.
        QSignalSpy finished(&program.window->system(), &System::processingFinished);
        QVERIFY(program.window->system().queueFile(second));
        QVERIFY(finished.wait(20000));
    }
    program.files << project;
    QVERIFY(program.window->saveProject(true));
    QVERIFY(program.window->closeProject(false));
    const QString replacement = dir.filePath("replacement.csv");
    // One rename does two jobs: the path stored in the project no longer exists, and a file with
    // the same contents is ready to be chosen in its place.
    QVERIFY(QFile::rename(first, replacement));

    program.prompts.clear();
    program.answers = {QMessageBox::Yes /* close question */, answer};
    if (choose)
        program.files << replacement;
    QVERIFY(program.window->openProject(project, false));
    QVERIFY(program.applied());
    QVERIFY(!program.prompts.empty());
    const MessagePrompt &question = program.prompts[0];
    QCOMPARE(question.text,
             QStringLiteral("p.zvp contains a reference to non-existing dataset:\n%1\nIt may have "
                            "been moved or deleted.\n\nCorrect dataset reference?\n\nClick [Yes] "
                            "to select the correct dataset file.\nClick [No] to keep the invalid "
                            "reference.")
                     .arg(first));
    QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No);
    if (answer == QMessageBox::Yes) {
        QCOMPARE(program.dialogs.size(), 2); // the save, then the dataset
        // The title shortens a path of more than 64 characters to "..." and its last 61, which
        // makes 64 again. A path of 100 characters would lose its first 39. This check makes sure
        // the temporary path is long enough for the shortening to happen.
        QVERIFY(first.size() > 64);
        QCOMPARE(program.dialogTitles()[1],
                 QStringLiteral("Select Dataset (Original = ...%1)").arg(first.right(61)));
    }
    ProjectNode *datasets = program.root().findNode(Ids::Datasets, true);
    QCOMPARE(datasets->childCount(), 2);
    QString name;
    QString path;
    QVERIFY(datasets->childAt(0)->getValue<QString>(Ids::DatasetFileName, name));
    QVERIFY(datasets->childAt(0)->getValue<QString>(Ids::DatasetPath, path));
    // Only a chosen file replaces the stored name. After No or a cancelled dialog the old name
    // stays, so the project can find the file again if it returns to its place.
    QCOMPARE(name, choose ? QString("replacement.csv") : QString("first.csv"));
    // The project counts as modified only when the reference has changed. Keeping an invalid one
    // is no change that would have to be saved.
    QCOMPARE(program.model().isModified(), choose);
    // The second dataset keeps the second index either way.
    QTRY_COMPARE(program.datasets().size(), 2);
    QVERIFY(program.datasets().dataSet(Types::DataSetIdxType(1)));
}

void TestProjectApplier::refusedDataFileIsNamedInTheSummary_data()
{
    // The marks in angle brackets are instructions to the test: "<deleted>" and "<folder>" stand
    // for the whole content, while "<nul>" is replaced by a zero byte inside it.
    QTest::addColumn<QString>("content"); // "<deleted>", "<folder>" or what the file holds
    QTest::addColumn<QString>("cause");
    QTest::newRow("deleted") << "<deleted>" << "it does not exist";
    QTest::newRow("a folder in its place") << "<folder>" << "it is a folder";
    QTest::newRow("not text")
            << "ELF<nul><nul>"
            << "the file is not text: it holds NUL bytes (binary data, or text in UTF-16)";
    QTest::newRow("empty") << "" << "the file is empty";
    QTest::newRow("comments only") << "$ notes\n$ more notes\n"
                                   << "no line of it names a tag or holds data";
    // The header announces year, month and day, but the only data line gives the day first. Its
    // time cannot be read, so no line is left to store.
    QTest::newRow("no time that can be read")
            << "$DateTime_YMD,a,b,c\n06.05.2024 08:00,1,2,3\n"
            << "no line of the file can be stored: not one of its data lines has a time that "
               "can be read";
}

// A data file of the project that gives nothing: the summary says which file and why, once,
// instead of an error per plot element; the plots of the other file come back.
void TestProjectApplier::refusedDataFileIsNamedInTheSummary()
{
    QFETCH(QString, content);
    QFETCH(QString, cause);
    QTemporaryDir dir;
    const QString first = dir.filePath("first.csv");
    const QString second = dir.filePath("second.csv");
    const QString project = dir.filePath("p.zvp");
    QVERIFY(writeRows(first, 5));
    QVERIFY(writeRows(second, 7));
    ProjectProgram program;
    QVERIFY(program.start());
    QVERIFY(program.loadWithView(first));
    QVERIFY(program.load(second));
    DataView *view = program.window->dataViews().front();
    TagDataSet *firstSet = program.datasets().dataSet(Types::DataSetIdxType(0));
    TagDataSet *secondSet = program.datasets().dataSet(Types::DataSetIdxType(1));
    // Two plots use the first file and one uses the second. The two that will be lost must still
    // give a single error, and the remaining one has the tag c at index 3.
    program.window->plotOnSuitable({UniqueSourceID(firstSet, 1), UniqueSourceID(firstSet, 2),
                                    UniqueSourceID(secondSet, 3)});
    QTRY_COMPARE(int(applierPlots(*view).size()), 3);
    program.files << project;
    QVERIFY(program.window->saveProject(true));
    QVERIFY(program.window->closeProject(false));

    // The old file is removed in each row. For "<deleted>" nothing takes its place; otherwise a
    // folder or a new file gets the same name, so the project's reference leads to something that
    // exists but gives no data.
    QVERIFY(QFile::remove(first));
    if (content == QLatin1String("<folder>"))
        QVERIFY(QDir(dir.path()).mkdir("first.csv"));
    else if (content != QLatin1String("<deleted>"))
        QVERIFY(ProjectTesting::writeBytes(
                first, content.toUtf8().replace("<nul>", QByteArray(1, '\0'))));
    program.prompts.clear();
    // The close question; then, for the deleted file, No keeps the reference.
    program.answers = {QMessageBox::Yes, QMessageBox::No};
    QVERIFY(program.window->openProject(project, false));
    QVERIFY(program.applied());

    QVERIFY(!program.prompts.empty());
    // The summary is shown when the apply ends, so it is the last prompt. A question about a
    // deleted file may come before it, which is why the first prompt is not used.
    const MessagePrompt &summary = program.prompts.back();
    QVERIFY(summary.text.startsWith("The project could not be fully restored."));
    const QString line = QStringLiteral("The file '%1' could not be loaded: %2. Its plots are left "
                                        "out.")
                                 .arg(first, cause);
    QCOMPARE(summary.informativeText,
             QStringLiteral("Number of errors: 1\nFirst error: %1").arg(line));
    QCOMPARE(summary.detailedText, QStringLiteral("Error 1: %1").arg(line));
    // The second file keeps its place: its plot is back, on its data.
    QTRY_COMPARE(program.window->dataViews().size(), 1);
    view = program.window->dataViews().front();
    QTRY_COMPARE(int(applierPlots(*view).size()), 1);
    Plottable *plot = applierPlots(*view).front();
    // The plot must hang on the second file by its path and not merely exist. If the loss of the
    // first file moved the datasets up by one, this check or the tag's name below would show it.
    QCOMPARE(plot->uniqueId().plottable.vertical.dataSet->sourceName(), second);
    QCOMPARE(plottedTag(*plot), QStringLiteral("c"));
}

// Builds a view with markers, a note, a delta marker, highlights, colours and a changed row order,
// and takes its picture. The project is saved and reloaded, one plot element that cannot be
// applied is added, and the reopened view must give the same picture while the summary lists that
// one element.
void TestProjectApplier::plotsAndMarkersComeBack()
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
    // Line marker 7 is placed at the horizontal coordinate of sample 10 of the first plot. The 50
    // rows of the file make sure that this sample exists.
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
    // Marker creation may finish later, so both results are awaited before they are used. Marker 9
    // was asked for on the first plot only; finding it on the third shows that the line has
    // reached the others.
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
    // The order can be set only for rows that exist, so the panel is first given time to list all
    // three plots.
    QTRY_COMPARE(rows->rowCount(), 3);
    QVERIFY(rows->setPlottableRowOrder({{0, plots[2]->uniqueId()}, {1, plots[0]->uniqueId()}}));
    // Taken after the last change. Anything altered between this line and the save would be
    // missing from the picture and make the later comparison fail.
    const QStringList before = applierPicture(*view);
    // Guards against an empty comparison: without a delta marker in the first picture, its loss
    // would go unnoticed.
    QVERIFY(before.join('\n').contains("delta"));

    QVERIFY(program.saveAndReload(dir.filePath("p.zvp")));
    // A plot element whose plot cannot come back (tag 9 does not exist) is listed and the
    // rest is applied.
    ProjectNode *views = program.root().findNode(Ids::DataViews, true);
    QVERIFY(views && views->childCount() == 1);
    auto *plotElements
            = dynamic_cast<ProjectNodePlots *>(views->childAt(0)->findNode(Ids::DataViewPlots, true));
    QVERIFY(plotElements);
    // The file has the time and three columns, so its tags end at index 3 and tag 9 names a plot
    // that cannot be made.
    const QString broken = ProjectNodePlots::plotKey(0, 0, Types::timestampsTagIndex, 0, 9);
    // The second part of the returned pair tells whether the element was inserted. It must be new,
    // since an existing element under this key would mean that nothing broken was added. Its state
    // marks it as still to be applied, so the apply will come to it.
    QVERIFY(plotElements
                    ->insertElementByUid(broken,
                                         plotElements->makeElement(
                                                 broken,
                                                 Types::ProjectNodeApplyState::NotYetAppliedDynamic,
                                                 PlotNodeProperties()),
                                         true)
                    .second);
    // Read before the apply, while the element is known to be in the tree; the path is needed
    // afterwards for the expected text of the error.
    const QString brokenPath = plotElements->elementByUid(broken)->keyPath();
    program.prompts.clear();
    QVERIFY(program.window->applyProject(MainWindow::ApplyOpenedProject));
    QVERIFY(program.applied());
    QTRY_COMPARE(program.window->dataViews().size(), 1);
    view = program.window->dataViews().front();
    // The picture is polled because markers and panel rows may arrive shortly after the apply has
    // ended. Equality here also shows that the broken element did not stop the elements after it.
    QTRY_COMPARE(applierPicture(*view), before);
    QCOMPARE(program.prompts.size(), size_t(1));
    QVERIFY2(program.prompts[0].informativeText.startsWith(
                     QStringLiteral("Number of errors: 1\nFirst error: Failed to apply node: '%1'")
                             .arg(brokenPath)),
             qPrintable(program.prompts[0].informativeText));
    QVERIFY(program.prompts[0].informativeText.contains("Reason: The plot does not exist."));
}

void TestProjectApplier::plotsFollowTheirTagsInAChangedFile_data()
{
    QTest::addColumn<QStringList>("columns"); // the file's columns when the project is opened
    QTest::addColumn<QStringList>("shown"); // per plot: its tag, colour and markers panel row
    QTest::addColumn<QStringList>("summary"); // the lines of the summary's details

    // The tag is filled in below and the file's path only in the test. arg() replaces the
    // placeholder with the lowest number, so the first call fills %1 and leaves %2 for the second.
    const QString moved = QStringLiteral("The tag '%1' is in another column of the file '%2' "
                                         "than when the project was saved. Its plots show it "
                                         "from there.");
    const QString gone = QStringLiteral("The file '%2' no longer has the tag '%1'. Its plots are "
                                        "left out.");
    QTest::newRow("unchanged") << QStringList{"x", "y", "z"}
                               << QStringList{"x #c00000 row 0", "y #00a000 row 1",
                                              "z #0000c0 row 2"}
                               << QStringList();
    // The saved file has x, y and z at the tags 1, 2 and 3. Without y, z moves from 3 to 2, so it
    // is reported as moved although its name is the same. The panel closes the gap: z goes from
    // row 2 to row 1.
    QTest::newRow("column removed")
            << QStringList{"x", "z"} << QStringList{"x #c00000 row 0", "z #0000c0 row 1"}
            << QStringList{gone.arg("y"), moved.arg("z")};
    // No tag stays in its place: x goes from 1 to 2, y from 2 to 3 and z from 3 to 1. Colours and
    // rows must still follow the names.
    QTest::newRow("columns moved")
            << QStringList{"z", "x", "y"}
            << QStringList{"x #c00000 row 0", "y #00a000 row 1", "z #0000c0 row 2"}
            << QStringList{moved.arg("x"), moved.arg("y"), moved.arg("z")};
    // The new column "w" takes the place of y but not its plot, since plots are matched by name.
    // The tag z stays at 3 and needs no message.
    QTest::newRow("column renamed")
            << QStringList{"x", "w", "z"} << QStringList{"x #c00000 row 0", "z #0000c0 row 1"}
            << QStringList{gone.arg("y")};
}

// Saves three coloured plots and a note, rewrites the data file with the row's columns while the
// project is closed, and opens the project again. After the checks it saves and reopens once more,
// to show that the corrected places were stored.
void TestProjectApplier::plotsFollowTheirTagsInAChangedFile()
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
    TagDataSet *set = program.datasets().dataSet(Types::DataSetIdxType(0));
    program.window->plotOnSuitable(
            {UniqueSourceID(set, 1), UniqueSourceID(set, 2), UniqueSourceID(set, 3)});
    QTRY_COMPARE(int(applierPlots(*view).size()), 3);
    const QColor colors[] = {QColor(0xc0, 0, 0), QColor(0, 0xa0, 0), QColor(0, 0, 0xc0)};
    // The index is the distance of the tag's letter from 'x', so x takes red, y green and z blue.
    // The colour belongs to the tag and shows whether a plot has come back with the wrong data.
    for (Plottable *plot : applierPlots(*view))
        plot->setColor(colors[plottedTag(*plot).at(0).unicode() - 'x']);
    // A note on the last marker of z's plot.
    Plottable *zPlot = applierPlots(*view).back();
    // The last plot is expected to be the one of z. This check has to hold before the note is
    // attached, because the note's place is judged by that name later.
    QCOMPARE(plottedTag(*zPlot), QStringLiteral("z"));
    QTRY_VERIFY(!zPlot->markers().empty());
    // The note goes on the marker with the highest number. The plot's markers are waited for
    // above, so rbegin() has something to point to.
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
        // Stays at -1 if no row of the panel belongs to the plot, which then appears in the text
        // and fails the comparison.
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
    // Plots may come back in another order when columns have moved. Each text starts with the
    // tag's name, so sorting brings them into the order of the expected list.
    std::sort(seen.begin(), seen.end());
    QCOMPARE(seen, shown);
    // The note stays on z's plot wherever z is now.
    QStringList notes;
    for (const auto &entry : applierMarkers(*view)->connectedMarkers().markersById()) {
        const auto *note = dynamic_cast<const NoteMarker *>(entry.second);
        // One entry is made per attached marker, each with the tag of the plot it hangs on. The
        // expected list has one entry, so a second note, a second attachment or a note on another
        // plot would fail the check.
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
        // Here the path fills the remaining placeholder, and the errors are numbered from 1 in the
        // order of the summary.
        for (const QString &line : summary)
            details << QStringLiteral("Error %1: %2").arg(++number).arg(line.arg(data));
        QCOMPARE(program.prompts[0].detailedText, details.join('\n'));
        QVERIFY2(program.prompts[0].informativeText.startsWith(
                         QStringLiteral("Number of errors: %1\nFirst error: %2")
                                 .arg(summary.size())
                                 .arg(summary.first().arg(data))),
                 qPrintable(program.prompts[0].informativeText));
    }
    // Following a moved tag does not mark the project as modified, so closing it right away would
    // not ask to save.
    QVERIFY(!program.model().isModified());

    // Saved again and reopened on the same file, the project shows the same, without a word.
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
    // Takes the text before the first blank, so "z #0000c0 row 1" gives "z".
    for (const QString &line : shown)
        tags << line.section(' ', 0, 0);
    QCOMPARE(again, tags);
    QVERIFY(program.prompts.empty());
}

void TestProjectApplier::storedAxisRangesComeBackWhateverTheFirstLayout_data()
{
    QTest::addColumn<bool>("laidOutFirst");
    // The ranges of a small project are applied in the slice that opened the view, before its
    // first redraw; a large one may draw the plot in between.
    QTest::newRow("ranges before the first layout") << false;
    QTest::newRow("plot laid out before the ranges") << true;
}

// Sets a different zoom on each of three stacked axes, saves, and opens the project with or
// without a forced layout in between. The stored ranges must come back in both cases and survive a
// later redraw.
void TestProjectApplier::storedAxisRangesComeBackWhateverTheFirstLayout()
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
    // Collects the vertical axes in the order of the plot's map, so the axes before and after
    // reopening can be compared by index. A plot without vertical axes gives an empty list instead
    // of failing.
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
        // The step makes each zoom different, so ranges that swap axes are noticed. For a scaled
        // range of 0 to 100, the first axis gets -6 to 105, the second -12 to 110 and the third
        // -18 to 115.
        QVERIFY(axis->setVisibleRange(Range(scaled.lower - 0.06 * w * step,
                                            scaled.upper + 0.05 * w * step)));
        // The range is read back from the axis, so what is compared later is what the axis
        // accepted. It must be wider than the default range; otherwise an axis that was merely
        // scaled anew could pass for a restored one.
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
                                 // A failing QVERIFY leaves only the lambda here. The failure is
                                 // still recorded, but the test function goes on.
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
        // Both ranges must be valid, and the limits may differ by less than 0.000001. That is far
        // more than the rounding of the ninth decimal and far less than the zooms set above.
        return a.valid && b.valid && std::abs(a.lower - b.lower) < 1e-6
                && std::abs(a.upper - b.upper) < 1e-6;
    };
    for (size_t i = 0; i < saved.size(); ++i) {
        // Polled, because the last ranges may be set a little after the view is open. The message
        // gives both ranges, since an index alone would not show which way an axis had drifted.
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
    // Checked without waiting: the redraw itself must not change the ranges, not even for a moment
    // that a later correction would hide.
    for (size_t i = 0; i < saved.size(); ++i)
        QVERIFY(same(reopened[i]->visibleRange(), saved[i]));
}

void TestProjectApplier::dialogIsMinimalWithoutDatasetsOrViews()
{
    QTemporaryDir dir;
    const QString data = dir.filePath("data.csv");
    QVERIFY(writeRows(data, 5));
    ProjectProgram program;
    QVERIFY(program.start());
    // Only settings-like nodes wait: the dialog waits minimal.
    QVERIFY(program.saveAndReload(dir.filePath("empty.zvp")));
    QSignalSpy started(program.window.get(), &MainWindow::projectFilenameChanged);
    // An empty project may leave nothing to apply, and the dialog may not exist either. The
    // minimal form is therefore checked only when there is one.
    if (program.window->applyProject(MainWindow::ApplyOpenedProject)) {
        auto *applier = qobject_cast<ProjectApplier *>(program.window->runningApplier());
        QVERIFY(applier);
        if (applier->progressDialog()) {
            QVERIFY(applier->progressDialog()->isMinimalMode());
            saveApplierShot(*applier->progressDialog(), QStringLiteral("apply-dialog-minimal"));
        }
        // The first apply has to end before data is loaded and the next project is saved; the
        // second half starts from an idle program.
        QVERIFY(program.applied());
    }
    // With a dataset it shows at once in its normal form.
    QVERIFY(program.loadWithView(data));
    QVERIFY(program.saveAndReload(dir.filePath("data.zvp")));
    QVERIFY(program.window->applyProject(MainWindow::ApplyOpenedProject));
    auto *applier = qobject_cast<ProjectApplier *>(program.window->runningApplier());
    QVERIFY(applier && applier->progressDialog());
    // One dataset and one view are waiting now, so the dialog must have its normal form as soon as
    // it exists, before any of the work is done.
    QVERIFY(!applier->progressDialog()->isMinimalMode());
    QTRY_VERIFY(applier->progressDialog()->isVisible());
    saveApplierShot(*applier->progressDialog(), QStringLiteral("apply-dialog-normal"));
    QVERIFY(program.applied());
    QTRY_COMPARE(program.window->dataViews().size(), 1);
}

// A load that takes a while, then data views, each of which takes long to open: the progress
// moves while the file is read, and has covered about the share of the time the views took
// once they are open (counted by nodes, they were a few per cent of it).
void TestProjectApplier::progressMovesWithTheWork()
{
    // Eight views on a file of 400000 rows give both phases, loading and opening, a duration that
    // can be measured.
    constexpr int views = 8;
    QTemporaryDir dir;
    const QString data = dir.filePath("data.csv");
    QVERIFY(writeRows(data, 400000));
    ProjectProgram program;
    QVERIFY(program.start());
    QVERIFY(program.loadWithView(data));
    DataView *first = program.window->dataViews().front();
    TagDataSet *set = program.datasets().dataSet(Types::DataSetIdxType(0));
    program.window->plotOnSuitable({UniqueSourceID(set, 1)});
    QTRY_COMPARE(int(applierPlots(*first).size()), 1);
    // Each pass waits until the new view is counted. Without that the loop could trigger the
    // action again before the number had grown and end with more than eight views.
    while (program.window->dataViews().size() < views) {
        const int before = program.window->dataViews().size();
        program.window->findAction(5200)->trigger();
        QTRY_COMPARE(program.window->dataViews().size(), before + 1);
    }
    QVERIFY(program.saveAndReload(dir.filePath("p.zvp")));

    program.prompts.clear();
    // As long as this spy is empty the file is still being read. It is created before the apply
    // starts, so the end of the load cannot slip past it.
    QSignalSpy loaded(&program.system(), &System::processingFinished);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(program.window->applyProject(MainWindow::ApplyOpenedProject));
    auto *applier = qobject_cast<ProjectApplier *>(program.window->runningApplier());
    QVERIFY(applier);
    double shown = 0.0;
    int reportsDuringTheLoad = 0;
    int opened = 0;
    double shownWhenOpen = -1.0;
    qint64 openMs = -1;
    // Keeps the latest share of the work; a total of zero counts as no progress instead of being
    // divided by. Reports with a value above zero that come before the load has ended are counted
    // for the last check.
    connect(applier, &ProjectNodeApplier::applyProgress, this, [&](int value, int total) {
        shown = total > 0 ? double(value) / double(total) : 0.0;
        if (loaded.isEmpty() && value > 0)
            ++reportsDuringTheLoad;
    });
    connect(program.window.get(), &MainWindow::dataViewOpened, this, [&] { ++opened; });
    // The moment wanted is the first node after the eighth view that is not a data view itself.
    // There the current progress and the time are stored, once only, since openMs is no longer
    // negative afterwards.
    connect(applier, &ProjectNodeApplier::currentNodeChanged, this, [&](ProjectNode &node) {
        if (opened == views && openMs < 0 && !dynamic_cast<ProjectNodeDataView *>(&node)) {
            shownWhenOpen = shown;
            openMs = clock.elapsed();
        }
    });
    QSignalSpy ended(applier, &ProjectNodeApplier::applyFinished);
    QVERIFY(ended.wait(60000));
    const qint64 applyMs = clock.elapsed();
    QCOMPARE(program.window->dataViews().size(), views);
    // Still -1 if the moment was never met, for example if no other node followed the views. The
    // shares below would then mean nothing.
    QVERIFY(openMs > 0);
    const double timeShare = double(openMs) / double(applyMs);
    qInfo("views open after %.0f %% of the time, progress %.0f %%", timeShare * 100.0,
          shownWhenOpen * 100.0);
    // If the views are open after 2400 of 3000 ms, the share is 0.8 and the progress must lie
    // between 0.5 and 1.1. The wide margin allows for machines on which loading and opening take
    // different shares of the time.
    QVERIFY2(std::abs(shownWhenOpen - timeShare) <= 0.3,
             qPrintable(QStringLiteral("progress %1 after %2 of the time")
                                .arg(shownWhenOpen)
                                .arg(timeShare)));
    QVERIFY2(reportsDuringTheLoad > 0, "no progress while the file was read");
}

void TestProjectApplier::summaryTexts()
{
    // The errors are made by hand and the texts come from a static function, so this part needs no
    // running program. One error has a reason and the other has none.
    ProjectApplier::ApplyErrors errors(2);
    errors[0].kind = ProjectNodeApplyError::ApplyFailed;
    errors[0].reasons << QStringLiteral("The axis could not be added.");
    errors[1].kind = ProjectNodeApplyError::InitializationFailed;
    QString text;
    QString informative;
    QString details;
    ProjectApplier::summaryTexts(errors, text, informative, details);
    // The 80 blanks at the end belong to the text itself, so a comparison without them would fail.
    QCOMPARE(text, QStringLiteral("The project could not be fully restored.") + QString(80, ' '));
    QCOMPARE(informative, QStringLiteral("Number of errors: 2\nFirst error: %1")
                                  .arg(errors[0].toString()));
    // The details list each error with its number, while the informative text above shows the
    // first one only.
    QCOMPARE(details, QStringLiteral("Error 1: %1\nError 2: %2")
                              .arg(errors[0].toString(), errors[1].toString()));
    QVERIFY(errors[0].toString().contains("\nReason: The axis could not be added."));

    // The box a user sees.
    if (!qEnvironmentVariable("CURVALO_SHOTS_DIR").isEmpty()) {
        QWidget parent;
        parent.resize(900, 600);
        parent.show();
        MessagePrompt box{QMessageBox::Warning, "Curvalo", text, QMessageBox::Ok, {}, false};
        box.informativeText = informative;
        box.detailedText = details;
        box.minimumWidth = 640;
        // The timer is started before the box because showPrompt() returns only once the box is
        // closed. It fires inside the event loop of the box, takes the picture and accepts the
        // dialog, which lets the test go on.
        QTimer::singleShot(300, [] {
            if (QWidget *shown = QApplication::activeModalWidget()) {
                saveApplierShot(*shown, QStringLiteral("apply-summary"));
                qobject_cast<QDialog *>(shown)->accept();
            }
        });
        MainWindow::showPrompt(&parent, box);
    }
}

// Abort while the project's dataset loads: no summary box; the dataset keeps the rows read so
// far, the project's data view does not open, and the status bar says both.
void TestProjectApplier::abortDuringALoadEndsWithoutSummary()
{
    QTemporaryDir dir;
    const QString small = dir.filePath("small.csv");
    QVERIFY(writeRows(small, 5));
    ProjectProgram program;
    QVERIFY(program.start());
    QVERIFY(program.loadWithView(small));
    QVERIFY(program.saveAndReload(dir.filePath("p.zvp")));
    // The same project now names a file that takes a while to load.
    QVERIFY(writeRows(small, 2000000));
    program.prompts.clear();
    QVERIFY(program.window->applyProject(MainWindow::ApplyOpenedProject));
    auto *applier = qobject_cast<ProjectApplier *>(program.window->runningApplier());
    QVERIFY(applier);
    QSignalSpy ended(applier, &ProjectNodeApplier::applyFinished);
    // Waits for the first rows to arrive. Aborting earlier would leave an empty dataset, and the
    // claim that the rows read so far are kept would not be tested.
    QTRY_VERIFY(program.datasets().size() == 1
                && program.datasets().dataSet(Types::DataSetIdxType(0))->timestampCount() > 0);
    // Makes sure that the file is still being read; if the load were already over, the abort would
    // test something else.
    QVERIFY(program.window->system().isLoading());
    applier->abortApply();
    // The signal may come during abortApply() itself. The count is looked at first, because wait()
    // would otherwise wait for a second signal that never comes.
    QVERIFY(ended.count() == 1 || ended.wait(10000));
    QCOMPARE(ended.at(0).at(0).toBool(), true);
    QVERIFY(program.prompts.empty());
    // The end of the apply and the end of the data processing are separate. The number of rows is
    // final only once the system is idle, and the status text below depends on it.
    QTRY_VERIFY(!program.window->system().isBusyProcessing());
    QVERIFY(program.applied());
    const TagDataSet *cut = program.datasets().dataSet(Types::DataSetIdxType(0));
    QVERIFY(cut && cut->wasLoadAborted());
    // %L1 writes the number in the form of the current locale, so 12345 appears as 12,345 in
    // English. The expected text uses the same form as the status bar.
    QTRY_COMPARE(program.window->statusBar()->currentMessage(),
                 QStringLiteral("Project opened in part: 0 of its 1 data views and 1 of its 1 "
                                "datasets are open. Load aborted: 'small.csv' holds the first %L1 "
                                "rows of its file.")
                         .arg(cut->timestampCount()));
}

void TestProjectApplier::abortedOpenSavesWhatTheWindowShows_data()
{
    QTest::addColumn<QString>("save");
    QTest::newRow("Save over the file, Cancel") << "Cancel";
    QTest::newRow("Save over the file, Save") << "Save";
    QTest::newRow("Save As another file") << "Save As";
}

// Abort while the data views of a project open: the window says the project is open in part and
// it is not modified. A save over its file asks first (Cancel keeps the file byte for byte) and
// writes what the window shows, never the views that did not open; Save As writes the same to
// another file and leaves the project's file as it is.
void TestProjectApplier::abortedOpenSavesWhatTheWindowShows()
{
    QFETCH(QString, save);
    // Enough views that some are still closed when the abort comes after the third one; the check
    // of "open" against this number makes sure of it.
    constexpr int views = 24;
    QTemporaryDir dir;
    const QString data = dir.filePath("data.csv");
    QVERIFY(writeRows(data, 50));
    ProjectProgram program;
    QVERIFY(program.start());
    QVERIFY(program.loadWithView(data));
    TagDataSet *set = program.datasets().dataSet(Types::DataSetIdxType(0));
    program.window->plotOnSuitable({UniqueSourceID(set, 0), UniqueSourceID(set, 1)});
    QTRY_COMPARE(int(applierPlots(*program.window->dataViews().front()).size()), 2);
    auto *newView = dynamic_cast<Zv::Base::App::ActionOpenMdiSubWindow *>(
            program.window->findAction(5200));
    QVERIFY(newView);
    // Counts from 1 because loading the data has already opened the first view. The new ones are
    // opened empty, so the plots in the file belong to that first view.
    for (int view = 1; view < views; ++view)
        QVERIFY(newView->openSubWindow(QVariant()));
    QTRY_COMPARE(program.window->dataViews().size(), views);
    const QString project = dir.filePath("p.zvp");
    program.files << project;
    QVERIFY(program.window->saveProject(true));
    QVERIFY(program.window->closeProject(false));
    // The bytes of the complete project. They serve twice: to show that Cancel and Save As leave
    // the file untouched, and to make sure that there were 24 views and some plots to lose.
    const QByteArray stored = readBytes(project);
    QCOMPARE(stored.count("<dataview_"), views);
    QVERIFY(stored.count("<plot_") >= 2);

    program.prompts.clear();
    QVERIFY(program.window->openProject(project, false));
    auto *applier = qobject_cast<ProjectApplier *>(program.window->runningApplier());
    QVERIFY(applier);
    // The abort comes with at least three views open, so both the views that opened and those that
    // did not can be checked.
    QTRY_VERIFY(program.window->dataViews().size() >= 3);
    applier->abortApply();
    QVERIFY(program.applied());
    // Read after the apply has ended, since a view may still open between the call to abort and
    // its end. The expected texts and counts below are all built from this number.
    const int open = program.window->dataViews().size();
    QVERIFY(open < views);
    const QString note = QStringLiteral("%1 of its %2 data views and 1 of its 1 datasets are "
                                        "open, without all of their axes, plots and markers")
                                 .arg(open)
                                 .arg(views);
    QCOMPARE(program.window->statusBar()->currentMessage(),
             QStringLiteral("Project opened in part: %1.").arg(note));
    QLabel *name = program.window->programStatusBar()->projectWidget()->nameLabel();
    QCOMPARE(name->text(), QStringLiteral("p.zvp (opened in part)"));
    QVERIFY(name->toolTip().endsWith(QStringLiteral("\nOpened in part: %1.").arg(note)));
    // An aborted open is not a change by the user, so it sets no modified flag and shows no box.
    QVERIFY(!program.model().isModified());
    QVERIFY(program.prompts.empty());

    // A change of the user's, then the save.
    program.model().setProjectModified(true);
    if (save == QLatin1String("Save As")) {
        const QString other = dir.filePath("q.zvp");
        program.files << other;
        QVERIFY(program.window->saveProject(true));
        QVERIFY(program.prompts.empty());
        QCOMPARE(readBytes(project), stored);
        QCOMPARE(readBytes(other).count("<dataview_"), open);
        // The views were opened but their plots not yet applied, so the new file holds none. The
        // plots waiting in the project must not be written as if they were shown.
        QCOMPARE(readBytes(other).count("<plot_"), 0);
        // The note about the part goes away, because the new file holds exactly what the window
        // shows.
        QCOMPARE(name->text(), QStringLiteral("q.zvp"));
        return;
    }
    const bool yes = save == QLatin1String("Save");
    program.answers = {yes ? int(QMessageBox::Save) : int(QMessageBox::Cancel)};
    // The return value tells whether the file was written, so it is false after Cancel.
    QCOMPARE(program.window->saveProject(false), yes);
    QCOMPARE(program.prompts.size(), size_t(1));
    const MessagePrompt &question = program.prompts[0];
    QCOMPARE(question.icon, QMessageBox::Warning);
    QCOMPARE(question.title, QStringLiteral("Save Project"));
    QCOMPARE(question.buttons, QMessageBox::Save | QMessageBox::Cancel);
    QCOMPARE(question.text,
             QStringLiteral("The project was opened in part: %1.\n\nSaving writes only what is "
                            "open, and '%2' loses the rest.\n\nClick Save to write what is "
                            "open.\nClick Cancel to keep the file as it is (Save As writes to "
                            "another file).")
                     .arg(note, project));
    if (!yes) {
        // After Cancel the file, the modified flag and the label are as before, so the user can
        // still choose Save As.
        QCOMPARE(readBytes(project), stored);
        QVERIFY(program.model().isModified());
        QCOMPARE(name->text(), QStringLiteral("p.zvp (opened in part)"));
        return;
    }
    const QByteArray written = readBytes(project);
    QCOMPARE(written.count("<dataview_"), open);
    QCOMPARE(written.count("<plot_"), 0);
    QVERIFY(!program.model().isModified());
    QCOMPARE(name->text(), QStringLiteral("p.zvp"));
    // The message about the partly opened project is no longer true after the save and must be
    // gone from the status bar.
    QVERIFY(program.window->statusBar()->currentMessage().isEmpty());
    // The file now holds what the window shows: the next save asks nothing.
    QVERIFY(program.window->saveProject(false));
    // Still the one question from before: the second save added none.
    QCOMPARE(program.prompts.size(), size_t(1));
}

// A workspace that asks for more data views than the program opens (a settings file written by
// hand; an opened file is refused before it is read in) restores none of its views and says so.
void TestProjectApplier::sessionAboveTheBoundsRestoresNoViews()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("many.zvp");
    // One view more than the limit is the smallest number that must be refused.
    QVERIFY(ProjectTesting::writeBytes(
            path, ProjectTesting::projectAskingFor(ProjectLimits::maxDataViews + 1, 0)));
    ProjectProgram program;
    QVERIFY(program.start());
    ProjectModel::ErrorList errors;
    // The file is read straight into the model, which stands for a settings file with too many
    // views. The check that follows shows that they have all arrived in the tree, so it is the
    // restore that has to stop them.
    QVERIFY(program.model().loadProject(errors, path, ProjectNodeLoadOptions()));
    QCOMPARE(program.root().findNode(Ids::DataViews, true)->childCount(),
             ProjectLimits::maxDataViews + 1);
    program.prompts.clear();
    // The result is not checked; what counts is the single warning and that no view opens.
    program.window->applyProject(MainWindow::ApplyRestoreSession);
    QVERIFY(program.applied());
    QCOMPARE(program.prompts.size(), size_t(1));
    QCOMPARE(program.prompts[0].icon, QMessageBox::Warning);
    QCOMPARE(program.prompts[0].text,
             QStringLiteral("The project asks for %1 data views; at most %2 can be opened.\n\nThe "
                            "datasets and data views of the workspace are not restored.")
                     .arg(ProjectLimits::maxDataViews + 1)
                     .arg(ProjectLimits::maxDataViews));
    QCOMPARE(program.window->dataViews().size(), 0);
    // The view nodes are removed from the tree as well, so a later apply or save does not meet
    // them again.
    QCOMPARE(program.root().findNode(Ids::DataViews, true)->childCount(), 0);
}

// Creates the main function with an application object and runs the slots of the class. The
// included moc file is needed because a class with Q_OBJECT is defined in this source file and not
// in a header.
QTEST_MAIN(TestProjectApplier)
#include "tst_projectapplier.moc"
