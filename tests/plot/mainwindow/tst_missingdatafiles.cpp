// A project's data files that are gone or give nothing, applied in-process over the real settings
// tree and System of a started GUI context: the question for a missing data file and its
// answers, and a data file that gives nothing named with its cause in the summary while the
// plots of the other file come back.

#include "applierfixture.h"
#include "projectprogram.h"

#include "plot/data/system.h"
#include "plot/data/tagdataset.h"
#include "plot/dataview/dataview.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/plot/plottable.h"
#include "plot/plot/sourceselection.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/tables/tableplotparts.h"
#include "plot/types/nodeids.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace Zv::Plot;
namespace Ids = Types::NodeIds;
using ProjectTesting::applierPlots;
using ProjectTesting::plottedTag;
using ProjectTesting::ProjectProgram;
using ProjectTesting::writeRows;

// Each test builds a two-file project through the main window, saves and closes it, changes the
// first file on disk and opens the project again. ProjectProgram is fed in advance with the file
// names and button answers the dialogs will want, and afterwards its recorded prompts and dialogs
// are checked. Each run starts a program and temporary folder of its own, so no data row depends
// on another.
class TestMissingDataFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Checked first because the process is prepared with this folder. As a member it lasts
        // until the test object goes, so it outlives the programs started in the tests.
        QVERIFY(m_dir.isValid());
        ProjectTesting::prepareApplierProcess(m_dir);
    }

    void missingDataset_data();
    void missingDataset();
    void refusedDataFileIsNamedInTheSummary_data();
    void refusedDataFileIsNamedInTheSummary();

private:
    QTemporaryDir m_dir;
};

void TestMissingDataFiles::missingDataset_data()
{
    // The button is stored as an int because that is the type QFETCH asks for; the type of a
    // column and of its fetch must match.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("choose");
    QTest::newRow("No keeps the reference") << int(QMessageBox::No) << false;
    QTest::newRow("Yes, cancelled") << int(QMessageBox::Yes) << false;
    QTest::newRow("Yes, another file") << int(QMessageBox::Yes) << true;
}

void TestMissingDataFiles::missingDataset()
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
        // The spy exists before the file is queued, so a load that ends at once is still counted.
        // Its scope closes before the project is saved.
        QSignalSpy finished(&program.window->system(), &System::processingFinished);
        QVERIFY(program.window->system().queueFile(second));
        QVERIFY(finished.wait(20000));
    }
    // Answers the save dialog. It is the first recorded dialog, which is why the dataset dialog is
    // expected at index 1 further down.
    program.files << project;
    QVERIFY(program.window->saveProject(true));
    QVERIFY(program.window->closeProject(false));
    const QString replacement = dir.filePath("replacement.csv");
    // One rename does two jobs: the path stored in the project no longer exists, and a file with
    // the same rows is ready to be chosen in its place.
    QVERIFY(QFile::rename(first, replacement));

    // Prompts from saving and closing are dropped, so prompts[0] below is the first one recorded
    // while the project opens.
    program.prompts.clear();
    program.answers = {QMessageBox::Yes /* close question */, answer};
    // In the cancelled row nothing is queued, so the dataset dialog opens but gets no file; the
    // dialog count below is still 2.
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
        QVERIFY(first.size() > 64);
        // The title keeps the last 61 characters behind three dots, 64 in total: a path of 100
        // characters loses its first 39. The size check above makes sure the path is long enough
        // to be cut.
        QCOMPARE(program.dialogTitles()[1],
                 QStringLiteral("Select Dataset (Original = ...%1)").arg(first.right(61)));
    }
    ProjectNode *datasets = program.root().findNode(Ids::Datasets, true);
    // Both dataset elements stay in the project whatever was answered; a missing file does not
    // remove its element.
    QCOMPARE(datasets->childCount(), 2);
    QString name;
    QString path;
    QVERIFY(datasets->childAt(0)->getValue<QString>(Ids::DatasetFileName, name));
    QVERIFY(datasets->childAt(0)->getValue<QString>(Ids::DatasetPath, path));
    // Cancelling the dialog ends like No: the old file name stays. The name changes only in the
    // row that supplies a replacement.
    QCOMPARE(name, choose ? QString("replacement.csv") : QString("first.csv"));
    // Opening alone must not mark the project as changed. The replaced reference is a real edit
    // that still has to be saved.
    QCOMPARE(program.model().isModified(), choose);
    // The second dataset keeps the second index either way.
    QTRY_COMPARE(program.datasets().size(), 2);
    // The store has two places even when the first file was not found, so index 1 still leads to
    // the second file and references by index stay right.
    QVERIFY(program.datasets().dataSet(Types::DataSetIdxType(1)));
}

void TestMissingDataFiles::refusedDataFileIsNamedInTheSummary_data()
{
    QTest::addColumn<QString>("content"); // "<deleted>", "<folder>" or what the file holds
    QTest::addColumn<QString>("cause");
    QTest::newRow("deleted") << "<deleted>" << "it does not exist";
    QTest::newRow("a folder in its place") << "<folder>" << "it is a folder";
    // The test replaces each <nul> with one zero byte, so the file holds five bytes: three letters
    // and two NULs.
    QTest::newRow("not text")
            << "ELF<nul><nul>"
            << "the file is not text: it holds NUL bytes (binary data, or text in UTF-16)";
    QTest::newRow("empty") << "" << "the file is empty";
    QTest::newRow("comments only") << "$ notes\n$ more notes\n"
                                   << "no line of it names a tag or holds data";
    // Unlike the row above, this file names tags and has a data line. The header announces year,
    // month, day, but the date is written day first, so the line has no usable time.
    QTest::newRow("no time that can be read")
            << "$DateTime_YMD,a,b,c\n06.05.2024 08:00,1,2,3\n"
            << "no line of the file can be stored: not one of its data lines has a time that "
               "can be read";
}

// A data file of the project that gives nothing: the summary says which file and why, once,
// instead of an error per plot element; the plots of the other file come back.
void TestMissingDataFiles::refusedDataFileIsNamedInTheSummary()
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
    // The files were loaded one after the other, so index 0 is first.csv and index 1 is
    // second.csv. Both pointers are used only before the project is closed.
    TagDataSet *firstSet = program.datasets().dataSet(Types::DataSetIdxType(0));
    TagDataSet *secondSet = program.datasets().dataSet(Types::DataSetIdxType(1));
    // Two plots come from the file that will be spoilt and one from the file that stays, so the
    // reopened view must go from three plots to one.
    program.window->plotOnSuitable({UniqueSourceID(firstSet, 1), UniqueSourceID(firstSet, 2),
                                    UniqueSourceID(secondSet, 3)});
    QTRY_COMPARE(int(applierPlots(*view).size()), 3);
    program.files << project;
    QVERIFY(program.window->saveProject(true));
    QVERIFY(program.window->closeProject(false));

    // Removed in every row, also when new content follows: a folder can't be made under a name
    // that a file still holds. For the deleted row this is the whole change.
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
    // The summary is the last prompt; in the deleted row the question about the missing dataset
    // comes before it.
    const MessagePrompt &summary = program.prompts.back();
    QVERIFY(summary.text.startsWith("The project could not be fully restored."));
    const QString line = QStringLiteral("The file '%1' could not be loaded: %2. Its plots are left "
                                        "out.")
                                 .arg(first, cause);
    // One error is expected although two plots used the file: the cause is reported per file and
    // not per plot.
    QCOMPARE(summary.informativeText,
             QStringLiteral("Number of errors: 1\nFirst error: %1").arg(line));
    QCOMPARE(summary.detailedText, QStringLiteral("Error 1: %1").arg(line));
    // The second file keeps its place: its plot is back, on its data.
    QTRY_COMPARE(program.window->dataViews().size(), 1);
    // The earlier pointer belonged to the view of the closed project, so the view is fetched
    // again.
    view = program.window->dataViews().front();
    QTRY_COMPARE(int(applierPlots(*view).size()), 1);
    Plottable *plot = applierPlots(*view).front();
    // The source is compared by path and the tag by name: tag index 3 of second.csv is the one
    // called c. A plot restored onto the wrong file or column would fail here.
    QCOMPARE(plot->uniqueId().plottable.vertical.dataSet->sourceName(), second);
    QCOMPARE(plottedTag(*plot), QStringLiteral("c"));
}

QTEST_MAIN(TestMissingDataFiles)
#include "tst_missingdatafiles.moc"
