// The project questions the main window asks when the program is to quit: unsaved work with and
// without a project file, the answers, a save that fails or is cancelled, and the switch that
// offers to save work that has no project file yet, which data views without data never ask;
// and the lists of recent files that the settings save cannot write.

#include "mainwindowsession.h"

#include "common/logtext.h"

#include "plot/data/system.h"
#include "plot/data/tagdataset.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagstorage.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/project/projectnoderecentfile.h"
#include "plot/project/projectnoderecentfiles.h"
#include "plot/project/xmlfile.h"
#include "plot/types/nodeids.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>

using namespace Zv::Plot;
namespace Ids = Types::NodeIds;
using MainWindowTesting::Session;

class TestQuitQuestions : public QObject
{
    Q_OBJECT

private slots:
    void projectQuestionsOnQuit_data();
    void projectQuestionsOnQuit();
    void recentFilesThatCannotBeSavedAreToldOnce();
};

namespace {

// What the save-as dialog answers in a case.
enum class QuitSaveChoice { None, Chosen, Cancelled, Unwritable };

const QString quitNamedQuestion
        = QStringLiteral("Current project has unsaved changes.\nSave project?");
const QString quitUnnamedQuestion = QStringLiteral("Save current state to a new project file?");
// The title the project gets after its last save: the unsaved work.
const QString quitWorkMarker = QStringLiteral("work done after the last save");

} // namespace

Q_DECLARE_METATYPE(QuitSaveChoice)

void TestQuitQuestions::projectQuestionsOnQuit_data()
{
    QTest::addColumn<bool>("named"); // the project has a file
    QTest::addColumn<bool>("modified"); // it has unsaved changes
    QTest::addColumn<bool>("content"); // a dataset is loaded (a data view is open in every case)
    QTest::addColumn<bool>("autoSave"); // "auto-save-to-new-project"
    QTest::addColumn<bool>("saveFails"); // the project file cannot be written
    QTest::addColumn<int>("answer"); // to the project question
    QTest::addColumn<QuitSaveChoice>("choice"); // of the save-as dialog
    QTest::addColumn<QStringList>("titles"); // of the boxes shown, in order
    QTest::addColumn<QString>("question"); // the project question, empty when none
    QTest::addColumn<bool>("quits");
    QTest::addColumn<bool>("savesWork"); // the project file holds the unsaved work after it

    const int yes = QMessageBox::Yes;
    const int no = QMessageBox::No;
    const int cancel = QMessageBox::Cancel;
    const QStringList asked{QStringLiteral("Save Project")};
    const QStringList none;
    const QString save = QStringLiteral("Save Project");
    const QString error = QStringLiteral("ERROR");

    QTest::newRow("named, Yes saves, then quits")
            << true << true << true << true << false << yes << QuitSaveChoice::None << asked
            << quitNamedQuestion << true << true;
    QTest::newRow("named, No quits unsaved")
            << true << true << true << true << false << no << QuitSaveChoice::None << asked
            << quitNamedQuestion << true << false;
    QTest::newRow("named, Cancel stays")
            << true << true << true << true << false << cancel << QuitSaveChoice::None << asked
            << quitNamedQuestion << false << false;
    QTest::newRow("named, failed save stays")
            << true << true << true << true << true << yes << QuitSaveChoice::None
            << QStringList{save, error} << quitNamedQuestion << false << false;
    QTest::newRow("named, asked although the switch is off")
            << true << true << false << false << false << no << QuitSaveChoice::None << asked
            << quitNamedQuestion << true << false;
    QTest::newRow("named, unmodified: no question")
            << true << false << true << true << false << int(QMessageBox::NoButton)
            << QuitSaveChoice::None << none << QString() << true << false;
    QTest::newRow("unnamed, Yes and a file, then quits")
            << false << true << true << true << false << yes << QuitSaveChoice::Chosen << asked
            << quitUnnamedQuestion << true << true;
    QTest::newRow("unnamed, Yes but the dialog cancelled stays")
            << false << true << true << true << false << yes << QuitSaveChoice::Cancelled << asked
            << quitUnnamedQuestion << false << false;
    QTest::newRow("unnamed, Yes but the file cannot be written stays")
            << false << true << true << true << false << yes << QuitSaveChoice::Unwritable
            << QStringList{save, save} << quitUnnamedQuestion << false << false;
    QTest::newRow("unnamed, No quits unsaved")
            << false << true << true << true << false << no << QuitSaveChoice::None << asked
            << quitUnnamedQuestion << true << false;
    QTest::newRow("unnamed, Cancel stays")
            << false << true << true << true << false << cancel << QuitSaveChoice::None << asked
            << quitUnnamedQuestion << false << false;
    QTest::newRow("unnamed, switch off: no question")
            << false << true << true << false << false << int(QMessageBox::NoButton)
            << QuitSaveChoice::None << none << QString() << true << false;
    QTest::newRow("unnamed, a data view without data: no question")
            << false << true << false << true << false << int(QMessageBox::NoButton)
            << QuitSaveChoice::None << none << QString() << true << false;
}

void TestQuitQuestions::projectQuestionsOnQuit()
{
    QFETCH(bool, named);
    QFETCH(bool, modified);
    QFETCH(bool, content);
    QFETCH(bool, autoSave);
    QFETCH(bool, saveFails);
    QFETCH(int, answer);
    QFETCH(QuitSaveChoice, choice);
    QFETCH(QStringList, titles);
    QFETCH(QString, question);
    QFETCH(bool, quits);
    QFETCH(bool, savesWork);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString project = dir.filePath("p.zvp");
    Session s;
    QVERIFY(s.start());
    QStringList dialogs;
    QStringList files;
    s.window->setProjectFileChooser([&](const QString &title, bool, const QString &) {
        dialogs << title;
        return files.isEmpty() ? QString() : files.takeFirst();
    });
    QVERIFY(s.root().setValue<bool>(Ids::AutoSaveToNewProject, autoSave));
    QVERIFY(s.addDataView(1));
    if (content) {
        TagDataSet *data = s.window->system().tagStorage()->dataSets().addDataSet(
                Types::TagProduceInfo(QStringLiteral("/data/run.csv"), 1));
        data->addTagInfo({TagInfo(0, QStringLiteral("Flow"))});
        data->addTagData({TagData(1700000000000ull, 0, 1.0f)});
        QTRY_COMPARE(s.root().findNode(Ids::Datasets, true)->childCount(), 1);
    }
    if (named) {
        files << project;
        QVERIFY(s.window->saveProject(true));
        QCOMPARE(s.window->projectFileName(), project);
        if (saveFails) {
            // A folder stands where the project file was: it cannot be written over.
            QVERIFY(QFile::remove(project));
            QVERIFY(QDir().mkpath(project));
        }
    }
    if (modified)
        QVERIFY(s.root().setValue<QString>(Ids::ProjectTitle, quitWorkMarker));
    s.model().setProjectModified(modified);
    dialogs.clear();
    switch (choice) {
    case QuitSaveChoice::None:
    case QuitSaveChoice::Cancelled:
        break;
    case QuitSaveChoice::Chosen:
        files << project;
        break;
    case QuitSaveChoice::Unwritable:
        files << dir.filePath("no-such-folder/p.zvp");
        break;
    }
    if (answer != QMessageBox::NoButton)
        s.answers = {answer};

    QCOMPARE(s.window->confirmClose(), quits);

    QStringList shown;
    for (const MessagePrompt &prompt : s.prompts)
        shown << prompt.title;
    QCOMPARE(shown, titles);
    if (!question.isEmpty()) {
        QCOMPARE(s.prompts.front().text, question);
        QCOMPARE(s.prompts.front().icon, QMessageBox::Question);
        QCOMPARE(s.prompts.front().buttons,
                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    }
    QCOMPARE(dialogs.size(), choice == QuitSaveChoice::None ? 0 : 1);
    const QByteArray written = [&] {
        QFile file(project);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    QCOMPARE(written.contains(quitWorkMarker.toUtf8()), savesWork);
    if (savesWork)
        QCOMPARE(s.window->projectFileName(), project);
    if (!quits) {
        // The program stays open with its work still marked unsaved.
        QVERIFY(s.model().isModified());
        QCOMPARE(s.window->projectFileName(), named ? project : QString());
    }
}

// The lists of recent files have a file of their own beside the settings: when it cannot be
// written the settings are saved all the same, the log says why, and the window tells once.
void TestQuitQuestions::recentFilesThatCannotBeSavedAreToldOnce()
{
    Session s;
    QVERIFY(s.start());
    const QString companion = s.model().settingsFile().fileName() + QStringLiteral(".recent");
    QFile::remove(companion);
    // A folder where the file belongs stops the write, whoever runs the test.
    QVERIFY(QDir().mkpath(companion));
    struct RemoveFolder
    {
        QString path;
        ~RemoveFolder() { QDir(path).removeRecursively(); }
    } removeFolder{companion};
    auto *recent
            = dynamic_cast<ProjectNodeRecentFiles *>(s.root().findNode(Ids::RecentDatasets, true));
    QVERIFY(recent);
    QVERIFY(recent->addChild(
            recent->makeElement(recent->nextUniqueId(),
                                {QStringLiteral("/data/run.csv"), QDateTime::currentDateTime()})));

    QVERIFY(s.window->confirmClose());
    QVERIFY(s.window->confirmClose());

    QCOMPARE(int(s.prompts.size()), 1);
    const MessagePrompt &box = s.prompts.front();
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.title, QStringLiteral("Save Settings and Workspace"));
    const QString failure = QStringLiteral("Failed to save the list of recent files: '%1' (it is "
                                           "a folder)")
                                    .arg(companion);
    QVERIFY2(box.text.contains(failure), qPrintable(box.text));
    QVERIFY(QFileInfo(s.model().settingsFile().fileName()).isFile());
    QVERIFY(TestCommon::appLogText().contains(QStringLiteral("ERROR: ") + failure));
}

QTEST_MAIN(TestQuitQuestions)
#include "tst_quitquestions.moc"
